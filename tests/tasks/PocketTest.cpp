// The pocket task: its levels, its path measured against the drawn walls
// (arcs as arcs) and its program run on the interpreter.
#include "tasks/Pocket.h"

#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/NcTestDialect.h"
#include "tests/tasks/PocketValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// TORVANE_SOURCE_DIR has to be a string literal defined by the build. The language definition is
// read from the source tree, so the interpreter test needs that tree at run time.
const std::string Bundled = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";

TPointEx P(double x, double y) { return TPointEx(x, y, 0); }

// Contours drawn into one drawing, counter-clockwise unless reversed.
class Drawing {
public:
    // A pocket and its contours point into doc, so each test declares its Drawing before its
    // pockets. Locals are destroyed in reverse order, which leaves doc alive until the pockets are
    // gone.
    Drawing() { doc.SafetyLevel = 20; }

    // Moves each entity into doc and appends what AddEntity returns to a new contour. The order
    // given is the order of the chain, so each element should start where the previous one ends.
    std::unique_ptr<TContour> Chain(std::vector<std::unique_ptr<TGeomEntity>> entities)
    {
        auto c = std::make_unique<TContour>("", "", nullptr, &doc);
        for (auto& e : entities) c->AppendEntity(doc.AddEntity(std::move(e), nullptr, false));
        return c;
    }
    std::unique_ptr<TContour> Polygon(std::vector<TPointEx> corners)
    {
        std::vector<std::unique_ptr<TGeomEntity>> e;
        // The index wraps, so the last corner is joined back to the first and callers don't repeat
        // it. Four corners give four lines, the last from corner 3 to corner 0.
        for (size_t i = 0; i < corners.size(); ++i)
            e.push_back(std::make_unique<TLineEntity>(corners[i], corners[(i + 1) % corners.size()]));
        return Chain(std::move(e));
    }
    std::unique_ptr<TContour> Box(double x0, double y0, double x1, double y1)
    {
        // Counter-clockwise from the lower left corner, provided x0 < x1 and y0 < y1.
        return Polygon({P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1)});
    }
    std::unique_ptr<TContour> Circle(double cx, double cy, double r)
    {
        std::vector<std::unique_ptr<TGeomEntity>> e;
        // A circle is a contour of one closed arc entity, so it has no corners and a single
        // element.
        e.push_back(std::make_unique<TArcEntity>(P(cx, cy), r, TArcObject::PlaneXY));
        return Chain(std::move(e));
    }

    TDrawDocument doc;
};

