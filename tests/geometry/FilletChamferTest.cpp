/*
 * Rounds or cuts the corner between two lines and checks both the new piece and what happens to
 * the lines. BuildFillet and BuildChamfer take the lines by reference and shorten them at the
 * corner, so each test makes fresh ones. A corner marker on each line tells which end meets the
 * corner. When the result does not fit, the returned object is invalid and the lines keep their
 * old ends. FilletLines is the plainer variant: it moves the end points without testing the fit or
 * updating the line equations.
 */
#include "geometry/FilletChamfer.h"

#include "GeomTestUtil.h"

#include <cmath>

namespace {

// Owns the two lines of a corner, because the functions under test change them in place.
struct Corner {
    TLineObject first, second;
};

// (0,0)-(10,0) then (10,0)-(10,10): the corner at the first line's end and
// the second line's start (both markers 0).
Corner RightTurn() { return {TLineObject(0, 0, 0, 10, 0, 0), TLineObject(10, 0, 0, 10, 10, 0)}; }

// The same corner with both lines running the other way: marker 2 on each.
Corner RightTurnReversed()
{
    Corner c{TLineObject(10, 0, 0, 0, 0, 0), TLineObject(10, 10, 0, 10, 0, 0)};
    // Marker 0 stands for the first line's end and the second line's start. Here the corner lies
    // at the opposite ends, so both lines need the other marker.
    c.first.SetCornerMarker(2);
    c.second.SetCornerMarker(2);
    return c;
}

} // namespace

TEST(Fillet, RadiusTwoAtTheCornerTenZero)
{
    Corner c = RightTurn();
    const TArcObject arc = BuildFillet(c.first, c.second, 2);
    ASSERT_TRUE(arc.IsValid());
    // The centre lies 2 from both lines: y = 0 + 2 and x = 10 - 2. The tangent points below it and
    // beside it, (8, 0) and (10, 2), become the new line ends, which leaves 8 of each line's 10
    // units.
    EXPECT_TRUE(Near(arc.centre, TPointEx(8, 2, 0)));
    EXPECT_DOUBLE_EQ(arc.radius, 2);
    EXPECT_EQ(arc.dir, TArcObject::Counterclockwise);
    EXPECT_TRUE(Near(arc.start, TPointEx(8, 0, 0)));
    EXPECT_TRUE(Near(arc.end, TPointEx(10, 2, 0)));
    // Compared without its sign; the direction of travel is checked through dir above.
    EXPECT_NEAR(std::abs(arc.sweep), Pi / 2, 1e-12);
    EXPECT_TRUE(Near(c.first.start, TPointEx(0, 0, 0)));
    EXPECT_TRUE(Near(c.first.end, TPointEx(8, 0, 0)));
    EXPECT_TRUE(Near(c.second.start, TPointEx(10, 2, 0)));
    EXPECT_TRUE(Near(c.second.end, TPointEx(10, 10, 0)));
    EXPECT_DOUBLE_EQ(c.first.length, 8);
    EXPECT_DOUBLE_EQ(c.second.length, 8);
}

TEST(Fillet, CornerMarkersPickTheEndsToTrim)
{
    Corner c = RightTurnReversed();
    const TArcObject arc = BuildFillet(c.first, c.second, 2);
    ASSERT_TRUE(arc.IsValid());
    EXPECT_TRUE(Near(arc.centre, TPointEx(8, 2, 0)));
    EXPECT_TRUE(Near(c.first.start, TPointEx(8, 0, 0)));
    EXPECT_TRUE(Near(c.first.end, TPointEx(0, 0, 0)));
    EXPECT_TRUE(Near(c.second.start, TPointEx(10, 10, 0)));
    EXPECT_TRUE(Near(c.second.end, TPointEx(10, 2, 0)));

    // A left turn: the fillet runs clockwise.
    TLineObject a(0, 0, 0, 10, 0, 0), b(10, 0, 0, 10, -10, 0);
    // The second line now heads towards negative y, so the centre lies 3 below the first line and
    // 3 left of the second, at (7, -3). The way from (7, 0) to (10, -3) around it is clockwise.
    const TArcObject left = BuildFillet(a, b, 3);
    ASSERT_TRUE(left.IsValid());
    EXPECT_TRUE(Near(left.centre, TPointEx(7, -3, 0)));
    EXPECT_EQ(left.dir, TArcObject::Clockwise);
}

