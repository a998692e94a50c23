#include "shell/ProgramTools.h"

#include "langdef/BuiltInFunctions.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace shell {

namespace {

// One address word of NC text: its letter (in capitals) and its value.
struct TWord {
    char letter = 0;
    double value = 0;
};

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The address words of the text outside its remarks; a letter without a
// number after it makes no word, nor does one that follows another letter
// (a keyword's last letter, as in "lt 3").
std::vector<TWord> Words(const TLangDefFile& lang, std::string_view text)
{
    std::vector<TWord> words;
    const std::string& begin = lang.RemarkBegin;
    const std::string& end = lang.RemarkEnd;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!begin.empty() && text.substr(at).starts_with(begin)) {
            // A remark without an end runs to the line's end.
            const std::size_t close = end.empty() ? std::string_view::npos : text.find(end, at + begin.size());
            if (close == std::string_view::npos) break;
            at = close + end.size();
            continue;
        }
        const bool afterLetter = at > 0 && IsLetter(text[at - 1]);
        const char c = text[at++];
        if (!IsLetter(c) || afterLetter) continue;
        std::size_t from = at;
        while (from < text.size() && text[from] == ' ') ++from;
        if (from < text.size() && text[from] == '+') ++from;
        double value = 0;
        const auto [next, error] = std::from_chars(text.data() + from, text.data() + text.size(), value);
        if (error != std::errc() || !std::isfinite(value)) continue;
        words.push_back({static_cast<char>(std::toupper(static_cast<unsigned char>(c))), value});
        at = static_cast<std::size_t>(next - text.data());
    }
    return words;
}

} // namespace

std::optional<int> ToolCalled(const TLangDefFile& lang, std::string_view line)
{
    const auto& change = lang.PostProcessor.Elements[bfChangeTool];
    if (change.Addresses.empty() || change.Addresses.front().Letter.empty()) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(change.Addresses.front().Letter[0])));
    for (const TWord& word : Words(lang, line))
        if (word.letter == letter && word.value >= 0 && word.value <= 2147483647.0 &&
            word.value == std::floor(word.value))
            return static_cast<int>(word.value);
    return std::nullopt;
}

std::vector<int> ToolsCalledInProgram(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang)
{
    unsigned listFirst = 0, listLast = 0;
    const bool listed = program.FindToolsInfo(listFirst, listLast);
    std::vector<int> tools;
    for (unsigned line = 0; line < program.LineCount(); ++line) {
        if (listed && line >= listFirst && line <= listLast) continue;
        if (const std::optional<int> tool = ToolCalled(lang, program.PastBlockNumber(program.LineText(line))))
            tools.push_back(*tool);
    }
    return tools;
}

} // namespace shell
