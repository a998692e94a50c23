/*
 * Builds circular arcs and circles from points, angles, a radius or a bulge, then moves, scales,
 * offsets and compares them. Centre, radius, end points, angles, sweep, length and the XY box are
 * stored side by side, so a method that changes one has to bring the dependent ones along. Most
 * paths place the centre first, derive angles and sweep from it, then the length, and call
 * CalcLimits last because it reads kind, centre, radius, angles and dir. ChordAndRadius serves
 * both the chord-and-radius constructor and SetPointsAndRadius; SetPoints and SetStartPoint share
 * CalcAngles.
 */
#include "geometry/ArcObject.h"

#include "geometry/TransMatrix.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// The two coordinates of a point in a machining plane (XY for anything else).
struct PlaneCoords {
    double p, q;
};

PlaneCoords InPlane(const TPointEx& pt, int plane)
{
    switch (plane) {
    case TArcObject::PlaneXZ: return {pt.x, pt.z};
    case TArcObject::PlaneYZ: return {pt.y, pt.z};
    default: return {pt.x, pt.y};
    }
}

// The coordinate across the plane is ignored, so the climb of a helical arc does not enter its
// radius.
double PlaneDistance(const TPointEx& a, const TPointEx& b, int plane)
{
    const PlaneCoords u = InPlane(a, plane), v = InPlane(b, plane);
    return std::hypot(u.p - v.p, u.q - v.q);
}

// atan2 of p about c in XY, 0 to 2 pi; pi/2 when p is exactly c.
double AngleAbout(const TPointEx& c, const TPointEx& p)
{
    if (p.x == c.x && p.y == c.y) return Pi / 2;
    double a = std::atan2(p.y - c.y, p.x - c.x);
    if (a < 0) a += TwoPi;
    return a;
}

bool LengthVerdict(double length) { return std::fabs(length - GeomTolerance) >= GeomTolerance; }

} // namespace

TArcObject::TArcObject() { kind = KindArc; }

TArcObject::TArcObject(const TPointEx& s, const TPointEx& e, const TPointEx& c, int d, int pl)
{
    start = s;
    end = e;
    centre = c;
    dir = int8_t(d);
    plane = uint8_t(pl);
    // Measured from the start point alone; nothing here checks that the end lies at the same
    // distance from the centre.
    radius = PlaneDistance(s, c, pl);
    startAngle = NormalizeAngle(GetVectorAngle(c, s));
    endAngle = NormalizeAngle(GetVectorAngle(c, e));
    // Coinciding ends give equal angles, whose difference would be zero rather than a full turn,
    // so the circle's sweep and length are written directly.
    if (PointsEqual(s, e)) {
        kind = KindCircle;
        sweep = TwoPi;
        length = TwoPi * radius;
        flags |= Valid;
    } else {
        kind = KindArc;
        if (GetSweepAngle()) flags |= Valid;
    }
    CalcLimits();
}

TArcObject::TArcObject(const TPointEx& p, const TPointEx& c, double r, double sw, int d, bool pIsStart)
{
    centre = c;
    radius = std::fabs(r);
    dir = int8_t(d);
    // The sign lets both branches below simply add or subtract the sweep: a start at angle 0 with
    // a clockwise quarter turn ends at 0 - pi/2.
    sweep = d == Clockwise ? -sw : sw;
    const double a = NormalizeAngle(GetVectorAngle(c, p));
    auto onCircle = [&](double angle) {
        return TPointEx(c.x + radius * std::cos(angle), c.y + radius * std::sin(angle), p.z);
    };
    if (pIsStart) {
        start = p;
        startAngle = a;
        endAngle = NormalizeAngle(a + sweep);
        end = onCircle(endAngle);
    } else {
        end = p;
        endAngle = a;
        startAngle = NormalizeAngle(a - sweep);
        start = onCircle(startAngle);
    }
    // The test uses sw as passed in and accepts a full turn in either direction; GeomTolerance
    // serves as an angle here.
    kind = std::fabs(std::fabs(sw) - TwoPi) < GeomTolerance ? KindCircle : KindArc;
    length = std::fabs(radius * sweep);
    CalcLimits();
}

