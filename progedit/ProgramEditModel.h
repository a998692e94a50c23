#pragma once
// The program editor without its window: the text of an NC program as lines,
// the caret and selection, undo, lazy syntax classification, files, the
// clipboard and the task markers. The control (ProgramEdit.h) shows it and
// feeds it keys; translation and the wizards insert text through it.
//
// Lines are numbered from 0, columns from 1; the caret column may lie beyond
// the end of its line. Tabs stay in the text; their width is the painter's
// business (TabSize).
#include "platform/FileStamp.h"
#include "progedit/ContinuedWriter.h"
#include "progedit/LineArray.h"
#include "progedit/UndoStack.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TLangDefFile;
namespace platform {
class Registry;
}

namespace ProgEdit {

class TClipboard;
class TProgramView;

// The keys the editor acts on when they go down; characters arrive separately.
enum class TEditKey { Other, Left, Right, Up, Down, Home, End, PageUp, PageDown, Insert, Delete };

// How a run of text is coloured, in the order the painter tries them.
enum class TRunColor : std::uint8_t {
    Normal,      // its category's colour on the window colour
    Selection,   // the selection and the execution point
    Error,       // the compile-error line and breakpoints: white on maroon
    SelContour,  // the lines of a highlighted task
};

// One piece of a painted line: characters [Start, Start + Length) of its text,
// or, for a blank run, that many columns of background from column index Start.
struct TPaintRun {
    unsigned Start = 0;
    unsigned Length = 0;
    TWordType Type = TWordType::RegularText;
    TRunColor Color = TRunColor::Normal;
    bool Blank = false;
};

// The colours and style a run is drawn with (colours 0x00BBGGRR).
struct TRunStyle {
    std::uint32_t Text = 0;
    std::uint32_t Background = 0;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

// Bits of TStatusChange::Change.
enum : unsigned {
    StatusCaret = 1,      // Line and Col
    StatusModified = 2,   // Modified
    StatusInsertMode = 4, // Insert
    StatusProgress = 8,   // Progress, 0..100
};

struct TStatusChange {
    unsigned Change = 0;
    unsigned Line = 0;   // 1-based
    unsigned Col = 0;
    bool Modified = false;
    bool Insert = false;
    std::uint8_t Progress = 0;
};

class TProgramEditModel {
public:
    TProgramEditModel();
    ~TProgramEditModel();
    TProgramEditModel(const TProgramEditModel&) = delete;
    TProgramEditModel& operator=(const TProgramEditModel&) = delete;

    // --- Collaborators (none owned) -------------------------------------
    void SetLangDefFile(const TLangDefFile* lang) { LangDefFile = lang; }
    const TLangDefFile* LangDef() const { return LangDefFile; }
    void SetView(TProgramView* view) { View = view; }
    void SetClipboard(TClipboard* clipboard) { Clipboard = clipboard; }

    // --- Lines ------------------------------------------------------------
    unsigned LineCount() const { return static_cast<unsigned>(Lines.size()); }
    const TLine& Line(unsigned i) const { return Lines[i]; }
    const std::string& LineText(unsigned i) const { return Lines[i].Text; }
    // The whole text, lines joined by CR LF as in a program file.
    std::string AllText() const;

    // --- View geometry (set by the control) and caret ---------------------
    unsigned GetFirstVisibleLine() const { return TopLine; }
    unsigned GetFirstVisibleColumn() const { return LeftColumn; }  // index of the leftmost column, from 0
    void SetTopLine(unsigned line);  // clamped to the scroll range
    // Tells the control to place the caret and reports its position (StatusCaret).
    void UpdateCaret();
    // Reports caret, modified state and insert mode at once (the window was activated).
    void ReportAllStatus();
    // Moves one end of the selection to (col, line).
    void SetSelection(unsigned col, unsigned line);
    // Marks every line for classification and the whole view for painting.
    void InvalidateAll();
    void Redraw();
    unsigned MaxTopLine() const;      // the scroll range ends two lines below the text
    unsigned MaxLeftColumn() const;   // lines are at most 1024 columns wide
    void SetLeftColumn(long long column);  // clamped to the scroll range
    // Scrolls so that the caret line is in view (GoToLine) when it is not.
    void SyncScrollers();
    // Tabs stay in the text and take TabSize character cells on screen and
    // on paper. CellOf: the 0-based cell where character column col (1-based)
    // of line begins; columns past the line's end lie one cell apart.
    // ColumnAtCell: the character column whose start lies nearest to cell
    // (fractional, 0-based) of line.
    unsigned TabWidth() const { return static_cast<unsigned>(TabSize > 1 ? TabSize : 1); }
    unsigned CellOf(unsigned line, unsigned col) const;
    unsigned ColumnAtCell(unsigned line, double cell) const;
    // Moves the caret to line (1-based) and scrolls it to the middle of the
    // view; outside 1..LineCount it says so and changes nothing.
    void GoToLine(int line);
    // Marks a compile error on line (0-based) and shows it.
    void Error(unsigned line);
    void ClearError();

