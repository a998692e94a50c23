// Straight moves held against a region's outline: on its edges and through
// its corners they stay in; across a notch, into a hole or out of it they
// do not, however short the stretch outside.
#include "polyclip/Containment.h"

#include <gtest/gtest.h>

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
