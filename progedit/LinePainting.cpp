// What the painter draws for one line: its runs of equal colour, and the
// colours and style of each run.
#include "progedit/ProgramEditModel.h"

#include <algorithm>

namespace ProgEdit {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kMaroon = 0x000080;   // RGB(128, 0, 0) as 0x00BBGGRR
constexpr unsigned kMaxColumn = 1024;

} // namespace

bool TProgramEditModel::InSelection(unsigned line, unsigned col) const
{
    if (!Selected) return false;
    // Columns count from 1 and the end column is not part of the selection: from 4 to 6 covers
    // columns 4 and 5, and equal ends cover nothing. The start has to lie before the end, as the
    // tests do not swap them.
    if (SelStartLine == SelEndLine) return line == SelStartLine && SelStartCol <= col && col < SelEndCol;
    return (line > SelStartLine && line < SelEndLine) || (line == SelStartLine && col >= SelStartCol) ||
           (line == SelEndLine && col < SelEndCol);
}

bool TProgramEditModel::IsExecPointLine(unsigned line) const
{
    bool result = false;
    // The first argument picks the question: 0 for the execution point here, 1 for a breakpoint in
    // IsBreakPointLine. Without a handler the answer stays false.
    if (OnGetLineInfo) OnGetLineInfo(0, line, result);
    return result;
}

bool TProgramEditModel::IsBreakPointLine(unsigned line) const
{
    bool result = false;
    if (OnGetLineInfo) OnGetLineInfo(1, line, result);
    return result;
}

void TProgramEditModel::LineRuns(unsigned line, std::vector<TPaintRun>& runs)
{
    runs.clear();
    if (line >= LineCount()) return;
    // Lines are classified when they are first painted and again after an edit has cleared
    // Highlighted, so a long program costs nothing for lines out of view.
    if (SyntaxColoring && !Lines[line].Highlighted) HighlightLine(line);
    const TLine& l = Lines[line];
    const unsigned length = static_cast<unsigned>(l.Text.size());
    // A line that ends left of the view shows only the window background.
    if (CellOf(line, length + 1) < LeftColumn) return;

    const bool execPoint = IsExecPointLine(line);
    const bool errorLine = (ErrorShown && line == ErrorLine) || IsBreakPointLine(line);
    const bool inTask = TaskHighlight && TaskHighlightFirst <= line && line <= TaskHighlightLast;
    // Without colouring the text is plain, except in a highlighted task.
    const bool byCategory = SyntaxColoring || inTask;
    auto typeAt = [&](unsigned i) { return byCategory ? l.TypeAt(i) : TWordType::RegularText; };
    // A run ends before the first selected character and after the last.
    auto selectionEdge = [&](unsigned i) {
        return Selected && ((line == SelStartLine && i + 1 == SelStartCol) || (line == SelEndLine && i + 1 == SelEndCol));
    };

    // The characters whose cells reach into the view (a tab is TabSize cells).
    const unsigned long long rightCell = static_cast<unsigned long long>(LeftColumn) + std::max(VisibleColumns, 0) + 1;
    unsigned begin = 0, end = 0;
    {
        unsigned long long cell = 0;
        for (unsigned i = 0; i < length && cell < rightCell; ++i) {
            const unsigned width = l.Text[i] == '\t' ? TabWidth() : 1;
            // Skips characters that end at or before the left edge. With a tab 4 cells wide at the
            // start of the line, LeftColumn 4 skips it, while LeftColumn 3 keeps it because its
            // last cell is still in view.
            if (cell + width <= LeftColumn) begin = i + 1;
            cell += width;
            end = i + 1;
        }
        begin = std::min(begin, end);
    }
    for (unsigned i = begin; i < end;) {
        const TWordType type = typeAt(i);
        unsigned j = i + 1;
        while (j < end && typeAt(j) == type && !selectionEdge(j)) ++j;
        // One test of the last character holds for the whole run, since selectionEdge has ended
        // runs at both bounds of the selection. The order sets the precedence: selection and
        // execution point, then error, then task.
        TRunColor color = TRunColor::Normal;
        if (InSelection(line, j) || execPoint)   // column j is the run's last character
            color = TRunColor::Selection;
        else if (errorLine)
            color = TRunColor::Error;
        else if (inTask)
            color = TRunColor::SelContour;
        runs.push_back({i, j - i, type, color, false});
        i = j;
    }

    const unsigned visible = static_cast<unsigned>(std::max(VisibleColumns, 0));
    // Colours the rest of the line up to kMaxColumn: a text of 100 characters gets a run of 924.
    // The length test keeps the unsigned subtraction from wrapping.
    if (errorLine && length < kMaxColumn)
        runs.push_back({length, kMaxColumn - length, TWordType::RegularText, TRunColor::Error, true});
    if ((Selected && SelStartLine <= line && line < SelEndLine) || execPoint)
        runs.push_back({length, visible, TWordType::RegularText, TRunColor::Selection, true});
    else if (inTask)
        runs.push_back({length, visible, TWordType::RegularText, TRunColor::SelContour, true});
}

TRunStyle TProgramEditModel::RunStyle(const TPaintRun& run) const
{
    // The font style comes from the word's category in every case; the switch below replaces just
    // the colours.
    const TWordColor& c = Colors[static_cast<int>(run.Type)];
    TRunStyle style;
    style.Bold = c.Bold;
    style.Italic = c.Italic;
    style.Underline = c.Underline;
    style.StrikeOut = c.StrikeOut;
    switch (run.Color) {
    case TRunColor::Normal:
        style.Text = SyntaxColoring ? c.Color : 0;
        style.Background = WindowColor;
        break;
    case TRunColor::Selection:
        style.Text = HighlightTextColor;
        style.Background = HighlightColor;
        break;
    case TRunColor::Error:
        style.Text = kWhite;
        style.Background = kMaroon;
        break;
    case TRunColor::SelContour:
        // Uses the category's colour even with SyntaxColoring off, matching LineRuns, which keeps
        // the categories inside a highlighted task. The background is the text colour entry of
        // SelectedContour.
        style.Text = c.Color;
        style.Background = Colors[static_cast<int>(TWordType::SelectedContour)].Color;
        break;
    }
    return style;
}

} // namespace ProgEdit
