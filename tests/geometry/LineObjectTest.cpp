/*
 * Checks line objects against hand-worked values, first those the constructor derives, then those
 * left after setters, a reversal, moves and transforms. The coefficients A, B, C, the slope, the
 * length and the bounding box are stored beside the end points, and each way of changing a line
 * refreshes a different subset, so the tests pin both what is updated and what stays stale.
 * EquationHolds ties the coefficients to the current end points after a change.
 */
#include "geometry/ArcObject.h"
#include "geometry/LineObject.h"
#include "geometry/TransMatrix.h"

#include "GeomTestUtil.h"

namespace {

// Both end points satisfy A x + B y + C = 0.
testing::AssertionResult EquationHolds(const TLineObject& l)
{
    // The coefficients are not normalised, so the residual grows with the line's length and the
    // fixed 1e-9 suits only the small coordinates used here. A line without length has A, B and C
    // all 0 and passes trivially.
    for (const TPointEx& p : {l.start, l.end})
        if (std::abs(l.A * p.x + l.B * p.y + l.C) > 1e-9)
            return testing::AssertionFailure() << "A x + B y + C = " << l.A * p.x + l.B * p.y + l.C << " at " << p;
    return testing::AssertionSuccess();
}

} // namespace

TEST(LineObject, EquationSlopeLengthAndValidity)
{
    // The rows fix the sign convention A = s.y - e.y, B = e.x - s.x, C = -(A s.x + B s.y). From
    // (2, 3) to (6, 5) that gives -2, 4 and -(-4 + 12) = -8, slope 2 / 4 and intercept 3 - 0.5 * 2
    // = 2. A vertical line gets a slope of plus or minus 1e16 and intercept 0.
    struct Case {
        TPointEx s, e;
        double A, B, C, slope, intercept, length;
        bool valid;
    } cases[] = {
        {{0, 0, 0}, {3, 4, 12}, -4, 3, 0, 4.0 / 3, 0, 13, true},   // length includes z
        {{2, 3, 0}, {6, 5, 0}, -2, 4, -8, 0.5, 2, std::sqrt(20.0), true},
        {{1, 5, 0}, {1, 2, 0}, 3, 0, -3, -1e16, 0, 3, true},       // vertical, running down
        {{1, 2, 0}, {1, 5, 0}, -3, 0, 3, 1e16, 0, 3, true},        // vertical, running up
        {{0, 0, 0}, {0.0005, 0, 0}, 0, 0.0005, 0, 0, 0, 0.0005, false},
        {{0, 0, 0}, {0.001, 0, 0}, 0, 0.001, 0, 0, 0, 0.001, true},  // exactly the tolerance
        {{4, 4, 1}, {4, 4, 1}, 0, 0, 0, -1e16, 0, 0, false},       // no length at all
    };
    for (const auto& c : cases) {
        const TLineObject l(c.s, c.e);
        SCOPED_TRACE(testing::Message() << c.s << " -> " << c.e);
        EXPECT_EQ(l.kind, TGeomObject::KindLine);
        EXPECT_DOUBLE_EQ(l.A, c.A);
        EXPECT_DOUBLE_EQ(l.B, c.B);
        EXPECT_DOUBLE_EQ(l.C, c.C);
        EXPECT_DOUBLE_EQ(l.slope, c.slope);
        EXPECT_DOUBLE_EQ(l.intercept, c.intercept);
        EXPECT_DOUBLE_EQ(l.length, c.length);
        EXPECT_EQ(l.IsValid(), c.valid);
        EXPECT_TRUE(EquationHolds(l));
    }
}

TEST(LineObject, BoundingBoxFromCoordinates)
{
    // With negative coordinates throughout, a box that started from 0 would report a maximum of 0
    // instead of -1 and -2.
    const TLineObject l(-5, -5, 0, -1, -2, 0);
    EXPECT_EQ(l.minX, -5);
    EXPECT_EQ(l.minY, -5);
    EXPECT_EQ(l.maxX, -1);
    EXPECT_EQ(l.maxY, -2);
    // The same segment backwards must give the same box, which is sorted and not simply start and
    // end.
    const TLineObject r(-1, -2, 0, -5, -5, 0);
    EXPECT_EQ(r.minX, -5);
    EXPECT_EQ(r.maxY, -2);
}

TEST(LineObject, PointSettersKeepTheEquationCurrent)
{
    TLineObject l(1, 5, 0, 1, 2, 0);
    EXPECT_EQ(l.slope, -1e16);
    // The line still runs down, from y = 5 to y = 1, yet the slope changes sign: only the
    // constructor tells the direction of a vertical line.
    l.SetEndPoint(TPointEx(1, 1, 0));
    EXPECT_EQ(l.slope, 1e16);  // the setters never tell the direction
    EXPECT_DOUBLE_EQ(l.length, 4);
    EXPECT_TRUE(EquationHolds(l));

    l.SetStartPoint(TPointEx(-3, 1, 0));
    EXPECT_DOUBLE_EQ(l.slope, 0);
    EXPECT_DOUBLE_EQ(l.length, 4);
    EXPECT_EQ(l.minX, 1);  // the box is the constructor's
    EXPECT_TRUE(EquationHolds(l));

    // Validity follows the current length, 0.0005 here and 1 after the next call, so a line that
    // became too short recovers.
    l.SetEndPoint(TPointEx(-3, 1.0005, 0));
    EXPECT_FALSE(l.IsValid());
    l.SetEndPoint(TPointEx(-3, 2, 0));
    EXPECT_TRUE(l.IsValid());
}

