// The pocket and slot builders (3 to 14, 33) as tables of elements from
// their edge cases, and the values each refuses.
#include "tests/tasks/ProcedureFixture.h"

#include <algorithm>
#include <cmath>

using namespace proctest;

namespace {

using Rows = std::vector<Row>;

// The rows of the given kinds only.
Rows Only(const Rows& rows, const std::string& kinds)
{
    Rows out;
    for (const Row& r : rows)
        if (kinds.find(r.kind) != std::string::npos) out.push_back(r);
    return out;
}

// The z of every plunge: feed moves along Z alone that go down.
std::vector<double> Levels(const Rows& rows)
{
    std::vector<double> levels;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].kind == 'f' && rows[i].z < rows[i - 1].z - 1e-9 && Near(rows[i].x, rows[i - 1].x) &&
            Near(rows[i].y, rows[i - 1].y))
            levels.push_back(rows[i].z);
    return levels;
}

} // namespace

TEST_F(Procedures, CircularPocketWidensByCirclesAndLiftsAtTheBottom)
{
    // R 20, D 10, 50 %, top 0, bottom -5, 2 a pass: circles at 5, 10, 15.
    const std::vector<double> values = {0, 0, 20, 10, 0, -5, 2, 10, 50, E, E, 300, 100, E};
    const Rows rows = Build(3, values);
    ASSERT_FALSE(rows.empty());
    // Over the centre at the safety level, down at rapid to C.
    EXPECT_EQ(rows[0], (Row{'r', 0, 0, 50}));
    EXPECT_EQ(rows[1], (Row{'r', 0, 0, 10}));
    EXPECT_EQ(Levels(rows), (std::vector<double>{-2, -4, -5}));
    const Rows circles = Only(rows, "wc");
    ASSERT_EQ(circles.size(), 9u);
    const double radii[] = {5, 10, 15};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(circles[i], (Row{'w', radii[i], 0, -2, 300 * radii[i] / (5 + radii[i]), 0, 0}));
        EXPECT_EQ(circles[6 + i].z, -5);
    }
    // The bottom: up 0.5 at the cutting feed, back to the centre, retract.
    const std::size_t n = rows.size();
    EXPECT_EQ(rows[n - 3], (Row{'f', 15, 0, -4.5, 300}));
    EXPECT_EQ(rows[n - 2], (Row{'r', 0, 0, -4.5}));
    EXPECT_EQ(rows[n - 1], (Row{'r', 0, 0, 10}));

    // Counter-clockwise for a negative radius, the same circles.
    std::vector<double> ccw = values;
    ccw[2] = -20;
    const Rows back = Only(Build(3, ccw), "wc");
    ASSERT_EQ(back.size(), 9u);
    for (const Row& r : back) EXPECT_EQ(r.kind, 'c');

    // A finishing stock stops the circles short, then the finishing circle
    // and a move inward by the stock.
    std::vector<double> stock = values;
    stock[10] = 0.5;
    stock[13] = 150;
    const Rows finished = Build(3, stock);
    const Rows arcs = Only(finished, "wc");
    ASSERT_EQ(arcs.size(), 10u);
    EXPECT_NEAR(arcs[2].x, 14.5, 1e-9);
    EXPECT_EQ(arcs.back(), (Row{'w', 15, 0, -5, 150 * 15 / 20.0, 0, 0}));
    EXPECT_EQ(finished[finished.size() - 2], (Row{'f', 14.5, 0, -5, 150}));
}

TEST_F(Procedures, CircularPocketSmallerThanTheWideningCirclesFinishesEveryLevel)
{
    // r0 = 1: no widening circle fits a stepover of 5.
    const Rows rows = Build(3, {0, 0, 6, E, 0, -5, 2, 10, 50, E, E, 300, E, E});
    EXPECT_EQ(Levels(rows), (std::vector<double>{-2, -4, -5}));
    const Rows arcs = Only(rows, "wc");
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_EQ(arcs[0], (Row{'w', 1, 0, -2, 300 / 6.0, 0, 0}));
    // Down at rapid to the top (no clearance given), and the empty plunge
    // feed takes the cutting feed.
    EXPECT_EQ(rows[1], (Row{'r', 0, 0, 0}));
    EXPECT_EQ(rows[2], (Row{'f', 0, 0, -2, 300}));
}

