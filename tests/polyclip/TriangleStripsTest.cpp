/*
 * Checks how PolygonToStrips cuts outlines and holes into triangle strips, and that the outline
 * returned with them bounds the same region. A table of polygons with known areas feeds two tests:
 * one compares areas, the other moves the polygons far from the origin and expects the same
 * strips. Further tests pin exact vertices and classes for two small shapes, the empty result for
 * unusable input, independence from vertex order, and agreement on pseudo-random self-crossing
 * contours.
 */
#include "polyclip/TriangleStrips.h"

#include "tests/polyclip/StripChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using namespace polyclip;

namespace {

// The corners run counter-clockwise with y pointing up, for a hole as well: the flag makes it a
// hole, not its direction.
Contour Box(double x0, double y0, double x1, double y1, bool hole = false)
{
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, hole};
}

Polygon Shifted(Polygon p, double d)
{
    for (Contour& c : p)
        for (Vertex& v : c.vertices) {
            v.x += d;
            v.y += d;
        }
    return p;
}

struct Case {
    std::string name;
    Polygon polygon;
    // The area of the region left after the holes are taken out. The tolerance is relative to it,
    // so it has to be above 0.
    double area;
    // Made of coordinates a few units in the last place apart, which a
    // shift far from the origin rounds together.
    bool inTheLastPlace = false;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    cases.push_back({"convex quadrilateral", {{{{0, 0}, {10, 1}, {8, 6}, {1, 4}}, false}}, 0});
    // The shoelace sum over the four corners replaces the 0 given above: (0 + 52 + 26 + 0) / 2 =
    // 39.
    cases.back().area = (0 * 1 - 10 * 0 + 10 * 6 - 8 * 1 + 8 * 4 - 1 * 6 + 1 * 0 - 0 * 4) / 2.0;
    cases.push_back({"square with a square hole", {Box(0, 0, 10, 10), Box(3, 3, 7, 7, true)}, 84});
    // Each island takes 30 * 30 = 900, and the 10 * 20 = 200 they share must be taken out once
    // only, which leaves 8400.
    cases.push_back({"overlapping islands",
                     {Box(0, 0, 100, 100), Box(20, 20, 50, 50, true), Box(40, 30, 70, 60, true)},
                     10000 - (900 + 900 - 200)});
    cases.push_back({"island crossing the outline", {Box(0, 0, 100, 100), Box(80, 40, 120, 60, true)}, 9600});
    // The top a few units in the last place off level, as an offset leaves
    // it: its edge crosses the outline's within a beam of no height.
    const double below = std::nextafter(std::nextafter(60.0, 0.0), 0.0), above = std::nextafter(60.0, 100.0);
    cases.push_back({"island's top off level by rounding, crossing the outline",
                     {Box(0, 0, 100, 100), {{{80, 40}, {120, 40}, {120, above}, {80, below}}, true}},
                     9600,
                     true});
    cases.push_back({"island's top off level by rounding, rising into the outline",
                     {Box(0, 0, 100, 100), {{{-10, 40}, {50, 40}, {50, 60}, {-10, std::nextafter(60.0, 0.0)}}, true}},
                     9000,
                     true});
    cases.push_back({"island touching the outline along an edge", {Box(0, 0, 100, 100), Box(0, 40, 20, 60, true)},
                     9600});
    cases.push_back({"island touching the outline at a vertex",
                     {Box(0, 0, 100, 100), {{{0, 50}, {10, 40}, {20, 50}, {10, 60}}, true}},
                     9800});
    cases.push_back({"two islands sharing an edge",
                     {Box(0, 0, 100, 100), Box(20, 20, 50, 50, true), Box(50, 20, 80, 50, true)},
                     10000 - 1800});
    // The lower lobe (area 100 / 3) winds against the contour's direction,
    // set by the upper one (area 400 / 3), and encloses nothing.
    cases.push_back({"figure-eight", {{{{0, 0}, {10, 0}, {0, 20}, {20, 20}}, false}}, 400 / 3.0});
    cases.push_back({"outline touching itself at a vertex",
                     {{{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, false}},
                     2});
    cases.push_back({"repeated and collinear vertices",
                     {{{{0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}}, false},
                      {{{4, 4}, {6, 4}, {6, 4}, {6, 6}, {5, 6}, {4, 6}}, true}},
                     96});
    cases.push_back({"zero-area contours",
                     {Box(0, 0, 10, 10), {{{2, 2}, {8, 8}, {5, 5}}, true}, {{{20, 0}, {30, 0}}, false}},
                     100});
    // The first island's bottom at y = 20 is level with vertices of the other two. The last
    // contour is a notched triangle: 100 less a notch of 50.
    cases.push_back({"horizontal edges level with other contours' vertices",
                     {Box(0, 0, 100, 100), Box(10, 20, 30, 40, true), {{{50, 20}, {70, 30}, {50, 40}}, true},
                      {{{80, 10}, {90, 20}, {80, 30}, {85, 20}}, true}},
                     10000 - 400 - 200 - 50});
    // A comb: many teeth, all valleys on one scan line and all tips on another.
    Contour comb;
    comb.vertices = {{0, 0}, {100, 0}, {100, 50}};
    // Goes from right to left to keep the contour counter-clockwise: k = 9 adds the tip (95, 60)
    // and the valley (90, 50), k = 0 ends at (0, 50). Each of the ten teeth has an area of 10 * 10
    // / 2 = 50.
    for (int k = 9; k >= 0; --k) {
        comb.vertices.push_back({k * 10.0 + 5, 60});
        comb.vertices.push_back({k * 10.0, 50});
    }
    cases.push_back({"many vertices on one scan line", {comb}, 5000 + 10 * 50});
    cases.push_back({"figure-eight island", {Box(0, 0, 100, 100), {{{10, 10}, {20, 10}, {10, 30}, {30, 30}}, true}},
                     10000 - 400 / 3.0});
    // Lobes of equal area: the contour has no direction and encloses nothing.
    cases.push_back({"balanced figure-eight island",
                     {Box(0, 0, 100, 100), {{{10, 10}, {60, 60}, {60, 10}, {10, 60}}, true}},
                     10000});
    // The loops of one shape wind together: a loop running the other way
    // round inside another bounds a hole of the shape, not an area of its
    // own; an island's grown outline round a bay whose mouth it closes.
    Contour inner = Box(3, 3, 7, 7);
    std::reverse(inner.vertices.begin(), inner.vertices.end());
    Contour outer = Box(0, 0, 10, 10);
    // Neither contour is marked as a hole. The equal shape number makes them one shape, so the
    // reversed inner loop takes 16 out of 100.
    outer.shape = inner.shape = 0;
    cases.push_back({"a ring as two loops of one shape", {outer, inner}, 84});
    Contour islandOuter = Box(20, 20, 80, 80, true), islandInner = Box(40, 40, 60, 60, true);
    std::reverse(islandInner.vertices.begin(), islandInner.vertices.end());
    islandOuter.shape = islandInner.shape = 1;
    cases.push_back({"an island closed round a bay, as two loops of one shape",
                     {Box(0, 0, 100, 100), islandOuter, islandInner},
                     10000 - 3600 + 400});
    // A contour's winding says where its area is, whatever its area's sign:
    // the figure-eight's smaller lobe, the one that runs counter-clockwise.
    Contour small = {{{0, 0}, {10, 0}, {0, 20}, {20, 20}}, false};
    // By its signed area, (100 - 400) / 3 = -100, this contour runs clockwise and would keep the
    // upper lobe. A winding of 1 picks the counter-clockwise lower one instead.
    small.winding = 1;
    cases.push_back({"figure-eight told to wind counter-clockwise", {small}, 100 / 3.0});
    return cases;
}

}  // namespace