TArcObject::TArcObject(double r, const TPointEx& s, const TPointEx& e)
{
    kind = KindArc;
    start = s;
    end = e;
    radius = std::fabs(r);
    const double h = Distance2D(s, e) / 2;
    // Returning early avoids dividing by a zero half chord. Sweep, length, angles and dir keep
    // their defaults, so the box covers just the two points.
    if (h == 0 || r == 0) {
        // No chord or no radius: no arc to speak of.
        centre = s;
        CalcLimits();
        return;
    }
    // The quarter-angle tangents of the minor and the major arc. A chord
    // not shorter than the diameter gives the half circle.
    const double ratio = r / h;
    // The tangent of a quarter of a half turn is 1, which makes k zero below and puts the centre
    // in the middle of the chord.
    double t = r < 0 ? -1 : 1;
    if (std::fabs(ratio) > 1) {
        // The two roots multiply to 1. For radius 5 over a chord of 6, ratio is 5/3 and root 4/3,
        // giving 3 and 1/3: the smaller is the minor arc of about 74 degrees. With radius -5 they
        // are -1/3 and -3, and -3 is taken, the remaining 286 degrees run clockwise.
        const double root = std::sqrt(ratio * ratio - 1);
        const double t1 = ratio + root, t2 = ratio - root;
        const bool firstIsSmaller = std::fabs(t1) < std::fabs(t2);
        t = (firstIsSmaller != (r < 0)) ? t1 : t2;
    } else {
        radius = h;  // the half circle, which reaches both points
    }
    // k is the cotangent of half the sweep. In the example of radius 5 and chord 6 it is 4/3 for
    // either sign of r, so both arcs share a centre 4 away from the chord.
    const double k = (1 / t - t) / 2;
    centre = TPointEx((s.x + e.x - (e.y - s.y) * k) / 2, (s.y + e.y + (e.x - s.x) * k) / 2, 0);
    startAngle = GetVectorAngle(centre, s);
    endAngle = GetVectorAngle(centre, e);
    // The tangent's sign gives the direction, as for a polyline bulge.
    sweep = 4 * std::atan(t);
    dir = sweep < 0 ? Clockwise : Counterclockwise;
    length = std::fabs(radius * sweep);
    CalcLimits();
}

TArcObject::TArcObject(const TPointEx& s, const TPointEx& e, double r, int d, int pl, bool autoDir)
{
    ChordAndRadius(s, e, r, d, pl);
    if (autoDir) {
        // The centre was placed for the sweep's sign; the direction that
        // agrees with it is the one the points and centre describe.
        dir = sweep < 0 ? Clockwise : Counterclockwise;
    }
    length = std::fabs(radius * sweep);
    CalcLimits();
}

TArcObject::TArcObject(const TPointEx& c, double r, int pl)
{
    kind = KindCircle;
    centre = c;
    radius = std::fabs(r);
    plane = uint8_t(pl);
    sweep = TwoPi;
    length = TwoPi * radius;
    // The angles keep their default 0, which is the direction of this point from the centre.
    start = end = TPointEx(c.x + radius, c.y, 0);
    CalcLimits();
}

