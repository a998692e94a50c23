#include "geometry/ArcObject.h"
#include "geometry/TransMatrix.h"

#include "GeomTestUtil.h"

#include <cmath>

namespace {

const TPointEx O(0, 0, 0);

// The point halfway along the arc, walking |sweep| from the start in the
// arc's direction.
TPointEx MidPoint(const TArcObject& a)
{
    const double step = (a.dir == TArcObject::Clockwise ? -1 : 1) * std::abs(a.sweep) / 2;
    const double m = a.startAngle + step;
    return {a.centre.x + a.radius * std::cos(m), a.centre.y + a.radius * std::sin(m), a.centre.z};
}

// Start and end agree with the centre, the radius and the angles, and the
// sweep walked from the start in the arc's direction ends at the end point.
testing::AssertionResult Consistent(const TArcObject& a, double eps = 1e-9)
{
    const TPointEx c = a.centre;
    auto at = [&](double angle) { return TPointEx(c.x + a.radius * std::cos(angle), c.y + a.radius * std::sin(angle), 0); };
    auto xy = [](TPointEx p) { p.z = 0; return p; };
    if (!Near(xy(a.start), at(a.startAngle), eps)) return testing::AssertionFailure() << "start " << a.start;
    if (!Near(xy(a.end), at(a.endAngle), eps)) return testing::AssertionFailure() << "end " << a.end;
    const double walked = a.startAngle + (a.dir == TArcObject::Clockwise ? -1 : 1) * std::abs(a.sweep);
    if (!Near(xy(a.end), at(walked), eps))
        return testing::AssertionFailure() << "walking " << a.sweep << " from the start does not reach the end";
    if (std::abs(a.length - a.radius * std::abs(a.sweep)) > eps) return testing::AssertionFailure() << "length";
    return testing::AssertionSuccess();
}

} // namespace

TEST(ArcObject, DefaultArc)
{
    const TArcObject a;
    EXPECT_EQ(a.kind, TGeomObject::KindArc);
    EXPECT_EQ(a.plane, TArcObject::PlaneXY);
    EXPECT_EQ(a.dir, 0);
    EXPECT_EQ(a.sweep, 0);
    EXPECT_EQ(a.flags, 0);
}

// Three points: the sweep is the unsigned extent in the arc's direction.
TEST(ArcObject, FromThreePoints)
{
    struct Case {
        TPointEx s, e, c;
        int dir, plane;
        int kind;
        double radius, sweep;
        bool valid;
    } cases[] = {
        {{10, 0, 0}, {0, 10, 0}, O, -1, 3, 1, 10, Pi / 2, true},
        {{10, 0, 0}, {0, 10, 0}, O, 1, 3, 1, 10, 3 * Pi / 2, true},
        {{0, 10, 0}, {10, 0, 0}, O, 1, 3, 1, 10, Pi / 2, true},
        {{10, 0, 0}, {10.0005, 0, 0}, O, -1, 3, 2, 10, TwoPi, true},    // the same point: a circle
        {{1, 0, 0}, {std::cos(0.0015), std::sin(0.0015), 0}, O, -1, 3, 1, 1, 0.0015, false},  // too short
        {{3, 7, 4}, {-3, 7, 4}, {0, 7, 0}, -1, 5, 1, 5, Pi, true},      // XZ: radius from x and z
    };
    for (const auto& c : cases) {
        const TArcObject a(c.s, c.e, c.c, c.dir, c.plane);
        SCOPED_TRACE(testing::Message() << c.s << " -> " << c.e << " dir " << c.dir);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_NEAR(a.radius, c.radius, 1e-9);
        EXPECT_NEAR(a.sweep, c.sweep, 1e-9);
        EXPECT_EQ(a.IsValid(), c.valid);
        EXPECT_NEAR(a.length, c.radius * c.sweep, 1e-9);  // a circle too
        EXPECT_EQ(a.dir, c.dir);
        EXPECT_EQ(a.plane, c.plane);
    }
    const TArcObject quarter(TPointEx(10, 0, 0), TPointEx(0, 10, 0), O, -1, 3);
    EXPECT_TRUE(Consistent(quarter));
    EXPECT_NEAR(quarter.startAngle, 0, 1e-12);
    EXPECT_NEAR(quarter.endAngle, Pi / 2, 1e-12);
}

