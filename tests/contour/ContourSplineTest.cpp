// The spline command's curve: the chain's vertices, the B-spline and
// tension polylines, and the lines they become.
#include "contour/Contour.h"
#include "contour/ContourSpline.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Spline : testing::Test {
    Spline() { doc.NewDrawing(1); }
    TGeomEntity* Line(double x1, double y1, double z1, double x2, double y2, double z2)
    {
        return doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, z1, x2, y2, z2), doc.Layers[0].get(), true);
    }
    static bool Near(const TPointEx& p, double x, double y, double z = 0)
    {
        return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && std::fabs(p.z - z) < 1e-9;
    }
    TDrawDocument doc;
    testsupport::MessageScript messages;
};

const std::vector<TPointEx> ThreeLines = {TPointEx(0, 0, 0), TPointEx(10, 0, 0), TPointEx(10, 10, 0),
                                          TPointEx(25, 12, 0)};

} // namespace

TEST_F(Spline, VerticesAsTheChainRunsAtZZero)
{
    // A line at z 5, an arc, a line stored backwards.
    doc.Selection->AddEntity(Line(0, 0, 5, 10, 0, 5), false, true, true);
    doc.Selection->AddEntity(doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(10, 0, 0), TPointEx(15, 5, 0),
                                                                        TPointEx(10, 5, 0),
                                                                        TArcObject::Counterclockwise,
                                                                        TArcObject::PlaneXY),
                                           doc.Layers[0].get(), true),
                             false, true, true);
    doc.Selection->AddEntity(Line(15, 20, 2, 15, 5, 2), false, true, true);
    ASSERT_TRUE(doc.Selection->IsConnected(false));
    const std::vector<TPointEx> v = ChainVertices(*doc.Selection);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(Near(v[0], 0, 0));
    EXPECT_TRUE(Near(v[1], 10, 0));
    EXPECT_TRUE(Near(v[2], 15, 5));   // the reversed line's end point
    EXPECT_TRUE(Near(v[3], 15, 20));  // and its start closes the chain
}

TEST_F(Spline, BSplineGivesExactlyTheSegmentsAsked)
{
    for (int segments : {1, 7, 50}) {
        const std::vector<TPointEx> curve = SplinePolyline(ThreeLines, 0, 3, 1, segments);
        ASSERT_EQ(curve.size(), std::size_t(segments) + 1);
        EXPECT_TRUE(Near(curve.front(), 0, 0));
        EXPECT_TRUE(Near(curve.back(), 25, 12));
        for (const TPointEx& p : curve) EXPECT_EQ(p.z, 0);
    }
    // Two vertices under order 3: the order drops, the curve is the line,
    // not a curve through the origin.
    const std::vector<TPointEx> line = SplinePolyline({TPointEx(5, 5, 0), TPointEx(15, 5, 0)}, 0, 3, 1, 4);
    ASSERT_EQ(line.size(), 5u);
    for (const TPointEx& p : line) EXPECT_NEAR(p.y, 5, 1e-9);
    EXPECT_NEAR(line[2].x, 10, 1e-9);
}

TEST_F(Spline, TensionSpreadsItsSegmentsOverTheSpans)
{
    // 100 over three spans: 33, 33, 34; each span ends on its vertex.
    const std::vector<TPointEx> curve = SplinePolyline(ThreeLines, 1, 3, 1, 100);
    ASSERT_EQ(curve.size(), 101u);
    EXPECT_TRUE(Near(curve[0], 0, 0));
    EXPECT_TRUE(Near(curve[33], 10, 0));
    EXPECT_TRUE(Near(curve[66], 10, 10));
    EXPECT_TRUE(Near(curve[100], 25, 12));
    // Fewer segments than spans: one per span.
    EXPECT_EQ(SplinePolyline(ThreeLines, 1, 3, 1, 2).size(), 4u);
    // The factor counts: a tighter curve lies nearer the polygon.
    const std::vector<TPointEx> loose = SplinePolyline(ThreeLines, 1, 3, 0.1, 100);
    const std::vector<TPointEx> tight = SplinePolyline(ThreeLines, 1, 3, 20, 100);
    EXPECT_GT(std::fabs(loose[16].y), std::fabs(tight[16].y));
    // Repeated points are passed over, not divided by.
    const std::vector<TPointEx> repeated =
        SplinePolyline({TPointEx(0, 0, 0), TPointEx(10, 0, 0), TPointEx(10, 0, 0), TPointEx(10, 10, 0)}, 1, 3, 1, 10);
    ASSERT_EQ(repeated.size(), 11u);
    for (const TPointEx& p : repeated) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(Spline, PolylineBecomesLinesOfTheDrawingAndTheContour)
{
    doc.Limits = {0, 1, 0, 1, 0, 0};
    TContour contour("Contour1", "", nullptr, &doc);
    const std::vector<TPointEx> curve = SplinePolyline(ThreeLines, 1, 3, 1, 10);
    EXPECT_EQ(AddPolyline(doc, curve, doc.Layers[0].get(), &contour), 10);
    EXPECT_EQ(doc.EntityCount(), 10);
    EXPECT_EQ(contour.GetElementCount(), 10);
    EXPECT_TRUE(contour.IsConnected(false));
    EXPECT_EQ(doc.Entity(0)->layer, doc.Layers[0].get());
    // The curve swings out past its vertices; the limits follow it.
    double maxY = 0;
    for (const TPointEx& p : curve) maxY = std::max(maxY, p.y);
    EXPECT_EQ(doc.Limits.MaxX, 25);
    EXPECT_EQ(doc.Limits.MaxY, maxY);
    EXPECT_GT(maxY, 12);
    EXPECT_NEAR(doc.Limits.MinX, 0, 1e-9);
}
