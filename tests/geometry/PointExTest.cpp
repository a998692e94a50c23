/*
 * Pins the point type and the free functions for plane geometry, mostly through tables of inputs
 * and worked results, and then the matrix that rotates points. Comparisons and angles work in x
 * and y with a tolerance of 0.001, while z is carried along or ignored. The angle functions differ
 * in range and in their answer for a zero vector, so the tables cover the axes, the quadrants and
 * the degenerate inputs of each.
 */
#include "geometry/PointEx.h"
#include "geometry/TransMatrix.h"

#include "GeomTestUtil.h"

#include <cmath>
#include <limits>

TEST(PointEx, ConstructionKindAndAuxFields)
{
    TPointEx p(1, 2, 3);
    EXPECT_EQ(p.kind, 2);
    EXPECT_EQ(p.aux0, 0);
    p.kind = 7;
    p.aux0 = 1.5;
    p.aux1 = 2.5;
    p.aux2 = 3.5;

    // Values in aux1 and aux2 do not survive a copy, so code that needs them must read them from
    // the original point.
    const TPointEx copy(p);  // keeps kind and aux0 only
    EXPECT_EQ(copy.kind, 7);
    EXPECT_EQ(copy.aux0, 1.5);
    EXPECT_EQ(copy.aux1, 0);
    EXPECT_EQ(copy.aux2, 0);
    EXPECT_TRUE(Near(copy, TPointEx(1, 2, 3)));

    const TPointEx coords = TPointEx::CoordinatesOf(p);  // coordinates only
    EXPECT_EQ(coords.kind, 2);
    EXPECT_EQ(coords.aux0, 0);
    EXPECT_TRUE(Near(coords, TPointEx(1, 2, 3)));

    const TPointEx origin;
    EXPECT_EQ(origin.kind, 2);
    EXPECT_TRUE(Near(origin, TPointEx(0, 0, 0)));

    // Arithmetic builds fresh points.
    const TPointEx sum = p + p;
    // Neither operand's kind 7 nor its aux0 of 1.5 passes to the result.
    EXPECT_EQ(sum.kind, 2);
    EXPECT_EQ(sum.aux0, 0);
    EXPECT_TRUE(Near(sum, TPointEx(2, 4, 6)));
    EXPECT_TRUE(Near(p - TPointEx(1, 1, 1), TPointEx(0, 1, 2)));
    EXPECT_TRUE(Near(p * 2, TPointEx(2, 4, 6)));
    EXPECT_TRUE(Near(p / 2, TPointEx(0.5, 1, 1.5)));
    EXPECT_TRUE(Near(MakePointEx(4, 5, 6), TPointEx(4, 5, 6)));
    EXPECT_TRUE(Near(InterpolatePoints(TPointEx(0, 0, 0), TPointEx(10, 20, 30), 0.25), TPointEx(2.5, 5, 7.5)));
    EXPECT_DOUBLE_EQ(TPointEx::Length(TPointEx(3, 4, 12)), 13);
    EXPECT_TRUE(GreaterY(TPointEx(0, 2, 0), TPointEx(5, 1, 0)));
    // The comparison is strict: equal y gives false in both orders, which a standard sort requires
    // of its predicate.
    EXPECT_FALSE(GreaterY(TPointEx(0, 1, 0), TPointEx(5, 1, 0)));
}

