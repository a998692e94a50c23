// A drilling cycle followed by a position pattern, translated through the
// task list in the bundled ISO dialect and run on the interpreter: one hole
// at each position of the pattern and none anywhere else, however the two
// are translated; a cycle or a pattern on its own writes what it always did.
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Procedure.h"
#include "tasks/TaskList.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/DrilledHoles.h"
#include "tests/tasks/IsoWorkbench.h"
#include "tests/tasks/NcTestDialect.h"
#include "tests/tasks/ProcedureFixture.h"
#include "tests/tasks/TaskListFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Plenwork::TProcedure;
using proctest::E;
using tasklisttest::Lines;
using testsupport::Rs274Move;

namespace {

struct Values {
    int number;
    std::vector<double> values;
};

// The cycles the table runs: G81 drills in one feed, G83 in pecks.
const Values Drill{24, {10, 2, -5, 100}};
const Values PeckDrill{26, {1, 2, -12, 3, 4, 90}};
constexpr double DrillBottom = -5, PeckBottom = -12;

// Every pattern kind, with distinct positions.
const std::vector<Values>& Patterns()
{
    static const std::vector<Values> patterns = {
        {15, {0, 0, 30, 10, 3}},
        {16, {0, 0, E, E, 10, 20, 3, 3}},
        {17, {0, 0, 10, 10, 5, 3, 2}},
        {18, {0, 0, E, 10, 5, 3, 3}},
        {19, {0, 0, 20, 10, 3, 2, -1}},
        {20, {50, 40, 30, 0, 4}},
        {21, {0, 0, 10, E, 30, -3}},
    };
    return patterns;
}

// The drawing of a cycle and its pattern, its safety level at 25.
struct Workbench : tasklisttest::IsoWorkbench {
    Workbench() : IsoWorkbench(25) {}
    TProcedure& Add(const std::string& name, const Values& v, int tool = -1, double spindle = 0)
    {
        return AddProcedure(name, v.number, v.values, tool, spindle);
    }
};

// The positions a pattern visits: the ends of its path's moves.
std::vector<TPointEx> Positions(const TProcedure& pattern)
{
    std::vector<TPointEx> positions;
    for (const proctest::Row& row : proctest::PathRows(pattern)) positions.emplace_back(row.x, row.y, 0);
    return positions;
}

// Runs the program and checks where it drills (DrillsExactlyAt).
::testing::AssertionResult DrillsExactly(const std::string& program, const std::vector<TPointEx>& holes,
                                         double bottom)
{
    const auto run = testsupport::RunRs274(program);
    if (!run.ok) return ::testing::AssertionFailure() << run << "\n" << program;
    const ::testing::AssertionResult drilled = drilltest::DrillsExactlyAt(run, holes, bottom);
    if (!drilled) return ::testing::AssertionFailure() << drilled.message() << "\n" << program;
    return drilled;
}

} // namespace

TEST(PatternDrilling, EveryPatternAfterACycleDrillsEachPositionOnce)
{
    for (const auto& [cycle, bottom] : {std::pair{Drill, DrillBottom}, std::pair{PeckDrill, PeckBottom}}) {
        for (const Values& pattern : Patterns()) {
            SCOPED_TRACE(testing::Message() << "cycle " << cycle.number << ", pattern " << pattern.number);
            Workbench bench;
            bench.Add("Drill", cycle, 1, 1200);
            const TProcedure& holes = bench.Add("Holes", pattern);
            bench.list.TranslateAllTasks();
            ASSERT_GT(holes.GetElementCount(), 1);
            EXPECT_TRUE(DrillsExactly(bench.Program(), Positions(holes), bottom));
            // The pattern's blocks name positions only: a Z word would be
            // the cycle's new bottom, a motion code its end.
            const Lines text = bench.TaskText("Holes");
            ASSERT_GE(text.size(), 3u);
            for (std::size_t i = 1; i + 2 < text.size(); ++i) {
                EXPECT_EQ(text[i].find_first_not_of("XY-.0123456789 "), std::string::npos) << text[i];
            }
            EXPECT_EQ(text[text.size() - 2], "G80 ");
        }
    }
}