// Distance from p to a line or arc.
double Distance(const TGeomObject& g, const TPointEx& p)
{
    // Works in the XY plane only; z plays no part. An object that is not an arc is measured as the
    // straight line from its start to its end.
    if (auto* arc = dynamic_cast<const TArcObject*>(&g)) {
        const double d = std::hypot(p.x - arc->centre.x, p.y - arc->centre.y);
        const double a = std::atan2(p.y - arc->centre.y, p.x - arc->centre.x);
        // Within the sweep: the radial distance; else the nearer end.
        const double sweep = std::abs(arc->sweep);
        // Angle travelled from the arc's start to the direction of p, counted the way the arc
        // runs, so that one comparison with the sweep serves both directions.
        double rel = (arc->dir == TArcObject::Clockwise ? arc->startAngle - a : a - arc->startAngle);
        // fmod keeps the sign of its first argument, so whole turns are added first to make it
        // positive. A counter-clockwise start at 170 degrees with p at -170 gives -340, which
        // becomes 20.
        rel = std::fmod(rel + 8 * Pi, 2 * Pi);
        // A full circle has no ends to fall back on, so it skips the sweep comparison and is
        // measured radially all round.
        if (arc->kind == TGeomObject::KindCircle || rel <= sweep) return std::abs(d - arc->radius);
        return std::min(Distance2D(p, arc->start), Distance2D(p, arc->end));
    }
    const TPointEx& a = g.start;
    const TPointEx& b = g.end;
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // Projects p on the line and clamps to its ends, so a point past an end is measured to that
    // end. A line of no length gives t = 0, the distance to its start, instead of a division by
    // zero.
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The walls of a pocket as drawn, and whether a point is inside it.
struct Walls {
    // The three vectors run in parallel: index k is the same contour in each, and index 0 is the
    // boundary. The pointers are borrowed from the pocket's contours, which must outlive this
    // object.
    std::vector<std::vector<const TGeomObject*>> contours;  // boundary first
    std::vector<std::vector<TPointEx>> outlines;            // fine polygons
    std::vector<std::array<double, 4>> boxes;               // theirs: min x, max x, min y, max y

    explicit Walls(const TPocket& pocket)
    {
        Add(*pocket.boundary);
        for (const auto& island : pocket.islands) Add(*island);
    }
    // Appends one contour to all three vectors. The outline serves only to tell inside from
    // outside; distances are taken from the exact objects. Each element of the contour must also
    // be a TGeomObject.
    void Add(const TContour& c)
    {
        std::vector<const TGeomObject*> objects;
        std::vector<TPointEx> outline;
        for (TGeomEntity* e : c.Elements()) {
            auto* g = dynamic_cast<const TGeomObject*>(e);
            objects.push_back(g);
            if (auto* arc = dynamic_cast<const TArcObject*>(g)) {
                // The polygon strays very little from the arc: for a full circle of radius 15, a
                // chord of half a degree misses it by about 0.00014, far below the 0.01 allowed
                // for a cut.
                const int n = 720;
                const double step = std::abs(arc->sweep) / n * (arc->dir == TArcObject::Clockwise ? -1 : 1);
                // Starts at 1 because the arc's start point is already in the outline as the end
                // of the element before it. For a lone circle the last point closes the ring.
                for (int i = 1; i <= n; ++i)
                    outline.push_back(P(arc->centre.x + arc->radius * std::cos(arc->startAngle + i * step),
                                        arc->centre.y + arc->radius * std::sin(arc->startAngle + i * step)));
            } else {
                outline.push_back(g->end);
            }
        }
        double lx = 1e300, hx = -1e300, ly = 1e300, hy = -1e300;
        for (const TPointEx& p : outline) {
            lx = std::min(lx, p.x);
            hx = std::max(hx, p.x);
            ly = std::min(ly, p.y);
            hy = std::max(hy, p.y);
        }
        boxes.push_back({lx, hx, ly, hy});
        contours.push_back(objects);
        outlines.push_back(outline);
    }
    bool InsidePolygon(size_t k, const TPointEx& p) const
    {
        const std::vector<TPointEx>& v = outlines[k];
        const auto& [lx, hx, ly, hy] = boxes[k];
        // A quick way out for points beyond the box, which spares the walk over an outline that
        // may have 720 points or more.
        if (p.x < lx || p.x > hx || p.y < ly || p.y > hy) return false;
        bool in = false;
        // Even-odd rule: each edge crossed by a ray from p towards greater x flips the result. The
        // edge runs from j to i, with j starting at the last point to close the ring. The y test
        // comes first and rules out horizontal edges, so the division is never by zero.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
            if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                in = !in;
        return in;
    }
    // In the boundary and in none of the islands. Overlapping islands, or one reaching past the
    // boundary, need no special case.
    bool Inside(const TPointEx& p) const
    {
        if (!InsidePolygon(0, p)) return false;
        for (size_t i = 1; i < outlines.size(); ++i)
            if (InsidePolygon(i, p)) return false;
        return true;
    }
    // The distance to the nearest wall has no sign: a point deep in an island also has a large
    // clearance. Callers therefore ask Inside as well.
    double Clearance(const TPointEx& p) const
    {
        double d = 1e300;
        for (const auto& c : contours)
            for (const TGeomObject* g : c) {
                // A wall whose box lies farther than the best so far cannot be nearer.
                const double bx = std::max({g->minX - p.x, p.x - g->maxX, 0.0});
                const double by = std::max({g->minY - p.y, p.y - g->maxY, 0.0});
                // bx and by are the gaps to the wall's box, zero where p lies within its span, so
                // their hypotenuse can't exceed the true distance. Skipping on it leaves the
                // result unchanged and saves the arc arithmetic.
                if (std::hypot(bx, by) >= d) continue;
                d = std::min(d, Distance(*g, p));
            }
        return d;
    }
};

// Points along an element of the path, every 0.25 or so.
std::vector<TPointEx> Samples(const TGeomEntity* e, const TPointEx& from)
{
    std::vector<TPointEx> s;
    if (auto* arc = dynamic_cast<const TArcObject*>(e)) {
        // At least four steps, so that a tiny arc is still looked at between its ends. The count
        // is cut to a whole number, so steps can be longer than 0.25: a length of 1.9 gives 7
        // steps of about 0.27.
        const int n = std::max(4, int(std::abs(arc->sweep) * arc->radius / 0.25));
        // The start angle comes from the point the move begins at, not from the arc's stored
        // angle. All samples take that point's z, which the wall checks don't use.
        const double a0 = std::atan2(from.y - arc->centre.y, from.x - arc->centre.x);
        const double step = std::abs(arc->sweep) / n * (arc->dir == TArcObject::Clockwise ? -1 : 1);
        for (int i = 0; i <= n; ++i)
            s.push_back(TPointEx(arc->centre.x + arc->radius * std::cos(a0 + i * step),
                                 arc->centre.y + arc->radius * std::sin(a0 + i * step), from.z));
    } else if (auto* line = dynamic_cast<const TLineObject*>(e)) {
        const int n = std::max(1, int(Distance2D(line->start, line->end) / 0.25));
        for (int i = 0; i <= n; ++i) s.push_back(InterpolatePoints(line->start, line->end, double(i) / n));
    }
    return s;
}

// One row of the wall test. build draws the boundary and islands into the Drawing and hands them
// to the pocket; it runs after Configure, so it could also override a value set there.
struct PocketCase {
    std::string name;
    std::function<void(Drawing&, TPocket&)> build;
    double fin_all = 0;
};

using pockettest::Configure;

// Everything a path must keep to, measured against the drawn walls.
void ExpectSafeAndComplete(TPocket& pocket, double safety, double gridStep = 1.3)
{
    // The pocket must already be built. A failed ASSERT below leaves only this helper, not the
    // test that called it.
    const Walls walls(pocket);
    const double r = pocket.tool_diam / 2;
    ASSERT_TRUE(pocket.pathBuilt);
    ASSERT_GT(pocket.GetElementCount(), 0);
    std::vector<const TGeomEntity*> cuts;  // at the deepest level
    // Compared exactly with the end z of each move further down, so the path has to reach its last
    // level by the same sum of top and level.
    const double deepest = pocket.top + pocket.Levels().back();
    int unsafe = 0, rapidFaults = 0;
    for (int i = 0; i < pocket.GetElementCount(); ++i) {
        const TGeomEntity* e = pocket.GetElement(i);
        auto* g = dynamic_cast<const TGeomObject*>(e);
        TPointEx from = g->start;
        // Only the copy of the start point is raised. Without this, a first rapid stored with a
        // lower start would count as a sideways move below the safety level.
        const TPointEx to = g->end;
        // The program rises to the drawing's safety level before the path.
        if (i == 0) from.z = std::max(from.z, safety);
        const bool movesXY = std::abs(from.x - to.x) > 1e-9 || std::abs(from.y - to.y) > 1e-9;
        if (e->rapid) {
            // A rapid that moves sideways must have both ends at the safety level or above. A
            // purely vertical one may go lower, but by the next check not below the top of the
            // workpiece.
            if (movesXY && (from.z < safety - 1e-9 || to.z < safety - 1e-9)) ++rapidFaults;
            if (to.z < pocket.top - 1e-9) ++rapidFaults;
            continue;
        }
        // Moves that end at or above the top remove nothing, and vertical ones sweep no area, so
        // neither is held against the walls here.
        if (to.z >= pocket.top || !movesXY) continue;
        // Only the last level counts for coverage. With all levels in, a spot cleared higher up
        // but left standing at the floor would pass.
        if (to.z == deepest) cuts.push_back(e);
        for (const TPointEx& s : Samples(e, from)) {
            // The samples are tool centres, so each must be inside the pocket and a tool radius
            // from every wall, less 0.01 for rounding.
            if (!walls.Inside(s) || walls.Clearance(s) < r - 0.01) {
                // Only the first five are described, to keep a bad path from flooding the log; the
                // count goes on and is checked below.
                if (++unsafe <= 5) ADD_FAILURE() << "cut at " << s.x << ", " << s.y << " clearance " << walls.Clearance(s);
            }
        }
    }
    EXPECT_EQ(unsafe, 0);
    EXPECT_EQ(rapidFaults, 0);
    // Every place the tool's centre may stand is swept by a cut.
    const auto& box = walls.outlines[0];
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const TPointEx& p : box) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Cuts by the cells of a coarse grid that their boxes touch.
    const double cell = 20;
    // The extra cell takes in points on the far edge: a width of 120 gives 7 columns, and x = x0 +
    // 120 falls in column 6.
    const int nx = int((x1 - x0) / cell) + 1, ny = int((y1 - y0) / cell) + 1;
    std::vector<std::vector<const TGeomObject*>> cells(size_t(nx * ny));
    for (const TGeomEntity* c : cuts) {
        auto* g = dynamic_cast<const TGeomObject*>(c);
        // The box is grown by the tool radius, so a cut lying in a neighbouring cell is still
        // listed wherever its sweep reaches. Without that, points near a cell border would be
        // reported as missed.
        const double lx = std::min(g->start.x, g->end.x) - r, hx = std::max(g->start.x, g->end.x) + r;
        const double ly = std::min(g->start.y, g->end.y) - r, hy = std::max(g->start.y, g->end.y) + r;
        const bool arc = dynamic_cast<const TArcObject*>(g) != nullptr;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                const double cx = x0 + i * cell, cy = y0 + j * cell;
                // An arc can bulge beyond the box of its two ends, so arcs are put into every cell
                // instead of being filtered by that box.
                if (arc || (cx <= hx && cx + cell >= lx && cy <= hy && cy + cell >= ly)) cells[size_t(i * ny + j)].push_back(g);
            }
    }
    int missed = 0;
    // The odd offsets keep the grid off walls drawn at whole numbers: with steps of 1.3 or 2.3
    // from a whole x0, x always has a 7 in the hundredths, and y a 1.
    for (double x = x0 + 0.37; x < x1; x += gridStep)
        for (double y = y0 + 0.61; y < y1; y += gridStep) {
            const TPointEx q(x, y, 0);
            // Only points where the tool's centre fits with 0.3 to spare must be covered. Nearer
            // the walls, a miss could be a matter of tolerance or of an allowance left on purpose.
            if (!walls.Inside(q) || walls.Clearance(q) < r + 0.3) continue;
            bool covered = false;
            const int i = std::clamp(int((x - x0) / cell), 0, nx - 1), j = std::clamp(int((y - y0) / cell), 0, ny - 1);
            for (const TGeomObject* g : cells[size_t(i * ny + j)]) {
                // A point is cut when the centre line of some deepest cut passes within a tool
                // radius of it.
                if (Distance(*g, q) <= r) {
                    covered = true;
                    break;
                }
            }
            if (!covered && ++missed <= 5) ADD_FAILURE() << "not cut near " << x << ", " << y;
        }
    EXPECT_EQ(missed, 0);
}

} // namespace

