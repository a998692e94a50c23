// The spiral pocket (33): at each level a spiral of counter-clockwise
// quarter arcs whose radius grows by a quarter stepover per arc, five
// quarter arcs at the final radius, and after the last level a tangential
// exit arc off the wall.
#include "tasks/AllowanceLoops.h"
#include "tasks/ProcedureBuilders.h"

#include <algorithm>
#include <cmath>

namespace Plenwork {

namespace {

// Where quadrant q (1 to 4) ends its quarter arc of radius r round c.
TVec2 QuadrantEnd(TVec2 c, int q, double r)
{
    switch (q) {
    case 1: return {c.x, c.y + r};
    case 2: return {c.x - r, c.y};
    case 3: return {c.x, c.y - r};
    default: return {c.x + r, c.y};
    }
}

} // namespace

bool BuildSpiralPocket(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 4, 5, 7, 8})) return false;
    const TVec2 centre{q[0], q[1]};
    const double radius = q[2], top = q[4], bottom = q[5], diameter = q[7];
    double allowance = 0;
    if (!WallAllowance(q, 10, allowance)) return false;
    const double exitAngle = (q.Or(9, 0) == 0 ? 45 : q[9]) * DegToRad;
    double feed = 0, plunge = 0, depth = 0, s = 0;
    if (!RequiredFeed(q, 11, feed) || !FeedOr(q, 12, feed, plunge)) return false;
    // Without a positive depth per pass no level is cut.
    if (!DepthPerPass(q, 6, top, bottom, depth) || !(depth > 0)) return false;
    if (!StepoverWithinTool(diameter, q[8], s) || !ClearanceNotBelow(q, 3, top)) return false;
    const double t = diameter * 0.5;
    // The spiral grows out to the allowance and no further: its last turn
    // ends there, however the quarter steps fall.
    const double reach = radius - t - allowance;
    if (!(reach > s)) return allowance > 0 && radius - t > s ? q.Refuse(10) : false;

    const double lastLoop = allowance / AllowanceLoops(allowance, s);

    ApproachAt(p, centre, ClearanceZ(q, 3, top));
    double r = 0;
    int quadrant = 1;
    bool firstLevel = true;
    for (double z = top - depth;; z -= depth) {
        z = std::max(z, bottom);
        if (!firstLevel) LineTo(p, centre, feed);
        firstLevel = false;
        FeedZ(p, z, plunge);
        r = s * 0.25;
        p.AddLine(false, AxisX, centre.x + r, 0, 0, feed, true);
        quadrant = 1;
        // The wall is finished at the bottom level only: there the spiral
        // goes on through the allowance, a quarter step an arc like every
        // other turn, out to the wall. The levels above leave it no more
        // of the allowance than a turn takes: the last of the loops that
        // would take the allowance off a stepover apart at the most.
        const double finalRadius = z - 0.001 > bottom ? radius - t - lastLoop : radius - t;
        int state = 0, finalArcs = 0;
        for (bool spiral = true; spiral;) {
            ArcTo(p, 4, QuadrantEnd(centre, quadrant, r), r, feed);
            if (state == 2) {
                spiral = ++finalArcs < 5;
            } else if (state == 1) {
                if (r > finalRadius - 0.001) {
                    state = 2;
                    r = finalRadius;
                } else {
                    r = std::min(r + s * 0.25, finalRadius);
                }
            } else {
                if (r > s) state = 1;
                r = std::min(r + s * 0.25, finalRadius);
            }
            quadrant = quadrant % 4 + 1;
        }
        if (z == bottom) break;
    }

    const double d = r - s;
    TVec2 exit;
    switch (quadrant) {
    case 1: exit = centre + TVec2{s, 0} + d * Direction(exitAngle); break;
    case 2: exit = centre + TVec2{0, s} + d * Direction(exitAngle + Pi / 2); break;
    case 3: exit = centre + TVec2{-s, 0} + d * Direction(exitAngle + Pi); break;
    default: exit = centre + TVec2{0, -s} + d * Direction(exitAngle + 3 * Pi / 2); break;
    }
    ArcTo(p, 4, exit, d, feed);
    Retract(p, q, 3, top);
    return true;
}

} // namespace Plenwork