// The blocks of the pair, before the program runs (the example of the
// procedure dialog's help page): the cycle goes to the first position at
// the safety level, the pattern names the others and cancels the cycle;
// neither the pattern's tool nor its spindle is written inside the cycle.
TEST(PatternDrilling, TheCycleStartsAtTheFirstPositionAndThePatternContinuesIt)
{
    Workbench bench;
    bench.Add("Drill", {24, {E, 2, -10, 100}}, 1, 1200);
    const TProcedure& pattern = bench.Add("Holes", {20, {50, 40, 30, 0, 6}}, 2, 3000);
    bench.list.TranslateAllTasks();
    const Lines drill = {
        "(^Task Start: Drill^)", "G0 Z25. ", "M6 T1. ", "", "M3 S1200. ", "G0 X80. Y40. ", "G81 R2. Z-10. F100.",
        "(^Task End: Drill^)",
    };
    const Lines holes = {
        "(^Task Start: Holes^)", "X65. Y65.981 ", "X35. ", "X20. Y40. ", "X35. Y14.019 ", "X65. ", "G80 ",
        "(^Task End: Holes^)",
    };
    EXPECT_EQ(bench.TaskText("Drill"), drill);
    EXPECT_EQ(bench.TaskText("Holes"), holes);
    EXPECT_TRUE(DrillsExactly(bench.Program(), Positions(pattern), -10));
}

// Translate All, Translate Marked and Translate Task in either order: the
// program never drills where the pattern has no position; the pattern
// continues the cycle whenever the cycle's text stands directly above its
// own, and is positioning alone otherwise.
TEST(PatternDrilling, EveryWayOfTranslatingThePairDrillsOnlyAtItsPositions)
{
    const Values circle{20, {50, 40, 30, 0, 4}};
    Workbench all;
    all.Add("Drill", Drill, 1, 1200);
    const TProcedure& pattern = all.Add("Holes", circle);
    all.list.TranslateAllTasks();
    const std::vector<TPointEx> holes = Positions(pattern);
    ASSERT_EQ(holes.size(), 4u);
    const Lines complete = all.Text();
    EXPECT_TRUE(DrillsExactly(all.Program(), holes, DrillBottom));
    // Again: the old texts go, the same program comes.
    all.list.TranslateAllTasks();
    EXPECT_EQ(all.Text(), complete);

    // The same drawing each way: its program records it alike.
    const std::string drawing = all.host.drawing.KeptIdentity;
    {
        Workbench marked;
        marked.host.drawing.KeptIdentity = drawing;
        marked.Add("Drill", Drill, 1, 1200);
        marked.Add("Holes", circle);
        marked.TranslateTask(0);  // the cycle first, then the pattern marked alone
        marked.rows.selected = 1;
        marked.list.MarkTask();
        marked.list.TranslateMarkedTasks();
        EXPECT_EQ(marked.Text(), complete);
    }

    Workbench single;
    single.host.drawing.KeptIdentity = drawing;
    single.Add("Drill", Drill, 1, 1200);
    single.Add("Holes", circle);
    // The pattern alone: positioning moves, no hole.
    single.TranslateTask(1);
    EXPECT_TRUE(DrillsExactly(single.Program(), {}, DrillBottom));
    EXPECT_EQ(single.TaskText("Holes")[1], "G0 Z25. ");
    // The cycle then drills the first position; the pattern's text below
    // it still begins with its move up, which ends the cycle.
    single.TranslateTask(0);
    EXPECT_TRUE(DrillsExactly(single.Program(), {holes[0]}, DrillBottom));
    // The pattern translated again continues the cycle.
    single.TranslateTask(1);
    EXPECT_EQ(single.Text(), complete);
    // The cycle translated again keeps its place above it.
    single.TranslateTask(0);
    EXPECT_EQ(single.Text(), complete);

    // The cycle's text gone by hand: the pattern drills nothing.
    single.host.editor.DeleteTask("Drill", 0, false);
    single.TranslateTask(1);
    EXPECT_EQ(single.TaskText("Holes")[1], "G0 Z25. ");
    EXPECT_TRUE(DrillsExactly(single.Program(), {}, DrillBottom));
}