// From one point, the centre and a sweep: negative for clockwise.
TEST(ArcObject, FromPointCentreAndSweep)
{
    struct Case {
        double sweep;
        int dir;
        bool pIsStart;
        double storedSweep;
        TPointEx other;  // the computed end (or start)
        int kind;
    } cases[] = {
        {Pi / 2, -1, true, Pi / 2, {0, 10, 0}, 1},
        {Pi / 2, 1, true, -Pi / 2, {0, -10, 0}, 1},
        {Pi / 2, -1, false, Pi / 2, {0, -10, 0}, 1},
        {Pi / 2, 1, false, -Pi / 2, {0, 10, 0}, 1},
        {TwoPi, -1, true, TwoPi, {10, 0, 0}, 2},
        {TwoPi - 0.0005, 1, true, -(TwoPi - 0.0005), {10, 0.005, 0}, 2},
    };
    for (const auto& c : cases) {
        const TArcObject a(TPointEx(10, 0, 0), O, 10, c.sweep, c.dir, c.pIsStart);
        SCOPED_TRACE(testing::Message() << "sweep " << c.sweep << " dir " << c.dir << " start " << c.pIsStart);
        EXPECT_DOUBLE_EQ(a.sweep, c.storedSweep);
        EXPECT_TRUE(Near(c.pIsStart ? a.end : a.start, c.other, 1e-3));
        EXPECT_TRUE(Near(c.pIsStart ? a.start : a.end, TPointEx(10, 0, 0)));
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_NEAR(a.length, 10 * std::abs(c.sweep), 1e-9);
        if (c.kind == 1) {
            EXPECT_TRUE(Consistent(a));
        }
    }
}

// From the chord and a radius: a negative radius picks the major arc, a
// clockwise arc has a negative sweep and its centre right of the chord.
TEST(ArcObject, FromChordAndRadius)
{
    const double h = 5 * std::sqrt(3.0);
    struct Case {
        double r;
        int dir;
        double sweep;
        TPointEx centre;
    } cases[] = {
        {5, -1, Pi, {5, 0, 0}},
        {10, -1, Pi / 3, {5, h, 0}},
        {10, 1, -Pi / 3, {5, -h, 0}},
        {-10, -1, 5 * Pi / 3, {5, -h, 0}},
        {-10, 1, -5 * Pi / 3, {5, h, 0}},
        {4, -1, Pi, {5, 0, 0}},  // the chord exceeds the diameter: a half circle
    };
    for (const auto& c : cases) {
        const TArcObject a(TPointEx(0, 0, 0), TPointEx(10, 0, 0), c.r, c.dir, 3, false);
        SCOPED_TRACE(testing::Message() << "r " << c.r << " dir " << c.dir);
        EXPECT_EQ(a.kind, TGeomObject::KindArc);
        EXPECT_NEAR(a.sweep, c.sweep, 1e-9);
        EXPECT_TRUE(Near(a.centre, c.centre, 1e-9));
        EXPECT_EQ(a.radius, std::max(5.0, std::abs(c.r)));  // a half circle reaches its ends
        EXPECT_EQ(a.dir, c.dir);
        {
            EXPECT_TRUE(Consistent(a));
        }
    }

    // Start and end coincide: a full turn.
    const TArcObject full(TPointEx(1, 1, 0), TPointEx(1, 1, 0), 3, -1, 3, false);
    EXPECT_DOUBLE_EQ(full.sweep, TwoPi);

    // XZ: the centre in x and z, its y the start's.
    const TArcObject xz(TPointEx(0, 7, 0), TPointEx(10, 7, 0), 5, -1, 5, false);
    EXPECT_TRUE(Near(xz.centre, TPointEx(5, 7, 0), 1e-9));
    EXPECT_NEAR(xz.sweep, Pi, 1e-9);

    // No radius: an empty arc, no division by zero.
    const TArcObject none(TPointEx(0, 0, 0), TPointEx(10, 0, 0), 0, -1, 3, false);
    EXPECT_EQ(none.sweep, 0);
    EXPECT_EQ(none.length, 0);
    EXPECT_TRUE(std::isfinite(none.centre.x) && std::isfinite(none.minX));
}