TEST(PocketTest, NewPocket)
{
    TPocket p("Pocket1", "");
    EXPECT_EQ(p.GetKind(), TTask::KindPocket);
    EXPECT_EQ(p.GetToolNumber(), 0);
    EXPECT_EQ(p.GetOutputCount(), 0);
    EXPECT_TRUE(p.uni_dir);
    EXPECT_TRUE(p.low);
    EXPECT_FALSE(p.pathBuilt);
    // Building without a boundary must return quietly and leave the pocket unbuilt, with no
    // elements.
    p.BuildPath();  // no boundary
    EXPECT_FALSE(p.pathBuilt);
    EXPECT_EQ(p.GetElementCount(), 0);
}

TEST(PocketTest, LevelsTable)
{
    // Levels are measured down from the top, hence negative. The floor is depth less the bottom
    // allowance, and the last step is shortened to meet it: depth 10 by 4 with 1 left gives -4,
    // -8, -9.
    struct Row {
        double depth, dpp, bottom;
        std::vector<double> levels;
        int units = 0;
    };
    const Row rows[] = {
        {10, 3, 0, {-3, -6, -9, -10}},
        {9, 3, 0, {-3, -6, -9}},
        {10, 4, 1, {-4, -8, -9}},
        {10, 0, 0, {-10}},
        {10, 0, 2, {-8}},
        // Half a thousandth of an inch below the last step is floor the
        // tool must reach, as 0.0127 mm would be in millimetres.
        {0.1605, 0.08, 0, {-0.08, -0.16, -0.1605}, 1},
        {12.7127, 6.35, 0, {-6.35, -12.7, -12.7127}},
    };
    for (const Row& r : rows) {
        Drawing d;
        d.doc.Units = r.units;
        TPocket p("Pocket1", "", nullptr, &d.doc);
        Configure(p, 0);
        p.depth = r.depth;
        p.dpp = r.dpp;
        p.fin_bot = r.bottom;
        p.boundary = d.Box(0, 0, 40, 30);
        p.BuildPath();
        // The doubles are compared exactly, so a level a rounding error away from the table fails.
        EXPECT_EQ(p.Levels(), r.levels) << r.depth << " by " << r.dpp;
        // A depth per pass of 0 means one pass, and BuildPath writes the full depth back into dpp.
        if (r.dpp == 0) {
            EXPECT_EQ(p.dpp, r.depth);
        }
    }
}

