// A procedure's NC text in the bundled ISO dialect, line for line: the
// frame, the rapid to the safety level, tool and spindle, the path or the
// cycle block.
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/NcTestDialect.h"
#include "tests/tasks/ProcedureFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace proctest;
using Lines = std::vector<std::string>;

namespace {

// The load is checked with EXPECT, not ASSERT, because ASSERT only works in a function that
// returns void. A failed load is therefore recorded, but the definition is still returned and the
// test runs on with it.
std::unique_ptr<TLangDefFile> IsoMilling()
{
    auto lang = std::make_unique<TLangDefFile>(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
    EXPECT_TRUE(lang->Load(nullptr));
    return lang;
}

// Holds one dialect and one output that gathers text across calls. A test that compares several
// outputs makes its own nctest::Target on the same lang, so that its line indices start from an
// empty program.
struct Translation : Procedures {
    Translation() : lang(IsoMilling()), target(*lang) {}
    // The result of BuildPath is ignored on purpose: a refused procedure must still go through
    // Translate, which writes its frame. A total of 0 means the procedure's own output count,
    // raised to at least 1 so that a procedure with no elements to count never passes a zero
    // total. The lines returned are everything in target so far, not only this procedure's.
    Lines Translate(TProcedure& p, int total = 0)
    {
        p.BuildPath(true, lang.get());
        int done = 0;
        p.Translate(target.out, done, total > 0 ? total : std::max(p.GetOutputCount(), 1));
        translated = done;
        return target.Lines();
    }
    // Must stay declared before target: members are initialised in this order, and target is
    // constructed from *lang.
    std::unique_ptr<TLangDefFile> lang;
    nctest::Target target;
    int translated = 0;
};

} // namespace

// Values 0, 10 and 3 at the end give three positions 10 apart: X0, X10 and X20. The first move
// carries Z100, the height of the fixture's initial point, although the tool has just gone to the
// safety level of 50. Words already in force are not repeated, so G0 appears only in the Z50 line,
// and the later positions write X alone.
TEST_F(Translation, PathBetweenMarkersAfterSafetyLevelToolAndSpindle)
{
    auto p = Make(15, {0, 0, 0, 10, 3});
    p->toolNumber = 3;
    p->cutCond.spindle = 1200;
    const Lines expected = {
        "(^Task Start: P^)",
        "G0 Z50. ",
        "M6 T3. ",
        "",
        "M3 S1200. ",
        "X0. Y0. Z100. ",
        "X10. ",
        "X20. ",
        "(^Task End: P^)",
    };
    EXPECT_EQ(Translate(*p), expected);
    // One count for each path element: the three rapids. The safety level, tool and spindle lines
    // are not counted.
    EXPECT_EQ(translated, 3);
    EXPECT_EQ(p->state, TTask::StateTranslated);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Translation, ToolChangeOnlyForAToolAndSpindleOnlyForASpeed)
{
    struct Case {
        int tool;
        double spindle;
        Lines head;  // what stands between the safety level and the cycle
    };
    const std::vector<Case> cases = {
        {-1, 0.0005, {}},
        {0, 0, {"M6 T0. ", ""}},
        {-1, -500, {"M4 S500. "}},
        {12, 800, {"M6 T12. ", "", "M3 S800. "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        nctest::Target fresh(*lang);
        auto p = Make(24, {10, 2, -5, 100});
        p->toolNumber = c.tool;
        p->cutCond.spindle = c.spindle;
        p->BuildPath(true, lang.get());
        int done = 0;
        p->Translate(fresh.out, done, 1);
        Lines expected = {"(^Task Start: P^)", "G0 Z50. "};
        expected.insert(expected.end(), c.head.begin(), c.head.end());
        expected.push_back("G81 R2. Z-5. F100.");
        expected.push_back("(^Task End: P^)");
        EXPECT_EQ(fresh.Lines(), expected);
        // A cycle has no path elements, so translating it leaves the running count where it was.
        EXPECT_EQ(done, 0);
    }
}

TEST_F(Translation, CycleBlockFollowsTheDialectsWords)
{
    auto p = Make(24, {10, 2, -5, 100});
    EXPECT_EQ(Translate(*p)[2], "G81 R2. Z-5. F100.");

    // Without spaces the words run together.
    lang->AddSpaces = false;
    nctest::Target tight(*lang);
    int done = 0;
    p->Translate(tight.out, done, 1);
    EXPECT_EQ(tight.Lines()[2], "G81R2.Z-5.F100.");
    // The definition is shared with the targets below, whose expected blocks have spaces.
    lang->AddSpaces = true;

    // The dwell goes as P, the peck as Q; what the control does not list
    // stays out.
    struct Case {
        int number;
        std::vector<double> values;
        std::string block;
    };
    // In row 30 the values are I 1, J 7, R 2, Z -20, U 0.2, V 4, D 0.5 and F 90: U goes out as Q,
    // D as P, and I, J and V are left out. In row 22 the dwell of 0.5 is dropped as well, since
    // G73 lists no P, whereas G76 in row 23 keeps it.
    const std::vector<Case> cases = {
        {22, {1, 2, -20, 3, 4, 0.5, 90}, "G73 R2. Z-20. Q3. F90."},
        {23, {1, 2, -20, 0.2, 4, 0.5, 90}, "G76 R2. Z-20. Q0.2 P0.5 F90."},
        {25, {1, 2, -20, 0.5, 90}, "G82 R2. Z-20. P0.5 F90."},
        {26, {1, 2, -20, 3, 4, 90}, "G83 R2. Z-20. Q3. F90."},
        {27, {1, 2, -20, 45, 0.5, 90}, "G84 R2. Z-20. P0.5 F90."},
        {28, {1, 2, -20, 90}, "G85 R2. Z-20. F90."},
        {29, {1, 2, -20, 0.5, 90}, "G86 R2. Z-20. P0.5 F90."},
        {30, {1, 7, 2, -20, 0.2, 4, 0.5, 90}, "G87 R2. Z-20. Q0.2 P0.5 F90."},
        {31, {1, 2, -20, 0.5, 90}, "G88 R2. Z-20. P0.5 F90."},
        {32, {1, 2, -20, 0.5, 90}, "G89 R2. Z-20. P0.5 F90."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        nctest::Target fresh(*lang);
        auto cycle = Make(c.number, c.values);
        ASSERT_TRUE(cycle->BuildPath(true, lang.get()));
        cycle->Translate(fresh.out, done, 1);
        EXPECT_EQ(fresh.Lines()[2], c.block);
    }
}

// With no G87 in the definition to select or rename words, each value goes out under its own
// letter, in the order of the values and with zeros included: V0. is written, not skipped.
TEST_F(Translation, ADialectWithoutTheCycleKeepsEveryWord)
{
    const auto plain = nctest::Dialect();
    nctest::Target fresh(*plain);
    auto p = Make(30, {0, 7, 2, -10, 1, 0, 0.5, 80});
    ASSERT_TRUE(p->BuildPath(true, plain.get()));
    int done = 0;
    p->Translate(fresh.out, done, 1);
    EXPECT_EQ(fresh.Lines()[2], "G87 I0. J7. R2. Z-10. U1. V0. D0.5 F80.");
    // There an empty V is written too, so it refuses to build.
    p->SetParams({0, 7, 2, -10, 1, E, 0.5, 80});
    EXPECT_FALSE(p->BuildPath(true, plain.get()));
    // The same values build for the ISO dialect, whose G87 has no word for V: an empty value
    // matters only where it would be written. This is why BuildPath needs the dialect that the
    // text is meant for.
    EXPECT_TRUE(p->BuildPath(true, lang.get()));
}

// Only the rapid and the cycle block take a number, 10 and 15, which leaves 20 as the next one.
// The two marker comments take none.
TEST_F(Translation, CycleBlockIsNumberedAndOneUndoStep)
{
    target.out.autoBlockNumbers = true;
    target.editor.BlockNumberFrom = 10;
    target.editor.BlockNumberStep = 5;
    auto p = Make(24, {10, 2, -5, 100});
    const Lines lines = Translate(*p);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "N10 G0 Z50. ");
    EXPECT_EQ(lines[2], "N15 G81 R2. Z-5. F100.");
    EXPECT_EQ(target.editor.BlockNumberFrom, 20);

    // The block is recorded: undone at once, it goes in one step and leaves
    // the line it stood on.
    nctest::Target fresh(*lang);
    fresh.editor.InsertStringEx("(^Task Start: P^)", false, false, false, false);
    // Called directly, so neither frame nor safety rapid is written and the block is the only text
    // after the marker. The procedure was already built by Translate above.
    p->WriteCannedCycle(fresh.out);
    EXPECT_EQ(fresh.Lines(), (Lines{"(^Task Start: P^)", "G81 R2. Z-5. F100."}));
    fresh.editor.Undo();
    EXPECT_EQ(fresh.Lines(), (Lines{"(^Task Start: P^)", ""}));
    // Empty after a single Undo: the block was one step, and the marker put in by hand left none
    // of its own.
    EXPECT_TRUE(fresh.editor.UndoStack.Empty());
}

// Progress is a percentage of the total passed in, not of this procedure's own elements. With 25
// elements and a total of 50, it is told at 0, 10 and 20 elements as 0, 20 and 40. The end, at 25
// elements, is not a multiple of ten and is not told.
TEST_F(Translation, ProgressAfterEveryTenthElement)
{
    auto p = Make(15, {0, 0, 0, 1, 25});
    Translate(*p, 50);
    EXPECT_EQ(target.progress, (std::vector<int>{0, 20, 40}));
    EXPECT_EQ(translated, 25);
}

// The empty fourth value is the spacing of the positions, so there is no path. The task still ends
// up as translated.
TEST_F(Translation, ARefusedProcedureWritesItsFrameAlone)
{
    auto p = Make(15, {0, 0, 0, E, 3});
    const Lines expected = {"(^Task Start: P^)", "G0 Z50. ", "(^Task End: P^)"};
    EXPECT_EQ(Translate(*p), expected);
    EXPECT_EQ(p->state, TTask::StateTranslated);
}

namespace {

// A whole program around the translated procedures: start, absolute metric
// mode, the procedures' text, end.
struct RealControl : Translation {
    // Every procedure must build unless refusals are expected.
    std::string Program(std::vector<std::unique_ptr<TProcedure>>& procedures, bool refusals = false)
    {
        const auto& codes = lang->PostProcessor.Elements;
        target.editor.InsertStringEx(lang->ProgStart, true, false, false, false);
        target.editor.InsertStringEx(codes[bfAbsoluteMode].Code + " " + codes[bfMetricSystem].Code, true, false,
                                     false, false);
        // One count runs on through all the procedures, as each call to Translate adds its own
        // elements to it.
        int done = 0;
        for (auto& p : procedures) {
            // Built right before its translation and with the same dialect, because a cycle's
            // check depends on the words that dialect writes.
            const bool built = p->BuildPath(true, lang.get());
            EXPECT_TRUE(built || refusals) << int(p->procedureNumber);
            p->Translate(target.out, done, 1000);
            target.editor.InsertStringEx({}, true, false, false, false);
        }
        target.editor.InsertStringEx(lang->ProgEnd, true, false, false, false);
        std::string text;
        for (const std::string& line : target.Lines()) text += line + "\r\n";
        return text;
    }
};

} // namespace

// The tools and speeds vary so that the control also meets a change to tool 0, procedures without
// a tool change, an M4 start and patterns without any spindle command.
TEST_F(RealControl, FaceMillingAndPatternsRunOnTheInterpreter)
{
    std::vector<std::unique_ptr<TProcedure>> procedures;
    auto add = [&](int number, std::vector<double> values, int tool = 1, double spindle = 2000) {
        procedures.push_back(Make(number, std::move(values)));
        procedures.back()->toolNumber = tool;
        procedures.back()->cutCond.spindle = spindle;
    };
    add(0, {0, 0, 200, 100, 0, 5, 20, 50, 50, -2, 5, 300});
    // The empty value stands where the line above has an overlap of 50, and the count below
    // expects the same nine passes from it.
    add(0, {0, 0, 200, 100, 30, 5, 20, 50, E, -2, 5, 300}, 2, -1500);
    add(1, {0, 0, 100, 40, 45, 0, 20, 50, 50, -1, 250}, 0);
    add(2, {0, 0, 15, 10, 20, 100, 10, 0, 200}, -1);
    add(15, {0, 0, 30, 10, 3}, -1, 0);
    add(16, {0, 0, E, E, 10, 20, 3, 3}, -1, 0);
    add(17, {0, 0, 10, 10, 5, 3, 2}, -1, 0);
    add(18, {0, 0, E, 10, 5, 3, 3}, -1, 0);
    add(19, {0, 0, 20, 10, 3, 2, -1}, -1, 0);
    add(20, {0, 0, 10, 0, 4}, -1, 0);
    add(21, {0, 0, 10, E, 30, -3}, -1, 0);
    const std::string program = Program(procedures);
    const auto run = testsupport::RunRs274(program);
    ASSERT_TRUE(run.ok) << run << "\n" << program;
    int feeds = 0;
    for (const auto& m : testsupport::Rs274Moves(run))
        if (m.kind == testsupport::Rs274Move::Kind::Feed) ++feeds;
    // Each pass, and each move down to a pass: nine passes over a width
    // of 100 and three over 40 with a 20 tool at 50 %, the one-way ones
    // each coming down, the alternating ones down once.
    EXPECT_EQ(feeds, 2 * 9 + 2 * 9 + 4 + 4);
}

TEST_F(RealControl, DrillingCyclesRunOnTheInterpreter)
{
    // 23 (G76) is threading and 30 (G87) back boring with I, J, K on this
    // interpreter: their blocks are checked as text above.
    std::vector<std::unique_ptr<TProcedure>> procedures;
    const std::vector<std::pair<int, std::vector<double>>> cycles = {
        {22, {1, 2, -20, 3, 4, 0.5, 90}}, {24, {10, 2, -5, 100}},       {25, {1, 2, -20, 0.5, 90}},
        {26, {1, 2, -20, 3, 4, 90}},      {27, {1, 2, -20, 45, 0.5, 90}}, {28, {1, 2, -20, 90}},
        {29, {1, 2, -20, 0.5, 90}},       {31, {1, 2, -20, 0.5, 90}},   {32, {1, 2, -20, 0.5, 90}},
    };
    for (const auto& [number, values] : cycles) {
        procedures.push_back(Make(number, values));
        procedures.back()->toolNumber = 3;
        procedures.back()->cutCond.spindle = 800;
    }
    const std::string program = Program(procedures);
    const auto run = testsupport::RunRs274(program);
    ASSERT_TRUE(run.ok) << run << "\n" << program;
}

// A cycle that its check refuses writes its frame alone, as a refused path
// does: no block with a value that is not there (which came out as the
// 39-digit empty value) ever reaches the control.
TEST_F(RealControl, ARefusedCycleWritesItsFrameAlone)
{
    struct Case {
        const char* what;
        int number;
        std::vector<double> values;
    };
    const std::vector<Case> refused = {
        {"no depth", 24, {10, 2, E, 100}},
        {"no feed", 28, {1, 2, -20, E}},
        {"retract plane below the bottom", 25, {1, -30, -20, 0.5, 90}},
        {"a peck that makes no progress", 26, {1, 2, -20, 0, 4, 90}},
        {"fewer values than the cycle reads", 32, {1, 2, -20}},
    };
    std::vector<std::unique_ptr<TProcedure>> procedures;
    // An accepted cycle goes first as the counterpart: its frame must hold the block that the
    // others lack. It also shifts the indices, so procedure i belongs to refused[i - 1].
    procedures.push_back(Make(24, {10, 2, -5, 100}));
    for (const Case& c : refused) procedures.push_back(Make(c.number, c.values));
    for (std::size_t i = 0; i < procedures.size(); ++i) {
        // Make names every procedure "P"; distinct names let each frame be found by its start
        // marker.
        procedures[i]->name = "P" + std::to_string(i);
        procedures[i]->toolNumber = 3;
        procedures[i]->cutCond.spindle = 800;
    }
    const std::string program = Program(procedures, true);
    EXPECT_EQ(program.find("3.4028"), std::string::npos) << program;
    const Lines lines = target.Lines();
    for (std::size_t i = 0; i < procedures.size(); ++i) {
        const std::string name = "P" + std::to_string(i);
        const auto start = std::find(lines.begin(), lines.end(), "(^Task Start: " + name + "^)");
        ASSERT_NE(start, lines.end()) << name;
        // Tool change and spindle start are written for a refused cycle too. As the lines are
        // compared in one unbroken run, an end marker straight after the spindle line proves that
        // no block came between.
        Lines expected = {"(^Task Start: " + name + "^)", "G0 Z50. ", "M6 T3. ", "", "M3 S800. "};
        if (i == 0) expected.push_back("G81 R2. Z-5. F100.");
        expected.push_back("(^Task End: " + name + "^)");
        SCOPED_TRACE(i == 0 ? "accepted" : refused[i - 1].what);
        EXPECT_EQ(Lines(start, start + std::ptrdiff_t(expected.size())), expected);
        EXPECT_EQ(procedures[i]->state, TTask::StateTranslated);
    }
    const auto run = testsupport::RunRs274(program);
    ASSERT_TRUE(run.ok) << run << "\n" << program;
}

TEST_F(RealControl, PocketsAndSlotsRunOnTheInterpreterAlongTheirPaths)
{
    std::vector<std::unique_ptr<TProcedure>> procedures;
    // Except for 14, each number appears twice, to cover both signs of a size or angle and values
    // both given and left empty. All of them must build, as Program is called without allowing
    // refusals.
    const std::vector<std::pair<int, std::vector<double>>> cases = {
        {3, {0, 0, 20, 10, 0, -5, 2, 10, 50, E, 0.5, 300, 100, 150}},
        {3, {0, 0, -6, E, 0, -5, 2, 10, 50, E, E, 300, E, E}},
        {4, {0, 0, 60, 40, 10, 0, -5, 2, 10, 50, 1, 300, 100, 200}},
        {4, {0, 0, 12, 40, E, 0, -5, 2, 10, 50, 2, 300, 100, 200}},
        {5, {100, 50, 10, 20, 0, -3, 8, 200, E}},
        {5, {100, 50, -10, E, 0, -3, 8, 200, 50}},
        {6, {0, 0, 10, E, E, 20, -2, 8, 100}},
        {6, {0, 0, -10, 3, 6, 20, -2, 8, 100}},
        {7, {0, 0, 20, 0, 5, E, E, 20, -1, 10, 100}},
        {7, {10, 10, 30, 40, -4, 2, 3, 20, -1, 6, 100}},
        {8, {0, 0, 40, 20, E, 10, 0, -4, 10, 50, E, 2, 100, E}},
        {8, {0, 0, 40, -30, 30, E, 0, -3, 10, 40, 1, 1.5, 100, 60}},
        {9, {0, 0, 30, 20, E, E, 0, -4, 10, 50, E, E, 2, 100}},
        {9, {5, 5, 40, -30, 15, 10, 0, -3, 8, 40, 1, 2, 1.5, 120}},
        {10, {0, 0, 50, 20, 0, 90, E, 0, -4, 10, 50, E, 2, 100}},
        {10, {0, 0, 60, -24, 120, 30, 10, 0, -3, 8, 40, 1, 1.5, 90}},
        {11, {0, 0, 40, 10, E, E, 0, -2, 6, 100, E}},
        {11, {0, 0, 40, -10, 30, 10, 0, -2, 6, 100, 50}},
        {12, {0, 0, 30, 12, E, E, 5, -3, 8, 2, 100}},
        {12, {0, 0, 30, -12, 45, 10, 5, -3, 8, 2, 100}},
        {13, {0, 0, 50, 10, 0, 90, E, 0, -2, 6, 100, E}},
        {13, {0, 0, 50, -10, 90, 0, 10, 0, -2, 6, 100, 40}},
        {14, {0, 0, 20, 30, 10, 0, -0.25, E, E, 80}},
        {33, {0, 0, 20, E, 0, -5, E, 10, 40, E, E, 300, E}},
        {33, {0, 0, 20, 10, 0, -4, 2, 10, 40, 30, 1, 300, 100}},
    };
    for (const auto& [number, values] : cases) {
        procedures.push_back(Make(number, values));
        procedures.back()->toolNumber = 1;
        procedures.back()->cutCond.spindle = 2000;
    }
    const std::string program = Program(procedures);
    const auto run = testsupport::RunRs274(program);
    ASSERT_TRUE(run.ok) << run << "\n" << program;

    // Every arc of the paths, in order, is an arc of the control's run with
    // the same centre and end.
    std::vector<Row> arcs;
    // The paths are read only after Program, which is what builds them.
    for (const auto& p : procedures)
        for (const Row& row : PathRows(*p))
            if (row.kind == 'w' || row.kind == 'c') arcs.push_back(row);
    std::vector<testsupport::Rs274Move> ran;
    for (const auto& move : testsupport::Rs274Moves(run))
        if (move.kind == testsupport::Rs274Move::Kind::Arc) ran.push_back(move);
    // Keeps the comparison below from passing on a handful of arcs, should the builders stop
    // producing them.
    EXPECT_GT(arcs.size(), 150u);
    // A whole turn of a path runs as two halves round its centre: the first
    // half ends opposite the start, the second where the path's arc ends.
    const auto endsAt = [](const testsupport::Rs274Move& move, const Row& arc) {
        return std::abs(move.end.x - arc.x) <= 0.001 && std::abs(move.end.y - arc.y) <= 0.001;
    };
    ASSERT_GE(ran.size(), arcs.size());
    // i walks the arcs of the paths and j those of the run. j gets one further ahead at each whole
    // turn, which the control reports as two moves.
    std::size_t j = 0;
    for (std::size_t i = 0; i < arcs.size(); ++i, ++j) {
        SCOPED_TRACE(testing::Message() << "arc " << i << ": " << arcs[i]);
        // Steps over the first half of a whole turn. For a turn from (10, 0) round (0, 0) the run
        // holds ends at (-10, 0) and then (10, 0): the first does not match the path's end, the
        // second does, and the centre agrees, so j moves to the second half. The centre test keeps
        // an unrelated arc from being skipped, and the bounds test comes first because ran[j + 1]
        // is read.
        if (j + 1 < ran.size() && !endsAt(ran[j], arcs[i]) && endsAt(ran[j + 1], arcs[i]) &&
            std::abs(ran[j].centreFirst - arcs[i].cx) <= 0.001 && std::abs(ran[j].centreSecond - arcs[i].cy) <= 0.001)
            ++j;
        // ASSERT, since the checks below index ran[j].
        ASSERT_LT(j, ran.size());
        EXPECT_NEAR(ran[j].end.x, arcs[i].x, 0.001);
        EXPECT_NEAR(ran[j].end.y, arcs[i].y, 0.001);
        EXPECT_NEAR(ran[j].end.z, arcs[i].z, 0.001);
        EXPECT_NEAR(ran[j].centreFirst, arcs[i].cx, 0.001);
        EXPECT_NEAR(ran[j].centreSecond, arcs[i].cy, 0.001);
        // A negative turn is clockwise, the path's kind 'w'.
        EXPECT_EQ(ran[j].turn < 0, arcs[i].kind == 'w');
    }
    // No arc of the run is left over, so the control made none that the paths do not have.
    EXPECT_EQ(j, ran.size());
}