TEST(ArcObject, ChordAndRadiusDerivesTheDirectionItWasBuiltWith)
{
    for (double r : {10.0, -10.0}) {
        for (int dir : {-1, 0, 1}) {
            const TArcObject a(TPointEx(0, 0, 0), TPointEx(10, 0, 0), r, dir, 3, true);
            SCOPED_TRACE(testing::Message() << "r " << r << " dir " << dir);
            EXPECT_EQ(a.dir, a.sweep < 0 ? 1 : -1);
            EXPECT_TRUE(Consistent(a));
        }
    }
}

TEST(ArcObject, SetPointsAndRadiusRedefinesTheArc)
{
    TArcObject a(TPointEx(0, 10, 0), O, 10, 1, -1, true);
    a.flags |= TArcObject::OffsetDone;
    a.SetPointsAndRadius(TPointEx(0, 0, 0), TPointEx(10, 0, 0), 10, 1, 3);
    EXPECT_NEAR(a.sweep, -Pi / 3, 1e-12);
    EXPECT_TRUE(a.IsValid());
    EXPECT_FALSE(a.flags & TArcObject::OffsetDone);
    EXPECT_TRUE(Consistent(a));
    EXPECT_NEAR(a.minY, 0, 1e-12);
    EXPECT_NEAR(a.maxY, 10 - 5 * std::sqrt(3.0), 1e-9);  // its top, at 90 degrees about (5, -8.66)
}

// Through two points with a radius: minor counterclockwise, or for r < 0
// major clockwise (the bulge convention).
TEST(ArcObject, ThroughTwoPointsWithRadius)
{
    const double h = 5 * std::sqrt(3.0);
    struct Case {
        double r;
        TPointEx centre;
        double sweep;
        int dir;
    } cases[] = {
        {5, {5, 0, 0}, Pi, -1},
        {10, {5, h, 0}, Pi / 3, -1},
        {-10, {5, h, 0}, -5 * Pi / 3, 1},
        {3, {5, 0, 0}, Pi, -1},  // shorter than half the chord: the half circle
    };
    for (const auto& c : cases) {
        const TArcObject a(c.r, TPointEx(0, 0, 0), TPointEx(10, 0, 0));
        SCOPED_TRACE(testing::Message() << "r " << c.r);
        EXPECT_TRUE(Near(a.centre, c.centre, 1e-9));
        EXPECT_NEAR(a.sweep, c.sweep, 1e-9);
        EXPECT_EQ(a.dir, c.dir);
        EXPECT_EQ(a.radius, std::max(5.0, std::abs(c.r)));  // a half circle reaches its ends
        {
            EXPECT_TRUE(Consistent(a));
        }
    }
    const TArcObject none(5, TPointEx(1, 1, 0), TPointEx(1, 1, 0));
    EXPECT_EQ(none.length, 0);
    EXPECT_TRUE(std::isfinite(none.centre.x));
}

TEST(ArcObject, FullCircle)
{
    const TArcObject c(TPointEx(100, 50, 7), 10, 3);
    EXPECT_EQ(c.kind, TGeomObject::KindCircle);
    EXPECT_DOUBLE_EQ(c.sweep, TwoPi);
    EXPECT_DOUBLE_EQ(c.length, 20 * Pi);
    EXPECT_EQ(c.startAngle, 0);
    EXPECT_EQ(c.endAngle, 0);
    EXPECT_TRUE(Near(c.start, TPointEx(110, 50, 0)));
    EXPECT_TRUE(Near(c.end, TPointEx(110, 50, 0)));
    EXPECT_EQ(c.minX, 90);
    EXPECT_EQ(c.maxX, 110);
    EXPECT_EQ(c.minY, 40);
    EXPECT_EQ(c.maxY, 60);
}