TEST(PocketTest, ParametersThatMakeNoPathBuildNothing)
{
    // set spoils one value of an otherwise valid pocket, so a row that builds nothing does so
    // because of that value. NaN compares false with everything and infinity is greater than 0, so
    // a plain test for "zero or less" would let both through.
    struct Row {
        const char* what;
        std::function<void(TPocket&)> set;
    };
    const Row rows[] = {
        {"diameter 0", [](TPocket& p) { p.tool_diam = 0; }},
        {"depth 0", [](TPocket& p) { p.depth = 0; }},
        {"cut width 0", [](TPocket& p) { p.cut_width = 0; }},
        {"cut width 101", [](TPocket& p) { p.cut_width = 101; }},
        {"negative allowance", [](TPocket& p) { p.fin_all = -1; }},
        // No number is no value: an allowance without end, a diameter
        // that is none.
        {"endless allowance", [](TPocket& p) { p.fin_all = std::numeric_limits<double>::infinity(); }},
        {"diameter no number", [](TPocket& p) { p.tool_diam = std::nan(""); }},
        {"endless depth", [](TPocket& p) { p.depth = std::numeric_limits<double>::infinity(); }},
    };
    for (const Row& r : rows) {
        Drawing d;
        TPocket p("Pocket1", "", nullptr, &d.doc);
        Configure(p, 0);
        r.set(p);
        p.boundary = d.Box(0, 0, 40, 30);
        p.BuildPath();
        EXPECT_FALSE(p.pathBuilt) << r.what;
        EXPECT_EQ(p.GetElementCount(), 0) << r.what;
    }
}

