#pragma once
// The workbench's main window: the MDI frame in which drawing windows (Tag 1)
// and program windows (Tag 2) open. It owns every command, the menus, tool
// bars, side panels and status bar, the current language definition and the
// settings that live for the whole run, and reads and writes its settings in
// the registry. Other windows reach it through the one pointer MainForm.
#include "contour/ContourTransform.h"
#include "drawing/DrawingSettings.h"
#include "drawing/DrawingShell.h"
#include "machdata/MacroLibraryHost.h"
#include "shell/CommandActions.h"
#include "shell/CommandState.h"
#include "shell/EntityInspectorList.h"
#include "shell/MainSettings.h"
#include "shell/ProgramBlocks.h"
#include "tasks/CuttingWizardRunner.h"
#include "tasks/TaskList.h"
#include "tasks/TranslateOptions.h"
#include "wizards/WizardHost.h"

#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QAction>
#include <QStringList>

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QLabel;
namespace Plenwork {
class TProcedure;
}
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QSplitter;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class TAssistant;
class TDockCoolBar;
class TDockToolBar;
class TDrawForm;
class TGLBox;
struct TViewSettings;
class TDrawingFileReaders;
class TEditForm;
struct TEditorOptionsStruct;
struct TTaskPropsContext;
class TLangDefFile;
class TMruFileList;
class TPanel;
class TTaskListForm;

namespace platform {
class Registry;
}
namespace GCComp {
class TGcCompiler;
}

// One main menu: the top-level menus shown together in the menu bar.
struct TMainMenu {
    QList<QMenu*> Menus;
};

