// The two spline curves: knot vectors, basis values, and the tension curve
// through its fit points.
#include "geometry/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The basis function by its recursive definition, knots compared exactly.
double ReferenceBasis(const std::vector<double>& t, int i, int k, double u)
{
    if (k == 1) return t[i] <= u && u < t[i + 1] ? 1 : 0;
    const bool lowEqual = t[i + k - 1] == t[i], highEqual = t[i + k] == t[i + 1];
    if (lowEqual && highEqual) return 0;
    double sum = 0;
    if (!highEqual) sum += (t[i + k] - u) / (t[i + k] - t[i + 1]) * ReferenceBasis(t, i + 1, k - 1, u);
    if (!lowEqual) sum += (u - t[i]) / (t[i + k - 1] - t[i]) * ReferenceBasis(t, i, k - 1, u);
    return sum;
}

} // namespace

TEST(BSpline, UniformKnotsAndTheirRange)
{
    TBSpline spline(TBSpline::UniformKnots, 3, 3);
    spline.CalcKnots();
    EXPECT_EQ(spline.Knots, (std::vector<double>{0, 0, 0, 1, 2, 2, 2}));
    double first = -1, last = -1;
    spline.GetParamRange(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
}

TEST(BSpline, ChordKnotsFollowTheChords)
{
    // Chords 1, 3, 1, 1 over five control points, order 3.
    TBSpline spline(TBSpline::ChordKnots, 4, 3);
    const double xs[] = {0, 1, 4, 5, 6};
    for (int i = 0; i < 5; ++i) spline.ControlPoints[i] = TPointEx(xs[i], 0, 0);
    spline.CalcKnots();
    EXPECT_EQ(spline.TotalChord, 6);
    // top 3: knots[3] = 3 (1 + 3/3) / 6, knots[4] = 3 (4 + 2/3 × 1) / 6.
    const std::vector<double> expected = {0, 0, 0, 1, 3 * (4 + 2.0 / 3) / 6, 3, 3, 3};
    ASSERT_EQ(spline.Knots.size(), expected.size());
    for (std::size_t j = 0; j < expected.size(); ++j) EXPECT_NEAR(spline.Knots[j], expected[j], 1e-12) << j;

    // All points on one spot: uniform knots instead of a division by 0.
    TBSpline still(TBSpline::ChordKnots, 3, 3);
    still.CalcKnots();
    EXPECT_EQ(still.Knots, (std::vector<double>{0, 0, 0, 1, 2, 2, 2}));
}

TEST(BSpline, PointsAgreeWithTheRecursiveBasis)
{
    for (int order : {1, 2, 3, 4}) {
        SCOPED_TRACE(order);
        TBSpline spline(TBSpline::ChordKnots, 6, order);
        for (int i = 0; i <= 6; ++i) spline.ControlPoints[i] = TPointEx(i * 2.0 + (i % 2), std::sin(i) * 5, i * 0.5);
        spline.CalcKnots();
        double u0 = 0, u1 = 0;
        spline.GetParamRange(u0, u1);
        for (double f : {0.0, 0.1, 0.37, 0.5, 0.81, 0.999}) {
            const double u = u0 + f * (u1 - u0);
            TPointEx expected(0, 0, 0);
            for (int i = 0; i <= 6; ++i)
                expected = expected + spline.ControlPoints[i] * ReferenceBasis(spline.Knots, i, order, u);
            const TPointEx p = spline.GetPoint(u);
            EXPECT_NEAR(p.x, expected.x, 1e-9);
            EXPECT_NEAR(p.y, expected.y, 1e-9);
            EXPECT_NEAR(p.z, expected.z, 1e-9);
        }
        // Spans are half open: the end of the range gives the origin.
        EXPECT_EQ(spline.GetPoint(u1).x, 0);
    }
    // Order 1 inside a span is that span's control point.
    TBSpline steps(TBSpline::UniformKnots, 3, 1);
    for (int i = 0; i <= 3; ++i) steps.ControlPoints[i] = TPointEx(i, 10 * i, 0);
    steps.CalcKnots();
    EXPECT_EQ(steps.GetPoint(1.5).y, 10);
}

TEST(TensionSpline, ThroughItsPoints)
{
    // Three collinear points equally spaced: a straight curve.
    TTensSpline straight(3, 1.0);
    straight.Points = {TPointEx(0, 0, 0), TPointEx(5, 5, 0), TPointEx(10, 10, 0)};
    straight.CalcChordLengths();
    straight.Solve();
    for (double s = 0; s <= straight.Params.back(); s += 0.7) {
        const TPointEx p = straight.GetPoint(s);
        EXPECT_NEAR(p.x, p.y, 1e-9) << s;
    }
    // A bent chain: the curve passes every fit point, at z 0.
    TTensSpline bent(5, 2.0);
    bent.Points = {TPointEx(0, 0, 3), TPointEx(10, 0, 3), TPointEx(12, 8, 1), TPointEx(20, 9, 0), TPointEx(25, 0, 0)};
    bent.CalcChordLengths();
    bent.Solve();
    for (int i = 0; i < 5; ++i) {
        const TPointEx p = bent.GetPoint(bent.Params[i]);
        EXPECT_NEAR(p.x, bent.Points[i].x, 1e-9) << i;
        EXPECT_NEAR(p.y, bent.Points[i].y, 1e-9) << i;
        EXPECT_EQ(p.z, 0);
    }
    // Searching backwards from the last span found works as well.
    const TPointEx again = bent.GetPoint(bent.Params[1]);
    EXPECT_NEAR(again.x, 10, 1e-9);
}
