#include "tests/support/PlaneChain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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

// The plain root: hypot's care for overflow costs much in the measures that
// take millions of distances, and no drawing comes near it.
double Distance(PlanePoint a, PlanePoint b)
{
    const double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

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

PlaneArea::PlaneArea(std::vector<std::vector<PlanePiece>> loops, bool outside)
    : loops_(std::move(loops)), outside_(outside)
{
    for (const auto& loop : loops_)
        for (const PlanePiece& piece : loop) {
            if (!piece.arc) {
                rising_.push_back({piece.start, piece.end, false, {}, 0, 0});
                continue;
            }
            // Cut where the arc passes its top or its bottom.
            const double r = Radius(piece), sweep = Sweep(piece), dir = piece.turn > 0 ? 1 : -1;
            const double a0 = AngleOf(piece, piece.start);
            const double half = TwoPi / 2;
            double t = std::fmod(dir * (half / 2 - a0), half);
            if (t < 0) t += half;
            if (t < 1e-12) t += half;
            PlanePoint from = piece.start;
            double fromT = 0;
            auto add = [&](PlanePoint to, double toT) {
                const double mid = a0 + dir * (fromT + toT) / 2;
                rising_.push_back({from, to, true, piece.centre, r, std::cos(mid) >= 0 ? 1.0 : -1.0});
                from = to;
                fromT = toT;
            };
            for (; t < sweep - 1e-12; t += half) {
                const double up = std::sin(a0 + dir * t) > 0 ? 1 : -1;
                add({piece.centre.x, piece.centre.y + up * r}, t);
            }
            add(piece.end, sweep);
        }
}

double PlaneArea::Rising::XAt(double y) const
{
    if (!arc) return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    const double dy = y - centre.y;
    return centre.x + side * std::sqrt(std::max(0.0, radius * radius - dy * dy));
}

std::vector<double> PlaneArea::CrossingsAt(double y) const
{
    std::vector<double> xs;
    // Each piece counts from its lower end up to, not at, its upper end: a
    // corner where the chain goes on up or down is crossed once.
    for (const Rising& piece : rising_)
        if ((piece.a.y <= y && y < piece.b.y) || (piece.b.y <= y && y < piece.a.y)) xs.push_back(piece.XAt(y));
    std::sort(xs.begin(), xs.end());
    return xs;
}

bool PlaneArea::Contains(PlanePoint p) const
{
    bool inside = outside_;
    for (double x : CrossingsAt(p.y))
        if (x > p.x) inside = !inside;
    return inside;
}

std::vector<PlanePiece> PlaneArea::Pieces() const
{
    std::vector<PlanePiece> pieces;
    for (const auto& loop : loops_) pieces.insert(pieces.end(), loop.begin(), loop.end());
    return pieces;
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