TEST_F(Procedures, RectangularPocketCutsRectanglesFromTheInsideOut)
{
    // 60 x 40, D 10, 50 %: four rectangles at 3, 2, 1, 0 steps of 30/7.
    const std::vector<double> values = {0, 0, 60, 40, 10, 0, -2, E, 10, 50, E, 300, E, E};
    const Rows rows = Build(4, values);
    // Across at the safety level, down at rapid to C, the plunge, the
    // rectangles, the move off the wall and the retract.
    ASSERT_EQ(rows.size(), 2u + 1 + 4 * 5 + 1 + 1);
    EXPECT_EQ(rows[1], (Row{'r', 0, 0, 10}));
    const double step = 30.0 / 7;
    for (int j = 3, k = 0; j >= 0; --j, ++k) {
        const double d = j * step;
        const std::size_t at = 3 + 5 * std::size_t(k);
        EXPECT_EQ(rows[at], (Row{'f', -25 + d, -15 + d, -2, 300})) << j;
        EXPECT_EQ(rows[at + 1], (Row{'f', 25 - d, -15 + d, -2, 0})) << j;
        EXPECT_EQ(rows[at + 2], (Row{'f', 25 - d, 15 - d, -2, 0})) << j;
    }
    EXPECT_EQ(rows[rows.size() - 2], (Row{'f', -24, -14, -2, 0}));

    // An empty or zero stepover is 50 %.
    for (double stepover : {E, 0.0}) {
        std::vector<double> v = values;
        v[9] = stepover;
        EXPECT_EQ(Build(4, v), rows);
    }
}

TEST_F(Procedures, RectangularPocketTooNarrowToRoughIsFinishedLevelByLevel)
{
    // 12 x 40, D 10, allowance 2: m = -2; the finishing rectangle alone, 5
    // from the walls, at every level.
    const Rows rows = Build(4, {0, 0, 12, 40, E, 0, -5, 2, 10, 50, 2, 300, 100, 200});
    EXPECT_EQ(Levels(rows), (std::vector<double>{-2, -4, -5}));
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[2], (Row{'f', 0, 0, -2, 100}));
    EXPECT_EQ(rows[3], (Row{'f', -1, -15, -2, 200}));
    EXPECT_EQ(rows[4], (Row{'f', 1, -15, -2, 0}));
    EXPECT_EQ(rows[5], (Row{'f', 1, 15, -2, 0}));
    // A side equal to the tool leaves no room whatever the allowance.
    EXPECT_FALSE(Builds(4, {0, 0, 10, 40, E, 0, -5, 2, 10, 50, 2, 300, E, E}));
    // The final move inward stays inside a narrow roughed rectangle: at
    // most half its shorter side.
    const Rows narrow = Build(4, {0, 0, 11, 40, E, 0, -2, E, 10, 50, E, 300, E, E});
    EXPECT_EQ(narrow[narrow.size() - 2], (Row{'f', -0.5 + 0.5, -15 + 0.5, -2, 0}));
}

TEST_F(Procedures, BoreBossAndSlotOutline)
{
    // Bore R 10, D 8: rc 6, lead arcs of 3, arc feed 0.6 F.
    const Rows bore = Build(5, {100, 50, 10, E, 0, -3, 8, 200, E});
    const Rows expected = {
        {'r', 100, 50, 50},          {'r', 100, 50, 0},
        {'f', 100, 50, -3, 200},     {'f', 103, 53, -3, 120},
        {'w', 106, 50, -3, 0, 103, 50}, {'w', 106, 50, -3, 0, 100, 50}, {'w', 103, 47, -3, 0, 103, 50},
        {'f', 100, 50, -3, 0},       {'r', 100, 50, 0},
    };
    EXPECT_EQ(bore, expected);
    const Rows ccw = Build(5, {100, 50, -10, E, 0, -3, 8, 200, E});
    EXPECT_EQ(ccw[3], (Row{'f', 103, 47, -3, 120}));
    EXPECT_EQ(ccw[4].kind, 'c');

    // Boss R 10, D 8: start (X + 14, Y + 4), exit to Y - 4, arc feed 1.4 F;
    // down beside the boss at the feed.
    const Rows boss = Build(6, {0, 0, 10, E, E, 20, -2, 8, 100});
    const Rows expectedBoss = {
        {'r', 14, 4, 50}, {'r', 14, 4, 20}, {'f', 14, 4, -2, 100}, {'f', 14, 0, -2, 100}, {'w', 14, 0, -2, 140, 0, 0},
        {'f', 14, -4, -2, 100}, {'r', 14, -4, 20},
    };
    EXPECT_EQ(boss, expectedBoss);

    // Slot outline: centres (0, 0), (20, 0), W 5, D 10.
    const Rows slot = Build(7, {0, 0, 20, 0, 5, E, E, 20, -1, 10, 100});
    const Rows expectedSlot = {
        {'r', -10, -5, 50},           {'r', -10, -5, 20},
        {'f', -10, -5, -1, 100},      {'f', -10, 0, -1, 100},
        {'w', 0, 10, -1, 200, 0, 0},  {'f', 20, 10, -1, 100},    {'w', 20, -10, -1, 200, 20, 0},
        {'f', 0, -10, -1, 100},       {'w', -10, 0, -1, 200, 0, 0}, {'f', -10, 5, -1, 100},
        {'r', -10, 5, 20},
    };
    EXPECT_EQ(slot, expectedSlot);
}

