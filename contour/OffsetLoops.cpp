// Cutting the loops out of a raw offset chain: split it where it crosses
// itself, drop the parts that come nearer the source than the distance, and
// follow the rest through the crossings.
#include "contour/OffsetChain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

constexpr double Tol = GeomTolerance;
constexpr int64_t MaxCells = 64;  // a box over more cells is checked against all

bool Overlap(const TOffsetBox& a, const TOffsetBox& b, double margin)
{
    return a.minX <= b.maxX + margin && b.minX <= a.maxX + margin && a.minY <= b.maxY + margin &&
        b.minY <= a.maxY + margin;
}

// A grid of square cells over the boxes of a set of pieces.
class BoxGrid {
public:
    BoxGrid(const std::vector<TOffsetSegment>& pieces, double minimumCell) : boxes_(pieces.size())
    {
        double extent = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            boxes_[i] = BoxOf(pieces[i]);
            extent += std::max(boxes_[i].maxX - boxes_[i].minX, boxes_[i].maxY - boxes_[i].minY);
        }
        cell_ = std::max({extent / double(std::max<std::size_t>(pieces.size(), 1)), minimumCell, 100 * Tol});
        cells_.reserve(pieces.size() * 2);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const TOffsetBox& b = boxes_[i];
            const int64_t x0 = Cell(b.minX - Tol), x1 = Cell(b.maxX + Tol);
            const int64_t y0 = Cell(b.minY - Tol), y1 = Cell(b.maxY + Tol);
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > MaxCells) {
                large_.push_back(int(i));
                continue;
            }
            for (int64_t cx = x0; cx <= x1; ++cx)
                for (int64_t cy = y0; cy <= y1; ++cy) cells_[Key(cx, cy)].push_back(int(i));
        }
    }

    int64_t Cell(double v) const { return int64_t(std::floor(v / cell_)); }
    static uint64_t Key(int64_t cx, int64_t cy) { return uint64_t(cx) * 0x9E3779B97F4A7C15ull ^ uint64_t(cy); }

    const TOffsetBox& Box(int i) const { return boxes_[i]; }
    const std::unordered_map<uint64_t, std::vector<int>>& Cells() const { return cells_; }
    const std::vector<int>& Large() const { return large_; }

    // Calls f(i) for every piece whose cell or large box may reach within
    // `reach` of p (a piece may come more than once).
    template <class F>
    bool AnyNear(const TPointEx& p, double reach, F&& f) const
    {
        for (int i : large_)
            if (f(i)) return true;
        const int64_t x0 = Cell(p.x - reach), x1 = Cell(p.x + reach);
        const int64_t y0 = Cell(p.y - reach), y1 = Cell(p.y + reach);
        for (int64_t cx = x0; cx <= x1; ++cx)
            for (int64_t cy = y0; cy <= y1; ++cy) {
                const auto found = cells_.find(Key(cx, cy));
                if (found == cells_.end()) continue;
                for (int i : found->second)
                    if (f(i)) return true;
            }
        return false;
    }

private:
    std::vector<TOffsetBox> boxes_;
    double cell_ = 1;
    std::unordered_map<uint64_t, std::vector<int>> cells_;
    std::vector<int> large_;
};

struct Crossing {
    int i, j;       // i < j
    double ti, tj;  // the parameters on each
};

bool Inside(const TOffsetSegment& s, double t) { return t > s.t0 + Tol && t < s.t1 - Tol; }

void CrossPair(const std::vector<TOffsetSegment>& pieces, int i, int j, std::vector<Crossing>& out)
{
    TPointEx points[2];
    const int count = SupportCrossings(pieces[i], pieces[j], points);
    for (int k = 0; k < count; ++k) {
        const double ti = pieces[i].ParamOf(points[k]), tj = pieces[j].ParamOf(points[k]);
        if (Inside(pieces[i], ti) && Inside(pieces[j], tj)) out.push_back({i, j, ti, tj});
    }
}

// Every crossing of two pieces away from their ends: each pair is tested in
// the one cell where the overlap of their boxes begins.
std::vector<Crossing> FindCrossings(const std::vector<TOffsetSegment>& pieces)
{
    const BoxGrid grid(pieces, 0);
    std::vector<Crossing> crossings;
    for (const auto& [cellKey, members] : grid.Cells()) {
        for (std::size_t a = 0; a < members.size(); ++a) {
            for (std::size_t b = a + 1; b < members.size(); ++b) {
                const int i = std::min(members[a], members[b]), j = std::max(members[a], members[b]);
                const TOffsetBox &bi = grid.Box(i), &bj = grid.Box(j);
                if (!Overlap(bi, bj, Tol)) continue;
                const double ox = std::max(bi.minX, bj.minX) - Tol, oy = std::max(bi.minY, bj.minY) - Tol;
                if (BoxGrid::Key(grid.Cell(ox), grid.Cell(oy)) != cellKey) continue;
                CrossPair(pieces, i, j, crossings);
            }
        }
    }
    const int n = int(pieces.size());
    std::vector<bool> isLarge(n, false);
    for (int i : grid.Large()) isLarge[i] = true;
    for (int i : grid.Large())
        for (int j = 0; j < n; ++j)
            if (j != i && (!isLarge[j] || j > i) && Overlap(grid.Box(i), grid.Box(j), Tol))
                CrossPair(pieces, std::min(i, j), std::max(i, j), crossings);
    return crossings;
}

