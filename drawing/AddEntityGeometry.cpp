/*
 * Computes a line, arc or circle from up to four parameters, the current start point and the
 * current direction, giving plain numbers rather than drawing entities. ComputeEntity hands copies
 * of the state and record to the calculation for the kind and stores them back only on success, so
 * a refused input changes nothing. Arcs are mostly reduced to finding a centre, often where two
 * lines cross, after which a shared tail derives the end point and direction. Angles are in
 * degrees, counterclockwise from the X axis.
 */
#include "drawing/AddEntityGeometry.h"

#include "geometry/ArcObject.h"

#include <cmath>
#include <optional>

namespace {

// One tolerance for several quantities: lengths, angles in degrees, the sine in Intersect and a
// squared distance in CircleThroughThreePoints.
constexpr double Tol = 0.001;
constexpr double DegPerRad = 57.29577951308232;

struct P {
    double x, y;
};

bool Coincide(P a, P b) { return std::fabs(a.x - b.x) <= Tol && std::fabs(a.y - b.y) <= Tol; }

// Direction from a to b in degrees; none when they coincide.
std::optional<double> Direction(P a, P b)
{
    // Callers rely on the empty result to refuse degenerate input. Otherwise the angle lies
    // between -180 and 180.
    if (Coincide(a, b)) return std::nullopt;
    return std::atan2(b.y - a.y, b.x - a.x) * DegPerRad;
}

// A line as a point and a unit direction.
struct Line {
    P at;
    double dx, dy;
};

std::optional<P> Intersect(const Line& a, const Line& b)
{
    // With unit directions this is the sine of the angle between the lines, so nearly parallel
    // lines give no point. Example: from (0,0) along X and from (5,3) along Y, det is 1, t is 5
    // and the crossing is (5,0).
    const double det = a.dx * b.dy - a.dy * b.dx;
    if (std::fabs(det) <= Tol) return std::nullopt;
    const double t = ((b.at.x - a.at.x) * b.dy - (b.at.y - a.at.y) * b.dx) / det;
    return P{a.at.x + a.dx * t, a.at.y + a.dy * t};
}

// The perpendicular bisector of a and b (which must not coincide).
Line Bisector(P a, P b)
{
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    return {{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}, -(b.y - a.y) / len, (b.x - a.x) / len};
}

// The line through p perpendicular to the direction of `degrees`.
Line Perpendicular(P p, double degrees)
{
    const double r = degrees / DegPerRad;
    return {p, -std::sin(r), std::cos(r)};
}

double Distance(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool ComputeLine(int type, const double a[4], TAddEntityState& s, TEntityRecord& out)
{
    const P start{s.startX, s.startY};
    P end{};
    // A slope of 90 or 270 (either sign) has no y for a given x, one of 0 or
    // 180 no x for a given y.
    auto byX = [&](double angle, double x) {
        // fmod keeps the sign, so -450 becomes -90; hence the absolute values in the test. The
        // angle sets a line, not a side: from (0,0), 225 degrees and x = 10 give (10,10), and the
        // direction stored afterwards is 45.
        const double A = std::fmod(angle, 360);
        const double dx = x - start.x;
        if (std::fabs(std::fabs(A) - 90) == 0 || std::fabs(std::fabs(A) - 270) == 0 || dx == 0) return false;
        end = {x, start.y + std::tan(A / DegPerRad) * dx};
        return true;
    };
    auto byY = [&](double angle, double y) {
        const double A = std::fmod(angle, 360);
        const double dy = y - start.y;
        if (A == 0 || std::fabs(A) == 180 || dy == 0) return false;
        end = {start.x + dy / std::tan(A / DegPerRad), y};
        return true;
    };
    auto byLength = [&](double angle, double length) {
        if (length <= 0) return false;
        end = {start.x + length * std::cos(angle / DegPerRad), start.y + length * std::sin(angle / DegPerRad)};
        return true;
    };
    bool ok = false;
    switch (type) {
    case 0: end = {a[0], a[1]}, ok = true; break;
    case 1: ok = byX(a[0], a[1]); break;
    case 2: ok = byY(a[0], a[1]); break;
    case 3: ok = byLength(a[0], a[1]); break;
    case 4: end = {start.x + a[0], start.y + a[1]}, ok = true; break;
    case 5: ok = byX(s.tangent, a[0]); break;
    case 6: ok = byY(s.tangent, a[0]); break;
    case 7: ok = byLength(s.tangent, a[0]); break;
    default: break;
    }
    if (!ok) return false;
    // Taken from the two points rather than from the typed angle, which also refuses a line too
    // short to have a direction.
    const std::optional<double> direction = Direction(start, end);
    if (!direction) return false;
    out.kind = AddLine;
    out.p[0] = start.x, out.p[1] = start.y, out.p[2] = end.x, out.p[3] = end.y, out.p[4] = 0;
    s.startX = end.x, s.startY = end.y;
    s.tangent = *direction;
    return true;
}

bool ComputeArc(int type, const double a[4], bool ccw, TAddEntityState& s, TEntityRecord& out)
{
    const P S{s.startX, s.startY};
    std::optional<P> centre;
    P E{};
    double startAngle = 0, endAngle = 0, radius = 0;
    // From the centre: the angles at S and E, the new start point on the
    // circle at the end angle, and the direction of travel there.
    auto finish = [&](bool raise) {
        const std::optional<double> sa = Direction(*centre, S), ea = Direction(*centre, E);
        if (!sa || !ea) return false;
        startAngle = *sa, endAngle = *ea;
        // Raised angles lie between 0 and 360, which the sweep test for three points needs.
        if (raise) {
            if (startAngle < 0) startAngle += 360;
            if (endAngle < 0) endAngle += 360;
        }
        return true;
    };
    switch (type) {
    case 0: {
        const P I{a[0], a[1]};
        E = {a[2], a[3]};
        if (Coincide(S, I) || Coincide(S, E)) return false;
        // The centre is equally far from all three points. If they lie on one line, the bisectors
        // are parallel and there is no arc.
        centre = Intersect(Bisector(S, I), Bisector(S, E));
        if (!centre || !finish(true)) return false;
        double i = *Direction(*centre, I);
        if (i < 0) i += 360;
        const double st = startAngle, en = endAngle;
        // The second half covers a sweep through 0: from 350 to 20, a point at 5 passes by i <=
        // en. If the intermediate point is not on the side the chosen direction travels, the arc
        // is refused, not reversed.
        const bool onCcwSweep = (st < en && st <= i && i <= en) || (en < st && (st <= i || i <= en));
        if (onCcwSweep != ccw) return false;
        break;
    }
    case 1:
        centre = P{a[0], a[1]};
        E = {a[2], a[3]};
        // A typed centre must be equally far from both ends, within the tolerance.
        if (std::fabs(Distance(*centre, S) - Distance(*centre, E)) > Tol || !finish(true)) return false;
        break;
    case 2: {
        E = {a[1], a[2]};
        // No arc of that radius reaches from S to E.
        if (Coincide(S, E) || std::fabs(a[0]) < Distance(S, E) / 2 - Tol) return false;
        const TArcObject arc(TPointEx(S.x, S.y, 0), TPointEx(E.x, E.y, 0), a[0], ccw ? -1 : 1, TArcObject::PlaneXY,
                             false);
        out.kind = AddArc;
        out.p[0] = arc.centre.x, out.p[1] = arc.centre.y, out.p[2] = arc.radius;
        // TArcObject holds radians and the record holds degrees. This case returns here, as its
        // centre and angles are already complete.
        out.p[3] = arc.startAngle * DegPerRad, out.p[4] = arc.endAngle * DegPerRad;
        s.startX = E.x, s.startY = E.y;
        return true;
    }
    case 3:
    case 4: {
        const double D = type == 3 ? a[0] : s.tangent;
        E = type == 3 ? P{a[1], a[2]} : P{a[0], a[1]};
        if (Coincide(S, E)) return false;
        // The centre lies at right angles to the starting direction and equally far from both
        // ends. From (0,0) heading 0 to (10,10), it is (0,10). An end straight ahead makes the
        // lines parallel and is refused.
        centre = Intersect(Perpendicular(S, D), Bisector(S, E));
        if (!centre || !finish(false)) return false;
        break;
    }
    case 5:
    case 6: {
        double T = std::fabs(a[0]);
        if (T < Tol || T > 360 - Tol) return false;
        // The typed sign is dropped above; the direction buttons alone decide which way the arc
        // turns.
        if (!ccw) T = -T;
        if (type == 5) {
            E = {a[1], a[2]};
            const std::optional<double> chord = Direction(S, E);
            if (!chord) return false;
            // The starting direction differs from the chord by half the central angle. For a chord
            // at 45 and 90 degrees counterclockwise it is 0.
            centre = Intersect(Perpendicular(S, *chord - T / 2), Bisector(S, E));
            if (!centre || !finish(false)) return false;
        } else {
            centre = P{a[1], a[2]};
            const std::optional<double> sa = Direction(*centre, S);
            if (!sa) return false;
            startAngle = *sa;
            // No end point is given, so it follows from the angle; the sum may leave the range 0
            // to 360.
            endAngle = startAngle + T;
        }
        break;
    }
    default: return false;
    }
    radius = Distance(*centre, S);
    const P next{centre->x + radius * std::cos(endAngle / DegPerRad), centre->y + radius * std::sin(endAngle / DegPerRad)};
    const std::optional<double> inward = Direction(next, *centre);
    if (!inward) return false;
    out.kind = AddArc;
    out.p[0] = centre->x, out.p[1] = centre->y, out.p[2] = radius, out.p[3] = startAngle, out.p[4] = endAngle;
    s.startX = next.x, s.startY = next.y;
    // Travel at the end runs a right angle from the radius, turned by the
    // arc's direction.
    s.tangent = ccw ? *inward - 90 : *inward + 90;
    return true;
}

// The circle through three points: centre and radius.
bool CircleThroughThreePoints(P a, P b, P c, P& centre, double& radius)
{
    auto square = [](P u, P v) { return (u.x - v.x) * (u.x - v.x) + (u.y - v.y) * (u.y - v.y); };
    // Squared distances, so points closer than about 0.032 are refused. Equal first and last
    // points need no test: their bisectors coincide and Intersect finds nothing.
    if (square(a, b) < Tol || square(b, c) < Tol) return false;
    const std::optional<P> found = Intersect(Bisector(a, b), Bisector(b, c));
    if (!found) return false;
    centre = *found;
    radius = Distance(centre, a);
    return true;
}

} // namespace

int ComputeEntity(int kind, int type, const double a[4], bool ccw, TAddEntityState& state, TEntityRecord& out)
{
    TAddEntityState next = state;
    TEntityRecord record;
    bool ok = false;
    if (kind == AddLine) {
        ok = ComputeLine(type, a, next, record);
    } else if (kind == AddArc) {
        ok = ComputeArc(type, a, ccw, next, record);
        // Start and end at one angle is a full circle, which is the circle's.
        if (ok && std::fabs(record.p[3] - record.p[4]) < Tol) return 280;
    } else if (kind == AddCircle) {
        record.kind = AddCircle;
        if (type == 1) {
            record.p[0] = a[0], record.p[1] = a[1], record.p[2] = a[2];
            // A circle leaves the state alone, so the next entity starts from the same point and
            // direction.
            ok = a[0] > 0;
        } else {
            P centre{};
            double radius = 0;
            ok = CircleThroughThreePoints({state.startX, state.startY}, {a[0], a[1]}, {a[2], a[3]}, centre, radius);
            record.p[0] = radius, record.p[1] = centre.x, record.p[2] = centre.y;
        }
    }
    if (!ok) return 221;
    state = next;
    out = record;
    return 0;
}