    // --- Syntax classification (lazy, per line) --------------------------
    // Classifies line and the lines a remark opened on it runs into.
    void HighlightLine(unsigned line);
    // Classifies the lines in [first, last) that need it: the painter and the
    // printer call this for the lines they are about to draw.
    void ClassifyLines(unsigned first, unsigned last);

    // --- Painting -----------------------------------------------------------
    // Is the character at column col (1-based) of line selected?
    bool InSelection(unsigned line, unsigned col) const;
    // Asks the owner (OnGetLineInfo); false without a handler.
    bool IsExecPointLine(unsigned line) const;
    bool IsBreakPointLine(unsigned line) const;
    // The runs that paint the visible part of line (classified before, when
    // colouring is on): text runs cut at category and selection boundaries,
    // then the blank runs that colour the rest of the line.
    void LineRuns(unsigned line, std::vector<TPaintRun>& runs);
    TRunStyle RunStyle(const TPaintRun& run) const;

    // --- Keyboard and mouse ---------------------------------------------------
    // A key went down: caret moves, selection with Shift, Insert and Delete.
    void KeyDownEvent(TEditKey key, bool shift, bool ctrl);
    // A character: typing, Backspace ('\b'), Tab ('\t'), Enter ('\r'); other
    // control characters only drop the selection. Ignored while Ctrl is held.
    void KeyPressEvent(char key, bool shift, bool ctrl);
    static bool IsSelectingKey(TEditKey key);
    // Left button only; x and y in pixels of the text area.
    void MouseDownEvent(int x, int y);
    void MouseMoveEvent(int x, int y);
    void MouseUpEvent();
    void DblClickEvent();
    // Scrolls one line per 120 of delta (one notch); the caret stays.
    void MouseWheelEvent(int wheelDelta);

    // --- Files and clipboard ------------------------------------------------
    // An empty file leaves the editor as it was, its name and stamp too.
    bool OpenFile(const std::string& fileName, bool append, bool quiet);
    // The editor holds fileName as it was read empty: one empty line, nothing
    // to undo, the file known as empty.
    void TakeEmptyFile(const std::string& fileName);
    // Writes the text to FileName; false (reported) when it could not be written.
    bool SaveFile();
    // Bytes copied (0 without a selection or when the copy failed).
    int Copy(bool toClipboard);
    void Cut(bool toClipboard);
    void Paste();
    // Inserts text at the caret as Paste does, without the system clipboard.
    void PasteText(const std::string& text);
    void SelectAll();

    // --- Editing and undo ---------------------------------------------------
    void InsertString(const std::string& text, bool record);
    // With blockNumber (and a language definition) the text is preceded by
    // the next block number (TakeBlockNumber).
    void InsertStringEx(const std::string& text, bool lineBreak, bool blockNumber, bool redraw, bool record);
    void InsertCR();
    // Readies the caret for a text that stands on a line of its own: an empty
    // caret line takes it at its start; any other line stays as it is and a
    // new line, recorded for undo, is opened after it.
    void StartOwnLine();
    void DeleteLine();
    std::string GetWordAtCaret() const;
    void Undo();
    // Replaces length characters at (col, line) by text, recorded for undo.
    void ReplaceAt(unsigned col, unsigned line, unsigned length, const std::string& text);