TEST(TriangleStripsTest, TableOfRegions)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const DecompositionResult r = PolygonToStrips(c.polygon);
        EXPECT_FALSE(r.truncated);
        stripchecks::ExpectSound(c.polygon, r.strips, c.area);
        EXPECT_NEAR(stripchecks::ContoursArea(r.outline), c.area, 1e-9 * c.area);
        // Vertices of the returned outline may be new ones made where edges cross, but each has to
        // lie on an edge of the input.
        for (const Contour& o : r.outline)
            for (const Vertex& v : o.vertices) EXPECT_TRUE(stripchecks::OnSomeEdge(c.polygon, v, 1e-9)) << v.x << ", " << v.y;
    }
}

// Near 1e9 neighbouring doubles lie about 1.2e-7 apart, so shifting rounds coordinates and
// crossings. The tolerance of 1e-5 leaves room for that, while the number of strips, their lengths
// and the classes must match exactly.
TEST(TriangleStripsTest, ShiftedFarFromTheOriginGivesTheSameStripsShifted)
{
    for (double shift : {1e6, 1e9})
        for (const Case& c : Cases()) {
            // Steps between doubles near 60 are about 7e-15 wide and vanish once 1e6 is added, so
            // the shifted polygon would be a different one.
            if (c.inTheLastPlace) continue;
            SCOPED_TRACE(c.name + " shifted by " + std::to_string(shift));
            const DecompositionResult near = PolygonToStrips(c.polygon);
            const DecompositionResult far = PolygonToStrips(Shifted(c.polygon, shift));
            // Stops the test on a mismatch, since the loops below index both results by the sizes
            // of the unshifted one.
            ASSERT_EQ(far.strips.size(), near.strips.size());
            for (size_t s = 0; s < near.strips.size(); ++s) {
                ASSERT_EQ(far.strips[s].size(), near.strips[s].size());
                for (size_t k = 0; k < near.strips[s].size(); ++k) {
                    EXPECT_NEAR(far.strips[s][k].x - shift, near.strips[s][k].x, 1e-5);
                    EXPECT_NEAR(far.strips[s][k].y - shift, near.strips[s][k].y, 1e-5);
                    EXPECT_EQ(far.strips[s][k].vclass, near.strips[s][k].vclass);
                }
            }
        }
}

