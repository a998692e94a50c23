// Finding a task's text, and the program frame's blocks, by their marker comments.
#include "progedit/ProgramEditModel.h"

#include "langdef/LangDefFile.h"
#include "platform/ProgramText.h"
#include "platform/TextUtil.h"
#include "progedit/Clipboard.h"
#include "progedit/TaskMarkerText.h"

#include <algorithm>

namespace ProgEdit {

namespace {

const std::string& RemarkBegin(const TLangDefFile* lang)
{
    // Static because a reference is returned and callers hold on to it. The fallbacks here and in
    // RemarkEnd must match the brackets RemarkText uses without a language, or written markers
    // would not be read back.
    static const std::string fallback = "(";
    return lang ? lang->RemarkBegin : fallback;
}

const std::string& RemarkEnd(const TLangDefFile* lang)
{
    static const std::string fallback = ")";
    return lang ? lang->RemarkEnd : fallback;
}

const std::string& ProgStart(const TLangDefFile* lang)
{
    static const std::string fallback = "%";
    return lang ? lang->ProgStart : fallback;
}

} // namespace

// Looks for the marker anywhere in a line, so a block number in front does no harm. With
// endMarkerOnly the start is not searched and startLine becomes NoLine. When only the end marker
// is missing the result is false, yet startLine has already been set.
bool TProgramEditModel::FindTask(const std::string& name, unsigned& startLine, unsigned& endLine, unsigned firstLine,
                                 bool endMarkerOnly) const
{
    const std::string endMarker = TaskEndMarker(LangDefFile, name);
    unsigned from = firstLine;
    if (!endMarkerOnly) {
        const std::string startMarker = TaskStartMarker(LangDefFile, name);
        unsigned line = from;
        while (line < LineCount() && Lines[line].Text.find(startMarker) == std::string::npos) ++line;
        if (line >= LineCount()) return false;
        startLine = line;
        // The end is searched from the start marker's own line, so an end marker of this name
        // further up is passed over.
        from = line;
    }
    for (unsigned line = from; line < LineCount(); ++line) {
        if (Lines[line].Text.find(endMarker) != std::string::npos) {
            if (endMarkerOnly) startLine = NoLine;
            endLine = line;
            return true;
        }
    }
    return false;
}

namespace {

// The task name of the marker the text holds, head being remark begin +
// "^Task Start: " or "^Task End: ": the name runs to the last "^" that the
// remark's end follows; only a line that the marker of that name reads as.
std::optional<std::string> MarkerName(const std::string& text, const TLangDefFile* lang, const std::string& head,
                                      std::string (*marker)(const TLangDefFile*, const std::string&))
{
    const std::string tail = "^" + RemarkEnd(lang);
    const std::size_t at = text.find(head);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t from = at + head.size();
    // Searching from the back lets a name hold the tail itself: "(^Task Start: A^)B^)" gives
    // "A^)B".
    const std::size_t last = text.rfind(tail);
    // With an empty remark end the tail is just "^", and the last one may be the caret inside
    // head; it then lies before the name and the line is no marker.
    if (last == std::string::npos || last < from) return std::nullopt;
    std::string name = platform::FromProgramText(std::string_view(text).substr(from, last - from));
    // Builds the marker again from the name read, so that FindTask, given this name, matches the
    // same line.
    if (text.find(marker(lang, name)) == std::string::npos) return std::nullopt;
    return name;
}

} // namespace

std::optional<std::string> TProgramEditModel::TaskStartName(unsigned line) const
{
    if (line >= LineCount()) return std::nullopt;
    return MarkerName(Lines[line].Text, LangDefFile, RemarkBegin(LangDefFile) + "^Task Start: ", TaskStartMarker);
}

std::optional<std::string> TProgramEditModel::TaskEndName(unsigned line) const
{
    if (line >= LineCount()) return std::nullopt;
    return MarkerName(Lines[line].Text, LangDefFile, RemarkBegin(LangDefFile) + "^Task End: ", TaskEndMarker);
}

std::optional<unsigned> TProgramEditModel::UnpairedTaskMarker() const
{
    // Translation writes each task's text whole, one after the other.
    std::optional<std::string> open;
    unsigned openLine = 0;
    for (unsigned line = 0; line < LineCount(); ++line) {
        if (const auto start = TaskStartName(line)) {
            if (open) return openLine;
            open = start;
            openLine = line;
        } else if (const auto end = TaskEndName(line)) {
            if (!open || *open != *end) return line;
            open.reset();
        }
    }
    if (open) return openLine;
    return std::nullopt;
}

void TProgramEditModel::SelectTask(const std::string& name)
{
    const unsigned oldFirst = TaskHighlightFirst, oldLast = TaskHighlightLast;
    unsigned first = 0, last = 0;
    if (name.empty() || !FindTask(name, first, last, 0, false)) {
        TaskHighlight = false;
        SetDirty(oldFirst, oldLast);
    } else {
        TaskHighlight = true;
        TaskHighlightFirst = first;
        TaskHighlightLast = last;
        SetDirty(std::min(oldFirst, first), std::max(oldLast, last));
        // The task's first line goes to the middle of the view where the text allows.
        const unsigned half = static_cast<unsigned>(std::max(VisibleLines, 0)) / 2;
        SetTopLine(first >= half ? first - half : 0);
        RepaintAll = false;
    }
    ViewRedraw();
}

// Returns the line where the task began, or -1 when its two markers are not found from firstLine
// on.
int TProgramEditModel::DeleteTask(const std::string& name, unsigned firstLine, bool toClipboard)
{
    unsigned start = 0, end = 0;
    if (!FindTask(name, start, end, firstLine, false)) {
        // Nothing of the task is left for a later paste.
        if (toClipboard && Clipboard) Clipboard->Clear();
        return -1;
    }
    Selected = false;
    SelStartCol = 1;
    SelStartLine = start;
    // Columns count from 1, so the end lies one past the last character: 13 for an end marker line
    // of 12 characters. Both markers are part of the range.
    SelEndCol = static_cast<unsigned>(Lines[end].Text.size()) + 1;
    SelEndLine = end;
    HiddenSelection = true;
    Cut(toClipboard);
    HiddenSelection = false;
    TaskHighlight = false;
    SetDirty(SelStartLine, SelEndLine);
    ViewRedraw();
    // The task may have stood at the end of the text, and its first line may then no longer exist.
    CaretLine = std::min(SelStartLine, LineCount() - 1);
    CaretCol = 1;
    UpdateCaret();
    NotifyModified();
    return static_cast<int>(start);
}

void TProgramEditModel::RenameTask(const std::string& oldName, const std::string& newName)
{
    unsigned start = 0, end = 0;
    if (!FindTask(oldName, start, end, 0, false)) return;
    // Renaming records no undo. As in BeginLineCommand, the undo stack is told where the
    // unrecorded change begins before the text is altered.
    UndoStack.UnrecordedChangeAt({start, 1});
    Lines[start].Text = TaskStartMarker(LangDefFile, newName);
    Lines[end].Text = TaskEndMarker(LangDefFile, newName);
    // The word types still fit the old text, whose length may differ, so both lines must be
    // classified again.
    Lines[start].Highlighted = false;
    Lines[end].Highlighted = false;
    SetDirty(start, end);
    ViewRedraw();
    NotifyModified();
}

bool TProgramEditModel::FindInitSettings(unsigned& line) const
{
    for (unsigned i = 0; i < LineCount(); ++i) {
        // Searched without the remark signs, so the line is found whatever brackets the language
        // uses.
        if (Lines[i].Text.find("^End of Initial Settings^") != std::string::npos) {
            line = i;
            return true;
        }
    }
    // Without the marker the caller still gets a line number, 1, along with false.
    line = 1;
    return false;
}

bool TProgramEditModel::FindToolsInfo(unsigned& startLine, unsigned& endLine) const
{
    startLine = 0;
    endLine = 0;
    const std::string startMarker = RemarkText(LangDefFile, "^Tools Info Start^");
    const std::string endMarker = RemarkText(LangDefFile, "^Tools Info End^");
    unsigned line = 0;
    while (line < LineCount() && Lines[line].Text.find(startMarker) == std::string::npos) ++line;
    if (line >= LineCount()) return false;
    // Stays set when the end marker is missing, so only a result of true makes both lines valid.
    startLine = line;
    for (; line < LineCount(); ++line) {
        if (Lines[line].Text.find(endMarker) != std::string::npos) {
            endLine = line;
            return true;
        }
    }
    return false;
}

// A numbered program is read past its block numbers: "N10 (comment)" is a
// comment line and "N40 %" the program start.
unsigned TProgramEditModel::FindProgramStart() const
{
    const std::string& remark = RemarkBegin(LangDefFile);
    // LineCount() stands for "none yet". A program start anywhere wins over the candidate, the
    // first line that is no remark: "(PART)", "G90", "%" give 2, and without the "%" 1. A text of
    // remarks alone gives LineCount().
    unsigned candidate = LineCount();
    for (unsigned i = 0; i < LineCount(); ++i) {
        if (IsProgramStartLine(i)) return i;
        if (candidate == LineCount() && PastBlockNumber(Lines[i].Text).substr(0, remark.size()) != remark)
            candidate = i;
    }
    return candidate;
}

bool TProgramEditModel::IsProgramStartLine(unsigned line) const
{
    const std::string& start = ProgStart(LangDefFile);
    // Compares only the beginning, so "%" and "% O1000" both count. An empty ProgStart is ruled
    // out because it would match every line.
    return line < LineCount() && !start.empty() && PastBlockNumber(Lines[line].Text).substr(0, start.size()) == start;
}

// Stricter than IsProgramStartLine: "% O1000" does not pass. Block numbers are not skipped here;
// AddBlockNumbers removes them before it asks.
bool TProgramEditModel::HoldsOnlyProgramStart(std::string_view text) const
{
    const std::string& start = ProgStart(LangDefFile);
    return !start.empty() && platform::TrimView(text) == start;
}

} // namespace ProgEdit
