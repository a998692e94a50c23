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
#include "tests/tasks/UnreachedNote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
    // The finishing allowance, the depth and the depth per pass; a depth of
    // 0 is 4 in passes of 2 (mm, or 0.16 in passes of 0.08 in).
    double allowance = 0;
    double depth = 0;
    double pass = 0;
    // The islands' names in the pocket, by island (none: unnamed).
    std::vector<std::string> islandNames = {};
    int width = 50;  // the cutting width, percent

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
// 400 and 100 (mm a minute), the allowance, safety level 5, 4 deep from 0
// in passes of 2 (mm, or 0.2, 0.16 and 0.08 in) unless the case says
// otherwise; its program on the interpreter, and the messages shown while
// it was translated.
struct Translation {
    testsupport::Rs274Result run;
    std::vector<std::string> messages;
    std::string program;
};

double Depth(const Drawn& d) { return d.depth > 0 ? d.depth : (d.inch ? 0.16 : 4); }

Translation Translated(const Drawn& d)
{
    bundledrun::Bench bench(d.inch);
    auto p = std::make_unique<TPocket>("Pocket1", "", &bench.host.lang, &bench.host.drawing);
    p->tool_num = d.tool;
    p->tool_diam = 2 * d.Radius();
    p->cut_width = d.width;
    p->cut_feed = 400 * d.Unit();
    p->z_feed = 100 * d.Unit();
    p->fin_all = d.allowance;
    p->safe_level = d.inch ? 0.2 : 5;
    p->depth = Depth(d);
    p->top = 0;
    p->fin_bot = 0;
    p->dpp = d.pass > 0 ? d.pass : (d.inch ? 0.08 : 2);
    p->boundary = planeshapes::DrawnContour(bench.host.drawing, d.outline);
    for (std::size_t i = 0; i < d.islands.size(); ++i) {
        p->islands.push_back(planeshapes::DrawnContour(bench.host.drawing, d.islands[i]));
        if (i < d.islandNames.size()) p->islands.back()->name = d.islandNames[i];
    }
    bench.list.AddTask(std::move(p), -1);
    Translation t;
    testsupport::MessageScript messages;
    bench.list.TranslateAllTasks();
    t.messages = messages.Texts();
    t.program = bench.Program();
    t.run = testsupport::RunRs274(t.program, testsupport::BundledEndMills());
    EXPECT_TRUE(t.run.ok) << t.run << "\n" << t.program;
    return t;
}

// The run of a pocket translated without a word but the note on floor
// its tool cannot reach, where an island stands nearer a wall than the
// tool is wide.
testsupport::Rs274Result Machined(const Drawn& d)
{
    Translation t = Translated(d);
    for (const std::string& m : t.messages) EXPECT_TRUE(unreachednote::IsTheNote(m)) << m;
    return t.run;
}

// The run measured against the drawing: the floor to clear is all the tool
// can reach, the allowance's too; and the floor it left standing.
cutmeasure::Report Measured(const Drawn& d, const testsupport::Rs274Result& run)
{
    cutmeasure::Work work;
    work.standing = true;
    std::vector<Loop> loops = {d.outline};
    loops.insert(loops.end(), d.islands.begin(), d.islands.end());
    work.part = testsupport::PlaneArea(loops, true);
    work.stock = testsupport::PlaneArea(loops);
    work.floor = -Depth(d);
    work.radius = d.Radius();
    work.inch = d.inch;
    return cutmeasure::Measure(work, run);
}

// Nothing cut into the walls, nothing the tool can reach left on the floor.
void ExpectCleanCut(const Drawn& d, const testsupport::Rs274Result& run)
{
    const cutmeasure::Report report = Measured(d, run);
    cutmeasure::Work work;
    work.inch = d.inch;
    EXPECT_LE(report.gouge.depth, cutmeasure::GougeTolerance(work))
        << "at " << report.gouge.at.x << ", " << report.gouge.at.y << " z " << report.gouge.z;
    EXPECT_LE(report.uncut.beyond, cutmeasure::GougeTolerance(work))
        << "wall left uncut at " << report.uncut.at.x << ", " << report.uncut.at.y;
    // Spots this narrow stay by the grid's cells and the program's three
    // decimals.
    EXPECT_LE(report.uncovered.widest, 0.1 * d.Unit())
        << report.uncovered.area << " left, at " << report.uncovered.at.x << ", " << report.uncovered.at.y;
    EXPECT_EQ(report.rapid.depth, 0) << "rapid through material at " << report.rapid.at.x << ", " << report.rapid.at.y;
}

std::vector<testsupport::Rs274CentreMove> CentrePath(const Drawn& d) { return testsupport::Rs274CentrePath(Machined(d)); }

// A rectangle 100 by 60 whose bottom side runs up from (50, 0) to the
// height given (down where it is negative) and back before it goes on: a
// slit of no width into the pocket, or out of it.
Loop SlitOfNoWidth(double height)
{
    return planeshapes::Polygon({{0, 0}, {50, 0}, {50, height}, {50, 0}, {100, 0}, {100, 60}, {0, 60}});
}

// Islands nearer a round wall than the tool is wide: the finishing passes
// run round wall and island as one outline.
const std::vector<Drawn> NearTheRoundWall = {
    {"island 2.6 under the wall, tool 3", Round(40), {Square(10, 25, 20, 35)}, 3},
    {"island through the wall, tool 2", Round(40), {Square(-5, 30, 5, 42)}, 2},
    {"island's corner 0.95 from the wall, tool 1", Round(40), {Square(20, 10, 30, 25)}, 1},
};

