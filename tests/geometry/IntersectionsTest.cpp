/*
 * Checks the plane geometry that lines and arcs share: crossings, distances, feet of
 * perpendiculars, offsets and side tests. A line keeps an equation A*x + B*y + C = 0 beside its
 * end points, and much here depends on the two agreeing, so tests make the equation stale, move
 * the line or hand over an equation alone. Intersections treat lines as infinite and arcs as full
 * circles. Throughout, direction -1 is counterclockwise and 1 clockwise, while an offset to side
 * -1 goes left of travel and to side 1 right.
 */
#include "geometry/Intersections.h"

#include "GeomTestUtil.h"

#include <cmath>

namespace {

const TPointEx O(0, 0, 0);

} // namespace

// A and B are coordinate differences, not unit vectors, so the determinant grows with both
// lengths. Between 0.0005 and 0.0011 lies the limit below which lines count as parallel; the same
// small angle between lines ten times as long gives 0.05 and passes.
TEST(Intersections, LinesCrossAsInfiniteLines)
{
    struct Case {
        TLineObject a, b;
        bool crosses;
        TPointEx at;
    } cases[] = {
        {TLineObject(0, 0, 1, 10, 0, 4), TLineObject(5, -5, 0, 5, 5, 0), true, {5, 0, 4}},  // z of a's end
        {TLineObject(0, 0, 0, 1, 1, 0), TLineObject(10, 0, 0, 11, -1, 0), true, {5, 5, 0}},  // beyond both segments
        {TLineObject(0, 0, 0, 10, 0, 0), TLineObject(0, 1, 0, 10, 1, 0), false, {}},        // parallel
        {TLineObject(0, 0, 0, 10, 0, 0), TLineObject(5, 0, 0, -5, 0, 0), false, {}},        // the same line
        // det = 0.0005: counts as parallel although the lines do cross.
        {TLineObject(0, 0, 0, 1, 0, 0), TLineObject(0, 0, 0, 1, 0.0005, 0), false, {}},
        {TLineObject(0, 0, 0, 1, 0, 0), TLineObject(0, 0, 0, 1, 0.0011, 0), true, {0, 0, 0}},
    };
    for (auto& c : cases) {
        // Starts far from any expected result, so a call that reports a crossing without writing
        // the point is caught.
        TPointEx p(99, 99, 99);
        EXPECT_EQ(IntersectLines(c.a, c.b, p), c.crosses) << c.a.start << c.a.end << " x " << c.b.start << c.b.end;
        if (c.crosses) {
            EXPECT_TRUE(Near(p, c.at, 1e-9));
        }
    }
}

TEST(Intersections, IntersectLinesRecomputesStaleEquations)
{
    TLineObject a(0, 0, 0, 10, 0, 0);
    TLineObject b(5, -5, 0, 5, 5, 0);
    // With this value the line would read 10*y + 123 = 0 and cross at y -12.3. The call has to
    // renew the equation from the end points, and it writes the result back into the line, as the
    // last check shows.
    a.C = 123;  // stale
    TPointEx p;
    ASSERT_TRUE(IntersectLines(a, b, p));
    EXPECT_TRUE(Near(p, TPointEx(5, 0, 0)));
    EXPECT_EQ(a.C, 0);
}

