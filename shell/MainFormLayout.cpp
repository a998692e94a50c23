// The main window's components: commands, menus, tool bars, panels and status bar.
#include "shell/MainForm.h"

#include "shell/CommandAction.h"

#include "shell/Assistant.h"
#include "shell/AssistantActions.h"
#include "shell/DockToolBar.h"
#include "shell/Panel.h"
#include "shell/StartLexwright.h"
#include "shell/WrappingTexts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>

using shell::ActionId;

namespace {

// A command's picture: its SVG in the program's resources, drawn by Qt SVG
// at whatever size and pixel ratio the button or menu asks for.
QIcon CommandPicture(const char* name)
{
    // The file is looked for first because an icon built from a missing file need not be null.
    // CreateActions tests for a null icon to tell a command without a picture.
    const QString file = QStringLiteral(":/pictures/") + QString::fromUtf8(name) + QStringLiteral(".svg");
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

// Arranges the open windows one above the other (horizontal tiling) or side
// by side, each over the whole width or height of the area.
void TileSubWindows(QMdiArea* area, Qt::Orientation orientation)
{
    // Hidden and minimized windows are left out before the area is divided, so they take no share
    // of it. With none left the function returns, which also keeps the divisions below from
    // dividing by zero.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (!sub->isHidden() && !sub->isMinimized()) windows << sub;
    if (windows.isEmpty()) return;
    const QRect room = area->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        // A maximized window goes back to its normal state first, as it would otherwise go on
        // covering the area whatever place it is given.
        windows[i]->showNormal();
        if (orientation == Qt::Horizontal) {
            // Multiplying before dividing lets each window end exactly where the next begins, with
            // the rounding spread among them. Three windows in a height of 500 get the edges 0,
            // 166, 333 and 500, so heights of 166, 167 and 167 with no strip left over.
            const int top = room.height() * i / n, bottom = room.height() * (i + 1) / n;
            windows[i]->setGeometry(0, top, room.width(), bottom - top);
        } else {
            const int left = room.width() * i / n, right = room.width() * (i + 1) / n;
            windows[i]->setGeometry(left, 0, right - left, room.height());
        }
    }
}

// A menu item list: a command, or nullopt for a divider.
using Item = std::optional<ActionId>;

} // namespace