// The pocket is cut clean, and the translation's one note names it and
// these stretches of wall and island ("from (x, y) to (x, y)", each within
// a hundredth), and no others, beside floor the tool cannot reach; without
// any, no note is shown. What the note names is held against the floor the
// program leaves standing too; where walls touch (`contacts`), the tool
// leaves a corner; `strictly`: every spot standing but a corner's of any
// size is named.
void ExpectCutAndNoted(const Drawn& d, const std::vector<std::string>& walls,
                       const std::vector<PlanePoint>& contacts = {}, double within = 0.01, bool strictly = false)
{
    const Translation t = Translated(d);
    ExpectCleanCut(d, t.run);
    if (walls.empty()) {
        EXPECT_TRUE(t.messages.empty()) << (t.messages.empty() ? "" : t.messages.front());
    } else {
        ASSERT_EQ(t.messages.size(), 1u);
        EXPECT_NE(t.messages.front().find("\"Pocket1\""), std::string::npos) << t.messages.front();
        bool written = false;
        const std::vector<unreachednote::Stretch> named = unreachednote::Named(t.messages, "Pocket1", &written);
        EXPECT_TRUE(written) << t.messages.front();
        std::vector<unreachednote::Stretch> expected;
        for (const std::string& w : walls) expected.push_back(unreachednote::Stretches(w).at(0));
        EXPECT_EQ(named.size(), expected.size()) << t.messages.front();
        const auto at = [&](PlanePoint a, PlanePoint b) { return testsupport::Distance(a, b) <= within; };
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_TRUE(std::any_of(named.begin(), named.end(), [&](const unreachednote::Stretch& s) {
                return at(s.from, expected[k].from) && at(s.to, expected[k].to);
            })) << walls[k] << " not in: " << t.messages.front();
    }
    const cutmeasure::Report report = Measured(d, t.run);
    unreachednote::Pocket pocket;
    pocket.walls = {d.outline};
    pocket.walls.insert(pocket.walls.end(), d.islands.begin(), d.islands.end());
    pocket.radius = d.Radius();
    pocket.cell = report.cell;
    cutmeasure::Work work;
    work.inch = d.inch;
    pocket.grain = cutmeasure::PieceWidth(work);
    pocket.contacts = contacts;
    pocket.strictly = strictly;
    for (const std::string& fault :
         unreachednote::Faults(unreachednote::Named(t.messages, "Pocket1"), report.standing, pocket))
        ADD_FAILURE() << fault;
}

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
        // A slit drawn up into the pocket and back is a wall on both sides,
        // up to its tip, for the roughing as for the finishing.
        {"a slit of no width, tool 1", SlitOfNoWidth(30), {}, 1},
        {"a slit of no width, tool 2", SlitOfNoWidth(30), {}, 2},
        {"a slit of no width, tool 3", SlitOfNoWidth(30), {}, 3},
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
        EXPECT_LE(report.uncut.beyond, cutmeasure::GougeTolerance(work))
            << "wall left uncut at " << report.uncut.at.x << ", " << report.uncut.at.y;
    }
}

namespace {

Loop Rectangle100By60() { return Square(0, 0, 100, 60); }

// A U standing on its base, the notch `width` wide between its arms,
// reaching from y 25 to the top at 40.
Loop UIsland(double width)
{
    const double left = 45 - width / 2, right = 45 + width / 2;
    return planeshapes::Polygon(
        {{30, 15}, {60, 15}, {60, 40}, {right, 40}, {right, 25}, {left, 25}, {left, 40}, {30, 40}});
}

// An E with its spine on the left and three arms 4 thick to the right, the
// notches between them `width` wide and 14 deep.
Loop EIsland(double width)
{
    const double y0 = 15, arm = 4;
    std::vector<PlanePoint> corners = {{20, y0}, {40, y0}};
    double y = y0 + arm;
    for (int notch = 0; notch < 2; ++notch) {
        corners.insert(corners.end(), {{40, y}, {26, y}, {26, y + width}, {40, y + width}});
        y += width + arm;
    }
    corners.insert(corners.end(), {{40, y}, {20, y}});
    return planeshapes::Polygon(corners);
}

// A C opening to the right: a square ring 6 thick round a cavity, its
// opening `gap` wide in the middle of the right side.
Loop CIsland(double gap)
{
    const double x0 = 30, y0 = 10, x1 = 70, y1 = 50, t = 6, m = (y0 + y1) / 2;
    return planeshapes::Polygon({{x0, y0},
                                 {x1, y0},
                                 {x1, m - gap / 2},
                                 {x1 - t, m - gap / 2},
                                 {x1 - t, y0 + t},
                                 {x0 + t, y0 + t},
                                 {x0 + t, y1 - t},
                                 {x1 - t, y1 - t},
                                 {x1 - t, m + gap / 2},
                                 {x1, m + gap / 2},
                                 {x1, y1},
                                 {x0, y1}});
}

} // namespace

