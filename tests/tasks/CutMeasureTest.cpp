// The measure the generated pockets and procedures are held to, on
// canonical moves written out here: that it finds a gouge, a rapid through
// material that no move had cut, the floor left standing, and a floor not
// reached or passed, and lets through what cuts as it should.
#include "tests/tasks/CutMeasure.h"

#include "tests/support/CanonText.h"
#include "tests/tasks/PlaneShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::CanonArc;
using testsupport::CanonFeed;
using testsupport::CanonRapid;
using testsupport::PlaneArea;

// A pocket of the outline for a tool of radius 1, its top at 0, its floor
// at -1.
cutmeasure::Work Pocket(const planeshapes::Loop& outline)
{
    cutmeasure::Work work;
    work.part = PlaneArea({outline}, true);
    work.stock = PlaneArea({outline});
    work.radius = 1;
    work.floor = -1;
    return work;
}

cutmeasure::Work Box(double width, double height)
{
    return Pocket(planeshapes::Polygon({{0, 0}, {width, 0}, {width, height}, {0, height}}));
}

// A slot 10 long from the origin at 45 degrees, 0.015 wider than a tool of
// radius 1: a gap the tool needs more room to go down, and its middle.
const planeshapes::Loop TightSlot = planeshapes::Rectangle({0, 0}, 10, 2.015, 45);
const testsupport::PlanePoint Middle = planeshapes::Along(planeshapes::Along({0, 0}, 45, 5), 135, 1.0075);

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Two squares of side 10, 4 apart, joined at their middles by a neck of
// the given width.
planeshapes::Loop Dumbbell(double neck)
{
    const double low = 5 - neck / 2, high = 5 + neck / 2;
    return planeshapes::Polygon({{0, 0}, {10, 0}, {10, low}, {14, low}, {14, 0}, {24, 0}, {24, 10}, {14, 10},
                                 {14, high}, {10, high}, {10, 10}, {0, 10}});
}

// The centres' rectangle from (x0, y0) to (x1, y1) cleared at the height z:
// down from above, lines 1.5 apart back and forth, once round its edge,
// and up again.
std::vector<std::string> Cleared(double x0, double y0, double x1, double y1, double z = -1)
{
    std::vector<std::string> canon = {CanonRapid(x0, y0, 5), CanonFeed(x0, y0, z)};
    bool right = true;
    for (double y = y0;; y = std::min(y1, y + 1.5)) {
        canon.push_back(CanonFeed(right ? x0 : x1, y, z));
        canon.push_back(CanonFeed(right ? x1 : x0, y, z));
        right = !right;
        if (y >= y1) break;
    }
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}})
        canon.push_back(CanonFeed(x, y, z));
    canon.push_back(CanonRapid(x0, y0, 5));
    return canon;
}

} // namespace

TEST(CutMeasure, FindsTheCentreNearerTheWallThanTheRadiusAndItsLine)
{
    testsupport::Rs274Result run = testsupport::CanonRun(
        {CanonRapid(2, 5, 5), CanonFeed(2, 5, -1), CanonFeed(2, 0.5, -1), CanonFeed(18, 0.5, -1)});
    run.blocks = {0, 11, 12, 13};
    const cutmeasure::Report report = cutmeasure::Measure(Box(20, 20), run);
    EXPECT_NEAR(report.gouge.depth, 0.5, 1e-3);
    EXPECT_EQ(report.gouge.block, 12);
    EXPECT_NEAR(report.gouge.at.y, 0.5, 1e-9);
}