TEST(PocketTest, AStepThatWouldMakeMillionsOfElementsIsRefusedByName)
{
    // Collects the messages shown while it is in scope, so it has to exist before BuildPath is
    // called.
    testsupport::MessageScript messages;
    Drawing d;
    TPocket p("Pocket7", "", nullptr, &d.doc);
    Configure(p, 0);
    // Even passes a full tool diameter apart would number 300 / 0.002 = 150000 across this box,
    // and a cut width of 1 sets them far closer. The refusal must come with one message naming the
    // pocket.
    p.tool_diam = 0.002;
    p.cut_width = 1;
    p.boundary = d.Box(0, 0, 400, 300);
    p.BuildPath();
    EXPECT_FALSE(p.pathBuilt);
    EXPECT_EQ(p.GetElementCount(), 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("Pocket7"), std::string::npos);
}

TEST(PocketTest, PathsKeepToTheWallsAndClearTheRegion)
{
    const PocketCase cases[] = {
        {"islands apart",
         [](Drawing& d, TPocket& p) {
             p.boundary = d.Box(0, 0, 120, 80);
             p.islands.push_back(d.Circle(35, 40, 10));
             p.islands.push_back(d.Box(70, 25, 95, 55));
         }},
        {"islands closer than the tool",
         [](Drawing& d, TPocket& p) {
             p.boundary = d.Box(0, 0, 120, 80);
             // The box ends at x = 55 and the circle begins at 72 - 11 = 61. The gap of 6 is too
             // narrow for the tool of 10, so the path must go round both islands.
             p.islands.push_back(d.Box(30, 25, 55, 55));
             p.islands.push_back(d.Circle(72, 40, 11));
         }},
        {"islands closer than the tool, with allowance",
         [](Drawing& d, TPocket& p) {
             p.boundary = d.Box(0, 0, 120, 80);
             p.islands.push_back(d.Box(30, 25, 55, 55));
             p.islands.push_back(d.Circle(72, 40, 11));
         },
         0.5},
        {"outline arc bulging into the pocket",
         [](Drawing& d, TPocket& p) {
             std::vector<std::unique_ptr<TGeomEntity>> e;
             e.push_back(std::make_unique<TLineEntity>(P(0, 0), P(100, 0)));
             e.push_back(std::make_unique<TLineEntity>(P(100, 0), P(100, 60)));
             // Clockwise about (50, 110) with a radius of about 70.7, so the arc dips to y = 39.3
             // in the middle instead of rising above 60. A path that took the chord for the wall
             // would cut into it.
             e.push_back(std::make_unique<TArcEntity>(P(100, 60), P(0, 60), P(50, 110), TArcObject::Clockwise,
                                                      TArcObject::PlaneXY));
             e.push_back(std::make_unique<TLineEntity>(P(0, 60), P(0, 0)));
             p.boundary = d.Chain(std::move(e));
         }},
        {"island touching the outline",
         [](Drawing& d, TPocket& p) {
             p.boundary = d.Box(0, 0, 100, 70);
             // The island's left side lies on the boundary line x = 0, so the two walls share a
             // stretch with no room between them.
             p.islands.push_back(d.Box(0, 25, 30, 45));
         }},
        {"island partly outside",
         [](Drawing& d, TPocket& p) {
             p.boundary = d.Box(0, 0, 100, 70);
             // Centred on the right wall x = 100, so half of the circle lies outside and only the
             // other half narrows the pocket.
             p.islands.push_back(d.Circle(100, 35, 15));
         }},
    };
    for (const PocketCase& c : cases) {
        // Adds the name of the case to failures reported from inside the shared helper, which
        // would otherwise not tell which row they belong to.
        SCOPED_TRACE(c.name);
        Drawing d;
        TPocket p("Pocket1", "", nullptr, &d.doc);
        Configure(p, c.fin_all);
        c.build(d, p);
        p.BuildPath();
        ExpectSafeAndComplete(p, p.safe_level);
    }
}