// Makes one action for each row of the command table, then connects the handlers. It has to run
// before CreateMenus, CreatePanels and BuildDefaultToolBars, which all place these same actions,
// so that a command's enabled and checked state is the same wherever it appears.
void TMainForm::CreateActions()
{
    const auto& table = shell::ActionTable();
    Actions_.reserve(table.size());
    for (const auto& def : table) {
        auto* action = new TCommandAction(QString::fromUtf8(def.caption), this, Actions_);
        action->setObjectName(def.name);
        action->setStatusTip(QString::fromUtf8(def.hint));
        // The tool tip is the caption without its access key mark and trailing dots: "&Open..."
        // would give "Open".
        action->setToolTip(QString(def.caption).remove('&').remove("..."));
        action->setCheckable(def.checkable);
        action->setProperty("Category", def.category);
        // The glyph only decides whether a picture is looked for; the file itself goes by the
        // command's name. An empty glyph and a missing file both end in a null icon.
        const QIcon picture = *def.glyph ? CommandPicture(def.name) : QIcon();
        if (!picture.isNull()) {
            // The index is taken before the picture is added, so the first picture gets 0. It
            // counts pictures and not actions: it falls behind the action's own place as soon as
            // one command has no picture, and such a command carries -1.
            action->setProperty("ImageIndex", static_cast<int>(Images_.size()));
            Images_.push_back(picture);
            action->setIcon(picture);
        } else {
            action->setProperty("ImageIndex", -1);
        }
        // Shortcuts work whichever main menu is shown.
        addAction(action);
        // Each row adds exactly one action, in table order. BuildDefaultToolBars finds its buttons
        // by position in this list, so a row skipped here would shift the buttons of the commands
        // after it.
        Actions_.push_back(action);
    }

    // What each command does. A command not connected here (or by one of the
    // Connect... functions) has no handler yet and stays disabled.
    using A = ActionId;
    Handle(A::ExitAction, &QWidget::close);
    Handle(A::NewAction, &TMainForm::NewActionExecute);
    Handle(A::NewDrawingAction, &TMainForm::NewDrawingActionExecute);
    Handle(A::NewProgramAction, &TMainForm::NewProgramActionExecute);
    Handle(A::OpenAction, &TMainForm::OpenActionExecute);
    Handle(A::OpenDrawingAction, &TMainForm::OpenDrawingActionExecute);
    Handle(A::OpenProgramAction, &TMainForm::OpenProgramActionExecute);
    Handle(A::SaveAction, &TMainForm::SaveActionExecute);
    Handle(A::SaveAsAction, &TMainForm::SaveAsActionExecute);
    // The panel toggles: triggering inverts the check mark, the panels follow it.
    Handle(A::EntityInspectorAction, &TMainForm::FollowEntityInspector);
    Handle(A::TaskListAction, &TMainForm::FollowTaskList);
    Handle(A::AssistantPanelAction, &TMainForm::FollowAssistantPanel);
    Handle(A::AboutAction, &TMainForm::AboutActionExecute);
    Handle(A::CustomizeEnvironmentAction, &TMainForm::CustomizeEnvironmentActionExecute);
    // The install path and the definition file's name are read when the command runs, so a
    // definition loaded later is the one passed on.
    Handle(A::LexwrightAction, [this] { shell::StartLexwright(InstallPath, LangDefFileName, this); });
    // These handlers capture the window and not the MDI area, so the area is read only when a
    // command is triggered and may be created after this function has run.
    Handle(A::NextWindowAction, [this] { MdiArea->activateNextSubWindow(); });
    Handle(A::PrevWindowAction, [this] { MdiArea->activatePreviousSubWindow(); });
    Handle(A::CascadeAction, [this] { MdiArea->cascadeSubWindows(); });
    Handle(A::TileHorzAction, [this] { TileSubWindows(MdiArea, Qt::Horizontal); });
    Handle(A::TileVertAction, [this] { TileSubWindows(MdiArea, Qt::Vertical); });
    Handle(A::CloseWindowAction, [this] {
        // With no window open there is no current one, and the command does nothing.
        if (QMdiSubWindow* sub = MdiArea->currentSubWindow()) sub->close();
    });
    Handle(A::CloseAllWindowsAction, [this] { MdiArea->closeAllSubWindows(); });
    ConnectEditCommands();
    ConnectViewCommands();
    ConnectDrawingDialogCommands();
    ConnectToolCommands();
    ConnectWizardCommands();
    ConnectLangWizardCommands();
    ConnectSearchCommands();
    ConnectTextCommands();
    ConnectTaskCommands();
    ConnectMacroCommands();
    // These two start out disabled whatever the Connect functions above did with them, which is
    // why this comes after all of those calls.
    Action(ActionId::CompileProgramAction)->setEnabled(false);
    Action(ActionId::SimulateProgramAction)->setEnabled(false);
}

