// Searching the program text, replacing what is found, and the text the
// search dialogs propose.
#include "progedit/ProgramEditModel.h"

#include "platform/MessageService.h"
#include "platform/ProgramText.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramView.h"

#include <algorithm>
#include <string_view>

namespace ProgEdit {

namespace {

// Case-insensitive searching folds ASCII letters only, like the rest of the
// 8-bit text: bytes of UTF-8 characters in remarks stay as they are.
void LowerAscii(std::string& text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// A whole word stands between blanks or at an end of the searched text.
bool StandsAlone(std::string_view text, std::size_t at, std::size_t length)
{
    const bool before = at == 0 || text[at - 1] == ' ';
    const bool after = at + length == text.size() || text[at + length] == ' ';
    return before && after;
}

} // namespace

std::string TProgramEditModel::ProposedFindText() const
{
    if (!Selected || SelStartLine >= LineCount()) return {};
    const std::string& line = Lines[SelStartLine].Text;
    if (SelStartCol < 1 || SelStartCol - 1 >= line.size()) return {};
    // The selection's end column is exclusive: a one-line selection proposes
    // exactly its characters.
    std::size_t count = std::string::npos;
    if (SelEndLine == SelStartLine) count = SelEndCol > SelStartCol ? SelEndCol - SelStartCol : 0;
    std::string text = line.substr(SelStartCol - 1, count);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    const std::size_t blank = text.find(' ');
    if (blank != std::string::npos) text.erase(blank);
    return text;
}

bool TProgramEditModel::FindMatch(unsigned& foundLine, unsigned& foundCol)
{
    // An empty text would match everywhere, and replacing it would never end.
    if (FindText.empty() || LineCount() == 0) return false;
    if (!FindCaseSensitive) LowerAscii(FindText);
    const bool backward = FindDirection == 1;
    const bool fromCursor = FindOrigin == 0;
    const long long last = static_cast<long long>(LineCount()) - 1;
    const long long start = fromCursor ? std::min<long long>(CaretLine, last) : (backward ? last : 0);
    // A backward search with one character counts its first occurrence as it is.
    const bool wholeWord = FindWholeWord && !(backward && FindText.size() == 1);

    std::string folded;
    for (long long i = start; backward ? i >= 0 : i <= last; backward ? --i : ++i) {
        const std::string& full = Lines[static_cast<unsigned>(i)].Text;
        std::string_view text = full;
        if (!FindCaseSensitive) {
            folded = full;
            LowerAscii(folded);
            text = folded;
        }
        std::size_t offset = 0;
        std::size_t at = std::string_view::npos;
        if (fromCursor && i == start && !backward) {
            // From the caret to the end of its line.
            offset = std::min<std::size_t>(CaretCol - 1, text.size());
            text.remove_prefix(offset);
            at = text.find(FindText);
        } else if (fromCursor && i == start) {
            // Before the selected match (or the caret), the nearest occurrence,
            // so that a repeated backward search moves on.
            std::size_t limit = CaretCol - 1;
            if (Selected && SelStartLine == CaretLine && SelStartCol - 1 < limit) limit = SelStartCol - 1;
            text = text.substr(0, std::min(limit, text.size()));
            at = text.rfind(FindText);
        } else {
            at = text.find(FindText);
        }
        // Only one occurrence per line is looked at.
        if (at == std::string_view::npos) continue;
        if (wholeWord && !StandsAlone(text, at, FindText.size())) continue;
        foundLine = static_cast<unsigned>(i);
        foundCol = static_cast<unsigned>(offset + at + 1);
        return true;
    }
    return false;
}

void TProgramEditModel::SelectMatch(unsigned line, unsigned col, bool redraw)
{
    const unsigned oldFirst = Selected ? std::min(SelStartLine, line) : line;
    const unsigned oldLast = Selected ? std::max(SelEndLine, line) : line;
    const unsigned end = col + static_cast<unsigned>(FindText.size());
    Selected = true;
    ShiftSelecting = false;
    SelStartCol = col;
    SelStartLine = SelEndLine = line;
    SelEndCol = end;
    CaretLine = line;
    CaretCol = end;

    // The line in the middle of the view, or the text from its top.
    SetTopLine(static_cast<unsigned>(std::max<long long>(0, static_cast<long long>(line) - VisibleLines / 2)));
    // The whole match and the caret after it in view, its start first.
    if (VisibleColumns > 0) {
        const long long whole = std::max(VisibleColumns - 1, 1);
        const long long firstCell = CellOf(line, col), endCell = static_cast<long long>(CellOf(line, end)) + 1;
        if (endCell > static_cast<long long>(LeftColumn) + whole) SetLeftColumn(endCell - whole);
        if (firstCell < static_cast<long long>(LeftColumn)) SetLeftColumn(firstCell);
    }
    if (!redraw) return;
    SetDirty(oldFirst, oldLast);
    ViewRedraw();
    UpdateCaret();
}

bool TProgramEditModel::Find(bool showMessage)
{
    TBusy busy(View);
    unsigned line = 0, col = 0;
    if (!FindMatch(line, col)) {
        if (showMessage)
            platform::ShowMessage(platform::Format(platform::LoadStr(910).c_str(),
                                                   platform::FromProgramText(FindText).c_str()),
                                  platform::LoadStr(911), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    SelectMatch(line, col, true);
    return true;
}

void TProgramEditModel::Replace()
{
    if (ReadOnly) return;
    {
        TBusy busy(View);
        const bool backward = FindDirection == 1;
        const int origin = FindOrigin;
        unsigned line = 0, col = 0;
        // Each search after the first goes on from the text just inserted, or
        // from the occurrence just declined: every occurrence that stood in
        // the text before the command is looked at once.
        while (FindMatch(line, col)) {
            const unsigned length = static_cast<unsigned>(FindText.size());
            // The user sees the occurrence being asked about; without asking,
            // the view is painted once at the end.
            SelectMatch(line, col, PromptOnReplace);
            bool replace = true;
            if (PromptOnReplace) {
                const int answer = platform::ShowMessage(
                    platform::Format(platform::LoadStr(914).c_str(), platform::FromProgramText(FindText).c_str()),
                    platform::LoadStr(913),
                    platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
                // Cancel ends the command; what was replaced stays.
                if (answer == platform::IDCANCEL) break;
                replace = answer == platform::IDYES;
            }
            Selected = false;
            unsigned after = col + length;
            if (replace) {
                ReplaceAt(col, line, length, ReplaceText);
                after = col + static_cast<unsigned>(ReplaceText.size());
                if (PromptOnReplace) {
                    SetDirty(line, line);
                    ViewRedraw();
                }
            }
            CaretLine = line;
            CaretCol = backward ? col : after;
            FindOrigin = 0;
            if (!ReplaceAll) break;
        }
        FindOrigin = origin;
        KeepCaretColumnVisible();
        RepaintAll = true;
        ViewRedraw();
        UpdateCaret();
    }
    NotifyModified();
}

} // namespace ProgEdit
