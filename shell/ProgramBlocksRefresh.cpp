#include "shell/ProgramBlocksRefresh.h"

#include "langdef/LangDefFile.h"
#include "platform/ProgramText.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "progedit/TaskMarkerText.h"
#include "shell/ProgramMarks.h"
#include "shell/ProgramTools.h"
#include "shell/ProgramUsersLines.h"
#include "tasks/Task.h"

#include <algorithm>
#include <string_view>

namespace shell {

namespace {

constexpr const char* kSettingsStart = "^Initial Settings^";

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Whether a line that holds one of the marks the editor finds a program's
// parts by holds it in another remark form than lang's, or in other
// letters or spacing (a case command or a hand changed it), so that the
// editor would not find it.
bool MarkInOtherForm(std::string_view text, const TLangDefFile& lang)
{
    const std::string& begin = lang.RemarkBegin;
    const std::string& end = lang.RemarkEnd;
    const char* exact = nullptr;
    bool task = false;
    switch (ReadLooseMark(text)) {
    case TLooseMark::None:
    // A record is rewritten whole at each translation; it marks nothing.
    case TLooseMark::TextRecord: return false;
    case TLooseMark::TaskStart: exact = "^Task Start: ", task = true; break;
    case TLooseMark::TaskEnd: exact = "^Task End: ", task = true; break;
    case TLooseMark::ToolsStart: exact = "^Tools Info Start^"; break;
    case TLooseMark::ToolsEnd: exact = "^Tools Info End^"; break;
    case TLooseMark::SettingsStart: exact = kSettingsStart; break;
    case TLooseMark::SettingsEnd: exact = "^End of Initial Settings^"; break;
    }
    if (text.find(exact) == std::string_view::npos) return true;
    if (!task) return text.find(platform::TrimRightView(begin + exact + end)) == std::string_view::npos;
    return text.find(begin + exact) == std::string_view::npos ||
           !EndsWith(platform::TrimRightView(text), platform::TrimRightView("^" + end));
}

// The remark end the program's own comments were written with: what follows
// the text of its first comment, else lang's.
std::string ProgramRemarkEnd(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang)
{
    const std::string header = platform::LoadStr(266);
    for (unsigned i = 0; i < program.LineCount(); ++i) {
        const std::string& text = program.LineText(i);
        const std::size_t at = text.find(header);
        if (at != std::string::npos) return platform::Trim(std::string_view(text).substr(at + header.size()));
    }
    return lang.RemarkEnd;
}

// The program's lines first..last read as lines, block numbers aside.
bool ReadsAs(const ProgEdit::TProgramEditModel& program, unsigned first, unsigned last,
             const std::vector<std::string>& lines)
{
    if (last < first || last - first + 1 != lines.size()) return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (program.PastBlockNumber(program.LineText(first + static_cast<unsigned>(i))) !=
            program.PastBlockNumber(lines[i]))
            return false;
    return true;
}

// Blocks go in as whole lines: the caret stands at column 1 of the target line.
void CaretTo(ProgEdit::TProgramEditModel& program, unsigned line)
{
    program.CaretLine = std::min(line, program.LineCount() - 1);
    program.CaretCol = 1;
}

// A new empty line after the last one, the caret on it.
void OpenLineAtEnd(ProgEdit::TProgramEditModel& program)
{
    program.CaretLine = program.LineCount() - 1;
    program.CaretCol = static_cast<unsigned>(program.LineText(program.CaretLine).size()) + 1;
    program.InsertCR();
}

void InsertLines(ProgEdit::TProgramEditModel& program, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) program.InsertStringEx(line, true, false, false, false);
}

void DeleteLines(ProgEdit::TProgramEditModel& program, unsigned first, unsigned last)
{
    CaretTo(program, first);
    for (unsigned i = first; i <= last; ++i) program.DeleteLine();
}

// The first comment that starts with lang's remark begin and the caption
// (string-table number) is made to read as comment from there to the line's
// end; unfit holds the names comment could not hold whole, told of when it
// is written, not each time it is found.
void RefreshFileComment(ProgEdit::TProgramEditModel& program, const TLangDefFile& lang, int caption,
                        const std::string& comment, const std::vector<std::string>& unfit,
                        std::vector<std::string>* unfitNames)
{
    const std::string mark = lang.RemarkBegin + platform::LoadStr(caption);
    for (unsigned i = 0; i < program.LineCount(); ++i) {
        const std::string& text = program.LineText(i);
        const std::size_t at = text.find(mark);
        if (at == std::string::npos) continue;
        if (platform::TrimRightView(std::string_view(text).substr(at)) == platform::TrimRightView(comment)) return;
        program.ReplaceAt(static_cast<unsigned>(at) + 1, i, static_cast<unsigned>(text.size() - at), comment);
        if (unfitNames) unfitNames->insert(unfitNames->end(), unfit.begin(), unfit.end());
        return;
    }
}

// The comments naming the drawing's file and the definition's file name
// the files they are now.
void RefreshFileComments(ProgEdit::TProgramEditModel& program, const TLangDefFile& lang,
                         const std::string& langDefFileName, const std::string& drawingFileName,
                         std::vector<std::string>* unfitNames)
{
    std::vector<std::string> unfit;
    std::string comment = DrawingFileComment(lang, drawingFileName, &unfit);
    RefreshFileComment(program, lang, 267, comment, unfit, unfitNames);
    unfit.clear();
    comment = LangDefFileComment(lang, langDefFileName, &unfit);
    RefreshFileComment(program, lang, 268, comment, unfit, unfitNames);
}

// The tools list after the program start, or before the first line of code
// of a program without one; the caret stays on its line of text.
void RefreshToolsInfo(ProgEdit::TProgramEditModel& program, const std::vector<std::string>& lines)
{
    unsigned caretLine = program.CaretLine, caretCol = program.CaretCol;
    unsigned first = 0, last = 0;
    if (program.FindToolsInfo(first, last)) {
        if (ReadsAs(program, first, last, lines)) return;
        DeleteLines(program, first, last);
        if (caretLine > last) {
            caretLine -= last - first + 1;
        } else if (caretLine >= first) {
            caretLine = first;
            caretCol = 1;
        }
    }
    unsigned start = program.FindProgramStart();
    if (program.IsProgramStartLine(start)) ++start;
    if (start >= program.LineCount())
        OpenLineAtEnd(program);
    else
        CaretTo(program, start);
    InsertLines(program, lines);
    if (caretLine >= start) caretLine += static_cast<unsigned>(lines.size());
    program.CaretLine = std::min(caretLine, program.LineCount() - 1);
    program.CaretCol = caretCol;
}

// lines is the block as written anew: its start comment, its codes and its
// end comment. ownCodes are the codes the block is made from (absolute mode
// and both unit systems): any other line found inside the block is the
// user's and stays, after the codes.
void RefreshInitialSettings(ProgEdit::TProgramEditModel& program, std::vector<std::string> lines,
                            const std::vector<std::string>& ownCodes)
{
    unsigned last = 0;
    if (program.FindInitSettings(last)) {
        // From the start comment above the end comment; without one the end
        // comment alone is the block.
        unsigned first = last;
        for (unsigned i = last; i-- > 0;)
            if (program.LineText(i).find(kSettingsStart) != std::string::npos) {
                first = i;
                break;
            }
        std::vector<std::string> own;
        for (unsigned i = first + 1; i < last; ++i) {
            const std::string& text = program.LineText(i);
            const std::string code = platform::Trim(program.PastBlockNumber(text));
            if (std::find(ownCodes.begin(), ownCodes.end(), code) == ownCodes.end()) own.push_back(text);
        }
        lines.insert(lines.end() - 1, own.begin(), own.end());
        if (ReadsAs(program, first, last, lines)) return;
        DeleteLines(program, first, last);
        if (first >= program.LineCount())
            OpenLineAtEnd(program);
        else
            CaretTo(program, first);
        InsertLines(program, lines);
        return;
    }
    // After the program start, or after the tools list that follows it as in
    // a new program; an empty line keeps the program's text below the block.
    unsigned target = program.FindProgramStart() + 1;
    unsigned toolsFirst = 0, toolsLast = 0;
    if (program.FindToolsInfo(toolsFirst, toolsLast) && toolsFirst == target) {
        target = toolsLast + 1;
        if (target >= program.LineCount()) OpenLineAtEnd(program);
    }
    CaretTo(program, target);
    if (!program.LineText(program.CaretLine).empty()) {
        const unsigned line = program.CaretLine;
        program.InsertCR();   // the former line moves down, an empty one takes its place
        CaretTo(program, line);
    }
    InsertLines(program, lines);
}

} // namespace

