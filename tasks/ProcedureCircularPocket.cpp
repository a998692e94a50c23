// The circular pocket (3): at each level a plunge at the centre, full
// circles of growing radius out to the wall, and circles that take the
// finishing stock off out to the finishing circle: on every level all but
// the finishing circle, which the bottom level alone cuts. A pocket too
// small for widening circles is cut by circles from the centre out to the
// finishing circle at every level.
#include "tasks/AllowanceLoops.h"
#include "tasks/ProcedureBuilders.h"

#include <algorithm>
#include <cmath>

namespace Plenwork {

namespace {

// Circles round the centre from radius `from` out to the finishing circle
// at `ring`, evenly spaced no further apart than `apart`, ending inward by
// `back` from where the finishing circle started. The feed on each circle
// is lowered for its radius (finishArcFeed on the finishing circle).
struct TFinishing {
    TVec2 centre;
    uint8_t code;
    double ring, apart, feed, finishArcFeed, toolRadius;

    void Cut(TProcedure& p, double from, double back) const
    {
        Circles(p, from, Count(from));
        LineTo(p, centre + TVec2{ring - back, 0}, feed);
    }

    // All those circles but the finishing one: on a level above the bottom
    // they leave the finishing circle no more than they are apart to cut
    // through the whole depth.
    void AllButFinishing(TProcedure& p, double from) const { Circles(p, from, Count(from) - 1); }

private:
    double Count(double from) const { return AllowanceLoops(ring - from, apart); }

    // The first `last` of the count circles out from `from`.
    void Circles(TProcedure& p, double from, double last) const
    {
        const double count = Count(from);
        for (double k = 1; k <= last; k += 1) {
            const double r = k == count ? ring : from + (ring - from) * k / count;
            LineTo(p, centre + TVec2{r, 0}, feed);
            FullCircle(p, code, centre, k == count ? finishArcFeed : feed * r / (toolRadius + r));
        }
    }
};

} // namespace

bool BuildCircularPocket(TProcedure& p)
{
    const TProcedureParams q(p);
    if (!q.Require({0, 1, 2, 4, 5, 7, 8})) return false;
    const TVec2 centre{q[0], q[1]};
    const double radius = q[2], top = q[4], bottom = q[5], diameter = q[7];
    double allowance = 0, stock = 0, feed = 0, plunge = 0, finish = 0, depth = 0, s = 0;
    if (!WallAllowance(q, 9, allowance) || !WallAllowance(q, 10, stock)) return false;
    if (!RequiredFeed(q, 11, feed) || !FeedOr(q, 12, feed, plunge) || !FeedOr(q, 13, feed, finish)) return false;
    if (!DepthPerPass(q, 6, top, bottom, depth) || !StepoverOf(diameter, q[8], s)) return false;
    if (!ClearanceNotBelow(q, 3, top)) return false;
    const uint8_t code = radius > 0 ? 3 : 4;
    // The tool centre at the wall, and the finishing circle inside the
    // allowance: both must have room.
    const double r0 = std::fabs(radius) - diameter * 0.5;
    const double ring = r0 - allowance;
    if (!(r0 > 0.001)) return false;
    if (!(ring > 0)) return q.Refuse(9);
    const double rough = ring - stock;
    double n = std::floor(rough / s + 0.5);
    // Circles further apart than the tool is wide leave a ring between them.
    if (n > 0) n = std::max(n, std::ceil(rough / diameter));
    const TFinishing finishing{centre, code, ring, std::min(s, diameter), finish, finish * r0 / std::fabs(radius),
                               diameter * 0.5};

    ApproachAt(p, centre, ClearanceZ(q, 3, top));
    if (n > 0) {
        const double step = rough / n;
        for (double z = top - depth;; z -= depth) {
            z = std::max(z, bottom);
            FeedZ(p, z, plunge);
            for (double i = 1; i <= n; i += 1) {
                const double r = i * step;
                LineTo(p, centre + TVec2{r, 0}, feed);
                FullCircle(p, code, centre, feed * r / (diameter * 0.5 + r));
            }
            if (z == bottom) {
                if (stock == 0) {
                    FeedZ(p, z + 0.5, feed);
                    RapidTo(p, centre);
                } else {
                    finishing.Cut(p, rough, stock);
                }
                break;
            }
            finishing.AllButFinishing(p, rough);
            FeedZ(p, z, 0);
            RapidTo(p, centre);
        }
    } else {
        for (double z = top - depth;; z -= depth) {
            z = std::max(z, bottom);
            FeedZ(p, z, plunge);
            finishing.Cut(p, 0, ring);
            if (z == bottom) break;
        }
    }
    Retract(p, q, 3, top);
    return true;
}

} // namespace Plenwork