TEST(ArcObject, FromBulge)
{
    const double t15 = std::tan(Pi / 12);
    struct Case {
        double bulge;
        int dir;
        double sweep, radius;
        TPointEx centre;
    } cases[] = {
        {1, -1, Pi, 5, {5, 0, 0}},
        {-1, 1, -Pi, 5, {5, 0, 0}},
        {t15, -1, Pi / 3, 10, {5, 5 * std::sqrt(3.0), 0}},
        {-t15, 1, -Pi / 3, 10, {5, -5 * std::sqrt(3.0), 0}},
        {0.0001, -1, 0.0004, 0, {5, 0, 0}},  // too flat: no radius
    };
    for (const auto& c : cases) {
        const TArcObject a(TPointEx(0, 0, 0), TPointEx(10, 0, 0), c.bulge);
        SCOPED_TRACE(testing::Message() << "bulge " << c.bulge);
        EXPECT_EQ(a.dir, c.dir);
        EXPECT_NEAR(a.sweep, c.sweep, 1e-6);
        EXPECT_NEAR(a.radius, c.radius, 1e-9);
        if (c.radius > 0) {
            EXPECT_TRUE(Near(a.centre, c.centre, 1e-9));
            EXPECT_TRUE(Consistent(a));
        }
    }
    const TArcObject straight(TPointEx(0, 0, 0), TPointEx(10, 0, 0), 0.0);
    EXPECT_EQ(straight.radius, 0);
    EXPECT_TRUE(std::isfinite(straight.centre.x));
}

// The centre-and-angles form without autoDir keeps the given direction and
// stores the unsigned extent; the valid flag is left alone.
TEST(ArcObject, FromCentreAndAngles)
{
    struct Case {
        double startDeg, endDeg;
        int dir;
        double sweep;
    } cases[] = {
        {0, 90, -1, Pi / 2},
        {270, 90, -1, Pi},
        {-90, 90, -1, Pi},       // a negative angle gets a full turn added
        {0, 90, 1, 3 * Pi / 2},  // clockwise from 0 down to 90
        {350, 10, -1, Pi / 9},
    };
    for (const auto& c : cases) {
        const TArcObject a(1, 2, 3, 10, c.startDeg, c.endDeg, c.dir, 3, false, false);
        SCOPED_TRACE(testing::Message() << c.startDeg << " -> " << c.endDeg << " dir " << c.dir);
        EXPECT_EQ(a.kind, TGeomObject::KindArc);
        EXPECT_NEAR(a.sweep, c.sweep, 1e-9);
        EXPECT_EQ(a.dir, c.dir);
        EXPECT_FALSE(a.IsValid());
        EXPECT_EQ(a.start.z, 3);
        EXPECT_TRUE(Consistent(a));
    }
    const TArcObject circle(1, 2, 0, 10, 0, 360, -1, 3, true, true);
    EXPECT_EQ(circle.kind, TGeomObject::KindCircle);
    EXPECT_DOUBLE_EQ(circle.sweep, TwoPi);
    EXPECT_DOUBLE_EQ(circle.length, 20 * Pi);
    EXPECT_TRUE(Near(circle.start, TPointEx(11, 2, 0)));
}

// With autoDir (every DXF arc): the arc runs counterclockwise from startDeg to
// endDeg. Up to a half turn it stays so; longer arcs become the same arc run
// clockwise from the end angle back to the start angle. Either way it passes
// through the same points as the arc it was given.
TEST(ArcObject, FromCentreAndAnglesDerivingTheDirection)
{
    struct Case {
        double startDeg, endDeg;
        int dir;
        double sweep;
        bool reversed;
    } cases[] = {
        {0, 90, -1, Pi / 2, false},
        {350, 10, -1, Pi / 9, false},
        {90, 0, 1, -3 * Pi / 2, true},
        {0, 270, 1, -3 * Pi / 2, true},
        {0, 180, 1, -Pi, true},
        {30, 30, 1, -TwoPi, true},  // a full turn given as an arc
        {-45, 45, -1, Pi / 2, false},
    };
    for (const auto& c : cases) {
        const TArcObject a(5, 5, 0, 2, c.startDeg, c.endDeg, -1, 3, true, false);
        SCOPED_TRACE(testing::Message() << c.startDeg << " -> " << c.endDeg);
        EXPECT_EQ(a.dir, c.dir);
        EXPECT_NEAR(a.sweep, c.sweep, 1e-9);
        EXPECT_EQ(bool(a.flags & TArcObject::ReversedToCw), c.reversed);
        EXPECT_NEAR(a.length, 2 * std::abs(c.sweep), 1e-9);
        EXPECT_TRUE(Consistent(a));
        // The middle of the given counterclockwise arc.
        double extent = std::fmod(c.endDeg - c.startDeg + 720, 360.0);
        if (extent == 0) extent = 360;
        const double mid = (c.startDeg + extent / 2) * Pi / 180;
        EXPECT_TRUE(Near(MidPoint(a), TPointEx(5 + 2 * std::cos(mid), 5 + 2 * std::sin(mid), 0), 1e-9));
        // Its ends are the given ones, exchanged when reversed.
        const TPointEx s(5 + 2 * std::cos(c.startDeg * Pi / 180), 5 + 2 * std::sin(c.startDeg * Pi / 180), 0);
        EXPECT_TRUE(Near(c.reversed ? a.end : a.start, s, 1e-9));
    }
}

