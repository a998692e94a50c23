// How the program editor answers keys and the mouse: caret moves, selection
// with Shift and by dragging, the editing keys, Insert, the wheel.
#include "progedit/ProgramEditModel.h"

#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramView.h"
#include "progedit/SyntaxClassifier.h"

#include <algorithm>
#include <cmath>

namespace ProgEdit {

namespace {

// CaretCol counts from 1, and Right and the tab's caret moves stop at this column. End can still
// put the caret at 1025 or beyond in a line of 1024 or more characters; KeyPressEvent then beeps
// and types nothing.
constexpr unsigned kMaxColumn = 1024;

// The cast matters for bytes from 128 up: where char is signed they are negative, and a plain
// comparison with 32 would take them for control characters.
bool IsControlChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
}

} // namespace

void TProgramEditModel::RaiseScroll()
{
    if (OnScroll) OnScroll();
}

void TProgramEditModel::Beep()
{
    if (View) View->Beep();
}

// --- Scrolling to the caret -------------------------------------------------

void TProgramEditModel::SyncScrollers()
{
    if (CaretLine < TopLine || CaretLine >= TopLine + static_cast<unsigned>(std::max(VisibleLines, 0)))
        GoToLine(static_cast<int>(CaretLine) + 1);
}

void TProgramEditModel::GoToLine(int line)
{
    if (line < 1 || line > static_cast<int>(LineCount())) {
        platform::ShowMessage(platform::Format(platform::LoadStr(912).c_str(), static_cast<int>(LineCount())),
                              platform::LoadStr(911), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    CaretLine = static_cast<unsigned>(line - 1);
    // The line goes to the middle of the view, or the text starts at the top.
    SetTopLine(static_cast<unsigned>(std::max<long long>(0, static_cast<long long>(CaretLine) - VisibleLines / 2)));
    UpdateCaret();
}

void TProgramEditModel::KeepCaretColumnVisible()
{
    // One column stays visible left of the caret, two right of it.
    const long long col = static_cast<long long>(CellOf(CaretLine, CaretCol)) + 1;
    // With LeftColumn 10 and VisibleColumns 80, a col of 11 scrolls left to 9 and a col of 88
    // scrolls right to 88 - 77 = 11; 12 to 87 leave the view alone. A view of three columns or
    // fewer skips the right-hand test, as no room would be left between the margins.
    if (col - 2 < static_cast<long long>(LeftColumn))
        SetLeftColumn(col - 2);
    else if (VisibleColumns > 3 && col > static_cast<long long>(LeftColumn) + VisibleColumns - 3)
        SetLeftColumn(col - (VisibleColumns - 3));
}

void TProgramEditModel::DropSelection(bool removeText)
{
    // The cut comes first, while Selected and the selection's bounds still describe the text to
    // remove.
    if (removeText) Cut(false);
    // Every line the selection covered is painted plain again, not only the first.
    Selected = false;
    SetDirty(SelStartLine, SelEndLine);
    Redraw();
}

// --- Keys going down ----------------------------------------------------------

bool TProgramEditModel::IsSelectingKey(TEditKey key)
{
    switch (key) {
    case TEditKey::Left: case TEditKey::Right: case TEditKey::Up: case TEditKey::Down:
    case TEditKey::Home: case TEditKey::End: case TEditKey::PageUp: case TEditKey::PageDown:
        return true;
    default:
        return false;
    }
}

// Works in three steps: the selection is started or dropped, the key does its work, and the
// selection's end then follows the caret. The start has to be fixed before KeyNavigate runs,
// because it is the caret's place before the move.
void TProgramEditModel::KeyDownEvent(TEditKey key, bool shift, bool ctrl)
{
    SyncScrollers();
    const bool navigation = IsSelectingKey(key);
    const unsigned oldCaretLine = CaretLine;
    if (shift && navigation) {
        // The first Shift move sets both ends to the caret; later ones keep the start.
        // MouseDownEvent sets ShiftSelecting too, so a Shift move after a click goes on from the
        // clicked place.
        if (!ShiftSelecting) {
            ShiftSelecting = true;
            Selected = true;
            SelStartCol = SelEndCol = CaretCol;
            SelStartLine = SelEndLine = CaretLine;
            RepaintAll = true;
        } else {
            RepaintAll = false;
        }
    } else if (!shift) {
        // Delete is no navigation key, so the selection survives this line and the switch below
        // can remove its text.
        ShiftSelecting = false;
        if (Selected && navigation) DropSelection(false);
    }

    switch (key) {
    case TEditKey::Insert: {
        InsertMode = !InsertMode;
        TStatusChange change;
        change.Change = StatusInsertMode;
        change.Insert = InsertMode;
        ReportStatus(change);
        return;
    }
    case TEditKey::Delete:
        if (ReadOnly) return;
        if (Selected) {
            // DropSelection redraws by itself; DeleteAtCaret is followed by a Redraw of its own.
            DropSelection(true);
        } else {
            DeleteAtCaret();
            Redraw();
        }
        break;
    case TEditKey::Other:
        return;
    default:
        KeyNavigate(key, ctrl);
        break;
    }

    UpdateCaret();
    if (key == TEditKey::PageUp || key == TEditKey::PageDown) {
        RepaintAll = true;
        Redraw();
    }
    if (shift && navigation) {
        SetSelection(CaretCol, CaretLine);
        // The lines the caret passed change their selection state.
        const unsigned first = std::min(oldCaretLine, CaretLine), last = std::max(oldCaretLine, CaretLine);
        SetDirty(first > 0 ? first - 1 : 0, last + 1);
        Redraw();
    }
}

void TProgramEditModel::KeyNavigate(TEditKey key, bool ctrl)
{
    // The program needs at least one line here, and CaretLine has to be a valid index.
    const std::string& text = Lines[CaretLine].Text;
    const unsigned length = static_cast<unsigned>(text.size());
    // A page is one line less than the view, so one line of the old page stays in sight: 19 lines
    // for a view of 20.
    const unsigned page = static_cast<unsigned>(std::max(VisibleLines - 1, 0));
    switch (key) {
    case TEditKey::PageUp:
        if (ctrl || static_cast<long long>(CaretLine) - VisibleLines - 1 <= 0) {
            CaretLine = 0;
            SetTopLine(0);
        } else {
            CaretLine -= page;
            SetTopLine(TopLine > page ? TopLine - page : 0);
        }
        RaiseScroll();
        break;
    case TEditKey::PageDown:
        if (ctrl || CaretLine + page >= LineCount()) {
            CaretLine = LineCount() - 1;
            SetTopLine(MaxTopLine());
        } else {
            CaretLine += page;
            SetTopLine(TopLine + page);
        }
        RaiseScroll();
        break;
    case TEditKey::End:
        CaretCol = length + 1;
        // Scrolls so that the end of the line stands near the right edge: if CellOf gives 100 in a
        // view of 80 columns, the left column becomes 22. For a short line the value is negative.
        SetLeftColumn(static_cast<long long>(CellOf(CaretLine, CaretCol)) - VisibleColumns + 2);
        break;
    case TEditKey::Home:
        CaretCol = 1;
        SetLeftColumn(0);
        break;
    case TEditKey::Left:
        if (CaretCol > 1) {
            --CaretCol;
            if (ctrl) {
                // To the start of the word: stop after a word's end unless a blank follows it.
                while (CaretCol > 1 && CaretCol < length) {
                    // CaretCol - 2 is the index of the character before the caret, CaretCol - 1
                    // that of the one after it. In "ab cd ef" from column 6 the caret steps to 5
                    // and then 4, where a blank precedes it and 'c' follows. The loop's CaretCol <
                    // length keeps both indexes inside the text when the caret stands beyond its
                    // end.
                    if (IsDelim(text, CaretCol - 2) != 0 && text[CaretCol - 1] != ' ') break;
                    --CaretCol;
                }
            }
            KeepCaretColumnVisible();
        }
        break;
    case TEditKey::Right:
        if (ctrl) {
            while (CaretCol < length) {
                // Looks at the character after the caret and the one following it. From column 1
                // of "ab cd" the loop stops at column 3, on the blank before 'c', and the step
                // below then lands on column 4.
                if (IsDelim(text, CaretCol - 1) != 0 && text[CaretCol] != ' ') break;
                ++CaretCol;
            }
            if (CaretCol < kMaxColumn) ++CaretCol;
        } else if (CaretCol < kMaxColumn) {
            // The text's length is no limit here: the caret may stand beyond the end of the line.
            ++CaretCol;
        }
        KeepCaretColumnVisible();
        break;
    case TEditKey::Up:
        if (CaretLine > 0) --CaretLine;
        if (CaretLine < TopLine) SetTopLine(TopLine - 1);
        RaiseScroll();
        break;
    case TEditKey::Down:
        if (CaretLine + 1 < LineCount()) ++CaretLine;
        if (static_cast<long long>(CaretLine) > static_cast<long long>(TopLine) + VisibleLines - 3)
            SetTopLine(TopLine + 1);
        RaiseScroll();
        break;
    default:
        break;
    }
}

// --- Characters ---------------------------------------------------------------

void TProgramEditModel::KeyPressEvent(char key, bool shift, bool ctrl)
{
    if (ReadOnly || ctrl) return;
    SyncScrollers();
    // A typed character replaces the selection; control characters only drop it.
    if (Selected) DropSelection(!IsControlChar(key));
    // Removing the selection may have taken lines away, so the caret line is checked again before
    // it is used as an index.
    if (CaretLine >= LineCount()) CaretLine = LineCount() - 1;
    if (CaretCol > kMaxColumn) {
        Beep();
        return;
    }

    switch (key) {
    case '\b':
        BackspaceAtCaret();
        KeepCaretColumnVisible();
        break;
    case '\t':
        TypeTab();
        break;
    case '\r':
        PressEnter(shift);
        break;
    default:
        // Leaves before the redraw and NotifyModified, since no text was typed.
        if (IsControlChar(key)) return;
        TypeCharacter(key);   // moves the caret on by itself
        break;
    }

    // LineRuns classifies a line again when this flag is false, so it is cleared before the
    // redraw. Enter can split a line in two, so the line above is cleared as well.
    Lines[CaretLine].Highlighted = false;
    if (key == '\r' && CaretLine > 0) Lines[CaretLine - 1].Highlighted = false;
    Redraw();
    if (key != '\r' && key != '\b') KeepCaretColumnVisible();
    UpdateCaret();
    NotifyModified();
}

void TProgramEditModel::TypeTab()
{
    // TabSize - 1 blanks go in at the caret, recorded for undo, and the caret
    // stands after them, ready to type; with no blanks to insert (TabSize 1)
    // the caret moves one column, as a typed character would.
    const std::string& text = Lines[CaretLine].Text;
    if (TabSize <= 1) {
        if (CaretCol < kMaxColumn) ++CaretCol;
        return;
    }
    // With TabSize 8 a tab gives 7 blanks, but at column 1020 just 4. The subtraction cannot wrap,
    // because KeyPressEvent has turned away a caret beyond kMaxColumn.
    const unsigned count = std::min<unsigned>(static_cast<unsigned>(TabSize - 1), kMaxColumn - CaretCol);
    if (CaretCol > text.size() + 1)
        CaretCol += count;   // beyond the end blanks would only pad
    else if (count > 0)
        InsertString(std::string(count, ' '), true);
}

void TProgramEditModel::PressEnter(bool shift)
{
    if (!InsertMode) {
        // Overwrite mode only moves to the next line.
        if (CaretLine + 1 < LineCount()) {
            ++CaretLine;
            CaretCol = 1;
            KeepCaretAboveBottom(3);
        }
        return;
    }
    SplitAtCaret();
    if (AutoBlockNumbers || shift) InsertStringEx("", false, true, true, true);
}

// --- Mouse --------------------------------------------------------------------

void TProgramEditModel::PointToCaret(int x, int y, unsigned& col, unsigned& line) const
{
    const double cw = std::max(CharWidth, 1), lh = std::max(LineHeight, 1);
    const long long row = static_cast<long long>(std::floor((y + static_cast<double>(TopLine) * lh) / lh));
    line = static_cast<unsigned>(std::clamp<long long>(row, 0, static_cast<long long>(LineCount()) - 1));
    // The partly visible bottom line gives the line above.
    if (static_cast<long long>(line) >= static_cast<long long>(TopLine) + VisibleLines - 1 && line > 0) --line;
    // The nearest character boundary; a tab is TabSize cells wide.
    col = ColumnAtCell(line, (x + static_cast<double>(LeftColumn) * cw) / cw);
}

void TProgramEditModel::MouseDownEvent(int x, int y)
{
    if (DoubleClicked) {
        // The press that belongs to a double click keeps the word selection.
        DoubleClicked = false;
        return;
    }
    // Has to come before the bounds are overwritten below, because DropSelection marks the old
    // selection's lines for painting.
    if (Selected) DropSelection(false);
    PointToCaret(x, y, CaretCol, CaretLine);
    UpdateCaret();
    // A press exactly at the end of a running selection keeps its old start; elsewhere both ends
    // go to the caret.
    if (!(ShiftSelecting && SelEndCol == CaretCol && SelEndLine == CaretLine)) {
        SelStartCol = SelEndCol = CaretCol;
        SelStartLine = SelEndLine = CaretLine;
    }
    // A drag that ends where the last one did still selects.
    LastMouseCol = static_cast<int>(CaretCol);
    LastMouseLine = static_cast<int>(CaretLine);
    RepaintAll = true;
    ShiftSelecting = true;
    MouseSelecting = true;
    Selected = false;
    Redraw();
}

void TProgramEditModel::MouseMoveEvent(int x, int y)
{
    if (!MouseSelecting || x < 0 || y < 0) return;
    unsigned col = 0, line = 0;
    PointToCaret(x, y, col, line);
    // Movement within the same caret position changes nothing, so it costs no redraw.
    if (static_cast<int>(col) == LastMouseCol && static_cast<int>(line) == LastMouseLine) return;
    LastMouseCol = static_cast<int>(col);
    LastMouseLine = static_cast<int>(line);
    CaretCol = col;
    CaretLine = line;
    UpdateCaret();
    SetSelection(CaretCol, CaretLine);
    SetDirty(CaretLine > 0 ? CaretLine - 1 : 0, CaretLine + 1);
    RepaintAll = true;
    Redraw();
}

void TProgramEditModel::MouseUpEvent()
{
    MouseSelecting = false;
}

void TProgramEditModel::DblClickEvent()
{
    const std::string& text = Lines[CaretLine].Text;
    const unsigned length = static_cast<unsigned>(text.size());
    // Beyond the last character there is no word to select.
    if (CaretCol > length) return;
    unsigned start = CaretCol;
    while (start > 1 && IsDelim(text, start - 2) == 0) --start;
    unsigned end = start;
    while (end < length && IsDelim(text, end - 1) == 0) ++end;
    Selected = true;
    SelStartCol = start;
    SelStartLine = CaretLine;
    SelEndCol = end + 1;
    SelEndLine = CaretLine;
    SetDirty(CaretLine, CaretLine);
    Redraw();
    DoubleClicked = true;
}

void TProgramEditModel::MouseWheelEvent(int wheelDelta)
{
    // Each 120 of the delta is one line, and a positive delta scrolls up: 240 at TopLine 10 gives
    // 8. The caret stays where it is.
    const long long top = static_cast<long long>(TopLine) - wheelDelta / 120;
    SetTopLine(static_cast<unsigned>(std::max<long long>(0, top)));
    RepaintAll = true;
    Redraw();
    RaiseScroll();
}

} // namespace ProgEdit