TEST_F(Procedures, ClosedAndOpenSlotContours)
{
    // 11: P (0, 0), L 40, Wd 10, D 6: rc 2, h 1, in by B1, out by B2.
    const Rows closed = Build(11, {0, 0, 40, 10, E, E, 0, -2, 6, 100, E});
    const Rows cut = Only(closed, "fwc");
    ASSERT_EQ(cut.size(), 10u);
    EXPECT_EQ(cut[0], (Row{'f', 0, 0, -2, 100}));
    EXPECT_EQ(cut[1], (Row{'f', -1, -1, -2, 100}));
    EXPECT_EQ(cut[2], (Row{'w', -2, 0, -2, 40, -1, 0}));
    EXPECT_EQ(cut[3], (Row{'w', 0, 2, -2, 40, 0, 0}));
    EXPECT_EQ(cut[4], (Row{'f', 40, 2, -2, 100}));
    EXPECT_EQ(cut[5], (Row{'w', 42, 0, -2, 40, 40, 0}));
    EXPECT_EQ(cut[6], (Row{'w', 40, -2, -2, 40, 40, 0}));
    EXPECT_EQ(cut[7], (Row{'f', 0, -2, -2, 100}));
    EXPECT_EQ(cut[8], (Row{'w', -2, 0, -2, 40, 0, 0}));
    EXPECT_EQ(cut[9], (Row{'w', -1, 1, -2, 0, -1, 0}));
    EXPECT_EQ(closed.back(), (Row{'r', 0, 0, 0}));

    // 12: P (0, 0), L 30, Wd 12, D 8, e 2: S (0, -6), down there at the
    // feed, round the closed end.
    const Rows open = Only(Build(12, {0, 0, 30, 12, E, E, 5, -3, 8, 2, 100}), "fwc");
    const Rows expectedOpen = {
        {'f', 0, -6, -3, 100},  {'f', -2, -6, -3, 100}, {'f', -2, 30, -3, 0}, {'w', 2, 30, -3, 100 * 2 / 6.0, 0, 30},
        {'f', 2, -6, -3, 100},  {'f', 0, -6, -3, 0},
    };
    EXPECT_EQ(open, expectedOpen);
    const Rows other = Only(Build(12, {0, 0, 30, -12, E, E, 5, -3, 8, 2, 100}), "fwc");
    const Rows expectedOther = {
        {'f', 0, -6, -3, 100},  {'f', 2, -6, -3, 100},  {'f', 2, 30, -3, 100}, {'c', -2, 30, -3, 100 * 2 / 6.0, 0, 30},
        {'f', -2, -6, -3, 100}, {'f', 0, -6, -3, 100},
    };
    EXPECT_EQ(other, expectedOther);
    EXPECT_FALSE(Builds(12, {0, 0, 30, 8, E, E, 5, -3, 8, 2, 100}));
}

