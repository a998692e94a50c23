/*
 * Keeps the program text as an array of lines and supplies the groundwork for editing it: stored
 * settings, status reports, scroll limits, caret and selection, the error mark, classification on
 * demand and the text primitives. Primitives such as InsertChars and SplitLine change Lines
 * directly and clear Highlighted, which makes ClassifyLines treat the line again when it is next
 * asked for. They leave undo and notification to their callers. Repainting takes two steps:
 * SetDirty or RepaintAll marks what changed, then ViewRedraw passes the request on. View, language
 * definition and status handler may be absent and are tested before use.
 */
#include "progedit/ProgramEditModel.h"

#include "langdef/LangDefFile.h"
#include "platform/Paths.h"
#include "platform/ProgramText.h"
#include "platform/Registry.h"
#include "platform/StringTable.h"
#include "platform/SettingsKey.h"
#include "progedit/ProgramView.h"
#include "progedit/SyntaxClassifier.h"

#include <algorithm>
#include <cmath>

namespace ProgEdit {

std::string SearchKey() { return platform::SettingsKey("ProgEdit\\Search"); }
std::string ReplaceKey() { return platform::SettingsKey("ProgEdit\\Replace"); }

TProgramEditModel::TProgramEditModel()
{
    Caption = platform::LoadStr(901);
    // The text holds one empty line from the start, because ClampCaret, SelectAll and Error
    // compute LineCount() - 1, which would wrap around for an empty array.
    Lines.Append(TLine());
    ReadSettings();
}

TProgramEditModel::~TProgramEditModel() = default;

void TProgramEditModel::ReadSettings()
{
    // Each key is read as a unit: one bad value gives the whole key its
    // defaults; a missing key leaves the fields as they are.
    platform::Registry reg;
    try {
        if (reg.OpenKeyReadOnly(SearchKey())) ReadSearchValues(reg);
    } catch (const platform::RegistryError&) {
        // The 1 matches the initial values of FindDirection and FindOrigin in the class;
        // ReadSearchSettings falls back to 0 instead.
        SearchDefaults(1);
    }
    // The same registry object opens the replace key next, so the search key is closed first,
    // whether or not reading it failed.
    reg.CloseKey();
    try {
        if (reg.OpenKeyReadOnly(ReplaceKey())) ReadReplaceValues(reg);
    } catch (const platform::RegistryError&) {
        ReplaceDefaults();
    }
    reg.CloseKey();
    InstallPath = platform::InstallDir();
}

void TProgramEditModel::ReadSearchSettings(bool replace)
{
    platform::Registry reg;
    try {
        // Unlike in ReadSettings, a missing key counts as a failure here: the throw leads to the
        // same handler as an unreadable value, so no setting of an earlier search survives.
        if (!reg.OpenKeyReadOnly(SearchKey())) throw platform::RegistryError("no search settings");
        ReadSearchValues(reg);
    } catch (const platform::RegistryError&) {
        SearchDefaults(0);
    }
    reg.CloseKey();
    if (!replace) return;
    try {
        if (!reg.OpenKeyReadOnly(ReplaceKey())) throw platform::RegistryError("no replace settings");
        ReadReplaceValues(reg);
    } catch (const platform::RegistryError&) {
        ReplaceDefaults();
    }
}

int TProgramEditModel::ReadGoToLine()
{
    try {
        platform::Registry reg;
        // A missing key and an unreadable value both end at the 1 below. The stored number is
        // returned without a range check.
        if (reg.OpenKeyReadOnly(SearchKey())) return reg.ReadInteger("Go to line");
    } catch (const platform::RegistryError&) {
    }
    return 1;
}

void TProgramEditModel::ReadSearchValues(platform::Registry& reg)
{
    // The fields are filled one after the other, so a throw halfway leaves the earlier ones
    // already changed. Callers must catch it and reset the whole group with SearchDefaults.
    FindText = platform::ToProgramText(reg.ReadString("Find Text"));
    FindCaseSensitive = reg.ReadBool("Case Sensitive");
    FindWholeWord = reg.ReadBool("Whole Word");
    FindDirection = reg.ReadInteger("Direction");
    FindOrigin = reg.ReadInteger("Origin");
}

void TProgramEditModel::ReadReplaceValues(platform::Registry& reg)
{
    ReplaceText = platform::ToProgramText(reg.ReadString("Replace Text"));
    ReplaceAll = reg.ReadBool("Replace all");
    PromptOnReplace = reg.ReadBool("Prompt on replace");
}

void TProgramEditModel::SearchDefaults(int directionAndOrigin)
{
    FindText.clear();
    FindCaseSensitive = true;
    FindWholeWord = false;
    FindDirection = directionAndOrigin;
    FindOrigin = directionAndOrigin;
}

void TProgramEditModel::ReplaceDefaults()
{
    ReplaceText.clear();
    ReplaceAll = false;
    PromptOnReplace = false;
}

std::string TProgramEditModel::AllText() const
{
    std::string text;
    for (unsigned i = 0; i < LineCount(); ++i) {
        // The separator goes in front of each line but the first, so the text gets no line end
        // after its last line, and a single empty line gives an empty string.
        if (i > 0) text += "\r\n";
        text += Lines[i].Text;
    }
    return text;
}

// --- Notifications -----------------------------------------------------------

void TProgramEditModel::ReportStatus(const TStatusChange& change)
{
    if (OnStatusChange) OnStatusChange(change);
}

void TProgramEditModel::ReportProgress(unsigned percent)
{
    TStatusChange change;
    change.Change = StatusProgress;
    // The limit is applied before narrowing to eight bits; 300 would otherwise arrive as 44.
    change.Progress = static_cast<std::uint8_t>(std::min(percent, 100u));
    ReportStatus(change);
}

void TProgramEditModel::NotifyModified()
{
    // Only the step from saved to modified is reported. Further changes return here until Saved is
    // set again.
    if (!Saved) return;
    Saved = false;
    TStatusChange change;
    change.Change = StatusModified;
    change.Modified = true;
    ReportStatus(change);
}

void TProgramEditModel::UpdateCaret()
{
    if (View) View->PlaceCaret();
    TStatusChange change;
    change.Change = StatusCaret;
    // The status counts lines from 1 and CaretLine counts from 0; CaretCol already counts from 1.
    change.Line = CaretLine + 1;
    change.Col = CaretCol;
    ReportStatus(change);
}

void TProgramEditModel::ReportAllStatus()
{
    TStatusChange change;
    change.Change = StatusCaret | StatusModified | StatusInsertMode;
    change.Line = CaretLine + 1;
    change.Col = CaretCol;
    change.Modified = !Saved;
    change.Insert = InsertMode;
    ReportStatus(change);
}

void TProgramEditModel::ViewRedraw()
{
    if (View) View->Redraw();
}

void TProgramEditModel::Redraw()
{
    ViewRedraw();
}

void TProgramEditModel::LayoutChanged()
{
    if (View) View->LayoutChanged();
}

void TProgramEditModel::SetDirty(unsigned first, unsigned last)
{
    // The new range replaces the one marked before and is not merged with it. Code that wants the
    // whole view painted must set RepaintAll after this call.
    RepaintAll = false;
    DirtyFirst = first;
    DirtyLast = last;
}

unsigned TProgramEditModel::CellOf(unsigned line, unsigned col) const
{
    if (col <= 1) return 0;
    if (line >= LineCount()) return col - 1;
    const std::string& text = Lines[line].Text;
    const std::size_t inText = std::min<std::size_t>(col - 1, text.size());
    const std::size_t tabs = static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(inText), '\t'));
    // Each tab before the column adds its width less the one cell already counted. With a tab
    // width of 4 and the text "\tX", column 2 begins at cell 1 + 3 = 4, and column 5, past the
    // end, at cell 4 + 3 = 7.
    return col - 1 + static_cast<unsigned>(tabs) * (TabWidth() - 1);
}

