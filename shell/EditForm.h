#pragma once
// The program window: an MDI child (Tag 2) holding one NC program in its
// program editor. It names the program, opens and saves it (asking before a
// modified program is closed), shows the editor's state in the main window's
// status bar, copies the editor options into the editor, and writes the
// workbench's own NC text: the frame of a new program, the initial settings
// and the tools information of the drawing the program belongs to.
#include "shell/ProgramBlocks.h"
#include "shell/ProgramBlocksRefresh.h"
#include "shell/ProgramUsersLines.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QMenu;
class TDrawForm;
class TLangDefFile;

namespace ProgEdit {
class TProgramEdit;
struct TStatusChange;
}

class TEditForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTag = 2;

    // untitledNumber names an untitled program "Program<n>.gcd"; linkedDrawing
    // is the drawing the program belongs to, or null. The program is coloured
    // by the main window's current language definition.
    TEditForm(bool skipTaskListUpdate, int untitledNumber, TDrawForm* linkedDrawing, QWidget* owner = nullptr);
    ~TEditForm() override;

    // Reads the program; false when the file cannot be read (said in a message
    // box unless quiet). Programs of the extension CL are not coloured.
    bool OpenFile(const std::string& fileName, bool quiet = false);
    // Saves the program, asking for a name first when it is untitled. False
    // when nothing was saved: the dialog was cancelled or the save failed
    // (and said why); the program then stays modified.
    bool Save();
    // Saves the program under fileName; it takes that name only when the save
    // succeeded. A file that someone else wrote since the window read or
    // last wrote it is saved over only when the user says so; the user may
    // have the window read it again instead (false: nothing was saved).
    bool SaveAs(const std::string& fileName);
    // The drawings whose program the window holds: the linked one first, and
    // every other open drawing that names the same file.
    std::vector<TDrawForm*> Drawings() const;
    // Every drawing of the program names fileName from now on, and every
    // open drawing that names oldFileName (the file it was saved from; ""
    // for none): a program saved under a new name takes them along.
    void NameInDrawings(const std::string& fileName, const std::string& oldFileName = {});

    // Copies the main window's editor options into the editor.
    void ApplyEditorOptions();
    // Shows caret position, modified state and insert mode in the status bar.
    void UpdateStatusPanels();

    // The frame of a new program, written at the caret of the (empty) editor;
    // drawing: the drawing the program belongs to, null for a free program. A
    // file name that program text cannot hold whole is said in one message.
    void InsertProgramTemplate(const shell::TDrawingFacts* drawing);
    // Makes a drawing's program ready for translation: its definition
    // comment, initial-settings block and tools-information block are
    // brought up to date with the drawing and the current definition. A
    // program written with another definition is left as it is (false).
    bool PrepareForTranslation(const shell::TDrawingFacts& drawing);
    // What the program says of the definition it was written with, held
    // against the current one.
    shell::TProgramDefinition WrittenDefinition() const;
    // Replaces the whole text by the frame of a new program for the drawing;
    // the user's own lines are handed back, for PutBackUsersLines once the
    // tasks are translated into it. known tells the texts of the drawing's
    // tasks (the drawing the window works for now).
    shell::TUsersLines WriteAnew(const shell::TDrawingFacts& drawing, const TKnownTexts& known);
    void PutBackUsersLines(const shell::TUsersLines& users);
    // The tools list names the drawing's tasks' tools and every tool the
    // program's lines call; nothing in a program written with another
    // definition, whose list the editor would not find.
    void RefreshToolsList(const shell::TDrawingFacts& drawing);
    // The two blocks, written at the caret line.
    void InsertInitialSettings(int units);
    void InsertToolsInfo(const std::vector<int>& toolNumbers, int units);

    const std::string& FileName() const;
    // The language definition the program is coloured by (not owned).
    void SetLangDefFile(const TLangDefFile* langDef);
    const TLangDefFile* LangDefFile() const { return LangDefFile_; }

    // Activation of the window: the editor's caret and the status bar follow.
    void FormActivate();
    void FormDeactivate();
    void ReadOnlyMenuItemClick();

    ProgEdit::TProgramEdit* Editor;
    QMenu* EditorPopupMenu;
    QAction* ReadOnlyMenuItem;
    // The drawing the program belongs to; of drawings that share the
    // program's file, the one that used the window last.
    QPointer<TDrawForm> LinkedDrawing;
    bool SkipTaskListUpdate;
    bool Untitled = true;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class TChangedFileAnswer { SaveOver, ReadAgain, Keep };
    TChangedFileAnswer AskAboutChangedFile();
    // The program as its file holds it now; the window's changes are given up.
    void ReadFileAgain();
    void FormShow();
    void SubWindowStateChanged(Qt::WindowStates before, Qt::WindowStates now);
    // False when the user keeps the window (Cancel, or a save that did not happen).
    bool FormCloseQuery();
    void FormClose();
    void EditorStatusChange(const ProgEdit::TStatusChange& change);
    // Writes a status panel while this window is the active one.
    void SetPanel(int index, const QString& text) const;
    void InsertLines(const std::vector<std::string>& lines);
    // Tells once of the file names that the program's comments could not hold whole.
    void ReportUnfitNames(const std::vector<std::string>& unfitNames);
    std::string LangDefFileName() const;
    void UpdateCaption();
    const TLangDefFile& Lang() const;

    const TLangDefFile* LangDefFile_ = nullptr;
    bool Shown_ = false;
    bool Active_ = false;   // between activation and deactivation
    bool ColoringAllowed_ = true;   // false for CL data
};
