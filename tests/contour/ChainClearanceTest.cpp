// How near a tool's centre path comes to the drawn chain: measured exactly
// on lines and arcs, only where the tool runs at or below the work, and the
// first move that cuts in reported where it cuts deepest.
#include "contour/ChainClearance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double Radius = 5;
constexpr double Tolerance = 0.05;
constexpr double Top = 0;

TToolMove Straight(TPointEx from, TPointEx to) { return {from, to, false, {}, false, false, 0}; }

TToolMove Round(TPointEx from, TPointEx to, TPointEx centre, bool clockwise)
{
    return {from, to, true, centre, clockwise, false, 0};
}

TPointEx Polar(double radius, double degrees, double z = 0)
{
    const double a = degrees * Pi / 180;
    return {radius * std::cos(a), radius * std::sin(a), z};
}

struct Case {
    const char* name;
    std::vector<TToolMove> path;
    std::vector<TOffsetSegment> chain;
    double depth;  // 0: no gouge
    int element;
    double z = 0;  // the tool's height where it cuts deepest
};

} // namespace

TEST(ChainClearance, MeasuresLinesAndArcsExactly)
{
    const TOffsetSegment wall = LineSegment({0, 0, 0}, {100, 0, 0});
    // A wall a hundredth long, which a path sampled every twentieth of the
    // radius steps past.
    const TOffsetSegment stub = LineSegment({50, 0, 0}, {50.01, 0, 0});
    const TOffsetSegment quarter = ArcSegment(Polar(20, 0), Polar(20, 90), {0, 0, 0}, -1);
    const TOffsetSegment circle = ArcSegment(Polar(20, 0), Polar(20, 0), {0, 0, 0}, -1);
    const Case cases[] = {
        {"along a wall a radius off it", {Straight({0, 5, 0}, {100, 5, 0})}, {wall}, 0, -1},
        {"along a wall within the tolerance", {Straight({0, 4.96, 0}, {100, 4.96, 0})}, {wall}, 0, -1},
        {"along a wall a little nearer", {Straight({0, 4.9, 0}, {100, 4.9, 0})}, {wall}, 0.1, 0},
        {"across a wall", {Straight({50, 10, 0}, {50, -10, 0})}, {wall}, Radius, 0},
        {"past the end of a wall", {Straight({103, -10, 0}, {103, 10, 0})}, {wall}, 2, 0},
        {"past a stub", {Straight({0, 4.5, -1}, {100, 4.5, -1})}, {stub}, 0.5, 0, -1},
        {"a line past an arc", {Straight({-30, 24.8, 0}, {30, 24.8, 0})}, {quarter}, 0.2, 0},
        {"a line past the middle of an arc", {Straight({24.8, -30, 0}, {24.8, 30, 0})},
         {ArcSegment(Polar(20, -45), Polar(20, 45), {0, 0, 0}, -1)}, 0.2, 0},
        {"a line beside the arc's circle, off the arc", {Straight({-30, -24.8, 0}, {30, -24.8, 0})}, {quarter}, 0,
         -1},
        {"an arc inside an arc", {Round(Polar(15.2, 10), Polar(15.2, 80), {0, 0, 0}, false)}, {quarter}, 0.2, 0},
        {"an arc inside the arc's circle, off the arc",
         {Round(Polar(15.2, 100), Polar(15.2, 170), {0, 0, 0}, false)}, {quarter}, 0, -1},
        {"an arc round another centre", {Round({30, 20, 0}, {40, 10, 0}, {40, 20, 0}, false)}, {quarter}, 0, -1},
        {"round inside a circle", {Round(Polar(15, 0), Polar(15, 0), {0, 0, 0}, false)}, {circle}, 0, -1},
        {"round inside a circle, too wide", {Round(Polar(15.3, 0), Polar(15.3, 0), {0, 0, 0}, true)}, {circle}, 0.3,
         0},
        // It cuts all the way down: named where it ends, at the bottom.
        {"straight down onto a wall", {Straight({30, 2, 10}, {30, 2, -2})}, {wall}, 3, 0, -2},
        {"above the work", {Straight({0, 1, 0.5}, {100, 1, 0.5})}, {wall}, 0, -1},
        // Down across the plane: only its part below the work cuts.
        {"down across the plane, above where it passes the wall",
         {Straight({-60, 4, 10}, {60, 4, -2})}, {LineSegment({-60, 0, 0}, {-10, 0, 0})}, 0, -1},
        {"down across the plane, below where it passes the wall",
         {Straight({-60, 4, 10}, {60, 4, -2})}, {LineSegment({10, 0, 0}, {60, 0, 0})}, 1, 0},
        {"an arc past a line", {Round(Polar(20, 60), Polar(20, 120), {0, 0, 0}, false)},
         {LineSegment({-30, 24.8, 0}, {30, 24.8, 0})}, 0.2, 0},
        {"the deeper of two elements", {Straight({0, 4, 0}, {100, 4, 0})},
         {LineSegment({0, 0, 0}, {40, 0, 0}), LineSegment({60, 7, 0}, {90, 7, 0})}, 2, 1},
        {"the deeper of two elements, the first in the chain", {Straight({0, 4, 0}, {100, 4, 0})},
         {LineSegment({60, 7, 0}, {90, 7, 0}), LineSegment({0, 0, 0}, {40, 0, 0})}, 2, 0},
        // Nearest where an end of one arc meets an end of the other: (0, 10)
        // and (-3, 12).
        {"two arcs nearest at their ends", {Round(Polar(10, 0), Polar(10, 90), {0, 0, 0}, false)},
         {ArcSegment({-13, 22, 0}, {-3, 12, 0}, {-3, 22, 0}, -1)}, Radius - std::hypot(3.0, 2.0), 0},
        // Nearest on the line of their centres, facing each other: (0, 10)
        // and (0, 14).
        {"two arcs facing each other", {Round(Polar(10, 60), Polar(10, 120), {0, 0, 0}, false)},
         {ArcSegment({-5, 24 - 10 * std::sqrt(0.75), 0}, {5, 24 - 10 * std::sqrt(0.75), 0}, {0, 24, 0}, -1)}, 1,
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TChainGouge gouge = FindGouge(k.path, k.chain, Radius, Top, Tolerance);
        EXPECT_EQ(gouge.found, k.depth > 0);
        if (!gouge.found) continue;
        EXPECT_NEAR(gouge.depth, k.depth, 1e-9);
        EXPECT_EQ(gouge.element, k.element);
        EXPECT_NEAR(Distance2D(gouge.tool, gouge.drawn), Radius - k.depth, 1e-9);
        // The tool's point on its move, the drawn one on the element.
        const TToolMove& move = k.path[gouge.move];
        const TOffsetSegment along = move.arc ? ArcSegment(move.from, move.to, move.centre, move.clockwise ? 1 : -1)
                                              : LineSegment(move.from, move.to);
        EXPECT_NEAR(DistanceTo(along, gouge.tool), 0, 1e-9);
        EXPECT_NEAR(DistanceTo(k.chain[std::size_t(gouge.element)], gouge.drawn), 0, 1e-9);
        EXPECT_NEAR(gouge.tool.z, k.z, 1e-9);
    }
}

TEST(ChainClearance, NamesTheFirstMoveThatCutsInWhereItCutsDeepest)
{
    const std::vector<TOffsetSegment> chain = {LineSegment({0, 0, 0}, {100, 0, 0}),
                                               LineSegment({100, 0, 0}, {100, 100, 0})};
    // In along the wall, then a diagonal that comes nearest the corner
    // wall at its end, then one that cuts deeper still.
    const std::vector<TToolMove> path = {Straight({0, 10, 0}, {50, 10, 0}), Straight({50, 10, 0}, {98, 3, -2}),
                                         Straight({98, 3, -2}, {99, 1, -2})};
    const TChainGouge gouge = FindGouge(path, chain, Radius, Top, Tolerance);
    ASSERT_TRUE(gouge.found);
    EXPECT_EQ(gouge.move, 1u);
    EXPECT_EQ(gouge.element, 1);
    EXPECT_NEAR(gouge.depth, 3, 1e-9);
    EXPECT_NEAR(gouge.tool.x, 98, 1e-9);
    EXPECT_NEAR(gouge.tool.y, 3, 1e-9);
    EXPECT_NEAR(gouge.tool.z, -2, 1e-9);
    EXPECT_NEAR(gouge.drawn.x, 100, 1e-9);
    EXPECT_NEAR(gouge.drawn.y, 3, 1e-9);

    // Nothing with no tool or no chain.
    EXPECT_FALSE(FindGouge(path, chain, 0, Top, Tolerance).found);
    EXPECT_FALSE(FindGouge(path, {}, Radius, Top, Tolerance).found);
}

TEST(ChainClearance, FindsEachElementOfALongChain)
{
    // A dozen sides round a centre, more than one box of the look-up holds:
    // a short move a little inside each side in turn cuts into that side
    // alone.
    constexpr int Sides = 12;
    std::vector<TOffsetSegment> chain;
    for (int i = 0; i < Sides; ++i) chain.push_back(LineSegment(Polar(50, 30.0 * i), Polar(50, 30.0 * (i + 1))));
    for (int i = 0; i < Sides; ++i) {
        SCOPED_TRACE("side " + std::to_string(i));
        const TPointEx a = Polar(50, 30.0 * i), b = Polar(50, 30.0 * (i + 1));
        const TPointEx middle = (a + b) / 2, along = (b - a) / Distance2D(a, b);
        const TPointEx inwards = middle * (-1 / Distance2D(middle, {0, 0, 0}));
        const TPointEx at = middle + inwards * 3;
        const TChainGouge gouge =
            FindGouge({Straight(at - along * 2, at + along * 2)}, chain, Radius, Top, Tolerance);
        ASSERT_TRUE(gouge.found);
        EXPECT_EQ(gouge.element, i);
        EXPECT_NEAR(gouge.depth, 2, 1e-9);
    }
}