TEST(ArcObject, SweepVerdictAndSegmentCount)
{
    TArcObject a;
    a.radius = 1;
    a.dir = -1;
    a.startAngle = 0;
    a.endAngle = 0.0015;
    EXPECT_FALSE(a.GetSweepAngle());  // 0 < length < 0.002
    EXPECT_NEAR(a.length, 0.0015, 1e-12);
    a.endAngle = 0;
    EXPECT_TRUE(a.GetSweepAngle());   // no length at all passes
    a.endAngle = 0.002;
    EXPECT_TRUE(a.GetSweepAngle());

    // Clockwise through 0.
    a.dir = 1;
    a.startAngle = 0.5;
    a.endAngle = 6;
    EXPECT_TRUE(a.GetSweepAngle());
    EXPECT_NEAR(a.sweep, 0.5 + TwoPi - 6, 1e-12);

    TArcObject s;
    s.radius = 8;
    s.sweep = -Pi;
    EXPECT_EQ(s.GetSegmentCount(0.01), 31);  // trunc(pi / sqrt(0.01))
    EXPECT_EQ(s.segmentCount, 31);
    s.sweep = 0.05;
    EXPECT_EQ(s.GetSegmentCount(0.01), 0);
    EXPECT_EQ(s.GetSegmentCount(0), 0);      // no tolerance: nothing sensible to count
    s.radius = 0;
    EXPECT_EQ(s.GetSegmentCount(0.01), 0);
    const TArcObject copy(s);
    EXPECT_EQ(copy.segmentCount, s.segmentCount);
}

TEST(ArcObject, CalcAnglesStoresClockwiseNegative)
{
    TArcObject a;
    a.radius = 1;
    a.start = TPointEx(1, 0, 0);
    a.end = TPointEx(0, -1, 0);
    a.dir = 1;
    EXPECT_TRUE(a.CalcAngles(3));
    EXPECT_NEAR(a.sweep, -Pi / 2, 1e-12);
    EXPECT_NEAR(a.endAngle, 3 * Pi / 2, 1e-12);

    a.dir = -1;
    a.CalcAngles(3);
    EXPECT_NEAR(a.sweep, 3 * Pi / 2, 1e-12);

    a.turns = 2;
    a.CalcAngles(3);
    EXPECT_NEAR(a.sweep, 3 * Pi / 2 + 2 * TwoPi, 1e-12);
    EXPECT_NEAR(a.length, a.sweep, 1e-12);

    a.turns = 0;
    a.end = TPointEx(1.0005, 0, 0);  // closed
    a.dir = 1;
    a.CalcAngles(3);
    EXPECT_DOUBLE_EQ(a.sweep, -TwoPi);
}

TEST(ArcObject, LimitsTakeInTheAxisExtremesTheArcPasses)
{
    struct Case {
        double startAngle, endAngle;
        int dir;
        double minX, minY, maxX, maxY;
    } cases[] = {
        {3 * Pi / 2, Pi / 2, -1, 0, -1, 1, 1},    // counterclockwise through 0: only maxX widens
        {0.1, Pi - 0.1, -1, std::cos(Pi - 0.1), std::sin(0.1), std::cos(0.1), 1},
        {Pi / 2, 3 * Pi / 2, 1, 0, -1, 1, 1},     // clockwise through 0
        {Pi / 2, 3 * Pi / 2, -1, -1, -1, 0, 1},
        {Pi / 4, 7 * Pi / 4, -1, -1, -1, std::cos(Pi / 4), 1},
    };
    for (const auto& c : cases) {
        TArcObject a;
        a.radius = 1;
        a.dir = int8_t(c.dir);
        a.startAngle = c.startAngle;
        a.endAngle = c.endAngle;
        a.start = TPointEx(std::cos(c.startAngle), std::sin(c.startAngle), 0);
        a.end = TPointEx(std::cos(c.endAngle), std::sin(c.endAngle), 0);
        a.CalcLimits();
        SCOPED_TRACE(testing::Message() << c.startAngle << " -> " << c.endAngle << " dir " << c.dir);
        EXPECT_NEAR(a.minX, c.minX, 1e-12);
        EXPECT_NEAR(a.minY, c.minY, 1e-12);
        EXPECT_NEAR(a.maxX, c.maxX, 1e-12);
        EXPECT_NEAR(a.maxY, c.maxY, 1e-12);
    }
}