TEST(CutMeasure, FindsARapidThroughMaterialNoMoveHadCut)
{
    // A strip cut along y 5, from x 5 to 15, 1 deep.
    const std::vector<std::string> strip = {CanonRapid(5, 5, 5), CanonFeed(5, 5, -1), CanonFeed(15, 5, -1)};
    struct Case {
        const char* what;
        std::vector<std::string> then;
        double depth;  // 0: none
    } cases[] = {
        {"back along the strip", {CanonRapid(5, 5, -1)}, 0},
        {"out of the strip across what stands", {CanonRapid(15, 12, -1)}, 1},
        {"half way down across what stands", {CanonRapid(15, 5, -0.5), CanonRapid(15, 12, -0.5)}, 0.5},
        {"across the top", {CanonRapid(15, 5, 0), CanonRapid(15, 12, 0)}, 0},
        {"up, over, down to the top and up",
         {CanonRapid(15, 5, 5), CanonRapid(15, 12, 5), CanonRapid(15, 12, 0), CanonRapid(15, 12, 5)},
         0},
        {"into the wall", {CanonRapid(25, 5, -1)}, 1},
    };
    for (const Case& c : cases) {
        const cutmeasure::Report report =
            cutmeasure::Measure(Box(20, 20), testsupport::CanonRun(Joined(strip, c.then)));
        EXPECT_NEAR(report.rapid.depth, c.depth, 1e-6) << c.what << " at " << report.rapid.at.x << ", "
                                                        << report.rapid.at.y;
    }
}

