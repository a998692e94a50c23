#include "tasks/PocketUnreached.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct Segment {
    double ax, ay, bx, by;
};

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

double PointToSegment(double px, double py, const Segment& s)
{
    const double dx = s.bx - s.ax, dy = s.by - s.ay, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((px - s.ax) * dx + (py - s.ay) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - s.ax - t * dx, py - s.ay - t * dy);
}

double SegmentToSegment(const Segment& s, const Segment& t)
{
    const double rx = s.bx - s.ax, ry = s.by - s.ay, qx = t.bx - t.ax, qy = t.by - t.ay;
    const double denom = Cross(rx, ry, qx, qy);
    if (denom != 0) {
        const double u = Cross(t.ax - s.ax, t.ay - s.ay, qx, qy) / denom;
        const double v = Cross(t.ax - s.ax, t.ay - s.ay, rx, ry) / denom;
        if (u >= 0 && u <= 1 && v >= 0 && v <= 1) return 0;
    }
    return std::min({PointToSegment(s.ax, s.ay, t), PointToSegment(s.bx, s.by, t), PointToSegment(t.ax, t.ay, s),
                     PointToSegment(t.bx, t.by, s)});
}

// The passes as straight pieces no further than `sag` off them.
std::vector<Segment> Straight(const std::vector<TOffsetSegment>& passes, double sag)
{
    std::vector<Segment> out;
    for (const TOffsetSegment& p : passes) {
        int n = 1;
        if (p.arc && p.radius > sag) {
            const double angle = 2 * std::acos(1 - sag / p.radius);
            n = int(std::min(1e5, std::ceil(p.Length() / p.radius / angle)));
            n = std::max(n, 1);
        }
        TPointEx from = p.Start();
        for (int i = 1; i <= n; ++i) {
            const TPointEx to = p.PointAt(p.t0 + p.Length() * i / n);
            out.push_back({from.x, from.y, to.x, to.y});
            from = to;
        }
    }
    return out;
}

// The pieces by square cells of their boxes; a piece over many cells is
// looked at by every query.
class SegmentGrid {
public:
    SegmentGrid(const std::vector<Segment>& segments, double cell) : segments_(segments)
    {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const Segment& s : segments) {
            x0 = std::min({x0, s.ax, s.bx});
            y0 = std::min({y0, s.ay, s.by});
            x1 = std::max({x1, s.ax, s.bx});
            y1 = std::max({y1, s.ay, s.by});
        }
        if (segments.empty()) x0 = y0 = x1 = y1 = 0;
        const double budget = 4.0 * double(segments.size()) + 1024;
        cell_ = std::max({cell, std::sqrt((x1 - x0 + 1e-9) * (y1 - y0 + 1e-9) / budget), 1e-9});
        originX_ = x0;
        originY_ = y0;
        nx_ = int64_t((x1 - x0) / cell_) + 1;
        ny_ = int64_t((y1 - y0) / cell_) + 1;
        cells_.assign(std::size_t(nx_ * ny_), {});
        for (int i = 0; i < int(segments.size()); ++i) {
            const Segment& s = segments[std::size_t(i)];
            const int64_t cx0 = X(std::min(s.ax, s.bx)), cx1 = X(std::max(s.ax, s.bx));
            const int64_t cy0 = Y(std::min(s.ay, s.by)), cy1 = Y(std::max(s.ay, s.by));
            if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 64) {
                large_.push_back(i);
                continue;
            }
            for (int64_t cy = cy0; cy <= cy1; ++cy)
                for (int64_t cx = cx0; cx <= cx1; ++cx) cells_[std::size_t(cy * nx_ + cx)].push_back(i);
        }
        stamp_.assign(segments.size(), 0);
    }

    // The nearest distance from s to a piece, as far as `reach`: reach when
    // none is nearer.
    double Nearest(const Segment& s, double reach)
    {
        ++query_;
        double best = reach;
        auto look = [&](int i) {
            if (stamp_[std::size_t(i)] == query_) return;
            stamp_[std::size_t(i)] = query_;
            best = std::min(best, SegmentToSegment(s, segments_[std::size_t(i)]));
        };
        for (int i : large_) look(i);
        const int64_t cx0 = X(std::min(s.ax, s.bx) - reach), cx1 = X(std::max(s.ax, s.bx) + reach);
        const int64_t cy0 = Y(std::min(s.ay, s.by) - reach), cy1 = Y(std::max(s.ay, s.by) + reach);
        for (int64_t cy = cy0; cy <= cy1; ++cy)
            for (int64_t cx = cx0; cx <= cx1; ++cx)
                for (int i : cells_[std::size_t(cy * nx_ + cx)]) look(i);
        return best;
    }