// A stretch of one piece between two crossings or its ends.
struct Part {
    int piece;
    double t0, t1;
    int endCrossing = -1;  // -1: ends where the piece ends
    bool valid = false;
    int next = -1;
};

struct Cut {
    double t;
    int crossing;
};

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

} // namespace

void RemoveLoops(std::vector<TOffsetSegment>& pieces, const std::vector<TOffsetSegment>& source, bool closed,
                 int orientation, double distance)
{
    const int n = int(pieces.size());
    const std::vector<Crossing> crossings = FindCrossings(pieces);

    // Split every piece at its crossings.
    std::vector<std::vector<Cut>> cuts(n);
    for (int c = 0; c < int(crossings.size()); ++c) {
        cuts[crossings[c].i].push_back({crossings[c].ti, c});
        cuts[crossings[c].j].push_back({crossings[c].tj, c});
    }
    std::vector<Part> parts;
    std::vector<int> firstPart(n);
    // Per crossing, the part that leaves it on its earlier and on its later piece.
    std::vector<int> leaveI(crossings.size(), -1), leaveJ(crossings.size(), -1);
    for (int i = 0; i < n; ++i) {
        std::sort(cuts[i].begin(), cuts[i].end(), [](const Cut& a, const Cut& b) { return a.t < b.t; });
        firstPart[i] = int(parts.size());
        double from = pieces[i].t0;
        int startCrossing = -1;
        for (std::size_t k = 0; k <= cuts[i].size(); ++k) {
            Part part{i, from, k < cuts[i].size() ? cuts[i][k].t : pieces[i].t1};
            part.endCrossing = k < cuts[i].size() ? cuts[i][k].crossing : -1;
            if (startCrossing >= 0) (crossings[startCrossing].i == i ? leaveI : leaveJ)[startCrossing] = int(parts.size());
            parts.push_back(part);
            from = part.t1;
            startCrossing = part.endCrossing;
        }
    }

    // A part of the true offset lies the distance from the source, no nearer.
    const BoxGrid near(source, distance);
    const double limit = distance - 1e-6 * std::max(1.0, distance);
    for (Part& part : parts) {
        const TPointEx mid = pieces[part.piece].PointAt((part.t0 + part.t1) / 2);
        part.valid = !near.AnyNear(mid, distance, [&](int s) {
            const TOffsetBox& b = near.Box(s);
            const double dx = std::max({b.minX - mid.x, mid.x - b.maxX, 0.0});
            const double dy = std::max({b.minY - mid.y, mid.y - b.maxY, 0.0});
            return dx * dx + dy * dy < limit * limit && DistanceTo(source[s], mid) < limit;
        });
    }

    // Through a crossing the offset changes over to the other piece.
    const int count = int(parts.size());
    for (int p = 0; p < count; ++p) {
        Part& part = parts[p];
        if (!part.valid) continue;
        if (part.endCrossing < 0) {
            const bool wraps = part.piece + 1 == n;
            const int following = wraps ? (closed ? firstPart[0] : -1) : firstPart[part.piece + 1];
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
    std::vector<bool> visited(count, false);
    std::vector<std::vector<int>> paths, loops;
    for (int p = 0; p < count; ++p)
        if (parts[p].valid && leadIn[p] == 0) paths.push_back(Follow(p, parts, visited));
    for (int p = 0; p < count; ++p) {
        if (!parts[p].valid || visited[p]) continue;
        std::vector<int> run = Follow(p, parts, visited);
        (parts[run.back()].next == run.front() ? loops : paths).push_back(std::move(run));
    }

    auto measure = [&](const std::vector<int>& run, bool area) {
        double sum = 0;
        for (int p : run)
            sum += area ? AreaTerm(pieces[parts[p].piece], parts[p].t0, parts[p].t1) : parts[p].t1 - parts[p].t0;
        return sum;
    };
    const std::vector<int>* chosen = nullptr;
    double best = 0;
    if (closed) {
        for (const std::vector<int>& loop : loops) {
            const double area = measure(loop, true);
            if (area * orientation > best) {
                best = area * orientation;
                chosen = &loop;
            }
        }
    } else {
        for (const std::vector<int>& path : paths) {
            const double length = measure(path, false);
            if (length > best) {
                best = length;
                chosen = &path;
            }
        }
    }

    std::vector<TOffsetSegment> kept;
    if (chosen) {
        std::vector<int> run = *chosen;
        if (closed) {
            // Begin where the source begins.
            const auto first = std::min_element(run.begin(), run.end(), [&](int a, int b) {
                return parts[a].piece != parts[b].piece ? parts[a].piece < parts[b].piece : parts[a].t0 < parts[b].t0;
            });
            std::rotate(run.begin(), first, run.end());
        }
        int previous = -1;
        for (int p : run) {
            const Part& part = parts[p];
            // Stretches of one piece that follow each other become one again.
            if (previous >= 0 && parts[previous].piece == part.piece && parts[previous].t1 == part.t0) {
                kept.back().t1 = part.t1;
            } else {
                kept.push_back(pieces[part.piece]);
                kept.back().t0 = part.t0;
                kept.back().t1 = part.t1;
            }
            previous = p;
        }
        // Too short to keep: the neighbours meet within the tolerance.
        kept.erase(std::remove_if(kept.begin(), kept.end(), [](const TOffsetSegment& s) { return s.Length() <= Tol; }),
                   kept.end());
    }
    pieces = std::move(kept);
}