TEST(PocketTest, FortyIslands)
{
    Drawing d;
    TPocket p("Pocket1", "", nullptr, &d.doc);
    Configure(p, 0);
    p.depth = 3;
    p.boundary = d.Box(0, 0, 400, 300);
    for (int i = 0; i < 40; ++i) {
        // Five rows of eight, with every other row shifted by 6. Some neighbours stand closer than
        // the tool: circle 4 ends at x = 237 and box 5 begins at 245, a gap of 8.
        const double cx = 45 + (i % 8) * 44 + (i / 8 % 2) * 6, cy = 35 + (i / 8) * 58;
        if (i % 2 == 0)
            p.islands.push_back(d.Circle(cx, cy, 8 + (i % 5) * 2));
        else
            p.islands.push_back(d.Box(cx - 10 - (i % 3) * 5, cy - 8, cx + 10 + (i % 3) * 5, cy + 8 + (i % 4)));
    }
    p.BuildPath();
    // The coarser grid takes about 23 thousand points over this area, where the default step would
    // take about 71 thousand.
    ExpectSafeAndComplete(p, p.safe_level, 2.3);
}

TEST(PocketTest, CopyHasItsOwnContoursAndPath)
{
    Drawing d;
    TPocket source("Pocket1", "", nullptr, &d.doc);
    Configure(source, 0);
    source.boundary = d.Box(0, 0, 100, 60);
    source.islands.push_back(d.Circle(30, 30, 8));
    source.islands.push_back(d.Box(60, 20, 80, 40));
    source.cutCond.spindle = 2000;
    TPocket copy("", "", nullptr, &d.doc);
    // The source is never built here, so the copy's path must come from Assign itself. The empty
    // name of the copy is replaced by one made from the source's name.
    copy.Assign(source, true);
    EXPECT_EQ(copy.name, "Copy of Pocket1");
    ASSERT_EQ(copy.islands.size(), 2u);
    EXPECT_NE(copy.islands[0].get(), source.islands[0].get());
    // The second island is the box with its four lines, which shows that the islands keep their
    // order.
    EXPECT_EQ(copy.islands[1]->GetElementCount(), 4);
    EXPECT_EQ(copy.tool_diam, 10);
    EXPECT_EQ(copy.cut_width, 40);
    EXPECT_TRUE(copy.pathBuilt);
    EXPECT_GT(copy.GetElementCount(), 0);
}

