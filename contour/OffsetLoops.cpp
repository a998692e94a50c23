// Cutting the loops out of a raw offset chain: split it where it crosses
// itself, drop the parts that come nearer the source than the distance, and
// follow the rest through the crossings.
#include "contour/OffsetChain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double Tol = GeomTolerance;
constexpr int64_t MaxCells = 64;  // a box over more cells is checked against all

bool Overlap(const TOffsetBox& a, const TOffsetBox& b, double margin)
{
    return a.minX <= b.maxX + margin && b.minX <= a.maxX + margin && a.minY <= b.maxY + margin &&
        b.minY <= a.maxY + margin;
}

// A grid of square cells over the boxes of a set of pieces, stored as one
// list of members per cell, cell after cell.
class BoxGrid {
public:
    BoxGrid(const std::vector<TOffsetSegment>& pieces, double minimumCell) : boxes_(pieces.size())
    {
        const std::size_t n = pieces.size();
        double extent = 0;
        TOffsetBox all{1e300, 1e300, -1e300, -1e300};
        for (std::size_t i = 0; i < n; ++i) {
            const TOffsetBox& b = boxes_[i] = BoxOf(pieces[i]);
            extent += std::max(b.maxX - b.minX, b.maxY - b.minY);
            all = {std::min(all.minX, b.minX), std::min(all.minY, b.minY), std::max(all.maxX, b.maxX),
                   std::max(all.maxY, b.maxY)};
        }
        if (n == 0) all = {0, 0, 0, 0};
        cell_ = std::max({extent / double(std::max<std::size_t>(n, 1)), minimumCell, 100 * Tol});
        // No more cells than a few per piece.
        const double width = all.maxX - all.minX + 2 * Tol, height = all.maxY - all.minY + 2 * Tol;
        const double budget = 4.0 * double(n) + 1024;
        if ((width / cell_ + 1) * (height / cell_ + 1) > budget)
            cell_ = std::max(cell_, std::sqrt(width * height / budget) * 1.01 + std::max(width, height) / budget);
        originX_ = all.minX - Tol;
        originY_ = all.minY - Tol;
        nx_ = int64_t(width / cell_) + 1;
        ny_ = int64_t(height / cell_) + 1;

        std::vector<int64_t> span(n * 4);
        offsets_.assign(std::size_t(nx_ * ny_ + 1), 0);
        for (std::size_t i = 0; i < n; ++i) {
            const TOffsetBox& b = boxes_[i];
            int64_t* r = &span[i * 4];
            r[0] = CellX(b.minX - Tol), r[1] = CellX(b.maxX + Tol), r[2] = CellY(b.minY - Tol), r[3] = CellY(b.maxY + Tol);
            if ((r[1] - r[0] + 1) * (r[3] - r[2] + 1) > MaxCells) {
                large_.push_back(int(i));
                r[1] = r[0] - 1;  // in no cell
                continue;
            }
            for (int64_t cx = r[0]; cx <= r[1]; ++cx)
                for (int64_t cy = r[2]; cy <= r[3]; ++cy) ++offsets_[std::size_t(cy * nx_ + cx + 1)];
        }
        for (std::size_t c = 1; c < offsets_.size(); ++c) offsets_[c] += offsets_[c - 1];
        items_.resize(std::size_t(offsets_.back()));
        std::vector<int64_t> fill(offsets_.begin(), offsets_.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const int64_t* r = &span[i * 4];
            for (int64_t cx = r[0]; cx <= r[1]; ++cx)
                for (int64_t cy = r[2]; cy <= r[3]; ++cy) items_[std::size_t(fill[std::size_t(cy * nx_ + cx)]++)] = int(i);
        }
        stamp_.assign(n, 0);
    }

    int64_t CellX(double x) const { return std::clamp(int64_t(std::floor((x - originX_) / cell_)), int64_t(0), nx_ - 1); }
    int64_t CellY(double y) const { return std::clamp(int64_t(std::floor((y - originY_) / cell_)), int64_t(0), ny_ - 1); }
    int64_t CellOf(double x, double y) const { return CellY(y) * nx_ + CellX(x); }
    int64_t CellCount() const { return nx_ * ny_; }
    // The members of a cell.
    const int* Begin(int64_t cell) const { return items_.data() + offsets_[std::size_t(cell)]; }
    const int* End(int64_t cell) const { return items_.data() + offsets_[std::size_t(cell + 1)]; }

