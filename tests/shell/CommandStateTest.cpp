/*
 * Feeds hand-made descriptions of the active window to ComputeCommandState and AssistantStateFor
 * and checks the answer: for each command whether it is enabled and whether it is ticked, and a
 * state number for the assistant. Both answers for a command are optional, and an empty one means
 * that the computation has no say about it. Drawing and Program fill in the description for the
 * two kinds of window, and a default TCommandStateInput stands for no window. No real window is
 * opened, so a situation is nothing more than a set of field values.
 */
#include "shell/CommandState.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace shell;
using A = ActionId;

namespace {

// Describes a drawing window; the defaults give an idle one with a single view. The mouse modes
// the tests tell apart are 1 for Zoom Window, 2 to 4 for rotate, scale and shift, 5 as used while
// a contour is built, and 6 to 8 for picking, during which the editing commands are off.
TCommandStateInput Drawing(int mouseMode = 0, bool building = false, int views = 1)
{
    TCommandStateInput in;
    in.kind = ChildKind::Drawing;
    in.mouseMode = mouseMode;
    in.buildingContour = building;
    in.viewCount = views;
    return in;
}

// Describes a program window. The link to a drawing is what brings in the task commands; without
// it only the commands for the text itself remain.
TCommandStateInput Program(bool linked)
{
    TCommandStateInput in;
    in.kind = ChildKind::Program;
    in.linkedDrawing = linked;
    return in;
}

// Treats "no value" like "disabled". Tests that must tell the two apart ask Enabled() directly.
bool On(const TCommandState& s, A id) { return s.Enabled(id).value_or(false); }

} // namespace

// One row per situation: which of a few representative commands are enabled.
struct EnabledCase {
    const char* name;
    TCommandStateInput in;
    // The rows of the table below fill these flags by position, so their order here has to stay
    // the same as the order of the columns there.
    bool addEntity, newContour, finishContour, markTask, moveUp, zoomAll, displaySettings, rotate, showAxes,
        expandViewport, viewDrawing, print, save, cutText;
};

// googletest finds this function by argument-dependent lookup and prints the name of the row in
// its messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const EnabledCase& c, std::ostream* os) { *os << c.name; }

class CommandStateTable : public ::testing::TestWithParam<EnabledCase> {};

TEST_P(CommandStateTable, EnablesCommandsForTheActiveWindow)
{
    const EnabledCase& c = GetParam();
    const TCommandState s = ComputeCommandState(c.in);
    EXPECT_EQ(On(s, A::AddEntityAction), c.addEntity);
    EXPECT_EQ(On(s, A::NewContourAction), c.newContour);
    EXPECT_EQ(On(s, A::FinishContourAction), c.finishContour);
    EXPECT_EQ(On(s, A::MarkTaskAction), c.markTask);
    EXPECT_EQ(On(s, A::MoveUpAction), c.moveUp);
    EXPECT_EQ(On(s, A::ZoomAllAction), c.zoomAll);
    EXPECT_EQ(On(s, A::DisplaySettingsAction), c.displaySettings);
    EXPECT_EQ(On(s, A::DrawingViewRotateAction), c.rotate);
    EXPECT_EQ(On(s, A::ShowAxesAction), c.showAxes);
    EXPECT_EQ(On(s, A::ExpandViewportAction), c.expandViewport);
    EXPECT_EQ(On(s, A::ViewDrawingAction), c.viewDrawing);
    EXPECT_EQ(On(s, A::PrintAction), c.print);
    EXPECT_EQ(On(s, A::SaveAction), c.save);
    EXPECT_EQ(On(s, A::CutTextAction), c.cutText);
    // Follows from the kind of window alone, so it needs no column in the table.
    EXPECT_EQ(s.programMenu, c.in.kind == ChildKind::Program);
}