// Builds the drawing menu and the program menu side by side from the same actions and puts the
// drawing menu on the bar. Only one of the two is shown at a time; SetMainMenu exchanges them.
void TMainForm::CreateMenus()
{
    auto addMenu = [this](TMainMenu& main, const QString& title, std::initializer_list<Item> items) {
        // The menus belong to the main window and not to the menu bar, so they outlive being taken
        // off the bar when the other main menu is shown.
        auto* menu = new QMenu(title, this);
        for (const Item& item : items) {
            if (item)
                menu->addAction(Action(*item));
            else
                menu->addSeparator();
        }
        // The order of the addMenu calls is the order on the menu bar, since SetMainMenu adds the
        // menus as they stand in this list.
        main.Menus.push_back(menu);
        return menu;
    };
    using A = ActionId;
    // An Item without a value stands for a divider, so this default-made one can be used in all
    // the lists below.
    const Item sep;

    // The drawing menu.
    QMenu* drawingFile =
        addMenu(DrawingMenu, "&File",
                {A::NewAction, A::NewDrawingAction, A::NewProgramAction, sep, A::OpenAction, A::OpenDrawingAction,
                 A::OpenProgramAction, sep, A::SaveAction, A::SaveAsAction, A::SaveAllAction, sep});
    // The recent files belong between the list's closing divider and Exit, so Exit is added by
    // itself after them and not in the list above.
    MRUSeparator = AddRecentFileItems(drawingFile, 1, DrawingMruItems);
    drawingFile->addAction(Action(A::ExitAction));
    addMenu(DrawingMenu, "&Edit",
            {A::AddEntityAction, A::DeleteEntityAction, A::SelectAllEntitiesAction, sep, A::InsertChamferAction,
             A::InsertFilletAction, A::BuildSplineAction, A::ContourTransformAction, sep, A::EditLayersAction,
             A::EditLinetypeAction, A::DrawingLimitsAction, A::WorkParamsAction});
    addMenu(DrawingMenu, "&View",
            {A::DisplaySettingsAction, sep, A::SingleViewAction, A::TwoViewsAction, A::FourViewsAction,
             A::ExpandViewportAction, sep, A::DrawingViewRotateAction, A::DrawingViewShiftAction,
             A::DrawingViewScaleAction, A::ZoomWindowAction, A::ZoomAllAction, sep, A::ShowAxesAction,
             A::ShowLegendAction, A::ShowGridAction, sep, A::EntityInspectorAction, A::TaskListAction,
             A::AssistantPanelAction, sep, A::ViewProgramAction});
    addMenu(DrawingMenu, "&Contour",
            {A::NewContourAction, A::FinishContourAction, A::CancelContourAction, sep, A::SelectNextAction,
             A::UnselectPrevAction, A::SelectAllContourAction});
    addMenu(DrawingMenu, "&Tasks",
            {A::NewPocketAction, A::NewProcedureAction, A::NewCodeBlockAction, A::NewMeshTaskAction, sep,
             A::TranslateTaskAction, A::TranslateMarkedTasksAction, A::TranslateAllTasksAction, A::MarkTaskAction,
             sep, A::MoveUpAction, A::MoveDownAction, A::CopyTaskAction, A::RenameTaskAction, A::DeleteTaskAction,
             sep, A::TaskPropertiesAction, sep, A::ProgramFileNameAction});
    addMenu(DrawingMenu, "T&ools",
            {A::LangWizardAction, A::MacroWizardAction, A::CuttingWizardAction, sep, A::LexwrightAction,
             A::SetParamsAction});
    addMenu(DrawingMenu, "O&ptions",
            {A::DrawingOptionsAction, A::EditorOptionsAction, A::TranslateOptionAction, A::LangDefFileAction, sep,
             A::CustomizeEnvironmentAction});
    Window1 = addMenu(DrawingMenu, "&Window",
                      {A::NextWindowAction, A::PrevWindowAction, sep, A::CascadeAction, A::TileHorzAction,
                       A::TileVertAction, sep, A::CloseWindowAction, A::CloseAllWindowsAction});
    addMenu(DrawingMenu, "&Help",
            {A::HelpContentsAction, A::QuickGuideAction, A::OvraHelpAction, sep, A::ProblemReportAction,
             A::CheckUpdateAction, sep, A::AboutAction});

    // The program menu.
    QMenu* file = addMenu(ProgramMenu, "&File",
                          {A::NewAction, A::NewDrawingAction, A::NewProgramAction, sep, A::OpenAction,
                           A::OpenDrawingAction, A::OpenProgramAction, A::OpenCLDataAction, sep, A::SaveAction,
                           A::SaveAsAction, A::SaveAllAction});
    // The divider before the macro-library commands.
    file->addSeparator()->setObjectName("N11");
    file->addAction(Action(A::RegisterMacroAction));
    file->addAction(Action(A::BrowseMacroLibraryAction));
    file->addSeparator();
    file->addAction(Action(A::PrintAction));
    file->addSeparator();
    // As in the drawing menu, the recent files go in just before Exit; this menu keeps its own
    // items and its own divider.
    MRUSeparator1 = AddRecentFileItems(file, 6, ProgramMruItems);
    file->addAction(Action(A::ExitAction));
    addMenu(ProgramMenu, "&Edit",
            {A::UndoTextAction, sep, A::CutTextAction, A::CopyTextAction, A::PasteTextAction, A::SelectAllTextAction,
             A::DeleteTextLineAction});
    addMenu(ProgramMenu, "&Search",
            {A::FindTextAction, A::ReplaceTextAction, A::SearchTextAgainAction, A::GoToLineAction});
    addMenu(ProgramMenu, "F&ormat",
            {A::MakeUppercaseAction, A::MakeLowercaseAction, sep, A::AddBlockNumbersAction,
             A::RemoveBlockNumbersAction, sep, A::AddSpacesAction, A::RemoveSpacesAction});
    QMenu* view = addMenu(ProgramMenu, "&View",
                          {A::EntityInspectorAction, A::TaskListAction, A::AssistantPanelAction,
                           A::ProgramPanelAction});
    QMenu* showWindows = view->addMenu("&Show Window");
    showWindows->menuAction()->setObjectName("ProgramShowWndMenuItem");
    showWindows->addAction(Action(A::ShowCompilationWndAction));
    showWindows->addAction(Action(A::ShowWatchWndAction));
    showWindows->addAction(Action(A::ShowBreakpointWndAction));
    view->addSeparator();
    view->addAction(Action(A::ViewDrawingAction));
    addMenu(ProgramMenu, "&Tasks",
            {A::TranslateTaskAction, A::TranslateMarkedTasksAction, A::TranslateAllTasksAction, A::MarkTaskAction,
             sep, A::MoveUpAction, A::MoveDownAction, A::CopyTaskAction, A::RenameTaskAction, A::DeleteTaskAction,
             sep, A::TaskPropertiesAction});
    ProgramMenuItem = addMenu(ProgramMenu, "&Program",
                              {A::CompileProgramAction, A::BuildProgramAction, A::SimulateProgramAction, sep,
                               A::RunProgramAction, A::StartDebuggingAction, A::StepIntoAction, A::StepOverAction,
                               A::RunToCursorAction, A::PauseProgramAction, A::StopDebuggingAction, sep,
                               A::SetBreakpointAction, A::AddWatchAction});
    addMenu(ProgramMenu, "T&ools",
            {A::LangWizardAction, A::MacroWizardAction, A::CuttingWizardAction, sep, A::LexwrightAction,
             A::SetParamsAction});
    addMenu(ProgramMenu, "O&ptions",
            {A::EditorOptionsAction, A::DrawingOptionsAction, A::TranslateOptionAction, A::LangDefFileAction,
             A::VerificationOptionsAction, sep, A::CustomizeEnvironmentAction});
    Window2 = addMenu(ProgramMenu, "&Window",
                      {A::NextWindowAction, A::PrevWindowAction, sep, A::CascadeAction, A::TileHorzAction,
                       A::TileVertAction, sep, A::CloseWindowAction, A::CloseAllWindowsAction});
    addMenu(ProgramMenu, "&Help",
            {A::HelpContentsAction, A::QuickGuideAction, A::OvraHelpAction, sep, A::ProblemReportAction,
             A::CheckUpdateAction, sep, A::AboutAction});

    // The window menus list the open windows below their commands.
    for (QMenu* menu : {Window1, Window2}) {
        // The count is taken once, when the menu holds nothing but its commands. For both window
        // menus it is 9, seven commands and two dividers, so FillWindowMenu treats everything from
        // index 9 on as its own. Commands added to these menus must be added before this line.
        const int fixed = static_cast<int>(menu->actions().size());
        // The list is made afresh each time the menu opens, so new titles and closed windows need
        // no tracking in between.
        connect(menu, &QMenu::aboutToShow, this, [this, menu, fixed] { FillWindowMenu(menu, fixed); });
    }
    // This comes last because SetMainMenu copies the menus to the bar once: one added to a main
    // menu already on show would not appear there.
    SetMainMenu(DrawingMenu);
}

