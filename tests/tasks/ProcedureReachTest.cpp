// Procedures cut what their values name and no more, measured where the
// tool centre went on the interpreter's moves (Translate All, the bundled
// ISO dialect and tools): the spiral stops at its wall, no rapid below the
// top runs through material that no earlier cut took away, and the pockets
// leave nothing standing that the tool can reach.
#include "tests/support/CentreGouge.h"
#include "tests/tasks/BundledToolRun.h"
#include "tests/tasks/CutMeasure.h"
#include "tests/tasks/PlaneShapes.h"
#include "tests/tasks/ProcedureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using proctest::E;
using testsupport::PlanePiece;
using testsupport::PlanePoint;
using testsupport::Rs274CentreMove;

namespace {

// Heights and places on the interpreter's output: it writes four decimals.
constexpr double Level = 1e-4;

struct Values {
    std::string what;
    int number;
    std::vector<double> values;
    int tool;
};

std::vector<Rs274CentreMove> CentrePath(const Values& v)
{
    bundledrun::Bench bench;
    bench.AddProcedure("P", v.number, v.values, v.tool, 1500);
    const auto run = bench.Run();
    return testsupport::Rs274CentrePath(run);
}

bool InPlane(const Rs274CentreMove& m) { return m.piece.arc || testsupport::Distance(m.piece.start, m.piece.end) > Level; }

// The cutting moves at or below z, as they run in the plane.
std::vector<PlanePiece> CutsAtOrBelow(const std::vector<Rs274CentreMove>& path, std::size_t before, double z)
{
    std::vector<PlanePiece> cuts;
    for (std::size_t i = 0; i < before; ++i) {
        const Rs274CentreMove& m = path[i];
        if (m.rapid) continue;
        // A plunge clears its spot down to where it ends; a move in the
        // plane only the height it runs at.
        const double reached = InPlane(m) ? std::max(m.zStart, m.zEnd) : std::min(m.zStart, m.zEnd);
        if (reached <= z + Level) cuts.push_back(m.piece);
    }
    return cuts;
}

// The points of the box, 0.2 apart, in the part and within the tool's
// radius of where its centre may go (reach) that no cut at the bottom came
// within the radius of; the first few are reported.
int LeftStanding(const Values& v, double bottom, PlanePoint low, PlanePoint high,
                 const std::function<double(PlanePoint)>& reach, const std::function<bool(PlanePoint)>& inPart)
{
    std::vector<PlanePiece> cuts;
    for (const Rs274CentreMove& m : CentrePath(v))
        if (!m.rapid && m.zStart <= bottom + Level && m.zEnd <= bottom + Level) cuts.push_back(m.piece);
    EXPECT_FALSE(cuts.empty());
    if (cuts.empty()) return -1;
    const double radius = bundledrun::Diameter(v.tool) / 2;
    int left = 0;
    for (double x = low.x; x <= high.x; x += 0.2)
        for (double y = low.y; y <= high.y; y += 0.2) {
            const PlanePoint q{x, y};
            if (!inPart(q) || reach(q) > radius - 0.02) continue;
            if (testsupport::DistanceToChain(q, cuts) <= radius + 0.002) continue;
            if (++left <= 3) ADD_FAILURE() << "left standing at (" << x << ", " << y << ")";
        }
    return left;
}

} // namespace

