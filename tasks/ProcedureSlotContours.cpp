// Slot contours at one depth: a straight slot closed at both ends (11),
// one open at its first end (12), a slot bent along an arc (13); and a
// straight groove cut back and forth, a depth step further down at each
// end (14). A positive width runs clockwise, zero or negative
// counter-clockwise.
#include "tasks/ProcedureBuilders.h"

#include <algorithm>
#include <cmath>

namespace Plenwork {

bool BuildClosedSlotContour(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 6, 7, 8})) return false;
    const TVec2 start{q[0], q[1]};
    const double length = q[2], width = q[3], alpha = q.Or(4, 0) * DegToRad;
    const double top = q[6], machZ = q[7], diameter = q[8];
    double feed = 0, plunge = 0;
    if (!RequiredFeed(q, 9, feed) || !FeedOr(q, 10, feed, plunge)) return false;
    if (!(length > 0)) return q.Refuse(2);  // 0: arcs round one point and moves of no length
    if (!(diameter > 0)) return q.Refuse(8);
    if (!ClearanceNotBelow(q, 5, top) || !BottomBelowTop(q, 7, 6)) return false;
    const double half = std::fabs(width * 0.5);
    const double rc = half - diameter * 0.5;
    if (!(rc > 0)) return q.Refuse(3);
    const double h = rc * 0.5, d = std::sqrt(h * h + h * h);
    const TVec2 end = Along(start, length, alpha);
    const TVec2 b1 = Along(start, d, alpha - 3 * Pi / 4), b2 = Along(start, d, alpha + 3 * Pi / 4);
    const TVec2 apex = Along(start, -rc, alpha);
    const double arcFeed = feed * rc / half;

    ApproachAt(p, start, ClearanceZ(q, 5, top));
    FeedZ(p, machZ, plunge);
    // Clockwise goes along the left side first (α + π/2), counter-clockwise
    // along the right.
    const uint8_t code = width > 0 ? 3 : 4;
    const double first = width > 0 ? Pi / 2 : -Pi / 2;
    LineTo(p, width > 0 ? b1 : b2, feed);
    ArcTo(p, code, apex, h, arcFeed);
    ArcTo(p, code, Along(start, rc, alpha + first), rc, width > 0 ? arcFeed : 0);
    LineTo(p, Along(end, rc, alpha + first), feed);
    ArcTo(p, code, Along(end, rc, alpha), rc, arcFeed);
    ArcTo(p, code, Along(end, rc, alpha - first), rc, arcFeed);
    LineTo(p, Along(start, rc, alpha - first), feed);
    ArcTo(p, code, apex, rc, arcFeed);
    ArcTo(p, code, width > 0 ? b2 : b1, h, 0);
    // The contour leaves the slot's core standing: the tool goes back over
    // the first end centre at the level the procedure crosses at, not at
    // its clearance, which may be the top of that core.
    RapidZ(p, std::max(p.CrossingLevel(), ClearanceZ(q, 5, top)));
    RapidTo(p, start);
    return true;
}

bool BuildOpenSlotContour(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 6, 7, 8})) return false;
    const TVec2 open{q[0], q[1]};
    const double length = q[2], width = q[3], alpha = q.Or(4, 0) * DegToRad;
    const double top = q[6], machZ = q[7], diameter = q[8], lead = q.Or(9, 0);
    double feed = 0;
    if (!RequiredFeed(q, 10, feed)) return false;
    if (length < 0) return q.Refuse(2);
    // The tool comes down beside the open end, never on the material.
    if (!(diameter > 0)) return q.Refuse(8);
    if (!OutsideLead(q, 9) || !ClearanceNotBelow(q, 5, top) || !BottomBelowTop(q, 7, 6)) return false;
    const double rc = std::fabs(width) * 0.5 - diameter * 0.5;
    if (!(rc > 0)) return q.Refuse(3);
    const TVec2 closed = Along(open, length, alpha + Pi / 2);
    const TVec2 n = Direction(alpha);
    const TVec2 s = Along(open, diameter * 0.5 + lead, alpha - Pi / 2);
    const double arcFeed = feed * rc / (diameter * 0.5 + rc);

    ApproachAt(p, s, ClearanceZ(q, 5, top));
    FeedZ(p, machZ, feed);
    if (width <= 0) {
        LineTo(p, s + rc * n, feed);
        LineTo(p, closed + rc * n, feed);
        ArcTo(p, 4, closed - rc * n, -rc, arcFeed);
        LineTo(p, s - rc * n, feed);
        LineTo(p, s, feed);
    } else {
        LineTo(p, s - rc * n, feed);
        LineTo(p, closed - rc * n, 0);
        ArcTo(p, 3, closed + rc * n, rc, arcFeed);
        LineTo(p, s + rc * n, feed);
        LineTo(p, s, 0);
    }
    Retract(p, q, 5, top);
    return true;
}

