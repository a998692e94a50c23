#include "contour/OffsetChain.h"

#include "geometry/ArcObject.h"
#include "geometry/LineObject.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace {

constexpr double Tol = GeomTolerance;

// A chain element as it runs, before the offset.
std::optional<TOffsetSegment> SegmentOf(const TGeomObject& element)
{
    if (const auto* line = dynamic_cast<const TLineObject*>(&element)) return LineSegment(line->start, line->end);
    if (const auto* arc = dynamic_cast<const TArcObject*>(&element)) {
        if (arc->radius <= 0) return std::nullopt;
        return ArcSegment(arc->start, arc->end, arc->centre, arc->dir);
    }
    return std::nullopt;
}

// The element moved sideways. An arc moved towards its centre by more than
// its radius comes out through the centre, running the same way round on
// the far side: its points are still the distance from the arc. Nothing
// when the radius would vanish.
std::optional<TOffsetSegment> Offset(const TOffsetSegment& s, int side, double distance)
{
    const TPointEx corner = s.End();
    TOffsetSegment moved = s;
    if (!s.arc) {
        // The right-hand normal of travel is (dy, -dx).
        const double k = side * distance;
        moved.origin = TPointEx(s.origin.x + s.direction.y * k, s.origin.y - s.direction.x * k, s.origin.z);
    } else {
        // To the right of a counterclockwise arc is away from its centre.
        const double radius = s.radius + (s.dir == 1 ? -side : side) * distance;
        if (std::fabs(radius) <= Tol) return std::nullopt;
        const double scale = radius / s.radius;
        moved.radius = std::fabs(radius);
        moved.origin = TPointEx(s.centre.x + (s.origin.x - s.centre.x) * scale,
                                s.centre.y + (s.origin.y - s.centre.y) * scale, s.origin.z);
        if (radius < 0) moved.originAngle = s.originAngle + Pi;
        moved.t0 = s.t0 * std::fabs(scale);
        moved.t1 = s.t1 * std::fabs(scale);
    }
    moved.corner = corner;
    return moved;
}

// Joins the end of a to the start of b. Where they part, an arc about the
// point where their sources met: both ends lie the distance from it, and
// going round it on the offset's side from one to the other takes at most a
// half turn. Where they overlap, both end at their crossing nearest that
// point. Any other gap is closed by a straight piece that lies nearer the
// source than the distance, so that cutting the loops takes it out again.
std::optional<TOffsetSegment> Join(TOffsetSegment& a, TOffsetSegment& b, int side, double distance)
{
    const TPointEx p = a.End(), q = b.Start();
    if (PointsEqual(p, q)) return std::nullopt;
    const TPointEx& corner = a.corner;
    std::optional<TOffsetSegment> bridge;
    if (std::fabs(Distance2D(p, corner) - distance) < Tol && std::fabs(Distance2D(q, corner) - distance) < Tol) {
        TOffsetSegment round = ArcSegment(p, q, corner, side > 0 ? -1 : 1);
        if (round.Length() <= Pi * round.radius + Tol) bridge = round;
    }
    if (!bridge) {
        TPointEx points[2];
        const int count = SupportCrossings(a, b, points);
        double best = -1, ta = 0, tb = 0;
        for (int i = 0; i < count; ++i) {
            const double sa = a.ParamOf(points[i]), sb = b.ParamOf(points[i]);
            if (sa <= a.t0 + Tol || sa > a.t1 + Tol || sb < b.t0 - Tol || sb >= b.t1 - Tol) continue;
            const double d = Distance2D(points[i], corner);
            if (best < 0 || d < best) {
                best = d;
                ta = sa;
                tb = sb;
            }
        }
        if (best >= 0) {
            a.t1 = std::min(ta, a.t1);
            b.t0 = std::max(tb, b.t0);
            return std::nullopt;
        }
        bridge = LineSegment(p, q);
    }
    bridge->source = a.source;
    bridge->corner = q;
    return bridge;
}

} // namespace