TEST(PocketTest, SquarePocketWithAnIslandRunsOnTheInterpreter)
{
    TLangDefFile lang(Bundled);
    ASSERT_TRUE(lang.Load(nullptr));
    Drawing d;
    TPocket p("Pocket1", "", &lang, &d.doc);
    Configure(p, 0);
    p.boundary = d.Box(0, 0, 60, 60);
    p.islands.push_back(d.Circle(30, 30, 8));
    // The sign gives the direction of rotation and the magnitude the speed: the program must have
    // M4 and S1500, not a negative S.
    p.cutCond.spindle = -1500;
    // No BuildPath call comes before this; preparing the translation has to build the path.
    p.PrepareTranslation(lang);
    ASSERT_TRUE(p.pathBuilt);

    nctest::Target target(lang);
    const auto& codes = lang.PostProcessor.Elements;
    target.editor.InsertStringEx(lang.ProgStart, true, false, false, false);
    target.editor.InsertStringEx(codes[bfAbsoluteMode].Code + " " + codes[bfMetricSystem].Code, true, false, false, false);
    // Zero-based index of the line on which the task's output will begin, after the program start
    // and the mode codes. The checks below count from it.
    const unsigned first = target.editor.LineCount() - 1;
    int done = 0;
    p.Translate(target.out, done, p.GetOutputCount());
    EXPECT_EQ(done, p.GetElementCount());
    EXPECT_EQ(p.state, TTask::StateTranslated);
    const auto lines = target.Lines();
    // Must be an ASSERT, since the lines after it index into the vector without further checks.
    ASSERT_GT(lines.size(), first + 8);
    EXPECT_NE(lines[first].find("^Task Start: Pocket1^"), std::string::npos);
    EXPECT_NE(lines[first + 1].find("Z20"), std::string::npos) << lines[first + 1];
    // The tool rises by Z alone before the tool change; an X in the same block would move it
    // sideways while it may still be low.
    EXPECT_EQ(lines[first + 1].find('X'), std::string::npos);
    EXPECT_NE(lines[first + 2].find("T1"), std::string::npos) << lines[first + 2];
    EXPECT_EQ(lines[first + 3], "");
    EXPECT_NE(lines[first + 4].find("M4"), std::string::npos) << lines[first + 4];
    EXPECT_NE(lines[first + 4].find("S1500"), std::string::npos) << lines[first + 4];
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_NE(lines.back().find("^Task End: Pocket1^"), std::string::npos);

    // Added only after the checks above, which rely on the task's end mark being the last line.
    target.editor.InsertStringEx(lang.ProgEnd, true, false, false, false);
    std::string program;
    for (const auto& line : target.Lines()) program += line + "\r\n";
    const auto run = testsupport::RunRs274(program);
    EXPECT_TRUE(run.ok) << run;
}

TEST(PocketTest, SafetyLevelNotAboveTheWorkpieceIsRefusedByName)
{
    // 0 stands for a level equal to the top and -1 for one below it; equal is refused too, as
    // rapids would then slide along the surface.
    for (double safe : {0.0, -1.0}) {
        testsupport::MessageScript messages;
        Drawing d;
        TPocket p("Pocket3", "", nullptr, &d.doc);
        Configure(p, 0);
        p.safe_level = safe;
        p.boundary = d.Box(0, 0, 40, 30);
        p.BuildPath();
        EXPECT_FALSE(p.pathBuilt) << safe;
        EXPECT_EQ(p.GetElementCount(), 0);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_NE(messages.Texts()[0].find("Pocket3"), std::string::npos);

        // Said once for these values: building again (a task list selection
        // does) or copying them says nothing more, and still makes no path.
        p.BuildPath();
        TPocket copy("", "", nullptr, &d.doc);
        // The copy takes over the fact that the message was already given, along with the values,
        // so the build within Assign stays silent.
        copy.Assign(p, true);
        EXPECT_FALSE(copy.pathBuilt);
        EXPECT_EQ(messages.Texts().size(), 1u);
        // Values stored again are said again.
        copy.ValuesStored();
        copy.BuildPath();
        ASSERT_EQ(messages.Texts().size(), 2u);
        EXPECT_NE(messages.Texts()[1].find("Copy of Pocket3"), std::string::npos);
        // A pocket of its own values, as a file read gives, says it for itself.
        TPocket read("Pocket4", "", nullptr, &d.doc);
        Configure(read, 0);
        read.safe_level = safe;
        read.boundary = d.Box(0, 0, 40, 30);
        read.BuildPath();
        EXPECT_EQ(messages.Texts().size(), 3u);
    }
}
