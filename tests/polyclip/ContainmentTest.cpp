// Straight moves held against a region's outline: on its edges and through
// its corners they stay in; across a notch, into a hole or out of it they
// do not, however short the stretch outside.
#include "polyclip/Containment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace polyclip;

namespace {

// An L: the arm along the bottom, the upright on the right, the notch at
// the top left; and a square hole in the bottom arm.
const std::vector<Contour> L = {
    {{{0, 0}, {80, 0}, {80, 70}, {50, 70}, {50, 30}, {0, 30}}, false},
    {{{20, 10}, {20, 20}, {30, 20}, {30, 10}}, true},
};

struct Move {
    std::string what;
    Vertex a, b;
    bool in;
};

} // namespace

TEST(Containment, MovesAlongEdgesAndThroughCornersStayInAndNoOtherLeaves)
{
    const std::vector<Move> moves = {
        {"across the bottom arm, under the hole", {5, 5}, {75, 5}, true},
        {"along the top of the bottom arm", {0, 30}, {50, 30}, true},
        {"through the inner corner", {40, 20}, {60, 40}, true},
        {"up the inner side of the upright", {50, 30}, {50, 70}, true},
        {"along the hole's edge", {20, 10}, {30, 10}, true},
        {"corner to corner of the hole, outside it", {10, 10}, {20, 20}, true},
        {"across the notch past the inner corner", {5, 25}, {53.66, 31.34}, false},
        {"just over the inner corner", {40, 30}, {55, 30.5}, false},
        {"through the hole", {15, 15}, {35, 15}, false},
        {"into the hole's corner", {10, 25}, {21, 19}, false},
        {"out of the region and back", {75, 5}, {85, 5}, false},
        {"a point on an edge", {80, 40}, {80, 40}, true},
        {"a point in the hole", {25, 15}, {25, 15}, false},
    };
    for (const Move& m : moves) {
        EXPECT_EQ(SegmentInRegion(L, m.a, m.b, 1e-6), m.in) << m.what;
        EXPECT_EQ(SegmentInRegion(L, m.b, m.a, 1e-6), m.in) << m.what << ", backwards";
    }
}

TEST(Containment, PointsOnEdgesAreInWithinTheTolerance)
{
    EXPECT_TRUE(PointInRegion(L, 50 - 1e-7, 50, 1e-6));
    EXPECT_FALSE(PointInRegion(L, 50 - 1e-3, 50, 1e-6));
    EXPECT_TRUE(PointInRegion(L, 30, 15 + 1e-7, 1e-6));
    EXPECT_FALSE(PointInRegion(L, 29, 15, 1e-6));
    EXPECT_TRUE(PointInRegion(L, 31, 15, 1e-6));
}

namespace {

// A point held against an outline: the even-odd count along a ray to the
// right meets corners that lie exactly on it.
struct Point {
    std::string what;
    std::vector<Contour> outline;
    Vertex p;
    bool in;
};

Contour Outline(VertexList v) { return {std::move(v), false}; }
Contour Hole(VertexList v) { return {std::move(v), true}; }

const Contour Square = Outline({{0, 0}, {100, 0}, {100, 60}, {0, 60}});

} // namespace