    const TOffsetBox& Box(int i) const { return boxes_[i]; }
    const std::vector<int>& Large() const { return large_; }

    // Whether f(i) holds for a piece whose box comes within `reach` of p;
    // each piece is asked once.
    template <class F>
    bool AnyNear(const TPointEx& p, double reach, F&& f)
    {
        ++query_;
        for (int i : large_)
            if (f(i)) return true;
        const int64_t x0 = CellX(p.x - reach), x1 = CellX(p.x + reach);
        const int64_t y0 = CellY(p.y - reach), y1 = CellY(p.y + reach);
        for (int64_t cy = y0; cy <= y1; ++cy)
            for (int64_t cx = x0; cx <= x1; ++cx)
                for (const int* i = Begin(cy * nx_ + cx); i != End(cy * nx_ + cx); ++i) {
                    if (stamp_[std::size_t(*i)] == query_) continue;
                    stamp_[std::size_t(*i)] = query_;
                    const TOffsetBox& b = boxes_[std::size_t(*i)];
                    const double dx = std::max({b.minX - p.x, p.x - b.maxX, 0.0});
                    const double dy = std::max({b.minY - p.y, p.y - b.maxY, 0.0});
                    if (dx * dx + dy * dy < reach * reach && f(*i)) return true;
                }
        return false;
    }

private:
    std::vector<TOffsetBox> boxes_;
    double cell_ = 1, originX_ = 0, originY_ = 0;
    int64_t nx_ = 1, ny_ = 1;
    std::vector<int64_t> offsets_;
    std::vector<int> items_;
    std::vector<int> large_;
    std::vector<uint32_t> stamp_;
    uint32_t query_ = 0;
};

// A source element prepared for distance tests without trigonometry: a
// segment, or an arc as its centre, radius and the counterclockwise sector
// from `from` to `to` (both relative to the centre).
struct Shape {
    bool arc;
    TPointEx a, b;  // segment ends; arc: the sector's first and last radius
    TPointEx centre;
    double radius;
    bool wide;      // the sector is more than a half turn
};

Shape ShapeOf(const TOffsetSegment& s)
{
    Shape shape{s.arc, s.Start(), s.End(), s.centre, s.radius, false};
    if (!s.arc) return shape;
    if (s.dir == 1) std::swap(shape.a, shape.b);  // clockwise: the same sector, read the other way
    shape.a = shape.a - s.centre;
    shape.b = shape.b - s.centre;
    shape.wide = s.Length() > Pi * s.radius;
    return shape;
}

double Square(double v) { return v * v; }

// Whether p lies nearer the element than limit.
bool Nearer(const Shape& s, const TPointEx& p, double limit)
{
    const double limit2 = limit * limit;
    if (!s.arc) {
        const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        return Square(p.x - s.a.x - dx * t) + Square(p.y - s.a.y - dy * t) < limit2;
    }
    const TPointEx w(p.x - s.centre.x, p.y - s.centre.y, 0);
    const bool inSector = s.wide ? !(CrossProduct2D(s.b, w) > 0 && CrossProduct2D(w, s.a) > 0)
                                 : (CrossProduct2D(s.a, w) >= 0 && CrossProduct2D(w, s.b) >= 0);
    if (inSector) return std::fabs(std::sqrt(w.x * w.x + w.y * w.y) - s.radius) < limit;
    return Square(w.x - s.a.x) + Square(w.y - s.a.y) < limit2 || Square(w.x - s.b.x) + Square(w.y - s.b.y) < limit2;
}

struct Crossing {
    int i, j;       // i < j
    double ti, tj;  // the parameters on each
};

// Where an end of one piece lies on another between its ends: that one is
// split there, so that the offset may turn onto it (two pieces that meet
// end to middle, or run along one another, cross nowhere).
struct Touch {
    int piece;
    double t;
};

bool Inside(const TOffsetSegment& s, double t) { return t > s.t0 + Tol && t < s.t1 - Tol; }

