/*
 * Fills polygons contour by contour and follows them through the clipper to hatch lines. The order
 * of calls matters: SetContourCount comes first, then BeginContour with the index, the number of
 * vertices to expect and the island flag, then the vertices and arcs of that contour.
 * TriangleStrip splits the finished polygon into strips, and StripRegions turns each strip into a
 * PolygonEx, whose edges are built before it is hatched. Arcs become chords on the way, and
 * several tests check on which side of the true curve those chords fall.
 */
#include "geometry/GpcPolygon.h"

#include "geometry/PolygonEx.h"
#include "geometry/StripRegion.h"
#include "tests/polyclip/StripChecks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The constructor used here takes no direction, so dir and the segment count are set afterwards.
// The arc's start serves the tests as the contour's first vertex.
TArcObject Circle(double cx, double cy, double r, int dir, int segments)
{
    TArcObject arc(TPointEx(cx, cy, 0), r, TArcObject::PlaneXY);
    arc.dir = int8_t(dir);
    arc.segmentCount = segments;
    return arc;
}

// Outline 0..100 square, counter-clockwise.
void AddSquare(GpcPolygon& g, int index)
{
    // The caller must have set a contour count above index. The closing edge is implied, so the
    // first corner is not repeated.
    g.BeginContour(index, 4, false);
    g.AddVertex(0, 0);
    g.AddVertex(100, 0);
    g.AddVertex(100, 100);
    g.AddVertex(0, 100);
}

}  // namespace

TEST(GpcPolygonTest, NoContoursGiveNoStrips)
{
    GpcPolygon g;
    g.SetContourCount(0);
    EXPECT_EQ(g.ContourCount(), 0);
    EXPECT_TRUE(TriangleStrip(g).GetStrips().empty());
    // A polygon whose contour count was never set must behave like one with a count of 0.
    GpcPolygon untouched;
    EXPECT_TRUE(TriangleStrip(untouched).GetStrips().empty());
}

TEST(GpcPolygonTest, CircleContourHoldsItsStartAndOneVertexPerSegment)
{
    for (int dir : {TArcObject::Clockwise, TArcObject::Counterclockwise}) {
        const TArcObject c = Circle(5, 5, 2, dir, 24);
        GpcPolygon g;
        g.SetContourCount(1);
        // AddArcVertices writes one vertex per segment and leaves out the arc's start, so the
        // start is added by hand and counted separately. The last of the 25 vertices falls on the
        // first again.
        g.BeginContour(0, 1 + 24, false);
        g.AddVertex(c.start.x, c.start.y);
        g.AddArcVertices(c);
        EXPECT_FALSE(g.Overflowed());
        const polyclip::Polygon p = g.Polygon();
        ASSERT_EQ(p[0].vertices.size(), 25u);
        EXPECT_NEAR(p[0].vertices.back().x, p[0].vertices.front().x, 1e-9);
        EXPECT_NEAR(p[0].vertices.back().y, p[0].vertices.front().y, 1e-9);
        for (const polyclip::Vertex& v : p[0].vertices) EXPECT_NEAR(std::hypot(v.x - 5, v.y - 5), 2, 1e-9);
    }
}

TEST(GpcPolygonTest, ArcsWalkTheirDirectionWhateverTheSweepSign)
{
    for (double sweep : {Pi / 2, -Pi / 2})
        for (int dir : {TArcObject::Clockwise, TArcObject::Counterclockwise}) {
            // Filled in field by field so that the sign of the sweep and the direction can
            // contradict each other; dir has to win.
            TArcObject arc;
            arc.centre = TPointEx(0, 0, 0);
            arc.radius = 1;
            arc.startAngle = 0;
            arc.sweep = sweep;
            arc.dir = int8_t(dir);
            arc.segmentCount = 3;
            GpcPolygon g;
            g.SetContourCount(1);
            g.BeginContour(0, 3, false);
            g.AddArcVertices(arc);
            const polyclip::VertexList v = g.Polygon()[0].vertices;
            ASSERT_EQ(v.size(), 3u);
            const double expectY = dir == TArcObject::Clockwise ? -1 : 1;
            EXPECT_NEAR(v[2].x, 0, 1e-12);
            EXPECT_NEAR(v[2].y, expectY, 1e-12);
            // The first vertex is one step along the arc, not its start: a quarter turn in three
            // segments gives (Pi/2)/3 = Pi/6, positive or negative by direction.
            EXPECT_NEAR(std::atan2(v[0].y, v[0].x), expectY * Pi / 6, 1e-12);
        }
}

TEST(GpcPolygonTest, ArcWithoutSegmentsStillGivesItsEndPoint)
{
    TArcObject arc(TPointEx(1, 0, 0), TPointEx(0, 1, 0), TPointEx(0, 0, 0), TArcObject::Counterclockwise,
                   TArcObject::PlaneXY);
    // Zero segments must not lose the arc: its end is still written, or the contour would have a
    // gap where the arc was. Hence the announced count of 1.
    arc.segmentCount = 0;
    GpcPolygon g;
    g.SetContourCount(1);
    g.BeginContour(0, 1, false);
    g.AddArcVertices(arc);
    const polyclip::VertexList v = g.Polygon()[0].vertices;
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NEAR(v[0].x, 0, 1e-12);
    EXPECT_NEAR(v[0].y, 1, 1e-12);
}