private:
    int64_t X(double x) const { return std::clamp(int64_t(std::floor((x - originX_) / cell_)), int64_t(0), nx_ - 1); }
    int64_t Y(double y) const { return std::clamp(int64_t(std::floor((y - originY_) / cell_)), int64_t(0), ny_ - 1); }

    const std::vector<Segment>& segments_;
    double cell_ = 1, originX_ = 0, originY_ = 0;
    int64_t nx_ = 1, ny_ = 1;
    std::vector<std::vector<int>> cells_;
    std::vector<int> large_;
    std::vector<uint32_t> stamp_;
    uint32_t query_ = 0;
};

// Whether the element is reached: some stretch of it, short enough to
// judge by one nearest distance, lies within reach of a pass.
bool Reached(const TOffsetSegment& element, SegmentGrid& passes, double reach, double corner, double sag, double piece)
{
    const double length = element.Length();
    double from = element.t0 + corner, to = element.t1 - corner;
    if (!(to > from)) from = to = element.t0 + length / 2;
    int n = int(std::min(1e5, std::ceil((to - from) / piece)));
    if (element.arc && element.radius > sag) {
        const double angle = 2 * std::acos(1 - sag / element.radius);
        n = std::max(n, int(std::min(1e5, std::ceil((to - from) / element.radius / angle))));
    }
    n = std::max(n, 1);
    TPointEx a = element.PointAt(from);
    for (int i = 1; i <= n; ++i) {
        const TPointEx b = element.PointAt(from + (to - from) * i / n);
        if (passes.Nearest({a.x, a.y, b.x, b.y}, reach + 1) <= reach) return true;
        a = b;
    }
    return false;
}

} // namespace

std::vector<TWallStretch> UnreachedWalls(const std::vector<TOffsetSegment>& outline,
                                         const std::vector<TOffsetSegment>& passes, double radius, double tolerance,
                                         double shortest)
{
    std::vector<TWallStretch> stretches;
    const std::size_t n = outline.size();
    if (passes.empty() || n == 0 || !(radius > 0)) return stretches;
    const std::vector<Segment> straight = Straight(passes, tolerance / 2);
    SegmentGrid passGrid(straight, radius);
    const double reach = radius + tolerance;
    // Where a pass turns round a corner of the wall at the radius, it
    // comes within reach of the corner's elements this far from the corner.
    const double corner = std::sqrt(2 * radius * tolerance + tolerance * tolerance) * 1.01 + 1e-9;
    std::vector<bool> reached(n);
    for (std::size_t i = 0; i < n; ++i)
        reached[i] = Reached(outline[i], passGrid, reach, corner, tolerance / 2, radius / 4);

    // Runs of elements not reached, round the outline from a reached one.
    std::size_t start = 0;
    while (start < n && !reached[start]) ++start;
    if (start == n) start = 0;
    for (std::size_t k = 0; k < n;) {
        const std::size_t i = (start + k) % n;
        if (reached[i]) {
            ++k;
            continue;
        }
        TWallStretch stretch;
        stretch.from = outline[i].Start();
        std::size_t last = i;
        while (k < n && !reached[(start + k) % n]) {
            last = (start + k) % n;
            stretch.length += outline[last].Length();
            ++k;
        }
        stretch.to = outline[last].End();
        if (stretch.length > shortest) stretches.push_back(stretch);
    }
    return stretches;
}