bool BuildArcSlotContour(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 4, 5, 7, 8, 9})) return false;
    const TVec2 centre{q[0], q[1]};
    const double rm = q[2], width = q[3], a1 = q[4] * DegToRad, a2 = q[5] * DegToRad;
    const double top = q[7], machZ = q[8], diameter = q[9];
    double feed = 0, plunge = 0;
    if (!RequiredFeed(q, 10, feed) || !FeedOr(q, 11, feed, plunge)) return false;
    if (!(diameter > 0)) return q.Refuse(9);
    if (!ClearanceNotBelow(q, 6, top) || !BottomBelowTop(q, 8, 7)) return false;
    const double half = std::fabs(width * 0.5);
    if (std::fabs(width) <= diameter) return q.Refuse(3);
    if (rm - half <= 0) return q.Refuse(2);
    const double rc = half - diameter * 0.5;
    if (!ArcSlotAngles(q, centre, 2, 4, 5, rm - rc)) return false;
    const double h = rc * 0.5;
    const TVec2 m = Along(centre, rm, a1);
    // The sides run from a1 to a2 and back; the width's sign turns the
    // whole contour.
    const bool down = a1 > a2;
    const bool ccw = width > 0;
    const double r1 = (down != ccw) ? rm + rc : rm - rc;
    const double r2 = (down != ccw) ? rm - rc : rm + rc;
    const uint8_t k1 = ccw ? 4 : 3;
    const uint8_t k2 = down ? 3 : 4;
    const uint8_t k3 = down ? 4 : 3;
    const double capFeed = feed * rc / half;

    ApproachAt(p, m, ClearanceZ(q, 6, top));
    FeedZ(p, machZ, plunge);
    ArcTo(p, k1, Along(centre, r1, a1), h, feed * h / (std::fabs(width) - h));
    ArcAround(p, k2, Along(centre, r1, a2), centre, feed);
    ArcTo(p, k1, Along(centre, r2, a2), rc, capFeed);
    ArcAround(p, k3, Along(centre, r2, a1), centre, feed);
    ArcTo(p, k1, Along(centre, r1, a1), rc, capFeed);
    ArcTo(p, k1, m, h, 0);
    Retract(p, q, 6, top);
    return true;
}

bool BuildGroove(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 5, 6})) return false;
    const TVec2 first{q[0], q[1]};
    const double length = q[2], alpha = q.Or(3, 0) * DegToRad, top = q[5], bottom = q[6];
    const double startZ = q.Or(7, 0) == 0 ? top : q[7];
    const double step = q.Or(8, 0) == 0 ? 0.1 : q[8];
    double feed = 0;
    if (!RequiredFeed(q, 9, feed) || !ClearanceNotBelow(q, 4, top)) return false;
    if (!(step > 0)) return q.Refuse(8);
    if (!BottomBelowTop(q, 6, 5)) return false;
    // Started below its bottom, the groove's first pass would cut below it:
    // refused, naming where it starts.
    if (startZ < bottom) return q.Refuse(7);
    // A cut and a move down each step.
    if (!LevelsFit(startZ - bottom, step, 2)) return q.Refuse(8);
    const TVec2 end = Along(first, length, alpha);

    ApproachAt(p, first, ClearanceZ(q, 4, top));
    FeedZ(p, startZ, feed);
    int k = 0;
    for (double z = startZ - step;; z -= step) {
        z = std::max(z, bottom);
        FeedZ(p, z, 0);
        ++k;
        LineTo(p, k % 2 == 1 ? end : first, feed);
        if (z == bottom) break;
    }
    Retract(p, q, 4, top);
    return true;
}

} // namespace Plenwork