// Replaces whatever follows the first fixedItems entries with a divider and one checkable entry
// for each window in the MDI area. With no windows the menu ends after its commands, without a
// divider.
void TMainForm::FillWindowMenu(QMenu* menu, int fixedItems)
{
    // The loop runs over a copy of the action list, so the indexes stay right while entries are
    // removed from the menu.
    auto actions = menu->actions();
    for (qsizetype i = fixedItems; i < actions.size(); ++i) {
        menu->removeAction(actions[i]);
        // Entries made by the menu itself, the divider and the window items, have it as their
        // parent and are deleted, or they would pile up with every opening. An action owned by
        // something else is only taken out.
        if (actions[i]->parent() == menu) delete actions[i];
    }
    const auto windows = MdiArea->subWindowList();
    if (windows.isEmpty()) return;
    menu->addSeparator();
    int number = 1;
    for (QMdiSubWindow* sub : windows) {
        // The number becomes the access key: the first window reads "&1" and its title. The title
        // is put in last, so a "%1" inside it is not taken for a place to fill.
        QAction* item = menu->addAction(QString("&%1 %2").arg(number++).arg(sub->windowTitle()));
        item->setCheckable(true);
        // The check mark shows the current window at the moment of opening. It is set before the
        // connection below, and that one listens to triggered, which setting a check mark does not
        // send.
        item->setChecked(sub == MdiArea->currentSubWindow());
        connect(item, &QAction::triggered, this, [this, sub] { ShowSubWindow(sub); });
    }
}