void CrossPair(const std::vector<TOffsetSegment>& pieces, int i, int j, std::vector<Crossing>& out,
               std::vector<Touch>& touches)
{
    TPointEx points[2];
    const int count = SupportCrossings(pieces[i], pieces[j], points);
    for (int k = 0; k < count; ++k) {
        const double ti = pieces[i].ParamOf(points[k]), tj = pieces[j].ParamOf(points[k]);
        if (Inside(pieces[i], ti) && Inside(pieces[j], tj)) out.push_back({i, j, ti, tj});
    }
    for (const auto& [on, other] : {std::pair(i, j), std::pair(j, i)}) {
        for (const TPointEx& end : {pieces[other].Start(), pieces[other].End()}) {
            const double t = pieces[on].ParamOf(end);
            if (Inside(pieces[on], t) && DistanceTo(pieces[on], end) <= Tol) touches.push_back({on, t});
        }
    }
}

// Every crossing of two pieces away from their ends, and every end that
// touches another piece: each pair is tested in the one cell where the
// overlap of their boxes begins.
void FindCrossings(const std::vector<TOffsetSegment>& pieces, std::vector<Crossing>& crossings,
                   std::vector<Touch>& touches)
{
    const BoxGrid grid(pieces, 0);
    for (int64_t cell = 0; cell < grid.CellCount(); ++cell) {
        for (const int* a = grid.Begin(cell); a != grid.End(cell); ++a) {
            for (const int* b = a + 1; b != grid.End(cell); ++b) {
                const int i = std::min(*a, *b), j = std::max(*a, *b);
                const TOffsetBox &bi = grid.Box(i), &bj = grid.Box(j);
                if (!Overlap(bi, bj, Tol)) continue;
                const double ox = std::max(bi.minX, bj.minX) - Tol, oy = std::max(bi.minY, bj.minY) - Tol;
                if (grid.CellOf(ox, oy) != cell) continue;
                CrossPair(pieces, i, j, crossings, touches);
            }
        }
    }
    const int n = int(pieces.size());
    std::vector<bool> isLarge(n, false);
    for (int i : grid.Large()) isLarge[i] = true;
    for (int i : grid.Large())
        for (int j = 0; j < n; ++j)
            if (j != i && (!isLarge[j] || j > i) && Overlap(grid.Box(i), grid.Box(j), Tol))
                CrossPair(pieces, std::min(i, j), std::max(i, j), crossings, touches);
}

// A stretch of one piece between two cuts or its ends.
struct Part {
    int piece;
    double t0, t1;
    int endCrossing = -1;  // -1: ends at a touch or where the piece ends
    int following = -1;    // the part after it on its piece
    bool valid = false;
    int next = -1;
};

struct Cut {
    double t;
    int crossing;  // -1: a touch
};

// Where the offset meets itself too near an end of a piece to tell which
// way it goes on, a valid part leads nowhere and another, that nothing
// leads into, starts at the same place: the one continues with the other,
// the nearest first.
void LinkLooseEnds(std::vector<Part>& parts, const std::vector<TOffsetSegment>& pieces, std::vector<int>& leadIn)
{
    constexpr double Reach = 10 * Tol;
    struct Start {
        double x, y;
        int part;
    };
    std::vector<Start> starts;
    std::vector<int> ends;
    for (int p = 0; p < int(parts.size()); ++p) {
        if (!parts[p].valid) continue;
        if (parts[p].next < 0) ends.push_back(p);
        if (leadIn[p] == 0) {
            const TPointEx at = pieces[parts[p].piece].PointAt(parts[p].t0);
            starts.push_back({at.x, at.y, p});
        }
    }
    if (ends.empty() || starts.empty()) return;
    // By x, so that each end looks only at the starts within reach of it.
    std::sort(starts.begin(), starts.end(),
              [](const Start& a, const Start& b) { return a.x != b.x ? a.x < b.x : a.part < b.part; });
    for (int e : ends) {
        const TPointEx at = pieces[parts[e].piece].PointAt(parts[e].t1);
        auto it = std::lower_bound(starts.begin(), starts.end(), at.x - Reach,
                                   [](const Start& s, double x) { return s.x < x; });
        int best = -1;
        double nearest = Reach;
        for (; it != starts.end() && it->x <= at.x + Reach; ++it) {
            if (it->part == e || leadIn[it->part] > 0) continue;
            const double d = std::hypot(at.x - it->x, at.y - it->y);
            if (d < nearest) {
                nearest = d;
                best = it->part;
            }
        }
        if (best < 0) continue;
        parts[e].next = best;
        ++leadIn[best];
    }
}