namespace {

std::vector<std::pair<double, double>> Points(const Strip& s)
{
    std::vector<std::pair<double, double>> p;
    for (const Vertex& v : s) p.emplace_back(v.x, v.y);
    return p;
}

std::vector<int> Classes(const Strip& s)
{
    std::vector<int> c;
    for (const Vertex& v : s) c.push_back(v.vclass);
    return c;
}

}  // namespace

// Scan lines through the vertices at y = 1 and y = 4 add a point on the opposite edge: x = 0.25 on
// the left at y = 1, and 10 - 2 * 3 / 5 = 8.8 on the right at y = 4. The top vertex comes twice,
// which gives the last level a left and a right point too.
TEST(TriangleStripsTest, ConvexQuadrilateralIsOneStripWithItsClasses)
{
    const DecompositionResult r = PolygonToStrips({{{{0, 0}, {10, 1}, {8, 6}, {1, 4}}, false}});
    ASSERT_EQ(r.strips.size(), 1u);
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(Points(r.strips[0]), (P{{0, 0}, {0.25, 1}, {10, 1}, {1, 4}, {8.8, 4}, {8, 6}, {8, 6}}));
    EXPECT_EQ(Classes(r.strips[0]),
              (std::vector<int>{ExternalMinimum, LeftEdge, RightEdge, LeftEdge, RightEdge, ExternalMaximum,
                                ExternalMaximum}));
}

