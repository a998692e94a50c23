// The procedure's path builders: face milling and position patterns as
// tables of elements, and the values each builder refuses.
#include "tasks/CalcException.h"
#include "tests/support/MessageScript.h"
#include "tests/tasks/ProcedureFixture.h"

#include <cfenv>
#include <cmath>

using namespace proctest;

namespace {

using Rows = std::vector<Row>;
const double R2 = std::sqrt(2.0) / 2;

// Face 0: corner (0, 0), length 200, width 100, angle 0, overrun 5, tool
// 20 at 50 %, machining at -2, lift 5, feed 300; clearance as given.
std::vector<double> FaceOneWay(double clearance)
{
    return {0, 0, 200, 100, 0, 5, 20, 50, clearance, -2, 5, 300};
}

} // namespace

TEST_F(Procedures, FaceOneWayCutsNinePassesTenToNinetyAcross)
{
    for (const double clearance : {50.0, 10.0, E}) {
        SCOPED_TRACE(clearance);
        const Rows rows = Build(0, FaceOneWay(clearance));
        // Before every pass: across at the safety level (50), at rapid down
        // to the clearance (Z + lift without one), and down beside the face
        // at the feed. After it, up to the safety level again: the face
        // stands higher than the lift for all the procedure knows.
        const double level = clearance == E ? 3 : clearance;
        // Width 100, tool 20 at 50 %: nine passes 10 apart span it, the
        // tool's edge flush with both sides.
        Rows expected = {{'r', -15, 10, 50}};
        if (level < 50) expected.push_back({'r', -15, 10, level});
        for (const Row& row : Rows{{'f', -15, 10, -2, 300}, {'f', 215, 10, -2, 300}}) expected.push_back(row);
        for (int i = 1; i <= 8; ++i) {
            const double y = 10 + 10 * i;
            expected.push_back({'r', 215, y - 10, 50});
            expected.push_back({'r', -15, y, 50});
            if (level < 50) expected.push_back({'r', -15, y, level});
            expected.push_back({'f', -15, y, -2, 300});
            expected.push_back({'f', 215, y, -2, 300});
        }
        expected.push_back({'r', 215, 90, level});
        EXPECT_EQ(rows, expected);
    }
}

TEST_F(Procedures, FaceOneWayTurnsWithItsAngle)
{
    // At 90° the passes run along Y and step to -X: the first one 10 off
    // the reference edge, the next 20 further, where a width of 40 ends.
    const Rows rows = Build(0, {0, 0, 10, 40, 90, 0, 20, 100, 50, 0, 5, 100});
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0], (Row{'r', -10, -10, 50}));
    EXPECT_EQ(rows[2], (Row{'f', -10, 20, 0, 100}));
    EXPECT_EQ(rows[4], (Row{'r', -30, -10, 50}));
}