unsigned TProgramEditModel::ColumnAtCell(unsigned line, double cell) const
{
    if (cell <= 0) return 1;
    const std::string* text = line < LineCount() ? &Lines[line].Text : nullptr;
    double start = 0;
    const std::size_t length = text ? text->size() : 0;
    for (std::size_t i = 0; i < length; ++i) {
        const double width = (*text)[i] == '\t' ? TabWidth() : 1;
        // Nearer to the end of this character than to its start: after it.
        if (cell < start + width / 2) return static_cast<unsigned>(i + 1);
        start += width;
    }
    // Past the text every cell is one column, rounded to the nearest. For "\tX" with a tab width
    // of 4 the text ends at cell 5, so cell 6.6 gives 2 + 1 + 2 = column 5. The lower limit of 0
    // matters just behind a wide last tab, where cell - start can be as low as -2.
    return static_cast<unsigned>(length + 1 + std::max(0.0, std::floor(cell - start + 0.5)));
}

unsigned TProgramEditModel::MaxTopLine() const
{
    // The scroll range is LineCount + 2 lines, of which the view shows its
    // whole lines (VisibleLines counts the partly visible one too).
    const long long whole = std::max(VisibleLines - 1, 1);
    // Signed arithmetic keeps a text shorter than the view from wrapping around. With 100 lines
    // and VisibleLines 31 the last top line is 102 - 30 = 72; with 10 lines it is 0.
    return static_cast<unsigned>(std::max<long long>(0, static_cast<long long>(LineCount()) + 2 - whole));
}

