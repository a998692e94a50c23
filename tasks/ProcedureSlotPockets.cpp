// Slot pockets cleared level by level: a closed straight slot by loops of
// growing offset round the segment between its end centres (8), a straight
// slot open at its first end by widening loops round its middle line (9),
// and an arc slot by loops round its middle arc (10).
#include "tasks/ProcedureBuilders.h"

#include <algorithm>
#include <cmath>

namespace Plenwork {

namespace {

// The loop offsets: k loops step apart out to width, about the stepover
// s apart, never further than the tool is wide (that would leave a strip
// standing between two loops). False when the allowance leaves no width.
bool Loops(double width, double s, double diameter, double& k, double& step)
{
    if (!(width > 0)) return false;
    k = std::max({1.0, std::floor(width / s + 0.5), std::ceil(width / diameter)});
    step = width / k;
    return true;
}

} // namespace

bool BuildClosedSlotPocket(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 6, 7, 8, 9})) return false;
    const TVec2 start{q[0], q[1]};
    const double length = q[2], width = q[3], alpha = q.Or(4, 0) * DegToRad;
    const double top = q[6], bottom = q[7], diameter = q[8];
    double feed = 0, plunge = 0, depth = 0, s = 0;
    if (!RequiredFeed(q, 12, feed) || !FeedOr(q, 13, feed, plunge)) return false;
    if (!BottomBelowTop(q, 7, 6) || !DepthPerPass(q, 11, top, bottom, depth) || !StepoverOf(q, 8, 9, s)) return false;
    // A slot of no length would cut its loops with moves that go nowhere.
    if (!(length > 0)) return q.Refuse(2);
    if (!ClearanceNotBelow(q, 5, top)) return false;
    const double rc = std::fabs(width * 0.5) - diameter * 0.5;
    if (!(rc > 0)) return q.Refuse(3);
    double allowance = 0, k = 0, step = 0;
    if (!WallAllowance(q, 10, allowance)) return false;
    if (!Loops(rc - allowance, s, diameter, k, step)) return q.Refuse(10);
    const TVec2 u = Direction(alpha);
    const TVec2 end = start + length * u;
    // Clockwise loops turn to the right side (α - π/2) first.
    const uint8_t code = width > 0 ? 3 : 4;
    const double first = width > 0 ? -Pi / 2 : Pi / 2;

    ApproachAt(p, start, ClearanceZ(q, 5, top));
    for (double z = top - depth;; z -= depth) {
        z = std::max(z, bottom);
        FeedZ(p, z, plunge);
        LineTo(p, end, feed);
        for (double i = 1; i <= k; i += 1) {
            const double r = i * step;
            const double arcFeed = feed * r / (diameter * 0.5 + r);
            const TVec2 e = end + r * u;
            LineTo(p, e, feed);
            ArcTo(p, code, Along(end, r, alpha + first), r, arcFeed);
            LineTo(p, Along(start, r, alpha + first), feed);
            ArcTo(p, code, start - r * u, r, arcFeed);
            ArcTo(p, code, Along(start, r, alpha - first), r, arcFeed);
            LineTo(p, Along(end, r, alpha - first), feed);
            ArcTo(p, code, e, r, arcFeed);
        }
        FeedZ(p, z, 0);
        if (z == bottom) {
            RapidTo(p, end);
            break;
        }
        RapidTo(p, start);
    }
    Retract(p, q, 5, top);
    return true;
}

