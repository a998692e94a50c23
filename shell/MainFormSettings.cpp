// The main window's settings: read once when the window is created, written
// once when it closes.
#include "shell/MainForm.h"

#include "gccomp/GcCompiler.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "shell/DockToolBar.h"
#include "shell/FirstStart.h"
#include "shell/Panel.h"
#include "shell/ShortcutText.h"

#include <QAction>
#include <QMdiArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

using shell::ActionId;

// Start-up counterpart of FormClose, working on the same Registry_. Some steps depend on earlier
// ones: the panel structs are read before the widgets are set from them, and the install path is
// known before the macro library path is filled in and read.
void TMainForm::ReadSettings()
{
    platform::Registry& reg = *Registry_;

    shell::TWindowPlacement placement;
    shell::ReadWindowPlacement(reg, placement);
    ApplyPlacement(placement);

    LoadStartLangDefFile(reg);
    ApplyShortcuts();

    shell::ReadSplineProperties(reg, Drawing.SplineProps);
    shell::ReadContourTransform(reg, Transform);
    shell::ReadChamferFillet(reg, Drawing.ChamferFilletParam);
    shell::ReadDrawingOptions(reg, Drawing.Options);
    shell::ReadTranslateOptions(reg, TranslateOptions);
    shell::ReadDrawingColors(reg, Drawing.Colors);

    // The program panel always starts hidden.
    BottomPanel->hide();
    Action(ActionId::ProgramPanelAction)->setChecked(false);

    // Both structs are members, not locals, because FormClose updates them field by field from the
    // widgets and writes the same objects back.
    shell::ReadAssistantPanel(reg, AssistantSettings_);
    shell::ReadLeftPanel(reg, LeftPanelSettings_);
    const auto& assistant = AssistantSettings_;
    const auto& left = LeftPanelSettings_;
    AssistantPanel->PreferredWidth = assistant.Width;
    AssistantPanel->setVisible(assistant.Visible);
    Action(ActionId::AssistantPanelAction)->setChecked(assistant.Visible);
    LeftPanel->PreferredWidth = left.Width;
    LeftPanel->setVisible(left.Visible);
    EntityInspectorPanel->setVisible(left.EntityInspectorVisible);
    TaskListPanel->setVisible(left.TaskListVisible);
    // A negative height means there is no height to restore. A stored 0 still counts as a height
    // and is applied.
    if (left.EntityInspectorHeight >= 0) {
        EntityInspectorPanel->PreferredHeight = left.EntityInspectorHeight;
        LeftSplitter->setStretchFactor(0, 0);
    } else {
        // Half the left panel each.
        EntityInspectorPanel->PreferredHeight = TaskListPanel->PreferredHeight;
        LeftSplitter->setStretchFactor(0, 1);
    }
    if (left.TaskListHeight >= 0) TaskListPanel->PreferredHeight = left.TaskListHeight;
    // The menu items' checks and the bars' visibility are set from the same values, since
    // FormClose reads the checks, not the bars, to decide what to store.
    TaskListToolBarMenuItem->setChecked(left.TaskListToolBar);
    TaskListStatusBarMenuItem->setChecked(left.TaskListStatusBar);
    TaskListToolBar->setVisible(left.TaskListToolBar);
    TaskListStatusBar->setVisible(left.TaskListStatusBar);
    Action(ActionId::EntityInspectorAction)->setChecked(left.EntityInspectorVisible);
    Action(ActionId::TaskListAction)->setChecked(left.TaskListVisible);
    UpdateLeftPanel();

    InstallPath = platform::InstallDir();
    // This has to come before the read below, so that a missing entry is written from InstallPath
    // first and the compiler is then given the path just read.
    shell::WriteMissingMacroLibraryPath(reg, InstallPath);
    MacroLibraryPath = shell::ReadMacroLibraryPath(reg);
    GcComp->SetSystemPath(InstallPath, MacroLibraryPath);
}

// Stored texts are matched to commands by position alone: texts[i] belongs to Actions_[i], the
// order in which FormClose writes them. Changing the order of the actions would hand stored
// shortcuts to the wrong commands. If the read fails, the whole default set is used.
void TMainForm::ApplyShortcuts()
{
    std::vector<std::string> texts;
    if (!shell::ReadShortcutTexts(*Registry_, Actions_.size(), texts)) {
        SetDefaultShortcuts();
        return;
    }
    // An empty or unrecognised text keeps the command's shortcut.
    for (std::size_t i = 0; i < Actions_.size(); ++i) {
        const QKeySequence shortcut = shell::ShortcutFromText(texts[i]);
        if (!shortcut.isEmpty()) Actions_[i]->setShortcut(shortcut);
    }
}

