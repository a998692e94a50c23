/*
 * Flattens lines and arcs into short straight pieces and answers how near the closest piece lies
 * to a point or to another piece. The grid sorts piece indexes into square cells once, when it is
 * built; a query then visits the cells its box touches, widened by the reach, and measures exactly
 * what it finds there. Both queries go through one cell walk that marks the pieces it has seen, so
 * they change the grid and two of them cannot run on one grid at the same time.
 */
#include "tasks/SegmentGrid.h"

#include <algorithm>
#include <cmath>

namespace {

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The point of s nearest (px, py).
TPointEx Foot(double px, double py, const TPlaneSegment& s)
{
    const double dx = s.bx - s.ax, dy = s.by - s.ay, len2 = dx * dx + dy * dy;
    // Clamping keeps the foot on the piece: for (0,0) to (10,0) and the point (12,3), t is 1.2,
    // becomes 1, and the foot is (10,0). A piece of no length would divide by zero, so its first
    // end serves.
    const double t = len2 > 0 ? std::clamp(((px - s.ax) * dx + (py - s.ay) * dy) / len2, 0.0, 1.0) : 0.0;
    return TPointEx(s.ax + t * dx, s.ay + t * dy, 0);
}

double PointToSegment(double px, double py, const TPlaneSegment& s)
{
    const TPointEx f = Foot(px, py, s);
    return std::hypot(px - f.x, py - f.y);
}

} // namespace

double SegmentDistance(const TPlaneSegment& s, const TPlaneSegment& t)
{
    const double rx = s.bx - s.ax, ry = s.by - s.ay, qx = t.bx - t.ax, qy = t.by - t.ay;
    const double denom = Cross(rx, ry, qx, qy);
    // Parallel pieces and pieces of no length give 0 here and go on to the end points, which also
    // find 0 for overlapping ones.
    if (denom != 0) {
        const double u = Cross(t.ax - s.ax, t.ay - s.ay, qx, qy) / denom;
        const double v = Cross(t.ax - s.ax, t.ay - s.ay, rx, ry) / denom;
        if (u >= 0 && u <= 1 && v >= 0 && v <= 1) return 0;
    }
    // Pieces that do not cross are nearest at an end of one of them, so four distances are enough.
    return std::min({PointToSegment(s.ax, s.ay, t), PointToSegment(s.bx, s.by, t), PointToSegment(t.ax, t.ay, s),
                     PointToSegment(t.bx, t.by, s)});
}

std::vector<TPlaneSegment> StraightPieces(const std::vector<TOffsetSegment>& pieces, double sag)
{
    std::vector<TPlaneSegment> out;
    for (const TOffsetSegment& p : pieces) {
        int n = 1;
        if (p.arc && p.radius > sag) {
            // The angle whose chord stands off the arc by sag. With radius 10 and sag 0.1 it is
            // about 0.283, so a half circle takes 12 pieces.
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

TSegmentGrid::TSegmentGrid(std::vector<TPlaneSegment> segments, double cell) : segments_(std::move(segments))
{
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const TPlaneSegment& s : segments_) {
        x0 = std::min({x0, s.ax, s.bx});
        y0 = std::min({y0, s.ay, s.by});
        x1 = std::max({x1, s.ax, s.bx});
        y1 = std::max({y1, s.ay, s.by});
    }
    if (segments_.empty()) x0 = y0 = x1 = y1 = 0;
    const double budget = 4.0 * double(segments_.size()) + 1024;
    // A large drawing raises the cell size: 1000 pieces over 100 by 100 have a budget of 5024, so
    // a cell of 0.5 grows to about 1.41.
    cell_ = std::max({cell, std::sqrt((x1 - x0 + 1e-9) * (y1 - y0 + 1e-9) / budget), 1e-9});
    originX_ = x0;
    originY_ = y0;
    nx_ = int64_t((x1 - x0) / cell_) + 1;
    ny_ = int64_t((y1 - y0) / cell_) + 1;
    cells_.assign(std::size_t(nx_ * ny_), {});
    for (int i = 0; i < int(segments_.size()); ++i) {
        const TPlaneSegment& s = segments_[std::size_t(i)];
        const int64_t cx0 = X(std::min(s.ax, s.bx)), cx1 = X(std::max(s.ax, s.bx));
        const int64_t cy0 = Y(std::min(s.ay, s.by)), cy1 = Y(std::max(s.ay, s.by));
        // A piece whose box covers 64 cells is still entered in each; one of 9 by 8 goes to the
        // list that every query reads.
        if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 64) {
            large_.push_back(i);
            continue;
        }
        for (int64_t cy = cy0; cy <= cy1; ++cy)
            for (int64_t cx = cx0; cx <= cx1; ++cx) cells_[std::size_t(cy * nx_ + cx)].push_back(i);
    }
    stamp_.assign(segments_.size(), 0);
}

int64_t TSegmentGrid::X(double x) const
{
    // A coordinate outside the grid takes the border column. That can only add pieces to look at,
    // since each caller measures the distance itself.
    return std::clamp(int64_t(std::floor((x - originX_) / cell_)), int64_t(0), nx_ - 1);
}

int64_t TSegmentGrid::Y(double y) const
{
    return std::clamp(int64_t(std::floor((y - originY_) / cell_)), int64_t(0), ny_ - 1);
}

template <typename Look>
void TSegmentGrid::Near(double x0, double y0, double x1, double y1, double reach, Look look)
{
    // A new number makes all earlier stamps stale without clearing them; the stamps start at 0 and
    // the first query is 1.
    ++query_;
    auto once = [&](int i) {
        if (stamp_[std::size_t(i)] == query_) return;
        stamp_[std::size_t(i)] = query_;
        look(segments_[std::size_t(i)]);
    };
    for (int i : large_) once(i);
    const int64_t cx0 = X(x0 - reach), cx1 = X(x1 + reach);
    const int64_t cy0 = Y(y0 - reach), cy1 = Y(y1 + reach);
    for (int64_t cy = cy0; cy <= cy1; ++cy)
        for (int64_t cx = cx0; cx <= cx1; ++cx)
            for (int i : cells_[std::size_t(cy * nx_ + cx)]) once(i);
}

double TSegmentGrid::Nearest(const TPlaneSegment& s, double reach)
{
    double best = reach;
    Near(std::min(s.ax, s.bx), std::min(s.ay, s.by), std::max(s.ax, s.bx), std::max(s.ay, s.by), reach,
         [&](const TPlaneSegment& piece) { best = std::min(best, SegmentDistance(s, piece)); });
    return best;
}

bool TSegmentGrid::NearestPoint(const TPointEx& p, double reach, TPointEx& at)
{
    double best = reach;
    bool found = false;
    Near(p.x, p.y, p.x, p.y, reach, [&](const TPlaneSegment& s) {
        const TPointEx f = Foot(p.x, p.y, s);
        const double d = std::hypot(p.x - f.x, p.y - f.y);
        // A piece at exactly the reach counts as found, and among equally near ones the last
        // looked at wins. Without a find, the caller's point is left untouched.
        if (d > best) return;
        best = d;
        at = f;
        found = true;
    });
    return found;
}
