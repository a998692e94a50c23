// The measure the generated pockets and procedures are held to, on
// canonical moves written out here: that it finds a gouge, a rapid through
// material that no move had cut, the floor left standing, and a floor not
// reached or passed, and lets through what cuts as it should.
#include "tests/tasks/CutMeasure.h"

#include "tests/support/CanonText.h"
#include "tests/tasks/PlaneShapes.h"

#include <gtest/gtest.h>

#include <string>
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
