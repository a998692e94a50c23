#pragma once
// The text the language and macro-program wizards put into a program, apart
// from their windows: the code words that name G- and M-codes in their lists,
// the one-line preview of a code with its address words, the lines of a
// keyword set, and the line that calls a macro-program. Every dialect rule
// (blanks between words, a point after whole numbers) comes in as an argument,
// taken from the current language definition at the moment of use.
#include <string>
#include <vector>

class TLangDefFile;

namespace wizards {

// One row of a parameter grid: the address letter and the value as typed.
struct TAddressValue {
    std::string letter;
    std::string value;
};

// "G" + the number (one digit gets a leading "0") + "." and the extension
// when it is not -1: 0 -> G00, (5, 2) -> G05.2, -1 -> G-1.
std::string GCodeWord(int number, int extension);
// "M" + the number as above: 3 -> M03, 100 -> M100.
std::string MCodeWord(int number);
// The keyword set's parts as its list entry (UTF-8, as shown), with the
// definition's blanks.
std::string KeywordListText(const TLangDefFile& lang, int index);

// Appends the address words of the rows with a value: letter, value as typed,
// "." when useDecPoint and the value holds none, a blank when addSpaces.
void AppendAddressWords(std::string& text, const std::vector<TAddressValue>& rows, bool addSpaces, bool useDecPoint);

// The code preview line: stored text, then the code word (empty: left out)
// with its blank, then the address words.
std::string BuildCodePreview(const std::string& storedText, const std::string& codeWord,
                             const std::vector<TAddressValue>& rows, bool addSpaces, bool useDecPoint);

// The lines of a keyword list text, cut at every "<cr>"; with addSpaces the
// blank after each marker goes, and so does the last line's final blank.
std::vector<std::string> BuildKeywordPreview(const std::string& listText, bool addSpaces);

// The call of macro-program number: the call code, "P" and the number, then
// the address words, with blanks and points as above.
std::string BuildMacroCall(const std::string& callCode, int number, const std::vector<TAddressValue>& rows,
                           bool addSpaces, bool useDecPoint);

} // namespace wizards