TProgramDefinition ProgramDefinition(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang,
                                     const std::string& langDefFileName)
{
    TProgramDefinition result;
    const std::string caption = platform::LoadStr(268);
    const std::string current = platform::ToProgramText(platform::ExtractFileName(langDefFileName));
    const std::string remarkEnd = ProgramRemarkEnd(program, lang);
    for (unsigned i = 0; i < program.LineCount(); ++i) {
        const std::string& text = program.LineText(i);
        if (MarkInOtherForm(text, lang)) result.Other = true;
        const std::size_t at = text.find(caption);
        if (at == std::string::npos) continue;
        std::string_view named = platform::TrimRightView(std::string_view(text).substr(at + caption.size()));
        if (!remarkEnd.empty() && EndsWith(named, remarkEnd)) named.remove_suffix(remarkEnd.size());
        const std::string name = platform::Trim(named);
        if (result.NamedFile.empty()) result.NamedFile = name;
        // A comment naming no file (written while no definition was loaded)
        // tells nothing.
        if (!name.empty() && (name != current || text.find(lang.RemarkBegin + caption) == std::string::npos))
            result.Other = true;
    }
    // Marks each in the form lang writes, yet not in pairs (a name changed
    // in one of them by hand): the editor would miss a task's text.
    if (program.UnpairedTaskMarker()) result.Other = true;
    return result;
}

