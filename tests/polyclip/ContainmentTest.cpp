// Straight moves held against a region's outline: on its edges and through
// its corners they stay in; across a notch, into a hole or out of it they
// do not, however short the stretch outside.
#include "polyclip/Containment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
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

// An outline of thousands of edges is indexed by bands of height: every
// answer is the one a look at all its edges gives, for points and moves
// within a band, across many of them, on edges and beside them.
TEST(Containment, TheIndexAnswersAsEveryEdgeWould)
{
    // A wavy ring of 3000 edges round a wavy hole of 1000, and long edges.
    std::vector<Contour> outline(3);
    for (int i = 0; i < 3000; ++i) {
        const double t = 2 * 3.14159265358979 * i / 3000, r = 50 + 6 * std::sin(23 * t);
        outline[0].vertices.push_back({r * std::cos(t), r * std::sin(t)});
    }
    for (int i = 1000; i > 0; --i) {
        const double t = 2 * 3.14159265358979 * i / 1000, r = 20 + 4 * std::sin(7 * t);
        outline[1].vertices.push_back({r * std::cos(t), r * std::sin(t)});
    }
    outline[1].hole = true;
    outline[2].vertices = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    // The reference: every edge asked.
    const auto inside = [&](double x, double y, double tolerance) {
        bool in = false;
        for (const Contour& c : outline)
            for (std::size_t i = 0; i < c.vertices.size(); ++i) {
                const Vertex &u = c.vertices[i], &v = c.vertices[(i + 1) % c.vertices.size()];
                const double dx = v.x - u.x, dy = v.y - u.y, len2 = dx * dx + dy * dy;
                const double t = len2 > 0 ? std::clamp(((x - u.x) * dx + (y - u.y) * dy) / len2, 0.0, 1.0) : 0.0;
                if (std::hypot(x - u.x - t * dx, y - u.y - t * dy) <= tolerance) return true;
                if ((u.y > y) != (v.y > y) && x < (v.x - u.x) * (y - u.y) / (v.y - u.y) + u.x) in = !in;
            }
        return in;
    };
    const RegionIndex index(outline);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(-60, 60), step(-3, 3);
    int checked = 0;
    for (int k = 0; k < 800; ++k) {
        // Points anywhere, and on an edge's end.
        Vertex p{at(random), at(random)};
        if (k % 4 == 0) p = outline[k % 3].vertices[std::size_t(k) % outline[k % 3].vertices.size()];
        EXPECT_EQ(index.PointIn(p.x, p.y, 1e-6), inside(p.x, p.y, 1e-6)) << p.x << ", " << p.y;
        // Moves short and long, sampled finely for the reference.
        const Vertex q = k % 2 ? Vertex{p.x + step(random), p.y + step(random)} : Vertex{at(random), at(random)};
        bool allIn = true;
        for (int s = 0; s <= 100 && allIn; ++s)
            allIn = inside(p.x + (q.x - p.x) * s / 100, p.y + (q.y - p.y) * s / 100, 1e-6);
        // A move the samples find wholly inside may still graze out between
        // them; one they find leaving does leave.
        if (!allIn) {
            EXPECT_FALSE(index.SegmentIn(p, q, 1e-6)) << p.x << ", " << p.y << " to " << q.x << ", " << q.y;
            ++checked;
        }
        if (index.SegmentIn(p, q, 1e-6)) {
            EXPECT_TRUE(allIn) << p.x << ", " << p.y << " to " << q.x << ", " << q.y;
            EXPECT_EQ(SegmentInRegion(outline, p, q, 1e-6), true);
        }
    }
    EXPECT_GT(checked, 200);
}
