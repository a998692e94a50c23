/*
 * Computes crossings, distances and side tests from the stored A, B, C of lines and the centre and
 * radius of arcs. The formulas treat (B, -A) as the line's direction and (A, B) as its normal.
 * IntersectArcs reduces two circles to one line for IntersectLineArc, while IntersectArcsBySide
 * works in a rotated frame instead.
 */
#include "geometry/Intersections.h"

#include <cmath>

bool IntersectLines(TLineObject& a, TLineObject& b, TPointEx& out)
{
    const double det = a.A * b.B - a.B * b.A;
    if (std::fabs(det) < GeomTolerance) return false;
    // C is refreshed from the points, A and B are used as stored. With a from (0,0) to (1,0) and b
    // from (2,0) to (2,1), det is 1, C becomes 0 and 2, and the crossing is (2,0).
    a.C = a.start.x * a.end.y - a.end.x * a.start.y;
    b.C = b.start.x * b.end.y - b.end.x * b.start.y;
    out = TPointEx((a.B * b.C - a.C * b.B) / det, (a.C * b.A - a.A * b.C) / det, a.end.z);
    return true;
}

double SignedDistance(const TLineObject& line, const TPointEx& p)
{
    const double n = std::sqrt(line.A * line.A + line.B * line.B);
    if (n == 0) return 0;
    return (-line.A * p.x - line.B * p.y - line.C) / n;
}

TPointEx PerpendicularFoot(const TLineObject& line, const TPointEx& p)
{
    const double n2 = line.A * line.A + line.B * line.B;
    if (n2 == 0) return TPointEx(0, 0, 0);
    const double t = line.B * p.x - line.A * p.y;
    return TPointEx((line.B * t - line.A * line.C) / n2, (-line.A * t - line.B * line.C) / n2, 0);
}

bool IsOppositeDirection(const TLineObject& a, const TLineObject& b)
{
    if (a.A != 0 && b.A != 0 && (a.A < 0) != (b.A < 0)) return true;
    return a.B != 0 && b.B != 0 && (a.B < 0) != (b.B < 0);
}

bool IntersectLineArc(const TArcObject& arc, TLineObject& line, TPointEx& p1, TPointEx& p2, bool keepEquation)
{
    if (!keepEquation) line.C = line.start.x * line.end.y - line.end.x * line.start.y;
    const double A = line.A, B = line.B, C = line.C;
    const TPointEx& c = arc.centre;
    const double dd = A * c.x + B * c.y + C;
    const double n2 = A * A + B * B;
    if (n2 < GeomTolerance) return false;
    if (std::fabs(dd / std::sqrt(n2)) > arc.radius) return false;
    // h is half the chord times the length of (A, B). Radius 5 around the origin and the line A =
    // 0, B = 1, C = -3 give h2 = 25 - 9 = 16, so the points are (4,3) and (-4,3).
    const double h2 = arc.radius * arc.radius * n2 - dd * dd;
    const double h = h2 >= GeomTolerance ? std::sqrt(h2) : 0;
    const double e = B * c.x - A * c.y;
    auto pointAt = [&](double s) { return TPointEx((B * s - A * C) / n2, (-A * s - B * C) / n2, arc.start.z); };
    p1 = pointAt(e + h);
    p2 = pointAt(e - h);
    return true;
}

bool IntersectArcs(const TArcObject& a1, const TArcObject& a2, TPointEx& p1, TPointEx& p2)
{
    const TPointEx &c1 = a1.centre, &c2 = a2.centre;
    // Subtracting the two circle equations leaves this line. It has no points, so without
    // keepEquation its C would be overwritten. Circles sharing a centre give A = B = 0, which
    // IntersectLineArc rejects.
    TLineObject radical(2 * (c2.x - c1.x), 2 * (c2.y - c1.y),
                        a2.radius * a2.radius + c1.x * c1.x + c1.y * c1.y - c2.x * c2.x - c2.y * c2.y
                            - a1.radius * a1.radius);
    return IntersectLineArc(a1, radical, p1, p2, true);
}

bool IntersectArcsBySide(const TArcObject& a1, const TArcObject& a2, TPointEx& out, int side)
{
    const double r1 = a1.radius, r2 = a2.radius;
    const double d = Distance2D(a1.centre, a2.centre);
    if (!(d >= GeomTolerance && d <= r1 + r2 && std::fabs(r1 - r2) <= d)) return false;
    const double phi = NormalAngle(a1.centre, a2.centre);
    // Distance from the first centre to the chord through both crossings: radii 5 and 5 at d = 6
    // give a = 3 and h = 4.
    const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    // Touching circles can round r1² - a² to just below zero.
    const double h = std::sqrt(std::fmax(0.0, r1 * r1 - a * a));
    // Local y runs from the first centre towards the second.
    const TPointEx P1 = RotatePoint(a1.centre, TPointEx(h, a, 0), 1, phi);
    const TPointEx P2 = RotatePoint(a1.centre, TPointEx(-h, a, 0), 1, phi);
    if (side == 0)
        out = P1.x < P2.x ? P1 : P2;
    else
        out = P1.x > P2.x ? P1 : P2;
    return true;
}

bool IsPointOnLeft(const TArcObject& arc, const TPointEx& p)
{
    const TPointEx &s = arc.start, &e = arc.end;
    return arc.dir * ((e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x)) > GeomTolerance;
}