// The spiral's radius from the centre, level by level: out to R - D/2 - K
// above the bottom and R - D/2 at it, reached and never passed, wherever
// the quarter steps of the spiral fall. A K wider than the stepover leaves
// the levels above the bottom the last of the loops that would take it off
// a stepover apart at the most: K 12 with a stepover of 4, 4.
TEST(ProcedureReach, SpiralPocketEndsAtItsWall)
{
    // X, Y, R, C, T, B, Q, D, S, E, K, F, P
    const std::vector<Values> cases = {
        {"D 6, S 40: quarter steps of 0.6 pass 17", 33, {0, 0, 20, 5, 0, -4, 2, 6, 40, E, E, 300, 100}, 2},
        {"the same with K 0.3", 33, {0, 0, 20, 5, 0, -4, 2, 6, 40, E, 0.3, 300, 100}, 2},
        {"D 3, S 50", 33, {0, 0, 20, 5, 0, -3, 1.5, 3, 50, E, E, 300, 100}, 3},
        {"D 10, S 35, K 0.5, exit at 200 degrees", 33, {10, -5, 25, 5, 0, -4, 2, 10, 35, 200, 0.5, 300, 100}, 1},
        {"D 10, S 40: steps that fall on the wall", 33, {0, 0, 20, 5, 0, -4, 2, 10, 40, E, E, 300, 100}, 1},
        {"D 10, S 40, K 12, three levels", 33, {0, 0, 30, 5, 0, -6, 2, 10, 40, E, 12, 300, 100}, 1},
        {"D 6, S 50, K 4.5: loops of 1.5", 33, {5, 5, 25, 5, 0, -5, 2.5, 6, 50, E, 4.5, 300, 100}, 2},
    };
    for (const Values& v : cases) {
        SCOPED_TRACE(v.what);
        const double radius = v.values[2], bottom = v.values[5], t = v.values[7] / 2;
        const double given = v.values[10] == E ? 0 : v.values[10], s = v.values[7] * v.values[8] / 100;
        const double allowance = given / std::max(1.0, std::ceil(given / s - 1e-9));
        const PlanePoint centre{v.values[0], v.values[1]};
        std::map<double, double> widest;  // by level
        for (const Rs274CentreMove& m : CentrePath(v)) {
            if (m.zEnd > v.values[4] - Level || std::abs(m.zStart - m.zEnd) > Level) continue;
            double& w = widest[std::round(m.zEnd / Level) * Level];
            for (const PlanePoint& p : testsupport::PointsAlong(m.piece, 0.02))
                w = std::max(w, testsupport::Distance(p, centre));
        }
        ASSERT_FALSE(widest.empty());
        for (const auto& [z, w] : widest) {
            const double wall = std::abs(z - bottom) < Level ? radius - t : radius - t - allowance;
            EXPECT_NEAR(w, wall, 0.001) << "at Z " << z;
        }
    }
}

