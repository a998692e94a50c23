// The main window's command state: menus, tool bars, enabled and checked
// commands for the active window, and the panel toggles.
#include "shell/MainForm.h"

#include "drawing/AddEntityForm.h"
#include "contour/Contour.h"
#include "drawing/DisplaySettings.h"
#include "drawing/DrawForm.h"
#include "shell/Assistant.h"
#include "shell/DockToolBar.h"
#include "shell/EditForm.h"
#include "shell/Panel.h"

#include <QAction>

#include <algorithm>
#include <QMdiArea>
#include <QMdiSubWindow>

using shell::ActionId;

namespace {

// Applies the state of the active child window to the main window's menus, tool bars and actions.
// ActiveWindowState takes a snapshot of the current window, whose kind is told by its Tag
// property, and of the task list panel; UpdateCommandState passes it through ComputeCommandState
// and sets the result. Both UpdateCommandState and UpdateAssistantState take a fresh snapshot, so
// they have to run after the change they are to show. The Follow methods work from an action's
// check mark to its panel.
int ChildTag(const QMdiSubWindow* sub)
{
    return sub && sub->widget() ? sub->widget()->property("Tag").toInt() : 0;
}

} // namespace

TDrawForm* TMainForm::ActiveDrawing() const
{
    QMdiSubWindow* sub = MdiArea->currentSubWindow();
    // ChildTag gives 0 for no window, an empty one or a widget without a Tag, so sub is
    // dereferenced only after its tag has matched. This relies on kTag not being 0.
    auto* drawing = ChildTag(sub) == TDrawForm::kTag ? qobject_cast<TDrawForm*>(sub->widget()) : nullptr;
    // A drawing being closed may still be the current child for a moment;
    // no command reaches it then.
    return drawing && !drawing->IsClosed() ? drawing : nullptr;
}

TEditForm* TMainForm::ActiveProgram() const
{
    QMdiSubWindow* sub = MdiArea->currentSubWindow();
    return ChildTag(sub) == TEditForm::kTag ? qobject_cast<TEditForm*>(sub->widget()) : nullptr;
}

shell::TCommandStateInput TMainForm::ActiveWindowState() const
{
    shell::TCommandStateInput in;
    // isHidden asks for the panel's own setting, so a panel inside a hidden parent still counts as
    // shown.
    in.taskListShown = !TaskListPanel->isHidden();
    in.handled = Handled_;
    // Without child windows only the two facts above are filled in; the rest keeps the defaults of
    // the input.
    if (MdiArea->subWindowList().isEmpty()) return in;
    if (const TDrawForm* form = ActiveDrawing()) {
        const TDrawDocument& drawing = form->Document;
        in.kind = shell::ChildKind::Drawing;
        in.mouseMode = form->GetMouseMode();
        in.buildingContour = drawing.Contour != nullptr;
        in.viewCount = drawing.DisplaySettings.ViewCount;
        const TViewData& first = drawing.DisplaySettings.Views[0];
        in.firstViewAxes = first.Axes != 0;
        in.firstViewLegend = first.Legend != 0;
        in.firstViewGrid = first.Grid != 0;
        in.selectionCount = drawing.Selection ? drawing.Selection->GetElementCount() : 0;
        using K = shell::SelectedTaskKind;
        // The first pointer that is set wins: with both a contour and a pocket set, the answer is
        // Contour. TaskListSelectItem clears the current tasks before it sets one.
        in.selectedTask = drawing.CurrentContour     ? K::Contour
                          : drawing.CurrentProcedure ? K::Procedure
                          : drawing.CurrentPocket    ? K::Pocket
                          : drawing.CurrentCodeBlock ? K::CodeBlock
                          : drawing.CurrentMeshTask  ? K::Mesh
                                                     : K::None;
    } else if (const TEditForm* program = ActiveProgram()) {
        in.kind = shell::ChildKind::Program;
        in.linkedDrawing = program->LinkedDrawing != nullptr;
    }
    return in;
}

void TMainForm::UpdateCommandState()
{
    const shell::TCommandState state = shell::ComputeCommandState(ActiveWindowState());
    if (state.programMenu) {
        SetMainMenu(ProgramMenu);
        CoolBar->SelectToolbar(0, 0);
        ContourToolBar->hide();
        DisplayToolBar->hide();
        // Its commands are hidden for the whole run: it shows only while it
        // holds a button that is shown.
        const auto buttons = ProgramToolBar->actions();
        ProgramToolBar->setVisible(ProgramToolBar->Active &&
                                   std::any_of(buttons.begin(), buttons.end(),
                                               [](QAction* a) { return a->isVisible() && !a->isSeparator(); }));
        EditingToolBar->setVisible(EditingToolBar->Active);
    } else {
        SetMainMenu(DrawingMenu);
        CoolBar->SelectToolbar(0, 1);
        EditingToolBar->hide();
        ProgramToolBar->hide();
        // Active decides whether a bar hidden for a program window comes back. This method only
        // reads it, so hiding a bar here isn't recorded as a choice.
        DisplayToolBar->setVisible(DisplayToolBar->Active);
        ContourToolBar->setVisible(ContourToolBar->Active);
    }
    // With a program window active, ActiveDrawing is null and the list is filled for no drawing.
    if (AddEntityForm && AddEntityForm->isVisible()) AddEntityForm->FillLayerList(ActiveDrawing());

    // The arrays in the state run parallel to Actions_. An empty entry leaves that action's
    // enabled or checked state as it stands.
    for (std::size_t i = 0; i < Actions_.size(); ++i) {
        if (state.enabled[i]) Actions_[i]->setEnabled(*state.enabled[i]);
        if (state.checked[i]) Actions_[i]->setChecked(*state.checked[i]);
    }
    // Called on another thread, this method leaves the assistant as it is.
    if (std::this_thread::get_id() == MainThreadId) UpdateAssistantState();
}

void TMainForm::UpdateAssistantState() { Assistant->ChangeState(shell::AssistantStateFor(ActiveWindowState())); }

// Going through the action flips its check mark before its handler runs, so menu and panel stay in
// step.
void TMainForm::EntityInspectorActionExecute() { Action(ActionId::EntityInspectorAction)->trigger(); }

void TMainForm::TaskListActionExecute() { Action(ActionId::TaskListAction)->trigger(); }

void TMainForm::AssistantPanelActionExecute() { Action(ActionId::AssistantPanelAction)->trigger(); }

void TMainForm::FollowEntityInspector()
{
    const bool shown = Action(ActionId::EntityInspectorAction)->isChecked();
    EntityInspectorPanel->setVisible(shown);
    if (shown) LeftPanel->show();
    // The splitter between the two panels shows only while both do.
    if (EntityInspectorPanel->isHidden() && TaskListPanel->isHidden()) LeftPanel->hide();
}

void TMainForm::FollowTaskList()
{
    // The panel is set first because UpdateLeftPanel reads its hidden state.
    TaskListPanel->setVisible(Action(ActionId::TaskListAction)->isChecked());
    UpdateLeftPanel();
}

// isHidden holds each panel's own setting even while LeftPanel is hidden. isVisible would then be
// false for both panels, and the left panel could not open again through this test.
void TMainForm::UpdateLeftPanel()
{
    // The splitter fills the left panel with whichever panel is shown and shows
    // its handle only between two.
    LeftPanel->setVisible(!EntityInspectorPanel->isHidden() || !TaskListPanel->isHidden());
}

void TMainForm::FollowAssistantPanel()
{
    AssistantPanel->setVisible(Action(ActionId::AssistantPanelAction)->isChecked());
}