// Follows the valid parts from `first` while they lead on, marking them.
std::vector<int> Follow(int first, const std::vector<Part>& parts, std::vector<bool>& visited)
{
    std::vector<int> run;
    for (int p = first; p >= 0 && !visited[p]; p = parts[p].next) {
        visited[p] = true;
        run.push_back(p);
    }
    return run;
}

// The pieces of a run of parts: stretches of one piece that follow each
// other become one again, and pieces too short to keep go (their
// neighbours meet within the tolerance).
std::vector<TOffsetSegment> PiecesOf(const std::vector<int>& run, const std::vector<Part>& parts,
                                     const std::vector<TOffsetSegment>& pieces)
{
    std::vector<TOffsetSegment> kept;
    int previous = -1;
    for (int p : run) {
        const Part& part = parts[p];
        if (previous >= 0 && parts[previous].piece == part.piece && parts[previous].t1 == part.t0) {
            kept.back().t1 = part.t1;
        } else {
            kept.push_back(pieces[part.piece]);
            kept.back().t0 = part.t0;
            kept.back().t1 = part.t1;
        }
        previous = p;
    }
    kept.erase(std::remove_if(kept.begin(), kept.end(), [](const TOffsetSegment& s) { return s.Length() <= Tol; }),
               kept.end());
    return kept;
}

} // namespace