unsigned TProgramEditModel::MaxLeftColumn() const
{
    const long long whole = std::max(VisibleColumns - 1, 1);
    return static_cast<unsigned>(std::max<long long>(0, 1024 - whole));
}

void TProgramEditModel::SetTopLine(unsigned line)
{
    TopLine = std::min(line, MaxTopLine());
    LayoutChanged();
}

void TProgramEditModel::SetLeftColumn(long long column)
{
    // The column is signed so that a caller may subtract past the left edge and still land on 0.
    LeftColumn = static_cast<unsigned>(std::clamp<long long>(column, 0, MaxLeftColumn()));
    LayoutChanged();
}

void TProgramEditModel::ScrollDownOneLine()
{
    SetTopLine(TopLine + 1);
}

void TProgramEditModel::ClampCaret()
{
    // Only the lower bound of the column is enforced, since the caret may stand beyond the end of
    // its line. A selection reaching past the last line is dropped, not shortened.
    if (CaretLine >= LineCount()) CaretLine = LineCount() - 1;
    if (CaretCol < 1) CaretCol = 1;
    if (Selected && (SelStartLine >= LineCount() || SelEndLine >= LineCount())) Selected = false;
}

// --- Caret, selection, error mark ------------------------------------------

void TProgramEditModel::SetSelection(unsigned col, unsigned line)
{
    if (col == SelStartCol && line == SelStartLine && SelEndCol == col) {
        Selected = false;
        return;
    }
    if (line < SelStartLine || (line == SelStartLine && col <= SelStartCol)) {
        SelStartCol = col;
        SelStartLine = line;
    } else {
        SelEndCol = col;
        SelEndLine = line;
    }
    Selected = true;
}

void TProgramEditModel::SelectAll()
{
    SelStartCol = 1;
    SelStartLine = 0;
    SelEndLine = LineCount() - 1;
    // The end column is exclusive, one past the last character, as RemoveRange expects it.
    SelEndCol = static_cast<unsigned>(Lines[SelEndLine].Text.size()) + 1;
    Selected = true;
    RepaintAll = true;
    ViewRedraw();
}

void TProgramEditModel::InvalidateAll()
{
    // This only sets flags; the caller still has to ask for the redraw.
    for (unsigned i = 0; i < LineCount(); ++i) Lines[i].Highlighted = false;
    RepaintAll = true;
}

void TProgramEditModel::Error(unsigned line)
{
    // The line is 0-based here as everywhere inside the editor; it is shown at the top.
    CaretCol = 1;
    CaretLine = std::min(line, LineCount() - 1);
    SetTopLine(CaretLine);
    UpdateCaret();
    ErrorLine = line;
    ErrorShown = true;
    SetDirty(line, line);
    ViewRedraw();
}

void TProgramEditModel::ClearError()
{
    if (!ErrorShown) return;
    // The flag goes down before the redraw, so that the painter no longer finds the line marked.
    ErrorShown = false;
    SetDirty(ErrorLine, ErrorLine);
    ViewRedraw();
}

// --- Classification --------------------------------------------------------

void TProgramEditModel::HighlightLine(unsigned line)
{
    if (!LangDefFile) return;
    // The qualifier is needed: inside the class the plain name finds this method, not the free
    // function. Unlike ClassifyLines, this runs even when the line is already classified.
    ProgEdit::HighlightLine(Lines, line, *LangDefFile);
}

void TProgramEditModel::ClassifyLines(unsigned first, unsigned last)
{
    if (!LangDefFile) return;
    last = std::min(last, LineCount());
    for (unsigned i = first; i < last; ++i)
        if (!Lines[i].Highlighted) ProgEdit::HighlightLine(Lines, i, *LangDefFile);
}

// --- Text primitives -------------------------------------------------------

int TProgramEditModel::PadLine(unsigned line, unsigned length)
{
    std::string& text = Lines[line].Text;
    if (text.size() >= length) return 0;
    // The result is the 1-based column of the first added blank, so 0 is free to mean that nothing
    // was added. Padding "G01" to length 6 returns 4, and RemovePadding with 4 cuts it back to
    // "G01".
    const int paddedFrom = static_cast<int>(text.size()) + 1;
    text.append(length - text.size(), ' ');
    return paddedFrom;
}

void TProgramEditModel::RemovePadding(unsigned line, int paddedFrom)
{
    if (paddedFrom <= 0 || line >= LineCount()) return;
    std::string& text = Lines[line].Text;
    const std::size_t keep = static_cast<std::size_t>(paddedFrom - 1);
    // The padding goes only while everything from there on is blank; text written into it since
    // keeps it in place.
    if (text.size() > keep && text.find_first_not_of(' ', keep) == std::string::npos) text.erase(keep);
}