TEST(CutMeasure, FindsTheFloorLeftWhereTheToolReaches)
{
    struct Case {
        const char* what;
        cutmeasure::Work work;
        std::vector<std::string> canon;
        double widestLow, widestHigh;
        double areaLow, areaHigh;
    };
    const cutmeasure::Work box = Box(10, 4);
    cutmeasure::Work band = Box(10, 10);
    band.band = 2;
    const cutmeasure::Work round = Pocket(planeshapes::Circle({0, 0}, 5));
    // A circle of radius 10 round an island of radius 2: the centres stand
    // from radius 3 to 9; circles of centres at 3 and 9 alone leave the
    // floor from radius 4 to 8, as a finishing allowance wider than the
    // tool left by the roughing and taken off by one loop each side.
    const planeshapes::Loop wall = planeshapes::Circle({0, 0}, 10), hub = planeshapes::Circle({0, 0}, 2, true);
    cutmeasure::Work ring = Pocket(wall);
    ring.part = PlaneArea({wall, hub}, true);
    ring.stock = PlaneArea({wall, hub});
    const std::vector<std::string> outer = {CanonRapid(9, 0, 5), CanonFeed(9, 0, -1), CanonArc(9, 0, 0, 0, 1, -1),
                                            CanonRapid(9, 0, 5)};
    const std::vector<std::string> inner = {CanonRapid(3, 0, 5), CanonFeed(3, 0, -1), CanonArc(3, 0, 0, 0, 1, -1),
                                            CanonRapid(3, 0, 5)};
    // A box with a slit a hair wide from the top down to y 4: thinner
    // than a cell of the grid, yet no centre comes nearer it than the
    // radius, and the corners beside its top stay out of reach.
    const cutmeasure::Work slit = Pocket(planeshapes::Polygon(
        {{0, 0}, {20, 0}, {20, 10}, {10.005, 10}, {10.005, 4}, {10, 4}, {10, 10}, {0, 10}}));
    std::vector<std::string> besideTheSlit = Cleared(1, 1, 19, 3);
    for (const std::vector<std::string>& side : {Cleared(1, 1, 9, 9), Cleared(11.005, 1, 19, 9)})
        besideTheSlit.insert(besideTheSlit.end(), side.begin(), side.end());
    std::vector<std::string> between;
    for (double radius = 4.5; radius < 8; radius += 1.5)
        for (const std::string& move : {CanonRapid(radius, 0, 5), CanonFeed(radius, 0, -1),
                                        CanonArc(radius, 0, 0, 0, 1, -1), CanonRapid(radius, 0, 5)})
            between.push_back(move);
    // The corners of the rectangles no tool of radius 1 reaches count for
    // nothing; the narrow strip between two passes does.
    const Case cases[] = {
        {"two passes and their links", box,
         {CanonRapid(1, 1, 5), CanonFeed(1, 1, -1), CanonFeed(9, 1, -1), CanonFeed(9, 3, -1), CanonFeed(1, 3, -1),
          CanonFeed(1, 1, -1)},
         0, 0, 0, 0},
        {"one pass of two", box, {CanonRapid(1, 1, 5), CanonFeed(1, 1, -1), CanonFeed(9, 1, -1)}, 1.8, 2.05, 18, 20.5},
        {"two passes 2.2 apart", Box(10, 4.2),
         {CanonRapid(1, 1, 5), CanonFeed(1, 1, -1), CanonFeed(9, 1, -1), CanonFeed(9, 3.2, -1), CanonFeed(1, 3.2, -1),
          CanonFeed(1, 1, -1)},
         0.15, 0.25, 0.9, 1.4},
        {"two passes not deep enough", box,
         {CanonRapid(1, 1, 5), CanonFeed(1, 1, -0.5), CanonFeed(9, 1, -0.5), CanonFeed(9, 3, -0.5),
          CanonFeed(1, 3, -0.5), CanonFeed(1, 1, -0.5)},
         3.8, 4.1, 36, 39.2},
        {"round the wall of a contour", band,
         {CanonRapid(1, 1, 5), CanonFeed(1, 1, -1), CanonFeed(9, 1, -1), CanonFeed(9, 9, -1), CanonFeed(1, 9, -1),
          CanonFeed(1, 1, -1)},
         0, 0, 0, 0},
        {"round the wall of a pocket", Box(10, 10),
         {CanonRapid(1, 1, 5), CanonFeed(1, 1, -1), CanonFeed(9, 1, -1), CanonFeed(9, 9, -1), CanonFeed(1, 9, -1),
          CanonFeed(1, 1, -1)},
         5.8, 6.05, 34, 36.5},
        {"circles out to the wall", round,
         {CanonRapid(0, 0, 5), CanonFeed(0, 0, -1), CanonFeed(2, 0, -1), CanonArc(2, 0, 0, 0, -1, -1),
          CanonFeed(4, 0, -1), CanonArc(4, 0, 0, 0, 1, -1)},
         0, 0, 0, 0},
        // A gap hardly wider than the tool is no room for it, askew to the
        // grid too.
        {"a plunge in a slot hardly wider than the tool", Pocket(TightSlot),
         {CanonRapid(Middle.x, Middle.y, 5), CanonFeed(Middle.x, Middle.y, -1)}, 0, 0, 0, 0},
        {"the outer circle alone", round,
         {CanonRapid(4, 0, 5), CanonFeed(4, 0, -1), CanonArc(4, 0, 0, 0, 1, -1)}, 5.8, 6.05, 27.5, 29},
        // Two passes 3.5 apart with the links at their ends: a strip 1.5
        // wide from x 2 to 8.
        {"two passes 3.5 apart", Box(10, 5.5),
         {CanonRapid(1, 1, 5), CanonFeed(1, 1, -1), CanonFeed(9, 1, -1), CanonFeed(9, 4.5, -1), CanonFeed(1, 4.5, -1),
          CanonFeed(1, 1, -1)},
         1.45, 1.56, 8.5, 10},
        {"the loops at the walls of a ring alone", ring, Joined(outer, inner), 3.9, 4.1, 100, 155},
        {"the loops at the walls of a ring and those between", ring, Joined(Joined(outer, between), inner), 0, 0.1, 0,
         2},
        {"each side of a slit a hair wide", slit, besideTheSlit, 0, 0.1, 0, 1},
    };
    for (const Case& c : cases) {
        const cutmeasure::Report report = cutmeasure::Measure(c.work, testsupport::CanonRun(c.canon));
        EXPECT_GE(report.uncovered.widest, c.widestLow) << c.what;
        EXPECT_LE(report.uncovered.widest, c.widestHigh) << c.what;
        EXPECT_GE(report.uncovered.area, c.areaLow) << c.what;
        EXPECT_LE(report.uncovered.area, c.areaHigh) << c.what;
        EXPECT_LE(report.gouge.depth, cutmeasure::GougeTolerance(c.work)) << c.what;
        EXPECT_EQ(report.rapid.depth, 0) << c.what;
    }
}

