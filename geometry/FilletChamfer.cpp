#include "geometry/FilletChamfer.h"

#include "geometry/Intersections.h"

#include <cmath>

namespace {

bool CornerAtStartOfFirst(const TLineObject& l1) { return l1.CornerMarker() == 2; }
bool CornerAtEndOfSecond(const TLineObject& l2) { return l2.CornerMarker() == 2; }

// The centre of the circle of radius r tangent to both lines, on the side of
// each line where the other line's middle lies. False when the lines are
// parallel or one line's middle lies on the other.
bool FilletCentre(const TLineObject& l1, const TLineObject& l2, double r, TPointEx& centre)
{
    if (l2.A * l1.B == l1.A * l2.B) return false;
    const double d1 = SignedDistance(l1, InterpolatePoints(l2.start, l2.end, 0.5));
    const double d2 = SignedDistance(l2, InterpolatePoints(l1.start, l1.end, 0.5));
    if (d1 == 0 || d2 == 0) return false;
    const double r1 = d1 > 0 ? r : -r, r2 = d2 > 0 ? r : -r;
    const double c1 = -l1.C - r1 * std::sqrt(l1.A * l1.A + l1.B * l1.B);
    const double c2 = -l2.C - r2 * std::sqrt(l2.A * l2.A + l2.B * l2.B);
    const double det = l1.A * l2.B - l2.A * l1.B;
    centre = TPointEx((c1 * l2.B - c2 * l1.B) / det, (c2 * l1.A - c1 * l2.A) / det, 0);
    return true;
}

// The fillet arc from t1 to t2 about the centre, counterclockwise when that
// is the short way round.
void SetFilletArc(TArcObject& arc, const TPointEx& t1, const TPointEx& t2, const TPointEx& centre)
{
    const int dir = CrossProduct2D(t1 - centre, t2 - centre) >= 0 ? TArcObject::Counterclockwise
                                                                  : TArcObject::Clockwise;
    arc.SetPoints(t1, t2, centre, dir, TArcObject::PlaneXY);
}

TArcObject InvalidArc()
{
    TArcObject arc;
    arc.flags &= ~TArcObject::Valid;
    return arc;
}

void MoveCorner(TLineObject& line, bool cornerAtStart, const TPointEx& p)
{
    if (cornerAtStart)
        line.SetStartPoint(p);
    else
        line.SetEndPoint(p);
}

// Moves the line's corner end d towards its other end (at z 0); returns
// the cut point.
TPointEx CutCorner(TLineObject& line, bool cornerAtStart, double d)
{
    const TPointEx& corner = cornerAtStart ? line.start : line.end;
    const TPointEx& far = cornerAtStart ? line.end : line.start;
    TPointEx cut = corner + (far - corner) * (d / line.length);
    cut.z = 0;
    MoveCorner(line, cornerAtStart, cut);
    return cut;
}

} // namespace

TLineObject BuildChamfer(TLineObject& l1, TLineObject& l2, double d)
{
    if (!(d > 0 && d < l1.length && d < l2.length)) return TLineObject();
    const TPointEx cut1 = CutCorner(l1, CornerAtStartOfFirst(l1), d);
    const TPointEx cut2 = CutCorner(l2, !CornerAtEndOfSecond(l2), d);
    return TLineObject(cut1, cut2);
}

TArcObject BuildFillet(TLineObject& l1, TLineObject& l2, double r)
{
    const TLineObject entry1 = l1, entry2 = l2;
    TPointEx centre;
    if (!(r > 0) || !FilletCentre(l1, l2, r, centre)) return InvalidArc();
    const TPointEx t1 = PerpendicularFoot(l1, centre);
    const TPointEx t2 = PerpendicularFoot(l2, centre);
    const bool corner1AtStart = CornerAtStartOfFirst(l1);
    const bool corner2AtStart = !CornerAtEndOfSecond(l2);
    MoveCorner(l1, corner1AtStart, t1);
    MoveCorner(l2, corner2AtStart, t2);
    if (IsOppositeDirection(l1, entry1) || IsOppositeDirection(l2, entry2) || !l1.IsValid() || !l2.IsValid()) {
        // Restore the lines exactly as they came, derived values included.
        l1 = entry1;
        l2 = entry2;
        return InvalidArc();
    }
    TArcObject arc;
    SetFilletArc(arc, t1, t2, centre);
    return arc;
}

bool FilletLines(TLineObject& l1, TLineObject& l2, TArcObject& arc, double r)
{
    TPointEx centre;
    if (!(r > 0) || !FilletCentre(l1, l2, r, centre)) {
        arc.flags &= ~TArcObject::Valid;
        return false;
    }
    const TPointEx t1 = PerpendicularFoot(l1, centre);
    const TPointEx t2 = PerpendicularFoot(l2, centre);
    (CornerAtStartOfFirst(l1) ? l1.start : l1.end) = t1;
    (CornerAtEndOfSecond(l2) ? l2.end : l2.start) = t2;
    SetFilletArc(arc, t1, t2, centre);
    return true;
}
