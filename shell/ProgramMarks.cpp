/*
 * Finds marks by searching a line's text, stripped of blanks and put in small letters, for fixed
 * forms, so that spacing, case and the remark signs around a mark do not matter. LooseTaskName
 * takes the kind of mark from ReadLooseMark, then goes back to the line as it stands, since the
 * stripped text has lost the name's own blanks and capitals.
 */
#include "shell/ProgramMarks.h"

#include "langdef/LangDefFile.h"
#include "platform/ProgramText.h"
#include "platform/TextUtil.h"

#include <cctype>
#include <vector>

namespace shell {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct TLooseForm {
    TLooseMark mark;
    // Must itself be in small letters without blanks, or the search can never match it.
    const char* form;  // as Loose reads the mark
};

// A task's mark is told by its words, with or without the caret or the
// colon a hand took away; the frame's marks by their whole text.
constexpr TLooseForm kForms[] = {
    {TLooseMark::TaskStart, "^taskstart"},
    {TLooseMark::TaskStart, "taskstart:"},
    {TLooseMark::TaskEnd, "^taskend"},
    {TLooseMark::TaskEnd, "taskend:"},
    {TLooseMark::ToolsStart, "^toolsinfostart^"},
    {TLooseMark::ToolsEnd, "^toolsinfoend^"},
    {TLooseMark::SettingsStart, "^initialsettings^"},
    {TLooseMark::SettingsEnd, "^endofinitialsettings^"},
    {TLooseMark::TextRecord, "^writtenby"},
};

} // namespace

std::string Loose(std::string_view text)
{
    std::string loose;
    for (char c : text)
        if (!IsBlank(c)) loose += c;
    return platform::LowerCase(loose);
}

TLooseMark ReadLooseMark(std::string_view text)
{
    const std::string loose = Loose(text);
    TLooseMark found = TLooseMark::None;
    std::size_t first = std::string::npos;
    for (const TLooseForm& form : kForms) {
        const std::size_t at = loose.find(form.form);
        // An absent form gives npos, which is never below first, so the leftmost form found wins.
        if (at < first) {
            first = at;
            found = form.mark;
        }
    }
    return found;
}

std::string LooseTaskName(std::string_view text, const TLangDefFile& lang)
{
    // Where each character of the loose text stands in the line.
    std::string loose;
    // One entry per kept character leads from loose back to the line: in "^Task Start: Bore 2^"
    // the name begins at index 11 of loose, which is offset 13 here.
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!IsBlank(text[i])) {
            loose += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
            at.push_back(i);
        }
    const TLooseMark mark = ReadLooseMark(text);
    const char* words = mark == TLooseMark::TaskStart ? "taskstart" : mark == TLooseMark::TaskEnd ? "taskend" : nullptr;
    if (!words) return {};
    std::size_t after = loose.find(words) + std::char_traits<char>::length(words);
    if (after < loose.size() && loose[after] == ':') ++after;
    if (after >= loose.size()) return {};
    const std::size_t from = at[after];
    std::string_view rest = text.substr(from);
    // The last caret closes the mark, so one inside the name stays part of it.
    const std::size_t caret = rest.rfind('^');
    if (caret != std::string_view::npos) {
        rest = rest.substr(0, caret);
    } else {
        rest = platform::TrimView(rest);
        const std::string& end = lang.RemarkEnd;
        if (!end.empty() && rest.size() >= end.size() && rest.substr(rest.size() - end.size()) == end)
            rest.remove_suffix(end.size());
    }
    return platform::FromProgramText(platform::Trim(rest));
}

} // namespace shell