TEST(Intersections, ContainsPointStrictlyInside)
{
    // The x range decides as long as the ends differ in x by more than the tolerance. The rows
    // place that tolerance between 0.0005, still counted as the end, and 0.002, already inside.
    const TLineObject h(0, 0, 0, 10, 0, 0);
    const TLineObject v(0, 0, 0, 0.0005, 10, 0);  // x differs by less than the tolerance: y decides
    struct Case {
        const TLineObject& line;
        TPointEx p;
        bool inside;
    } cases[] = {
        {h, {10, 0, 0}, false},
        {h, {9.9995, 0, 0}, false},  // within the tolerance of the end
        {h, {9.998, 0, 0}, true},
        {h, {0.002, 0, 0}, true},
        {h, {-1, 0, 0}, false},
        {v, {0, 5, 0}, true},
        {v, {0, 10.5, 0}, false},
        {v, {0, 0.0005, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.line.ContainsPoint(c.p), c.inside) << c.p;
    // Ends in falling order must work too, so the test cannot assume that start is the smaller
    // one.
    const TLineObject back(10, 0, 0, 0, 0, 0);
    EXPECT_TRUE(back.ContainsPoint(TPointEx(5, 0, 0)));
}

TEST(Intersections, DistancesAndFeet)
{
    const TLineObject l(0, 0, 0, 10, 0, 0);
    EXPECT_DOUBLE_EQ(SignedDistance(l, TPointEx(5, -2, 0)), 2);  // right of travel
    EXPECT_DOUBLE_EQ(SignedDistance(l, TPointEx(5, 3, 0)), -3);
    // The foot lies at z 0; the point's 7 is not carried over.
    EXPECT_TRUE(Near(PerpendicularFoot(l, TPointEx(8, 2, 7)), TPointEx(8, 0, 0)));
    const TLineObject d(0, 0, 0, 4, 4, 0);
    // The point (0, 4) lies left of the diagonal, hence the minus sign. Its foot (2, 2) is √(2² +
    // 2²) = √8 away.
    EXPECT_NEAR(SignedDistance(d, TPointEx(0, 4, 0)), -std::sqrt(8.0), 1e-12);
    EXPECT_TRUE(Near(PerpendicularFoot(d, TPointEx(0, 4, 0)), TPointEx(2, 2, 0), 1e-12));

    // A line without length has no distance and no foot.
    const TLineObject none(3, 3, 0, 3, 3, 0);
    // A and B are both zero here, so there is nothing to divide by. The foot comes back as the
    // origin and not as the line's own point, so callers must rule out such lines themselves.
    EXPECT_EQ(SignedDistance(none, TPointEx(5, 5, 0)), 0);
    EXPECT_TRUE(Near(PerpendicularFoot(none, TPointEx(5, 5, 0)), TPointEx(0, 0, 0)));

    // After a move the equation still holds, so distances stay right.
    TLineObject moved(0, 0, 0, 10, 0, 0);
    // For the line at y 5, C has to become 0*5 - 10*5 = -50. With the old C of 0 the distance
    // below would be -3 instead of 2.
    moved.Shift(0, 5);
    EXPECT_DOUBLE_EQ(SignedDistance(moved, TPointEx(5, 3, 0)), 2);
    EXPECT_TRUE(Near(PerpendicularFoot(moved, TPointEx(8, 0, 0)), TPointEx(8, 5, 0)));
}

TEST(Intersections, OppositeDirections)
{
    // Opposite does not mean exactly antiparallel: (-1, -1) is 135 degrees away from east and
    // counts.
    const TLineObject east(0, 0, 0, 10, 0, 0);
    struct Case {
        TLineObject other;
        bool opposite;
    } cases[] = {
        {TLineObject(5, 5, 0, 0, 5, 0), true},
        {TLineObject(0, 5, 0, 5, 5, 0), false},
        {TLineObject(0, 0, 0, 0, 5, 0), false},   // perpendicular: no common sign to differ
        {TLineObject(0, 0, 0, -1, -1, 0), true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOppositeDirection(east, c.other), c.opposite) << c.other.end;
    // Neither line has any extent in x, so the answer must come from y.
    const TLineObject north(0, 0, 0, 0, 10, 0), south(0, 10, 0, 0, 0, 0);
    EXPECT_TRUE(IsOppositeDirection(north, south));
}

TEST(Intersections, LineOffsets)
{
    struct Case {
        double dist;
        int side, mode;
        TPointEx s, e;
    } cases[] = {
        {2, -1, 2, {0, 2, 0}, {10, 2, 0}},    // left
        {2, 1, 2, {0, -2, 0}, {10, -2, 0}},   // right
        {2, 0, 2, {0, -2, 0}, {10, -2, 0}},   // any side but -1 is right
        {2, 1, 1, {0, 0, 0}, {10, -2, 0}},    // end only
        {2, 1, 3, {0, -2, 0}, {10, 0, 0}},    // start only
        {2, 1, 0, {0, 0, 0}, {10, 0, 0}},     // none
    };
    for (const auto& c : cases) {
        TLineObject l(0, 0, 0, 10, 0, 0);
        // Works in place and returns the line itself, so calls can be chained.
        TLineObject& r = l.Offset(c.dist, int8_t(c.side), uint8_t(c.mode));
        SCOPED_TRACE(testing::Message() << "side " << c.side << " mode " << c.mode);
        EXPECT_EQ(&r, &l);
        EXPECT_TRUE(Near(l.start, c.s));
        EXPECT_TRUE(Near(l.end, c.e));
        // The mark is set when at least one end was moved; mode 0 leaves it clear.
        EXPECT_EQ(bool(l.flags & TLineObject::OffsetDone), c.mode != 0);
        // The equation and length must follow the moved points. Moving the end alone tilts the
        // line: from (0, 0) to (10, -2) gives A = 2, B = 10 and a length of √104.
        EXPECT_DOUBLE_EQ(l.A, l.start.y - l.end.y);
        EXPECT_DOUBLE_EQ(l.B, l.end.x - l.start.x);
        EXPECT_DOUBLE_EQ(l.C, l.start.x * l.end.y - l.end.x * l.start.y);
        EXPECT_DOUBLE_EQ(l.length, Distance2D(l.start, l.end));
    }
    TLineObject left(0, 0, 0, 10, 0, 0);
    left.Offset(2, -1, 2);
    EXPECT_EQ(left.C, -20);

    TLineObject diag(0, 0, 5, 3, 4, 5);
    // The direction (3, 4)/5 turned left is (-4, 3)/5, times 5 is (-4, 3). Both ends shift by that
    // and keep their z of 5.
    diag.Offset(5, -1, 2);  // left of (3, 4) is (-4, 3)
    EXPECT_TRUE(Near(diag.start, TPointEx(-4, 3, 5), 1e-12));
    EXPECT_TRUE(Near(diag.end, TPointEx(-1, 7, 5), 1e-12));

    // Scaling a direction of length zero would produce NaN, which the check on C would reveal.
    TLineObject point(1, 1, 0, 1, 1, 0);  // no direction, no normal: stays
    point.Offset(2, 1, 2);
    EXPECT_TRUE(Near(point.start, TPointEx(1, 1, 0)));
    EXPECT_TRUE(std::isfinite(point.C));
}

TEST(Intersections, ArcOffsets)
{
    struct Case {
        int kind, dir;
        double radius, dist;
        int side;
        bool done;
        double newRadius;
    } cases[] = {
        {1, -1, 5, 2, 1, true, 7},     // counterclockwise, right of travel is outside
        {1, -1, 5, 2, -1, true, 3},
        {1, 1, 5, 2, 1, true, 3},      // clockwise, right of travel is inside
        {1, -1, 2, 2, -1, false, 2},   // the radius would vanish
        {1, -1, 2, 3, -1, false, 2},
        {2, 0, 5, 2, 1, true, 7},      // a circle made without a direction runs counterclockwise
        {2, 0, 5, 2, -1, true, 3},
        {2, 1, 5, 2, 1, true, 3},      // a clockwise circle: right of travel is inside
        {1, 0, 5, 2, 1, true, 7},      // an arc without a direction runs counterclockwise too
    };
    for (const auto& c : cases) {
        // Kind 2 is a full circle, whose constructor takes no direction, so dir is set afterwards.
        // The others run from (r, 0) to (0, r), and both shapes reach y = r at the top, which the
        // maxY check uses.
        TArcObject a = c.kind == 2 ? TArcObject(O, c.radius, 3)
                                   : TArcObject(TPointEx(c.radius, 0, 0), TPointEx(0, c.radius, 0), O, c.dir, 3);
        if (c.kind == 2) a.dir = int8_t(c.dir);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " dir " << c.dir << " side " << c.side);
        const double oldLength = a.length;
        // The result and the Collapsed flag must agree: an offset that would bring the radius to
        // zero or below is refused and leaves the radius as it was.
        EXPECT_EQ(a.Offset(c.dist, int8_t(c.side)), c.done);
        EXPECT_DOUBLE_EQ(a.radius, c.newRadius);
        EXPECT_EQ(bool(a.flags & TArcObject::Collapsed), !c.done);
        if (c.done) {
            EXPECT_TRUE(a.flags & TArcObject::OffsetDone);
            EXPECT_TRUE(a.IsValid());
            // The sweep stays the same, so the length grows with the radius: a quarter circle
            // going from 5 to 7 goes from about 7.85 to 11.0.
            EXPECT_NEAR(a.length, oldLength * c.newRadius / c.radius, 1e-12);
            EXPECT_NEAR(Distance2D(a.start, a.centre), c.newRadius, 1e-12);
            EXPECT_NEAR(Distance2D(a.end, a.centre), c.newRadius, 1e-12);
            EXPECT_NEAR(a.maxY, c.newRadius, 1e-12);
        } else {
            EXPECT_TRUE(Near(a.start, c.kind == 2 ? TPointEx(c.radius, 0, 0) : TPointEx(c.radius, 0, 0)));
        }
    }
    // A later successful offset clears the collapsed mark.
    TArcObject a(TPointEx(2, 0, 0), TPointEx(0, 2, 0), O, -1, 3);
    // 2 - 2 leaves no radius, so this is refused and the radius stays 2. The next offset then
    // starts from 2 again and gives 1.
    EXPECT_FALSE(a.Offset(2, -1));
    EXPECT_TRUE(a.Offset(1, -1));
    EXPECT_FALSE(a.flags & TArcObject::Collapsed);
}

// Of two hits, p1 is the one further along the line's direction: (4, 3) for a line running towards
// +x, (3, 4) for one running up. A tangent gives the same point twice and still counts as a hit.
TEST(Intersections, LineAndCircle)
{
    const TArcObject circle(O, 5, 3);
    struct Case {
        TLineObject line;
        bool hit;
        TPointEx p1, p2;
    } cases[] = {
        {TLineObject(-10, 5, 0, 10, 5, 0), true, {0, 5, 0}, {0, 5, 0}},  // tangent: both points equal
        {TLineObject(-10, 6, 0, 10, 6, 0), false, {}, {}},
        {TLineObject(-10, 3, 0, 10, 3, 0), true, {4, 3, 0}, {-4, 3, 0}},
        {TLineObject(3, -1, 0, 3, 1, 0), true, {3, 4, 0}, {3, -4, 0}},   // segment far shorter than the chord
        {TLineObject(1, 1, 0, 1, 1, 0), false, {}, {}},                  // no line at all
    };
    for (auto& c : cases) {
        TPointEx p1, p2;
        SCOPED_TRACE(testing::Message() << c.line.start << c.line.end);
        EXPECT_EQ(IntersectLineArc(circle, c.line, p1, p2), c.hit);
        if (c.hit) {
            EXPECT_TRUE(Near(p1, c.p1, 1e-9));
            EXPECT_TRUE(Near(p2, c.p2, 1e-9));
        }
    }
    // The points take the arc's z; a kept equation is used as it is.
    TArcObject high(TPointEx(15, 10, 7), TPointEx(5, 10, 7), TPointEx(10, 10, 7), -1, 3);
    // Made from coefficients alone, so its end points say nothing about the line. The final
    // argument true keeps the equation from being renewed from them.
    TLineObject eq(1, 0, -10);  // x = 10
    TPointEx p1, p2;
    ASSERT_TRUE(IntersectLineArc(high, eq, p1, p2, true));
    EXPECT_TRUE(Near(p1, TPointEx(10, 5, 7), 1e-9));
    EXPECT_TRUE(Near(p2, TPointEx(10, 15, 7), 1e-9));
}

TEST(Intersections, TwoCircles)
{
    const TArcObject c1(O, 5, 3);
    struct Case {
        TArcObject c2;
        bool hit;
        TPointEx smallerX, largerX;
    } cases[] = {
        {TArcObject(TPointEx(0, 6, 0), 5, 3), true, {-4, 3, 0}, {4, 3, 0}},
        {TArcObject(TPointEx(7, 1, 0), 5, 3), true, {3, 4, 0}, {4, -3, 0}},
        {TArcObject(TPointEx(10, 0, 0), 5, 3), true, {5, 0, 0}, {5, 0, 0}},  // touching
        {TArcObject(TPointEx(0, 11, 0), 5, 3), false, {}, {}},               // too far apart
        {TArcObject(TPointEx(1, 0, 0), 2, 3), false, {}, {}},                // nested
        {TArcObject(O, 3, 3), false, {}, {}},                                // concentric
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c2.centre << " r " << c.c2.radius);
        TPointEx s0, s1;
        // The last argument picks one of the two points: 0 the one with the smaller x, 1 the one
        // with the larger.
        EXPECT_EQ(IntersectArcsBySide(c1, c.c2, s0, 0), c.hit);
        EXPECT_EQ(IntersectArcsBySide(c1, c.c2, s1, 1), c.hit);
        TPointEx p1, p2;
        // Subtracting the two circle equations leaves a straight line through both crossings. For
        // centres (0, 0) and (0, 6) with radius 5 it is 12*y = 36, so y = 3 and x = -4 or 4.
        const bool radical = IntersectArcs(c1, c.c2, p1, p2);
        if (c.hit) {
            EXPECT_TRUE(Near(s0, c.smallerX, 1e-6));
            EXPECT_TRUE(Near(s1, c.largerX, 1e-6));
            EXPECT_TRUE(radical);
            // The radical line gives the same two points, in some order.
            EXPECT_TRUE((Near(p1, c.smallerX, 1e-6) && Near(p2, c.largerX, 1e-6))
                        || (Near(p2, c.smallerX, 1e-6) && Near(p1, c.largerX, 1e-6)));
        }
    }
    TPointEx p1, p2;
    // With equal centres the x and y terms cancel completely and no line remains to intersect.
    EXPECT_FALSE(IntersectArcs(c1, TArcObject(O, 3, 3), p1, p2));  // concentric: no radical line
    EXPECT_FALSE(IntersectArcs(c1, TArcObject(TPointEx(0, 11, 0), 5, 3), p1, p2));
}

// The answer is relative to the chord and the side the arc bulges to, not to the direction of
// travel: (1, 1) is accepted for both arcs although they run opposite ways. Points with x + y = 1
// lie on the chord and are refused.
TEST(Intersections, PointOnTheBulgeSide)
{
    const TArcObject ccw(TPointEx(1, 0, 0), TPointEx(0, 1, 0), O, -1, 3);
    const TArcObject cw(TPointEx(0, 1, 0), TPointEx(1, 0, 0), O, 1, 3);
    EXPECT_TRUE(IsPointOnLeft(ccw, TPointEx(1, 1, 0)));
    EXPECT_FALSE(IsPointOnLeft(ccw, TPointEx(0, 0, 0)));
    EXPECT_FALSE(IsPointOnLeft(ccw, TPointEx(0.5, 0.5, 0)));  // on the chord
    EXPECT_TRUE(IsPointOnLeft(cw, TPointEx(1, 1, 0)));
    EXPECT_FALSE(IsPointOnLeft(cw, TPointEx(0, 0, 0)));
}