TArcObject::TArcObject(const TPointEx& s, const TPointEx& e, double bulge)
{
    kind = KindArc;
    start = s;
    end = e;
    dir = bulge < 0 ? Clockwise : Counterclockwise;
    // The bulge is the tangent of a quarter of the included angle. A bulge of 1 from (0,0) to
    // (2,0) gives a sweep of pi, radius 1 and centre (1,0).
    sweep = 4 * std::atan(bulge);
    const double h = Distance2D(s, e) / 2;
    // A nearly straight segment would divide by a sine close to zero, so its radius is stored as
    // 0.
    radius = std::fabs(sweep) < GeomTolerance ? 0 : std::fabs(h / std::sin(sweep / 2));
    if (bulge != 0) {
        const double k = (1 / bulge - bulge) / 2;
        centre = TPointEx((s.x + e.x - (e.y - s.y) * k) / 2, (s.y + e.y + (e.x - s.x) * k) / 2, 0);
    } else {
        centre = TPointEx((s.x + e.x) / 2, (s.y + e.y) / 2, 0);  // a straight segment: no centre
    }
    startAngle = GetVectorAngle(centre, s);
    endAngle = GetVectorAngle(centre, e);
    length = std::fabs(radius * sweep);
    CalcLimits();
}

TArcObject::TArcObject(double cx, double cy, double cz, double r, double startDeg, double endDeg, int d, int pl,
                       bool autoDir, bool isCircle)
{
    kind = isCircle ? KindCircle : KindArc;
    plane = uint8_t(pl);
    radius = r;
    dir = int8_t(d);
    centre = TPointEx(cx, cy, cz);
    startAngle = startDeg * Pi / 180;
    // One turn is added at most: -90 degrees becomes 270, but an angle below -360 would stay
    // negative.
    if (startAngle < 0) startAngle += TwoPi;
    endAngle = endDeg * Pi / 180;
    if (endAngle < 0) endAngle += TwoPi;
    // This difference lasts only for a circle; for an arc GetSweepAngle replaces it.
    sweep = endAngle - startAngle;
    if (sweep < 0 && !autoDir) sweep += TwoPi;
    start = TPointEx(cx + r * std::cos(startAngle), cy + r * std::sin(startAngle), cz);
    end = TPointEx(cx + r * std::cos(endAngle), cy + r * std::sin(endAngle), cz);
    if (kind == KindArc) {
        GetSweepAngle();
        if (autoDir) {
            // The arc runs counterclockwise from start to end. When that is
            // the short way round it stays so; otherwise (more than a half
            // turn) it is turned into the same arc run clockwise from end to
            // start.
            const TPointEx s = start - centre, e = end - centre;
            sweep = AngleBetweenVectors(e, s);
            // For 0 to 270 degrees the cross product is negative, so the ends are exchanged and
            // the arc runs clockwise from 270 back to 0. A product of exactly zero, as for
            // opposite ends, takes this branch too.
            if (CrossProduct2D(s, e) <= 0) {
                sweep = TwoPi - sweep;
                dir = Clockwise;
                flags |= ReversedToCw;
                // dir is already set to clockwise, so Reverse must not flip it again; it exchanges
                // the ends and angles and makes the sweep negative.
                Reverse(false);
            } else {
                dir = Counterclockwise;
            }
        }
    }
    length = std::fabs(r * sweep);
    CalcLimits();
}