TEST_F(Procedures, ArcSlotContourAndGroove)
{
    // C (0, 0), Rm 50, Wd 10, D 6, 0° to 90°: sides at 52 and 48.
    const Rows arc = Only(Build(13, {0, 0, 50, 10, 0, 90, E, 0, -2, 6, 100, E}), "wc");
    ASSERT_EQ(arc.size(), 6u);
    EXPECT_EQ(arc[0], (Row{'c', 52, 0, -2, 100 * 1 / 9.0, 51, 0}));
    EXPECT_EQ(arc[1], (Row{'c', 0, 52, -2, 100, 0, 0}));
    EXPECT_EQ(arc[2], (Row{'c', 0, 48, -2, 40, 0, 50}));
    EXPECT_EQ(arc[3], (Row{'w', 48, 0, -2, 100, 0, 0}));
    EXPECT_EQ(arc[4], (Row{'c', 52, 0, -2, 40, 50, 0}));
    EXPECT_EQ(arc[5], (Row{'c', 50, 0, -2, 0, 51, 0}));
    const Rows turned = Only(Build(13, {0, 0, 50, -10, 0, 90, E, 0, -2, 6, 100, E}), "wc");
    ASSERT_EQ(turned.size(), 6u);
    EXPECT_EQ(turned[1], (Row{'c', 0, 48, -2, 100, 0, 0}));
    EXPECT_EQ(turned[0].kind, 'w');
    EXPECT_FALSE(Builds(13, {0, 0, 50, 6, 0, 90, E, 0, -2, 6, 100, E}));
    EXPECT_FALSE(Builds(13, {0, 0, 5, 10, 0, 90, E, 0, -2, 6, 100, E}));
    EXPECT_FALSE(Builds(13, {0, 0, 50, 10, 30, 30, E, 0, -2, 6, 100, E}));

    // Groove: top 0, start 0, bottom -0.25, no step: -0.1, -0.2, -0.25.
    const Rows groove = Build(14, {0, 0, 20, E, E, 0, -0.25, E, E, 80});
    const Rows expectedGroove = {
        {'r', 0, 0, 50},        {'r', 0, 0, 0},
        {'f', 0, 0, 0, 80},     {'f', 0, 0, -0.1, 0},    {'f', 20, 0, -0.1, 80},
        {'f', 20, 0, -0.2, 0},  {'f', 0, 0, -0.2, 80},   {'f', 0, 0, -0.25, 0}, {'f', 20, 0, -0.25, 80},
        {'r', 20, 0, 0},
    };
    EXPECT_EQ(groove, expectedGroove);
    EXPECT_FALSE(Builds(14, {0, 0, 20, E, E, 0, -0.25, E, -0.1, 80}));
}

TEST_F(Procedures, SlotPockets)
{
    // 8: P (0, 0), L 40, Wd 20, D 10, 50 %: one loop of offset 5 a level;
    // after the bottom, rapid to Q.
    const Rows closed = Build(8, {0, 0, 40, 20, E, E, 0, -4, 10, 50, E, 2, 100, E});
    EXPECT_EQ(Levels(closed), (std::vector<double>{-2, -4}));
    const Rows loop = Only(closed, "wc");
    ASSERT_EQ(loop.size(), 8u);
    EXPECT_EQ(loop[0], (Row{'w', 40, -5, -2, 50, 40, 0}));
    EXPECT_EQ(loop[1], (Row{'w', -5, 0, -2, 50, 0, 0}));
    EXPECT_EQ(closed[closed.size() - 2], (Row{'r', 40, 0, -4}));
    EXPECT_FALSE(Builds(8, {0, 0, 40, 20, E, E, 0, -4, 10, 50, 5, 2, 100, E}));  // no width left

    // 9: P (0, 0), L 30, Wd 20, D 10, 50 %, top 0, bottom -4, 2 a pass.
    const Rows open = Build(9, {0, 0, 30, 20, E, E, 0, -4, 10, 50, E, E, 2, 100});
    const Rows level = {
        {'f', 0, -5, -2, 100}, {'f', 0, 30, -2, 100}, {'r', 0, 30, -1.5},      {'f', 0, -5, -1.5, 100},
        {'f', 0, -5, -2, 100}, {'f', -5, -5, -2, 100}, {'f', -5, 30, -2, 0},        {'w', 5, 30, -2, 50, 0, 30},
        {'f', 5, -5, -2, 100}, {'f', 0, -5, -2, 0},
    };
    // Across at the safety level and down to the top, then the levels.
    ASSERT_EQ(open.size(), 2u + 2 * level.size() + 1);
    EXPECT_EQ(Rows(open.begin() + 2, open.begin() + 2 + long(level.size())), level);
    EXPECT_EQ(open[2 + level.size()].z, -4);
    EXPECT_FALSE(Builds(9, {0, 0, 30, 20, E, E, 0, -4, 10, 50, 5, E, 2, 100}));

    // 10: 0° to 90°: the middle line counter-clockwise, back clockwise at
    // ten times the feed between levels.
    const Rows arc = Build(10, {0, 0, 50, 20, 0, 90, E, 0, -4, 10, 50, E, 2, 100});
    EXPECT_EQ(Levels(arc), (std::vector<double>{-2, -4}));
    const Rows arcs = Only(arc, "wc");
    ASSERT_GE(arcs.size(), 6u);
    EXPECT_EQ(arcs[0], (Row{'c', 0, 50, -2, 0, 0, 0}));
    EXPECT_EQ(arcs[5], (Row{'w', 50, 0, -2, 1000, 0, 0}));
    EXPECT_FALSE(Builds(10, {0, 0, 50, 20, 0, 90, E, 0, -4, 10, 50, 5, 2, 100}));
}

