// The rectangular pocket (4): at each level a plunge at the centre and
// concentric rectangles from the inside out, each from its lower left corner
// along +X, +Y, -X, -Y; when an allowance is left, rectangles that take it
// off out to the finishing rectangle: on every level all but the finishing
// rectangle, which the bottom level alone cuts. A pocket too narrow to
// rough is cut by rectangles from the middle out to the finishing one,
// level by level.
#include "tasks/AllowanceLoops.h"
#include "tasks/ProcedureBuilders.h"

#include <algorithm>
#include <cmath>

namespace Plenwork {

namespace {

// How far apart, in tool diameters, two rectangles may run: the corner of
// the inner one must reach the corner the outer one leaves, D/2 in from it
// each way, which it does up to (1 + 1/sqrt 2) / 2 = 0.854 diameters.
constexpr double Widest = 0.85;

// One rectangle from (x0, y0) round to it again; the first move at feed.
void Rectangle(TProcedure& p, double x0, double y0, double x1, double y1, double feed)
{
    LineTo(p, {x0, y0}, feed);
    p.AddLine(false, AxisX, x1, 0, 0, 0, true);
    p.AddLine(false, AxisY, 0, y1, 0, 0, true);
    p.AddLine(false, AxisX, x0, 0, 0, 0, true);
    p.AddLine(false, AxisY, 0, y0, 0, 0, true);
}

} // namespace

bool BuildRectangularPocket(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 3, 5, 6, 8})) return false;
    const TVec2 centre{q[0], q[1]};
    const double lx = q[2], ly = q[3], top = q[5], bottom = q[6], diameter = q[8];
    const double percent = q.Or(9, 0) == 0 ? 50 : q[9];
    double allowance = 0, feed = 0, plunge = 0, finish = 0, depth = 0, s = 0;
    if (!WallAllowance(q, 10, allowance)) return false;
    if (!RequiredFeed(q, 11, feed) || !FeedOr(q, 12, feed, plunge) || !FeedOr(q, 13, feed, finish)) return false;
    if (!DepthPerPass(q, 7, top, bottom, depth) || !StepoverOf(diameter, percent, s)) return false;
    if (!ClearanceNotBelow(q, 4, top)) return false;
    const double o = diameter * 0.5 + allowance;
    const double xmin = centre.x - (lx * 0.5 - o), ymin = centre.y - (ly * 0.5 - o);
    const double xmax = centre.x + lx * 0.5 - o, ymax = centre.y + ly * 0.5 - o;
    const double m = std::min(lx - 2 * o, ly - 2 * o);
    if (m + 2 * allowance <= 0) return false;
    // An allowance past half the shorter side has no walls to be left on.
    if (2 * allowance > std::min(lx, ly)) return q.Refuse(10);

    // Half the sides of the finishing rectangle, D/2 from the walls.
    const double hx = lx * 0.5 - diameter * 0.5, hy = ly * 0.5 - diameter * 0.5;
    // Off the wall to the roughing's corner; where the allowance leaves no
    // room to rough, no further than the finishing rectangle reaches.
    const TVec2 corner{std::min(xmin, centre.x + hx), std::min(ymin, centre.y + hy)};
    // Rectangles from `from` inside the finishing one out to it, evenly
    // spaced no further apart than `apart`, at the finishing feed: down to
    // the one `last` spaces inside the finishing one.
    const auto loops = [&](double from, double apart, double last) {
        const double count = AllowanceLoops(from, apart);
        for (double k = count - 1; k >= last; k -= 1) {
            const double e = from * k / count;
            Rectangle(p, centre.x - (hx - e), centre.y - (hy - e), centre.x + hx - e, centre.y + hy - e, finish);
        }
    };
    const auto finishing = [&](double from, double apart) {
        loops(from, apart, 0);
        LineTo(p, corner, 0);
    };
    // The allowance comes off in loops no further apart than the roughing
    // rectangles may be.
    const double apart = std::min(s, Widest * diameter);
    ApproachAt(p, centre, ClearanceZ(q, 4, top));
    if (m > 0) {
        double k = std::floor(m / s + 0.5);
        // Rectangles further apart than Widest of the diameter leave a pin
        // standing inside each corner between them: more of them then.
        k = std::max(k, std::ceil(m / (Widest * diameter)));
        if (std::fmod(k, 2) == 0) k += 1;
        const double step = m / k, h = std::floor(k * 0.5);
        for (double z = top - depth;; z -= depth) {
            z = std::max(z, bottom);
            FeedZ(p, z, plunge);
            for (double j = h; j >= 0; j -= 1) {
                const double d = j * step;
                Rectangle(p, xmin + d, ymin + d, xmax - d, ymax - d, feed);
            }
            if (z == bottom) break;
            // All the allowance's rectangles but the finishing one: it is
            // left no wider than they are apart to cut through the whole
            // depth.
            if (allowance > 0) loops(allowance, apart, 1);
            RapidZ(p, z);
            RapidTo(p, centre);
        }
        if (allowance == 0) {
            // Inward off the wall, never past the middle of the roughed
            // rectangle.
            const double in = std::min(1.0, 0.5 * m);
            LineTo(p, {xmin + in, ymin + in}, 0);
        } else {
            finishing(allowance, apart);
        }
    } else {
        // Too narrow to rough: rectangles from the middle out to the
        // finishing one at every level, the innermost with no point inside
        // it further than D/2 from its sides; back to the centre before the
        // next plunge.
        const double middle = std::min(hx, hy);
        for (double z = top - depth;; z -= depth) {
            z = std::max(z, bottom);
            FeedZ(p, z, plunge);
            finishing(middle, std::min(apart, diameter * 0.5));
            if (z == bottom) break;
            LineTo(p, centre, 0);
        }
    }
    Retract(p, q, 4, top);
    return true;
}

} // namespace Plenwork
