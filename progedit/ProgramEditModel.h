#pragma once
// The program editor without its window: the text of an NC program as lines,
// the caret and selection, undo, lazy syntax classification, files, the
// clipboard and the task markers. The control (ProgramEdit.h) shows it and
// feeds it keys; translation and the wizards insert text through it.
//
// Lines are numbered from 0, columns from 1; the caret column may lie beyond
// the end of its line. Tabs stay in the text; their width is the painter's
// business (TabSize).
#include "progedit/LineArray.h"
#include "progedit/UndoStack.h"

#include <cstdint>
#include <functional>
#include <string>

class TLangDefFile;

namespace ProgEdit {

class TClipboard;
class TProgramView;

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

// A colour record of one syntax category.
struct TWordColor {
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    std::uint32_t Color = 0;  // 0x00BBGGRR
};

class TProgramEditModel {
public:
    TProgramEditModel();
    ~TProgramEditModel();
    TProgramEditModel(const TProgramEditModel&) = delete;
    TProgramEditModel& operator=(const TProgramEditModel&) = delete;

    // --- Collaborators (none owned) -------------------------------------
    void SetLangDefFile(const TLangDefFile* lang) { LangDefFile = lang; }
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
    // Moves one end of the selection to (col, line).
    void SetSelection(unsigned col, unsigned line);
    // Marks every line for classification and the whole view for painting.
    void InvalidateAll();
    void Redraw();
    // Marks a compile error on line (0-based) and shows it.
    void Error(unsigned line);
    void ClearError();

    // --- Syntax classification (lazy, per line) --------------------------
    // Classifies line and the lines a remark opened on it runs into.
    void HighlightLine(unsigned line);
    // Classifies the lines in [first, last) that need it: the painter and the
    // printer call this for the lines they are about to draw.
    void ClassifyLines(unsigned first, unsigned last);

    // --- Files and clipboard ------------------------------------------------
    bool OpenFile(const std::string& fileName, bool append, bool quiet);
    // Writes the text to FileName; false (reported) when it could not be written.
    bool SaveFile();
    // Bytes copied (0 without a selection or when the copy failed).
    int Copy(bool toClipboard);
    void Cut(bool toClipboard);
    void Paste();
    void SelectAll();

    // --- Editing and undo ---------------------------------------------------
    void InsertString(const std::string& text, bool record);
    void InsertStringEx(const std::string& text, bool lineBreak, bool blockNumber, bool redraw, bool record);
    void InsertCR();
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

    // --- Task markers -------------------------------------------------------
    static constexpr unsigned NoLine = 0xFFFFFFFFu;
    bool FindTask(const std::string& name, unsigned& startLine, unsigned& endLine, unsigned firstLine,
                  bool endMarkerOnly) const;
    void SelectTask(const std::string& name);
    // The line where the task's text stood, or -1 when it is not in the text.
    int DeleteTask(const std::string& name, unsigned firstLine, bool toClipboard);
    void RenameTask(const std::string& oldName, const std::string& newName);
    bool FindInitSettings(unsigned& line) const;
    bool FindToolsInfo(unsigned& startLine, unsigned& endLine) const;
    unsigned FindProgramStart() const;

    // --- Status ------------------------------------------------------------
    std::function<void(const TStatusChange&)> OnStatusChange;
    // Asks the owner whether a line is the execution point (0) or holds a breakpoint (1).
    std::function<void(std::uint8_t infoType, unsigned line, bool& result)> OnGetLineInfo;

    // --- Properties --------------------------------------------------------
    bool CreateBackup = true;
    bool SyntaxColoring = true;
    bool VisibleRightMargin = true;
    int RightMargin = 80;
    int BlockNumberFrom = 1;
    int BlockNumberStep = 1;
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
    bool RepaintAll = true;
    unsigned DirtyFirst = 0, DirtyLast = 0;
    unsigned TopLine = 0;         // first visible line
    unsigned LeftColumn = 0;      // index of the first visible column
    int VisibleLines = 0;         // set by the control
    int VisibleColumns = 0;

    // Search and replace settings, read from the registry at construction.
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
    void NotifyModified();
    void ReportStatus(const TStatusChange& change);
    void ReportProgress(unsigned percent);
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
    void InsertMultiline(unsigned col, unsigned line, const std::string& text, unsigned& endCol, unsigned& endLine);
    // Removes the text from (col, line) up to, not including, (endCol, endLine).
    void RemoveRange(unsigned col, unsigned line, unsigned endCol, unsigned endLine);
    // Selection lines at or below line move down (delta 1) or up (-1).
    void ShiftSelectionLines(unsigned line, int delta);
    std::string SelectionText() const;

    TLineArray Lines;
    const TLangDefFile* LangDefFile = nullptr;
    TProgramView* View = nullptr;
    TClipboard* Clipboard = nullptr;
};

// The backup name of a program file: the extension becomes ".~" and the
// extension without its last character (PART.GCD -> PART.~GC, PART -> PART.~).
std::string BackupFileName(const std::string& fileName);

} // namespace ProgEdit