TEST_F(Procedures, SpiralPocketGrowsByQuarterStepsToItsFinalRadius)
{
    // R 20, D 10, 40 %: s 4; radii 1, 2, 3 ... then five arcs at 15.
    const Rows rows = Build(33, {0, 0, 20, E, 0, -5, E, 10, 40, E, E, 300, E});
    const Rows arcs = Only(rows, "c");
    ASSERT_GE(arcs.size(), 7u);
    // Each quarter arc goes on from where the last one ended, by radius.
    const Row growing[] = {{'c', 0, 1, -5, 300}, {'c', -2, 0, -5, 300}, {'c', 0, -3, -5, 300}, {'c', 4, 0, -5, 300}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(arcs[i].x, growing[i].x, 1e-9) << i;
        EXPECT_NEAR(arcs[i].y, growing[i].y, 1e-9) << i;
        EXPECT_EQ(arcs[i].feed, 300);
    }
    // The five last arcs before the exit run on the final radius.
    for (std::size_t i = arcs.size() - 6; i < arcs.size() - 1; ++i)
        EXPECT_NEAR(std::hypot(arcs[i].x, arcs[i].y), 15, 1e-9) << i;
    for (std::size_t i = 0; i + 6 < arcs.size(); ++i) EXPECT_LE(std::hypot(arcs[i].x, arcs[i].y), 15 + 1e-9) << i;
    // An exit angle of 0 is 45°: the same path as 45.
    EXPECT_EQ(Build(33, {0, 0, 20, E, 0, -5, E, 10, 40, 0, E, 300, E}),
              Build(33, {0, 0, 20, E, 0, -5, E, 10, 40, 45, E, 300, E}));

    // With an allowance of 1 on two levels: the upper ends at 14, the
    // bottom at 15.
    const Rows two = Only(Build(33, {0, 0, 20, E, 0, -4, 2, 10, 40, E, 1, 300, E}), "c");
    double upper = 0, lower = 0;
    for (const Row& r : two) (r.z == -2 ? upper : lower) = std::max(r.z == -2 ? upper : lower, std::hypot(r.x, r.y));
    EXPECT_NEAR(upper, 14, 1e-9);
    EXPECT_NEAR(lower, 15, 1e-9);
}