// Takes any situation and hides the task list in it. Compared with the same row with the list
// shown, only Move Up changes to disabled, for a drawing as well as for a linked program.
TCommandStateInput HiddenTaskList(TCommandStateInput in)
{
    in.taskListShown = false;
    return in;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Windows, CommandStateTable, ::testing::Values(
    //                           add    newC   finC   mark   moveUp zoomA  dispS  rot    axes   expand viewD  print  save   cut
    EnabledCase{"NoWindow", {},  false, false, false, false, false, false, false, false, false, false, false, false, false, false},
    EnabledCase{"DrawingSelect", Drawing(0),
                                 true,  true,  false, true,  true,  true,  true,  true,  true,  false, false, false, true,  false},
    EnabledCase{"DrawingZoom", Drawing(1),
                                 true,  true,  false, true,  true,  true,  true,  true,  true,  false, false, false, true,  false},
    EnabledCase{"DrawingBuilding", Drawing(5, true),
                                 true,  false, true,  true,  true,  true,  true,  true,  true,  false, false, false, true,  false},
    EnabledCase{"DrawingPicking6", Drawing(6),
                                 false, false, false, false, false, false, true,  true,  true,  false, false, false, true,  false},
    EnabledCase{"PickingWhileBuilding", Drawing(7, true),
                                 false, false, false, false, false, false, true,  true,  true,  false, false, false, true,  false},
    EnabledCase{"DrawingPicking8", Drawing(8),
                                 false, false, false, false, false, false, true,  true,  true,  false, false, false, true,  false},
    EnabledCase{"TwoViews", Drawing(0, false, 2),
                                 true,  true,  false, true,  true,  true,  true,  true,  false, true,  false, false, true,  false},
    EnabledCase{"FourViews", Drawing(0, false, 4),
                                 true,  true,  false, true,  true,  true,  true,  true,  false, true,  false, false, true,  false},
    EnabledCase{"TaskListHidden", HiddenTaskList(Drawing(0)),
                                 true,  true,  false, true,  false, true,  true,  true,  true,  false, false, false, true,  false},
    EnabledCase{"LoneProgram", Program(false),
                                 false, false, false, false, false, false, false, false, false, false, false, true,  true,  true},
    EnabledCase{"LinkedProgram", Program(true),
                                 false, false, false, true,  true,  false, false, false, false, false, true,  true,  true,  true},
    EnabledCase{"LinkedProgramNoTaskList", HiddenTaskList(Program(true)),
                                 false, false, false, true,  false, false, false, false, false, false, true,  true,  true,  true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CommandState, ChecksFollowMouseModeAndViews)
{
    // Going through all modes from 0 to 8 also shows that each tick goes out again in every mode
    // but its own. The star needs a value to be there: for a drawing these commands always get a
    // definite tick or none.
    for (int mode = 0; mode <= 8; ++mode) {
        const TCommandState s = ComputeCommandState(Drawing(mode));
        EXPECT_EQ(*s.Checked(A::DrawingViewRotateAction), mode == 2) << mode;
        EXPECT_EQ(*s.Checked(A::DrawingViewScaleAction), mode == 3) << mode;
        EXPECT_EQ(*s.Checked(A::DrawingViewShiftAction), mode == 4) << mode;
    }
    for (int views : {1, 2, 4}) {
        TCommandStateInput in = Drawing(0, false, views);
        // All three flags are on for each number of views, so a tick that is off with two or four
        // views is due to the views and not to the flags.
        in.firstViewAxes = in.firstViewLegend = in.firstViewGrid = true;
        const TCommandState s = ComputeCommandState(in);
        EXPECT_EQ(*s.Checked(A::SingleViewAction), views == 1);
        EXPECT_EQ(*s.Checked(A::TwoViewsAction), views == 2);
        EXPECT_EQ(*s.Checked(A::FourViewsAction), views == 4);
        // Axes, legend and grid belong to a single view only.
        EXPECT_EQ(*s.Checked(A::ShowAxesAction), views == 1);
        EXPECT_EQ(*s.Checked(A::ShowLegendAction), views == 1);
        EXPECT_EQ(*s.Checked(A::ShowGridAction), views == 1);
    }
    // With just the legend flag set, the ticks for axes and grid must stay off: each tick follows
    // its own flag.
    TCommandStateInput in = Drawing(0);
    in.firstViewLegend = true;
    const TCommandState s = ComputeCommandState(in);
    EXPECT_FALSE(*s.Checked(A::ShowAxesAction));
    EXPECT_TRUE(*s.Checked(A::ShowLegendAction));
    EXPECT_FALSE(*s.Checked(A::ShowGridAction));
}

TEST(CommandState, LeavesFileWindowOptionAndHelpCommandsAlone)
{
    // For these commands both answers stay empty, which is different from false: false would
    // switch the command off or take its tick away. No window, a drawing and a linked program are
    // tried, since a rule for one kind of window could set a value by mistake.
    const std::set<A> untouched = {A::NewAction, A::OpenAction, A::ExitAction, A::CascadeAction,
                                   A::CloseAllWindowsAction, A::EntityInspectorAction, A::TaskListAction,
                                   A::AssistantPanelAction, A::LangWizardAction, A::EditorOptionsAction,
                                   A::CustomizeEnvironmentAction, A::HelpContentsAction, A::AboutAction,
                                   A::CompileProgramAction};
    for (const auto& in : {TCommandStateInput{}, Drawing(3), Program(true)}) {
        const TCommandState s = ComputeCommandState(in);
        for (A id : untouched) {
            EXPECT_FALSE(s.Enabled(id).has_value()) << ActionDef(id).name;
            EXPECT_FALSE(s.Checked(id).has_value()) << ActionDef(id).name;
        }
    }
}

// Zoom Window's tick shows whether the active drawing zooms, like Rotate,
// Scale and Shift; after a switch to another drawing it follows that one.
TEST(CommandState, ZoomWindowTickFollowsTheActiveDrawing)
{
    // The optional itself is compared, not its content. An empty one equals neither true nor
    // false, so the last line demands a definite "not ticked" for a program window too, and a tick
    // left by a drawing goes out.
    EXPECT_EQ(ComputeCommandState(Drawing(1)).Checked(A::ZoomWindowAction), true);
    EXPECT_EQ(ComputeCommandState(Drawing(0)).Checked(A::ZoomWindowAction), false);
    EXPECT_EQ(ComputeCommandState(Drawing(2)).Checked(A::ZoomWindowAction), false);
    EXPECT_EQ(ComputeCommandState(Program(true)).Checked(A::ZoomWindowAction), false);
}

// A command without a handler is never offered, whatever the window.
TEST(CommandState, CommandsWithoutAHandlerStayDisabled)
{
    // The bits in handled are on by default, as Copy shows below. Cut would be enabled in this
    // window and About would have no value; clearing their bits turns both into a definite false.
    // Exit keeps its bit and stays without a value.
    TCommandStateInput in = Program(false);
    in.handled.reset(static_cast<std::size_t>(A::CutTextAction));
    in.handled.reset(static_cast<std::size_t>(A::AboutAction));
    const TCommandState s = ComputeCommandState(in);
    EXPECT_EQ(s.Enabled(A::CutTextAction), false);
    EXPECT_EQ(s.Enabled(A::AboutAction), false);
    EXPECT_EQ(s.Enabled(A::CopyTextAction), true);
    EXPECT_FALSE(s.Enabled(A::ExitAction).has_value());
}

TEST(CommandState, DeleteEntityAndCutTextNeverShareTheirKey)
{
    // The command table gives both commands Ctrl+X by default. The key stays unambiguous only as
    // long as no window enables the two together.
    for (const auto& in : {TCommandStateInput{}, Drawing(0), Program(false), Program(true)}) {
        const TCommandState s = ComputeCommandState(in);
        EXPECT_FALSE(On(s, A::DeleteEntityAction) && On(s, A::CutTextAction));
    }
}

TEST(CommandState, RunningTwiceGivesTheSameResult)
{
    // A situation with many rules at work: the shift mode, a contour being built and two views.
    // Both result sets are compared whole, so anything carried over from the first call would
    // show.
    TCommandStateInput in = Drawing(4, true, 2);
    const TCommandState a = ComputeCommandState(in);
    const TCommandState b = ComputeCommandState(in);
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_EQ(a.checked, b.checked);
}

TEST(AssistantState, FollowsTheActiveWindow)
{
    using K = SelectedTaskKind;
    struct Case {
        TCommandStateInput in;
        int state;
    };
    // Adds the two things the assistant looks at besides the mouse mode: the kind of the selected
    // task and the number of selected entities.
    auto drawing = [](int mode, K task, int selected) {
        TCommandStateInput in = Drawing(mode);
        in.selectedTask = task;
        in.selectionCount = selected;
        return in;
    };
    // The rows fix which fact wins. Mode 5 gives 7 even with a contour task and three entities
    // selected. In mode 0 the same task gives 8, so the task counts before the entities; only
    // without a task that matters does the selection decide, 6 with entities and 5 without. The
    // other modes tried, 1 and 6, give 0, and a program window gives 2 with or without a drawing.
    const Case cases[] = {
        {{}, 1},
        {Program(false), 2},
        {Program(true), 2},
        {drawing(0, K::None, 0), 5},
        {drawing(5, K::Contour, 3), 7},         // contour selection comes first
        {drawing(0, K::Contour, 3), 8},
        {drawing(0, K::Procedure, 3), 9},
        {drawing(0, K::Pocket, 0), 9},
        {drawing(0, K::CodeBlock, 0), 9},
        {drawing(0, K::None, 2), 6},
        {drawing(0, K::Mesh, 0), 5},            // a mesh task counts for neither 8 nor 9
        {drawing(0, K::Mesh, 1), 6},
        {drawing(1, K::None, 0), 0},
        {drawing(6, K::None, 0), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(AssistantStateFor(c.in), c.state);
    // The full computation must carry the same number as the direct call for this input.
    EXPECT_EQ(ComputeCommandState(drawing(0, K::Pocket, 0)).assistantState, 9);
}

// The task commands follow the window; the New commands want a drawing
// that is neither building a contour nor picking.
TEST(CommandState, TaskCommandsAndTheNewCommands)
{
    const A taskCommands[] = {A::TranslateTaskAction, A::TranslateMarkedTasksAction, A::TranslateAllTasksAction,
                              A::MarkTaskAction, A::DeleteTaskAction, A::RenameTaskAction, A::CopyTaskAction,
                              A::TaskPropertiesAction};
    struct Case {
        const char* name;
        TCommandStateInput in;
        bool tasks;
    };
    // Linking is what separates the two program rows, and picking is what separates the third
    // drawing row from the first two. Building a contour does not take the task commands away.
    for (const Case& c : {Case{"drawing", Drawing(0), true}, Case{"building", Drawing(5, true), true},
                          Case{"picking", Drawing(7), false}, Case{"linked program", Program(true), true},
                          Case{"free program", Program(false), false}, Case{"none", {}, false}}) {
        const TCommandState s = ComputeCommandState(c.in);
        for (A id : taskCommands) EXPECT_EQ(On(s, id), c.tasks) << c.name << " " << ActionDef(id).name;
    }
    // Building and picking are tried apart, since either one alone has to disable these commands.
    // A linked program does not enable them either, although it has the task commands.
    for (A id : {A::NewContourAction, A::NewCodeBlockAction, A::NewPocketAction, A::NewMeshTaskAction}) {
        EXPECT_TRUE(On(ComputeCommandState(Drawing(0)), id)) << ActionDef(id).name;
        EXPECT_FALSE(On(ComputeCommandState(Drawing(5, true)), id)) << ActionDef(id).name;
        EXPECT_FALSE(On(ComputeCommandState(Drawing(7)), id)) << ActionDef(id).name;
        EXPECT_FALSE(On(ComputeCommandState(Program(true)), id)) << ActionDef(id).name;
    }
    // A new procedure as a new contour: in a drawing, not while one is built.
    EXPECT_TRUE(On(ComputeCommandState(Drawing(0)), A::NewProcedureAction));
    EXPECT_FALSE(On(ComputeCommandState(Drawing(5, true)), A::NewProcedureAction));
    EXPECT_FALSE(On(ComputeCommandState(Program(true)), A::NewProcedureAction));
    // The counterpart to the New commands: while a contour is being built they are off, and
    // finishing it is on offer.
    EXPECT_TRUE(On(ComputeCommandState(Drawing(5, true)), A::FinishContourAction));
}

// Registering a macro asks for a program window and nothing else, so a linked and a free program
// both enable it. Browsing is compared with a definite false instead of going through On(),
// because On() would also report an empty answer as disabled, and an empty answer is allowed here.
TEST(CommandStateMacroLibrary, RegisteringNeedsAProgramWindowBrowsingNothing)
{
    EXPECT_FALSE(On(ComputeCommandState(TCommandStateInput{}), A::RegisterMacroAction));
    EXPECT_FALSE(On(ComputeCommandState(Drawing()), A::RegisterMacroAction));
    EXPECT_TRUE(On(ComputeCommandState(Program(false)), A::RegisterMacroAction));
    EXPECT_TRUE(On(ComputeCommandState(Program(true)), A::RegisterMacroAction));
    // Browsing keeps the state its handler gives it in every situation.
    for (const TCommandStateInput& in : {TCommandStateInput{}, Drawing(), Program(false)})
        EXPECT_NE(ComputeCommandState(in).Enabled(A::BrowseMacroLibraryAction), std::optional<bool>(false));
}
