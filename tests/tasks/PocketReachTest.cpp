// A pocket's tool centre keeps its radius from the drawn outline and every
// island wherever it moves at or below the top of the work, the moves that
// link one hatch line to the next included, also where a corner of the
// region lies exactly on a hatch line's height (round drawing dimensions
// put it there); and its finishing passes reach every place the centre may
// go along the walls, into the narrow corner where an island comes nearer
// the wall than the tool is wide. Each pocket is translated by Translate All
// and measured on the interpreter's moves with the bundled tools' diameters.
#include "tasks/Pocket.h"
#include "tests/tasks/BundledToolRun.h"
#include "tests/tasks/CutMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using testsupport::PlanePiece;
using testsupport::PlanePoint;

namespace {

using planeshapes::Loop;

Loop Square(double x0, double y0, double x1, double y1)
{
    return planeshapes::Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}
Loop Round(double radius, PlanePoint centre = {0, 0}) { return planeshapes::Circle(centre, radius); }

// A pocket as drawn, in millimetres or in inches.
struct Drawn {
    std::string what;
    Loop outline;
    std::vector<Loop> islands;
    int tool;
    bool inch = false;
    double diameterMm = 0;  // when the tool is ground down from the bundled one

    double Unit() const { return inch ? 1 / 25.4 : 1; }
    double Radius() const { return (diameterMm > 0 ? diameterMm : bundledrun::Diameter(tool)) / 2 * Unit(); }
    std::vector<PlanePiece> Walls() const
    {
        std::vector<PlanePiece> walls = outline;
        for (const Loop& island : islands) walls.insert(walls.end(), island.begin(), island.end());
        return walls;
    }
    bool InPocket(PlanePoint p) const
    {
        std::vector<Loop> loops = {outline};
        loops.insert(loops.end(), islands.begin(), islands.end());
        return testsupport::PlaneArea(loops).Contains(p);
    }
};

// The pocket as the native file stores it: tool_num, cut_width 50, feeds
// 400 and 100 (mm a minute), no allowance, safety level 5, 4 deep from 0
// in passes of 2 (mm, or 0.2, 0.16 and 0.08 in); its program on the
// interpreter.
testsupport::Rs274Result Machined(const Drawn& d)
{
    bundledrun::Bench bench(d.inch);
    auto p = std::make_unique<TPocket>("Pocket1", "", &bench.host.lang, &bench.host.drawing);
    p->tool_num = d.tool;
    p->tool_diam = 2 * d.Radius();
    p->cut_width = 50;
    p->cut_feed = 400 * d.Unit();
    p->z_feed = 100 * d.Unit();
    p->fin_all = 0;
    p->safe_level = d.inch ? 0.2 : 5;
    p->depth = d.inch ? 0.16 : 4;
    p->top = 0;
    p->fin_bot = 0;
    p->dpp = d.inch ? 0.08 : 2;
    p->boundary = planeshapes::DrawnContour(bench.host.drawing, d.outline);
    for (const Loop& island : d.islands) p->islands.push_back(planeshapes::DrawnContour(bench.host.drawing, island));
    bench.list.AddTask(std::move(p), -1);
    return bench.Run();
}

std::vector<testsupport::Rs274CentreMove> CentrePath(const Drawn& d) { return testsupport::Rs274CentrePath(Machined(d)); }

// Islands nearer a round wall than the tool is wide: the finishing passes
// run round wall and island as one outline.
const std::vector<Drawn> NearTheRoundWall = {
    {"island 2.6 under the wall, tool 3", Round(40), {Square(10, 25, 20, 35)}, 3},
    {"island through the wall, tool 2", Round(40), {Square(-5, 30, 5, 42)}, 2},
    {"island's corner 0.95 from the wall, tool 1", Round(40), {Square(20, 10, 30, 25)}, 1},
};

} // namespace

TEST(PocketReach, TheCentreKeepsItsRadiusFromTheWalls)
{
    // The hatch lines lie the step apart from the lowest reach of the
    // centre: every 2.5 for tool 1, 1.5 for tool 2, 0.75 for tool 3. The
    // corners of the offset walls below lie on them.
    const Loop l = planeshapes::Polygon({{0, 0}, {80, 0}, {80, 70}, {50, 70}, {50, 30}, {0, 30}});
    std::vector<Drawn> cases = {
        {"L, tool 1", l, {}, 1},
        {"L, tool 2", l, {}, 2},
        {"L, tool 3", l, {}, 3},
        {"island 4 from the wall, tool 1", Square(0, 0, 60, 50), {Square(4, 25, 14, 37)}, 1},
        {"island touching the wall, tool 1", Square(0, 0, 60, 50), {Square(0, 25, 14, 37)}, 1},
        {"island near the right wall, tool 1", Square(0, 0, 70, 50), {Square(56, 27.5, 66, 40)}, 1},
        {"island 2 from the wall, tool 3", Square(0, 0, 60, 50), {Square(2, 24, 14, 37)}, 3},
        {"island touching the wall, tool 3", Square(0, 0, 60, 50), {Square(0, 24, 14, 37)}, 3},
        // Arcs become chords a tenth of a millimetre off them in inches
        // too: a tenth of an inch would leave too few to tell which way a
        // small circle runs, and its offset would go the wrong way.
        {"inches, round island of radius 0.18, tool 1", Square(0, 0, 2.4, 2), {Round(0.18, {0.8, 1})}, 1, true},
        {"inches, round pocket of radius 0.2, tool 3", Round(0.2), {}, 3, true},
    };
    cases.insert(cases.end(), NearTheRoundWall.begin(), NearTheRoundWall.end());
    for (const Drawn& d : cases) {
        SCOPED_TRACE(d.what);
        const std::vector<PlanePiece> walls = d.Walls();
        const double radius = d.Radius();
        // The program's numbers have three decimals.
        const double tolerance = d.inch ? 0.001 : 0.002;
        double nearest = 1e300;
        PlanePoint where;
        int outside = 0, cuts = 0;
        for (const PlanePiece& piece : testsupport::Rs274PlaneAt(CentrePath(d), 0)) {
            ++cuts;
            for (const PlanePoint& p : testsupport::PointsAlong(piece, 0.02 * d.Unit())) {
                const double clearance = testsupport::DistanceToChain(p, walls);
                if (clearance < nearest) nearest = clearance, where = p;
                if (!d.InPocket(p)) ++outside;
            }
        }
        EXPECT_GT(cuts, 0);
        EXPECT_EQ(outside, 0);
        EXPECT_GE(nearest, radius - tolerance) << "at " << where.x << ", " << where.y;
    }
}

