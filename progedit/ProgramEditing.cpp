// Text-changing operations of the program editor and their undo.
#include "progedit/ProgramEditModel.h"

#include "langdef/LangDefFile.h"
#include "progedit/SyntaxClassifier.h"

#include <algorithm>
#include <string>

namespace ProgEdit {

namespace {

// The typing, deleting and undo code asks this to choose between InvalidateAll and repainting a
// single line.
bool IsParenthesis(char c)
{
    return c == '(' || c == ')';
}

// Last column at which TypeCharacter accepts a key. At 1024 the character is still entered but the
// caret stays there; beyond it the key is ignored. InsertString does not check this limit.
constexpr unsigned kMaxColumn = 1024;

} // namespace

// Works within one line, so text must hold no line ends. The record's end column is the first one
// behind the text: "abc" entered at column 5 is stored as 5 to 8, and the undo removes that range.
void TProgramEditModel::InsertString(const std::string& text, bool record)
{
    if (ReadOnly) return;
    // Text beyond the end of the line goes right after its last character.
    const unsigned col = std::min<unsigned>(CaretCol, static_cast<unsigned>(Lines[CaretLine].Text.size()) + 1);
    if (record) {
        TEditAction a;
        a.Kind = TEditKind::InsertedText;
        a.Col = static_cast<int>(col);
        a.Line = static_cast<int>(CaretLine);
        a.Text = text;
        a.EndCol = static_cast<int>(col + text.size());
        a.EndLine = static_cast<int>(CaretLine);
        UndoStack.Push(std::move(a));
    } else {
        // Older records hold positions that the unrecorded text may have moved, so none of them is
        // kept.
        UndoStack.Clear();
    }
    InsertChars(CaretLine, col, text);
    SetDirty(CaretLine, CaretLine);
    CaretCol += static_cast<unsigned>(text.size());
    UpdateCaret();
    NotifyModified();
}

// Number, text and line break each continue at the caret the step before left. The block number is
// recorded even when record is false, but non-empty unrecorded text then clears the undo stack and
// that record with it.
void TProgramEditModel::InsertStringEx(const std::string& text, bool lineBreak, bool blockNumber, bool redraw,
                                       bool record)
{
    if (blockNumber && LangDefFile) InsertString(TakeBlockNumber(), true);
    if (!text.empty()) InsertString(text, record);
    if (lineBreak) InsertCR();
    if (redraw) Redraw();
}

void TProgramEditModel::InsertCR()
{
    if (ReadOnly) return;
    // Not recorded: records that point past the split could not be undone any more.
    UndoStack.UnrecordedChangeAt({CaretLine, CaretCol});
    BreakLineAtCaret();
    NotifyModified();
}

// An empty line is used as it is; a filled one gets a new line after it through SplitAtCaret, so
// that Undo can take it back.
void TProgramEditModel::StartOwnLine()
{
    if (ReadOnly) return;
    const std::size_t length = Lines[CaretLine].Text.size();
    // Past the line's end, so that the split takes nothing with it.
    CaretCol = static_cast<unsigned>(length) + 1;
    if (length > 0) SplitAtCaret();
    UpdateCaret();
}

// Shared by the recorded SplitAtCaret and the unrecorded InsertCR, so the undo bookkeeping is left
// to them.
void TProgramEditModel::BreakLineAtCaret()
{
    SplitLine(CaretLine, CaretCol);
    ShiftSelectionLines(CaretLine + 1, 1);
    ++CaretLine;
    CaretCol = 1;
    unsigned last = LastVisibleLine();
    // The caret has already moved on, so the split line is the one above it. The lines below it
    // shift, and a selection reaching outside the visible range is repainted as well.
    unsigned first = CaretLine - 1;
    if (Selected) {
        first = std::min(first, SelStartLine);
        last = std::max(last, SelEndLine);
    }
    SetDirty(first, last);
    KeepCaretAboveBottom(3);
}

void TProgramEditModel::KeepCaretAboveBottom(int margin)
{
    if (VisibleLines > 0 && static_cast<long long>(TopLine) + VisibleLines - margin < static_cast<long long>(CaretLine))
        ScrollDownOneLine();
    else
        LayoutChanged();
}

// For kinds whose undo needs only a start position and a text; the end fields keep their defaults.
void TProgramEditModel::PushRecord(TEditKind kind, unsigned col, unsigned line, std::string text, int paddedFrom)
{
    TEditAction a;
    a.Kind = kind;
    a.Col = static_cast<int>(col);
    a.Line = static_cast<int>(line);
    a.Text = std::move(text);
    a.PaddedFrom = paddedFrom;
    UndoStack.Push(std::move(a));
}

void TProgramEditModel::DeleteLine()
{
    if (ReadOnly) return;
    // Filled in before the line is erased and the caret possibly moved, as both would change what
    // is stored.
    TEditAction a;
    a.Kind = TEditKind::DeletedLine;
    a.Col = static_cast<int>(CaretCol);
    a.Line = static_cast<int>(CaretLine);
    a.Text = Lines[CaretLine].Text;
    if (LineCount() == 1) {
        // Only emptied: the undo puts the text back into this line.
        a.EndLine = 1;
        Lines[0].Text.clear();
        Lines[0].Highlighted = false;
    } else {
        Lines.Erase(CaretLine);
        if (CaretLine >= LineCount()) {
            --CaretLine;
            UpdateCaret();
        }
        for (unsigned i = CaretLine; i < LineCount(); ++i) Lines[i].Highlighted = false;
        if (Selected) Selected = false;
        LayoutChanged();
    }
    UndoStack.Push(std::move(a));
    RepaintAll = true;
    NotifyModified();
    Redraw();
}

std::string TProgramEditModel::GetWordAtCaret() const
{
    const std::string& text = Lines[CaretLine].Text;
    // The caret must stand on a character; behind the last one there is no word.
    if (text.size() < CaretCol) return {};
    // IsDelim takes a 0-based index, so pos - 2 is the character to the left of pos.
    std::size_t pos = CaretCol;  // 1-based
    while (pos > 1 && IsDelim(text, pos - 2) == 0) --pos;
    std::size_t end = pos - 1;
    while (end < text.size() && IsDelim(text, end) == 0) ++end;
    const std::size_t stop = std::min(end + 1, text.size());
    return text.substr(pos - 1, stop - (pos - 1));
}

void TProgramEditModel::ReplaceAt(unsigned col, unsigned line, unsigned length, const std::string& text)
{
    if (ReadOnly || line >= LineCount()) return;
    const std::string& s = Lines[line].Text;
    // A col of 0 wraps to the largest unsigned value and is refused here too. One past the last
    // character is allowed and appends.
    if (col - 1 > s.size()) return;
    TEditAction a;
    a.Kind = TEditKind::Replaced;
    a.Col = static_cast<int>(col);
    a.Line = static_cast<int>(line);
    // Copied before EraseChars, because s refers to the live line.
    a.Text = s.substr(col - 1, length);
    // For this kind EndCol holds the length of the new text, not a column: undoing "abc" replaced
    // by "xy" erases 2 characters and inserts "abc" again.
    a.EndCol = static_cast<int>(text.size());
    UndoStack.Push(std::move(a));
    EraseChars(line, col, length);
    InsertChars(line, col, text);
    SetDirty(line, line);
    NotifyModified();
}

// --- The editing keys --------------------------------------------------------

void TProgramEditModel::TypeCharacter(char c)
{
    if (ReadOnly) return;
    if (CaretCol > kMaxColumn) return;
    std::string& text = Lines[CaretLine].Text;
    // The line must reach the caret, or the insert below would throw std::out_of_range. For "ab",
    // column 3 just appends and padding starts at column 4; 0 records that none was needed.
    const int paddedFrom = CaretCol > text.size() + 1 ? PadLine(CaretLine, CaretCol) : 0;
    // Overwriting needs a character under the caret; at the line's end the key inserts even in
    // this mode.
    if (!InsertMode && CaretCol <= text.size()) {
        PushRecord(TEditKind::Overwritten, CaretCol, CaretLine, std::string(1, text[CaretCol - 1]), paddedFrom);
        text[CaretCol - 1] = c;
    } else {
        PushRecord(TEditKind::TypedInsert, CaretCol, CaretLine, {}, paddedFrom);
        text.insert(CaretCol - 1, 1, c);
    }
    Lines[CaretLine].Highlighted = false;
    if (IsParenthesis(c))
        InvalidateAll();
    else
        SetDirty(CaretLine, CaretLine);
    if (CaretCol < kMaxColumn) ++CaretCol;
    NotifyModified();
}

void TProgramEditModel::DeleteAtCaret()
{
    if (ReadOnly) return;
    std::string& text = Lines[CaretLine].Text;
    if (CaretCol <= text.size()) {
        const char removed = text[CaretCol - 1];
        PushRecord(TEditKind::DeletedChar, CaretCol, CaretLine, std::string(1, removed));
        text.erase(CaretCol - 1, 1);
        if (IsParenthesis(removed))
            InvalidateAll();
        else
            SetDirty(CaretLine, CaretLine);
    } else if (CaretLine + 1 < LineCount()) {
        // The undo splits at the caret column, so the gap up to it is filled before the next
        // line's text is joined on.
        const int paddedFrom = PadLine(CaretLine, CaretCol - 1);
        JoinNextLine(CaretLine);
        unsigned first = CaretLine, last = LastVisibleLine();
        if (Selected) {
            first = std::min(first, SelStartLine);
            last = std::max(last, SelEndLine);
        }
        SetDirty(first, last);
        LayoutChanged();
        PushRecord(TEditKind::JoinedLines, CaretCol, CaretLine, {}, paddedFrom);
    }
    Lines[CaretLine].Highlighted = false;
    NotifyModified();
}

void TProgramEditModel::BackspaceAtCaret()
{
    if (ReadOnly) return;
    std::string& text = Lines[CaretLine].Text;
    // In the empty space behind the text there is nothing to delete, so only the caret moves and
    // no record is made.
    if (CaretCol > text.size() + 1) {
        --CaretCol;
    } else if (CaretCol > 1) {
        const char removed = text[CaretCol - 2];
        // The record keeps the caret column from before the deletion. In "abc" with the caret at
        // 3, 'b' goes and 3 is stored; the undo inserts 'b' at column 2 and returns the caret to
        // 3.
        PushRecord(TEditKind::BackspacedChar, CaretCol, CaretLine, std::string(1, removed));
        text.erase(CaretCol - 2, 1);
        --CaretCol;
        if (IsParenthesis(removed))
            InvalidateAll();
        else
            SetDirty(CaretLine, CaretLine);
    } else if (CaretLine > 0) {
        --CaretLine;
        // Taken before the join, while the upper line still has its own length: this is where the
        // two texts meet and where the undo splits them.
        CaretCol = static_cast<unsigned>(Lines[CaretLine].Text.size()) + 1;
        JoinNextLine(CaretLine);
        SetDirty(CaretLine > 0 ? CaretLine - 1 : 0, LastVisibleLine());
        LayoutChanged();
        PushRecord(TEditKind::JoinedLines, CaretCol, CaretLine);
    }
    Lines[CaretLine].Highlighted = false;
    NotifyModified();
}

void TProgramEditModel::SplitAtCaret()
{
    if (ReadOnly) return;
    // Pushed first, because BreakLineAtCaret moves the caret away from the split point.
    PushRecord(TEditKind::SplitLine, CaretCol, CaretLine);
    BreakLineAtCaret();
    Lines[CaretLine].Highlighted = false;
    NotifyModified();
}

// --- Undo ------------------------------------------------------------------

void TProgramEditModel::Undo()
{
    if (ReadOnly) return;
    std::optional<TEditAction> a = UndoStack.Pop();
    if (!a) return;
    UndoRecord(*a);
    // Comes after the record itself is undone, since the record's columns count the padding.
    RemovePadding(static_cast<unsigned>(std::max(a->Line, 0)), a->PaddedFrom);
    ClampCaret();
    NotifyModified();
    Redraw();
}

void TProgramEditModel::UndoRecord(const TEditAction& a)
{
    // Record fields are signed; the lower bounds keep col - 1 and the line index from wrapping.
    const unsigned col = static_cast<unsigned>(std::max(a.Col, 1));
    const unsigned line = static_cast<unsigned>(std::max(a.Line, 0));
    // One past the last line is valid only for a deleted last line, which is inserted there again.
    // Other kinds need an existing line.
    if (line > LineCount() || (line == LineCount() && a.Kind != TEditKind::DeletedLine)) return;
    // A parenthesis may open or close a remark that runs over other lines.
    auto markChanged = [&](char c) {
        if (IsParenthesis(c))
            InvalidateAll();
        else
            Lines[line].Highlighted = false;
        if (!IsParenthesis(c)) SetDirty(line, line);
    };

    switch (a.Kind) {
    case TEditKind::TypedInsert: {
        const std::string& text = Lines[line].Text;
        // Read before the erase. A column past the text counts as a blank, which takes the
        // one-line repaint.
        const char removed = col - 1 < text.size() ? text[col - 1] : ' ';
        EraseChars(line, col, 1);
        CaretCol = col;
        CaretLine = line;
        markChanged(removed);
        break;
    }
    case TEditKind::DeletedChar:
        InsertChars(line, col, a.Text);
        markChanged(a.Text.empty() ? ' ' : a.Text[0]);
        break;
    case TEditKind::Overwritten:
        if (col - 1 < Lines[line].Text.size() && !a.Text.empty()) Lines[line].Text[col - 1] = a.Text[0];
        CaretCol = col;
        CaretLine = line;
        markChanged(a.Text.empty() ? ' ' : a.Text[0]);
        break;
    case TEditKind::BackspacedChar:
        InsertChars(line, col > 1 ? col - 1 : 1, a.Text);
        CaretCol = col;
        CaretLine = line;
        markChanged(a.Text.empty() ? ' ' : a.Text[0]);
        break;
    case TEditKind::SplitLine:
        if (Selected) {
            if (SelStartLine > line + 1) --SelStartLine;
            if (SelEndLine >= line + 1) --SelEndLine;
        }
        JoinNextLine(line);
        LayoutChanged();
        CaretCol = col;
        CaretLine = line;
        SetDirty(line > 0 ? line - 1 : 0, std::max(LastVisibleLine(), Selected ? SelEndLine : 0u));
        UpdateCaret();
        break;
    case TEditKind::JoinedLines:
        SplitLine(line, col);
        ShiftSelectionLines(line + 1, 1);
        CaretLine = line + 1;
        CaretCol = 1;
        SetDirty(line, LastVisibleLine());
        KeepCaretAboveBottom(2);
        UpdateCaret();
        break;
    case TEditKind::InsertedText: {
        const unsigned endLine = std::min(static_cast<unsigned>(std::max(a.EndLine, 0)), LineCount() - 1);
        RemoveRange(col, line, static_cast<unsigned>(std::max(a.EndCol, 1)), endLine);
        LayoutChanged();
        CaretCol = col;
        CaretLine = line;
        InvalidateAll();
        break;
    }
    case TEditKind::CutText: {
        unsigned endCol = 0, endLine = 0;
        // The end position goes unused, as the caret returns to the start of the restored text.
        InsertMultiline(col, line, a.Text, endCol, endLine);
        LayoutChanged();
        CaretCol = col;
        CaretLine = line;
        InvalidateAll();
        break;
    }
    case TEditKind::DeletedLine:
        // EndLine is a flag here: 1 means DeleteLine only emptied the sole line, so its text is
        // put back and no line is inserted.
        if (a.EndLine == 1) {
            Lines[line].Text = a.Text;
        } else {
            ShiftSelectionLines(line, 1);
            Lines.Insert(line, TLine(a.Text));
        }
        LayoutChanged();
        CaretCol = col;
        CaretLine = line;
        InvalidateAll();
        break;
    case TEditKind::Replaced:
        EraseChars(line, col, static_cast<unsigned>(std::max(a.EndCol, 0)));
        InsertChars(line, col, a.Text);
        CaretCol = col;
        CaretLine = line;
        RepaintAll = true;
        for (unsigned i = line; i < LineCount(); ++i) Lines[i].Highlighted = false;
        break;
    }
}

} // namespace ProgEdit