    // Text changes of the editing keys, each recorded for undo. The key
    // handler scrolls, beeps and moves the caret on screen around them.
    void TypeCharacter(char c);   // insert or overwrite at the caret
    void DeleteAtCaret();         // Delete without a selection
    void BackspaceAtCaret();      // Backspace without a selection
    void SplitAtCaret();          // Enter in insert mode

    // --- Find, replace and go to ---------------------------------------------
    // The text the search dialogs propose: the selected text of the selection's
    // first line (to the line's end when the selection goes on), without
    // leading blanks and cut before its first blank; empty without a selection.
    // It is program text: a dialog shows it through FromProgramText.
    std::string ProposedFindText() const;
    // Takes the search settings that a confirmed dialog stored, and with
    // replace also the replace settings. A key that cannot be read whole
    // gives all its fields their defaults (direction and origin 0).
    void ReadSearchSettings(bool replace);
    // The line number the go-to dialog stored; 1 when it cannot be read.
    static int ReadGoToLine();
    // Searches with the search settings. A match is selected, the caret put
    // at its end and the view scrolled to it; else the text stays as it was,
    // and with showMessage a message says that nothing was found.
    bool Find(bool showMessage);
    // Replaces the next match, or with ReplaceAll every match ahead, each
    // looked at once; asks before each when PromptOnReplace. Each replacement
    // is undone on its own. Nothing in a read-only text.
    void Replace();

    // --- Whole-text commands -------------------------------------------------
    // Each works on the selected lines (the case change on the selected
    // characters), or on every line without a selection; reports progress,
    // repaints once and marks the text modified. None changes a read-only text.
    void ChangeCase(bool upper);
    // Numbers every non-empty line, replacing an existing number: the
    // language's block letter, from, from + step, ... restarting at from past
    // the language's maximum (from the language's minimum where from lies
    // below it); BlockNumberFrom keeps the next number. A line
    // holding only the program start (a tape mark such as "%") stays without
    // a number: a control refuses a numbered one. Nothing without a language
    // definition.
    void AddBlockNumbers(int from, int step);
    void RemoveBlockNumbers();
    // Removes the block number leading text (after its blanks), with the blank
    // after it when AddSpaces; true when there was one. A program number
    // stays: it names the program, which callers and the library find by it.
    bool RemoveBlockNumber(std::string& text) const;
    // The text behind a leading block or program number and the blanks
    // around it; the text without its leading blanks when it has no number.
    std::string_view PastBlockNumber(std::string_view text) const;
    // The block number for the next block: the block letter, BlockNumberFrom
    // and a blank when AddSpaces. BlockNumberFrom moves on by the step, back
    // to BlockNumberFirst where it would pass the language's maximum; no
    // number lies below the language's minimum (NumberBlock). Empty, and
    // nothing moves, without a language definition.
    std::string TakeBlockNumber();
    // Inserts a blank at every word end, or removes every blank; remarks stay.
    void InsertRemoveSpaces(bool insert);

    // --- Task markers -------------------------------------------------------
    static constexpr unsigned NoLine = 0xFFFFFFFFu;
    bool FindTask(const std::string& name, unsigned& startLine, unsigned& endLine, unsigned firstLine,
                  bool endMarkerOnly) const;
    void SelectTask(const std::string& name);
    // The task name of the start (end) marker the line holds; none when it
    // holds none.
    std::optional<std::string> TaskStartName(unsigned line) const;
    std::optional<std::string> TaskEndName(unsigned line) const;
    // The first line of a task marker that pairs with none: a start marker
    // whose text another start marker or an end marker of another name
    // breaks into, or that has no end; an end marker without its start
    // above it. None when every task's text is whole.
    std::optional<unsigned> UnpairedTaskMarker() const;
    // The line where the task's text stood, or -1 when it is not in the text.
    int DeleteTask(const std::string& name, unsigned firstLine, bool toClipboard);
    void RenameTask(const std::string& oldName, const std::string& newName);
    bool FindInitSettings(unsigned& line) const;
    bool FindToolsInfo(unsigned& startLine, unsigned& endLine) const;
    unsigned FindProgramStart() const;
    // The line holds the program start (ProgStart at its beginning), a
    // block number before it allowed.
    bool IsProgramStartLine(unsigned line) const;