// Fills in everything except the length, the box and the valid flag, which are left to the
// callers. A negative r keeps the direction d and moves the centre to the other side of the chord,
// unlike the constructor that takes the radius first, where it turns the direction.
void TArcObject::ChordAndRadius(const TPointEx& s, const TPointEx& e, double r, int d, int pl)
{
    start = s;
    end = e;
    dir = int8_t(d);
    plane = uint8_t(pl);
    kind = KindArc;
    // Clearing the flags also drops ReversedToCw, so a later CalcAngles works in the plane given
    // here again.
    flags = 0;
    turns = 0;
    if (r == 0) {
        // No radius: an empty arc at the start point.
        radius = 0;
        sweep = 0;
        centre = s;
        startAngle = endAngle = 0;
        return;
    }
    const double chord = PlaneDistance(s, e, pl);
    const double q = chord / (2 * std::fabs(r));
    double absRadius = std::fabs(r);
    // Half the chord over the radius is the sine of half the sweep. Chord 6 and radius 5 give q =
    // 0.6 and about 74 degrees. The limit keeps 1 - q * q clear of zero and of negative values.
    if (q <= 0.99999) {
        sweep = q < 1e-5 ? TwoPi : 2 * std::atan(q / std::sqrt(1 - q * q));
    } else {
        // The chord is (about) the diameter or longer: the half circle over
        // it, whose radius reaches both points.
        sweep = Pi;
        absRadius = std::max(absRadius, chord / 2);
    }
    if (r < 0) sweep = TwoPi - sweep;
    double k = 0.5 / std::fabs(r);
    if (d == Clockwise) {
        sweep = -sweep;
        k = -k;
    }
    // The centre lies on the chord's perpendicular bisector, left of
    // start -> end for a positive sweep.
    const double h = sweep / 2;
    // k cancels out in the centre: w / k is the cotangent of half the sweep, and the centre is the
    // chord's middle moved sideways by half the chord times that. From (0,0) to (6,0) with radius
    // 5 counterclockwise it is 4/3, so the centre is (3,4).
    const double w = std::cos(h) * k / std::sin(h);
    const PlaneCoords a = InPlane(s, pl), b = InPlane(e, pl);
    const double cp = ((a.p + b.p) * k + (a.q - b.q) * w) / (2 * k);
    const double cq = ((a.q + b.q) * k - (a.p - b.p) * w) / (2 * k);
    // The coordinate across the plane is taken from the start point.
    switch (pl) {
    case PlaneXZ: centre = TPointEx(cp, s.y, cq); break;
    case PlaneYZ: centre = TPointEx(s.x, cp, cq); break;
    default: centre = TPointEx(cp, cq, s.z); break;
    }
    startAngle = AngleAbout(centre, s);
    endAngle = AngleAbout(centre, e);
    radius = absRadius;
}

// Adds a turn when the travel passes angle 0: clockwise from 10 to 350 degrees becomes 370 - 350 =
// 20. The radius, dir and both angles have to be set before the call.
bool TArcObject::GetSweepAngle()
{
    if (dir == Clockwise) {
        double e = startAngle;
        if (endAngle > startAngle) e += TwoPi;
        sweep = NormalizeAngle(e - endAngle);
    } else {
        double e = endAngle;
        if (endAngle < startAngle) e += TwoPi;
        sweep = NormalizeAngle(e - startAngle);
    }
    length = std::fabs(radius * sweep);
    return LengthVerdict(length);
}

bool TArcObject::CalcAngles(int pl)
{
    // An arc reversed by the centre-and-angles constructor was laid out in x and y, so its angles
    // are read there whatever plane is asked for.
    if (flags & ReversedToCw) pl = PlaneXY;
    const PlaneCoords s = InPlane(start, pl), e = InPlane(end, pl), c = InPlane(centre, pl);
    if (std::fabs(s.p - e.p) >= GeomTolerance || std::fabs(s.q - e.q) >= GeomTolerance) {
        startAngle = std::atan2(s.q - c.q, s.p - c.p);
        if (startAngle < 0) startAngle += TwoPi;
        endAngle = std::atan2(e.q - c.q, e.p - c.p);
        if (endAngle < 0) endAngle += TwoPi;
        sweep = endAngle - startAngle;
        if (sweep < 0) sweep += TwoPi;
    } else {
        // A full circle: both angles are where it starts, wherever a
        // transformation took that point.
        startAngle = std::atan2(s.q - c.q, s.p - c.p);
        if (startAngle < 0) startAngle += TwoPi;
        endAngle = startAngle;
        sweep = dir == Clockwise ? TwoPi : -TwoPi;
    }
    // The sweep so far is measured counterclockwise; taking off a turn gives the clockwise one.
    // From 90 to 0 degrees it is 270, then -90.
    if (dir == Clockwise) {
        if (std::fabs(sweep - TwoPi) < GeomTolerance)
            sweep = -TwoPi;
        else if (sweep > 0)
            sweep -= TwoPi;
    }
    // Extra revolutions lengthen the sweep in its own direction: a quarter turn with turns = 2
    // becomes pi/2 + 4 pi.
    if (turns != 0) sweep += (sweep < 0 ? -1 : 1) * turns * TwoPi;
    length = std::fabs(radius * sweep);
    return true;
}