TOffsetRuns TraceOffset(const std::vector<TOffsetSegment>& pieces, const std::vector<TOffsetSegment>& source,
                        bool closed, double distance)
{
    const int n = int(pieces.size());
    std::vector<Crossing> crossings;
    std::vector<Touch> touches;
    FindCrossings(pieces, crossings, touches);

    // Split every piece at its crossings and where other pieces touch it.
    std::vector<std::vector<Cut>> cuts(n);
    for (int c = 0; c < int(crossings.size()); ++c) {
        cuts[crossings[c].i].push_back({crossings[c].ti, c});
        cuts[crossings[c].j].push_back({crossings[c].tj, c});
    }
    // A touch where the piece is cut already adds nothing.
    std::sort(touches.begin(), touches.end(),
              [](const Touch& a, const Touch& b) { return a.piece != b.piece ? a.piece < b.piece : a.t < b.t; });
    for (const Touch& t : touches) {
        const std::vector<Cut>& on = cuts[t.piece];
        if (std::none_of(on.begin(), on.end(), [&](const Cut& c) { return std::fabs(c.t - t.t) <= Tol; }))
            cuts[t.piece].push_back({t.t, -1});
    }
    std::vector<Part> parts;
    std::vector<int> firstPart(n);
    // Per crossing, the part that leaves it on its earlier and on its later piece.
    std::vector<int> leaveI(crossings.size(), -1), leaveJ(crossings.size(), -1);
    for (int i = 0; i < n; ++i) {
        std::sort(cuts[i].begin(), cuts[i].end(),
                  [](const Cut& a, const Cut& b) { return a.t != b.t ? a.t < b.t : a.crossing < b.crossing; });
        firstPart[i] = int(parts.size());
        double from = pieces[i].t0;
        int startCrossing = -1;
        for (std::size_t k = 0; k <= cuts[i].size(); ++k) {
            Part part{i, from, k < cuts[i].size() ? cuts[i][k].t : pieces[i].t1};
            part.endCrossing = k < cuts[i].size() ? cuts[i][k].crossing : -1;
            if (k < cuts[i].size()) part.following = int(parts.size()) + 1;
            if (startCrossing >= 0) (crossings[startCrossing].i == i ? leaveI : leaveJ)[startCrossing] = int(parts.size());
            parts.push_back(part);
            from = part.t1;
            startCrossing = part.endCrossing;
        }
    }

    // A part of the true offset lies the distance from the source, no nearer.
    BoxGrid near(source, distance);
    std::vector<Shape> shapes;
    shapes.reserve(source.size());
    for (const TOffsetSegment& s : source) shapes.push_back(ShapeOf(s));
    const double limit = distance - 1e-6 * std::max(1.0, distance);
    for (Part& part : parts) {
        const TPointEx mid = pieces[part.piece].PointAt((part.t0 + part.t1) / 2);
        part.valid = !near.AnyNear(mid, limit, [&](int s) { return Nearer(shapes[std::size_t(s)], mid, limit); });
    }

    // Through a crossing the offset changes over to the other piece; past
    // a touch, or the end of a piece, it goes on along its way.
    const int count = int(parts.size());
    for (int p = 0; p < count; ++p) {
        Part& part = parts[p];
        if (!part.valid) continue;
        if (part.endCrossing < 0) {
            int following = part.following;
            if (following < 0) {
                const bool wraps = part.piece + 1 == n;
                following = wraps ? (closed ? firstPart[0] : -1) : firstPart[part.piece + 1];
            }
            part.next = following >= 0 && parts[following].valid ? following : -1;
            continue;
        }
        const Crossing& c = crossings[part.endCrossing];
        const bool onI = c.i == part.piece;
        const int across = onI ? leaveJ[part.endCrossing] : leaveI[part.endCrossing];
        const int along = onI ? leaveI[part.endCrossing] : leaveJ[part.endCrossing];
        if (across >= 0 && parts[across].valid)
            part.next = across;
        else if (along >= 0 && parts[along].valid)
            part.next = along;
    }

    // Paths start where nothing leads in; what is left runs in loops.
    std::vector<int> leadIn(count, 0);
    for (const Part& part : parts)
        if (part.next >= 0) ++leadIn[part.next];
    LinkLooseEnds(parts, pieces, leadIn);
    std::vector<bool> visited(count, false);
    std::vector<std::vector<int>> paths, loops;
    for (int p = 0; p < count; ++p)
        if (parts[p].valid && leadIn[p] == 0) paths.push_back(Follow(p, parts, visited));
    for (int p = 0; p < count; ++p) {
        if (!parts[p].valid || visited[p]) continue;
        std::vector<int> run = Follow(p, parts, visited);
        (parts[run.back()].next == run.front() ? loops : paths).push_back(std::move(run));
    }

    TOffsetRuns runs;
    for (std::vector<int>& loop : loops) {
        // Begin where the source begins.
        const auto first = std::min_element(loop.begin(), loop.end(), [&](int a, int b) {
            return parts[a].piece != parts[b].piece ? parts[a].piece < parts[b].piece : parts[a].t0 < parts[b].t0;
        });
        std::rotate(loop.begin(), first, loop.end());
        std::vector<TOffsetSegment> kept = PiecesOf(loop, parts, pieces);
        if (!kept.empty()) runs.loops.push_back(std::move(kept));
    }
    for (const std::vector<int>& path : paths) {
        std::vector<TOffsetSegment> kept = PiecesOf(path, parts, pieces);
        if (!kept.empty()) runs.paths.push_back(std::move(kept));
    }
    return runs;
}

void RemoveLoops(std::vector<TOffsetSegment>& pieces, const std::vector<TOffsetSegment>& source, bool closed,
                 int orientation, double distance)
{
    TOffsetRuns runs = TraceOffset(pieces, source, closed, distance);
    std::vector<TOffsetSegment>* chosen = nullptr;
    double best = 0;
    if (closed) {
        for (std::vector<TOffsetSegment>& loop : runs.loops) {
            const double area = ChainArea(loop);
            if (area * orientation > best) {
                best = area * orientation;
                chosen = &loop;
            }
        }
    } else {
        for (std::vector<TOffsetSegment>& path : runs.paths) {
            double length = 0;
            for (const TOffsetSegment& s : path) length += s.Length();
            if (length > best) {
                best = length;
                chosen = &path;
            }
        }
    }
    if (chosen)
        pieces = std::move(*chosen);
    else
        pieces.clear();
}