TEST(GpcPolygonTest, VerticesBeyondTheAnnouncedCountOrContourAreNotWritten)
{
    GpcPolygon g;
    g.SetContourCount(1);
    g.BeginContour(0, 2, false);
    g.AddVertex(0, 0);
    g.AddVertex(1, 0);
    // The third vertex exceeds the announced 2. It is dropped and the overflow is remembered,
    // while the two before it stay.
    g.AddVertex(1, 1);
    EXPECT_TRUE(g.Overflowed());
    EXPECT_EQ(g.Polygon()[0].vertices.size(), 2u);

    GpcPolygon h;
    h.SetContourCount(1);
    // An index out of range is not an immediate failure; the vertex that follows is discarded and
    // sets the overflow mark, and contour 0 stays empty.
    h.BeginContour(3, 2, false);  // no such contour
    h.AddVertex(0, 0);
    EXPECT_TRUE(h.Overflowed());
    EXPECT_TRUE(h.Polygon()[0].vertices.empty());
}

TEST(GpcPolygonTest, IslandArcsKeepTheRegionOutOfTheIsland)
{
    // A circle island of radius 10 with few segments: its chords must not
    // cut into it, in either direction of travel.
    for (int dir : {TArcObject::Clockwise, TArcObject::Counterclockwise}) {
        // Five segments make the effect large. Chords between points on the circle would pass at
        // 10*cos(36°), about 8.1, from the centre, so the vertices have to lie further out for the
        // chords to stay clear.
        const TArcObject c = Circle(50, 50, 10, dir, 5);
        GpcPolygon g;
        g.SetContourCount(2);
        AddSquare(g, 0);
        g.BeginContour(1, 1 + 5, true);
        g.AddVertex(c.start.x, c.start.y);
        g.AddArcVertices(c);
        const polyclip::Polygon p = g.Polygon();
        const polyclip::VertexList& island = p[1].vertices;
        for (size_t i = 0; i + 1 < island.size(); ++i) {
            const polyclip::Vertex& a = island[i];
            const polyclip::Vertex& b = island[i + 1];
            // Distance of the chord from the centre: never inside the circle.
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            // Twice the area of the triangle from the chord to the centre, divided by the chord's
            // length, is the distance to the chord's whole line. The chord itself can be no
            // nearer, so this test is on the strict side.
            const double d = std::abs((b.x - a.x) * (a.y - 50) - (b.y - a.y) * (a.x - 50)) / len;
            EXPECT_GE(d, 10 - 1e-9);
        }
        const TriangleStrip strips(g);
        for (const polyclip::Strip& s : strips.GetStrips())
            for (const polyclip::Vertex& v : s) EXPECT_GE(std::hypot(v.x - 50, v.y - 50), 10 - 1e-9);
        stripchecks::ExpectSound(p, strips.GetStrips(), stripchecks::ContoursArea(strips.Outline()));
    }
}

TEST(GpcPolygonTest, OutlineArcsBulgingInwardAreKeptOutOfTheWall)
{
    // The square's top edge replaced by an arc that dips into it: centre
    // above the square, walked clockwise from (100, 100) to (0, 100).
    TArcObject dip(TPointEx(100, 100, 0), TPointEx(0, 100, 0), TPointEx(50, 150, 0), TArcObject::Clockwise,
                   TArcObject::PlaneXY);
    // The radius is √(50² + 50²), about 70.7, so the arc dips to y 79.3. Its four vertices end at
    // (0, 100), which therefore is not added as a corner of its own.
    dip.segmentCount = 4;
    GpcPolygon g;
    g.SetContourCount(1);
    g.BeginContour(0, 3 + 4, false);
    g.AddVertex(0, 0);
    g.AddVertex(100, 0);
    g.AddVertex(100, 100);
    g.AddArcVertices(dip);
    const polyclip::Polygon p = g.Polygon();
    // The region lies outside the arc's circle, so a vertex nearer to the centre than the radius
    // would put the region into the wall. The small allowance is for (100, 100), which lies on the
    // circle itself.
    for (const polyclip::Vertex& v : p[0].vertices) EXPECT_GE(std::hypot(v.x - 50, v.y - 150) + 1e-9, dip.radius);
}