namespace {

// The task of the name: the drawing's task of that name, else of that name
// in other letters (a case command changed it), else the name as it reads.
bool IsTask(const std::string& name, const std::vector<std::string>& taskNames)
{
    return std::find(taskNames.begin(), taskNames.end(), name) != taskNames.end();
}

std::string KnownTask(const std::string& name, const std::vector<std::string>& taskNames)
{
    if (IsTask(name, taskNames)) return name;
    const std::string lower = platform::LowerCase(name);
    for (const std::string& task : taskNames)
        if (platform::LowerCase(task) == lower) return task;
    return name;
}

} // namespace

std::optional<TChangedTaskMark> TaskMarkChangedByHand(const ProgEdit::TProgramEditModel& program,
                                                      const TLangDefFile& lang, const std::string& langDefFileName,
                                                      const std::vector<std::string>& taskNames)
{
    const std::string comment = std::string(platform::TrimRightView(LangDefFileComment(lang, langDefFileName)));
    const std::string commentHead = lang.RemarkBegin + platform::LoadStr(268);
    bool current = false;
    for (unsigned i = 0; i < program.LineCount() && !current; ++i) {
        const std::string& text = program.LineText(i);
        const std::size_t at = text.find(commentHead);
        current = at != std::string::npos && platform::TrimRightView(std::string_view(text).substr(at)) == comment;
    }
    if (!current) return std::nullopt;
    const auto mark = [&](unsigned line, const std::string& task, bool start, bool changed) {
        TChangedTaskMark found;
        found.Line = line;
        found.Text = platform::FromProgramText(program.LineText(line));
        found.Task = task;
        if (changed)
            found.Expected = platform::FromProgramText(start ? ProgEdit::TaskStartMarker(&lang, task)
                                                             : ProgEdit::TaskEndMarker(&lang, task));
        return found;
    };
    for (unsigned i = 0; i < program.LineCount(); ++i) {
        const std::string& text = program.LineText(i);
        if (!MarkInOtherForm(text, lang)) continue;
        const TLooseMark loose = ReadLooseMark(text);
        // A frame mark changed: the general question.
        if (loose != TLooseMark::TaskStart && loose != TLooseMark::TaskEnd) return std::nullopt;
        return mark(i, KnownTask(LooseTaskName(text, lang), taskNames), loose == TLooseMark::TaskStart, true);
    }
    // Every mark in the definition's form: one whose partner does not pair.
    std::optional<std::pair<unsigned, std::string>> open;
    for (unsigned i = 0; i < program.LineCount(); ++i) {
        if (const auto start = program.TaskStartName(i)) {
            if (open) return mark(open->first, open->second, true, false);
            open.emplace(i, *start);
        } else if (const auto end = program.TaskEndName(i)) {
            if (!open) return mark(i, *end, false, false);
            if (*end != open->second) {
                // The one whose name is no task's was changed.
                if (IsTask(open->second, taskNames) && !IsTask(*end, taskNames))
                    return mark(i, open->second, false, true);
                return mark(open->first, *end, true, true);
            }
            open.reset();
        }
    }
    if (open) return mark(open->first, open->second, true, false);
    return std::nullopt;
}