// Starts an arc's box from its two ends and pushes a side out to the full radius where the curve
// passes that axis direction. The angles must lie within 0 to 2 pi for the comparisons to hold.
void TArcObject::CalcLimits()
{
    if (kind == KindCircle) {
        minX = centre.x - radius;
        maxX = centre.x + radius;
        minY = centre.y - radius;
        maxY = centre.y + radius;
        return;
    }
    minX = std::min(start.x, end.x);
    maxX = std::max(start.x, end.x);
    minY = std::min(start.y, end.y);
    maxY = std::max(start.y, end.y);
    const double s = startAngle, e = endAngle;
    // Counterclockwise from 315 to 45 degrees has e < s, so it passes 0 and widens maxX but none
    // of the other sides. The comparisons are strict because an end lying on an axis is already in
    // the box.
    auto inside = [&](double a) {
        if (a == 0) return dir == Counterclockwise ? e < s : s < e;
        if (dir == Counterclockwise) return (s < a && a < e) || (e < s && a < e) || (e < s && s < a);
        return (e < a && a < s) || (s < e && e < a) || (s < e && a < s);
    };
    if (inside(0)) maxX = centre.x + radius;
    if (inside(Pi / 2)) maxY = centre.y + radius;
    if (inside(Pi)) minX = centre.x - radius;
    if (inside(3 * Pi / 2)) minY = centre.y - radius;
}

void TArcObject::SetPoints(const TPointEx& s, const TPointEx& e, const TPointEx& c, int d, int pl)
{
    flags |= Valid;
    start = s;
    end = e;
    centre = c;
    // Cleared before CalcAngles runs, which would otherwise add the old revolutions to the new
    // sweep. kind is left alone, so a circle remains one for CalcLimits.
    turns = 0;
    radius = PlaneDistance(s, c, pl);
    dir = int8_t(d);
    plane = uint8_t(pl);
    if (CalcAngles(pl))
        flags |= Valid;
    else
        flags &= ~Valid;
    CalcLimits();
}

void TArcObject::SetPointsAndRadius(const TPointEx& s, const TPointEx& e, double r, int d, int pl)
{
    ChordAndRadius(s, e, r, d, pl);
    // Uses the stored radius, which ChordAndRadius makes larger than r when the chord is longer
    // than the diameter.
    length = std::fabs(radius * sweep);
    flags &= ~OffsetDone;
    flags |= Valid;
    CalcLimits();
}

// Centre and radius stay as they are, so p is expected to lie on the circle. CalcAngles then
// derives both angles and the signed sweep from the points.
void TArcObject::SetStartPoint(const TPointEx& p)
{
    start = p;
    startAngle = AngleAbout(centre, start);
    if (CalcAngles(plane))
        flags |= Valid;
    else
        flags &= ~Valid;
    CalcLimits();
}

void TArcObject::SetEndPoint(const TPointEx& p)
{
    end = p;
    // The end angle follows the end point, so that the box and the
    // direction arrow agree with the new end.
    endAngle = AngleAbout(centre, end);
    // Positive for either direction, unlike the signed sweep that SetStartPoint leaves behind.
    sweep = ChordSweep(start, end);
    length = std::fabs(radius * sweep);
    if (sweep != 0)
        flags |= Valid;
    else
        flags &= ~Valid;
    CalcLimits();
}

