/*
 * Supplies the plane angle, distance and rotation arithmetic behind the other geometry code.
 * Angles are in radians, and the quadrant is worked out by hand around atan, with near-axis
 * directions settled first so that no division by a tiny difference occurs.
 */
#include "geometry/PointEx.h"

#include <algorithm>
#include <cmath>

double TPointEx::Length(const TPointEx& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

TPointEx InterpolatePoints(const TPointEx& a, const TPointEx& b, double t)
{
    return {a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t, a.z * (1 - t) + b.z * t};
}

double Distance2D(const TPointEx& a, const TPointEx& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

double AngleBetweenVectors(const TPointEx& u, const TPointEx& v)
{
    const double norms = std::sqrt((u.x * u.x + u.y * u.y) * (v.x * v.x + v.y * v.y));
    if (norms == 0) return 0;
    // Rounding can push the cosine of (anti)parallel vectors just past +-1,
    // where acos has no value.
    const double cosine = std::clamp((u.x * v.x + u.y * v.y) / norms, -1.0, 1.0);
    return std::acos(cosine);
}

double GetVectorAngle(const TPointEx& c, const TPointEx& p)
{
    const double dx = p.x - c.x, dy = p.y - c.y;
    if (std::fabs(dx) < GeomTolerance) return p.y < c.y ? 3 * Pi / 2 : Pi / 2;
    if (std::fabs(dy) < GeomTolerance) return p.x < c.x ? Pi : 0;
    // The first-quadrant angle, then mirrored into the real quadrant: a direction of (-1,-1) gives
    // pi/4 and returns 5 pi/4.
    const double a = std::fabs(std::atan(dy / dx));
    if (p.x > c.x && p.y > c.y) return a;
    if (p.x < c.x && p.y > c.y) return Pi - a;
    if (p.x < c.x && p.y < c.y) return Pi + a;
    return TwoPi - a;
}

double NormalAngle(const TPointEx& a, const TPointEx& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (std::fabs(dy) <= GeomTolerance) return dx <= 0 ? Pi / 2 : -Pi / 2;
    double r = std::atan(-dx / dy);
    // atan cannot tell a downward direction from its opposite. For dx = 1, dy = -1 it gives pi/4,
    // and the half turn makes it -3 pi/4.
    if (dy < 0) r = r <= 0 ? r + Pi : r - Pi;
    return r;
}

double NormalizeAngle(double a)
{
    // Stepping by 2 pi would never end for an infinite angle and take
    // forever for a huge one; reduce those first.
    if (!std::isfinite(a)) return 0;
    // fmod keeps the sign, so a negative angle still needs the first loop below. The second loop
    // also catches a tiny negative angle that the addition rounds up to exactly 2 pi.
    if (std::fabs(a) > 64 * TwoPi) a = std::fmod(a, TwoPi);
    while (a < 0) a += TwoPi;
    while (a >= TwoPi) a -= TwoPi;
    return a;
}

TPointEx RotatePoint(const TPointEx& c, const TPointEx& p, int mode, double angle)
{
    const double cs = std::cos(angle), sn = std::sin(angle);
    if (mode == 0) {
        const double dx = p.x - c.x, dy = p.y - c.y;
        return {cs * dx + sn * dy, cs * dy - sn * dx, p.z};
    }
    // Here p is in local coordinates, so the centre is added after the turn. With the same c and
    // angle this undoes mode 0.
    if (mode == 1) return {cs * p.x - sn * p.y + c.x, sn * p.x + cs * p.y + c.y, p.z};
    return TPointEx::CoordinatesOf(p);
}