TEST(CutMeasure, TellsHowDeepTheFeedsWent)
{
    const std::vector<std::string> down = {CanonRapid(5, 5, 5), CanonFeed(5, 5, -0.5), CanonFeed(5, 5, -1.5),
                                           CanonRapid(5, 5, 5)};
    const cutmeasure::Report report = cutmeasure::Measure(Box(10, 10), testsupport::CanonRun(down));
    EXPECT_DOUBLE_EQ(report.deepestFeed, -1.5);
    EXPECT_DOUBLE_EQ(report.deepest, -1.5);
    const cutmeasure::Report rapidOnly =
        cutmeasure::Measure(Box(10, 10), testsupport::CanonRun({CanonRapid(5, 5, 5), CanonRapid(5, 5, -2)}));
    EXPECT_DOUBLE_EQ(rapidOnly.deepest, -2);
    EXPECT_GT(rapidOnly.deepestFeed, 1e300);
}

TEST(CutMeasure, FindsEachPieceOfTheRegionTheCentreNeverEntered)
{
    // The tool of radius 1 fits through no gap of 2: the pocket falls into
    // pieces there. Each side cleared reaches into the mouth of the neck as
    // far as the centre may go.
    const std::vector<std::string> left = Joined(
        Cleared(1, 1, 9, 9), {CanonRapid(9, 5, 5), CanonFeed(9, 5, -1), CanonFeed(9.86, 5, -1), CanonRapid(9.86, 5, 5)});
    const std::vector<std::string> right =
        Joined(Cleared(15, 1, 23, 9),
               {CanonRapid(15, 5, 5), CanonFeed(15, 5, -1), CanonFeed(14.14, 5, -1), CanonRapid(14.14, 5, 5)});
    // An island from wall to wall: a room each side.
    const planeshapes::Loop wall = planeshapes::Polygon({{0, 0}, {24, 0}, {24, 10}, {0, 10}});
    const planeshapes::Loop bar = planeshapes::Polygon({{10, 0}, {14, 0}, {14, 10}, {10, 10}});
    cutmeasure::Work parted = Box(24, 10);
    parted.part = PlaneArea::Pocket(wall, {bar}, true);
    parted.stock = PlaneArea::Pocket(wall, {bar});
    struct Case {
        const char* what;
        cutmeasure::Work work;
        std::vector<std::string> canon;
        int count, missed;
        bool floorLeft;
    } cases[] = {
        {"the left square alone, the neck as wide as the tool", Pocket(Dumbbell(2)), left, 2, 1, true},
        {"both squares, up and over between them", Pocket(Dumbbell(2)), Joined(left, right), 2, 0, false},
        {"the right square above the floor only", Pocket(Dumbbell(2)), Joined(left, Cleared(15, 1, 23, 9, -0.5)), 2,
         1, true},
        {"the left square alone, the neck a hair narrower", Pocket(Dumbbell(1.99)), left, 2, 1, true},
        {"the left square alone, the neck with room for the tool", Pocket(Dumbbell(2.5)), left, 1, 0, true},
        {"an island parting the pocket, one side cut", parted, Cleared(1, 1, 9, 9), 2, 1, true},
        {"an island parting the pocket, both sides cut", parted, Joined(Cleared(1, 1, 9, 9), Cleared(15, 1, 23, 9)), 2,
         0, false},
    };
    for (const Case& c : cases) {
        const cutmeasure::Report report = cutmeasure::Measure(c.work, testsupport::CanonRun(c.canon));
        EXPECT_EQ(report.pieces.count, c.count) << c.what;
        EXPECT_EQ(report.pieces.missed, c.missed) << c.what;
        if (c.missed > 0) {
            EXPECT_GT(report.pieces.at.x, 14) << c.what;
            EXPECT_GT(report.pieces.room, 5) << c.what;
        }
        // Where a piece is missed its floor stands, a tool wide at least.
        if (c.floorLeft)
            EXPECT_GT(report.uncovered.widest, c.missed > 0 ? 2.0 : 0.5) << c.what;
        else
            EXPECT_LE(report.uncovered.widest, 0.1) << c.what;
        EXPECT_LE(report.gouge.depth, cutmeasure::GougeTolerance(c.work)) << c.what;
    }
}