double ChainArea(const std::vector<TOffsetSegment>& pieces)
{
    double area = 0;
    for (const TOffsetSegment& s : pieces) area += AreaTerm(s, s.t0, s.t1);
    return area;
}

namespace {

// The chain's elements as they run, and their offset before its loops are
// cut out: each element moved sideways and joined to the one before.
struct RawOffset {
    std::vector<TOffsetSegment> source;
    std::vector<TOffsetSegment> pieces;
};

RawOffset Raw(const std::vector<const TGeomObject*>& chain, bool closed, int side, double distance)
{
    RawOffset raw;
    std::vector<TOffsetSegment>& source = raw.source;
    source.reserve(chain.size());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (!chain[i]) continue;
        if (std::optional<TOffsetSegment> s = SegmentOf(*chain[i])) {
            s->source = int(i);
            source.push_back(*s);
        }
    }

    std::vector<TOffsetSegment> moved;
    moved.reserve(source.size());
    for (const TOffsetSegment& s : source)
        if (std::optional<TOffsetSegment> m = Offset(s, side, distance)) moved.push_back(*m);

    std::vector<TOffsetSegment>& pieces = raw.pieces;
    pieces.reserve(moved.size() * 2);
    for (std::size_t i = 0; i < moved.size(); ++i) {
        const bool last = i + 1 == moved.size();
        if (last && !closed) {
            pieces.push_back(moved[i]);
            break;
        }
        std::optional<TOffsetSegment> bridge = Join(moved[i], moved[last ? 0 : i + 1], side, distance);
        pieces.push_back(moved[i]);
        if (bridge) pieces.push_back(*bridge);
    }
    // The closing join may have moved the first element's start.
    if (closed && moved.size() > 1 && !pieces.empty()) pieces.front().t0 = moved.front().t0;
    return raw;
}

} // namespace

std::vector<TOffsetSegment> OffsetChain(const std::vector<const TGeomObject*>& chain, bool closed, int side,
                                        double distance)
{
    side = side < 0 ? -1 : 1;
    RawOffset raw = Raw(chain, closed, side, distance);
    const int orientation = closed ? (ChainArea(raw.source) >= 0 ? 1 : -1) : 0;
    if (raw.pieces.size() > 1) RemoveLoops(raw.pieces, raw.source, closed, orientation, distance);
    return raw.pieces;
}

std::vector<std::vector<TOffsetSegment>> OffsetLoops(const std::vector<const TGeomObject*>& chain, int side,
                                                     double distance, bool* broken)
{
    side = side < 0 ? -1 : 1;
    if (broken) *broken = false;
    RawOffset raw = Raw(chain, true, side, distance);
    if (raw.source.empty() || ChainArea(raw.source) == 0) return {};
    if (raw.pieces.size() == 1) {
        // One element alone closes only as a whole circle.
        const TOffsetSegment& only = raw.pieces.front();
        if (only.arc && std::fabs(only.Length() - TwoPi * only.radius) <= Tol) return {raw.pieces};
        if (broken) *broken = true;
        return {};
    }
    if (raw.pieces.empty()) return {};
    TOffsetRuns runs = TraceOffset(raw.pieces, raw.source, true, distance);
    if (broken) *broken = !runs.paths.empty();
    return std::move(runs.loops);
}

namespace {

// The polygon's corners without repeats: each has an edge of length to the
// next, the last to the first.
std::vector<TPointEx> DistinctCorners(const std::vector<TPointEx>& polygon)
{
    std::vector<TPointEx> p;
    for (const TPointEx& q : polygon)
        if (p.empty() || Distance2D(p.back(), q) > 0) p.push_back(q);
    while (p.size() > 1 && !(Distance2D(p.back(), p.front()) > 0)) p.pop_back();
    return p;
}

} // namespace

