#include "shell/ProgramTools.h"

#include "langdef/BuiltInFunctions.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/TaskText.h"
#include "tasks/TaskTextRecord.h"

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

// The address words of the text outside its remarks; a letter without a
// number after it makes no word.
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
        const char c = text[at++];
        if (!std::isalpha(static_cast<unsigned char>(c))) continue;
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

std::vector<int> ToolsOfOtherTexts(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang,
                                   const TTaskArray& tasks)
{
    std::vector<TTextPlace> texts = TextsNoTaskClaims(program, tasks);
    // A text another drawing wrote stays that drawing's, though a task of
    // this one has its name: its tools are called all the same.
    const std::vector<TTextRecord> records = FollowedTextRecords(program);
    for (const auto& task : tasks) {
        TTextPlace text;
        const auto name = FindTaskText(program, TaskTextNames(*task, &tasks), text.start, text.end);
        if (!name || WriterOfText(program, records, *name) != TTextWriter::Another) continue;
        text.name = *name;
        texts.push_back(std::move(text));
    }
    std::vector<int> tools;
    for (const TTextPlace& text : texts)
        for (unsigned line = text.start + 1; line < text.end; ++line)
            if (const std::optional<int> tool = ToolCalled(lang, program.PastBlockNumber(program.LineText(line))))
                tools.push_back(*tool);
    return tools;
}

} // namespace shell
