/*
 * Evaluates single lines and arcs, measured by a parameter t that is length travelled in plan from
 * the origin. LineSegment and ArcSegment set up a piece from its end points, and PointAt and
 * ParamOf then convert between t and a position. SupportCrossings, BoxOf and DistanceTo build on
 * those two to answer questions about where pieces lie, and AreaTerm gives a stretch's share of an
 * enclosed area. Heights are carried along, but crossings and distances are worked out in x and y.
 */
#include "contour/OffsetSegment.h"

#include <algorithm>
#include <cmath>

namespace {

// +1 when the arc runs counterclockwise, -1 clockwise.
double Turn(const TOffsetSegment& s) { return s.dir == 1 ? -1.0 : 1.0; }

double AngleOf(const TPointEx& c, const TPointEx& p) { return std::atan2(p.y - c.y, p.x - c.x); }

TPointEx WithZ(TPointEx p, double z)
{
    p.z = z;
    return p;
}

} // namespace

TPointEx TOffsetSegment::PointAt(double t) const
{
    if (!arc) return TPointEx(origin.x + direction.x * t, origin.y + direction.y * t, origin.z + zSlope * t);
    const double a = originAngle + Turn(*this) * t / radius;
    return TPointEx(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z);
}

// The result is not clamped to the piece, so a caller compares it with t0 and t1 to learn whether
// the point falls within the span.
double TOffsetSegment::ParamOf(const TPointEx& p) const
{
    if (!arc) return (p.x - origin.x) * direction.x + (p.y - origin.y) * direction.y;
    double a = Turn(*this) * (AngleOf(centre, p) - originAngle);
    a = std::fmod(a, TwoPi);
    // fmod keeps the sign, so a negative angle is brought round: counterclockwise from 135 to -135
    // degrees gives -270, which becomes 90.
    if (a < 0) a += TwoPi;
    // A point a hair before the origin is not a full turn away.
    if ((TwoPi - a) * radius < GeomTolerance) a -= TwoPi;
    return a * radius;
}

TPointEx TOffsetSegment::TangentAt(double t) const
{
    if (!arc) return direction;
    const TPointEx p = PointAt(t);
    const double vx = (p.x - centre.x) / radius, vy = (p.y - centre.y) / radius;
    // The radius turned a quarter: at the circle's rightmost point (1, 0) becomes (0, -1)
    // clockwise and (0, 1) counterclockwise.
    return dir == 1 ? TPointEx(vy, -vx, 0) : TPointEx(-vy, vx, 0);
}

TOffsetSegment LineSegment(const TPointEx& a, const TPointEx& b)
{
    TOffsetSegment s;
    s.origin = a;
    const double length = Distance2D(a, b);
    // Coinciding points still get a unit direction, so nothing is divided by zero and ParamOf
    // stays usable.
    s.direction = length > 0 ? TPointEx((b.x - a.x) / length, (b.y - a.y) / length, 0) : TPointEx(1, 0, 0);
    s.zSlope = length > 0 ? (b.z - a.z) / length : 0;
    s.t1 = length;
    s.corner = b;
    return s;
}

TOffsetSegment ArcSegment(const TPointEx& a, const TPointEx& b, const TPointEx& c, int dir)
{
    TOffsetSegment s;
    s.arc = true;
    s.origin = a;
    s.centre = WithZ(c, a.z);
    // The radius comes from a alone; b settles only the angle at which the arc ends.
    s.radius = Distance2D(a, c);
    s.dir = int8_t(dir == 1 ? 1 : -1);
    s.originAngle = AngleOf(c, a);
    if (s.radius > 0) {
        // ParamOf reads the origin, centre, radius, dir and originAngle, so they must be set
        // before this.
        double length = s.ParamOf(b);
        if (length <= GeomTolerance) length = TwoPi * s.radius;  // back at the origin: the whole circle
        s.t1 = length;
    }
    s.corner = b;
    return s;
}