// Relies on Actions_ having the same order as the action table, with at least as many entries.
// Actions whose table entry has no default are left as they are.
void TMainForm::SetDefaultShortcuts()
{
    const auto& table = shell::ActionTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].defaultShortcut) Actions_[i]->setShortcut(shell::ShortcutFromText(table[i].defaultShortcut));
}

// The Normal fields keep the unmaximised geometry for CurrentPlacement. For example, a placement
// of 800 by 600 marked maximised fills the screen, yet closing it still maximised can store 800 by
// 600 again, provided nothing has changed those fields meanwhile.
void TMainForm::ApplyPlacement(const shell::TWindowPlacement& placement)
{
    move(placement.Left, placement.Top);
    resize(placement.Width, placement.Height);
    NormalLeft = placement.Left;
    NormalTop = placement.Top;
    NormalWidth = placement.Width;
    NormalHeight = placement.Height;
    // A window closed while minimised opens as it was before (normal or
    // maximised), never minimised: a minimised start is easily missed.
    setWindowState(placement.State == shell::wsMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

shell::TWindowPlacement TMainForm::CurrentPlacement() const
{
    shell::TWindowPlacement p;
    // The two state bits are tested separately because Qt can set both: a window minimised from
    // maximised is stored as maximised, one minimised from normal as normal.
    const bool maximized = windowState() & Qt::WindowMaximized;
    const bool minimized = windowState() & Qt::WindowMinimized;
    p.State = maximized ? shell::wsMaximized : shell::wsNormal;
    if (maximized || minimized || !isVisible()) {
        p.Left = NormalLeft;
        p.Top = NormalTop;
        p.Width = NormalWidth;
        p.Height = NormalHeight;
    } else {
        // x and y include the window frame while width and height leave it out, which matches what
        // move and resize expect in ApplyPlacement, so the window does not drift from one session
        // to the next.
        p.Left = x();
        p.Top = y();
        p.Width = width();
        p.Height = height();
    }
    return p;
}

// Gathers the current state from the window, actions and panels and writes it out. It must run
// while those widgets still exist, and the commit comes last so that it covers every write made
// through reg.
void TMainForm::FormClose()
{
    // Once disconnected, program and drawing windows activated or closed later no longer trigger
    // UpdateCommandState. The flag keeps a second call from disconnecting again.
    if (RoutingBound_) {
        disconnect(MdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::UpdateCommandState);
        RoutingBound_ = false;
    }
    platform::Registry& reg = *Registry_;
    shell::WriteWindowPlacement(reg, CurrentPlacement());
    for (TDockToolBar* bar : CoolBar->Toolbars()) bar->Store();

    std::vector<std::string> shortcuts;
    shortcuts.reserve(Actions_.size());
    for (const QAction* action : Actions_) shortcuts.push_back(shell::ShortcutToText(action->shortcut()));
    shell::WriteShortcutTexts(reg, shortcuts);

    shell::WritePanelChecks(reg, Action(ActionId::EntityInspectorAction)->isChecked(),
                            Action(ActionId::TaskListAction)->isChecked());
    shell::WriteSplineProperties(reg, Drawing.SplineProps);
    shell::WriteContourTransform(reg, Transform);
    shell::WriteChamferFillet(reg, Drawing.ChamferFilletParam);
    shell::WriteDrawingOptions(reg, Drawing.Options);
    shell::WriteDrawingColors(reg, Drawing.Colors);
    shell::WriteTranslateOptions(reg, TranslateOptions);

    auto& left = LeftPanelSettings_;
    // isHidden is asked rather than isVisible, because a child of a hidden parent is not visible
    // even when it was never hidden itself. With the left panel hidden, a task list that was
    // showing inside it is still stored as shown.
    left.Visible = !LeftPanel->isHidden();
    left.Width = LeftPanel->PreferredWidth;
    left.EntityInspectorVisible = !EntityInspectorPanel->isHidden();
    left.EntityInspectorHeight = EntityInspectorPanel->PreferredHeight;
    left.TaskListVisible = !TaskListPanel->isHidden();
    left.TaskListHeight = TaskListPanel->PreferredHeight;
    left.TaskListToolBar = TaskListToolBarMenuItem->isChecked();
    left.TaskListStatusBar = TaskListStatusBarMenuItem->isChecked();
    BottomSettings_.Visible = !BottomPanel->isHidden();
    BottomSettings_.Height = BottomPanel->PreferredHeight;
    AssistantSettings_.Visible = !AssistantPanel->isHidden();
    AssistantSettings_.Width = AssistantPanel->PreferredWidth;
    shell::WriteAuxWindows(reg, left, BottomSettings_, AssistantSettings_);
    reg.Commit();
}
