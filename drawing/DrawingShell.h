#pragma once
// What a drawing window asks of the main window it lives in, and of the
// drawing file readers. Both sit above the drawing in the build, so the
// window reaches them through these interfaces: the main window implements
// TDrawingShell and hands itself to every drawing window it makes. Without a
// shell a drawing window still shows, picks and edits its drawing; it just
// has no status bar, task list or files to talk to.
#include "drawing/DrawDocument.h"

#include <QString>

#include <memory>
#include <string>
#include <string_view>

class QAction;
class TCuttingWizardRunner;
class TDrawForm;
class TLangDefFile;
class TTask;

namespace ProgEdit {
class TProgramEditModel;
}
struct TDrawingSettings;

// How reading a native drawing file ended.
struct TQrxReadOutcome {
    enum TKind {
        Read,         // the drawing is filled
        NotRead,      // the file could not be read
        SyntaxError,  // malformed: message and line say where
        InitError,    // the XML parser could not be set up
        Unsupported   // this version has no reader for the format
    };
    TKind kind = Read;
    std::string message;
    int line = 0;
};

// The drawing file readers, filling a drawing through its AddEntity,
// FindLayer and FindLineType.
class TDrawingReaders {
public:
    // 0 on success; non-zero after the reader has shown its own message.
    virtual int ReadDxf(TDrawDocument& drawing, const std::string& fileName) = 0;
    virtual TQrxReadOutcome ReadQrx(TDrawDocument& drawing, const std::string& fileName) = 0;

protected:
    ~TDrawingReaders() = default;
};

class TDrawingShell {
public:
    // The drawing options and colours of the whole run.
    virtual const TDrawingSettings& DrawingSettings() const = 0;
    // Text of a status-bar panel: 0 pointer position, 1 unused here,
    // 2 modified mark, 3 mouse mode.
    virtual void SetStatusText(int panel, const QString& text) = 0;
    // The assistant panel follows the active drawing's selection and mode.
    virtual void UpdateAssistantState() = 0;
    // Shows the entity in the Entity Inspector; null clears it.
    virtual void FillEntityInspector(TGeomEntity* entity) = 0;
    // Shows the tasks in the task list with the row of selectedIndex
    // selected; null and -1 empty it.
    virtual void SetTasks(TTaskArray* tasks, int selectedIndex) = 0;
    // The main window's command of that name (its command table's name), or
    // null. The drawing's pop-up menu shows these commands themselves.
    virtual QAction* CommandAction(std::string_view name) const = 0;
    // Opens the drawing's program window (see TDrawForm::ShowProgram).
    virtual void ShowProgram(TDrawForm& drawing, bool create) = 0;
    // Saves the drawing in the native format, asking for a name when it is
    // untitled. False when it was not saved (cancelled, or failed after
    // saying why): the drawing then stays modified.
    virtual bool SaveDrawing(TDrawForm& drawing) = 0;
    // The readers; null while the workbench has none.
    virtual TDrawingReaders* DrawingReaders() = 0;
    // The current language definition (feeds of new contours, the remarks
    // that task names may not hold); null when there is none.
    virtual const TLangDefFile* CurrentLangDef() const { return nullptr; }
    // Takes a new task of the drawing into its task array at index (-1: at
    // the end) and, when the task list shows that array, into the list with
    // its row selected. Without a list the task only joins the array.
    virtual void AddTask(TDrawForm& drawing, std::unique_ptr<TTask> task, int index);
    // The drawing's program while its window is open; null otherwise.
    virtual ProgEdit::TProgramEditModel* ProgramEditor(TDrawForm& drawing) { return nullptr; }
    // A task of the drawing was renamed: its markers in the drawing's
    // program take the new name. The workbench opens the program when its
    // window is closed; by default only an open program follows.
    virtual void RenameTaskText(TDrawForm& drawing, const std::string& oldName, const std::string& newName);
    // The drawing window is closing: nothing may keep pointing at it or its
    // tasks; its program windows stay open as programs of their own.
    virtual void DrawingClosing(TDrawForm& drawing) {}
    // The properties dialog of a procedure of the drawing (see
    // TDrawingHost::EditProcedure); 0 without one.
    virtual int EditProcedure(TDrawForm& drawing, Plenwork::TProcedure& procedure) { return 0; }
    // The cutting wizard the contour dialog opens modally; null without one.
    virtual TCuttingWizardRunner* CuttingWizard() { return nullptr; }

protected:
    ~TDrawingShell() = default;
};