TEST(PointEx, ToleranceComparesXAndYOnly)
{
    // Each axis is compared by itself, so the first pair counts as equal although its points are
    // about 0.0014 apart in the plane.
    struct Case {
        TPointEx a, b;
        bool equal;
    } cases[] = {
        {{0, 0, 0}, {0.001, -0.001, 5}, true},     // at the tolerance, z ignored
        {{0, 0, 0}, {-0.001, 0.001, -5}, true},
        {{0, 0, 0}, {0.0011, 0, 0}, false},
        {{0, 0, 0}, {0, -0.0011, 0}, false},
        {{7, 8, 0}, {7, 8, 1e6}, true},            // far apart in z only
        {{7, 8, 0}, {7.0005, 8.0009, 0}, true},
        {{7, 8, 0}, {7.0005, 8.002, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointsEqual(c.a, c.b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(PointsEqual(c.b, c.a), c.equal) << c.b << " " << c.a;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A comparison with NaN is false, so the test for equality must ask whether the difference is
    // within the tolerance; asking whether it exceeds it would make NaN equal to everything.
    EXPECT_FALSE(PointsEqual(TPointEx(nan, 0, 0), TPointEx(0, 0, 0)));
}

TEST(PointEx, PlaneMeasures)
{
    EXPECT_DOUBLE_EQ(Distance2D(TPointEx(1, 1, 0), TPointEx(4, 5, 100)), 5);
    EXPECT_DOUBLE_EQ(CrossProduct2D(TPointEx(1, 0, 0), TPointEx(0, 1, 0)), 1);   // v counterclockwise of u
    EXPECT_DOUBLE_EQ(CrossProduct2D(TPointEx(0, 1, 0), TPointEx(1, 0, 0)), -1);

    struct Case {
        TPointEx u, v;
        double angle;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, Pi / 2},
        {{0, 1, 0}, {1, 0, 0}, Pi / 2},  // unsigned
        {{1, 0, 0}, {-3, 0, 0}, Pi},
        {{1, 1, 0}, {2, 0, 0}, Pi / 4},
        {{0, 0, 0}, {1, 0, 0}, 0},       // a zero vector has no angle
        {{1, 0, 0}, {0, 0, 9}, 0},       // z does not count
        // Parallel vectors whose cosine rounds to just above 1.
        {{-4.898619485211566, -0.09129825816118142, 0}, {-22.288530263706964, -0.41540356343096085, 0}, 0},
    };
    // Near a cosine of 1 the arc cosine magnifies rounding: an error of 1e-16 becomes an angle of
    // about 1e-8, hence the wide 1e-7. A cosine above 1 that is not clamped would give NaN and
    // fail the last row.
    for (const auto& c : cases) EXPECT_NEAR(AngleBetweenVectors(c.u, c.v), c.angle, 1e-7) << c.u << " " << c.v;
}

TEST(PointEx, VectorAngleIsInZeroToTwoPi)
{
    const TPointEx c(0, 0, 0);
    // The vertical check comes first and only a negative y gives 3 pi / 2, so a vector within the
    // tolerance on both axes yields pi / 2. Near an axis the result snaps to it: (2, -0.0005)
    // gives 0, not a value just below 2 pi.
    struct Case {
        TPointEx p;
        double angle;
    } cases[] = {
        {{0.0005, -3, 0}, 3 * Pi / 2},  // near vertical wins over the quadrant
        {{-2, 0.0005, 0}, Pi},          // near horizontal
        {{2, -0.0005, 0}, 0},
        {{0, 0, 0}, Pi / 2},            // no vector at all
        {{0.0009, 0.0001, 0}, Pi / 2},  // shorter than the tolerance
        {{1, 1, 0}, Pi / 4},
        {{-1, 1, 0}, 3 * Pi / 4},
        {{-1, -1, 0}, 5 * Pi / 4},
        {{1, -1, 0}, 7 * Pi / 4},
        {{0, 5, 0}, Pi / 2},
    };
    for (const auto& k : cases) EXPECT_NEAR(GetVectorAngle(c, k.p), k.angle, 1e-12) << k.p;
    EXPECT_NEAR(GetVectorAngle(TPointEx(10, 10, 0), TPointEx(11, 10 + std::sqrt(3.0), 0)), Pi / 3, 1e-12);
}

TEST(PointEx, NormalAngleTurnsClockwise)
{
    const TPointEx a(0, 0, 0);
    // The result is the direction from a to b less a quarter turn, kept within -pi to pi: (1, -1)
    // points at -pi / 4 and gives -3 pi / 4. Coinciding points give pi / 2, the same as a b
    // straight to the left.
    struct Case {
        TPointEx b;
        double angle;
    } cases[] = {
        {{1, 0, 0}, -Pi / 2},
        {{-1, 0, 0}, Pi / 2},
        {{0, 1, 0}, 0},
        {{0, -1, 0}, Pi},
        {{0, 0, 0}, Pi / 2},
        {{1, 1, 0}, -Pi / 4},
        {{-1, -1, 0}, 3 * Pi / 4},
        {{1, -1, 0}, -3 * Pi / 4},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(NormalAngle(a, c.b), c.angle, 1e-12) << c.b;
        // The same direction as atan2(-dx, dy).
        if (std::abs(c.b.y) > GeomTolerance) {
            // Both sides are normalised because straight down gives pi on one and -pi on the
            // other, as atan2 sees a negative zero. The guard leaves out the horizontal rows and
            // the zero vector, for which atan2 would give 0 and not pi / 2.
            EXPECT_NEAR(NormalizeAngle(NormalAngle(a, c.b)), NormalizeAngle(std::atan2(-c.b.x, c.b.y)), 1e-12);
        }
    }
}

TEST(PointEx, NormalizeAngleEndsInHalfOpenRange)
{
    struct Case {
        double in, out;
    } cases[] = {
        {-0.1, TwoPi - 0.1},
        {TwoPi, 0},
        {13, 13 - 2 * TwoPi},
        {0, 0},
        {Pi, Pi},
        {-3 * TwoPi - 0.5, TwoPi - 0.5},
        {-TwoPi, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(NormalizeAngle(c.in), c.out, 1e-12) << c.in;

    // Whatever comes in, what goes out lies in 0 <= a < 2 pi and does not hang.
    for (double a : {-1e-20, 1e-20, TwoPi - 1e-16, 1e300, -1e300, 1e15 + 0.3, std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        // Adding 2 pi to -1e-20 rounds to exactly 2 pi, which must still become 0. At 1e300
        // subtracting 2 pi changes nothing, so a loop of subtractions would never end. Infinities
        // and NaN need a substitute in range, since NaN fails both comparisons below.
        const double n = NormalizeAngle(a);
        EXPECT_TRUE(n >= 0 && n < TwoPi) << a << " -> " << n;
    }
}

TEST(PointEx, RotatePointIntoAndOutOfALocalFrame)
{
    const TPointEx c(10, 5, 0);
    const TPointEx p(13, 9, 2);
    // Mode 0 subtracts the centre and turns by minus the angle: (13, 9) becomes (3, 4) and then
    // (4, -3), relative to c. Mode 1 turns back and adds the centre again. z passes through.
    const TPointEx local = RotatePoint(c, p, 0, Pi / 2);
    EXPECT_TRUE(Near(local, TPointEx(4, -3, 2)));  // the frame's x axis points along global +y
    EXPECT_TRUE(Near(RotatePoint(c, local, 1, Pi / 2), p));
    for (double angle : {0.3, -2.0, 5.0}) EXPECT_TRUE(Near(RotatePoint(c, RotatePoint(c, p, 0, angle), 1, angle), p));
    EXPECT_TRUE(Near(RotatePoint(c, p, 7, 1.0), p));  // unknown mode: no rotation
}

TEST(TransMatrix, RotationAboutAPoint)
{
    TTransMatrix M;
    M.SetIdentity();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(M.m[r][c], r == c ? 1 : 0);
    EXPECT_TRUE(Near(TransformPoint(TPointEx(3, 4, 5), M), TPointEx(3, 4, 5)));

    M.m[2][2] = 42;  // outside the applied block: kept
    M.m[3][0] = 7;
    // Only the entries the rotation needs are written, so a matrix must be set to identity first.
    // The offset for turning about (10, 0) is not stored in m[3][0], which keeps its 7.
    M.SetRotation(10, 0, 90);
    EXPECT_EQ(M.m[2][2], 42);
    EXPECT_EQ(M.m[3][0], 7);

    // Angles are in degrees, counterclockwise when positive: (20, 0) lies 10 to the right of (10,
    // 0), and a turn by 90 puts it 10 above.
    struct Case {
        double cx, cy, angle;
        TPointEx in, out;
    } cases[] = {
        {10, 0, 90, {20, 0, 7}, {10, 10, 7}},
        {0, 0, 180, {1, 2, 0}, {-1, -2, 0}},
        {1, 1, -90, {2, 1, -3}, {1, 0, -3}},
        {5, 5, 360, {8, 1, 0}, {8, 1, 0}},
        {2, 3, 45, {2, 3, 1}, {2, 3, 1}},  // the centre stays
    };
    for (const auto& c : cases) {
        TTransMatrix R;
        R.SetIdentity();
        R.SetRotation(c.cx, c.cy, c.angle);
        EXPECT_TRUE(Near(TransformPoint(c.in, R), c.out, 1e-12)) << c.angle;
    }
}