// The edge of where the centre may go: the round wall's offset outside the
// island's, the island's offset inside the wall's, and the corners where
// the two meet. The finishing passes at the bottom run through all of it,
// so that no sliver stays that the tool could have reached.
TEST(PocketReach, FinishingRunsIntoTheCornerWhereAnIslandMeetsTheWall)
{
    for (const Drawn& d : NearTheRoundWall) {
        SCOPED_TRACE(d.what);
        std::vector<PlanePiece> cuts;
        for (const auto& m : CentrePath(d))
            if (!m.rapid && m.zStart <= -4 + 1e-4 && m.zEnd <= -4 + 1e-4) cuts.push_back(m.piece);
        ASSERT_FALSE(cuts.empty());
        const double radius = d.Radius();
        const double wall = testsupport::Distance(d.outline.front().start, d.outline.front().centre) - radius;
        const Loop& island = d.islands.front();
        // How far inside the island's offset a point lies (negative outside).
        const auto intoIsland = [&](PlanePoint p) {
            const double depth = radius - testsupport::DistanceToChain(p, island);
            return testsupport::PlaneArea({island}).Contains(p) ? radius + 1 : depth;
        };
        std::vector<PlanePoint> edge;
        const double step = 0.001;  // radians along the wall's offset
        const auto onWall = [&](double a) { return PlanePoint{wall * std::cos(a), wall * std::sin(a)}; };
        for (double a = 0; a < 6.283185307179586; a += step) {
            if (intoIsland(onWall(a)) <= 0) edge.push_back(onWall(a));
            // Where the wall's offset enters or leaves the island's, the
            // corner itself, to a millionth of a radian.
            if ((intoIsland(onWall(a)) <= 0) != (intoIsland(onWall(a + step)) <= 0)) {
                double lo = a, hi = a + step;
                for (int i = 0; i < 40; ++i) {
                    const double mid = (lo + hi) / 2;
                    ((intoIsland(onWall(mid)) <= 0) == (intoIsland(onWall(lo)) <= 0) ? lo : hi) = mid;
                }
                edge.push_back(onWall(lo));
            }
        }
        for (const PlanePiece& side : island)
            for (const PlanePoint& p : testsupport::PointsAlong(side, 0.05))
                for (int k = 0; k < 64; ++k) {
                    const double a = k * 6.283185307179586 / 64;
                    const PlanePoint q{p.x + radius * std::cos(a), p.y + radius * std::sin(a)};
                    if (std::hypot(q.x, q.y) <= wall && intoIsland(q) <= 1e-9) edge.push_back(q);
                }
        double farthest = 0;
        PlanePoint where;
        for (const PlanePoint& p : edge) {
            const double off = testsupport::DistanceToChain(p, cuts);
            if (off > farthest) farthest = off, where = p;
        }
        EXPECT_LT(farthest, 0.01) << "at " << where.x << ", " << where.y;
    }
}

// Every part of the floor that the tool can reach is cut: the roughing
// reaches all of the region its centre may cover, however small, and the
// finishing passes the walls.
TEST(PocketReach, ClearsTheFloorTheToolCanReach)
{
    const std::vector<Drawn> cases = {
        {"round pocket 2.5 tools wide, tool 1", Round(12.5), {}, 1},
        {"inches, round pocket of radius 0.2, tool 3", Round(0.2), {}, 3, true},
        {"inches, round island of radius 0.18, tool 1", Square(0, 0, 2.4, 2), {Round(0.18, {0.8, 1})}, 1, true},
        // Chords a tenth of an inch off the arcs would leave more between
        // the roughing and the finishing pass than a small tool is wide.
        {"inches, round pocket of radius 2, a tool of 1 mm", Round(2), {}, 3, true, 1},
        {"inches, island of radius 1 a little off the wall, a tool of 1 mm", Square(0, 0, 3, 2.5),
         {Round(1, {1.5, 1.2})}, 3, true, 1},
    };
    for (const Drawn& d : cases) {
        SCOPED_TRACE(d.what);
        cutmeasure::Work work;
        std::vector<Loop> loops = {d.outline};
        loops.insert(loops.end(), d.islands.begin(), d.islands.end());
        work.part = testsupport::PlaneArea(loops, true);
        work.stock = testsupport::PlaneArea(loops);
        work.floor = d.inch ? -0.16 : -4;
        work.radius = d.Radius();
        work.inch = d.inch;
        const cutmeasure::Report report = cutmeasure::Measure(work, Machined(d));
        // Spots this narrow stay by the grid's cells and the program's
        // three decimals.
        EXPECT_LE(report.uncovered.widest, 0.1 * d.Unit())
            << report.uncovered.area << " left, at " << report.uncovered.at.x << ", " << report.uncovered.at.y;
        EXPECT_LE(report.gouge.depth, cutmeasure::GougeTolerance(work));
    }
}