TEST(ArcObject, ReplacingEndPoints)
{
    // The end moves round the circle: the sweep follows the arc's way round.
    TArcObject a(TPointEx(10, 0, 0), TPointEx(0, 10, 0), O, -1, 3);
    a.SetEndPoint(TPointEx(0, -10, 0));
    EXPECT_NEAR(a.sweep, 3 * Pi / 2, 1e-9);
    EXPECT_NEAR(a.endAngle, 3 * Pi / 2, 1e-12);  // follows the new end
    EXPECT_TRUE(a.IsValid());
    EXPECT_TRUE(Consistent(a));
    EXPECT_NEAR(a.minY, -10, 1e-12);
    EXPECT_NEAR(a.minX, -10, 1e-12);

    a.SetEndPoint(TPointEx(10, 0.0005, 0));  // back at the start: a full turn
    EXPECT_DOUBLE_EQ(a.sweep, TwoPi);

    TArcObject b(TPointEx(10, 0, 0), TPointEx(0, 10, 0), O, -1, 3);
    b.SetStartPoint(TPointEx(0, -10, 0));
    EXPECT_NEAR(b.startAngle, 3 * Pi / 2, 1e-12);
    EXPECT_NEAR(b.sweep, Pi, 1e-12);
    EXPECT_TRUE(Consistent(b));

    TArcObject cw(TPointEx(0, 10, 0), TPointEx(10, 0, 0), O, 1, 3);
    cw.SetStartPoint(TPointEx(-10, 0, 0));
    EXPECT_NEAR(cw.sweep, -Pi, 1e-12);
    EXPECT_TRUE(Consistent(cw));
}