// Brings a window up. Activating alone does not restore a minimized window, so it would stay a
// title bar at the edge of the area; showNormal comes first for that reason.
void TMainForm::ShowSubWindow(QMdiSubWindow* sub)
{
    if (sub->isMinimized()) sub->showNormal();
    MdiArea->setActiveSubWindow(sub);
}

void TMainForm::ShowChildWindow(QWidget& form)
{
    // A form placed in the MDI area has its subwindow as parent. For a form with any other parent,
    // or none, the cast gives null and nothing happens.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget())) ShowSubWindow(sub);
}

// Puts one of the two main menus on the bar. The menus are compared by address, so calling this
// again for the menu already shown costs nothing and causes no flicker, but does not pick up
// changes to its list either.
void TMainForm::SetMainMenu(const TMainMenu& menu)
{
    if (ShownMenu_ == &menu) return;
    // Clearing only takes the menus off the bar. They belong to the main window and can be put
    // back later.
    menuBar()->clear();
    for (QMenu* m : menu.Menus) menuBar()->addMenu(m);
    ShownMenu_ = &menu;
}

// Creates the six tool bars without buttons and hands them to the cool bar; BuildDefaultToolBars
// fills them afterwards. Each row of the table names the member that is to receive its bar.
void TMainForm::CreateToolBars()
{
    CoolBar = std::make_unique<TDockCoolBar>(this);
    struct BarDef {
        TDockToolBar** bar;
        const char* caption;
        int group, groupIndex;
        const char* groupName;
    };
    // The order matters: BuildDefaultToolBars matches its button lists to the cool bar's tool bars
    // by position, so a bar moved here needs its list moved there. The two standard bars share
    // group 0 at places 0 and 1; the other four carry -1 and an empty group name.
    const BarDef bars[] = {{&StandardEditToolBar, "Standard Editing", 0, 0, "Standard"},
                           {&StandardDrawToolBar, "Standard Drawing", 0, 1, "Standard"},
                           {&ContourToolBar, "Contour", -1, 0, ""},
                           {&EditingToolBar, "Editing", -1, 0, ""},
                           {&DisplayToolBar, "Drawing Display", -1, 0, ""},
                           {&ProgramToolBar, "Program", -1, 0, ""}};
    for (const auto& def : bars) {
        auto* bar = new TDockToolBar(def.caption, this);
        bar->ToolbarGroup = def.group;
        bar->ToolbarGroupIndex = def.groupIndex;
        bar->ToolbarGroupName = def.groupName;
        bar->SetCoolBar(CoolBar.get());
        // Each bar takes its band when its layout is restored at the first showing.
        addToolBar(Qt::TopToolBarArea, bar);
        *def.bar = bar;
    }
}

