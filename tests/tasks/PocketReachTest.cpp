// A pocket's tool centre keeps its radius from the drawn outline and every
// island wherever it moves at or below the top of the work, the moves that
// link one hatch line to the next included, also where a corner of the
// region lies exactly on a hatch line's height (round drawing dimensions
// put it there); and its finishing passes reach every place the centre may
// go along the walls, into the narrow corner where an island comes nearer
// the wall than the tool is wide. Each pocket is translated by Translate All
// and measured on the interpreter's moves with the bundled tools' diameters.
#include "geometry/ArcEntity.h"
#include "tasks/Pocket.h"
#include "tests/tasks/BundledToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using bundledrun::Corners;
using testsupport::PlanePiece;
using testsupport::PlanePoint;

namespace {

Corners Box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A pocket as drawn: its outline a polygon, or a circle round the origin
// (a radius above 0), and islands of lines.
struct Drawn {
    std::string what;
    Corners outline;
    double circle;
    std::vector<Corners> islands;
    int tool;

    std::vector<PlanePiece> Walls() const
    {
        std::vector<PlanePiece> walls;
        if (circle > 0)
            walls.push_back(PlanePiece::Arc({circle, 0}, {circle, 0}, {0, 0}, false));
        else
            walls = planeshapes::Polygon(outline);
        for (const Corners& island : islands)
            for (const PlanePiece& piece : planeshapes::Polygon(island)) walls.push_back(piece);
        return walls;
    }
    bool InPocket(PlanePoint p) const
    {
        bool in = circle > 0 ? std::hypot(p.x, p.y) < circle : bundledrun::Inside(outline, p);
        for (const Corners& island : islands) in = in && !bundledrun::Inside(island, p);
        return in;
    }
};

// The pocket as the native file stores it: tool_num, cut_width 50, feeds
// 400 and 100, no allowance, safety level 5, 4 deep from 0 in passes of 2;
// the centre path of its program.
std::vector<testsupport::Rs274CentreMove> CentrePath(const Drawn& d)
{
    bundledrun::Bench bench;
    auto p = std::make_unique<TPocket>("Pocket1", "", &bench.host.lang, &bench.host.drawing);
    p->tool_num = d.tool;
    p->tool_diam = bundledrun::Diameter(d.tool);
    p->cut_width = 50;
    p->cut_feed = 400;
    p->z_feed = 100;
    p->fin_all = 0;
    p->safe_level = 5;
    p->depth = 4;
    p->top = 0;
    p->fin_bot = 0;
    p->dpp = 2;
    if (d.circle > 0) {
        p->boundary = std::make_unique<TContour>("", "", nullptr, &bench.host.drawing);
        p->boundary->AppendEntity(bench.host.drawing.AddEntity(
            std::make_unique<TArcEntity>(TPointEx(0, 0, 0), d.circle, TArcObject::PlaneXY), nullptr, false));
    } else {
        p->boundary = bench.Contour(d.outline);
    }
    for (const Corners& island : d.islands) p->islands.push_back(bench.Contour(island));
    bench.list.AddTask(std::move(p), -1);
    return testsupport::Rs274CentrePath(bench.Run());
}

// Islands nearer a round wall than the tool is wide: the finishing passes
// run round wall and island as one outline.
const std::vector<Drawn> NearTheRoundWall = {
    {"island 2.6 under the wall, tool 3", {}, 40, {Box(10, 25, 20, 35)}, 3},
    {"island through the wall, tool 2", {}, 40, {Box(-5, 30, 5, 42)}, 2},
    {"island's corner 0.95 from the wall, tool 1", {}, 40, {Box(20, 10, 30, 25)}, 1},
};

} // namespace

TEST(PocketReach, TheCentreKeepsItsRadiusFromTheWalls)
{
    // The hatch lines lie the step apart from the lowest reach of the
    // centre: every 2.5 for tool 1, 1.5 for tool 2, 0.75 for tool 3. The
    // corners of the offset walls below lie on them.
    const Corners l = {{0, 0}, {80, 0}, {80, 70}, {50, 70}, {50, 30}, {0, 30}};
    std::vector<Drawn> cases = {
        {"L, tool 1", l, 0, {}, 1},
        {"L, tool 2", l, 0, {}, 2},
        {"L, tool 3", l, 0, {}, 3},
        {"island 4 from the wall, tool 1", Box(0, 0, 60, 50), 0, {Box(4, 25, 14, 37)}, 1},
        {"island touching the wall, tool 1", Box(0, 0, 60, 50), 0, {Box(0, 25, 14, 37)}, 1},
        {"island near the right wall, tool 1", Box(0, 0, 70, 50), 0, {Box(56, 27.5, 66, 40)}, 1},
        {"island 2 from the wall, tool 3", Box(0, 0, 60, 50), 0, {Box(2, 24, 14, 37)}, 3},
        {"island touching the wall, tool 3", Box(0, 0, 60, 50), 0, {Box(0, 24, 14, 37)}, 3},
    };
    cases.insert(cases.end(), NearTheRoundWall.begin(), NearTheRoundWall.end());
    for (const Drawn& d : cases) {
        SCOPED_TRACE(d.what);
        const std::vector<PlanePiece> walls = d.Walls();
        const double radius = bundledrun::Diameter(d.tool) / 2;
        // The program's numbers have three decimals.
        const double tolerance = 0.002;
        double nearest = 1e300;
        PlanePoint where;
        int outside = 0, cuts = 0;
        for (const PlanePiece& piece : testsupport::Rs274PlaneAt(CentrePath(d), 0)) {
            ++cuts;
            for (const PlanePoint& p : testsupport::PointsAlong(piece, 0.02)) {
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
        const double radius = bundledrun::Diameter(d.tool) / 2, wall = d.circle - radius;
        const std::vector<PlanePiece> island = planeshapes::Polygon(d.islands.front());
        // How far inside the island's offset a point lies (negative outside).
        const auto intoIsland = [&](PlanePoint p) {
            const double depth = radius - testsupport::DistanceToChain(p, island);
            return bundledrun::Inside(d.islands.front(), p) ? radius + 1 : depth;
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