// Where the ray passes through a corner, the outline crosses it there (once)
// or only touches it (not at all, or twice); an edge along the ray counts by
// where its neighbours go.
TEST(Containment, ARayThroughACornerCountsOnceWhereTheOutlineCrossesItAndNotWhereItTurnsBack)
{
    const std::vector<Point> points = {
        {"crossing at a convex corner, the arrow's point",
         {Outline({{0, 0}, {60, 0}, {90, 30}, {60, 60}, {0, 60}})}, {30, 30}, true},
        {"crossing at a concave corner, then the far side",
         {Outline({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {30, 30}})}, {10, 30}, false},
        {"touching a convex corner, the roof's ridge",
         {Outline({{0, 0}, {90, 0}, {90, 30}, {45, 60}, {0, 30}})}, {10, 60}, false},
        {"touching a concave corner, the bottom of a notch",
         {Outline({{0, 0}, {100, 0}, {100, 60}, {60, 60}, {45, 30}, {30, 60}, {0, 60}})}, {10, 30}, true},
        {"along a step's edge, crossing at its far end",
         {Outline({{0, 0}, {100, 0}, {100, 30}, {60, 30}, {60, 60}, {0, 60}})}, {20, 30}, true},
        {"along a notch's floor, turning back at both ends",
         {Outline({{0, 0}, {100, 0}, {100, 60}, {70, 60}, {70, 30}, {50, 30}, {50, 60}, {0, 60}})}, {20, 30}, true},
        {"in a hole, crossing at its corner",
         {Square, Hole({{20, 30}, {30, 40}, {40, 30}, {30, 20}})}, {30, 30}, false},
        {"beside a hole, crossing at two of its corners",
         {Square, Hole({{20, 30}, {30, 40}, {40, 30}, {30, 20}})}, {10, 30}, true},
        {"beside a hole, touching its corner",
         {Square, Hole({{20, 20}, {30, 30}, {40, 20}})}, {10, 30}, true},
        {"below a hole, touching its corner from beneath",
         {Square, Hole({{20, 40}, {40, 40}, {30, 30}})}, {10, 30}, true},
    };
    for (const Point& c : points) {
        EXPECT_EQ(PointInRegion(c.outline, c.p.x, c.p.y, 1e-6), c.in) << c.what;
        // The same count, the outline drawn the other way round.
        std::vector<Contour> reversed = c.outline;
        for (Contour& contour : reversed) std::reverse(contour.vertices.begin(), contour.vertices.end());
        EXPECT_EQ(PointInRegion(reversed, c.p.x, c.p.y, 1e-6), c.in) << c.what << ", drawn the other way";
    }
}

namespace {

// The outline scaled and moved: the corners a move passes through are then
// met a few units in the last place off the edges' ends.
std::vector<Contour> Placed(std::vector<Contour> outline, double scale, double dx, double dy)
{
    for (Contour& c : outline)
        for (Vertex& v : c.vertices) v = {v.x * scale + dx, v.y * scale + dy};
    return outline;
}

Vertex Placed(Vertex p, double scale, double dx, double dy) { return {p.x * scale + dx, p.y * scale + dy}; }

} // namespace

// A move that passes exactly through a corner may leave the region there,
// however it comes back: through the side of a notch, a hole's edge, or
// the hole's far corner. So it is wherever the drawing stands, in inches
// as in millimetres.
TEST(Containment, AMoveLeavingThroughACornerIsOutHoweverItComesBack)
{
    const Contour notch = Outline({{0, 0}, {100, 0}, {100, 60}, {60, 60}, {60, 30}, {40, 30}, {40, 60}, {0, 60}});
    const Contour tooth = Outline(
        {{0, 0}, {100, 0}, {100, 60}, {60, 60}, {60, 20}, {52, 20}, {50, 40}, {48, 20}, {40, 20}, {40, 60}, {0, 60}});
    const Contour diamond = Hole({{20, 30}, {30, 40}, {40, 30}, {30, 20}});
    struct Case {
        std::string what;
        std::vector<Contour> outline;
        Vertex a, b;
        bool in;
    };
    const std::vector<Case> moves = {
        {"into a notch through its floor's corner, back through its side", {notch}, {20, 10}, {70, 60}, false},
        {"through a notch's floor corner, from beside the notch to beneath it", {notch}, {30, 40}, {50, 20}, true},
        {"across a notch, over the tip of a tooth in it", {tooth}, {20, 40}, {80, 40}, false},
        {"into a hole through its corner, out through its edge", {L}, {10, 5}, {40, 20}, false},
        {"through a hole from corner to corner", {Square, diamond}, {10, 30}, {90, 30}, false},
        {"past a hole, touching its corner", {Square, diamond}, {15, 20}, {25, 40}, true},
    };
    for (const Case& m : moves) {
        EXPECT_EQ(SegmentInRegion(m.outline, m.a, m.b, 1e-6), m.in) << m.what;
        EXPECT_EQ(SegmentInRegion(m.outline, m.b, m.a, 1e-6), m.in) << m.what << ", backwards";
        for (const double scale : {1.0, 2.54, 1 / 25.4, 0.7})
            for (int i = 1; i < 10; ++i)
                for (int j = 1; j < 10; ++j) {
                    const double dx = i / 10.0, dy = j / 10.0;
                    const std::vector<Contour> outline = Placed(m.outline, scale, dx, dy);
                    const Vertex a = Placed(m.a, scale, dx, dy), b = Placed(m.b, scale, dx, dy);
                    EXPECT_EQ(SegmentInRegion(outline, a, b, 1e-6), m.in)
                        << m.what << ", scaled " << scale << ", moved " << dx << ", " << dy;
                }
    }
}