// Gives each tool bar its saved buttons, or the default ones if it has none to restore. The
// actions and the tool bars must both exist by now.
void TMainForm::BuildDefaultToolBars()
{
    using A = ActionId;
    // Action indexes start at 0, so a negative entry can mark a divider in the same list.
    const int sep = -1;
    auto index = [](A id) { return shell::ActionIndex(id); };
    // One list for each bar in the order of CreateToolBars: standard editing, standard drawing,
    // contour, editing, display. There is no sixth list, so the program bar has no default
    // buttons.
    const std::vector<std::vector<int>> defaults = {
        {index(A::NewAction), index(A::OpenAction), index(A::SaveAction), index(A::SaveAllAction),
         index(A::PrintAction), sep, index(A::CutTextAction), index(A::CopyTextAction), index(A::PasteTextAction),
         index(A::UndoTextAction), sep, index(A::FindTextAction), index(A::ReplaceTextAction), sep,
         index(A::LangWizardAction), index(A::CuttingWizardAction), index(A::MacroWizardAction), sep,
         index(A::HelpContentsAction)},
        {index(A::NewAction), index(A::OpenAction), index(A::SaveAction), index(A::SaveAllAction), sep,
         index(A::AddEntityAction), index(A::DeleteEntityAction), sep, index(A::InsertChamferAction),
         index(A::InsertFilletAction), index(A::BuildSplineAction), index(A::ContourTransformAction), sep,
         index(A::EditLinetypeAction), index(A::EditLayersAction), sep, index(A::EntityInspectorAction),
         index(A::TaskListAction), sep, index(A::HelpContentsAction)},
        {index(A::NewContourAction), index(A::FinishContourAction), index(A::CancelContourAction), sep,
         index(A::SelectNextAction), index(A::UnselectPrevAction), index(A::SelectAllContourAction), sep,
         index(A::TranslateTaskAction), index(A::TranslateAllTasksAction), index(A::TranslateMarkedTasksAction),
         index(A::MarkTaskAction), sep, index(A::TaskPropertiesAction), index(A::DeleteTaskAction)},
        {index(A::MakeUppercaseAction), index(A::MakeLowercaseAction), sep, index(A::AddBlockNumbersAction),
         index(A::RemoveBlockNumbersAction), sep, index(A::AddSpacesAction), index(A::RemoveSpacesAction)},
        {index(A::DisplaySettingsAction), sep, index(A::SingleViewAction), index(A::TwoViewsAction),
         index(A::FourViewsAction), sep, index(A::DrawingViewRotateAction), index(A::DrawingViewShiftAction),
         index(A::DrawingViewScaleAction), index(A::ZoomWindowAction), index(A::ZoomAllAction), sep,
         index(A::ShowAxesAction), index(A::ShowLegendAction), index(A::ShowGridAction)}};

    const auto& bars = CoolBar->Toolbars();
    // Every bar gets an entry, if only an empty one, so the loop below can index by bar even where
    // no list was given. The defaults are kept for restored bars as well.
    DefaultButtons.assign(bars.size(), {});
    for (std::size_t i = 0; i < bars.size() && i < defaults.size(); ++i) DefaultButtons[i] = defaults[i];

    for (std::size_t i = 0; i < bars.size(); ++i) {
        TDockToolBar* bar = bars[i];
        // A bar that restores its own layout is left as it is. Otherwise it is emptied before the
        // defaults go in, so that they are its only buttons.
        if (bar->Restore(Actions_)) continue;
        bar->Clear();
        for (int entry : DefaultButtons[i]) {
            // Negative entries become dividers, and an index beyond the last action is passed over
            // rather than read out of range.
            if (entry < 0)
                bar->AddDivider();
            else if (entry < static_cast<int>(Actions_.size()))
                bar->AddButton(Actions_[static_cast<std::size_t>(entry)]);
        }
    }
}

// Makes the narrow title strip above a panel, with a close button that calls the given member of
// this window. The strip is a child of the panel, but the caller still has to add it to the
// panel's layout.
QWidget* TMainForm::CreateCaptionPanel(const QString& caption, QWidget* panel, void (TMainForm::*close)())
{
    auto* captionPanel = new QWidget(panel);
    captionPanel->setFixedHeight(15);
    captionPanel->setAutoFillBackground(true);
    captionPanel->setBackgroundRole(QPalette::Dark);
    auto* layout = new QHBoxLayout(captionPanel);
    layout->setContentsMargins(3, 0, 2, 0);
    auto* label = new QLabel(caption, captionPanel);
    QFont font = label->font();
    // The size is given in pixels because the strip has a fixed height of 15; a size in points
    // could outgrow it on a screen of higher resolution.
    font.setPixelSize(11);
    font.setBold(true);
    label->setFont(font);
    CaptionLabels.push_back(label);
    // The label takes all spare width, which keeps the close button at the right edge.
    layout->addWidget(label, 1);
    auto* closeButton = new QToolButton(captionPanel);
    closeButton->setText(QString::fromUtf8("\u00d7"));
    closeButton->setAutoRaise(true);
    closeButton->setFixedSize(13, 13);
    closeButton->setToolTip("Close");
    layout->addWidget(closeButton);
    connect(closeButton, &QToolButton::clicked, this, close);
    return captionPanel;
}

