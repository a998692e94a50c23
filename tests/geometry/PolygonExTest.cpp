#include "geometry/PolygonEx.h"

#include "geometry/ArcObject.h"
#include "tests/geometry/GeomTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

PolygonEx Poly(std::initializer_list<std::pair<double, double>> pts)
{
    PolygonEx p;
    for (auto [x, y] : pts) p.AddPoint(TPointEx(x, y, 0));
    p.PointCount = int32_t(p.Points.size());
    return p;
}

TPointEx P(double x, double y) { return TPointEx(x, y, 0); }

}  // namespace

TEST(PolygonExTest, OrientationTable)
{
    struct Row {
        std::string name;
        PolygonEx polygon;
        int expected;
    };
    const Row rows[] = {
        {"counter-clockwise unit square", Poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1},
        {"clockwise unit square", Poly({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), -1},
        {"reflex vertex first, counter-clockwise", Poly({{2, 1}, {0, 2}, {0, 0}, {4, 0}, {4, 2}}), 1},
        {"reflex vertex first, clockwise", Poly({{2, 1}, {4, 2}, {4, 0}, {0, 0}, {0, 2}}), -1},
        {"triangle counter-clockwise", Poly({{0, 0}, {4, 0}, {0, 3}}), 1},
        {"triangle clockwise", Poly({{0, 0}, {0, 3}, {4, 0}}), -1},
        {"collinear start vertex", Poly({{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), 1},
        {"all collinear", Poly({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}), -1},
        {"repeated point", Poly({{1, 1}, {1, 1}, {1, 1}, {1, 1}}), -1},
        {"two points", Poly({{0, 0}, {1, 0}}), -1},
        {"one point", Poly({{0, 0}}), -1},
        {"no point", Poly({}), -1},
    };
    for (const Row& r : rows) EXPECT_EQ(r.polygon.GetOrientation(), r.expected) << r.name;
}

TEST(PolygonExTest, ContainsPointTable)
{
    const PolygonEx diamond = Poly({{0, 0}, {4, -2}, {8, 0}, {4, 2}});
    const PolygonEx notch = Poly({{0, 0}, {6, 0}, {6, 4}, {4, 4}, {3, 2}, {2, 4}, {0, 4}});
    struct Row {
        const PolygonEx* polygon;
        TPointEx p;
        bool inside;
    };
    const Row rows[] = {
        {&diamond, P(4, 0), true},    // level with the right-most vertex
        {&diamond, P(1, 0), true},
        {&diamond, P(-1, 0), false},  // the ray passes through two vertices
        {&diamond, P(9, 0), false},
        {&diamond, P(4, 3), false},
        {&notch, P(1, 3), true},
        {&notch, P(3, 3), false},  // inside the notch
        {&notch, P(1, 4.5), false},
        {&notch, P(-1, 4), false},  // the ray runs along the top edges
        {&notch, P(1, 2), true},    // the ray touches the notch's tip
    };
    for (const Row& r : rows) EXPECT_EQ(r.polygon->ContainsPoint(r.p), r.inside) << r.p;
    EXPECT_FALSE(Poly({{0, 0}, {1, 1}}).ContainsPoint(P(0.5, 0.5)));
}

TEST(PolygonExTest, Predicates)
{
    EXPECT_EQ(TriangleSign(P(0, 0), P(1, 0), P(0, 1)), 1);
    EXPECT_EQ(TriangleSign(P(0, 0), P(0, 1), P(1, 0)), -1);
    EXPECT_EQ(TriangleSign(P(0, 0), P(1, 1), P(2, 2)), 0);
    EXPECT_TRUE(PointInTriangle(P(0, 0), P(4, 0), P(0, 4), P(1, 1)));
    EXPECT_FALSE(PointInTriangle(P(0, 0), P(4, 0), P(0, 4), P(2, 0)));  // on an edge
    EXPECT_TRUE(SegmentsCross({P(0, 0), P(2, 2)}, {P(0, 2), P(2, 0)}));
    EXPECT_FALSE(SegmentsCross({P(0, 0), P(1, 1)}, {P(0, 2), P(2, 1.5)}));
    EXPECT_TRUE(PointOnSegment({P(0, 0), P(2, 0)}, P(1, 0)));
    EXPECT_FALSE(PointOnSegment({P(0, 0), P(2, 0)}, P(2, 0)));
    EXPECT_FALSE(PointOnSegment({P(0, 0), P(2, 0)}, P(3, 0)));
}

TEST(PolygonExTest, IntersectHorizontalTable)
{
    struct Row {
        TPointPair edge;
        double y;
        int result;
        double x;
    };
    const Row rows[] = {
        {{P(0, 0), P(2, 4)}, 2, HorizontalHit, 1},      // crossing upwards
        {{P(2, 4), P(0, 0)}, 2, HorizontalHit, 1},      // downwards
        {{P(0, 0), P(2, 4)}, 4, HorizontalHit, 2},      // ends on the line
        {{P(0, 0), P(2, 4)}, 0, HorizontalHit, 0},      // starts on it, runs up
        {{P(0, 0), P(2, 4)}, 0.0005, HorizontalHit, 0.00025},  // starts within tolerance below it
        {{P(0, 0.0005), P(2, 4)}, 0, HorizontalMiss, 0},       // starts within tolerance above it, runs up
        {{P(0, 0), P(2, 4)}, 5, HorizontalMiss, 0},
        {{P(0, 3), P(5, 3)}, 3, HorizontalMiss, 0},  // horizontal
        {{P(0, 4), P(2, 0)}, 4, HorizontalHit, 0},   // starts on it, runs down
    };
    for (const Row& r : rows) {
        TPointEx hit;
        EXPECT_EQ(IntersectHorizontal(r.edge, r.y, hit), r.result) << r.edge.start << r.edge.end << " at " << r.y;
        if (r.result == HorizontalHit) {
            EXPECT_TRUE(Near(hit, P(r.x, r.y)));
        }
    }
}

TEST(PolygonExTest, BuildEdgesFollowsBothSidesOfAStrip)
{
    PolygonEx even = Poly({{0, 0}, {4, 0}, {0, 2}, {4, 2}});
    even.BuildEdges();
    ASSERT_EQ(even.EdgeCount, 2);
    EXPECT_TRUE(Near(even.Edges[0].start, P(0, 0)) && Near(even.Edges[0].end, P(0, 2)));
    EXPECT_TRUE(Near(even.Edges[1].start, P(4, 0)) && Near(even.Edges[1].end, P(4, 2)));

    PolygonEx apex = Poly({{2, 0}, {2, 0}, {0, 2}, {4, 2}, {0, 4}});
    apex.Points[0].kind = 0;
    apex.BuildEdges();
    ASSERT_EQ(apex.EdgeCount, 4);
    EXPECT_TRUE(Near(apex.Edges[0].start, P(2, 0)));
    EXPECT_TRUE(Near(apex.Edges[1].start, P(2, 0)));

    // Odd, not starting in one point: it ends in one, and both chains reach it.
    PolygonEx top = Poly({{0, 0}, {4, 0}, {0, 2}, {4, 2}, {2, 4}});
    top.Points[0].kind = 1;
    top.BuildEdges();
    ASSERT_EQ(top.EdgeCount, 4);
    EXPECT_TRUE(Near(top.Edges[3].start, P(4, 2)) && Near(top.Edges[3].end, P(2, 4)));

    PolygonEx tiny = Poly({{0, 0}, {1, 0}});
    tiny.BuildEdges();
    EXPECT_EQ(tiny.EdgeCount, 0);
    // A count beyond the points is not read beyond them.
    PolygonEx overstated = Poly({{0, 0}, {4, 0}, {0, 2}, {4, 2}});
    overstated.PointCount = 40;
    overstated.BuildEdges();
    EXPECT_EQ(overstated.EdgeCount, 2);
}

TEST(PolygonExTest, FindExtremeEdges)
{
    PolygonEx quad = Poly({{0, 0}, {4, 0}, {0, 2}, {4, 2}});
    quad.Points[0].kind = 0;
    quad.Points[1].kind = 1;
    quad.FindExtremeEdges();
    EXPECT_EQ(quad.CapFlag2, 1);
    EXPECT_EQ(quad.CapFlag1, 0);
    EXPECT_TRUE(Near(quad.CapEdge2.end, P(4, 2)));
    PolygonEx flat = Poly({{0, 0}, {4, 0}, {2, 3}});
    flat.FindExtremeEdges();
    EXPECT_EQ(flat.CapFlag1, 1);
    PolygonEx pointed = Poly({{2, 0}, {0, 3}, {4, 3}});
    pointed.FindExtremeEdges();
    EXPECT_EQ(pointed.CapFlag2, 1);
    EXPECT_TRUE(Near(pointed.CapEdge2.start, P(4, 3)));
}

TEST(PolygonExTest, CentreBoxAndSort)
{
    PolygonEx p = Poly({{0, 1}, {4, 3}, {2, 5}, {6, 3}});
    p.CalcCenter();
    EXPECT_DOUBLE_EQ(p.CenterX, 3);
    EXPECT_DOUBLE_EQ(p.CenterY, 3);
    p.CalcBoundBox();
    EXPECT_EQ(p.MinX, 0);
    EXPECT_EQ(p.MaxX, 6);
    EXPECT_EQ(p.MaxY, 5);
    EXPECT_EQ(p.Height, 4);
    p.SortPoints();
    EXPECT_EQ(p.Points[0].y, 5);
    EXPECT_EQ(p.Points[1].x, 4);  // stable among equal y
    EXPECT_EQ(p.Points[2].x, 6);
}

TEST(PolygonExTest, AddArcPointsUsesTheStoredSweepWithItsSign)
{
    TArcObject arc;
    arc.centre = P(0, 0);
    arc.radius = 1;
    arc.startAngle = 0;
    arc.sweep = Pi / 2;
    arc.segmentCount = 2;
    arc.dir = TArcObject::Counterclockwise;  // not read
    PolygonEx p;
    p.AddArcPoints(arc, 2);
    ASSERT_EQ(p.Points.size(), 2u);
    EXPECT_TRUE(Near(p.Points[0], P(std::cos(-Pi / 4), std::sin(-Pi / 4))));
    EXPECT_TRUE(Near(p.Points[1], P(0, -1)));
}

namespace {

// A strip as the hatcher gets it: left and right vertices alternating.
PolygonEx Piece(std::initializer_list<std::pair<double, double>> pts)
{
    PolygonEx p = Poly(pts);
    p.CalcCenter();
    p.CalcBoundBox();
    p.BuildEdges();
    return p;
}

}  // namespace

TEST(PolygonExTest, HatchLinesRunTowardsGreaterXAcrossThePiece)
{
    // A trapezoid whose right side leans, hits taken in reverse.
    PolygonEx p = Piece({{0, 0}, {10, 0}, {2, 10}, {6, 10}});
    p.Reverse = 1;
    THatchState state;
    p.MakeHatchLines(state, 2.5, 5, false, true);
    ASSERT_FALSE(p.HatchLines.empty());
    EXPECT_EQ(p.Hatched, 1);
    EXPECT_DOUBLE_EQ(p.HatchLines[0].start.y, 2.5);  // first line one step above the bottom
    for (const TLineObject& l : p.HatchLines) {
        EXPECT_LE(l.start.x, l.end.x);
        EXPECT_NEAR(l.start.x, 0.2 * l.start.y, 1e-9);
        EXPECT_NEAR(l.end.x, 10 - 0.4 * l.end.y, 1e-9);
    }
    EXPECT_DOUBLE_EQ(p.HatchLines.back().start.y, 10);
}

TEST(PolygonExTest, ScanLineThroughASharedVertexGivesNoSegmentAndSkipsOne)
{
    // A strip starting in one point: the first scan line (a restart scans
    // from the bottom) meets both sides there.
    PolygonEx p = Piece({{2, 0}, {2, 0}, {0, 4}, {4, 4}});
    THatchState state;
    state.HatchRestart = true;
    p.MakeHatchLines(state, 1, 0, true, false);
    std::vector<double> ys;
    for (const TLineObject& l : p.HatchLines) ys.push_back(l.start.y);
    EXPECT_EQ(ys, (std::vector<double>{1, 2, 3}));
}

TEST(PolygonExTest, CarryOverContinuesTheSpacingInTheNextPiece)
{
    PolygonEx lower = Piece({{0, 0}, {10, 0}, {0, 9}, {10, 9}});
    lower.CarryOver = 1;
    PolygonEx upper = Piece({{0, 9}, {10, 9}, {0, 20}, {10, 20}});
    THatchState state;
    state.HatchRestart = true;  // as after a piece that did not carry over
    lower.MakeHatchLines(state, 2, 0, true, false);
    EXPECT_EQ(lower.HatchLines.back().start.y, 8);
    EXPECT_DOUBLE_EQ(state.HatchCarry, 1);
    EXPECT_FALSE(state.HatchRestart);
    upper.MakeHatchLines(state, 2, 0, true, true);
    ASSERT_FALSE(upper.HatchLines.empty());
    EXPECT_DOUBLE_EQ(upper.HatchLines[0].start.y, 9 - 1 + 2);
}

TEST(PolygonExTest, HatchingDependsOnlyOnItsOwnState)
{
    auto run = [] {
        PolygonEx p = Piece({{0, 0}, {10, 0}, {0, 7}, {10, 7}});
        THatchState state;
        p.MakeHatchLines(state, 2, 0, true, true);
        std::vector<double> ys;
        for (const TLineObject& l : p.HatchLines) ys.push_back(l.start.y);
        return ys;
    };
    const std::vector<double> first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(first.front(), 2);
}

TEST(PolygonExTest, StepsThatAreNotPositiveAndFiniteGiveNoLines)
{
    for (double step : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        1e-12}) {
        PolygonEx p = Piece({{0, 0}, {10, 0}, {0, 7}, {10, 7}});
        THatchState state;
        p.MakeHatchLines(state, step, 0, true, true);
        EXPECT_TRUE(p.HatchLines.empty()) << step;
    }
}

TEST(PolygonExTest, HatchLinesFarFromTheOriginStayOnTheirPlaces)
{
    // Single-precision boxes would misplace these by several thousandths.
    const double y0 = 40000.123;
    PolygonEx p = Piece({{0, y0}, {10, y0}, {0, y0 + 1.001}, {10, y0 + 1.001}});
    THatchState state;
    p.MakeHatchLines(state, 0.25, 0, true, true);
    ASSERT_FALSE(p.HatchLines.empty());
    EXPECT_NEAR(p.HatchLines.back().start.y, y0 + 1.001, 1e-9);
    EXPECT_NEAR(p.HatchLines.front().start.y, y0 + 0.25, 1e-9);
}

// A scan line that passes an edge's end within the tolerance takes the edge
// and meets its line beyond the end: along a flat edge, far beyond. A
// tolerance as small in inches as a thousandth of a millimetre takes the
// edge only where it reaches.
TEST(PolygonExTest, TheToleranceDecidesWhetherAScanLineTakesAnEdgeItPassesBy)
{
    const TPointPair flat{P(0, 0), P(1, 0.05)};
    TPointEx hit;
    ASSERT_EQ(IntersectHorizontal(flat, 0.0509, hit), HorizontalHit);
    EXPECT_NEAR(hit.x, 1.018, 1e-9);
    EXPECT_EQ(IntersectHorizontal(flat, 0.0509, hit, GeomTolerance / 25.4), HorizontalMiss);
    ASSERT_EQ(IntersectHorizontal(flat, 0.05, hit, GeomTolerance / 25.4), HorizontalHit);
    EXPECT_NEAR(hit.x, 1, 1e-9);
}
