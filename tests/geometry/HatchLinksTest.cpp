// The way from one hatch line of a strip to the next: along the side the
// lines turn on, through every corner between them, the corner level with
// a line included; up and over where that way would leave the region.
#include "geometry/HatchLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TPointEx P(double x, double y) { return TPointEx(x, y, 0); }

// An L-shaped strip as the clipper gives it, its sides alternating: the
// left side steps across along y 10 from x 0 to 20, the right runs up x 30.
// Hatch lines at y 5, 10 and 15, cut zig-zag: the second ends at (0, 10)
// and the third starts at (20, 15), above the corner (20, 10).
PolygonEx Strip()
{
    PolygonEx strip;
    for (const TPointEx& p : {P(0, 0), P(30, 0), P(0, 10), P(30, 10), P(20, 10), P(30, 10), P(20, 20), P(30, 20)})
        strip.AddPoint(p);
    strip.PointCount = int32_t(strip.Points.size());
    strip.HatchLines = {TLineObject(P(0, 5), P(30, 5)), TLineObject(P(0, 10), P(30, 10)),
                        TLineObject(P(20, 15), P(30, 15))};
    return strip;
}

const polyclip::Contour L = {{{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {0, 10}}, false};

} // namespace

TEST(HatchLinks, TheWayRunsThroughTheSidesCornersOrLiftsWhereItWouldLeaveTheRegion)
{
    struct Case {
        std::string what;
        std::vector<polyclip::Contour> region;
        bool lift;
        std::vector<TPointEx> via;  // into the third line
    };
    const std::vector<Case> cases = {
        {"the strip's own region", {L}, false, {P(20, 10)}},
        {"a notch into the side", {{{{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {12, 10}, {10, 8}, {8, 10}, {0, 10}}, false}},
         true, {}},
        {"a region whose upright leans away from the side",
         {{{{0, 0}, {30, 0}, {30, 20}, {20, 20}, {22, 10}, {0, 10}}, false}}, true, {}},
        // The way up from the corner passes exactly through the wedge's two
        // corners and leaves the region between them.
        {"a wedge cut into the upright, its mouth on the way up",
         {{{{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 14.5}, {22, 14}, {20, 13}, {18, 10}, {0, 10}}, false}}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PolygonEx strip = Strip();
        EXPECT_EQ(HatchPass(strip, 1).second.x, 0);
        const std::vector<THatchLink> links = PlanHatchLinks(strip, c.region);
        ASSERT_EQ(links.size(), 3u);
        EXPECT_FALSE(links[0].lift);
        EXPECT_TRUE(links[0].via.empty());
        // Up the right side from y 5 to y 10: no corner in between.
        EXPECT_FALSE(links[1].lift);
        EXPECT_TRUE(links[1].via.empty());
        EXPECT_EQ(links[2].lift, c.lift);
        ASSERT_EQ(links[2].via.size(), c.via.size());
        for (std::size_t i = 0; i < c.via.size(); ++i) {
            EXPECT_DOUBLE_EQ(links[2].via[i].x, c.via[i].x);
            EXPECT_DOUBLE_EQ(links[2].via[i].y, c.via[i].y);
        }
    }
}
