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

PlanePoint NearestOnPiece(PlanePoint p, const PlanePiece& piece)
{
    if (!piece.arc) {
        const double dx = piece.end.x - piece.start.x, dy = piece.end.y - piece.start.y;
        const double squared = dx * dx + dy * dy;
        double t = squared > 0 ? ((p.x - piece.start.x) * dx + (p.y - piece.start.y) * dy) / squared : 0;
        t = std::clamp(t, 0.0, 1.0);
        return {piece.start.x + dx * t, piece.start.y + dy * t};
    }
    // On the arc's span the nearest point lies on the radius through p (any
    // point of the circle from its centre); outside it, at one of the ends.
    const PlanePoint end = Distance(p, piece.start) <= Distance(p, piece.end) ? piece.start : piece.end;
    const double fromCentre = Distance(p, piece.centre), r = Radius(piece);
    const PlanePoint onRadius = fromCentre > 0 ? PlanePoint{piece.centre.x + (p.x - piece.centre.x) * r / fromCentre,
                                                            piece.centre.y + (p.y - piece.centre.y) * r / fromCentre}
                                               : piece.start;
    const double sweep = Sweep(piece);
    if (sweep >= TwoPi) return onRadius;
    double along = AngleOf(piece, p) - AngleOf(piece, piece.start);
    if (piece.turn < 0) along = -along;
    along = std::fmod(along, TwoPi);
    if (along < 0) along += TwoPi;
    if (along > sweep) return end;
    return Distance(p, end) < std::abs(fromCentre - r) ? end : onRadius;
}

double DistanceToPiece(PlanePoint p, const PlanePiece& piece) { return Distance(p, NearestOnPiece(p, piece)); }

PlaneArea::PlaneArea(std::vector<std::vector<PlanePiece>> loops, bool outside)
    : loops_(std::move(loops)), outside_(outside)
{
    for (std::size_t k = 0; k < loops_.size(); ++k)
        for (const PlanePiece& piece : loops_[k]) {
            const int loop = int(k);
            if (!piece.arc) {
                rising_.push_back({piece.start, piece.end, false, {}, 0, 0, loop});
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
                rising_.push_back({from, to, true, piece.centre, r, std::cos(mid) >= 0 ? 1.0 : -1.0, loop});
                from = to;
                fromT = toT;
            };
            for (; t < sweep - 1e-12; t += half) {
                const double up = std::sin(a0 + dir * t) > 0 ? 1 : -1;
                add({piece.centre.x, piece.centre.y + up * r}, t);
            }
            // A whole turn closes where it began, though its end be a
            // rounding off its start.
            add(sweep >= TwoPi && std::abs(piece.turn) == 1 ? piece.start : piece.end, sweep);
        }
    if (rising_.empty()) return;
    double low = 1e300, high = -1e300;
    for (const Rising& piece : rising_) {
        low = std::min({low, piece.a.y, piece.b.y});
        high = std::max({high, piece.a.y, piece.b.y});
    }
    const std::size_t count = std::max<std::size_t>(1, rising_.size() / 4);
    bandLow_ = low;
    bandHeight_ = std::max((high - low) / double(count), 1e-9);
    bands_.assign(count, {});
    for (std::size_t i = 0; i < rising_.size(); ++i) {
        const Rising& piece = rising_[i];
        const auto band = [&](double y) {
            return std::size_t(std::clamp(std::floor((y - bandLow_) / bandHeight_), 0.0, double(count - 1)));
        };
        const std::size_t from = band(std::min(piece.a.y, piece.b.y)), to = band(std::max(piece.a.y, piece.b.y));
        for (std::size_t b = from; b <= to; ++b) bands_[b].push_back(int(i));
    }
}

double PlaneArea::Rising::XAt(double y) const
{
    if (!arc) return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    const double dy = y - centre.y;
    return centre.x + side * std::sqrt(std::max(0.0, radius * radius - dy * dy));
}

PlaneArea PlaneArea::Pocket(std::vector<PlanePiece> outline, std::vector<std::vector<PlanePiece>> islands,
                           bool outside)
{
    islands.insert(islands.begin(), std::move(outline));
    PlaneArea area(std::move(islands), outside);
    area.outlineLessIslands_ = true;
    return area;
}