// A box of 20 cut in two levels, -1 and -2, a stepover of 1.5 apart: the
// finishing pass runs at the radius from the walls (x and y 1 to 19). A
// level that stops further from it than the stepover is found, and so is
// the deeper cut that the level below then takes through what it left;
// the finishing pass alone may cut a stepover through the whole depth.
TEST(CutMeasure, FindsALevelShortOfTheWallAndTheCutThroughWhatItLeft)
{
    cutmeasure::Work work = Box(20, 20);
    work.floor = -2;
    work.levels = {-1, -2};
    work.stepover = 1.5;
    // Once round the centres' square from (a, a) to (b, b) at the height z.
    const auto round = [](double a, double b, double z) {
        std::vector<std::string> canon = {CanonRapid(a, a, 5), CanonFeed(a, a, z)};
        for (const auto& [x, y] : {std::pair{b, a}, {b, b}, {a, b}, {a, a}}) canon.push_back(CanonFeed(x, y, z));
        canon.push_back(CanonRapid(a, a, 5));
        return canon;
    };
    const std::vector<std::string> atTheWall = round(1, 19, -2);
    struct Case {
        const char* what;
        std::vector<std::string> canon;
        double gapLow, gapHigh;  // of the level furthest from the pass
        double shortZ;           // that level, where it is short
        double offLow, offHigh;  // of the deep cut furthest off the pass
    } cases[] = {
        {"both levels out to the pass", Joined(Cleared(1, 1, 19, 19, -1), Cleared(1, 1, 19, 19, -2)), 0, 0.15, 0, 0,
         0.15},
        {"the upper level 4 short, the lower one out to the pass",
         Joined(Cleared(5, 5, 15, 15, -1), Cleared(1, 1, 19, 19, -2)), 3.9, 4.15, -1, 2.8, 3.3},
        {"the upper level a stepover short, the pass through the whole depth",
         Joined(Joined(Cleared(2.5, 2.5, 17.5, 17.5, -1), Cleared(2.5, 2.5, 17.5, 17.5, -2)), atTheWall), 1.45, 1.65,
         -1, 0, 0.15},
        // Through what the upper level left 3 wide: a loop a stepover
        // inside the pass at the bottom, then the pass.
        {"the upper level 3 short, a loop a stepover inside the pass at the bottom",
         Joined(Joined(Joined(Cleared(4, 4, 16, 16, -1), Cleared(4, 4, 16, 16, -2)), round(2.5, 17.5, -2)), atTheWall),
         2.9, 3.15, -1, 1.35, 1.6},
    };
    for (const Case& c : cases) {
        const cutmeasure::Report report = cutmeasure::Measure(work, testsupport::CanonRun(c.canon));
        EXPECT_GE(report.shortLevel.gap, c.gapLow) << c.what;
        EXPECT_LE(report.shortLevel.gap, c.gapHigh) << c.what;
        if (c.gapLow > 1) {
            EXPECT_EQ(report.shortLevel.z, c.shortZ) << c.what;
        }
        EXPECT_GE(report.deepCut.off, c.offLow) << c.what;
        EXPECT_LE(report.deepCut.off, c.offHigh) << c.what;
        if (c.offLow > 0) {
            EXPECT_NEAR(report.deepCut.z, -2, 1e-9) << c.what;
        }
        EXPECT_LE(report.uncovered.widest, 0.1) << c.what;
    }
    // A level with no feed at all stays as far as can be.
    const cutmeasure::Report skipped = cutmeasure::Measure(work, testsupport::CanonRun(Cleared(1, 1, 19, 19, -2)));
    EXPECT_TRUE(std::isinf(skipped.shortLevel.gap));
    EXPECT_EQ(skipped.shortLevel.z, -1);
    EXPECT_GT(skipped.deepCut.off, 7);
}
