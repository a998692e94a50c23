#include "tests/support/PlaneChain.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace testsupport {
namespace {

constexpr double TwoPi = 6.283185307179586;
// Ends closer than this make a full circle; the canonical output has four
// decimals.
constexpr double SamePoint = 1e-3;

double Radius(const PlanePiece& arc) { return Distance(arc.start, arc.centre); }

double AngleOf(const PlanePiece& arc, PlanePoint p) { return std::atan2(p.y - arc.centre.y, p.x - arc.centre.x); }

// The angle an arc sweeps, always positive, full extra turns included.
double Sweep(const PlanePiece& arc)
{
    const bool ccw = arc.turn > 0;
    double sweep = AngleOf(arc, arc.end) - AngleOf(arc, arc.start);
    if (!ccw) sweep = -sweep;
    sweep = std::fmod(sweep, TwoPi);
    if (sweep < 0) sweep += TwoPi;
    if (Distance(arc.start, arc.end) < SamePoint) sweep = TwoPi;
    return sweep + (std::abs(arc.turn) - 1) * TwoPi;
}

} // namespace

double Distance(PlanePoint a, PlanePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

double PlanePiece::Length() const { return arc ? Radius(*this) * Sweep(*this) : Distance(start, end); }

PlanePoint PlanePiece::At(double t) const
{
    if (!arc) return {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t};
    const double a = AngleOf(*this, start) + (turn > 0 ? 1 : -1) * Sweep(*this) * t;
    const double r = Radius(*this);
    return {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
}

PlanePoint PlanePiece::TravelAt(double t) const
{
    if (!arc) {
        const double length = Distance(start, end);
        if (length == 0) return {0, 0};
        return {(end.x - start.x) / length, (end.y - start.y) / length};
    }
    const PlanePoint p = At(t);
    const double r = Radius(*this);
    const double ux = (p.x - centre.x) / r, uy = (p.y - centre.y) / r;
    return turn > 0 ? PlanePoint{-uy, ux} : PlanePoint{uy, -ux};
}

double DistanceToPiece(PlanePoint p, const PlanePiece& piece)
{
    if (!piece.arc) {
        const double dx = piece.end.x - piece.start.x, dy = piece.end.y - piece.start.y;
        const double squared = dx * dx + dy * dy;
        double t = squared > 0 ? ((p.x - piece.start.x) * dx + (p.y - piece.start.y) * dy) / squared : 0;
        t = std::clamp(t, 0.0, 1.0);
        return Distance(p, {piece.start.x + dx * t, piece.start.y + dy * t});
    }
    // On the arc's span the nearest point lies on the radius through p;
    // outside it, at one of the ends.
    const double sweep = Sweep(piece);
    const double ends = std::min(Distance(p, piece.start), Distance(p, piece.end));
    if (sweep >= TwoPi) return std::abs(Distance(p, piece.centre) - Radius(piece));
    double along = AngleOf(piece, p) - AngleOf(piece, piece.start);
    if (piece.turn < 0) along = -along;
    along = std::fmod(along, TwoPi);
    if (along < 0) along += TwoPi;
    if (along > sweep) return ends;
    return std::min(ends, std::abs(Distance(p, piece.centre) - Radius(piece)));
}

double DistanceToChain(PlanePoint p, const std::vector<PlanePiece>& chain)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (const PlanePiece& piece : chain) nearest = std::min(nearest, DistanceToPiece(p, piece));
    return nearest;
}

std::vector<PlanePoint> PointsAlong(const PlanePiece& piece, double step)
{
    const int pieces = std::max(1, int(std::ceil(piece.Length() / step)));
    std::vector<PlanePoint> points;
    points.reserve(std::size_t(pieces) + 1);
    for (int i = 0; i <= pieces; ++i) points.push_back(piece.At(double(i) / pieces));
    return points;
}

} // namespace testsupport
