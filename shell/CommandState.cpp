/*
 * Works out from one snapshot of the active window which commands are enabled, which are ticked
 * and which assistant state applies. ComputeCommandState reduces the input to a few flags, sets
 * whole groups of commands from them, then switches off the commands without a handler. Nothing is
 * kept between calls, so the caller needs a new result whenever the window's state changes.
 */
#include "shell/CommandState.h"

#include <initializer_list>

namespace shell {

namespace {

using A = ActionId;

// Overwrites and does not combine: if an id stood in two groups, the later call would win, so keep
// each id in one group.
void Enable(TCommandState& s, std::initializer_list<A> ids, bool value)
{
    for (A id : ids) s.enabled[static_cast<std::size_t>(id)] = value;
}

void Check(TCommandState& s, A id, bool value) { s.checked[static_cast<std::size_t>(id)] = value; }

} // namespace

// The first match wins: mouse mode 5, then the kind of the selected task, then the selection, then
// the other mouse modes. A drawing in mode 0 with a contour task and three selected entities gives
// 8, not 6.
int AssistantStateFor(const TCommandStateInput& in)
{
    switch (in.kind) {
    case ChildKind::Drawing:
        if (in.mouseMode == 5) return 7;
        if (in.selectedTask == SelectedTaskKind::Contour) return 8;
        if (in.selectedTask == SelectedTaskKind::Procedure || in.selectedTask == SelectedTaskKind::Pocket ||
            in.selectedTask == SelectedTaskKind::CodeBlock)
            return 9;
        if (in.selectionCount > 0) return 6;
        // Reached with no entity selected: mode 2 gives 0, mode 0 gives 5.
        if (in.mouseMode != 0) return 0;
        return 5;
    case ChildKind::Program: return 2;
    case ChildKind::None: break;
    }
    return 1;
}

TCommandState ComputeCommandState(const TCommandStateInput& in)
{
    const bool drawing = in.kind == ChildKind::Drawing;
    const bool program = in.kind == ChildKind::Program;
    const bool anyWindow = in.kind != ChildKind::None;
    const bool linkedProgram = program && in.linkedDrawing;
    // Modes 6 to 8 switch off the editing and task tools, while the view commands further down
    // depend on drawing alone and stay enabled.
    const bool picking = drawing && in.mouseMode >= 6 && in.mouseMode <= 8;
    const bool building = drawing && in.buildingContour;
    const bool oneView = drawing && in.viewCount == 1;
    const bool drawingTools = drawing && !picking;
    // A linked program gets the task commands as well; picking is false there, since it requires a
    // drawing.
    const bool taskTools = (drawing || linkedProgram) && !picking;

    // Commands that no group below names, such as NewAction, keep their initial value here unless
    // handled rules them out.
    TCommandState s;
    s.programMenu = program;

    Enable(s, {A::AddEntityAction, A::DeleteEntityAction, A::InsertChamferAction, A::InsertFilletAction,
               A::BuildSplineAction, A::ContourTransformAction, A::SelectAllEntitiesAction},
           drawingTools);
    Enable(s, {A::NewContourAction, A::NewPocketAction, A::NewProcedureAction, A::NewCodeBlockAction,
               A::NewMeshTaskAction},
           drawingTools && !building);
    Enable(s, {A::MarkTaskAction, A::TranslateTaskAction, A::TranslateAllTasksAction,
               A::TranslateMarkedTasksAction, A::DeleteTaskAction, A::RenameTaskAction, A::CopyTaskAction,
               A::TaskPropertiesAction},
           taskTools);
    Enable(s, {A::MoveUpAction, A::MoveDownAction}, taskTools && in.taskListShown);
    // Complements the NewContourAction group: in a drawing that is not picking, exactly one of the
    // two groups is enabled.
    Enable(s, {A::FinishContourAction, A::CancelContourAction}, building && !picking);
    Enable(s, {A::SelectNextAction, A::UnselectPrevAction, A::SelectAllContourAction}, drawingTools);
    Enable(s, {A::WorkParamsAction, A::ZoomWindowAction, A::ZoomAllAction, A::EditLayersAction,
               A::EditLinetypeAction, A::DrawingLimitsAction},
           drawingTools);
    Enable(s, {A::ViewProgramAction, A::ProgramFileNameAction, A::DisplaySettingsAction}, drawing);

    Enable(s, {A::DrawingViewRotateAction, A::DrawingViewScaleAction, A::DrawingViewShiftAction,
               A::SingleViewAction, A::TwoViewsAction, A::FourViewsAction},
           drawing);
    Check(s, A::DrawingViewRotateAction, drawing && in.mouseMode == 2);
    Check(s, A::DrawingViewScaleAction, drawing && in.mouseMode == 3);
    Check(s, A::DrawingViewShiftAction, drawing && in.mouseMode == 4);
    // The tick follows the active drawing, not the last command chosen.
    Check(s, A::ZoomWindowAction, drawing && in.mouseMode == 1);
    Check(s, A::SingleViewAction, oneView);
    Check(s, A::TwoViewsAction, drawing && in.viewCount == 2);
    Check(s, A::FourViewsAction, drawing && in.viewCount == 4);

    // With two or four views these are disabled and unticked whatever the firstView fields say,
    // and ExpandViewportAction is offered instead.
    Enable(s, {A::ShowAxesAction, A::ShowLegendAction, A::ShowGridAction}, oneView);
    Check(s, A::ShowAxesAction, oneView && in.firstViewAxes);
    Check(s, A::ShowLegendAction, oneView && in.firstViewLegend);
    Check(s, A::ShowGridAction, oneView && in.firstViewGrid);
    Enable(s, {A::ExpandViewportAction}, drawing && !oneView);

    Enable(s, {A::ViewDrawingAction}, linkedProgram);
    Enable(s, {A::RegisterMacroAction, A::PrintAction}, program);
    Enable(s, {A::SaveAction, A::SaveAsAction, A::SaveAllAction}, anyWindow);
    Enable(s, {A::UndoTextAction, A::CutTextAction, A::CopyTextAction, A::PasteTextAction, A::SelectAllTextAction,
               A::DeleteTextLineAction, A::MakeUppercaseAction, A::MakeLowercaseAction, A::AddBlockNumbersAction,
               A::RemoveBlockNumbersAction, A::AddSpacesAction, A::RemoveSpacesAction, A::FindTextAction,
               A::ReplaceTextAction, A::SearchTextAgainAction, A::GoToLineAction},
           program);

    // A command nobody handles yet is never offered.
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (!in.handled[i]) s.enabled[i] = false;

    // Depends on the window input alone, so a command switched off for lack of a handler does not
    // change the assistant state.
    s.assistantState = AssistantStateFor(in);
    return s;
}

} // namespace shell