bool BuildOpenSlotPocket(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 6, 7, 8, 9})) return false;
    const TVec2 open{q[0], q[1]};
    const double length = q[2], width = q[3], alpha = q.Or(4, 0) * DegToRad;
    const double top = q[6], bottom = q[7], diameter = q[8], lead = q.Or(11, 0);
    double feed = 0, depth = 0, s = 0;
    if (!RequiredFeed(q, 13, feed) || !BottomBelowTop(q, 7, 6)) return false;
    if (!DepthPerPass(q, 12, top, bottom, depth) || !StepoverOf(q, 8, 9, s)) return false;
    if (length < 0) return q.Refuse(2);
    // The tool comes down beside the open end, never on the material.
    if (!OutsideLead(q, 11) || !ClearanceNotBelow(q, 5, top)) return false;
    const double rc = std::fabs(width * 0.5) - diameter * 0.5;
    if (!(rc > 0)) return q.Refuse(3);
    // Where the width comes to less than half a stepover, one loop cuts it.
    double allowance = 0, k = 0, step = 0;
    if (!WallAllowance(q, 10, allowance)) return false;
    if (!Loops(rc - allowance, s, diameter, k, step)) return q.Refuse(10);
    const TVec2 closed = Along(open, length, alpha + Pi / 2);
    const TVec2 n = Direction(alpha);
    const TVec2 start = Along(open, diameter * 0.5 + lead, alpha - Pi / 2);
    // Clockwise loops go up the right side first.
    const double side = width > 0 ? -1.0 : 1.0;
    const uint8_t code = width > 0 ? 3 : 4;

    ApproachAt(p, start, ClearanceZ(q, 5, top));
    for (double z = top - depth;; z -= depth) {
        z = std::max(z, bottom);
        FeedZ(p, z, feed);
        for (double i = 1; i <= k; i += 1) {
            const double r = i * step;
            if (i == 1) {
                LineTo(p, closed, feed);
                RapidZ(p, z + 0.5);
                LineTo(p, start, feed);
                FeedZ(p, z, feed);
            }
            LineTo(p, start + (side * r) * n, feed);
            LineTo(p, closed + (side * r) * n, 0);
            ArcTo(p, code, closed - (side * r) * n, r, feed * r / (diameter * 0.5 + r));
            LineTo(p, start - (side * r) * n, feed);
            LineTo(p, start, 0);
        }
        if (z == bottom) break;
    }
    Retract(p, q, 5, top);
    return true;
}

bool BuildArcSlotPocket(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 4, 5, 7, 8, 9, 10})) return false;
    const TVec2 centre{q[0], q[1]};
    const double rm = q[2], width = q[3], a1 = q[4] * DegToRad, a2 = q[5] * DegToRad;
    const double top = q[7], bottom = q[8], diameter = q[9];
    double feed = 0, depth = 0, s = 0;
    if (!RequiredFeed(q, 13, feed) || !BottomBelowTop(q, 8, 7)) return false;
    if (!DepthPerPass(q, 12, top, bottom, depth) || !StepoverOf(q, 9, 10, s)) return false;
    if (!ClearanceNotBelow(q, 6, top)) return false;
    const double half = std::fabs(width * 0.5);
    if (std::fabs(width) <= diameter) return q.Refuse(3);
    if (rm - half <= 0) return q.Refuse(2);
    const double rc = half - diameter * 0.5;
    double allowance = 0, k = 0, step = 0;
    if (!WallAllowance(q, 11, allowance)) return false;
    if (!Loops(rc - allowance, s, diameter, k, step)) return q.Refuse(11);
    // The loops reach in from the middle line as far as the widest one.
    if (!ArcSlotAngles(q, centre, 2, 4, 5, rm - (rc - allowance))) return false;
    // cB runs the middle line from a1 to a2, cA back.
    const uint8_t cA = a1 < a2 ? 3 : 4, cB = a1 < a2 ? 4 : 3;
    const TVec2 m1 = Along(centre, rm, a1), m2 = Along(centre, rm, a2);
    const TVec2 d1 = Direction(a1), d2 = Direction(a2);
    // The outer side first for zero or negative widths, the inner for
    // positive ones.
    const double side = width > 0 ? -1.0 : 1.0;
    const uint8_t cap = width > 0 ? cB : cA;

    ApproachAt(p, m1, ClearanceZ(q, 6, top));
    for (double z = top - depth;; z -= depth) {
        z = std::max(z, bottom);
        FeedZ(p, z, feed);
        for (double i = 1; i <= k; i += 1) {
            const double r = i * step;
            if (i == 1) ArcAround(p, cB, m2, centre, 0);
            const TVec2 back = m2 + (side * r) * d2;
            LineTo(p, back, feed);
            ArcAround(p, cA, m1 + (side * r) * d1, centre, 0);
            ArcTo(p, cap, m1 - (side * r) * d1, r, 0);
            ArcAround(p, cB, m2 - (side * r) * d2, centre, 0);
            ArcTo(p, cap, back, r, 0);
        }
        RapidZ(p, z);
        RapidTo(p, m2);
        if (z == bottom) break;
        ArcAround(p, cA, m1, centre, 10 * feed);
    }
    Retract(p, q, 6, top);
    return true;
}

} // namespace Plenwork
