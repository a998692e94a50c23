// One closed contour at one depth with a lead-in and a lead-out: the inside
// of a circle with quarter-arc leads (5), the outside of a circle with
// straight leads along Y (6), the outside of a slot shape with straight
// leads across its axis (7). The sign of the radius or width chooses the
// direction: 0 or more clockwise, negative counter-clockwise. Arcs on the
// contour run at the feed corrected for the tool centre's path.
#include "tasks/ProcedureBuilders.h"

#include <cmath>

namespace Plenwork {

bool BuildBore(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 4, 5, 6})) return false;
    const TVec2 centre{q[0], q[1]};
    const double radius = q[2], top = q[4], machZ = q[5], diameter = q[6];
    double feed = 0, plunge = 0;
    if (!RequiredFeed(q, 7, feed) || !FeedOr(q, 8, feed, plunge)) return false;
    if (!(diameter > 0)) return q.Refuse(6);
    if (!ClearanceNotBelow(q, 3, top) || !BottomBelowTop(q, 5, 4)) return false;
    const double rc = std::fabs(radius) - diameter * 0.5;
    if (!(rc > 0.001)) return q.Refuse(2);
    const double h = rc * 0.5;
    const uint8_t code = radius >= 0 ? 3 : 4;
    // Clockwise enters from above the start point, counter-clockwise from
    // below it.
    const double side = code == 3 ? 1.0 : -1.0;

    ApproachAt(p, centre, ClearanceZ(q, 3, top));
    FeedZ(p, machZ, plunge);
    const double xs = centre.x + rc - h;
    LineTo(p, {xs, centre.y + side * h}, feed * rc / std::fabs(radius));
    ArcTo(p, code, centre + TVec2{rc, 0}, h, 0);
    FullCircle(p, code, centre, 0);
    ArcTo(p, code, {xs, centre.y - side * h}, h, 0);
    LineTo(p, centre, 0);
    RapidZ(p, top);
    if (q.Has(3)) RapidZ(p, q[3]);
    return true;
}

bool BuildBoss(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 5, 6, 7})) return false;
    const TVec2 centre{q[0], q[1]};
    const double radius = q[2], clearZ = q[5], machZ = q[6], diameter = q[7];
    double feed = 0;
    if (!RequiredFeed(q, 8, feed)) return false;
    if (!(diameter > 0)) return q.Refuse(7);
    if (radius == 0) return q.Refuse(2);
    if (!ClearanceAbove(q, 5, machZ)) return false;
    const double in = std::fabs(q.Or(3, 0)) == 0 ? diameter * 0.5 : std::fabs(q[3]);
    const double out = std::fabs(q.Or(4, 0)) == 0 ? in : std::fabs(q[4]);
    const double r = diameter * 0.5 + std::fabs(radius);
    const uint8_t code = radius >= 0 ? 3 : 4;
    const double side = code == 3 ? 1.0 : -1.0;
    const double x = centre.x + r;

    ApproachAt(p, {x, centre.y + side * in}, clearZ);
    FeedZ(p, machZ, feed);
    p.AddLine(false, AxisY, 0, centre.y, 0, feed, true);
    FullCircle(p, code, centre, feed * r / std::fabs(radius));
    p.AddLine(false, AxisY, 0, centre.y - side * out, 0, feed, true);
    RapidZ(p, clearZ);
    return true;
}

bool BuildSlotOutline(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 4, 7, 8, 9})) return false;
    const TVec2 first{q[0], q[1]}, second{q[2], q[3]};
    const double width = q[4], clearZ = q[7], machZ = q[8], diameter = q[9];
    double feed = 0;
    if (!RequiredFeed(q, 10, feed)) return false;
    if (!(diameter > 0)) return q.Refuse(9);
    if (width == 0) return q.Refuse(4);
    if (!ClearanceAbove(q, 7, machZ)) return false;
    const TVec2 d = first - second;
    const double length = std::hypot(d.x, d.y);
    // Both ends at one point: the second is refused.
    if (!(length > 0)) return q.Refuse(2);
    const TVec2 u = (1 / length) * d;
    const TVec2 across{u.y, -u.x};  // to the right of the axis from the second end to the first
    const double in = q.Has(5) ? std::fabs(q[5]) : diameter * 0.5;
    const double out = std::fabs(q.Or(6, 0)) == 0 ? in : std::fabs(q[6]);
    const double r = std::fabs(width) + diameter * 0.5;
    const double arcFeed = feed * r / std::fabs(width);
    const TVec2 apex = first + r * u;
    const TVec2 s1 = first + r * across, s2 = second + r * across;
    const TVec2 s3 = second - r * across, s4 = first - r * across;

    // Clockwise round S1 ... S4, entering and leaving across the axis on
    // the left; counter-clockwise the other way round.
    const bool cw = width >= 0;
    const TVec2 sides[4] = {cw ? s1 : s4, cw ? s2 : s3, cw ? s3 : s2, cw ? s4 : s1};
    const uint8_t code = cw ? 3 : 4;
    const double lead = cw ? -1.0 : 1.0;
    const TVec2 start = apex + (lead * in) * across;
    ApproachAt(p, start, clearZ);
    FeedZ(p, machZ, feed);
    LineTo(p, apex, feed);
    ArcTo(p, code, sides[0], r, arcFeed);
    LineTo(p, sides[1], feed);
    ArcTo(p, code, sides[2], r, arcFeed);
    LineTo(p, sides[3], feed);
    ArcTo(p, code, apex, r, arcFeed);
    LineTo(p, apex - (lead * out) * across, feed);
    RapidZ(p, clearZ);
    return true;
}

} // namespace Plenwork
