// Copy, cut and paste of the program editor.
#include "progedit/ProgramEditModel.h"

#include "platform/MessageService.h"
#include "platform/ProgramText.h"
#include "progedit/Clipboard.h"

#include <algorithm>

namespace ProgEdit {

std::string TProgramEditModel::SelectionText() const
{
    std::string text;
    for (unsigned line = SelStartLine; line <= SelEndLine && line < LineCount(); ++line) {
        const std::string& s = Lines[line].Text;
        // A start beyond the end of its line contributes nothing from that line.
        const std::size_t from = line == SelStartLine ? std::min<std::size_t>(SelStartCol - 1, s.size()) : 0;
        const std::size_t to = line == SelEndLine ? std::min<std::size_t>(SelEndCol - 1, s.size()) : s.size();
        if (to > from) text.append(s, from, to - from);
        if (line != SelEndLine) text += "\r\n";
    }
    return text;
}

int TProgramEditModel::Copy(bool toClipboard)
{
    if (!Selected && !HiddenSelection) return 0;
    const std::string text = SelectionText();
    if (toClipboard && (!Clipboard || !Clipboard->SetText(text))) return 0;
    return static_cast<int>(text.size());
}

void TProgramEditModel::Cut(bool toClipboard)
{
    if (ReadOnly || (!Selected && !HiddenSelection)) return;
    std::string removed = SelectionText();
    // When the text cannot reach the clipboard it stays where it is.
    if (toClipboard && (!Clipboard || !Clipboard->SetText(removed))) return;

    RemoveRange(SelStartCol, SelStartLine, SelEndCol, SelEndLine);
    if (Lines[SelStartLine].Text.empty() && SelStartLine + 1 < LineCount()) {
        Lines.Erase(SelStartLine);
        removed += "\r\n";
    }
    LayoutChanged();
    CaretCol = SelStartCol;
    CaretLine = std::min(SelStartLine, LineCount() - 1);
    UpdateCaret();
    InvalidateAll();
    Selected = false;
    Redraw();
    NotifyModified();

    if (HiddenSelection) {
        UndoStack.UnrecordedChangeAt({SelStartLine, SelStartCol});
    } else {
        PushRecord(TEditKind::CutText, CaretCol, CaretLine, std::move(removed));
    }
}

void TProgramEditModel::Paste()
{
    if (ReadOnly) return;
    const std::optional<std::string> text = Clipboard ? Clipboard->GetText() : std::nullopt;
    // A text the program cannot hold is refused whole, the selection kept:
    // a character silently turned into '?' would change the program.
    if (text) {
        if (const std::string fault = platform::ProgramTextFault(*text); !fault.empty()) {
            platform::ShowMessage(fault, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
    }
    // The selection goes even when there is nothing to paste in its place.
    if (Selected) DropSelection(true);
    if (text) PasteText(platform::ToProgramText(*text));
}

void TProgramEditModel::PasteText(const std::string& pasted)
{
    if (ReadOnly) return;
    if (Selected) DropSelection(true);

    const unsigned startCol = CaretCol, startLine = CaretLine;
    const std::size_t lengthBefore = Lines[CaretLine].Text.size();
    unsigned endCol = CaretCol, endLine = CaretLine;
    InsertMultiline(CaretCol, CaretLine, pasted, endCol, endLine, true);
    CaretCol = endCol;
    CaretLine = endLine;
    LayoutChanged();
    ReportProgress(100);
    Selected = false;
    InvalidateAll();
    Redraw();
    UpdateCaret();
    NotifyModified();

    TEditAction a;
    a.Kind = TEditKind::InsertedText;
    a.Col = static_cast<int>(startCol);
    a.Line = static_cast<int>(startLine);
    a.EndCol = static_cast<int>(endCol);
    a.EndLine = static_cast<int>(endLine);
    if (lengthBefore + 1 < startCol) a.PaddedFrom = static_cast<int>(lengthBefore) + 1;
    UndoStack.Push(std::move(a));
}

} // namespace ProgEdit