TEST(LineObject, SetPointsClearsOffsetMarksAndKeepsTheRest)
{
    TLineObject l(0, 0, 0, 10, 0, 0);
    // 0x10 stands for a bit the line itself does not manage; SetPoints must clear just its two
    // offset marks, not the whole word.
    l.flags |= TLineObject::OffsetDone | TLineObject::Removed | 0x10;
    l.SetCornerMarker(2);
    l.SetPoints(TPointEx(0, 0, 0), TPointEx(0, 5, 0));
    EXPECT_EQ(l.flags & (TLineObject::OffsetDone | TLineObject::Removed), 0);
    EXPECT_EQ(l.flags & 0x10, 0x10);   // the contour code's bits stay
    EXPECT_EQ(l.CornerMarker(), 2);
    EXPECT_TRUE(l.IsValid());
    EXPECT_DOUBLE_EQ(l.slope, 0);      // not recomputed here
    EXPECT_EQ(l.maxX, 10);
    EXPECT_TRUE(EquationHolds(l));

    l.Reverse();
    EXPECT_TRUE(Near(l.start, TPointEx(0, 5, 0)));
    EXPECT_TRUE(Near(l.end, TPointEx(0, 0, 0)));
    // Reversing flips the sign of the equation: A is start.y - end.y, now 5 - 0 where it was 0 -
    // 5.
    EXPECT_DOUBLE_EQ(l.A, 5);
    EXPECT_TRUE(EquationHolds(l));
}

TEST(LineObject, MovesKeepEveryDerivedValueTrue)
{
    TLineObject l(1, 1, 0, 4, 2, 0);
    l.Shift(10, -1);
    EXPECT_TRUE(Near(l.start, TPointEx(11, 0, 0)));
    EXPECT_TRUE(Near(l.end, TPointEx(14, 1, 0)));
    EXPECT_EQ(l.minX, 11);
    EXPECT_EQ(l.maxY, 1);
    // With A = -1 and B = 3 unchanged by a shift, C has to go from -2 to 11, or the equation would
    // still describe the old place.
    EXPECT_TRUE(EquationHolds(l));  // C follows the move

    // A mirror in x about (0, 0): slope and box follow the new points.
    TLineObject m(1, 1, 0, 4, 2, 0);
    m.Scale(TPointEx(0, 0, 0), -1, 1, 1);
    EXPECT_TRUE(Near(m.start, TPointEx(-1, 1, 0)));
    EXPECT_TRUE(Near(m.end, TPointEx(-4, 2, 0)));
    EXPECT_DOUBLE_EQ(m.slope, -1.0 / 3);
    EXPECT_EQ(m.minX, -4);
    EXPECT_EQ(m.maxX, -1);
    EXPECT_TRUE(EquationHolds(m));

    TLineObject k(1, 1, 3, 4, 2, 3);
    // The start lies on the centre in x and y, so only its z shows that the last argument keeps
    // it: scaled, 3 would become 0. The end gives 1 + 3 * 2 = 7, 1 + 1 * 3 = 4 and 3 * 0 = 0.
    k.Scale(TPointEx(1, 1, 0), 2, 3, 0, true);
    EXPECT_TRUE(Near(k.start, TPointEx(1, 1, 3)));  // kept
    EXPECT_TRUE(Near(k.end, TPointEx(7, 4, 0)));

    // A quarter turn about the origin makes a vertical line running up.
    TTransMatrix M;
    M.SetIdentity();
    M.SetRotation(0, 0, 90);
    TLineObject t(1, 0, 5, 2, 0, 5);
    t.Transform(M);
    EXPECT_TRUE(Near(t.start, TPointEx(0, 1, 5), 1e-12));
    EXPECT_TRUE(Near(t.end, TPointEx(0, 2, 5), 1e-12));
    EXPECT_GT(t.slope, 1e15);  // steep upwards (B is only rounding noise)
    EXPECT_NEAR(t.minY, 1, 1e-12);
    EXPECT_NEAR(t.maxY, 2, 1e-12);
    EXPECT_TRUE(EquationHolds(t));

    TLineObject u(1, 0, 0, 2, 0, 0);
    // With these two flags only the start is turned, so the line afterwards joins a moved point to
    // an unmoved one.
    u.Transform(M, false, true);
    EXPECT_TRUE(Near(u.start, TPointEx(0, 1, 0), 1e-12));
    EXPECT_TRUE(Near(u.end, TPointEx(2, 0, 0)));  // kept
}

TEST(LineObject, SameGeometryInEitherOrder)
{
    const TLineObject l(0, 0, 0, 10, 0, 0);
    struct Case {
        TLineObject other;
        bool same;
    } cases[] = {
        {TLineObject(0, 0, 5, 10, 0, -5), true},          // z ignored
        {TLineObject(10, 0, 0, 0, 0, 0), true},           // reversed
        {TLineObject(0.001, 0, 0, 10, -0.001, 0), true},  // within the tolerance
        {TLineObject(0.0011, 0, 0, 10, 0, 0), false},
        {TLineObject(0, 0, 0, 10, 1, 0), false},
    };
    for (const auto& c : cases) EXPECT_EQ(l.IsSameGeometry(&c.other), c.same) << c.other.start << c.other.end;
    EXPECT_FALSE(l.IsSameGeometry(nullptr));
    // The arc is built from the line's own two end points, so matching ends are not enough: the
    // other object must be a line too.
    const TArcObject arc(TPointEx(0, 0, 0), TPointEx(10, 0, 0), TPointEx(5, 0, 0), -1, 3);
    EXPECT_FALSE(l.IsSameGeometry(&arc));
}