TEST(Fillet, ThatDoesNotFitIsRefusedAndTheLinesRestored)
{
    struct Case {
        const char* what;
        TLineObject first, second;
        double r;
    } cases[] = {
        {"past the first line's start", TLineObject(0, 0, 0, 10, 0, 0), TLineObject(10, 0, 0, 10, 20, 0), 12},
        {"past the second line's end", TLineObject(-20, 0, 0, 10, 0, 0), TLineObject(10, 0, 0, 10, 5, 0), 6},
        {"trims a line to nothing", TLineObject(0, 0, 0, 10, 0, 0), TLineObject(10, 0, 0, 10, 20, 0), 10},
        {"parallel lines", TLineObject(0, 0, 0, 10, 0, 0), TLineObject(10, 0, 0, 20, 0, 0), 1},
        {"no radius", TLineObject(0, 0, 0, 10, 0, 0), TLineObject(10, 0, 0, 10, 20, 0), 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies taken before the call, since the lines themselves are handed over for trimming.
        // The equation, length and flags are compared exactly below, so a refusal has to bring
        // back the old values and not merely close ones.
        const TLineObject before1 = c.first, before2 = c.second;
        const TArcObject arc = BuildFillet(c.first, c.second, c.r);
        EXPECT_FALSE(arc.IsValid());
        for (auto [now, before] : {std::pair{&c.first, &before1}, std::pair{&c.second, &before2}}) {
            EXPECT_TRUE(Near(now->start, before->start));
            EXPECT_TRUE(Near(now->end, before->end));
            EXPECT_EQ(now->flags, before->flags);
            EXPECT_EQ(now->slope, before->slope);
            EXPECT_EQ(now->C, before->C);
            EXPECT_EQ(now->length, before->length);
        }
    }
    // A fillet of the largest radius that fits is still built.
    Corner ok = RightTurn();
    // The trim equals the radius at a right angle, so 9.99 leaves 0.01 of each line, while 10 in
    // the table above leaves nothing and is refused.
    EXPECT_TRUE(BuildFillet(ok.first, ok.second, 9.99).IsValid());
}

TEST(Fillet, FilletLinesOverwritesTheCornerPoints)
{
    Corner c = RightTurn();
    // Kept for the check that the equations stay as they were. Recomputed from the trimmed points,
    // the second line's C would drop from 10*10 - 10*0 = 100 to 10*10 - 10*2 = 80.
    const double oldA = c.first.A, oldC = c.second.C;
    TArcObject arc;
    ASSERT_TRUE(FilletLines(c.first, c.second, arc, 2));
    EXPECT_TRUE(arc.IsValid());
    EXPECT_TRUE(Near(arc.centre, TPointEx(8, 2, 0)));
    EXPECT_TRUE(Near(c.first.end, TPointEx(8, 0, 0)));
    EXPECT_TRUE(Near(c.second.start, TPointEx(10, 2, 0)));
    EXPECT_EQ(c.first.A, oldA);    // equations not recomputed
    EXPECT_EQ(c.second.C, oldC);
    // The stored length is still the old one although the ends are now 8 apart, so callers must
    // not rely on it after this call.
    EXPECT_EQ(c.first.length, 10);

    // No trimming test: a fillet too large still comes out.
    Corner big = RightTurn();
    EXPECT_TRUE(FilletLines(big.first, big.second, arc, 12));
    // 10 - 12 = -2: the new end lies behind the line's start at 0, and the line now runs
    // backwards.
    EXPECT_TRUE(Near(big.first.end, TPointEx(-2, 0, 0)));

    TLineObject p(0, 0, 0, 10, 0, 0), q(10, 0, 0, 20, 0, 0);
    // The arc still holds an earlier fillet, so a failed call has to make it invalid rather than
    // leave it alone.
    EXPECT_FALSE(FilletLines(p, q, arc, 2));
    EXPECT_FALSE(arc.IsValid());
}

TEST(Chamfer, CutsBothLinesAtTheDistance)
{
    Corner c = RightTurn();
    // The distance is measured along each line from the corner: 10 - 3 = 7 on the first, 0 + 3 = 3
    // on the second.
    const TLineObject ch = BuildChamfer(c.first, c.second, 3);
    EXPECT_TRUE(ch.IsValid());
    EXPECT_TRUE(Near(ch.start, TPointEx(7, 0, 0)));
    EXPECT_TRUE(Near(ch.end, TPointEx(10, 3, 0)));
    EXPECT_TRUE(Near(c.first.end, TPointEx(7, 0, 0)));
    EXPECT_TRUE(Near(c.second.start, TPointEx(10, 3, 0)));
    EXPECT_DOUBLE_EQ(c.first.length, 7);

    Corner r = RightTurnReversed();
    // The markers change which ends are trimmed, but the chamfer still runs from the first line to
    // the second.
    const TLineObject rch = BuildChamfer(r.first, r.second, 3);
    EXPECT_TRUE(Near(rch.start, TPointEx(7, 0, 0)));
    EXPECT_TRUE(Near(rch.end, TPointEx(10, 3, 0)));
    EXPECT_TRUE(Near(r.first.start, TPointEx(7, 0, 0)));
    EXPECT_TRUE(Near(r.second.end, TPointEx(10, 3, 0)));

    // The cut points lie at z 0.
    TLineObject a(0, 0, 5, 10, 0, 5), b(10, 0, 5, 10, 10, 5);
    const TLineObject flat = BuildChamfer(a, b, 2);
    EXPECT_EQ(flat.start.z, 0);
    EXPECT_EQ(a.end.z, 0);
}

TEST(Chamfer, ThatDoesNotFitIsRefusedAndTheLinesKept)
{
    // 10 would use up the whole line, 12 would pass its start, and 0 and -1 cut nothing off.
    for (double d : {10.0, 12.0, 0.0, -1.0}) {
        Corner c = RightTurn();
        const TLineObject ch = BuildChamfer(c.first, c.second, d);
        SCOPED_TRACE(testing::Message() << "distance " << d);
        EXPECT_FALSE(ch.IsValid());
        EXPECT_TRUE(Near(c.first.end, TPointEx(10, 0, 0)));
        EXPECT_TRUE(Near(c.second.start, TPointEx(10, 0, 0)));
    }
    // The first line has room for a cut of 3 but the second is 2 long. The first must stay
    // untouched as well: either both lines are cut or neither is.
    Corner shortSecond{TLineObject(0, 0, 0, 10, 0, 0), TLineObject(10, 0, 0, 10, 2, 0)};
    EXPECT_FALSE(BuildChamfer(shortSecond.first, shortSecond.second, 3).IsValid());
    EXPECT_TRUE(Near(shortSecond.first.end, TPointEx(10, 0, 0)));
}