TEST(ArcObject, ReverseShiftScaleAndTransform)
{
    TArcObject a(TPointEx(10, 0, 0), TPointEx(0, 10, 0), O, -1, 3);
    a.Reverse(false);
    EXPECT_TRUE(Near(a.start, TPointEx(0, 10, 0)));
    EXPECT_NEAR(a.startAngle, Pi / 2, 1e-12);
    EXPECT_NEAR(a.sweep, -Pi / 2, 1e-12);
    EXPECT_EQ(a.dir, -1);
    a.Reverse(true);
    EXPECT_EQ(a.dir, 1);
    EXPECT_TRUE(Near(a.start, TPointEx(10, 0, 0)));

    // A circle made without a direction runs counterclockwise: reversed, it
    // runs clockwise, and back.
    TArcObject circle(O, 5, 3);
    EXPECT_FALSE(circle.IsClockwise());
    circle.Reverse(true);
    EXPECT_TRUE(circle.IsClockwise());
    circle.Reverse(true);
    EXPECT_EQ(circle.dir, TArcObject::Counterclockwise);

    TArcObject s(TPointEx(10, 0, 0), TPointEx(0, 10, 0), O, -1, 3);
    s.Shift(5, -5);
    EXPECT_TRUE(Near(s.centre, TPointEx(5, -5, 0)));
    EXPECT_TRUE(Near(s.end, TPointEx(5, 5, 0)));
    EXPECT_EQ(s.minX, 5);
    EXPECT_EQ(s.maxY, 5);

    struct ScaleCase {
        double sx, sy;
        double radius;
        int dir;
    } scales[] = {
        {2, 2, 20, -1},
        {-1, 1, 10, 1},   // mirror: the direction turns
        {-2, -2, 20, -1}, // a half turn is no mirror
        {1, 3, 30, -1},   // unequal factors: the larger one
    };
    for (const auto& c : scales) {
        TArcObject m(TPointEx(10, 0, 0), TPointEx(0, 10, 0), O, -1, 3);
        m.Scale(O, c.sx, c.sy, 1);
        SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy);
        EXPECT_DOUBLE_EQ(m.radius, c.radius);
        EXPECT_EQ(m.dir, c.dir);
        EXPECT_DOUBLE_EQ(m.length, c.radius * Pi / 2);
        EXPECT_LE(m.minX, m.maxX);
        EXPECT_LE(m.minY, m.maxY);
    }
    // A circle made without a direction (counterclockwise) mirrors into a
    // clockwise one.
    TArcObject mirroredCircle(O, 5, 3);
    mirroredCircle.Scale(O, -1, 1, 1);
    EXPECT_TRUE(mirroredCircle.IsClockwise());

    TArcObject mirror(TPointEx(10, 0, 0), TPointEx(0, 10, 0), O, -1, 3);
    mirror.Scale(O, -1, 1, 1);
    EXPECT_TRUE(Near(mirror.end, TPointEx(0, 10, 0)));
    EXPECT_NEAR(mirror.startAngle, Pi, 1e-12);
    EXPECT_EQ(mirror.minX, -10);

    TArcObject xz(TPointEx(3, 7, 4), TPointEx(-3, 7, 4), TPointEx(0, 7, 0), -1, 5);
    xz.Scale(O, 1, 5, -1);  // (sx, sz) act in XZ: a mirror
    EXPECT_DOUBLE_EQ(xz.radius, 5);
    EXPECT_EQ(xz.dir, 1);

    TTransMatrix M;
    M.SetIdentity();
    M.SetRotation(0, 0, 90);
    TArcObject t(TPointEx(10, 0, 0), TPointEx(0, 10, 0), O, -1, 3);
    t.turns = 1;
    t.Transform(M);
    EXPECT_TRUE(Near(t.start, TPointEx(0, 10, 0), 1e-9));
    EXPECT_NEAR(t.startAngle, Pi / 2, 1e-12);
    EXPECT_NEAR(t.sweep, Pi / 2, 1e-12);
    EXPECT_EQ(t.turns, 0);
    EXPECT_NEAR(t.minX, -10, 1e-9);
    EXPECT_NEAR(t.maxY, 10, 1e-9);
    EXPECT_TRUE(Consistent(t));

    // A circle turned (a block placed at an angle): its angles follow its
    // start, from which a contour leads in along its tangent.
    TArcObject turned(TPointEx(5, 5, 0), 10, 3);
    M.SetIdentity();
    M.SetRotation(5, 5, 45);
    turned.Transform(M);
    EXPECT_EQ(turned.kind, TGeomObject::KindCircle);
    EXPECT_TRUE(Near(turned.start, TPointEx(5 + 10 / std::sqrt(2.0), 5 + 10 / std::sqrt(2.0), 0), 1e-9));
    EXPECT_NEAR(turned.startAngle, Pi / 4, 1e-12);
    EXPECT_NEAR(turned.endAngle, Pi / 4, 1e-12);
    EXPECT_NEAR(std::fabs(turned.sweep), TwoPi, 1e-12);
}

TEST(ArcObject, SameGeometry)
{
    const TArcObject a(TPointEx(10, 0, 0), TPointEx(0, 10, 0), O, -1, 3);
    const TArcObject cw(TPointEx(10, 0, 0), TPointEx(0, 10, 0), O, 1, 3);
    const TArcObject near(TPointEx(10.001, 0, 5), TPointEx(0, 9.999, 0), TPointEx(0, 0.0005, 0), -1, 3);
    const TArcObject reversed(TPointEx(0, 10, 0), TPointEx(10, 0, 0), O, 1, 3);
    const TArcObject circle(O, 10, 3);
    EXPECT_TRUE(a.IsSameGeometry(&cw));  // the direction is not compared
    EXPECT_TRUE(a.IsSameGeometry(&near));
    EXPECT_FALSE(a.IsSameGeometry(&reversed));
    EXPECT_FALSE(circle.IsSameGeometry(&circle));  // a circle never is
    EXPECT_FALSE(a.IsSameGeometry(nullptr));
}