// Treats the pieces as endless lines and whole circles, so points may lie outside either span;
// CrossPair filters them by parameter.
int SupportCrossings(const TOffsetSegment& a, const TOffsetSegment& b, TPointEx out[2])
{
    const double z = a.PointAt(a.t1).z;
    if (!a.arc && !b.arc) {
        const TPointEx &u = a.direction, &v = b.direction;
        const double det = CrossProduct2D(u, v);
        // The directions are unit vectors, so det is the sine of the angle between them; parallel
        // lines, even coincident ones, give no crossing.
        if (std::fabs(det) < 1e-12) return 0;
        const TPointEx w = b.origin - a.origin;
        const double t = CrossProduct2D(w, v) / det;
        out[0] = TPointEx(a.origin.x + u.x * t, a.origin.y + u.y * t, z);
        return 1;
    }
    if (a.arc != b.arc) {
        const TOffsetSegment& line = a.arc ? b : a;
        const TOffsetSegment& circle = a.arc ? a : b;
        const TPointEx& u = line.direction;
        // The foot of the centre on the line, and the half chord from it.
        const double along = (circle.centre.x - line.origin.x) * u.x + (circle.centre.y - line.origin.y) * u.y;
        const TPointEx foot(line.origin.x + u.x * along, line.origin.y + u.y * along, z);
        const double d = Distance2D(foot, circle.centre);
        if (d > circle.radius + 1e-9) return 0;
        const double h = std::sqrt(std::max(0.0, circle.radius * circle.radius - d * d));
        if (h < 1e-9) {
            out[0] = foot;
            return 1;
        }
        out[0] = TPointEx(foot.x - u.x * h, foot.y - u.y * h, z);
        out[1] = TPointEx(foot.x + u.x * h, foot.y + u.y * h, z);
        return 2;
    }
    const double d = Distance2D(a.centre, b.centre);
    const double r1 = a.radius, r2 = b.radius;
    // Concentric circles, circles too far apart and one inside the other do not meet; this also
    // keeps d from being zero in the divisions below.
    if (d < 1e-12 || d > r1 + r2 + 1e-9 || d < std::fabs(r1 - r2) - 1e-9) return 0;
    // Distance from a's centre to the common chord: radii 5 and 5 with d = 6 give along = 3 and h
    // = 4.
    const double along = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    const double ux = (b.centre.x - a.centre.x) / d, uy = (b.centre.y - a.centre.y) / d;
    const TPointEx mid(a.centre.x + ux * along, a.centre.y + uy * along, z);
    if (h < 1e-9) {
        out[0] = mid;
        return 1;
    }
    out[0] = TPointEx(mid.x - uy * h, mid.y + ux * h, z);
    out[1] = TPointEx(mid.x + uy * h, mid.y - ux * h, z);
    return 2;
}

// Half the integral of x dy - y dx over the stretch, so the terms of a closed chain add up to its
// signed area. A full counterclockwise circle of radius 2 has p equal to q and gives 0.5 * 4 * 2
// pi = 4 pi.
double AreaTerm(const TOffsetSegment& s, double from, double to)
{
    const TPointEx p = s.PointAt(from), q = s.PointAt(to);
    if (!s.arc) return 0.5 * (p.x * q.y - q.x * p.y);
    const double sweep = Turn(s) * (to - from) / s.radius;
    return 0.5 * (s.centre.x * (q.y - p.y) - s.centre.y * (q.x - p.x) + s.radius * s.radius * sweep);
}

TOffsetBox BoxOf(const TOffsetSegment& s)
{
    const TPointEx p = s.Start(), q = s.End();
    TOffsetBox box{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    if (!s.arc) return box;
    // The circle's extreme points that the span passes.
    const double a0 = s.originAngle + Turn(s) * s.t0 / s.radius;
    const double sweep = s.Length() / s.radius;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double a = quarter * Pi / 2;
        // Angle covered from the arc's start to this extreme, in its own direction.
        // Counterclockwise from 45 to 135 degrees, the top lies 45 on, within the sweep of 90,
        // while the right lies 315 on and is skipped.
        double travelled = std::fmod(Turn(s) * (a - a0), TwoPi);
        if (travelled < 0) travelled += TwoPi;
        if (travelled > sweep) continue;
        const double x = s.centre.x + s.radius * std::cos(a), y = s.centre.y + s.radius * std::sin(a);
        box.minX = std::min(box.minX, x);
        box.maxX = std::max(box.maxX, x);
        box.minY = std::min(box.minY, y);
        box.maxY = std::max(box.maxY, y);
    }
    return box;
}

double DistanceTo(const TOffsetSegment& s, const TPointEx& p)
{
    const double t = s.ParamOf(p);
    if (!s.arc) return Distance2D(p, s.PointAt(std::clamp(t, s.t0, s.t1)));
    if (t >= s.t0 && t <= s.t1) return std::fabs(Distance2D(p, s.centre) - s.radius);
    // Beyond the arc's span the nearest point is one of its ends.
    return std::min(Distance2D(p, s.Start()), Distance2D(p, s.End()));
}
