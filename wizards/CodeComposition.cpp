/*
 * Builds program text from code numbers, address rows and keyword lists, without keeping any
 * state. Each word carries its own trailing blank when blanks are on, so the pieces are joined by
 * plain appending and a finished line of words ends in a blank. The preview and the macro call
 * share AppendAddressWords, so both treat values alike.
 */
#include "wizards/CodeComposition.h"

#include "langdef/LangDefFile.h"
#include "platform/ProgramText.h"

namespace wizards {

namespace {

std::string CodeNumberText(int number)
{
    std::string text = std::to_string(number);
    // Padding goes by text length, so -1, already two characters, gets no zero.
    if (text.size() == 1) text.insert(0, "0");
    return text;
}

} // namespace

std::string GCodeWord(int number, int extension)
{
    std::string word = "G" + CodeNumberText(number);
    if (extension != -1) word += "." + std::to_string(extension);
    return word;
}

std::string MCodeWord(int number) { return "M" + CodeNumberText(number); }

std::string KeywordListText(const TLangDefFile& lang, int index)
{
    return platform::FromProgramText(lang.GetKeywordText(index, lang.AddSpaces));
}

void AppendAddressWords(std::string& text, const std::vector<TAddressValue>& rows, bool addSpaces, bool useDecPoint)
{
    for (const TAddressValue& row : rows) {
        // A row without a value leaves out its letter too: X 10, Y empty, Z 2.5 with blanks and
        // points on gives "X10. Z2.5 ".
        if (row.value.empty()) continue;
        text += row.letter;
        text += row.value;
        if (useDecPoint && row.value.find('.') == std::string::npos) text += '.';
        if (addSpaces) text += ' ';
    }
}

std::string BuildCodePreview(const std::string& storedText, const std::string& codeWord,
                             const std::vector<TAddressValue>& rows, bool addSpaces, bool useDecPoint)
{
    std::string text;
    if (!codeWord.empty()) {
        text = codeWord;
        if (addSpaces) text += ' ';
    }
    AppendAddressWords(text, rows, addSpaces, useDecPoint);
    return storedText + text;
}

std::vector<std::string> BuildKeywordPreview(const std::string& listText, bool addSpaces)
{
    // With addSpaces, "G90 <cr> G0 " gives "G90 " and "G0": the blank before a marker stays on its
    // line. A marker at the very end yields a last empty line, and a text without markers yields
    // one line.
    static const std::string marker = "<cr>";
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = listText.find(marker); at != std::string::npos; at = listText.find(marker, start)) {
        lines.push_back(listText.substr(start, at - start));
        start = at + marker.size();
        if (addSpaces && start < listText.size() && listText[start] == ' ') ++start;
    }
    std::string last = listText.substr(start);
    // Only a cut list loses the blank after its last part; a single line
    // stays exactly as listed.
    if (addSpaces && !lines.empty() && !last.empty()) last.pop_back();
    lines.push_back(std::move(last));
    return lines;
}

std::string BuildMacroCall(const std::string& callCode, int number, const std::vector<TAddressValue>& rows,
                           bool addSpaces, bool useDecPoint)
{
    std::string text = callCode;
    if (addSpaces) text += ' ';
    // The number is not padded as in the code words: call code G65 with number 5 gives "G65 P5 ".
    text += "P" + std::to_string(number);
    if (addSpaces) text += ' ';
    AppendAddressWords(text, rows, addSpaces, useDecPoint);
    return text;
}

} // namespace wizards