// A cycle without a pattern after it, and a pattern after no accepted cycle,
// write what they write alone; a cycle whose pattern has no position drills
// nowhere rather than where the tool happens to stand.
TEST(PatternDrilling, WithoutItsPartnerEachWritesWhatItWritesAlone)
{
    const Values circle{20, {50, 40, 30, 0, 4}};
    const Values face{0, {0, 0, 20, 10, 0, 5, 20, 50, 50, -2, 5, 300}};
    // Each text as a task list of that task alone writes it.
    Lines drillAlone, holesAlone;
    {
        Workbench one;
        one.Add("Drill", Drill, 1, 1200);
        one.list.TranslateAllTasks();
        drillAlone = one.TaskText("Drill");
        Workbench other;
        other.Add("Holes", circle);
        other.list.TranslateAllTasks();
        holesAlone = other.TaskText("Holes");
    }
    EXPECT_EQ(drillAlone[5], "G81 R2. Z-5. F100.");
    EXPECT_EQ(holesAlone[1], "G0 Z25. ");

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Values>> tasks;
        bool drills;  // at the cycle's place alone
    };
    const std::vector<Case> cases = {
        {"a cycle before face milling", {{"Drill", Drill}, {"Face", face}}, true},
        {"a pattern after face milling", {{"Face", face}, {"Holes", circle}}, false},
        {"a pattern after a refused cycle", {{"Drill", {24, {10, 2, E, 100}}}, {"Holes", circle}}, false},
        {"a cycle and a pattern apart", {{"Drill", Drill}, {"Face", face}, {"Holes", circle}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workbench bench;
        for (const auto& [name, values] : c.tasks) {
            TProcedure& p = bench.Add(name, values, name == "Drill" ? 1 : -1, name == "Drill" ? 1200 : 0);
            // Built beforehand, a refusal is not reported again.
            p.BuildPath(true, &bench.host.lang);
        }
        bench.list.TranslateAllTasks();
        EXPECT_TRUE(testsupport::Rs274Accepts(bench.Program()));
        if (c.drills) {
            EXPECT_EQ(bench.TaskText("Drill"), drillAlone);
        }
        if (bench.host.drawing.Tasks.back()->name == "Holes") {
            EXPECT_EQ(bench.TaskText("Holes"), holesAlone);
        }
    }

    // A pattern after the pattern of a cycle is a pattern alone.
    Workbench two;
    two.Add("Drill", Drill, 1, 1200);
    const TProcedure& pattern = two.Add("Holes", circle);
    two.Add("More", {15, {0, 0, 0, 10, 3}});
    two.list.TranslateAllTasks();
    const std::vector<TPointEx> holes = Positions(pattern);
    EXPECT_EQ(two.TaskText("More")[1], "G0 Z25. ");
    EXPECT_TRUE(DrillsExactly(two.Program(), holes, DrillBottom));

    // A pattern whose values are refused leaves its cycle nothing to drill.
    Workbench refused;
    refused.Add("Drill", Drill, 1, 1200);
    EXPECT_FALSE(refused.Add("Holes", {20, {50, 40, 30, 0, E}}).BuildPath(true, &refused.host.lang));
    refused.list.TranslateAllTasks();
    EXPECT_EQ(refused.TaskText("Drill"),
              (Lines{"(^Task Start: Drill^)", "G0 Z25. ", "M6 T1. ", "", "M3 S1200. ", "(^Task End: Drill^)"}));
    EXPECT_TRUE(DrillsExactly(refused.Program(), {}, DrillBottom));
}

// A dialect that lists neither the cycle nor its cancel code: the cycle
// keeps every word, the positions follow without a code and nothing cancels
// the cycle there (the next rapid does); without modal addresses each
// position names both coordinates.
TEST(PatternDrilling, ADialectWithoutTheCancelCodeWritesNone)
{
    const auto plain = nctest::Dialect({.modalAddresses = false});
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    drawing.SafetyLevel = 25;
    auto make = [&](const std::string& name, const Values& v) {
        auto p = std::make_unique<TProcedure>(name, "", &drawing, plain.get());
        p->procedureNumber = static_cast<int8_t>(v.number);
        p->SetParams(v.values);
        p->cutCond.spindle = 0;
        TProcedure* made = p.get();
        drawing.Tasks.push_back(std::move(p));
        return made;
    };
    TProcedure* drill = make("Drill", Drill);
    TProcedure* holes = make("Holes", {15, {0, 0, 0, 10, 3}});
    nctest::Target target(*plain);
    int done = 0;
    for (TProcedure* p : {drill, holes}) {
        p->PrepareTranslation(*plain);
        p->Translate(target.out, done, 10);
        target.editor.InsertStringEx({}, true, false, false, false);
    }
    const Lines expected = {
        "(^Task Start: Drill^)", "G00 Z25. ",         "G00 X0. Y0. ",          "G81 I10. R2. Z-5. F100.",
        "(^Task End: Drill^)",   "(^Task Start: Holes^)", "X10. Y0. ", "X20. Y0. ", "(^Task End: Holes^)", "",
    };
    EXPECT_EQ(target.Lines(), expected);
    EXPECT_EQ(done, 3);
}