std::vector<TPointEx> PolygonSweep(const std::vector<TPointEx>& polygon, int side, double distance, int corners)
{
    side = side < 0 ? -1 : 1;
    std::vector<TPointEx> sweep;
    const std::vector<TPointEx> p = DistinctCorners(polygon);
    const std::size_t n = p.size();
    if (n < 3 || corners < 3) return sweep;
    const double step = TwoPi / corners;
    const double reach = distance / std::cos(step / 2);
    // The disk's polygon turned off the round angles a drawing's edges
    // run at: an edge parallel to a side of it would make the sweep run
    // along that side and back, a loop of no width.
    const double turned = step / Pi;
    // The disk's corner furthest in the direction of an edge's side.
    std::vector<int> toward(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TPointEx& a = p[i];
        const TPointEx& b = p[(i + 1) % n];
        const double dx = b.x - a.x, dy = b.y - a.y;
        // The right-hand normal of travel is (dy, -dx).
        const double angle = std::atan2(-dx * side, dy * side) - turned;
        toward[i] = int(std::lround(angle / step)) % corners;
        if (toward[i] < 0) toward[i] += corners;
    }
    const auto at = [&](const TPointEx& q, int k) {
        const double angle = k * step + turned;
        return TPointEx(q.x + reach * std::cos(angle), q.y + reach * std::sin(angle), q.z);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const TPointEx& a = p[i];
        const TPointEx& b = p[(i + 1) % n];
        const TPointEx& c = p[(i + 2) % n];
        sweep.push_back(at(a, toward[i]));
        sweep.push_back(at(b, toward[i]));
        // Round the corner b as the polygon turns there.
        const TPointEx u(b.x - a.x, b.y - a.y, 0), v(c.x - b.x, c.y - b.y, 0);
        const double cross = CrossProduct2D(u, v), dot = u.x * v.x + u.y * v.y;
        // Where the polygon runs back along itself, a line drawn there and
        // back, the disk goes round the line's end: the turn is a half turn
        // towards the side, whatever the sign of a cross product of 0.
        const double turn = cross == 0 && dot < 0 ? side * Pi : std::atan2(cross, dot);
        const int next = toward[(i + 1) % n];
        int steps = (next - toward[i]) % corners;
        if (steps < 0) steps += corners;
        // The way round the turn goes: as many of the disk's corners, the
        // other way round where it turns clockwise.
        if (turn < 0 && steps > 0) steps -= corners;
        for (int k = 1; k < std::abs(steps); ++k) sweep.push_back(at(b, toward[i] + (steps > 0 ? k : -k)));
    }
    return sweep;
}

int DiskCorners(double distance, double tolerance)
{
    if (!(distance > 0) || !(tolerance > 0)) return 8;
    return int(std::clamp(std::ceil(Pi / std::acos(distance / (distance + tolerance)) - 1e-9), 8.0, 1e5));
}

std::vector<TPointEx> OutsideSweep(const std::vector<TPointEx>& polygon, double distance, int corners)
{
    std::vector<TPointEx> p = DistinctCorners(polygon);
    if (p.size() < 3) return {};
    double area = 0, minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    std::size_t left = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const TPointEx& a = p[i];
        const TPointEx& b = p[(i + 1) % p.size()];
        area += (a.x - p[0].x) * (b.y - p[0].y) - (b.x - p[0].x) * (a.y - p[0].y);
        if (a.x < p[left].x) left = i;
        minX = std::min(minX, a.x), maxX = std::max(maxX, a.x), minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
    }
    // The frame runs counter-clockwise, the polygon inside it clockwise.
    if (area > 0) {
        std::reverse(p.begin(), p.end());
        left = p.size() - 1 - left;
    }
    const double margin = 2 * distance + 1 + (maxX - minX + maxY - minY) * 1e-3;
    const double x0 = minX - margin, x1 = maxX + margin, y0 = minY - margin, y1 = maxY + margin;
    const TPointEx& v = p[left];
    std::vector<TPointEx> outside = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, v.y, 0}};
    for (std::size_t i = 0; i <= p.size(); ++i) outside.push_back(p[(left + i) % p.size()]);
    outside.emplace_back(x0, v.y, 0);
    return PolygonSweep(outside, 1, distance, corners);
}