// The hole's bottom and top cut the square at y = 3 and y = 7: one strip below the hole, one on
// either side, one above. The hole's corners appear in the side strips alone, where they carry the
// internal classes.
TEST(TriangleStripsTest, SquareWithSquareHoleIsFourStripsWithTheirClasses)
{
    const DecompositionResult r = PolygonToStrips({Box(0, 0, 10, 10), Box(3, 3, 7, 7, true)});
    using P = std::vector<std::pair<double, double>>;
    using C = std::vector<int>;
    ASSERT_EQ(r.strips.size(), 4u);
    EXPECT_EQ(Points(r.strips[0]), (P{{0, 0}, {10, 0}, {0, 3}, {10, 3}}));
    EXPECT_EQ(Classes(r.strips[0]), (C{ExternalMinimum, ExternalRightIntermediate, LeftEdge, RightEdge}));
    EXPECT_EQ(Points(r.strips[1]), (P{{0, 3}, {3, 3}, {0, 7}, {3, 7}}));
    EXPECT_EQ(Classes(r.strips[1]), (C{LeftEdge, InternalMinimum, LeftEdge, InternalRightIntermediate}));
    EXPECT_EQ(Points(r.strips[2]), (P{{7, 3}, {10, 3}, {7, 7}, {10, 7}}));
    EXPECT_EQ(Classes(r.strips[2]), (C{InternalLeftIntermediate, RightEdge, InternalMaximum, RightEdge}));
    EXPECT_EQ(Points(r.strips[3]), (P{{0, 7}, {10, 7}, {0, 10}, {10, 10}}));
    EXPECT_EQ(Classes(r.strips[3]), (C{LeftEdge, RightEdge, ExternalLeftIntermediate, ExternalMaximum}));
    // The outline: the square counter-clockwise, the hole clockwise.
    ASSERT_EQ(r.outline.size(), 2u);
    int holes = 0;
    for (const Contour& c : r.outline) {
        EXPECT_EQ(c.vertices.size(), 4u);
        holes += c.hole;
    }
    EXPECT_EQ(holes, 1);
}

// One bad coordinate among good ones empties the whole result, strips and outline, rather than
// dropping that vertex.
TEST(TriangleStripsTest, NonFiniteCoordinatesGiveNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf}) {
        const DecompositionResult r = PolygonToStrips({{{{0, 0}, {10, 0}, {bad, 5}, {0, 10}}, false}});
        EXPECT_TRUE(r.strips.empty());
        EXPECT_TRUE(r.outline.empty());
    }
    EXPECT_TRUE(PolygonToStrips({}).strips.empty());
}

TEST(TriangleStripsTest, ParityAndWindingAgreeForSimpleContours)
{
    // A hole given counter-clockwise or clockwise, an outline in either
    // direction: the same strips.
    auto reversed = [](Contour c) {
        // Reversing also makes another corner the first one, so the strips may depend on neither
        // the direction nor the starting vertex.
        std::reverse(c.vertices.begin(), c.vertices.end());
        return c;
    };
    const Polygon a{Box(0, 0, 10, 10), Box(3, 3, 7, 7, true)};
    const Polygon b{reversed(Box(0, 0, 10, 10)), reversed(Box(3, 3, 7, 7, true))};
    const DecompositionResult ra = PolygonToStrips(a), rb = PolygonToStrips(b);
    ASSERT_EQ(ra.strips.size(), rb.strips.size());
    for (size_t i = 0; i < ra.strips.size(); ++i) EXPECT_EQ(Points(ra.strips[i]), Points(rb.strips[i]));
}

TEST(TriangleStripsTest, RandomTanglesAgreeWithTheWindingRulePointByPoint)
{
    // Self-crossing outlines and holes: the strips cover exactly the points
    // that the region rule takes, and the outline encloses the same area.
    unsigned seed = 12345;
    auto next = [&] {
        // Unsigned arithmetic wraps, and the fixed seed gives the same contours on each run. The
        // shift below drops the low bits, which repeat soonest in such a generator. Values run
        // from 0 to 99.9 in steps of 0.1.
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) % 1000) / 10.0;
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Polygon polygon;
        for (int c = 0; c < 3; ++c) {
            Contour contour;
            contour.hole = c > 0;
            // Braces evaluate from left to right, so x is drawn before y with every compiler.
            for (int k = 0; k < 9; ++k) contour.vertices.push_back({next(), next()});
            polygon.push_back(contour);
        }
        const DecompositionResult r = PolygonToStrips(polygon);
        // No area is known beforehand, so the outline's area serves as the expected one and the
        // two results check each other.
        stripchecks::ExpectSound(polygon, r.strips, stripchecks::ContoursArea(r.outline));
    }
}