    // --- Status ------------------------------------------------------------
    std::function<void(const TStatusChange&)> OnStatusChange;
    // Asks the owner whether a line is the execution point (0) or holds a breakpoint (1).
    std::function<void(std::uint8_t infoType, unsigned line, bool& result)> OnGetLineInfo;
    // The view was painted or scrolled.
    std::function<void()> OnScroll;

    // --- Properties --------------------------------------------------------
    bool CreateBackup = true;
    bool SyntaxColoring = true;
    bool VisibleRightMargin = true;
    int RightMargin = 80;
    int BlockNumberFrom = 1;    // the next block number
    int BlockNumberStep = 1;
    int BlockNumberFirst = 1;   // where numbering starts again past the maximum
    bool AutoBlockNumbers = false;
    int TabSize = 0;
    bool ReadOnly = false;
    bool UndoAfterSave = true;
    bool AddSpaces = true;   // a blank after an inserted block number
    bool TrimSpaces = false; // trailing blanks are dropped from lines read from a file
    TWordColor Colors[11];   // by TWordType, filled from the editor options

    // --- State -------------------------------------------------------------
    std::string Caption;     // "Program - " + file name
    std::string FileName;
    // The file as the editor last read or wrote it (or found it missing):
    // whether someone else wrote it since is asked of this.
    platform::FileStamp DiskCopy;
    std::string InstallPath;
    bool Saved = true;
    bool InsertMode = true;
    bool ErrorShown = false;
    unsigned ErrorLine = 0;
    unsigned CaretLine = 0;
    unsigned CaretCol = 1;
    bool Selected = false;
    bool HiddenSelection = false;  // a range set by code, not shown; Copy and Cut act on it
    unsigned SelStartCol = 1, SelStartLine = 0, SelEndCol = 1, SelEndLine = 0;
    bool TaskHighlight = false;
    unsigned TaskHighlightFirst = 0, TaskHighlightLast = 0;
    // Task texts set aside under a name of their own, so that a task's text
    // could take the name they stood under: each by its new name, with the
    // name it stood under, which the user knows it by.
    std::map<std::string, std::string> SetAsideNames;
    // The drawing whose tasks' texts the task commands work on now: its
    // file, "" for none, and its identity, by which the program records it.
    // Programs that drawings share record which drawing wrote each text.
    std::string DrawingName;
    std::string DrawingId;
    // The drawings whose texts it goes on with, while the program holds no
    // text it wrote under its own identity.
    std::vector<TContinuedWriter> DrawingContinues;
    bool RepaintAll = true;
    unsigned DirtyFirst = 0, DirtyLast = 0;
    unsigned TopLine = 0;         // first visible line
    unsigned LeftColumn = 0;      // the first visible character cell, from 0
    int VisibleLines = 0;         // set by the control
    int VisibleColumns = 0;
    int LineHeight = 1;           // pixels, set by the control from its font
    int CharWidth = 1;
    bool ShiftSelecting = false;  // Shift+navigation extends the selection from its anchor
    bool MouseSelecting = false;  // from a left press to its release
    bool DoubleClicked = false;   // a double click selected a word; the next press keeps it
    // System colours of the window, the selection and selected text (0x00BBGGRR).
    std::uint32_t WindowColor = 0xFFFFFF;
    std::uint32_t HighlightColor = 0x6A240A;
    std::uint32_t HighlightTextColor = 0xFFFFFF;

    // Search and replace settings, read from the registry at construction.
    // The registry holds the texts as the dialogs give them (UTF-8); here
    // they are program text, as the lines they are looked for in.
    std::string FindText;
    bool FindCaseSensitive = true;
    bool FindWholeWord = false;
    int FindDirection = 1;
    int FindOrigin = 1;
    std::string ReplaceText;
    bool ReplaceAll = false;
    bool PromptOnReplace = false;