void TProgramEditModel::InsertChars(unsigned line, unsigned col, const std::string& text)
{
    std::string& s = Lines[line].Text;
    // A column past the end appends, because std::string::insert throws for a position beyond the
    // size. Columns must be at least 1, or col - 1 wraps around.
    s.insert(std::min<std::size_t>(col - 1, s.size()), text);
    Lines[line].Highlighted = false;
}

void TProgramEditModel::EraseChars(unsigned line, unsigned col, unsigned count)
{
    std::string& s = Lines[line].Text;
    if (col - 1 < s.size()) s.erase(col - 1, count);
    Lines[line].Highlighted = false;
}

void TProgramEditModel::SplitLine(unsigned line, unsigned col)
{
    std::string& s = Lines[line].Text;
    std::string tail;
    if (col - 1 < s.size()) {
        tail = s.substr(col - 1);
        s.erase(col - 1);
    }
    Lines[line].Highlighted = false;
    // The reference s is not used from here on, since inserting may move the lines in memory. A
    // column past the end yields an empty new line; "G01 X10" split at column 5 gives "G01 " and
    // "X10".
    Lines.Insert(line + 1, TLine(std::move(tail)));
}

void TProgramEditModel::JoinNextLine(unsigned line)
{
    if (line + 1 >= LineCount()) return;
    Lines[line].Text += Lines[line + 1].Text;
    Lines[line].Highlighted = false;
    Lines.Erase(line + 1);
}

void TProgramEditModel::ShiftSelectionLines(unsigned line, int delta)
{
    if (!Selected) return;
    if (SelStartLine >= line) SelStartLine = static_cast<unsigned>(static_cast<int>(SelStartLine) + delta);
    if (SelEndLine >= line) SelEndLine = static_cast<unsigned>(static_cast<int>(SelEndLine) + delta);
}

void TProgramEditModel::InsertMultiline(unsigned col, unsigned line, const std::string& text, unsigned& endCol,
                                        unsigned& endLine, bool progress)
{
    progress = progress && OnStatusChange && !text.empty();
    ProgressReported = 0;
    // Pieces between line ends of any kind (CR LF, LF or CR).
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        pieces.emplace_back(text, start, i - start);
        // CR LF counts as one line end; without this skip it would add an empty line between the
        // two characters.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The rest is added even when empty, so pieces.front() exists for an empty text, and a text
    // ending in a line end puts the tail on a line of its own.
    pieces.emplace_back(text, start);

    PadLine(line, col - 1);
    std::string& head = Lines[line].Text;
    // The padding above guarantees that col - 1 is within the line, without which substr would
    // throw. The tail is copied out now because head may become invalid once lines are inserted.
    std::string tail = head.substr(col - 1);
    head.erase(col - 1);
    head += pieces.front();
    Lines[line].Highlighted = false;
    endLine = line;
    endCol = static_cast<unsigned>(head.size()) + 1;
    if (pieces.size() > 1) Lines.Reserve(LineCount() + pieces.size());
    std::size_t done = pieces.front().size();
    for (std::size_t p = 1; p < pieces.size(); ++p) {
        if (progress) {
            // The product is formed in 64 bits: 50,000,000 characters times 100 no longer fits in
            // 32.
            ReportProgressStep(static_cast<unsigned>(static_cast<unsigned long long>(std::min(done, text.size())) * 100 /
                                                     text.size()));
            // The size is taken before the piece is moved into its line below.
            done += pieces[p].size() + 1;
        }
        ++endLine;
        ShiftSelectionLines(endLine, 1);
        Lines.Insert(endLine, TLine(std::move(pieces[p])));
        endCol = static_cast<unsigned>(Lines[endLine].Text.size()) + 1;
    }
    // The tail comes last, so endCol stays at the seam. Inserting "X\nY" at column 3 of "ABCD"
    // gives "ABX" and "YCD" with endCol 2, and RemoveRange with these positions restores "ABCD".
    Lines[endLine].Text += tail;
}

void TProgramEditModel::RemoveRange(unsigned col, unsigned line, unsigned endCol, unsigned endLine)
{
    std::string& first = Lines[line].Text;
    std::string rest;
    const std::string& last = Lines[endLine].Text;
    // The rest is copied before first is shortened, because on a single line first and last are
    // the same string.
    if (endCol - 1 < last.size()) rest = last.substr(endCol - 1);
    if (col - 1 < first.size()) first.erase(col - 1);
    if (endLine == line) {
        first += rest;
    } else {
        first += rest;
        Lines.Erase(line + 1, endLine + 1);
    }
    Lines[line].Highlighted = false;
}

} // namespace ProgEdit