TEST(GpcPolygonTest, EveryScanLineOfAStripGivesOneSegmentBetweenItsSides)
{
    // An outline with a circle island, a diamond island and a triangle
    // island: strips starting and ending in points as well as in edges.
    GpcPolygon g;
    g.SetContourCount(4);
    AddSquare(g, 0);
    const TArcObject c = Circle(30, 30, 12, TArcObject::Counterclockwise, 16);
    g.BeginContour(1, 1 + 16, true);
    g.AddVertex(c.start.x, c.start.y);
    g.AddArcVertices(c);
    g.BeginContour(2, 4, true);
    g.AddVertex(70, 20);
    g.AddVertex(80, 35);
    g.AddVertex(70, 50);
    g.AddVertex(60, 35);
    g.BeginContour(3, 3, true);
    g.AddVertex(40, 60);
    g.AddVertex(80, 70);
    g.AddVertex(50, 85);
    const polyclip::Polygon polygon = g.Polygon();
    const TriangleStrip strips(g);
    ASSERT_FALSE(strips.GetStrips().empty());
    stripchecks::ExpectSound(polygon, strips.GetStrips(), stripchecks::ContoursArea(strips.Outline()));

    // Region k belongs to strip k; the comparison below relies on that order.
    std::vector<PolygonEx> regions = StripRegions(strips.GetStrips());
    ASSERT_EQ(regions.size(), strips.GetStrips().size());
    for (size_t k = 0; k < regions.size(); ++k) {
        PolygonEx& r = regions[k];
        // Hatching works on the edges, so they must exist before MakeHatchLines. Each region also
        // starts with a state of its own.
        r.BuildEdges();
        THatchState state;
        r.MakeHatchLines(state, 0.7, 5, true, true);
        const polyclip::Strip& s = strips.GetStrips()[k];
        for (const TLineObject& l : r.HatchLines) {
            EXPECT_LE(l.start.x, l.end.x);
            // Both ends on the strip's sides: the line spans the strip.
            double lo = 1e300, hi = -1e300;
            // Any three neighbouring vertices of a strip form a triangle. Written as i + 2 < size,
            // since size() - 2 would wrap around for a strip of fewer than two vertices.
            for (size_t i = 0; i + 2 < s.size(); ++i) {
                const polyclip::Vertex* t[3] = {&s[i], &s[i + 1], &s[i + 2]};
                for (int e = 0; e < 3; ++e) {
                    const polyclip::Vertex& a = *t[e];
                    const polyclip::Vertex& b = *t[(e + 1) % 3];
                    // A positive product means that both ends lie on the same side of the scan
                    // line. Edges that merely touch it count, but level ones are skipped because
                    // the next step divides by their height.
                    if ((a.y - l.start.y) * (b.y - l.start.y) > 0 || a.y == b.y) continue;
                    // For an edge from (0, 0) to (10, 10) and a scan line at y 4 this gives x = 4.
                    const double x = a.x + (b.x - a.x) * (l.start.y - a.y) / (b.y - a.y);
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
            // If no edge met the scan line, lo would still be 1e300 and the check would fail.
            EXPECT_NEAR(l.start.x, lo, 1e-6) << "strip " << k << " at y " << l.start.y;
            EXPECT_NEAR(l.end.x, hi, 1e-6) << "strip " << k << " at y " << l.start.y;
        }
    }
}

TEST(GpcPolygonTest, StripRegionsDoubleLoneTipsSoThatBothSidesReachThem)
{
    // A diamond: one strip from its bottom tip to its top tip.
    GpcPolygon g;
    g.SetContourCount(1);
    g.BeginContour(0, 4, false);
    g.AddVertex(5, 0);
    g.AddVertex(10, 5);
    g.AddVertex(5, 10);
    g.AddVertex(0, 5);
    const TriangleStrip strips(g);
    ASSERT_EQ(strips.GetStrips().size(), 1u);
    EXPECT_EQ(strips.GetStrips()[0].size(), 5u);  // tip, left, right, tip twice
    std::vector<PolygonEx> regions = StripRegions(strips.GetStrips());
    ASSERT_EQ(regions.size(), 1u);
    PolygonEx& r = regions[0];
    // The strip's five points already hold the top tip twice; doubling the bottom tip as well
    // makes six, three for each side.
    ASSERT_EQ(r.PointCount, 6);
    EXPECT_EQ(r.Points[0].kind, 0);
    EXPECT_EQ(r.Points[1].kind, 0);
    EXPECT_EQ(r.Points[2].kind, 1);
    r.BuildEdges();
    // Three points on each side give two edges each, stored alternately left and right.
    ASSERT_EQ(r.EdgeCount, 4);
    // Left chain 5,0 -> 0,5 -> 5,10 and right chain 5,0 -> 10,5 -> 5,10.
    EXPECT_EQ(r.Edges[0].end.x, 0);
    EXPECT_EQ(r.Edges[1].end.x, 10);
    EXPECT_EQ(r.Edges[2].end.y, 10);
    EXPECT_EQ(r.Edges[3].end.y, 10);
    THatchState state;
    r.MakeHatchLines(state, 1, 0, true, true);
    // One line a unit from 1 to 9, and the closing scan at the top tip.
    ASSERT_EQ(r.HatchLines.size(), 10u);
    // At y 1 the sides have moved one unit from the tip at x 5, to 4 and 6. The fifth line, at y
    // 5, spans the full width of 10.
    EXPECT_NEAR(r.HatchLines[0].start.x, 4, 1e-12);
    EXPECT_NEAR(r.HatchLines[0].end.x, 6, 1e-12);
    EXPECT_NEAR(r.HatchLines[4].length, 10, 1e-12);
}
