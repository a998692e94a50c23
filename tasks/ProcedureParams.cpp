// What the builders share in reading values: which are required, the
// stepover, the feeds, the depth per pass, and the moves to and from the
// work that most of them make alike.
#include "tasks/ProcedureBuilders.h"

#include <algorithm>
#include <cmath>

namespace Plenwork {

// Stops at the first index without a value, so the order of the list decides which value is
// recorded as refused.
bool TProcedureParams::Require(std::initializer_list<int> indices) const
{
    for (int index : indices)
        if (!Has(index)) return Refuse(index);
    return true;
}

// Returns false in every case, so that a builder can record the value and fail in one expression,
// as in `return q.Refuse(2)` or `check || q.Refuse(2)`.
bool TProcedureParams::Refuse(int index) const
{
    procedure_.NoteRefusedParam(index);
    return false;
}

bool StepoverOf(const TProcedureParams& q, int d, int percent, double& s, double emptyPercent)
{
    const double diameter = q[d];
    // Written as a negated test so that a NaN diameter is refused along with zero and negative
    // ones.
    if (!(diameter > 0)) return q.Refuse(d);
    // A positive emptyPercent stands in for a share that is empty or 0; without one the value is
    // used as it is. Diameter 10 at 60 percent gives s = 6.
    const double share = emptyPercent > 0 && q.Or(percent, 0) == 0 ? emptyPercent : q[percent];
    s = diameter * share * 0.01;
    return s >= MinStepover || q.Refuse(percent);
}

bool StepoverWithinTool(const TProcedureParams& q, int d, int percent, double& s)
{
    if (!StepoverOf(q, d, percent, s)) return false;
    // Diameter 10 at 120 percent gives 12, cut here to 10, so that neighbouring passes leave no
    // strip between them.
    s = std::min(s, q[d]);
    return true;
}

bool RequiredFeed(const TProcedureParams& q, int index, double& feed)
{
    feed = q[index];
    return (q.Has(index) && feed > 0) || q.Refuse(index);
}

bool FeedOr(const TProcedureParams& q, int index, double fallback, double& feed)
{
    // Empty and 0 both take the fallback; only a negative feed is refused.
    feed = q.Or(index, 0);
    if (feed < 0) return q.Refuse(index);
    if (feed == 0) feed = fallback;
    return true;
}

bool WallAllowance(const TProcedureParams& q, int index, double& allowance)
{
    allowance = q.Or(index, 0);
    return allowance >= 0 || q.Refuse(index);
}

bool DepthPerPass(const TProcedureParams& q, int index, double top, double bottom, double& depth)
{
    depth = q.Or(index, 0);
    // An empty or zero depth means one pass over the whole height. With the bottom above the top
    // that height is negative and the next line refuses it.
    if (depth == 0) depth = top - bottom;
    return (depth >= 0 && LevelsFit(top - bottom, depth, LeastMovesPerLevel)) || q.Refuse(index);
}

bool LevelsFit(double depth, double step, double movesPerLevel)
{
    // Dividing the bound by the moves per level gives the most levels a path may have; a NaN ratio
    // from 0 / 0 fails the comparison too.
    return depth / step <= double(TProcedure::PathBound) / movesPerLevel;
}

bool BottomBelowTop(const TProcedureParams& q, int bottom, int top) { return q[bottom] < q[top] || q.Refuse(bottom); }

bool ArcSlotAngles(const TProcedureParams& q, TVec2 centre, int rm, int a1, int a2, double inner)
{
    const double sweep = std::fabs(q[a2] - q[a1]);
    if (sweep == 0 || sweep > 360) return q.Refuse(a2);
    // A whole turn must pass before the ends are compared, since its ends coincide by design.
    if (sweep == 360) return true;
    const auto ends = [&](double radius) {
        const TVec2 from = Along(centre, radius, q[a1] * DegToRad), to = Along(centre, radius, q[a2] * DegToRad);
        return PointsEqual(TPointEx(from.x, from.y, 0), TPointEx(to.x, to.y, 0));
    };
    // Ends that fall together where most of a turn is asked for make the
    // ring it nearly is.
    if (sweep > 180) return true;
    // Coinciding ends on the middle radius blame the angle; ends that coincide only on the inner
    // radius blame the radius.
    if (ends(q[rm])) return q.Refuse(a2);
    return !ends(inner) || q.Refuse(rm);
}

bool ClearanceNotBelow(const TProcedureParams& q, int clearance, double top)
{
    // Optional here: an empty clearance passes, and ClearanceZ then puts the top in its place.
    return !q.Has(clearance) || q[clearance] >= top || q.Refuse(clearance);
}

bool ClearanceAbove(const TProcedureParams& q, int clearance, double level)
{
    return q[clearance] > level || q.Refuse(clearance);
}

bool OutsideLead(const TProcedureParams& q, int index)
{
    return q.Or(index, 0) >= 0 || q.Refuse(index);
}

double ClearanceZ(const TProcedureParams& q, int clearance, double top) { return q.Or(clearance, top); }

void ApproachAt(TProcedure& p, TVec2 at, double clearanceZ)
{
    p.AddRapidApproach(at.x, at.y, p.CrossingLevel(), clearanceZ);
}

void Retract(TProcedure& p, const TProcedureParams& q, int clearance, double top)
{
    RapidZ(p, ClearanceZ(q, clearance, top));
}

void LineTo(TProcedure& p, TVec2 to, double feed) { p.AddLine(false, AxisXY, to.x, to.y, 0, feed, true); }

void RapidTo(TProcedure& p, TVec2 to) { p.AddLine(true, AxisXY, to.x, to.y, 0, 0, true); }

void FeedZ(TProcedure& p, double z, double feed) { p.AddLine(false, AxisZ, 0, 0, z, feed, true); }

void RapidZ(TProcedure& p, double z) { p.AddLine(true, AxisZ, 0, 0, z, 0, true); }

void ArcTo(TProcedure& p, uint8_t code, TVec2 to, double radius, double feed)
{
    p.AddArcByRadius(code, to.x, to.y, radius, feed);
}

void ArcAround(TProcedure& p, uint8_t code, TVec2 to, TVec2 centre, double feed)
{
    p.AddArc(code, to.x, to.y, centre.x, centre.y, feed);
}

void FullCircle(TProcedure& p, uint8_t code, TVec2 centre, double feed)
{
    // The arc ends where the tool already stands, so the caller must first move onto the circle;
    // that position also sets the radius.
    p.AddArc(code, p.position.x, p.position.y, centre.x, centre.y, feed);
}

} // namespace Plenwork