TEST_F(Procedures, PocketsAndSlotsRefuseWhatCannotBeCut)
{
    ExpectRefused({
        {"negative depth per pass", 3, {0, 0, 20, 10, 0, -5, -2, 10, 50, E, E, 300, E, E}},
        {"pocket smaller than the tool", 3, {0, 0, 5, 10, 0, -5, 2, 10, 50, E, E, 300, E, E}},
        {"pocket narrower than its allowance", 3, {0, 0, 8, 10, 0, -5, 2, 10, 50, 3, E, 300, E, E}},
        {"zero stepover", 3, {0, 0, 20, 10, 0, -5, 2, 10, 0, E, E, 300, E, E}},
        {"zero tool", 3, {0, 0, 20, 10, 0, -5, 2, 0, 50, E, E, 300, E, E}},
        {"empty feed", 3, {0, 0, 20, 10, 0, -5, 2, 10, 50, E, E, E, E, E}},
        {"negative plunge feed", 3, {0, 0, 20, 10, 0, -5, 2, 10, 50, E, E, 300, -1, E}},
        {"negative depth per pass", 4, {0, 0, 60, 40, 10, 0, -2, -1, 10, 50, E, 300, E, E}},
        {"negative stepover", 4, {0, 0, 60, 40, 10, 0, -2, E, 10, -50, E, 300, E, E}},
        {"negative tool", 4, {0, 0, 60, 40, 10, 0, -2, E, -10, 50, E, 300, E, E}},
        {"bore not wider than the tool", 5, {0, 0, 4.0005, E, 0, -3, 8, 200, E}},
        {"empty feed", 5, {0, 0, 10, E, 0, -3, 8, E, E}},
        {"boss of radius 0", 6, {0, 0, 0, E, E, 20, -2, 8, 100}},
        {"slot of width 0", 7, {0, 0, 20, 0, 0, E, E, 20, -1, 10, 100}},
        {"slot of equal centres", 7, {0, 0, 0, 0, 5, E, E, 20, -1, 10, 100}},
        {"negative length", 8, {0, 0, -40, 20, E, E, 0, -4, 10, 50, E, 2, 100, E}},
        {"negative depth per pass", 8, {0, 0, 40, 20, E, E, 0, -4, 10, 50, E, -2, 100, E}},
        {"zero stepover", 8, {0, 0, 40, 20, E, E, 0, -4, 10, 0, E, 2, 100, E}},
        {"negative length", 9, {0, 0, -30, 20, E, E, 0, -4, 10, 50, E, E, 2, 100}},
        {"negative depth per pass", 9, {0, 0, 30, 20, E, E, 0, -4, 10, 50, E, E, -2, 100}},
        {"negative depth per pass", 10, {0, 0, 50, 20, 0, 90, E, 0, -4, 10, 50, E, -2, 100}},
        {"slot not wider than the tool", 11, {0, 0, 40, 6, E, E, 0, -2, 6, 100, E}},
        {"negative length", 11, {0, 0, -40, 10, E, E, 0, -2, 6, 100, E}},
        {"negative length", 12, {0, 0, -30, 12, E, E, 5, -3, 8, 2, 100}},
        {"negative depth per pass", 33, {0, 0, 20, E, 0, -5, -1, 10, 40, E, E, 300, E}},
        {"top not above the bottom", 33, {0, 0, 20, E, -5, -5, E, 10, 40, E, E, 300, E}},
        {"negative allowance", 33, {0, 0, 20, E, 0, -5, E, 10, 40, E, -1, 300, E}},
        {"no room for a stepover", 33, {0, 0, 9, E, 0, -5, E, 10, 40, E, E, 300, E}},
        {"empty radius", 33, {0, 0, E, E, 0, -5, E, 10, 40, E, E, 300, E}},
        {"empty feed", 33, {0, 0, 20, E, 0, -5, E, 10, 40, E, E, E, E}},
        {"every value empty", 33, {E, E, E, E, E, E, E, E, E, E, E, E, E}},
    });
}