// Builds the window's centre from the inside out. The left panel, the middle splitter and the
// assistant panel stand side by side in one splitter, and that stands above the web link panel.
// Widgets made without a parent get one when they are added to a splitter or layout.
void TMainForm::CreatePanels()
{
    using A = ActionId;
    MdiArea = new QMdiArea;
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Left: the Entity Inspector over the task list.
    LeftPanel = new TPanel;
    LeftPanel->PreferredWidth = 141;
    auto* leftLayout = new QVBoxLayout(LeftPanel);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    LeftSplitter = new QSplitter(Qt::Vertical, LeftPanel);
    // Dragging the handle cannot squeeze either part down to nothing. The middle splitter does not
    // set this, so there a part can be dragged shut.
    LeftSplitter->setChildrenCollapsible(false);
    LeftSplitter->setHandleWidth(3);
    leftLayout->addWidget(LeftSplitter);

    EntityInspectorPanel = new TPanel;
    EntityInspectorPanel->PreferredHeight = 145;
    auto* inspectorLayout = new QVBoxLayout(EntityInspectorPanel);
    inspectorLayout->setContentsMargins(0, 0, 0, 0);
    inspectorLayout->setSpacing(0);
    inspectorLayout->addWidget(CreateCaptionPanel("Entity Inspector", EntityInspectorPanel,
                                                  &TMainForm::EntityInspectorActionExecute));
    PropertyList = new TEntityInspectorList(EntityInspectorPanel);
    inspectorLayout->addWidget(PropertyList);
    LeftSplitter->addWidget(EntityInspectorPanel);

    TaskListPanel = new TPanel;
    auto* taskLayout = new QVBoxLayout(TaskListPanel);
    taskLayout->setContentsMargins(0, 0, 0, 0);
    taskLayout->setSpacing(0);
    taskLayout->addWidget(CreateCaptionPanel("Task List", TaskListPanel, &TMainForm::TaskListActionExecute));
    TaskListToolBar = new QToolBar(TaskListPanel);
    TaskListToolBar->setIconSize(QSize(16, 16));
    // These are the same actions as in the menus, so the buttons are enabled, disabled and checked
    // along with them.
    for (A id : {A::TranslateTaskAction, A::MarkTaskAction, A::MoveUpAction, A::MoveDownAction,
                 A::DeleteTaskAction, A::TaskPropertiesAction})
        TaskListToolBar->addAction(Action(id));
    taskLayout->addWidget(TaskListToolBar);
    TaskList = new QTreeWidget(TaskListPanel);
    TaskList->setHeaderLabels({"Name", "Description"});
    TaskList->setRootIsDecorated(false);
    TaskList->setMinimumSize(120, 60);
    TaskList->header()->setSectionsClickable(false);
    // Both columns as wide as their titles and texts (the last one too,
    // rather than what is left of the list): the list scrolls sideways.
    TaskList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TaskList->header()->setStretchLastSection(false);
    // With this policy Qt makes the pop-up menu from the list's own actions, in the order they
    // were added. The addPopup calls below therefore are the menu, and their order is what the
    // user sees.
    TaskList->setContextMenuPolicy(Qt::ActionsContextMenu);
    taskLayout->addWidget(TaskList, 1);
    // The counts wrap onto a second line in a narrow panel.
    TaskListStatusBar = new TWrappingStatusBar(TaskListPanel);
    TaskListStatusBar->setSizeGripEnabled(false);
    taskLayout->addWidget(TaskListStatusBar);
    LeftSplitter->addWidget(TaskListPanel);
    // Index 1 is the task list: it takes up changes in the panel's height, while the Entity
    // Inspector above it, with no stretch, tends to keep its own.
    LeftSplitter->setStretchFactor(1, 1);

    // The task list's pop-up menu.
    auto addPopup = [this](QAction* action) { TaskList->addAction(action); };
    auto popupDivider = [this] {
        // A widget has no call of its own for adding a divider, so an action marked as a separator
        // does the work. The task list owns it.
        auto* divider = new QAction(TaskList);
        divider->setSeparator(true);
        TaskList->addAction(divider);
    };
    for (A id : {A::NewContourAction, A::NewPocketAction, A::NewProcedureAction, A::NewCodeBlockAction})
        addPopup(Action(id));
    popupDivider();
    for (A id : {A::TranslateMarkedTasksAction, A::TranslateAllTasksAction, A::TranslateTaskAction,
                 A::MarkTaskAction})
        addPopup(Action(id));
    popupDivider();
    for (A id : {A::MoveUpAction, A::MoveDownAction, A::CopyTaskAction, A::RenameTaskAction, A::DeleteTaskAction})
        addPopup(Action(id));
    popupDivider();
    addPopup(Action(A::TaskPropertiesAction));
    popupDivider();
    TaskListToolBarMenuItem = new QAction("&Show Toolbar", TaskList);
    TaskListStatusBarMenuItem = new QAction("S&how Status Bar", TaskList);
    for (QAction* item : {TaskListToolBarMenuItem, TaskListStatusBarMenuItem}) {
        item->setCheckable(true);
        // The check marks are set before the connections are made, so they only record that both
        // bars start out visible and send nothing to them.
        item->setChecked(true);
        addPopup(item);
    }
    // Connected to toggled and not triggered, so the bar also follows a check mark that is changed
    // from code.
    connect(TaskListToolBarMenuItem, &QAction::toggled, TaskListToolBar, &QWidget::setVisible);
    connect(TaskListStatusBarMenuItem, &QAction::toggled, TaskListStatusBar, &QWidget::setVisible);

    // Bottom: the program panel with its pages.
    BottomPanel = new TPanel;
    BottomPanel->PreferredHeight = 100;
    auto* bottomLayout = new QVBoxLayout(BottomPanel);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(new QLabel("Status", BottomPanel));

    MiddleSplitter = new QSplitter(Qt::Vertical);
    MiddleSplitter->setHandleWidth(3);
    MiddleSplitter->addWidget(MdiArea);
    MiddleSplitter->addWidget(BottomPanel);
    // Index 0 is the MDI area, which takes the extra height when the window grows; the program
    // panel keeps its height.
    MiddleSplitter->setStretchFactor(0, 1);
    MiddleSplitter->setStretchFactor(1, 0);

    // Right: the assistant panel.
    AssistantPanel = new TPanel;
    AssistantPanel->PreferredWidth = 140;
    auto* assistantLayout = new QVBoxLayout(AssistantPanel);
    assistantLayout->setContentsMargins(0, 0, 0, 0);
    assistantLayout->setSpacing(0);
    assistantLayout->addWidget(CreateCaptionPanel("Assistant Panel", AssistantPanel,
                                                  &TMainForm::AssistantPanelActionExecute));
    Assistant = new TAssistant(AssistantPanel);
    std::vector<QAction*> assistantActions;
    // The actions are gathered in the order of the assistant's records, one for each, so the two
    // lists match position by position.
    for (const shell::TAssistantRecord& record : shell::AssistantRecords())
        assistantActions.push_back(Action(record.Action));
    Assistant->Initialize(std::move(assistantActions), [this](QAction* action) { PostExecuteAction(action); });
    assistantLayout->addWidget(Assistant, 1);

    CentralSplitter = new QSplitter(Qt::Horizontal);
    CentralSplitter->setHandleWidth(3);
    CentralSplitter->setChildrenCollapsible(false);
    CentralSplitter->addWidget(LeftPanel);
    CentralSplitter->addWidget(MiddleSplitter);
    CentralSplitter->addWidget(AssistantPanel);
    // Only the middle part stretches, so resizing the window changes the drawing area and leaves
    // the side panels at their widths.
    CentralSplitter->setStretchFactor(0, 0);
    CentralSplitter->setStretchFactor(1, 1);
    CentralSplitter->setStretchFactor(2, 0);

    // The panel of web links, below everything; never shown by this workbench.
    AdPanel = new QWidget;
    AdPanel->setFixedHeight(85);

    auto* central = new QWidget;
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    centralLayout->addWidget(CentralSplitter, 1);
    centralLayout->addWidget(AdPanel);
    // The main window takes ownership of the central widget, and through it of all the panels and
    // splitters built above.
    setCentralWidget(central);
}