// An island's outline grown by the tool's radius may close a notch exactly,
// touch itself, another island's or the wall's exactly: the island is kept
// and grown all the same, the tool keeps its radius from it, and the floor
// round it and in what its grown outline closes off is cut. A gap exactly
// as wide as the tool the passes do not squeeze through, and a notch
// narrower than the tool keeps its floor: the note names their walls.
TEST(PocketReach, AnIslandWhoseGrownOutlineMeetsItselfExactlyIsKept)
{
    // Tool 2 is 6 mm, tool 3 is 3 mm.
    struct Case {
        Drawn drawn;
        std::vector<std::string> walls;  // as the note names them; none: no note
        // Where the grown island meets the wall's offset along it, the
        // passes' chords tell the end of the gap to a few hundredths only.
        double within = 0.01;
    };
    const std::vector<Case> cases = {
        {{"U notch as wide as the tool", Rectangle100By60(), {UIsland(6)}, 2}, {}},
        {{"U notch 0.1 wider", Rectangle100By60(), {UIsland(6.1)}, 2}, {}},
        {{"U notch 0.1 narrower", Rectangle100By60(), {UIsland(5.9)}, 2}, {"from (42.05, 40) to (47.95, 40)"}},
        {{"E notches as wide as the tool", Square(0, 0, 60, 50), {EIsland(3)}, 3}, {}},
        {{"E notches as wide as a tool of 6", Square(0, 0, 60, 50), {EIsland(6)}, 2}, {}},
        {{"C opening as wide as the tool", Rectangle100By60(), {CIsland(6)}, 2},
         {"from (70, 33) to (64, 33)", "from (64, 27) to (70, 27)"}},
        {{"two islands the tool's width apart", Rectangle100By60(), {Square(20, 20, 40, 40), Square(46, 20, 66, 40)},
          2},
         {"from (40, 40) to (40, 20)", "from (46, 20) to (46, 40)"}},
        {{"an island the tool's width off the wall", Rectangle100By60(), {Square(6, 20, 30, 40)}, 2},
         {"from (0, 40) to (0, 20)", "from (6, 20) to (6, 40)"},
         0.1},
        {{"a round island the tool's width off the round wall", Round(40), {Round(10, {-24, 0})}, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn.what);
        ExpectCutAndNoted(c.drawn, c.walls, {}, c.within);
    }
}

// Where the outline narrows below the tool, or islands leave only gaps
// narrower than it, the region the centre may reach falls into pieces:
// each is roughed and finished, the tool going up to the safety level
// between them; and the note says which walls the tool cannot reach.
TEST(PocketReach, EveryPieceOfTheRegionIsCleared)
{
    const Loop neck = planeshapes::Polygon({{0, 0}, {30, 0}, {30, 13}, {45, 13}, {45, 0}, {75, 0}, {75, 30},
                                            {45, 30}, {45, 17}, {30, 17}, {30, 30}, {0, 30}});
    const Loop threeRooms = planeshapes::Polygon({{0, 0}, {20, 0}, {20, 8}, {25, 8}, {25, 0}, {45, 0}, {45, 8},
                                                  {50, 8}, {50, 0}, {70, 0}, {70, 20}, {50, 20}, {50, 12},
                                                  {45, 12}, {45, 20}, {25, 20}, {25, 12}, {20, 12}, {20, 20}, {0, 20}});
    struct Case {
        Drawn drawn;
        std::vector<std::string> walls;  // as the note names them
    };
    const std::vector<Case> cases = {
        {{"two squares joined by a neck 4 wide, tool 1", neck, {}, 1},
         {"from (30, 13) to (45, 13)", "from (45, 17) to (30, 17)"}},
        {{"the neck, tool 2", neck, {}, 2}, {"from (30, 13) to (45, 13)", "from (45, 17) to (30, 17)"}},
        {{"three rooms joined by necks 4 wide, tool 2", threeRooms, {}, 2},
         {"from (20, 8) to (25, 8)", "from (45, 8) to (50, 8)", "from (50, 12) to (45, 12)",
          "from (25, 12) to (20, 12)"}},
        // The tool reaches into the gaps as far as the island's corners let
        // it: the wall from 2.828 before the island to as far past it.
        {{"an island leaving gaps 4 wide above and below it, tool 2", Rectangle100By60(), {Square(40, 4, 60, 56)}, 2},
         {"from (62.828, 60) to (37.172, 60)", "from (40, 56) to (60, 56)", "from (37.172, 0) to (62.828, 0)",
          "from (60, 4) to (40, 4)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn.what);
        // The pieces lie apart: the tool leaves one for the next at the
        // safety level, above the work.
        ExpectCutAndNoted(c.drawn, c.walls);
    }
}

// Outlines of real drawings that leave the tool room: each is cut, none
// refused. Two elements that meet within the drawing's tolerance only meet.
TEST(PocketReach, AnOutlineThatLeavesTheToolRoomIsCut)
{
    // A part's outline with an arc of radius 1 at a corner that a tool of
    // 3 mm turns inside out.
    const auto outline = [](double joint) {
        Loop l = planeshapes::Polygon({{50, 2.5}, {76, 2.5}, {78, 4.5}, {78, 6.574032}, {76, 8.574032},
                                       {54, 8.574032}, {53, 9.574032}, {53, 10.574032}, {52, 11.574032},
                                       {30.377027, 11.574032}, {2.033954, 8.574032}, {0, 6.57432}, {0, 4.5},
                                       {2, 2.5}, {5, 2.5}, {6, 1.5}, {6, 1}, {7, 0}, {48, 0}, {49, 1}, {49, 1.5}});
        // (6, 1) to (7, 0) round (7, 1); the first line down the left side
        // ending where the next begins or a hair off it.
        for (PlanePiece& piece : l)
            if (piece.start.x == 6 && piece.start.y == 1) piece = PlanePiece::Arc({6, 1}, {7, 0}, {7, 1}, false);
        l[10].end.y = joint;
        return l;
    };
    const std::vector<Drawn> cases = {
        {"tool 3", outline(6.57432), {}, 3},
        {"tool 3, ends 0.0003 apart", outline(6.574032), {}, 3},
        {"a tool of 2.8 mm", outline(6.57432), {}, 3, false, 2.8},
        {"a tool of 3.2 mm", outline(6.57432), {}, 3, false, 3.2},
        {"a tool of 2 mm", outline(6.57432), {}, 3, false, 2},
    };
    for (const Drawn& d : cases) {
        SCOPED_TRACE(d.what);
        const Translation t = Translated(d);
        for (const std::string& m : t.messages) EXPECT_EQ(m.find("without its path"), std::string::npos) << m;
        ExpectCleanCut(d, t.run);
    }
}

// A finishing allowance wider than the tool comes off in as many loops
// round the walls and islands as it needs, each keeping the radius from
// all of them.
TEST(PocketReach, AnAllowanceWiderThanTheToolComesOffInLoops)
{
    std::vector<Drawn> cases = {
        {"ring, tool 1, allowance 12", Round(35, {40, 40}), {Round(10, {40, 40})}, 1},
        {"rectangle with two islands, tool 2, allowance 8", Rectangle100By60(),
         {Square(20, 20, 35, 40), Round(8, {70, 30})}, 2},
        {"L, tool 3, allowance 3", planeshapes::Polygon({{0, 0}, {80, 0}, {80, 70}, {50, 70}, {50, 30}, {0, 30}}),
         {}, 3},
        {"inches, ring, tool 1, allowance 0.5", Round(1.4, {1.6, 1.6}), {Round(0.4, {1.6, 1.6})}, 1, true},
        // The roughing left a strip 1.3 high in the L's foot, thinner than
        // the step of 1.5 between its lines: none runs through it.
        {"L, tool 3, cut at 100 %, allowance 4.1",
         planeshapes::Polygon({{-20.5, -52.5}, {-44.5, -52.5}, {-44.5, -40}, {-30.5, -40}, {-30.5, -28.5},
                               {-20.5, -28.5}}),
         {}, 3},
    };
    cases.back().width = 100;
    const double allowances[] = {12, 8, 3, 0.5, 4.1};
    const double depths[] = {3, 4, 4, 0.12, 2};
    const double passes[] = {2, 2, 2, 0.08, 2};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].allowance = allowances[i];
        cases[i].depth = depths[i];
        cases[i].pass = passes[i];
    }
    for (const Drawn& d : cases) {
        SCOPED_TRACE(d.what);
        const Translation t = Translated(d);
        EXPECT_TRUE(t.messages.empty()) << (t.messages.empty() ? "" : t.messages.front());
        ExpectCleanCut(d, t.run);
    }
}

// An island that cannot be read as a closed shape is refused by its name:
// the pocket is written without a path, never cut as if the island were
// not there.
TEST(PocketReach, AnIslandThatIsNoClosedShapeIsRefusedByItsName)
{
    Loop open = Square(30, 20, 50, 40);
    open.pop_back();
    Loop gap = Square(30, 20, 50, 40);
    gap.back().end = {30, 20.5};
    gap.back().start = {30, 40};
    const std::vector<Drawn> cases = {
        {"three sides of a square", Rectangle100By60(), {Square(70, 20, 80, 30), open}, 2},
        {"a square open by 0.5", Rectangle100By60(), {Square(70, 20, 80, 30), gap}, 2},
    };
    for (Drawn d : cases) {
        SCOPED_TRACE(d.what);
        d.islandNames = {"Stud", "Boss"};
        const Translation t = Translated(d);
        ASSERT_FALSE(t.messages.empty());
        EXPECT_NE(t.messages.front().find("\"Boss\""), std::string::npos) << t.messages.front();
        EXPECT_EQ(t.messages.front().find("\"Stud\""), std::string::npos) << t.messages.front();
        for (const auto& m : testsupport::Rs274CentrePath(t.run))
            EXPECT_FALSE(m.zEnd < 0 || m.zStart < 0) << "cuts at " << m.piece.end.x << ", " << m.piece.end.y;
    }
}

// Outlines of two elements: two round rooms drawn as two arcs that meet at
// a waist, a round pocket of two arcs too small for the tool, a line drawn
// there and back. The rooms are cut; the small pocket has no room for the
// tool and is written without a path; the line there and back is no closed
// shape and is refused by name. Neither is cut anywhere.
TEST(PocketReach, AnOutlineOfTwoElementsIsCutWhereItHasRoom)
{
    using testsupport::PlanePiece;
    const Loop rooms = {PlanePiece::Arc({7.38039, -33.5277}, {13.1576, -35.1843}, {14.881, -18.2719}, true),
                        PlanePiece::Arc({13.1576, -35.1843}, {7.38039, -33.5277}, {6.5, -47.5}, true)};
    const Drawn cut = {"two round rooms meeting at a waist the tool's width and a hair wide", rooms, {}, 2};
    const Translation t = Translated(cut);
    EXPECT_TRUE(t.messages.empty()) << (t.messages.empty() ? "" : t.messages.front());
    ExpectCleanCut(cut, t.run);

    const Loop small = {PlanePiece::Arc({-3.85682, -9.75792}, {-4.60998, -9.80822}, {-4.23404, -9.7735}, false),
                        PlanePiece::Arc({-4.60998, -9.80822}, {-3.85682, -9.75792}, {-4.23404, -9.7735}, false)};
    const Loop thereAndBack = {PlanePiece::Line({-5.45685, 0.0107941}, {-4.78021, -0.685283}),
                               PlanePiece::Line({-4.78021, -0.685283}, {-5.45685, 0.0107941})};
    const std::vector<std::pair<Drawn, std::string>> refused = {
        {{"a round pocket of two arcs, 0.75 across", small, {}, 1}, "is written without its path"},
        {{"a line there and back", thereAndBack, {}, 1}, "is no closed shape"},
    };
    for (const auto& [d, message] : refused) {
        SCOPED_TRACE(d.what);
        const Translation r = Translated(d);
        ASSERT_FALSE(r.messages.empty());
        EXPECT_NE(r.messages.front().find(message), std::string::npos) << r.messages.front();
        for (const auto& m : testsupport::Rs274CentrePath(r.run))
            EXPECT_FALSE(m.zEnd < 0 || m.zStart < 0) << "cuts at " << m.piece.end.x << ", " << m.piece.end.y;
    }
}

namespace {

// A finishing loop as the interpreter ran it at the pocket's floor: a run
// of cuts between two rapids that closes on itself.
struct FinishingLoop {
    double offset;      // from the walls, where it comes nearest them
    int arcs;           // of its moves, at the floor
    double spread = 0;  // how much further off the walls it goes elsewhere
};

std::vector<FinishingLoop> FinishingLoops(const Drawn& d, const testsupport::Rs274Result& run)
{
    const std::vector<PlanePiece> walls = d.Walls();
    const double floor = -Depth(d), tolerance = 0.005 * d.Unit();  // the program's numbers have three decimals
    std::vector<FinishingLoop> loops;
    std::vector<PlanePiece> cuts;
    const auto close = [&] {
        if (cuts.empty()) return;
        double nearest = 1e300, farthest = 0;
        int arcs = 0;
        const PlanePiece* previous = nullptr;
        for (const PlanePiece& piece : cuts) {
            // A whole turn runs as two halves round one centre: one arc of
            // the loop.
            const bool secondHalf = previous && previous->arc && piece.arc && previous->turn == piece.turn &&
                                    testsupport::Distance(previous->centre, piece.centre) < tolerance;
            arcs += piece.arc && !secondHalf ? 1 : 0;
            previous = &piece;
            for (const PlanePoint& p : testsupport::PointsAlong(piece, 0.05 * d.Unit())) {
                const double clearance = testsupport::DistanceToChain(p, walls);
                nearest = std::min(nearest, clearance);
                farthest = std::max(farthest, clearance);
            }
        }
        if (testsupport::Distance(cuts.front().start, cuts.back().end) < tolerance)
            loops.push_back({nearest, arcs, farthest - nearest});
        cuts.clear();
    };
    for (const auto& m : testsupport::Rs274CentrePath(run)) {
        if (m.rapid) close();
        else if (m.zStart <= floor + 1e-6 && m.zEnd <= floor + 1e-6 && m.piece.Length() > 0) cuts.push_back(m.piece);
    }
    close();
    return loops;
}

} // namespace

// The finishing allowance comes off in loops no further apart than the
// step between hatch lines, the first round the roughing's edge, each
// further one nearer the walls, the last at the radius; once each, round
// the boundary first and then round the islands, each with the arcs its
// offset has. Where the pocket has no room for the roughing, the loops
// still take the allowance off in steps: the wall pass never cuts with the
// tool's whole width.
TEST(PocketReach, TheFinishingLoopsStepFromTheRoughingsEdgeToTheWalls)
{
    struct Case {
        Drawn drawn;
        std::vector<FinishingLoop> loops;  // in the order they run
    };
    // Tool 1 is 10 mm; at 50 % its step is 2.5: an allowance of 3 comes
    // off in two steps of 1.5.
    const std::vector<Case> cases = {
        {{"a slot 14 wide, tool 1, allowance 3", Square(0, 0, 60, 14), {}, 1, false, 0, 3}, {{6.5, 0}, {5, 0}}},
        {{"a square with a square island, tool 1, allowance 3", Square(0, 0, 80, 80), {Square(30, 30, 50, 50)}, 1,
          false, 0, 3},
         {{8, 0}, {8, 4}, {6.5, 0}, {6.5, 4}, {5, 0}, {5, 4}}},
        // Tool 3 is 3 mm: a step of 0.75 takes an allowance of 0.5 at once.
        {{"a square with a square island, tool 3, allowance 0.5", Square(0, 0, 80, 80), {Square(30, 30, 50, 50)}, 3,
          false, 0, 0.5},
         {{2, 0}, {2, 4}, {1.5, 0}, {1.5, 4}}},
        {{"a circle with a round island, tool 2, allowance 1", Round(30), {Round(8)}, 2, false, 0, 1},
         {{4, 1}, {4, 1}, {3, 1}, {3, 1}}},
    };
    for (const Case& c : cases) {
        const Drawn& d = c.drawn;
        SCOPED_TRACE(d.what);
        const Translation t = Translated(d);
        EXPECT_TRUE(t.messages.empty()) << (t.messages.empty() ? "" : t.messages.front());
        const std::vector<FinishingLoop> loops = FinishingLoops(d, t.run);
        ASSERT_EQ(loops.size(), c.loops.size());
        for (std::size_t i = 0; i < loops.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(loops[i].offset, c.loops[i].offset, 0.005);
            // At the one distance from the walls all round, its arcs kept
            // as arcs.
            EXPECT_LT(loops[i].spread, 0.005);
            EXPECT_EQ(loops[i].arcs, c.loops[i].arcs);
        }
        ExpectCleanCut(d, t.run);
    }
}

namespace {

// A box 80 by 50 whose corners are rounded to the radius.
Loop RoundedBox(double radius)
{
    const double r = radius;
    return {PlanePiece::Line({r, 0}, {80 - r, 0}),     PlanePiece::Arc({80 - r, 0}, {80, r}, {80 - r, r}, false),
            PlanePiece::Line({80, r}, {80, 50 - r}),   PlanePiece::Arc({80, 50 - r}, {80 - r, 50}, {80 - r, 50 - r}, false),
            PlanePiece::Line({80 - r, 50}, {r, 50}),   PlanePiece::Arc({r, 50}, {0, 50 - r}, {r, 50 - r}, false),
            PlanePiece::Line({0, 50 - r}, {0, r}),     PlanePiece::Arc({0, r}, {r, 0}, {r, r}, false)};
}

} // namespace

// The note names the walls beside floor the tool cannot reach, and no
// others: not corners rounded tighter than the tool, which it cuts as round
// as it can, and not a slit of no width out of the pocket, beside which no
// floor lies.
TEST(PocketReach, TheNoteNamesOnlyWallsBesideFloorTheToolCannotReach)
{
    struct Case {
        Drawn drawn;
        std::vector<std::string> walls;  // as the note names them; none: no note
    };
    const std::vector<Case> cases = {
        {{"a box with corners rounded 4, tool 1", RoundedBox(4), {}, 1}, {}},
        {{"a box with corners rounded 2, tool 2", RoundedBox(2), {}, 2}, {}},
        {{"a slit of no width out of the pocket, tool 1", SlitOfNoWidth(-20), {}, 1}, {}},
        {{"a slot 3 wide out of the pocket, tool 1",
          planeshapes::Polygon({{0, 0}, {50, 0}, {50, -20}, {53, -20}, {53, 0}, {100, 0}, {100, 60}, {0, 60}}),
          {},
          1},
         {"from (50, 0) to (53, 0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn.what);
        ExpectCutAndNoted(c.drawn, c.walls);
    }
}


// Every stretch of wall or island beside floor that no pass reaches is
// named, part of an element included: a land between an island and the
// wall, a gap between two islands, part of a long edge. Islands that touch
// one another or the wall leave corners, which a round tool leaves in any
// pocket, and are not named.
TEST(PocketReach, TheNoteNamesEveryStretchBesideFloorNoPassReaches)
{
    struct Case {
        Drawn drawn;
        std::vector<std::string> walls;  // as the note names them; none: no note
        std::vector<PlanePoint> contacts;
    };
    // Two touching circles of 15 across, the upper one 2.5 under the top of
    // a box 50 by 40: a tool of 6 reaches the top wall and the island only
    // 7.826 either side of the island's middle, where a centre 3 under the
    // wall lies 10.5 off the island's.
    Drawn touching = {"two touching circles, the upper one 2.5 under the wall, tool 2, width 40 %",
                      Square(0, 0, 50, 40),
                      {Round(7.5, {25, 15}), Round(7.5, {25, 30})},
                      2};
    touching.width = 40;
    const std::vector<Case> cases = {
        {touching, {"from (32.826, 40) to (17.174, 40)", "from (19.41, 35) to (30.59, 35)"}, {{25, 22.5}}},
        {{"two islands 4 apart, tool 2", Rectangle100By60(), {Square(20, 20, 40, 40), Square(44, 20, 64, 40)}, 2},
         {"from (40, 40) to (40, 20)", "from (44, 20) to (44, 40)"},
         {}},
        // 12 under the island's middle, 3 over the wall, the centre lies
        // 13 off it: 9.381 either side.
        {{"a round island 2 over the wall, tool 2", Rectangle100By60(), {Round(10, {50, 12})}, 2},
         {"from (40.619, 0) to (59.381, 0)", "from (57.216, 5.077) to (42.784, 5.077)"},
         {}},
        {{"an island touching the wall, tool 1", Square(0, 0, 60, 50), {Square(0, 25, 14, 37)}, 1}, {}, {}},
        {{"two touching circles in the open, tool 2", Rectangle100By60(), {Round(8, {40, 30}), Round(8, {56, 30})}, 2},
         {},
         {{48, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn.what);
        ExpectCutAndNoted(c.drawn, c.walls, c.contacts);
    }
}

namespace {

// A stretch as the note names it, from millimetres to the drawing's unit.
std::string StretchText(PlanePoint from, PlanePoint to, double unit)
{
    char text[160];
    std::snprintf(text, sizeof text, "from (%.6f, %.6f) to (%.6f, %.6f)", from.x * unit, from.y * unit, to.x * unit,
                  to.y * unit);
    return text;
}

// A pocket drawn in millimetres, and the stretches its note names, in
// millimetres too; translated in millimetres and again in inches, where
// the passes' chords move the tool's touch by up to a few thousandths
// where its circle meets the wall at a shallow angle.
struct NotedPocket {
    Drawn drawn;
    std::vector<std::pair<PlanePoint, PlanePoint>> stretches;  // none: no note
    std::vector<PlanePoint> contacts;                           // where walls touch, in millimetres
};

void ExpectNotedInBothUnits(const NotedPocket& c)
{
    for (const bool inch : {false, true}) {
        SCOPED_TRACE(inch ? "inches" : "millimetres");
        Drawn d = c.drawn;
        d.inch = inch;
        const double unit = d.Unit();
        d.outline = planeshapes::Scaled(d.outline, unit);
        for (Loop& island : d.islands) island = planeshapes::Scaled(island, unit);
        if (d.diameterMm == 0) d.diameterMm = bundledrun::Diameter(d.tool);
        std::vector<std::string> walls;
        for (const auto& [from, to] : c.stretches) walls.push_back(StretchText(from, to, unit));
        std::vector<PlanePoint> contacts;
        for (const PlanePoint& p : c.contacts) contacts.push_back({p.x * unit, p.y * unit});
        ExpectCutAndNoted(d, walls, contacts, inch ? 0.01 : 0.03, true);
    }
}

// A tool at the centre of a circle of the radius that touches a wall or
// another circle: where it touches the circle.
PlanePoint Touch(PlanePoint circle, double radius, PlanePoint tool)
{
    const double d = testsupport::Distance(circle, tool);
    return {circle.x + (tool.x - circle.x) * radius / d, circle.y + (tool.y - circle.y) * radius / d};
}

// The quarter disc of the radius, its corner at the origin.
Loop QuarterDisc(double radius)
{
    return {PlanePiece::Line({0, 0}, {radius, 0}), PlanePiece::Arc({radius, 0}, {0, radius}, {0, 0}, false),
            PlanePiece::Line({0, radius}, {0, 0})};
}

} // namespace

// Floor beside a wall or an island that no pass reaches is named however
// short its stretch, from where the tool last touches the wall to where it
// touches it again: a gap a little narrower than the tool between two round
// islands, or under a wall, leaves a stretch shorter than the radius; a
// laser part's small squares by the walls leave floor on three of their
// sides. What a round tool leaves where a line meets an arc is a corner,
// as where two lines meet, and is not named. Where the tool touches an
// island at the end of an arc, the note names that end of it.
TEST(PocketReach, TheNoteNamesFloorBesideAWallHoweverShortAndNoCorner)
{
    // Two circles of 10 whose centres lie 25.8 apart: a tool of 6 touches
    // both 13 off each, 1.609 either side of the line between them.
    const double across = std::sqrt(13.0 * 13 - 12.9 * 12.9);
    const PlanePoint left{35, 30}, right{60.8, 30}, under{50, 44.1};
    const PlanePoint up{47.9, 30 + across}, down{47.9, 30 - across};
    // A tool of 10 by the wall touches a square 0.36 off it at its corner
    // 0.56 off the wall, 2.299 beside it.
    const double beside = std::sqrt(25 - 4.44 * 4.44);
    // Beside the square island, 5 from the quarter disc's straight side,
    // a tool of 6 touches the disc's corners, 2.236 below and above them.
    const double past = std::sqrt(9.0 - 4);
    const std::vector<NotedPocket> cases = {
        {{"two round islands 5.8 apart, tool 6", Rectangle100By60(), {Round(10, left), Round(10, right)}, 2},
         {{Touch(left, 10, up), Touch(left, 10, down)}, {Touch(right, 10, down), Touch(right, 10, up)}},
         {}},
        {{"a round island 5.9 under the wall, tool 6", Rectangle100By60(), {Round(10, under)}, 2},
         {{{50 + across, 60}, {50 - across, 60}},
          {Touch(under, 10, {50 - across, 57}), Touch(under, 10, {50 + across, 57})}},
         {}},
        {{"squares of 0.2 standing 0.36 off two walls, tool 10",
          Rectangle100By60(),
          {Square(50, 0.36, 50.2, 0.56), Square(0.36, 30, 0.56, 30.2)},
          1},
         {{{50 - beside, 0}, {50.2 + beside, 0}},
          {{0, 30.2 + beside}, {0, 30 - beside}},
          {{50.2, 0.56}, {50, 0.56}},
          {{0.56, 30}, {0.56, 30.2}}},
         {}},
        {{"a quarter disc of 40, tool 6", QuarterDisc(40), {}, 2}, {}, {}},
        {{"a quarter disc of 40, tool 10", QuarterDisc(40), {}, 1}, {}, {}},
        {{"a quarter disc's straight side 5 from a square island, tool 6",
          Rectangle100By60(),
          {Square(20, 15, 39, 50), planeshapes::Shifted(QuarterDisc(10), 44, 30)},
          2},
         {{{39, 40 + past}, {39, 30 - past}}, {{44, 30}, {44, 40}}},
         {}},
        {{"a slot 0.366 high under a square touching the wall, tool 6",
          Rectangle100By60(),
          {Square(70, 0.366, 100, 20)},
          2},
         // A tool of 6 at (67, 3) touches the floor's wall and the square's
         // side on either side of the slot.
         {{{67, 0}, {70, 3}}},
         {{100, 20}}},
    };
    for (const NotedPocket& c : cases) {
        SCOPED_TRACE(c.drawn.what);
        ExpectNotedInBothUnits(c);
    }
}

namespace {

PlanePoint Turned(PlanePoint p, double radians)
{
    return {p.x * std::cos(radians) - p.y * std::sin(radians), p.x * std::sin(radians) + p.y * std::cos(radians)};
}

PlanePoint Plus(PlanePoint a, PlanePoint b) { return {a.x + b.x, a.y + b.y}; }

// Pockets drawn from a seed, in millimetres: corners where lines meet arcs
// and arcs meet arcs, turning by every angle (a disc cut by a chord, two
// discs overlapping, a box whose top bulges in or out), whose note names
// nothing; and round islands at gaps about as wide as the tool, by one
// another or under the wall, whose note names both sides of each gap
// narrower than the tool, however short, and nothing where it is wider.
NotedPocket Seeded(unsigned seed)
{
    machining::Generator g(seed);
    NotedPocket c;
    c.drawn.tool = g.Of({2, 3});
    const double d = bundledrun::Diameter(c.drawn.tool), r = d / 2;
    char what[200];
    switch (g.Pick(5)) {
    case 0: {
        // A disc cut by a chord, turned: two corners where line meets arc.
        const double radius = g.Between(5, 12) * d, h = g.Between(-0.6, 0.8) * radius;
        const double w = std::sqrt(radius * radius - h * h), turn = g.Between(0, 2 * planeshapes::Pi);
        const Loop drawn = {PlanePiece::Arc({-w, h}, {w, h}, {0, 0}, false), PlanePiece::Line({w, h}, {-w, h})};
        c.drawn.outline = planeshapes::Shifted(planeshapes::Rotated(drawn, turn * 180 / planeshapes::Pi, {0, 0}), 100, 100);
        std::snprintf(what, sizeof what, "a disc of %.3f cut %.3f from its centre", radius, h);
        break;
    }
    case 1: {
        // Two discs overlapping: two corners where arc meets arc.
        const double r1 = g.Between(4, 10) * d, r2 = g.Between(4, 10) * d;
        const double apart = g.Between(std::abs(r1 - r2) + 2 * d, r1 + r2 - 4 * d);
        const double x = (apart * apart + r1 * r1 - r2 * r2) / (2 * apart), y = std::sqrt(r1 * r1 - x * x);
        c.drawn.outline = {PlanePiece::Arc({x, y}, {x, -y}, {apart, 0}, false),
                           PlanePiece::Arc({x, -y}, {x, y}, {0, 0}, false)};
        c.drawn.outline = planeshapes::Shifted(c.drawn.outline, 100, 100);
        std::snprintf(what, sizeof what, "discs of %.3f and %.3f %.3f apart", r1, r2, apart);
        break;
    }
    case 2: {
        // A box whose top is an arc bulging in (or out where negative).
        const double width = g.Between(8, 16) * d, height = g.Between(8, 14) * d;
        const double half = width / 2;
        double bulge = g.Between(-0.8, 0.8) * std::min(half, height / 2) * (g.Chance(0.5) ? 1 : 0.05);
        if (std::abs(bulge) < 0.01 * d) bulge = 0.01 * d;
        const double centre = (half * half - bulge * bulge) / (2 * bulge);
        c.drawn.outline = {PlanePiece::Line({0, 0}, {width, 0}), PlanePiece::Line({width, 0}, {width, height}),
                           PlanePiece::Arc({width, height}, {0, height}, {half, height + centre}, bulge > 0),
                           PlanePiece::Line({0, height}, {0, 0})};
        std::snprintf(what, sizeof what, "a box %.3f by %.3f bulging %.3f", width, height, bulge);
        break;
    }
    case 3: {
        // Two round islands a gap apart, along a line turned a little.
        const double rho = g.Between(0.7, 3) * d, gap = d * g.Of({g.Between(0.8, 0.95), g.Between(1.05, 1.2)});
        const double turn = g.Between(-25, 25) * planeshapes::Pi / 180, apart = 2 * rho + gap;
        const PlanePoint a{8 * d, 8 * d}, b = Plus(a, Turned({apart, 0}, turn));
        c.drawn.outline = Square(0, 0, 24 * d, 16 * d);
        c.drawn.islands = {Round(rho, a), Round(rho, b)};
        if (gap < d) {
            const double across = std::sqrt((rho + r) * (rho + r) - apart * apart / 4);
            const PlanePoint up = Plus(a, Turned({apart / 2, across}, turn)), down = Plus(a, Turned({apart / 2, -across}, turn));
            c.stretches = {{Touch(a, rho, up), Touch(a, rho, down)}, {Touch(b, rho, down), Touch(b, rho, up)}};
        }
        std::snprintf(what, sizeof what, "round islands of %.3f %.3f apart", rho, gap);
        break;
    }
    default: {
        // A round island a gap under the top wall.
        const double rho = g.Between(0.7, 3) * d, gap = d * g.Of({g.Between(0.8, 0.95), g.Between(1.05, 1.2)});
        const double top = 16 * d;
        const PlanePoint o{g.Between(6, 18) * d, top - gap - rho};
        c.drawn.outline = Square(0, 0, 24 * d, top);
        c.drawn.islands = {Round(rho, o)};
        if (gap < d) {
            const double high = top - r - o.y, aside = std::sqrt((rho + r) * (rho + r) - high * high);
            c.stretches = {{{o.x + aside, top}, {o.x - aside, top}},
                           {Touch(o, rho, {o.x - aside, top - r}), Touch(o, rho, {o.x + aside, top - r})}};
        }
        std::snprintf(what, sizeof what, "a round island of %.3f %.3f under the wall", rho, gap);
        break;
    }
    }
    c.drawn.what = "seed " + std::to_string(seed) + ", tool " + std::to_string(c.drawn.tool) + ": " + what;
    return c;
}

} // namespace

// The seeded pockets, each in millimetres and in inches, against what the
// interpreter shows the program leaves standing: every spot beside no
// corner lies beside a stretch named. TORVANE_FLOOR_NOTES=N runs N.
TEST(PocketReach, SeededCornersAndGapsAreNamedAsTheFloorTheProgramLeaves)
{
    const char* count = std::getenv("TORVANE_FLOOR_NOTES");
    const unsigned cases = count ? unsigned(std::max(1, std::atoi(count))) : 10;
    for (unsigned seed = 7001; seed < 7001 + cases; ++seed) {
        const NotedPocket c = Seeded(seed);
        SCOPED_TRACE(c.drawn.what);
        ExpectNotedInBothUnits(c);
    }
}