namespace {

// The lines writing anew keeps that may be a task's, one sentence for each
// task: " Written anew, ..."; "" for none.
std::string UntoldLines(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang, const TKnownTexts& known)
{
    if (!known) return {};
    const TUsersLines users = UsersLines(program, lang, known);
    std::vector<std::string> tasks;
    for (const TUsersLines::TUntold& line : users.untold)
        if (std::find(tasks.begin(), tasks.end(), line.task) == tasks.end()) tasks.push_back(line.task);
    // The first ten lines of each, and how many more there are.
    constexpr int Named = 10;
    std::string said;
    for (const std::string& task : tasks) {
        std::string list;
        int count = 0;
        for (const TUsersLines::TUntold& line : users.untold) {
            if (line.task != task || ++count > Named) continue;
            list += (list.empty() ? "" : ", ") +
                    platform::Format(platform::LoadStr(1428).c_str(), static_cast<int>(line.line + 1),
                                     platform::FromProgramText(line.text).c_str());
        }
        if (count > Named) list += platform::Format(platform::LoadStr(1541).c_str(), count - Named);
        said += " " + platform::Format(platform::LoadStr(1427).c_str(), task.c_str(), list.c_str());
    }
    return said;
}

// The question with what writing anew keeps said at the end of its first
// paragraph.
std::string WithUntoldLines(std::string question, const std::string& untold)
{
    if (untold.empty()) return question;
    const std::size_t at = question.find("\n\n");
    question.insert(at == std::string::npos ? question.size() : at, untold);
    return question;
}

// The question for a program written otherwise, as ProgramDefinition finds it.
std::string AnewQuestion(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang,
                         const std::string& langDefFileName, const std::string& programFileName,
                         const std::vector<std::string>& taskNames, const TProgramDefinition& written)
{
    const std::string programName = platform::ExtractFileName(programFileName);
    const std::string current = platform::ExtractFileName(langDefFileName);
    // A mark a hand changed is named with its line and its task.
    if (const auto changed = TaskMarkChangedByHand(program, lang, langDefFileName, taskNames)) {
        const int line = static_cast<int>(changed->Line + 1);
        if (changed->Expected.empty())
            return platform::Format(platform::LoadStr(1426).c_str(), line, programName.c_str(), changed->Text.c_str(),
                                    changed->Task.c_str(), current.c_str());
        return platform::Format(platform::LoadStr(1425).c_str(), line, programName.c_str(), changed->Text.c_str(),
                                changed->Task.c_str(), changed->Expected.c_str(), current.c_str());
    }
    if (written.NamedFile.empty() || platform::ToProgramText(current) == written.NamedFile)
        return platform::Format(platform::LoadStr(1421).c_str(), programName.c_str(), current.c_str(),
                                current.c_str());
    return platform::Format(platform::LoadStr(1420).c_str(), programName.c_str(),
                            platform::FromProgramText(written.NamedFile).c_str(), current.c_str(), current.c_str());
}

} // namespace

std::string WriteAnewQuestion(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang,
                              const std::string& langDefFileName, const std::string& programFileName,
                              const std::vector<std::string>& taskNames, const TKnownTexts& known)
{
    const TProgramDefinition written = ProgramDefinition(program, lang, langDefFileName);
    if (!written.Other) return {};
    return WithUntoldLines(AnewQuestion(program, lang, langDefFileName, programFileName, taskNames, written),
                           UntoldLines(program, lang, known));
}

void RefreshProgramBlocks(ProgEdit::TProgramEditModel& program, const TLangDefFile& lang,
                          const std::string& langDefFileName, const TDrawingFacts& drawing,
                          const ToolSizeLookup& toolSize, std::vector<std::string>* unfitNames)
{
    // A read-only program takes no text.
    if (program.ReadOnly) return;
    RefreshFileComments(program, lang, langDefFileName, drawing.FileName, unfitNames);
    RefreshToolsList(program, lang, drawing, toolSize);
    RefreshInitialSettings(program, InitialSettingsLines(lang, drawing.Units), InitialSettingsCodes(lang));
}

void RefreshToolsList(ProgEdit::TProgramEditModel& program, const TLangDefFile& lang, const TDrawingFacts& drawing,
                      const ToolSizeLookup& toolSize)
{
    if (program.ReadOnly) return;
    std::vector<int> tools = drawing.ToolNumbers;
    const std::vector<int> called = ToolsCalledInProgram(program, lang);
    tools.insert(tools.end(), called.begin(), called.end());
    RefreshToolsInfo(program, ToolsInfoLines(lang, tools, toolSize, drawing.Units));
}

} // namespace shell