TEST_F(Procedures, FaceAlternatingRunsBackAndForth)
{
    // Width 40, tool 20 at 50 %: s 10, three passes at 10 ... 30 from the
    // corner line span it, the tool's edge flush with both sides.
    const Rows rows = Build(1, {0, 0, 100, 40, 0, 0, 20, 50, 50, -1, 250});
    const Rows expected = {
        {'r', -10, 10, 50},    {'f', -10, 10, -1, 250}, {'f', 110, 10, -1, 250},
        {'r', 110, 20, -1},    {'r', 110, 20, -1},    {'f', -10, 20, -1, 250},
        {'r', -10, 30, -1},    {'r', -10, 30, -1},    {'f', 110, 30, -1, 250},
        {'r', 110, 30, 50},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(Procedures, FaceCircleSmallerThanTheToolIsOnePassThroughTheCentre)
{
    // R 5, tool 20: one pass at the centre's Y, overrun 2: Rc = 17.
    const Rows rows = Build(2, {100, 50, 5, 2, 20, 50, 30, 0, 400});
    const Rows expected = {
        {'r', 83, 50, 50}, {'r', 83, 50, 30}, {'f', 83, 50, 0, 400}, {'f', 117, 50, 0, 400}, {'r', 117, 50, 30},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(Procedures, FaceCircleLargerThanTheToolAlternates)
{
    // R 15, tool 20 at 100 %, overrun 10: 2R / s rounds to 2; c = 10,
    // Rc = 35; the loop passes lie at Y + 10 and Y + 30.
    const Rows rows = Build(2, {0, 0, 15, 10, 20, 100, 10, 0, 200});
    ASSERT_EQ(rows.size(), 4u + 2 * 4 + 1);
    const double h0 = std::sqrt(1225.0 - 100), h2 = std::sqrt(1225.0 - 900);
    EXPECT_EQ(rows[0], (Row{'r', -h0, -10, 50}));
    EXPECT_EQ(rows[1], (Row{'r', -h0, -10, 10}));
    EXPECT_EQ(rows[3], (Row{'f', h0, -10, 0, 200}));
    EXPECT_EQ(rows[4], (Row{'r', 35, -10, 0}));
    EXPECT_EQ(rows[5], (Row{'r', 35, 10, 0}));
    EXPECT_EQ(rows[7], (Row{'f', -h0, 10, 0, 200}));
    EXPECT_EQ(rows[8], (Row{'r', -35, 10, 0}));
    EXPECT_EQ(rows[9], (Row{'r', -35, 30, 0}));
    EXPECT_EQ(rows[11], (Row{'f', h2, 30, 0, 200}));
    EXPECT_EQ(rows.back(), (Row{'r', h2, 30, 10}));
    // Without the overrun the last pass would lie wholly beside the circle
    // the tool moves round (Rc = 25): it is left out, and the pass at
    // Y + 10 is the last.
    const Rows bare = Build(2, {0, 0, 15, 0, 20, 100, 10, 0, 200});
    ASSERT_EQ(bare.size(), 4u + 4 + 1);
    EXPECT_EQ(bare[7], (Row{'f', -std::sqrt(625.0 - 100), 10, 0, 200}));
    EXPECT_EQ(bare.back(), (Row{'r', -std::sqrt(625.0 - 100), 10, 10}));
}

TEST_F(Procedures, FaceMillingRefusesWhatCannotBeCut)
{
    ExpectRefused({
        {"negative width", 0, {0, 0, 200, -1, 0, 5, 20, 50, 50, -2, 5, 300}},
        {"negative length", 0, {0, 0, -1, 100, 0, 5, 20, 50, 50, -2, 5, 300}},
        {"negative lift", 0, {0, 0, 200, 100, 0, 5, 20, 50, 50, -2, -5, 300}},
        {"zero stepover", 0, {0, 0, 200, 100, 0, 5, 20, 0, 50, -2, 5, 300}},
        {"tiny stepover", 0, {0, 0, 200, 100, 0, 5, 20, 0.001, 50, -2, 5, 300}},
        {"zero diameter", 0, {0, 0, 200, 100, 0, 5, 0, 50, 50, -2, 5, 300}},
        {"empty feed", 0, {0, 0, 200, 100, 0, 5, 20, 50, 50, -2, 5, E}},
        {"feed cut short by the count", 0, {0, 0, 200, 100, 0, 5, 20, 50, 50, -2, 5}},
        {"empty machining Z", 0, {0, 0, 200, 100, 0, 5, 20, 50, 50, E, 5, 300}},
        {"zero stepover", 1, {0, 0, 100, 20, 0, 0, 20, 0, 50, -1, 250}},
        {"negative diameter", 1, {0, 0, 100, 20, 0, 0, -20, 50, 50, -1, 250}},
        {"zero feed", 1, {0, 0, 100, 20, 0, 0, 20, 50, 50, -1, 0}},
        {"empty clearance", 1, {0, 0, 100, 20, 0, 0, 20, 50, E, -1, 250}},
        {"zero radius", 2, {0, 0, 0, 0, 20, 50, 10, 0, 200}},
        {"negative radius", 2, {0, 0, -5, 0, 20, 50, 10, 0, 200}},
        {"zero stepover", 2, {0, 0, 15, 0, 20, 0, 10, 0, 200}},
        {"empty feed", 2, {0, 0, 15, 0, 20, 50, 10, 0, E}},
        {"a width past every bound", 0, {0, 0, 200, 1e300, 0, 5, 20, 50, 50, -2, 5, 300}},
        {"a width that needs too many passes", 0, {0, 0, 200, 1e8, 0, 5, 20, 50, 50, -2, 5, 300}},
    });
}

TEST_F(Procedures, LinePatternVisitsEachComputedPointOnce)
{
    const Rows rows = Build(15, {5, 5, 90, 10, 3});
    const Rows expected = {{'r', 5, 5, 100}, {'r', 5, 15, 100}, {'r', 5, 25, 100}};
    EXPECT_EQ(rows, expected);
}

TEST_F(Procedures, ParallelogramPatternGoesRoundOnce)
{
    const Rows rows = Build(16, {0, 0, E, E, 10, 20, 3, 2});
    const Rows expected = {{'r', 0, 0, 100},  {'r', 10, 0, 100}, {'r', 20, 0, 100},
                           {'r', 20, 20, 100}, {'r', 10, 20, 100}, {'r', 0, 20, 100}};
    EXPECT_EQ(rows, expected);
    // A second angle of 0 means 90 too; a larger frame has a fourth side.
    EXPECT_EQ(Build(16, {0, 0, 0, 0, 10, 20, 3, 2}), expected);
    EXPECT_EQ(Build(16, {0, 0, E, E, 10, 10, 2, 3}).size(), 6u);
    EXPECT_FALSE(Builds(16, {0, 0, E, E, 10, 20, 3, 1}));
    EXPECT_FALSE(Builds(16, {0, 0, E, E, 10, 20, 1, 3}));
}

TEST_F(Procedures, GridPatternsRunRowsOneWayOrSerpentine)
{
    const Rows grid = Build(17, {0, 0, E, 10, 5, 3, 2});
    const Rows oneWay = {{'r', 0, 0, 100}, {'r', 10, 0, 100}, {'r', 20, 0, 100},
                         {'r', 0, 5, 100}, {'r', 10, 5, 100}, {'r', 20, 5, 100}};
    EXPECT_EQ(grid, oneWay);
    const Rows serpentine = Build(18, {0, 0, E, 10, 5, 3, 3});
    const Rows back = {{'r', 0, 0, 100},  {'r', 10, 0, 100}, {'r', 20, 0, 100},
                       {'r', 20, 5, 100}, {'r', 10, 5, 100}, {'r', 0, 5, 100},
                       {'r', 0, 10, 100}, {'r', 10, 10, 100}, {'r', 20, 10, 100}};
    EXPECT_EQ(serpentine, back);
    EXPECT_FALSE(Builds(17, {0, 0, E, 10, 5, 3, 1}));
    EXPECT_FALSE(Builds(18, {0, 0, E, 10, 5, 1, 3}));
    EXPECT_FALSE(Builds(17, {0, 0, E, E, 5, 3, 2}));
}

TEST_F(Procedures, RectanglePatternTurnsToTheSideOfItsSign)
{
    const Rows left = Build(19, {0, 0, 20, 10, 3, 2, E});
    const Rows expectedLeft = {{'r', 0, 0, 100},  {'r', 10, 0, 100}, {'r', 20, 0, 100},
                               {'r', 20, 10, 100}, {'r', 10, 10, 100}, {'r', 0, 10, 100}};
    EXPECT_EQ(left, expectedLeft);
    // σ -1: the counts and lengths change places and the first side runs
    // along Y; the frame turns right.
    const Rows right = Build(19, {0, 0, 20, 10, 3, 2, -1});
    const Rows expectedRight = {{'r', 0, 0, 100},  {'r', 0, 10, 100}, {'r', 10, 10, 100},
                                {'r', 20, 10, 100}, {'r', 20, 0, 100}, {'r', 10, 0, 100}};
    EXPECT_EQ(right, expectedRight);
    EXPECT_EQ(Build(19, {0, 0, 20, 30, 3, 4, 1}).size(), 3u + 3 + 2 + 2);
    for (double sigma : {0.0, 2.0, 0.5, -0.5})
        EXPECT_FALSE(Builds(19, {0, 0, 20, 10, 3, 2, sigma})) << sigma;
    EXPECT_FALSE(Builds(19, {0, 0, 20, 10, 1, 2, 1}));
}

TEST_F(Procedures, CirclePatternsSpaceTheirPositionsByAngle)
{
    const Rows full = Build(20, {0, 0, 10, 0, 4});
    const Rows quarters = {{'r', 10, 0, 100}, {'r', 0, 10, 100}, {'r', -10, 0, 100}, {'r', 0, -10, 100}};
    EXPECT_EQ(full, quarters);
    const Rows back = Build(21, {0, 0, 10, E, 30, -3});
    const double c30 = std::cos(30 * 3.14159265358979323846 / 180) * 10;
    const Rows clockwise = {{'r', 10, 0, 100}, {'r', c30, -5, 100}, {'r', 5, -c30, 100}};
    EXPECT_EQ(back, clockwise);
    EXPECT_EQ(Build(21, {0, 0, 10, 45, 90, 2}), (Rows{{'r', 10 * R2, 10 * R2, 100}, {'r', -10 * R2, 10 * R2, 100}}));
    EXPECT_FALSE(Builds(21, {0, 0, 10, 0, 30, 0}));
    EXPECT_FALSE(Builds(20, {0, 0, 10, 0, 0}));
    EXPECT_FALSE(Builds(20, {0, 0, 10, E, 4}));
}

TEST_F(Procedures, CyclesBuildNoPathButCheckTheirWords)
{
    // 24 (G81): I R Z F.
    EXPECT_TRUE(Builds(24, {10, 2, -5, 100}));
    EXPECT_TRUE(Build(24, {10, 2, -5, 100}).empty());
    EXPECT_FALSE(Builds(24, {10, 2, -5}));         // shorter than its words
    EXPECT_FALSE(Builds(24, {10, E, -5, 100}));    // R empty
    EXPECT_FALSE(Builds(24, {10, -5, -5, 100}));   // R not above Z
    // 26 (G83): I R Z U V F, the peck U above 0.
    EXPECT_TRUE(Builds(26, {10, 2, -20, 3, 0, 100}));
    EXPECT_FALSE(Builds(26, {10, 2, -20, 0, 0, 100}));
    // 30 (G87) reads eight values.
    EXPECT_TRUE(Builds(30, {0, 0, 2, -10, 1, 0, 0.5, 80}));
    EXPECT_FALSE(Builds(30, {0, 0, 2, -10, 1, 0, 0.5}));
}

TEST_F(Procedures, NumbersWithoutABuilderFail)
{
    for (int number : {-1, 34, 100, -128}) EXPECT_FALSE(Builds(number, {0, 0, 0, 0, 0})) << number;
}

TEST_F(Procedures, ARefusedBuildIsReportedOnceAndLeavesAnEmptyBuiltPath)
{
    testsupport::MessageScript script;
    auto p = Make(15, {0, 0, 0, 10, 5});
    ASSERT_TRUE(p->BuildPath(false));
    EXPECT_EQ(p->GetElementCount(), 5);
    EXPECT_TRUE(script.Texts().empty());
    p->SetParams({0, 0, 0, E, 5});
    EXPECT_FALSE(p->BuildPath(false));
    EXPECT_EQ(p->GetElementCount(), 0);
    EXPECT_TRUE(p->PathBuilt());
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Texts()[0],
              "One or more of the procedure parameters are specified incorrectly. This prevents the procedure from "
              "being calculated. Please specify parameters again. The value refused is P (empty).");
    EXPECT_EQ(script.Requests()[0].flags, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    // An empty path leaves the extents empty.
    EXPECT_EQ(p->extentMinX, std::numeric_limits<double>::max());
    EXPECT_EQ(p->extentMaxY, -std::numeric_limits<double>::max());
}

// The refusal names the value it refuses, by the letter the dialog shows
// it under, and what it holds: a bottom above the top, a tool without a
// diameter, a pocket no wider than its tool, a stepover that comes out
// below a thousandth, an empty value; and for values that would make a path
// of more than a million moves, the value the path grows with.
TEST_F(Procedures, ARefusalNamesTheValueItRefusesAndWhatItHolds)
{
    struct Case {
        int number;
        std::vector<double> values;
        std::string named;
    };
    const std::vector<Case> cases = {
        {4, {0, 0, 60, 40, E, 0, 3, E, 10, 50, E, 300, E, E}, "The value refused is B (3)."},
        {33, {0, 0, 20, E, 0, -4, 2, 0, 40, E, E, 300, E}, "The value refused is D (0)."},
        {3, {0, 0, 5, E, 0, -4, 2, 10, 50, E, E, 300, E, E}, "The value refused is R (5)."},
        {3, {0, 0, 20, E, 0, -4, 2, 10, 0.005, E, E, 300, E, E}, "The value refused is S (0.005)."},
        {15, {0, 0, 0, E, 5}, "The value refused is P (empty)."},
        {3, {0, 0, 20, E, 0, -4, 1e-6, 10, 50, E, E, 300, E, E}, "The value refused is Q (1E-6)."},
        {15, {0, 0, 0, 1, 2e6}, "The value refused is N (2000000): with it the path would take more than 1000000 moves."},
        // A groove whose depth steps pass as levels, its moves to and from
        // them taking the path past the bound: its depth step is named, not
        // its empty start level beside it.
        {14, {0, 0, 10, E, 5, 0, -50000, E, 0.1, 300},
         "The value refused is Q (0.1): with it the path would take more than 1000000 moves."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        testsupport::MessageScript script;
        auto p = Make(c.number, c.values);
        EXPECT_FALSE(p->BuildPath(false));
        ASSERT_EQ(script.Texts().size(), 1u);
        const std::string text = script.Texts()[0];
        EXPECT_EQ(text.rfind("One or more of the procedure parameters are specified incorrectly.", 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), c.named.size())), c.named) << text;
    }
}

TEST_F(Procedures, ExtentsTakeInThePathAndTheBuildStartsAtTheInitialPoint)
{
    auto p = Make(15, {0, 0, 0, 10, 3});
    p->position = TPointEx(500, 500, 500);
    ASSERT_TRUE(p->BuildPath(true));
    const auto& first = dynamic_cast<const TGeomObject&>(*p->GetElement(0));
    EXPECT_EQ(first.start.x, 10);
    EXPECT_EQ(first.start.y, 20);
    EXPECT_LE(p->extentMinX, 0);
    EXPECT_GE(p->extentMaxX, 20);
    EXPECT_LE(p->extentMinY, 0);
    EXPECT_GE(p->extentMaxY, 20);
}

TEST_F(Procedures, AssignMakesAnIndependentCopyOfValuesAndPath)
{
    auto source = Make(20, {0, 0, 10, 0, 4});
    source->toolNumber = 7;
    source->cutCond.spindle = -300;
    source->state = TTask::StateTranslated;
    ASSERT_TRUE(source->BuildPath(true));
    TProcedure copy("", "", &doc);
    copy.Assign(*source, true);
    EXPECT_EQ(copy.name, "Copy of P");
    EXPECT_EQ(copy.procedureNumber, 20);
    EXPECT_EQ(copy.toolNumber, 7);
    EXPECT_EQ(copy.cutCond.spindle, -300);
    EXPECT_EQ(PathRows(copy), PathRows(*source));
    EXPECT_FALSE(copy.PathBuilt());
    copy.SetParams({1, 2, 3});
    EXPECT_EQ(source->Param(2), 10);
    EXPECT_EQ(source->ParamCount(), 5);
}

TEST(CalcErrors, CheckedFunctionsRaiseForEveryReportedError)
{
    EXPECT_THROW(calc::Sqrt(-1), ECalcException);
    EXPECT_THROW(calc::Acos(1.5), ECalcException);
    EXPECT_THROW(calc::Asin(-1.5), ECalcException);
    EXPECT_THROW(calc::Log(0), ECalcException);
    EXPECT_THROW(calc::Pow(10, 400), ECalcException);    // overflow
    EXPECT_THROW(calc::Pow(10, -400), ECalcException);   // underflow
    EXPECT_THROW(calc::Divide(1, 0), ECalcException);
    EXPECT_THROW(calc::Sin(INFINITY), ECalcException);
    EXPECT_EQ(calc::Sqrt(4), 2);
    EXPECT_EQ(calc::Acos(1), 0);
    try {
        calc::Sqrt(-4);
    } catch (const ECalcException& e) {
        EXPECT_STREQ(e.what(), "");
    }
}

TEST(CalcErrors, TheGuardSeesFaultsOfPlainArithmetic)
{
    volatile double zero = 0;
    calc::TFloatGuard guard;
    EXPECT_NO_THROW(guard.Check());
    volatile double x = 1 / zero;
    (void)x;
    EXPECT_THROW(guard.Check(), ECalcException);
}