class TMainForm : public QMainWindow,
                  public TDrawingShell,
                  public TTaskListHost,
                  public TMacroLibraryHost,
                  public TWizardHost,
                  public TCuttingWizardRunner {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    // Reads the settings and loads the current language definition; run once,
    // right after construction and before the window is shown.
    void FormCreate();

    // Files opened when the window is first shown, in order.
    QStringList StartupFiles;

    // --- Services of the main window -------------------------------------
    // 0..99 shows the status bar's progress bar at that position; any other
    // value resets and hides it.
    void SetProgress(int percent) override;
    // The same, painted at once: for work that holds the event loop.
    void ShowProgressNow(int percent);
    static platform::TColor ColorIndexToColor(int index);
    static int ColorToColorIndex(platform::TColor color);
    // Shows hint in the status bar; an empty hint brings back the panels and
    // the progress bar.
    void ShowHint(const QString& hint = {});

    // Recomputes menus, tool bars and the enabled and checked commands for the
    // active window.
    void UpdateCommandState();
    void UpdateAssistantState() override;
    // Queues UpdateCommandState (a window being destroyed asks for it).
    void PostUpdateCommandState();
    // Queues the execution of a command (the assistant panel's clicks).
    void PostExecuteAction(QAction* action);

    // Opens a drawing (".dxf", ".qrx") or program (any other extension) in a
    // new window; true when it was opened.
    bool OpenFile(const std::string& fileName);
    // The file commands.
    void NewActionExecute();
    void NewDrawingActionExecute();
    void NewProgramActionExecute();
    void OpenActionExecute();
    void OpenDrawingActionExecute();
    void OpenProgramActionExecute();
    void SaveActionExecute();
    void SaveAsActionExecute();
    // Save As of a program window, proposing its own name or the one given;
    // false when cancelled or not saved.
    bool SaveProgramAs(TEditForm& program, const std::string& proposed = {});
    // The tool commands.
    void SaveAllActionExecute();
    void ViewProgramActionExecute();
    void ViewDrawingActionExecute();
    void ProgramFileNameActionExecute();
    void LangDefFileActionExecute();
    void SetParamsActionExecute();
    // Makes the named file the current language definition ("" for an empty
    // one); false when there is none to translate with afterwards.
    bool LoadLangDefFile(const std::string& fileName);
    // The user's choice of another definition: a file that cannot be read
    // has said why and changes nothing (false); "" unloads the definition.
    bool ChangeLangDefFile(const std::string& fileName);
    // Gives every command its default shortcut.
    void SetDefaultShortcuts();

    // Prints the active program after the print options dialog, on the
    // printer chosen for the run.
    void PrintActionExecute();
    // The editor options dialog; afterwards every program window applies the options.
    void EditorOptionsActionExecute();
    // The printer of the run (made at its first use).
    QPrinter& Printer();

    // The search commands of the active program window's editor.
    void FindTextActionExecute();
    void ReplaceTextActionExecute();
    void SearchTextAgainActionExecute();
    void GoToLineActionExecute();

    // Panel toggles of the View menus (and of the panels' close buttons): each
    // inverts its command's check mark and shows or hides its panel by it.
    void EntityInspectorActionExecute();
    void TaskListActionExecute();
    void AssistantPanelActionExecute();
    // Arranges the left panel for the visibility of its two panels.
    void UpdateLeftPanel();
    // Shows the About window.
    void AboutActionExecute();
    // The customize dialog on the tool bars and commands; then the command
    // states are recomputed, which shows the bars the user wants.
    void CustomizeEnvironmentActionExecute();

    // The command table's actions, in table order.
    const std::vector<QAction*>& CommandActionList() const { return Actions_; }
    QAction* Action(shell::ActionId id) const { return Actions_[static_cast<std::size_t>(id)]; }
    // Connects a command to what it does. This is the one place that knows
    // which commands have a handler: the command state keeps every other
    // command disabled.
    template <class Handler> void Handle(shell::ActionId id, Handler&& handler)
    {
        connect(Action(id), &QAction::triggered, this, std::forward<Handler>(handler));
        Handled_.set(static_cast<std::size_t>(id));
    }
    // Shows or hides the Add Entity window, its command's check mark with it.
    void ShowAddEntityWindow(bool shown);
    bool HasHandler(shell::ActionId id) const { return Handled_.test(static_cast<std::size_t>(id)); }
    const QList<QIcon>& CommandImageList() const { return Images_; }

    // What the command-state update looks at in the active window.
    shell::TCommandStateInput ActiveWindowState() const;
    TDrawForm* ActiveDrawing() const;
    TEditForm* ActiveProgram() const;
    // Places a new drawing or program window in the MDI area and shows it.
    QMdiSubWindow* AddChildWindow(QWidget* form);
    // Gives a new child window its first place and size.
    void PlaceNewChild(QMdiSubWindow* sub);

    // --- What drawing windows ask of the main window --------------------------
    const TDrawingSettings& DrawingSettings() const override { return Drawing; }
    void SetStatusText(int panel, const QString& text) override;
    void FillEntityInspector(TGeomEntity* entity) override;
    void SetTasks(TTaskArray* tasks, int selectedIndex) override;
    QAction* CommandAction(std::string_view name) const override;
    // Minimises the drawing and opens its program in a new program window: the
    // drawing's program file, or the frame of a new program when it names none
    // (or the file is neither found nor located by the user). A file open in
    // a window already is shown there.
    void ShowProgram(TDrawForm& drawing, bool create) override;
    // The program window that holds the file (of a name that may differ in
    // form); null when none does.
    TEditForm* ProgramWindowOf(const std::string& fileName) const;
    // The drawing's program is in the window, and the window belongs to the
    // drawing (the last of those that share it).
    void UseProgramWindow(TDrawForm& drawing, TEditForm& program);
    // The program window no longer writes for the drawing: another drawing
    // it writes for has it, or none.
    void LeaveProgramWindow(TEditForm& program, const TDrawForm& drawing);
    ProgEdit::TProgramEditModel* ProgramEditor(TDrawForm& drawing) override;
    // Every rename of a task (in place, or through a properties dialog)
    // renames its markers in the drawing's program: a closed program's
    // window is opened first when the drawing names its file.
    void RenameTaskText(TDrawForm& drawing, const std::string& oldName, const std::string& newName) override;
    bool SaveDrawing(TDrawForm& drawing) override;
    TDrawingReaders* DrawingReaders() override;
    const TLangDefFile* CurrentLangDef() const override { return LangDefFile_.get(); }
    void AddTask(TDrawForm& drawing, std::unique_ptr<TTask> task, int index) override;
    void DrawingClosing(TDrawForm& drawing) override;

    // --- Tasks ------------------------------------------------------------------------
    // The drawing the task commands act on: the active drawing window, or the
    // drawing of the active program window; null when there is none.
    TDrawForm* TaskDrawing() const;
    // The program they write into: the active program window, or the active
    // drawing's program window; null when there is none.
    TEditForm* TaskProgram() const;
    // What the program blocks need to know of the drawing.
    static shell::TDrawingFacts DrawingFacts(const TDrawForm& drawing);
    // Puts the task list window on the task-list panel's rows and takes its
    // row events.
    void BindTaskList(TTaskListForm& taskList);
    // The task commands and the contour commands of the active drawing.
    void TranslateTaskActionExecute();
    void TranslateMarkedTasksActionExecute();
    void TranslateAllTasksActionExecute();
    void MarkTaskActionExecute();
    void MoveUpActionExecute();
    void MoveDownActionExecute();
    void RenameTaskActionExecute();
    void DeleteTaskActionExecute();
    void CopyTaskActionExecute();
    void TaskPropertiesActionExecute();
    void TranslateOptionActionExecute();
    void NewContourActionExecute();
    void FinishContourActionExecute();
    void CancelContourActionExecute();
    // Code blocks (MainFormCodeBlocks.cpp): a new one through its dialog,
    // and the dialog on the block at row; true when it closed with OK.
    void NewCodeBlockActionExecute();
    bool EditCodeBlockRow(TDrawForm& form, int row);
    // Pockets (MainFormPockets.cpp): a new one through its dialog, and the
    // dialog on the pocket at row; true when it closed with OK.
    void NewPocketMenuItemClick();
    bool EditPocketRow(TDrawForm& form, int row);
    // Mesh tasks (MainFormMeshTasks.cpp): a new one on the picked mesh
    // through its dialog, and the dialog on the task at row.
    void NewMeshTaskActionExecute();
    bool EditMeshTaskRow(TDrawForm& form, int row);
    // Runs a properties dialog on the task at row, with the drawing's
    // program, then shows the row as the task is.
    bool EditTaskRow(TDrawForm& form, int row, const std::function<bool(const TTaskPropsContext&)>& edit);
    // The task list's row selection and in-place renaming.
    void TaskListSelectItem(int row, bool selected);
    void TaskListEdited(int row, QString& text);
    void TaskListDblClick();
    // A selected procedure's path, built when it is not, widens view 0 to
    // take it in.
    void ShowProcedurePath(TDrawForm& form, Plenwork::TProcedure& procedure);
    // View 0 widened to take in the procedure's path, when it reaches
    // outside the drawing's limits; the drawing's own limits are kept once.
    void WidenLimitsFor(TDrawForm& form, const Plenwork::TProcedure& procedure);
    // Procedures: the new-procedure command, the properties of the
    // procedure at row (with the pattern procedure that may follow), and
    // the dialog itself.
    void NewProcedureActionExecute();
    int EditProcedureRow(TDrawForm& form, int row);
    int EditProcedure(TDrawForm& drawing, Plenwork::TProcedure& procedure) override;
    // Adds a pattern procedure after row when its dialog is confirmed.
    void AddPatternProcedure(TDrawForm& form, int row);
    // The row of the task shows its image, name and description again.
    void RefreshTaskRow(TDrawForm& form, const TTask& task);

    // --- The macro library (MainFormMacros.cpp) ---------------------------------------
    // A new Browse Macro Library window, shown beside the work.
    void BrowseMacroLibraryActionExecute();
    // Registers the active program as a macro-program.
    void RegisterMacroActionExecute();
    void ViewMacroSource(const std::string& fileName) override;
    bool HasActiveProgram() override { return ActiveProgram() != nullptr; }
    bool SaveActiveProgramAs(const std::string& fileName) override;

    // --- What the task list asks of the main window ------------------------------------
    TDrawDocument* GetActiveDrawing() override;
    ProgEdit::TProgramEditModel* GetActiveEditor() override;
    std::vector<const TDrawDocument*> OpenDrawings() override;
    void OpenProgramForTranslation() override;
    void OpenNamedProgram() override;
    void TextsWritten() override;
    const TLangDefFile& LangDef() override { return *LangDefFile_; }
    const TTranslateOptions& TaskOptions() override { return TranslateOptions; }
    bool AutoBlockNumbers() override;
    bool ToolDiameter(int tCode, double& diameter) override;

    // --- What the wizard windows ask of the main window (MainFormWizards.cpp) ---
    platform::Registry& WizardRegistry() override { return *Registry_; }
    std::string WizardInstallPath() override { return InstallPath; }
    std::string WizardMacroLibraryPath() override { return MacroLibraryPath; }
    const TLangDefFile* WizardLangDef() override { return LangDefFile_.get(); }
    bool WizardAutoBlockNumbers() override { return AutoBlockNumbers(); }
    ProgEdit::TProgramEditModel* WizardActiveProgram() override;
    QRect WizardProgramArea() override;
    QRect WizardCaretLineArea() override;
    void WizardVisibilityChanged(TWizardKind kind, bool visible) override;
    QWidget* WizardOwner() override { return this; }
    // A wizard's toggle command: its check mark, already inverted by the
    // trigger, says whether the window opens (made by make) or goes.
    void ToggleWizard(TWizardKind kind, const std::function<QWidget*()>& make);
    // The open window of a toggled wizard; null while it is off.
    QWidget* WizardWindow(TWizardKind kind) const { return WizardWindows_[static_cast<std::size_t>(kind)]; }
    // The cutting wizard of the properties dialogs, modal over owner.
    int RunCuttingWizard(QWidget* owner, TCutCond& cond, int units) override;
    // The unit the Tools menu's cutting wizard opens in: that of the drawing
    // whose program is the active window (its line goes there), else of the
    // active drawing; millimetres without either.
    int CuttingWizardUnits() const;
    TCuttingWizardRunner* CuttingWizard() override { return this; }
    // Opens the language wizard modally for the code block dialog's memo.
    std::function<void(QWidget* owner, QPlainTextEdit& memo)> CodeBlockLanguageWizard();
    // Turns the macro-program wizard off when it is on, as its command does.
    void HideMacroWizard();

    // --- Properties read by other windows ----------------------------------
    std::string AppTitle;
    platform::Registry& Registry() { return *Registry_; }
    std::string InstallPath;
    std::string MacroLibraryPath;
    TLangDefFile* LangDefFile() const { return LangDefFile_.get(); }
    std::string LangDefFileName;
    TEditorOptionsStruct& EditorOptions() { return *EditorOptions_; }
    TDrawingSettings Drawing;              // drawing options, colours, spline, chamfer/fillet
    TTransform Transform;
    TTranslateOptions TranslateOptions;
    int NextProgramNumber = 1;
    int NextDrawingNumber = 1;
    int NormalTop = 0, NormalLeft = 0, NormalHeight = 0, NormalWidth = 0;
    std::uint8_t LastSearchKind = 0;
    bool MacroWizardVisible = false;
    // Per tool bar of the cool bar, its default buttons: command indices, -1 a divider.
    std::vector<std::vector<int>> DefaultButtons;
    std::thread::id MainThreadId;

    // --- Components ----------------------------------------------------------
    QMdiArea* MdiArea;
    TMainMenu DrawingMenu, ProgramMenu;
    QMenu* Window1 = nullptr;   // the drawing menu's window menu
    QMenu* Window2 = nullptr;   // the program menu's window menu
    QMenu* ProgramMenuItem = nullptr;
    std::unique_ptr<TDockCoolBar> CoolBar;
    TDockToolBar *StandardEditToolBar, *StandardDrawToolBar, *ContourToolBar, *EditingToolBar, *DisplayToolBar,
        *ProgramToolBar;
    QStatusBar* StatusBar;
    std::vector<QLabel*> StatusPanels;
    QProgressBar* ProgressBar;
    QSplitter* CentralSplitter;
    TPanel* LeftPanel;
    QSplitter* LeftSplitter;             // holds the two left panels; its handle is HorzLeftSplitter
    TPanel* EntityInspectorPanel;
    TEntityInspectorList* PropertyList;
    TPanel* TaskListPanel;
    QToolBar* TaskListToolBar;
    QTreeWidget* TaskList;
    QStatusBar* TaskListStatusBar;
    QAction* TaskListToolBarMenuItem;
    QAction* TaskListStatusBarMenuItem;
    QSplitter* MiddleSplitter;           // MDI area over the bottom panel; its handle is HorzSplitter
    TPanel* BottomPanel;
    TPanel* AssistantPanel;
    TAssistant* Assistant;
    QWidget* AdPanel;
    std::unique_ptr<GCComp::TGcCompiler> GcComp;
    std::vector<QLabel*> CaptionLabels;  // of the side panels
    // The five files opened most recently, read when the window is made and
    // written when it goes; shown at the end of both File menus.
    std::unique_ptr<TMruFileList> MruList;
    std::vector<QAction*> DrawingMruItems, ProgramMruItems;   // MRU1-MRU5, MRU6-MRU10
    QAction* MRUSeparator = nullptr;
    QAction* MRUSeparator1 = nullptr;
    // Opens the recent file of a place (0 the newest); one that cannot be
    // opened leaves the list.
    void OpenRecentFile(int place);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormShow();
    // The three Open commands: their dialog's title, filter and remembered folder.
    void RunOpenDialog(const char* title, const char* filter, const char* defaultExt, const char* folderValue,
                       const std::string& fallbackFolder);
    // Opens a drawing window for a ".dxf" or ".qrx" file.
    bool OpenDrawingFile(const std::string& fileName);
    // Save As of a drawing: asks for a name (a drawing read from another
    // format is proposed as a native drawing of the same name) and saves
    // under it. False when cancelled or not saved.
    bool SaveDrawingAs(TDrawForm& drawing);
    // The drawing save dialog proposing that name, starting in the
    // remembered folder for an untitled drawing; remembers the chosen
    // folder. Empty when cancelled.
    std::string RunSaveDrawingDialog(bool untitled, const std::string& proposed);
    // The drawing's program window, when its program has no name yet and the
    // drawing names none: asked for a name (beside the drawing, under the
    // drawing's name) and saved, so that the drawing about to be written
    // names it. A cancelled dialog leaves the program untitled.
    void SaveUntitledProgramOf(TDrawForm& drawing);
    // The drawing goes by another file from now on; its program's records
    // name its texts' writer so.
    void RenameDrawing(TDrawForm& drawing, const std::string& fileName);
    // The drawing's program as an open window holds it; null where none does.
    ProgEdit::TProgramEditModel* OpenProgramModel(TDrawForm& drawing) const;
    void FollowEntityInspector();
    void FollowTaskList();
    void FollowAssistantPanel();
    // Writes the settings; false when a child window refused to close.
    void FormClose();

    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreatePanels();
    void CreateStatusBar();
    void ConnectTaskCommands();
    void ConnectMacroCommands();
    void ConnectSearchCommands();
    void ConnectTextCommands();
    void ConnectEditCommands();
    void ConnectViewCommands();
    void ConnectDrawingDialogCommands();
    void DrawingLimitsActionExecute();
    void WorkParamsActionExecute();
    // Initial Settings of that drawing, its contours' approaches following.
    void EditWorkParams(TDrawForm& form);
    void DrawingOptionsActionExecute();
    void EditLinetypeActionExecute();
    void EditLayersActionExecute();
    void DisplaySettingsActionExecute();
    void ConnectToolCommands();
    void ConnectWizardCommands();
    // The language and macro-program wizards (MainFormLangWizards.cpp).
    void ConnectLangWizardCommands();
    // An open language wizard lists the new definition's codes.
    void LangWizardLangDefChanged();
    // The wizard windows this window owns go while their host still exists.
    void CloseOwnedWizards();
    // A view mouse action (zoom window, rotate, scale, shift) of the active
    // drawing: on in its mode, off when the drawing is in it already.
    void ToggleViewAction(shell::ActionId command, std::uint8_t mode, void (TGLBox::*start)());
    // Hands the active drawing's display settings to its view and recomputes the commands.
    void ApplyDisplay(TDrawForm& drawing);
    void SetViewCount(int count);
    void ExpandViewportActionExecute();
    // Inverts the command's tick into the first view's flag.
    void ToggleFirstViewFlag(shell::ActionId command, bool TViewSettings::*flag);
    // Five hidden recent-file items (named MRU<first> on) and their hidden
    // separator, at the end of the menu; the separator is returned.
    QAction* AddRecentFileItems(QMenu* menu, int first, std::vector<QAction*>& items);
    QWidget* CreateCaptionPanel(const QString& caption, QWidget* panel, void (TMainForm::*close)());
    void BuildDefaultToolBars();
    void ReadSettings();
    void ApplyShortcuts();
    void ApplyPlacement(const shell::TWindowPlacement& placement);
    shell::TWindowPlacement CurrentPlacement() const;
    void HideUnofferedCommands();
    // The newest definition of the history; where there is none, or it cannot
    // be loaded, the installation's own, which then heads the history.
    void LoadStartLangDefFile(platform::Registry& reg);
    // Says so and gives false when no language definition is loaded.
    bool CanTranslate();
    // The tasks a translate command writes: the selected one, the marked
    // ones, all.
    enum class TTranslateScope { Selected, Marked, All };
    void RunTranslation(TTranslateScope scope);
    // What the user made of a program written with another language
    // definition (MainFormTranslation.cpp).
    enum class TProgramAgreement { Current, WriteAnew, Cancelled };
    // Before a translation writes anything: opens the drawing's program
    // when it names one, and asks when it was written with another
    // definition, whose marks the translation would not find.
    TProgramAgreement AgreeOnProgramDefinition(TTranslateScope scope);
    // The program's text replaced by a new frame, into which the tasks it
    // held are translated again together with the command's own.
    void TranslateProgramAnew(TTranslateScope scope);
    void SetMainMenu(const TMainMenu& menu);
    void FillWindowMenu(QMenu* menu, int fixedItems);
    // Widens a status panel (not the last) to hold text whole.
    void WidenStatusPanel(QLabel& panel, const QString& text);
    // Makes sub the active window, restored first when it is minimized: the
    // window menu and the View Drawing and View Program commands show it.
    void ShowSubWindow(QMdiSubWindow* sub);
    // The same for the drawing or program window inside it.
    void ShowChildWindow(QWidget& form);
    void RecordNormalPlacement();

    std::unique_ptr<platform::Registry> Registry_;
    std::unique_ptr<QPrinter> Printer_;
    std::unique_ptr<TEditorOptionsStruct> EditorOptions_;
    std::unique_ptr<TLangDefFile> LangDefFile_;
    bool LangDefLoaded_ = false;
    // Makes langDef, read from fileName, the current definition.
    void InstallLangDef(std::unique_ptr<TLangDefFile> langDef, const std::string& fileName, bool loaded);
    std::unique_ptr<TDrawingFileReaders> Readers_;
    std::vector<QAction*> Actions_;
    std::bitset<shell::kActionCount> Handled_;
    QList<QIcon> Images_;
    const TMainMenu* ShownMenu_ = nullptr;
    bool FirstShow_ = true;
    bool Closed_ = false;
    bool RoutingBound_ = false;
    shell::TLeftPanelSettings LeftPanelSettings_;
    shell::TAssistantPanelSettings AssistantSettings_;
    shell::TBottomPanelSettings BottomSettings_;
    std::array<QPointer<QWidget>, 3> WizardWindows_;
};

extern TMainForm* MainForm;