// Makes six status panels and lays the progress bar into the fifth. Other code reaches the panels
// by their index, as the lines at the end do, so their order in the width table counts.
void TMainForm::CreateStatusBar()
{
    StatusBar = statusBar();
    StatusBar->setSizeGripEnabled(true);
    const int widths[] = {150, 60, 70, 110, 150, 50};
    for (int width : widths) {
        auto* panel = new QLabel(StatusBar);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        // The last panel runs to the bar's end, as a status bar's last part does.
        const bool last = StatusPanels.size() + 1 == std::size(widths);
        // The list of panels must be empty at the start, since its length tells which panel is
        // being made: with five in it, 5 + 1 equals the 6 widths and this is the last. That one
        // gets only a least width, so it can grow.
        if (last)
            panel->setMinimumWidth(width);
        else
            panel->setFixedWidth(width);
        StatusBar->addWidget(panel, last ? 1 : 0);
        StatusPanels.push_back(panel);
    }
    // The drawing's cursor position in the first panel: room for three
    // coordinates of five digits before the point.
    WidenStatusPanel(*StatusPanels[0], QStringLiteral("-99999.999;-99999.999;-99999.999"));
    // The progress bar lies flat inside the fifth panel.
    QLabel* fifth = StatusPanels[4];
    // The bar is a plain child of the label and in no layout, so it has to be placed by hand.
    ProgressBar = new QProgressBar(fifth);
    // The range matches the percentages that are reported as progress, from 0 to 100.
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    // The fifth panel was fixed at 150, so the bar becomes 146 wide with 2 pixels free on either
    // side. Working this out once is enough as long as the panel's width stays fixed.
    ProgressBar->setGeometry(2, 4, fifth->width() - 4, 13);
}