// The sweep from s to e on this arc's circle, going the arc's way round.
double TArcObject::ChordSweep(const TPointEx& s, const TPointEx& e) const
{
    const double chord = Distance2D(s, e);
    // Ends that meet mean a full turn here, not an empty arc.
    if (chord < GeomTolerance) return TwoPi;
    // Capped at 1 so that rounding, or an end slightly off the circle, cannot take asin out of its
    // domain.
    const double q = std::min(chord / (2 * radius), 1.0);
    double sw = 2 * std::asin(q);
    // At a diameter both candidate arcs are half circles, so the choice below gives pi either way.
    if (std::fabs(chord - 2 * radius) < GeomTolerance) sw = Pi;
    // A chord fits a minor and a major arc. The side on which e falls, seen from the start in a
    // turned frame, together with dir tells which one is meant.
    const double phi = NormalAngle(start, centre);
    const TPointEx local = RotatePoint(start, e, 0, phi);
    if (dir * local.x > 0) sw = TwoPi - sw;
    return sw;
}

// The curve covers the same points afterwards, so length and box need no update. Pass false when
// the caller has already set dir.
void TArcObject::Reverse(bool flipDir)
{
    std::swap(startAngle, endAngle);
    sweep = -sweep;
    std::swap(start, end);
    // A circle made without a direction runs counterclockwise: turned round,
    // it runs clockwise.
    if (flipDir) dir = IsClockwise() ? Counterclockwise : Clockwise;
}

// Radius, angles and sweep do not depend on position, so the points and the box just move; z is
// untouched.
void TArcObject::Shift(double dx, double dy)
{
    for (TPointEx* p : {&start, &end, &centre}) {
        p->x += dx;
        p->y += dy;
    }
    minX += dx;
    maxX += dx;
    minY += dy;
    maxY += dy;
}

// Each coordinate's distance from c is multiplied: with c.x = 1 and sx = 2, x = 4 goes to 7.
void TArcObject::Scale(const TPointEx& c, double sx, double sy, double sz)
{
    auto scaled = [&](const TPointEx& p) {
        return TPointEx(c.x - (c.x - p.x) * sx, c.y - (c.y - p.y) * sy, c.z - (c.z - p.z) * sz);
    };
    start = scaled(start);
    end = scaled(end);
    centre = scaled(centre);
    startAngle = std::atan2(start.y - centre.y, start.x - centre.x);
    if (startAngle < 0) startAngle += TwoPi;
    endAngle = std::atan2(end.y - centre.y, end.x - centre.x);
    if (endAngle < 0) endAngle += TwoPi;

    // The pair of factors that act in the arc's plane. The radius stays
    // positive; a mirror (factors of opposite sign) turns the direction.
    double a = sx, b = sy;
    if (plane == PlaneXZ) {
        b = sz;
    } else if (plane == PlaneYZ) {
        a = sy;
        b = sz;
    }
    // Unequal factors would make an ellipse; the arc stays circular and takes the larger factor.
    radius *= a == b ? std::fabs(a) : std::max(std::fabs(a), std::fabs(b));
    // Two negative factors amount to a half turn, which keeps the direction; just one of them
    // mirrors the arc.
    if ((a < 0) != (b < 0)) dir = IsClockwise() ? Counterclockwise : Clockwise;
    length = std::fabs(radius * sweep);

    const double x1 = c.x - (c.x - minX) * sx, x2 = c.x - (c.x - maxX) * sx;
    const double y1 = c.y - (c.y - minY) * sy, y2 = c.y - (c.y - maxY) * sy;
    // A negative factor exchanges the low and high sides, so they are sorted again.
    minX = std::min(x1, x2);
    maxX = std::max(x1, x2);
    minY = std::min(y1, y2);
    maxY = std::max(y1, y2);
}

// Rebuilds the arc from its three mapped points, so a scale in the matrix reaches the radius
// through the new distance from start to centre.
void TArcObject::Transform(const TTransMatrix& M)
{
    SetPoints(TransformPoint(start, M), TransformPoint(end, M), TransformPoint(centre, M), dir, plane);
}