    TUndoStack UndoStack;

private:
    void ReadSettings();
    // The search fields from an open Search key (throws when a value cannot be read).
    void ReadSearchValues(platform::Registry& reg);
    void ReadReplaceValues(platform::Registry& reg);
    void SearchDefaults(int directionAndOrigin);
    void ReplaceDefaults();
    // The next match of FindText: its line and 1-based column.
    bool FindMatch(unsigned& line, unsigned& col);
    // Selects FindText's length at (col, line), the caret at its end, the line
    // in the middle of the view and the match within its columns.
    void SelectMatch(unsigned line, unsigned col, bool redraw);
    void RaiseScroll();
    void Beep();
    // The caret position nearest to a point of the text area.
    void PointToCaret(int x, int y, unsigned& col, unsigned& line) const;
    // Scrolls sideways so that the caret column is in view.
    void KeepCaretColumnVisible();
    void KeyNavigate(TEditKey key, bool ctrl);
    // Ends the selection, its text removed first when removeText; every line
    // it covered is painted again.
    void DropSelection(bool removeText);
    void TypeTab();
    void PressEnter(bool shift);
    void NotifyModified();
    void ReportStatus(const TStatusChange& change);
    void ReportProgress(unsigned percent);
    // Reports percent when it lies 5 or more above the last one reported.
    void ReportProgressStep(unsigned percent);
    // The range of a whole-text command; false when the text may not change.
    // changedFrom: where the change begins (Line -1: in front of the range's first line).
    bool BeginLineCommand(unsigned& first, unsigned& last, TTextPos changedFrom);
    void LineCommandProgress(unsigned done, unsigned count);
    void EndLineCommand();
    unsigned ProgressReported = 0;
    // The first word of text after its leading blanks, when it is a block
    // number (or, with programNumbers, a program number): its start and
    // length (with the blank behind it when AddSpaces).
    bool FindBlockNumber(std::string_view text, std::size_t& start, std::size_t& length,
                         bool programNumbers = false) const;
    // The first word is a program number (O1000), not a block number.
    bool StartsWithProgramNumber(std::string_view text) const;
    // The text is the program start and nothing else (blanks aside).
    bool HoldsOnlyProgramStart(std::string_view text) const;
    void SetDirty(unsigned first, unsigned last);
    void ViewRedraw();
    void LayoutChanged();
    // The last visible line, for dirty ranges that run to the bottom of the view.
    unsigned LastVisibleLine() const { return TopLine + static_cast<unsigned>(VisibleLines > 0 ? VisibleLines : 0); }
    void ScrollDownOneLine();
    // Scrolls one line when the caret lies below the margin-th last visible line.
    void KeepCaretAboveBottom(int margin);
    // Splits the caret line at the caret and moves the caret to the new line.
    void BreakLineAtCaret();
    void PushRecord(TEditKind kind, unsigned col, unsigned line, std::string text = {}, int paddedFrom = 0);
    void ClampCaret();
    void UndoRecord(const TEditAction& a);

    // Text primitives (no undo, no notification).
    // Lengthens the line with blanks to length; returns PaddedFrom for an undo record.
    int PadLine(unsigned line, unsigned length);
    void RemovePadding(unsigned line, int paddedFrom);
    void InsertChars(unsigned line, unsigned col, const std::string& text);
    void EraseChars(unsigned line, unsigned col, unsigned count);
    void SplitLine(unsigned line, unsigned col);   // the text from col on becomes the next line
    void JoinNextLine(unsigned line);
    // Inserts text holding line ends at (col, line), padding the line to col - 1;
    // returns the position after the inserted text.
    // With progress, reports it in steps of 5 % of the text (Paste).
    void InsertMultiline(unsigned col, unsigned line, const std::string& text, unsigned& endCol, unsigned& endLine,
                         bool progress = false);
    // Removes the text from (col, line) up to, not including, (endCol, endLine).
    void RemoveRange(unsigned col, unsigned line, unsigned endCol, unsigned endLine);
    // Selection lines at or below line move down (delta 1) or up (-1).
    void ShiftSelectionLines(unsigned line, int delta);
    std::string SelectionText() const;

    // The caret position of the last mouse move that changed it; -1 none.
    int LastMouseCol = -1, LastMouseLine = -1;
    TLineArray Lines;
    const TLangDefFile* LangDefFile = nullptr;
    TProgramView* View = nullptr;
    TClipboard* Clipboard = nullptr;
};

// Registry keys of the search settings (written by the search dialogs) and
// of the replace settings, absolute.
std::string SearchKey();
std::string ReplaceKey();

// The backup name of a program file: the extension becomes ".~" and the
// extension without its last character (PART.GCD -> PART.~GC, PART -> PART.~).
std::string BackupFileName(const std::string& fileName);

} // namespace ProgEdit