// Allowances and stocks wider than a stepover come off level by level:
// each level comes within a stepover of the finishing pass, and only that
// pass, a stepover wide at the most, cuts through the whole depth; measured
// on the interpreter's moves against the drawn pocket. A circular pocket of
// R 25 with a stock K of 12, 30 deep in passes of 3, was cut out to R 13 on
// every level but the bottom, which took the ring a 30 mm deep cut.
TEST(ProcedureReach, AllowancesWiderThanAStepoverComeOffLevelByLevel)
{
    struct Case : Values {
        planeshapes::Loop wall;
        double allowance;  // left on the wall for good
    };
    using planeshapes::Circle;
    using planeshapes::Rectangle;
    const std::vector<Case> cases = {
        // X, Y, R, C, T, B, Q, D, S, A, K, F, P, G
        {{"circular pocket, K 12, 30 deep in passes of 3", 3, {0, 0, 25, 5, 0, -30, 3, 10, 50, E, 12, 300, 100, E}, 1},
         Circle({0, 0}, 25), 0},
        {{"circular pocket, A 3, K 9, S 40", 3, {10, 5, 30, 5, 0, -8, 2, 6, 40, 3, 9, 300, 100, 150}, 2},
         Circle({10, 5}, 30), 3},
        // X, Y, U, V, C, T, B, Q, D, S, A, F, P, G
        {{"rectangular pocket 80 x 50, A 12, 12 deep in passes of 3", 4,
          {50, 40, 80, 50, 5, 0, -12, 3, 10, 50, 12, 300, 100, E}, 1},
         Rectangle({10, 15}, 80, 50), 0},
        {{"rectangular pocket 30 x 60, A 7.5, S 100", 4, {0, 0, 30, 60, 5, 0, -6, 2, 6, 100, 7.5, 300, 100, E}, 2},
         Rectangle({-15, -30}, 30, 60), 0},
        // X, Y, R, C, T, B, Q, D, S, E, K, F, P
        {{"spiral pocket, K 12, 8 deep in passes of 2", 33, {0, 0, 30, 5, 0, -8, 2, 10, 40, E, 12, 300, 100}, 1},
         Circle({0, 0}, 30), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bundledrun::Bench bench;
        bench.AddProcedure("P", c.number, c.values, c.tool, 1500);
        const auto run = bench.Run();
        ASSERT_TRUE(run.ok) << run;
        const double top = c.values[c.number == 4 ? 5 : 4], bottom = c.values[c.number == 4 ? 6 : 5];
        const double perPass = c.values[c.number == 4 ? 7 : 6];
        const double d = bundledrun::Diameter(c.tool), percent = c.values[c.number == 4 ? 9 : 8];
        cutmeasure::Work work;
        work.part = testsupport::PlaneArea({c.wall}, true);
        work.stock = testsupport::PlaneArea({c.wall});
        work.top = work.stockTop = top;
        work.floor = bottom;
        work.radius = d / 2;
        work.allowance = c.allowance;
        for (double z = top - perPass; z > bottom + 1e-9; z -= perPass) work.levels.push_back(z);
        work.levels.push_back(bottom);
        work.stepover = d * percent / 100;
        const cutmeasure::Report report = cutmeasure::Measure(work, run);
        const double beyond = work.stepover + cutmeasure::StepoverTolerance(work, report.cell);
        EXPECT_LE(report.shortLevel.gap, beyond) << "at Z " << report.shortLevel.z << " from (" << report.shortLevel.at.x
                                                 << ", " << report.shortLevel.at.y << ")";
        EXPECT_LE(report.deepCut.off, beyond) << "a cut " << report.deepCut.depth << " deep at Z " << report.deepCut.z
                                              << ", block " << report.deepCut.block << "\n"
                                              << bench.program;
        EXPECT_LE(report.gouge.depth, cutmeasure::GougeTolerance(work));
        EXPECT_LE(report.uncut.beyond, cutmeasure::GougeTolerance(work))
            << "wall left uncut at " << report.uncut.at.x << ", " << report.uncut.at.y;
        EXPECT_EQ(report.rapid.depth, 0);
        EXPECT_LE(report.uncovered.widest, 0.1);
        EXPECT_NEAR(report.deepestFeed, bottom, cutmeasure::LevelTolerance(work));
    }
}

// A rapid below the top runs where the tool's whole width was cut away at
// that height or deeper by the moves before it: every point of the tool's
// disc lies within its radius of an earlier cut.
TEST(ProcedureReach, NoRapidBelowTheTopRunsThroughMaterial)
{
    struct Case : Values {
        double top;
    };
    const std::vector<Case> cases = {
        {{"closed slot contour, W 20", 11, {10, 10, 40, 20, 0, 5, 0, -4, 6, 300, 100}, 2}, 0},
        {{"closed slot contour, W -10", 11, {10, 10, 40, -10, 0, 5, 0, -4, 3, 300, 100}, 3}, 0},
        {{"closed slot contour at an angle", 11, {0, 0, 30, 16, 30, E, 2, -3, 6, 300, E}, 2}, 2},
        {{"square pocket, S 100", 4, {0, 0, 40, 40, 10, 0, -4, 2, 10, 100, E, 300, 100, E}, 1}, 0},
        {{"rectangular pocket, S 50", 4, {0, 0, 60, 40, 10, 0, -4, 2, 10, 50, E, 300, 100, E}, 1}, 0},
        {{"circular pocket", 3, {0, 0, 20, 10, 0, -4, 2, 10, 50, E, E, 300, 100, E}, 1}, 0},
        {{"circular pocket with stock", 3, {0, 0, 20, 10, 0, -4, 2, 6, 60, E, 0.5, 300, 100, 150}, 2}, 0},
        {{"closed slot pocket", 8, {0, 0, 40, 20, E, 10, 0, -4, 10, 50, E, 2, 100, E}, 1}, 0},
        {{"open slot pocket", 9, {5, 5, 40, -30, 15, 10, 0, -3, 6, 40, 1, 2, 1.5, 120}, 2}, 0},
        {{"arc slot pocket", 10, {0, 0, 60, -24, 120, 30, 10, 0, -3, 6, 40, 1, 1.5, 90}, 2}, 0},
        {{"spiral pocket", 33, {0, 0, 20, 10, 0, -4, 2, 10, 40, 30, 1, 300, 100}, 1}, 0},
        {{"bore", 5, {100, 50, 10, 20, 0, -3, 6, 200, E}, 2}, 0},
        {{"open slot contour", 12, {0, 0, 30, 12, E, E, 5, -3, 6, 2, 100}, 2}, 5},
        {{"arc slot contour", 13, {0, 0, 50, -10, 90, 0, 10, 0, -2, 6, 100, 40}, 2}, 0},
        {{"groove", 14, {0, 0, 20, 30, 10, 0, -0.25, E, E, 80}, 3}, 0},
        // Face milling one way, the face's top at 0 and the cut at Z -2: a
        // lift below the depth of cut, with a clearance and without, and a
        // lift through the top at an angle.
        {{"face one way, H 0.5", 0, {0, 0, 100, 60, 0, 5, 10, 70, E, -2, 0.5, 300}, 1}, 0},
        {{"face one way, H 1.9, C 5", 0, {0, 0, 100, 60, 0, 5, 10, 70, 5, -2, 1.9, 300}, 1}, 0},
        {{"face one way, H 1, C -1", 0, {0, 0, 100, 60, 0, 0, 10, 70, -1, -2, 1, 300}, 1}, 0},
        {{"face one way at 30 degrees, H 3", 0, {10, 5, 60, 40, 30, 2, 6, 50, E, -2, 3, 300}, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Rs274CentreMove> path = CentrePath(c);
        const double radius = bundledrun::Diameter(c.tool) / 2;
        int faults = 0;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const Rs274CentreMove& m = path[i];
            const double z = std::min(m.zStart, m.zEnd);
            if (!m.rapid || !InPlane(m) || z >= c.top - Level) continue;
            const std::vector<PlanePiece> cuts = CutsAtOrBelow(path, i, z);
            for (const PlanePoint& p : testsupport::PointsAlong(m.piece, 0.1)) {
                for (int ring = 0; ring <= 2; ++ring)
                    for (int k = 0; k < (ring == 0 ? 1 : 16); ++k) {
                        const double r = radius * 0.999 * ring / 2, a = k * 3.141592653589793 / 8;
                        const PlanePoint q{p.x + r * std::cos(a), p.y + r * std::sin(a)};
                        if (testsupport::DistanceToChain(q, cuts) <= radius + 0.001) continue;
                        if (++faults == 1)
                            ADD_FAILURE() << "rapid at Z " << z << " from (" << m.piece.start.x << ", "
                                          << m.piece.start.y << ") to (" << m.piece.end.x << ", " << m.piece.end.y
                                          << ") meets uncut material at (" << q.x << ", " << q.y << ")";
                    }
            }
        }
        EXPECT_EQ(faults, 0);
    }
}

// At the bottom every point of the pocket that the tool can reach (within
// its radius of where its centre may go) lies within its radius of a cut:
// no pin, ring or strip stays between two passes, whatever the stepover,
// and a slot just wider than the tool is cut.
TEST(ProcedureReach, PocketsLeaveNothingTheToolReaches)
{
    struct Case : Values {
        double bottom;
        PlanePoint low, high;                         // a box round the pocket
        std::function<double(PlanePoint)> reach;      // from where the centre may go
        std::function<bool(PlanePoint)> inPart;       // the part, where material stands
    };
    const auto box = [](double x0, double y0, double x1, double y1) {
        return [=](PlanePoint q) { return std::hypot(std::max({x0 - q.x, q.x - x1, 0.0}), std::max({y0 - q.y, q.y - y1, 0.0})); };
    };
    const auto segment = [](PlanePoint a, PlanePoint b, double grow) {
        return [=](PlanePoint q) { return std::max(0.0, testsupport::DistanceToPiece(q, PlanePiece::Line(a, b)) - grow); };
    };
    const auto everywhere = [](PlanePoint) { return true; };
    const std::vector<Case> cases = {
        {{"square pocket, S 100", 4, {0, 0, 40, 40, 10, 0, -4, 2, 10, 100, E, 300, 100, E}, 1},
         -4, {-20, -20}, {20, 20}, box(-15, -15, 15, 15), everywhere},
        {{"rectangular pocket, S 90", 4, {5, 5, 70, 34, 10, 0, -2, E, 6, 90, E, 300, 100, E}, 2},
         -2, {-30, -12}, {40, 22}, box(-27, -9, 37, 19), everywhere},
        {{"circular pocket, S 100", 3, {0, 0, 17.4, 10, 0, -2, E, 10, 100, E, E, 300, 100, E}, 1},
         -2, {-18, -18}, {18, 18}, [](PlanePoint q) { return std::max(0.0, std::hypot(q.x, q.y) - 12.4); }, everywhere},
        {{"closed slot pocket, S 100", 8, {0, 0, 40, 34, E, 10, 0, -2, 10, 100, E, E, 300, E}, 1},
         -2, {-18, -18}, {58, 18}, segment({0, 0}, {40, 0}, 12), everywhere},
        {{"open slot pocket, W 12 with D 10", 9, {0, 0, 30, 12, 0, 10, 0, -2, 10, 50, E, E, E, 300}, 1},
         -2, {-7, -1}, {7, 37}, segment({0, -5}, {0, 30}, 1), [](PlanePoint q) { return q.y >= 0; }},
        {{"open slot pocket, S 100", 9, {0, 0, 30, 34, 0, 10, 0, -2, 10, 100, E, E, E, 300}, 1},
         -2, {-18, -1}, {18, 48}, segment({0, -5}, {0, 30}, 12), [](PlanePoint q) { return q.y >= 0; }},
        {{"spiral pocket, D 6, S 110", 33, {0, 0, 20, 5, 0, -2, E, 6, 110, E, E, 300, 100}, 2},
         -2, {-20, -20}, {20, 20}, [](PlanePoint q) { return std::max(0.0, std::hypot(q.x, q.y) - 17); }, everywhere},
        {{"spiral pocket, D 6, S 200", 33, {0, 0, 20, 5, 0, -2, E, 6, 200, E, E, 300, 100}, 2},
         -2, {-20, -20}, {20, 20}, [](PlanePoint q) { return std::max(0.0, std::hypot(q.x, q.y) - 17); }, everywhere},
        {{"spiral pocket, D 10, S 150, K 0.5, two levels", 33, {5, 5, 30, 5, 0, -4, 2, 10, 150, E, 0.5, 300, 100}, 1},
         -4, {-25, -25}, {35, 35}, [](PlanePoint q) { return std::max(0.0, std::hypot(q.x - 5, q.y - 5) - 25); },
         everywhere},
        // Allowances and stocks wider than the tool come off in loops a
        // stepover apart, from where the roughing stopped out to the wall:
        // no ring stays between the roughing and the last loop, nor in the
        // middle of a pocket that the allowance leaves no room to rough.
        {{"rectangular pocket, D 10, A 12", 4, {50, 40, 80, 50, 5, 0, -4, 2, 10, 50, 12, 300, 100, E}, 1},
         -4, {10, 15}, {90, 65}, box(15, 20, 85, 60), everywhere},
        {{"square pocket 40, D 10, A 15: no room to rough", 4, {0, 0, 40, 40, 5, 0, -4, 2, 10, 50, 15, 300, 100, E}, 1},
         -4, {-20, -20}, {20, 20}, box(-15, -15, 15, 15), everywhere},
        {{"square pocket 40, D 10, A 20, S 100", 4, {0, 0, 40, 40, 5, 0, -4, 2, 10, 100, 20, 300, 100, E}, 1},
         -4, {-20, -20}, {20, 20}, box(-15, -15, 15, 15), everywhere},
        {{"circular pocket, R 35, D 10, K 12", 3, {50, 40, 35, 5, 0, -4, 2, 10, 50, E, 12, 300, 100, E}, 1},
         -4, {15, 5}, {85, 75}, [](PlanePoint q) { return std::max(0.0, std::hypot(q.x - 50, q.y - 40) - 30); },
         everywhere},
        {{"circular pocket, R 35, D 10, K 20", 3, {50, 40, 35, 5, 0, -4, 2, 10, 50, E, 20, 300, 100, E}, 1},
         -4, {15, 5}, {85, 75}, [](PlanePoint q) { return std::max(0.0, std::hypot(q.x - 50, q.y - 40) - 30); },
         everywhere},
        {{"circular pocket, R 35, D 10, K 28: no room for widening circles", 3,
          {50, 40, 35, 5, 0, -4, 2, 10, 50, E, 28, 300, 100, E}, 1},
         -4, {15, 5}, {85, 75}, [](PlanePoint q) { return std::max(0.0, std::hypot(q.x - 50, q.y - 40) - 30); },
         everywhere},
        {{"circular pocket, R 18, D 10, S 300: less than half a stepover of room", 3,
          {0, 0, 18, 5, 0, -2, E, 10, 300, E, E, 300, 100, E}, 1},
         -2, {-18, -18}, {18, 18}, [](PlanePoint q) { return std::max(0.0, std::hypot(q.x, q.y) - 13); }, everywhere},
        {{"spiral pocket, D 6, S 100, K 7.631", 33,
          {41.385, 1.39, 48.785, E, 0, -6.192, 0, 6, 100, 62.631, 7.631, 300, 100}, 2},
         -6.192, {-7.4, -47.4}, {90.2, 50.2},
         [](PlanePoint q) { return std::max(0.0, std::hypot(q.x - 41.385, q.y - 1.39) - 45.785); }, everywhere},
        {{"arc slot pocket, S 100", 10, {0, 0, 60, 34, 0, 60, 10, 0, -2, 10, 100, E, E, 300}, 1},
         -2, {-25, -20}, {80, 80},
         [](PlanePoint q) {
             const PlanePiece middle = PlanePiece::Arc({60, 0}, {30, 51.961524227066320}, {0, 0}, false);
             return std::max(0.0, testsupport::DistanceToPiece(q, middle) - 12);
         },
         everywhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LeftStanding(c, c.bottom, c.low, c.high, c.reach, c.inPart), 0);
    }
}

// A face is cut to its edges, all round: the passes lie so that none of it
// stays at the side the passes start from or at the far side, no strip
// stays between passes of a stepover over 100 %, and a pass that would lie
// wholly beside a round face is left out, not refused.
TEST(ProcedureReach, FaceMillingCutsTheWholeFace)
{
    struct Case : Values {
        double bottom;
        PlanePoint low, high;
        std::function<bool(PlanePoint)> face;
    };
    const auto round = [](double r) { return [=](PlanePoint q) { return std::hypot(q.x, q.y) <= r; }; };
    const std::vector<Case> cases = {
        // X, Y, L, W, A, O, D, S, C, Z, H (F for both ways): the width a
        // little over a whole number of steps
        {{"one way, W 18.5, D 6, S 100", 0, {0, 0, 17, 18.5, 0, 2, 6, 100, E, -1, 5, 300}, 2},
         -1, {0, 0}, {17, 18.5}, [](PlanePoint q) { return q.x <= 17 && q.y <= 18.5; }},
        {{"both ways, W 18.5, D 6, S 100", 1, {0, 0, 17, 18.5, 0, 2, 6, 100, 10, -1, 300}, 2},
         -1, {0, 0}, {17, 18.5}, [](PlanePoint q) { return q.x <= 17 && q.y <= 18.5; }},
        {{"one way, W 11.5, D 16, S 50", 0, {0, 0, 40, 11.5, 0, 2, 16, 50, E, -1, 5, 300}, 4},
         -1, {0, 0}, {40, 11.5}, [](PlanePoint q) { return q.x <= 40 && q.y <= 11.5; }},
        {{"both ways, W 2, D 16, S 70", 1, {0, 0, 40, 2, 0, 2, 16, 70, 10, -1, 300}, 4},
         -1, {0, 0}, {40, 2}, [](PlanePoint q) { return q.x <= 40 && q.y <= 2; }},
        {{"both ways, W 100, D 20, S 50", 1, {0, 0, 200, 100, 0, 5, 20, 50, 10, -2, 300}, 5},
         -2, {0, 0}, {200, 100}, [](PlanePoint q) { return q.x <= 200 && q.y <= 100; }},
        // X, Y, R, O, D, S, C, Z, F
        {{"circle, R 37, D 10, S 100", 2, {0, 0, 37, 1, 10, 100, 10, 0, 400}, 1},
         0, {-37, -37}, {37, 37}, round(37)},
        {{"circle, R 33.5, O 0: the last pass beside the circle", 2, {0, 0, 33.5, 0, 10, 100, 2, 0, 400}, 1},
         0, {-33.5, -33.5}, {33.5, 33.5}, round(33.5)},
        {{"circle, R 70, D 16, S 100", 2, {0, 0, 70, 1, 16, 100, 10, 0, 300}, 4},
         0, {-70, -70}, {70, 70}, round(70)},
        // Stepovers of several diameters.
        {{"one way, S 500", 0, {0, 0, 100, 60, 0, 5, 10, 500, E, -2, 5, 300}, 1},
         -2, {0, 0}, {100, 60}, [](PlanePoint q) { return q.x <= 100 && q.y <= 60; }},
        {{"both ways, S 250", 1, {0, 0, 100, 60, 0, 5, 10, 250, 10, -2, 300}, 1},
         -2, {0, 0}, {100, 60}, [](PlanePoint q) { return q.x <= 100 && q.y <= 60; }},
        {{"circle, R 37, S 300", 2, {0, 0, 37, 1, 10, 300, 10, 0, 400}, 1},
         0, {-37, -37}, {37, 37}, round(37)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LeftStanding(c, c.bottom, c.low, c.high, [](PlanePoint) { return 0.0; }, c.face), 0);
    }
}

// A rectangle face's passes lie over it and no further beside it than
// covering it asks: every pass's tool edge reaches into the face, and the
// outermost ones lie beyond a side by less than half a stepover, or, for a
// face narrower than the tool, by no more than centring the tool on it.
TEST(ProcedureReach, FaceMillingPassesLieOverTheFace)
{
    struct Case : Values {
        double width, stepover;
    };
    const std::vector<Case> cases = {
        // X, Y, L, W, A, O, D, S, C, Z, H (F for both ways)
        {{"one way, W 11.5, D 16, S 50", 0, {0, 0, 40, 11.5, 0, 2, 16, 50, E, -1, 5, 300}, 4}, 11.5, 8},
        {{"both ways, W 11.5, D 16, S 50", 1, {0, 0, 40, 11.5, 0, 2, 16, 50, 10, -1, 300}, 4}, 11.5, 8},
        {{"one way, W 100, D 20, S 50", 0, {0, 0, 200, 100, 0, 5, 20, 50, 10, -2, 5, 300}, 5}, 100, 10},
        {{"both ways, W 100, D 20, S 50", 1, {0, 0, 200, 100, 0, 5, 20, 50, 10, -2, 300}, 5}, 100, 10},
        {{"both ways, W 18.5, D 6, S 100", 1, {0, 0, 17, 18.5, 0, 2, 6, 100, 10, -1, 300}, 2}, 18.5, 6},
        {{"one way at 30 degrees, W 40, D 6, S 50", 0, {10, 5, 60, 40, 30, 2, 6, 50, E, -2, 3, 300}, 2}, 40, 3},
        {{"both ways, W 2, D 16, S 70", 1, {0, 0, 40, 2, 0, 2, 16, 70, 10, -1, 300}, 4}, 2, 11.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double radius = bundledrun::Diameter(c.tool) / 2;
        ASSERT_NEAR(radius * 2, c.values[6], Level);
        const double a = c.values[4] * 3.14159265358979323846 / 180;
        const PlanePoint corner{c.values[0], c.values[1]};
        const PlanePoint v{-std::sin(a), std::cos(a)};
        const double bottom = c.values[9];
        const double allowed = std::max(c.stepover / 2, radius - c.width / 2) + Level;
        int passes = 0;
        for (const Rs274CentreMove& m : CentrePath(c)) {
            if (m.rapid || !InPlane(m) || m.zStart > bottom + Level || m.zEnd > bottom + Level) continue;
            ++passes;
            // Across the face, from the reference side (0) to the far one (W).
            const double across = (m.piece.start.x - corner.x) * v.x + (m.piece.start.y - corner.y) * v.y;
            SCOPED_TRACE(across);
            EXPECT_LT(across - radius, c.width - Level) << "the pass lies wholly beyond the far side";
            EXPECT_GT(across + radius, Level) << "the pass lies wholly beyond the reference side";
            EXPECT_LE(across + radius - c.width, allowed) << "further beyond the far side than covering asks";
            EXPECT_LE(-(across - radius), allowed) << "further beyond the reference side than covering asks";
        }
        EXPECT_GT(passes, 0);
    }
}

// Whatever allowance or stock the values leave room for, the tool centre
// keeps its radius off the walls below the top, on every move: the
// allowance's loops, and the move off the wall after the finishing
// rectangle of a pocket the allowance leaves no room to rough.
TEST(ProcedureReach, PocketsKeepTheirRadiusOffTheWallsWhateverTheAllowance)
{
    struct Case : Values {
        planeshapes::Loop wall;
    };
    using planeshapes::Circle;
    using planeshapes::Rectangle;
    const std::vector<Case> cases = {
        {{"12 x 40, D 10, A 2", 4, {0, 0, 12, 40, 5, 0, -4, 2, 10, 50, 2, 300, 100, E}, 1}, Rectangle({-6, -20}, 12, 40)},
        {{"12 x 40, D 10, A 5", 4, {0, 0, 12, 40, 5, 0, -4, 2, 10, 50, 5, 300, 100, E}, 1}, Rectangle({-6, -20}, 12, 40)},
        {{"12 x 40, D 10, A 6: half the shorter side", 4, {0, 0, 12, 40, 5, 0, -4, 2, 10, 50, 6, 300, 100, E}, 1},
         Rectangle({-6, -20}, 12, 40)},
        {{"40 x 120, D 10, A 20", 4, {50, 40, 40, 120, 5, 0, -4, 2, 10, 50, 20, 300, 100, E}, 1},
         Rectangle({30, -20}, 40, 120)},
        {{"80 x 50, D 10, A 12", 4, {50, 40, 80, 50, 5, 0, -4, 2, 10, 50, 12, 300, 100, E}, 1},
         Rectangle({10, 15}, 80, 50)},
        {{"circular pocket, R 35, D 10, K 28", 3, {50, 40, 35, 5, 0, -4, 2, 10, 50, E, 28, 300, 100, E}, 1},
         Circle({50, 40}, 35)},
        {{"circular pocket, R 35, D 10, A 10, K 15", 3, {50, 40, 35, 5, 0, -4, 2, 10, 50, 10, 15, 300, 100, E}, 1},
         Circle({50, 40}, 25)},
        {{"spiral pocket, D 6, S 100, K 7.631", 33,
          {41.385, 1.39, 48.785, E, 0, -6.192, 0, 6, 100, 62.631, 7.631, 300, 100}, 2},
         Circle({41.385, 1.39}, 48.785)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bundledrun::Bench bench;
        bench.AddProcedure("P", c.number, c.values, c.tool, 1500);
        const auto run = bench.Run();
        const testsupport::PlaneArea part({c.wall}, true);
        const testsupport::Gouge gouge = testsupport::DeepestGouge(
            run, c.wall, bundledrun::Diameter(c.tool) / 2, 0.02, testsupport::CutMoves::FeedsAndRapids, 0, &part);
        EXPECT_LE(gouge.depth, 0.001) << "at (" << gouge.at.x << ", " << gouge.at.y << ") Z " << gouge.z
                                      << ", block " << gouge.block << "\n"
                                      << bench.program;
    }
}