// An allowance or stock wider than the stepover comes off in loops evenly
// spaced no further apart than it, out to the finishing loop, each at the
// finishing feed; the circles' feeds lowered for their radius. Every level
// cuts all of them but the finishing loop, which the bottom level alone
// cuts: no level leaves more than a stepover for the finishing loop to take
// through the whole depth.
TEST_F(Procedures, WideAllowancesAndStocksComeOffInEvenLoopsAtTheFinishingFeed)
{
    // 80 x 50 round (50, 40), D 10, S 50, A 12, G 150: the roughing stops
    // at X 27..73, Y 32..48; rectangles 8 and 4 in from the finishing one
    // at X 15..85, Y 20..60 on both levels, the finishing one at the
    // bottom, then back to the roughing's corner.
    const Rows rect = Build(4, {50, 40, 80, 50, 5, 0, -4, 2, 10, 50, 12, 300, 100, 150});
    const Rows rectLoops = {{'f', 23, 28, -2, 150}, {'f', 19, 24, -2, 150}, {'f', 23, 28, -4, 150},
                            {'f', 19, 24, -4, 150}, {'f', 15, 20, -4, 150}};
    Rows starts;
    for (const Row& r : rect)
        if (r.feed == 150) starts.push_back(r);
    EXPECT_EQ(starts, rectLoops);
    ASSERT_GE(rect.size(), 3u);
    EXPECT_EQ(rect[rect.size() - 2], (Row{'f', 27, 32, -4, 0}));
    // Each loop goes all the way round, on every level; from the last of
    // the upper level back to the centre.
    for (double z : {-2, -4}) {
        const auto at = std::find(rect.begin(), rect.end(), Row{'f', 23, 28, z, 150});
        ASSERT_NE(at, rect.end());
        const Rows round(at, at + 5);
        const Rows expectedRound = {
            {'f', 23, 28, z, 150}, {'f', 77, 28, z, 0}, {'f', 77, 52, z, 0}, {'f', 23, 52, z, 0}, {'f', 23, 28, z, 0}};
        EXPECT_EQ(round, expectedRound);
    }
    const auto rectDown = std::find_if(rect.begin(), rect.end(), [](const Row& r) { return r.z == -4; });
    ASSERT_NE(rectDown, rect.end());
    EXPECT_EQ(*(rectDown - 1), (Row{'r', 50, 40, -2}));

    // R 35 round (0, 0), D 10, S 50, K 20, G 150: widening circles at 5 and
    // 10, then circles at 15, 20, 25 on both levels and the finishing
    // circle at 30 at the bottom, and back to 10.
    const Rows circular = Build(3, {0, 0, 35, 5, 0, -4, 2, 10, 50, E, 20, 300, 100, 150});
    Rows circles;
    for (double z : {-2, -4})
        for (double r : {5, 10, 15, 20, 25, 30})
            if (z == -4 || r < 30)
                circles.push_back({'w', r, 0, z, (r <= 10 ? 300 : 150) * r / (5 + r), 0, 0});
    EXPECT_EQ(Only(circular, "w"), circles);
    // From the last of them back to the centre at the upper level.
    const auto down = std::find_if(circular.begin(), circular.end(), [](const Row& r) { return r.z == -4; });
    ASSERT_NE(down, circular.end());
    EXPECT_EQ(*(down - 1), (Row{'r', 0, 0, -2}));
    EXPECT_EQ(circular[circular.size() - 2], (Row{'f', 10, 0, -4, 150}));

    // K 28 leaves no room for a widening circle: circles 5 apart from the
    // centre out to 30 on every level, then back to the centre.
    const Rows small = Build(3, {0, 0, 35, 5, 0, -4, 2, 10, 50, E, 28, 300, 100, 150});
    EXPECT_EQ(Levels(small), (std::vector<double>{-2, -4}));
    const Rows smallCircles = Only(small, "w");
    ASSERT_EQ(smallCircles.size(), 12u);
    for (std::size_t i = 0; i < smallCircles.size(); ++i)
        EXPECT_NEAR(smallCircles[i].x, 5.0 * double(i % 6 + 1), 1e-9) << i;
    EXPECT_EQ(small[small.size() - 2], (Row{'f', 0, 0, -4, 150}));
}

// The spiral's radius grows by no more than a quarter stepover from one
// arc to the next on every level, out through the wall allowance to the
// wall on the bottom level, however wide the allowance.
TEST_F(Procedures, SpiralGrowsThroughItsAllowanceAQuarterStepAnArc)
{
    // X, Y, R, C, T, B, Q, D, S, E, K, F, P
    const std::vector<std::vector<double>> cases = {
        {41.385, 1.39, 48.785, E, 0, -6.192, 0, 6, 100, 62.631, 7.631, 300, 100},
        {0, 0, 30, 5, 0, -4, 2, 10, 40, E, 12, 300, 100},
        {0, 0, 30, 5, 0, -4, 2, 10, 40, E, 0.5, 300, 100},
    };
    for (const std::vector<double>& v : cases) {
        SCOPED_TRACE(testing::Message() << "R " << v[2] << ", K " << v[10]);
        const Rows arcs = Only(Build(33, v), "c");
        ASSERT_GE(arcs.size(), 2u);
        const double quarter = v[7] * std::min(v[8], 100.0) * 0.01 / 4;
        // The last arc leaves the wall.
        for (std::size_t i = 1; i + 1 < arcs.size(); ++i) {
            if (arcs[i].z != arcs[i - 1].z) continue;
            const double r0 = std::hypot(arcs[i - 1].x - v[0], arcs[i - 1].y - v[1]);
            const double r1 = std::hypot(arcs[i].x - v[0], arcs[i].y - v[1]);
            EXPECT_LE(std::abs(r1 - r0), quarter + 1e-9) << "arc " << i << " at Z " << arcs[i].z;
        }
        EXPECT_NEAR(std::hypot(arcs[arcs.size() - 2].x - v[0], arcs[arcs.size() - 2].y - v[1]), v[2] - v[7] / 2, 1e-9);
    }
}