std::vector<double> PlaneArea::CrossingsAt(double y) const
{
    // Each piece counts from its lower end up to, not at, its upper end: a
    // corner where the chain goes on up or down is crossed once.
    auto crosses = [y](const Rising& piece) {
        return (piece.a.y <= y && y < piece.b.y) || (piece.b.y <= y && y < piece.a.y);
    };
    std::vector<double> xs;
    // Only the pieces of the band the row runs in can cross it.
    static const std::vector<int> none;
    const double at = std::floor((y - bandLow_) / bandHeight_);
    const std::vector<int>& near = bands_.empty() || at < -1 || at > double(bands_.size())
                                       ? none
                                       : bands_[std::size_t(std::clamp(at, 0.0, double(bands_.size() - 1)))];
    if (!outlineLessIslands_) {
        for (int i : near)
            if (crosses(rising_[std::size_t(i)])) xs.push_back(rising_[std::size_t(i)].XAt(y));
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    // The outline's spans on the row, less every island's: each loop's
    // crossings in pairs, the islands' spans joined where they overlap.
    std::vector<double> outer;
    std::vector<std::pair<double, double>> held;
    std::vector<std::vector<double>> byLoop(loops_.size());
    for (int i : near) {
        const Rising& piece = rising_[std::size_t(i)];
        if (crosses(piece)) byLoop[std::size_t(piece.loop)].push_back(piece.XAt(y));
    }
    for (std::size_t k = 0; k < byLoop.size(); ++k) {
        std::vector<double>& loop = byLoop[k];
        std::sort(loop.begin(), loop.end());
        if (k == 0)
            outer = loop;
        else
            for (std::size_t i = 0; i + 1 < loop.size(); i += 2) held.emplace_back(loop[i], loop[i + 1]);
    }
    std::sort(held.begin(), held.end());
    for (std::size_t i = 0; i + 1 < outer.size(); i += 2) {
        double from = outer[i];
        const double to = outer[i + 1];
        for (const auto& [lo, hi] : held) {
            if (hi <= from || lo >= to) continue;
            if (lo > from) xs.insert(xs.end(), {from, lo});
            from = std::max(from, hi);
            if (from >= to) break;
        }
        if (from < to) xs.insert(xs.end(), {from, to});
    }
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

namespace {

// A box round the piece: an arc's whole circle where it is large.
void BoxOf(const PlanePiece& piece, double& x0, double& y0, double& x1, double& y1)
{
    x0 = std::min(piece.start.x, piece.end.x), x1 = std::max(piece.start.x, piece.end.x);
    y0 = std::min(piece.start.y, piece.end.y), y1 = std::max(piece.start.y, piece.end.y);
    if (!piece.arc) return;
    const double r = Radius(piece);
    x0 = std::min(x0, piece.centre.x - r), x1 = std::max(x1, piece.centre.x + r);
    y0 = std::min(y0, piece.centre.y - r), y1 = std::max(y1, piece.centre.y + r);
}

} // namespace

PieceIndex::PieceIndex(const std::vector<PlanePiece>& pieces) : pieces_(pieces)
{
    if (pieces.empty()) return;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const PlanePiece& piece : pieces) {
        double a, b, c, d;
        BoxOf(piece, a, b, c, d);
        x0 = std::min(x0, a), y0 = std::min(y0, b), x1 = std::max(x1, c), y1 = std::max(y1, d);
    }
    // About two pieces to a cell of the box.
    const double area = std::max((x1 - x0) * (y1 - y0), 1e-12);
    cell_ = std::max({std::sqrt(2 * area / double(pieces.size())), (x1 - x0) / 2048, (y1 - y0) / 2048, 1e-9});
    left_ = x0;
    bottom_ = y0;
    nx_ = int(std::floor((x1 - x0) / cell_)) + 1;
    ny_ = int(std::floor((y1 - y0) / cell_)) + 1;
    std::vector<std::vector<int>> cells(std::size_t(nx_) * std::size_t(ny_));
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        double a, b, c, d;
        BoxOf(pieces[k], a, b, c, d);
        const int i0 = int((a - left_) / cell_), i1 = std::min(nx_ - 1, int((c - left_) / cell_));
        const int j0 = int((b - bottom_) / cell_), j1 = std::min(ny_ - 1, int((d - bottom_) / cell_));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) cells[std::size_t(j) * std::size_t(nx_) + std::size_t(i)].push_back(int(k));
    }
    first_.reserve(cells.size() + 1);
    for (const std::vector<int>& cell : cells) {
        first_.push_back(int(listed_.size()));
        listed_.insert(listed_.end(), cell.begin(), cell.end());
    }
    first_.push_back(int(listed_.size()));
}

PieceIndex::Nearest PieceIndex::NearestTo(PlanePoint p) const
{
    Nearest nearest;
    auto consider = [&](int k) {
        const double distance = DistanceToPiece(p, pieces_[std::size_t(k)]);
        if (distance < nearest.distance || (distance == nearest.distance && k < nearest.index)) nearest = {distance, k};
    };
    if (pieces_.empty()) return nearest;
    // The cell the point is in, or the nearest one; the rings of cells round
    // it, until no piece further out can come nearer.
    const double fx = (p.x - left_) / cell_, fy = (p.y - bottom_) / cell_;
    const int ci = int(std::clamp(std::floor(fx), 0.0, double(nx_ - 1)));
    const int cj = int(std::clamp(std::floor(fy), 0.0, double(ny_ - 1)));
    const double ox = std::max({0.0, -fx, fx - nx_}) * cell_, oy = std::max({0.0, -fy, fy - ny_}) * cell_;
    const double outside = ox * ox + oy * oy;
    const int rings = std::max(nx_, ny_);
    for (int k = 0; k <= rings; ++k) {
        for (int j = cj - k; j <= cj + k; ++j) {
            if (j < 0 || j >= ny_) continue;
            const bool edge = j == cj - k || j == cj + k;
            for (int i = ci - k; i <= ci + k; i += edge ? 1 : 2 * k) {
                if (i >= 0 && i < nx_) {
                    const std::size_t cell = std::size_t(j) * std::size_t(nx_) + std::size_t(i);
                    for (int n = first_[cell]; n < first_[cell + 1]; ++n) consider(listed_[std::size_t(n)]);
                }
                if (k == 0) break;
            }
        }
        // Every cell not yet looked at lies more than k cells off the
        // point's cell (the nearest cell to a point outside them all): a
        // piece there is no nearer than k cells, beside the way in from
        // outside.
        const double ring = double(k) * cell_;
        if (nearest.distance * nearest.distance <= outside + ring * ring) break;
    }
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