int32_t TArcObject::GetSegmentCount(double tol)
{
    // A chord spanning angle a departs from the arc by about radius * a * a / 8. Radius 100 and
    // tolerance 0.125 give steps of 0.1 rad, so a full circle counts 62 after truncation; a short
    // arc can count 0.
    const double step = std::sqrt(8 * tol / radius);
    const double count = std::fabs(sweep) / step;
    // No tolerance or no radius: nothing sensible to count.
    segmentCount = (count >= 0 && count < double(INT_MAX)) ? int32_t(count) : 0;
    return segmentCount;
}

bool TArcObject::Offset(double dist, int8_t side)
{
    // Right of clockwise travel is towards the centre.
    const double d = (IsClockwise() ? 1 : -1) * side * dist;
    // The offset is a scaling about the centre: radius 10 shrunk by 2 gives 0.8, which also
    // applies to length, box and ends, while angles and sweep stay. A zero radius gets ratio 0 and
    // so counts as collapsed.
    const double ratio = radius > 0 ? (radius - d) / radius : 0;
    if (ratio <= 0) {
        flags |= Collapsed;
        return false;
    }
    radius -= d;
    length *= ratio;
    flags &= ~Collapsed;
    flags |= OffsetDone | Valid;
    minX = centre.x + (minX - centre.x) * ratio;
    maxX = centre.x + (maxX - centre.x) * ratio;
    minY = centre.y + (minY - centre.y) * ratio;
    maxY = centre.y + (maxY - centre.y) * ratio;
    if (kind == KindArc) {
        start.x = centre.x + (start.x - centre.x) * ratio;
        start.y = centre.y + (start.y - centre.y) * ratio;
        end.x = centre.x + (end.x - centre.x) * ratio;
        end.y = centre.y + (end.y - centre.y) * ratio;
    } else {
        // A circle's ends are placed anew from its angles, at the height of the centre.
        start = TPointEx(centre.x + radius * std::cos(startAngle), centre.y + radius * std::sin(startAngle), centre.z);
        end = TPointEx(centre.x + radius * std::cos(endAngle), centre.y + radius * std::sin(endAngle), centre.z);
    }
    return true;
}

bool TArcObject::IsWholeTurn() const
{
    // Meeting ends alone are not enough, since a very short arc has them too; the sweep tells the
    // two apart.
    return kind == KindCircle || (PointsEqual(start, end) && std::fabs(sweep) > Pi);
}

// The ends of a whole turn meet by nature, so its radius is tested instead.
bool TArcObject::HasNoLength() const { return IsWholeTurn() ? radius < GeomTolerance : PointsEqual(start, end); }

bool TArcObject::IsSameGeometry(const TGeomObject* other) const
{
    if (!other || kind != KindArc || other->kind != KindArc) return false;
    return PointsEqual(start, other->start) && PointsEqual(end, other->end) && PointsEqual(centre, other->centre);
}

bool TArcObject::IsCopyOf(const TGeomObject* other) const
{
    // The cast also yields null for a null argument, so one test covers that and other kinds of
    // object.
    const auto* arc = dynamic_cast<const TArcObject*>(other);
    if (!arc || arc->plane != plane || !PointsEqual(centre, arc->centre) ||
        std::fabs(radius - arc->radius) > GeomTolerance)
        return false;
    const bool whole = IsWholeTurn();
    if (whole || arc->IsWholeTurn()) return whole == arc->IsWholeTurn();
    const bool sameWay = IsClockwise() == arc->IsClockwise();
    // Counterclockwise from A to B is the same curve as clockwise from B to A, hence the crossed
    // comparison when the directions differ.
    return sameWay ? PointsEqual(start, arc->start) && PointsEqual(end, arc->end)
                   : PointsEqual(start, arc->end) && PointsEqual(end, arc->start);
}
