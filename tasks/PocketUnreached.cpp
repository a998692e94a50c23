#include "tasks/PocketUnreached.h"

#include "tasks/SegmentGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Walls that turn a half turn between the tool's touches, less this
// (radians), run parallel or apart: a slot, not a corner. The clipper's
// rounding tilts a short edge by a few ten-thousandths.
constexpr double HalfTurnMargin = 1e-3;
// A turn no larger (radians) is none.
constexpr double StraightOn = 1e-9;
// Bisections that find where a pass stops reaching the wall.
constexpr int Halvings = 48;
// Points a reached piece is looked at, to find one within reach.
constexpr int ReachedSamples = 8;

// A closed contour walked by length from its first corner; a place on it is
// that length, taken round the contour as often as it needs.
class TLoopWalk {
public:
    explicit TLoopWalk(const polyclip::VertexList& corners)
    {
        const std::size_t n = corners.size();
        for (std::size_t i = 0; i < n; ++i) {
            const TPointEx a(corners[i].x, corners[i].y, 0), b(corners[(i + 1) % n].x, corners[(i + 1) % n].y, 0);
            const double length = Distance2D(a, b);
            if (!(length > 0)) continue;
            starts_.push_back(length_);
            from_.push_back(a);
            to_.push_back(b);
            length_ += length;
        }
    }

    std::size_t Edges() const { return from_.size(); }
    double Length() const { return length_; }
    double EdgeStart(std::size_t i) const { return starts_[i]; }
    double EdgeLength(std::size_t i) const { return Distance2D(from_[i], to_[i]); }

    TPointEx At(double place) const
    {
        const double s = Wrapped(place);
        const std::size_t i = EdgeAt(s);
        const double share = std::clamp((s - starts_[i]) / EdgeLength(i), 0.0, 1.0);
        return TPointEx(from_[i].x + (to_[i].x - from_[i].x) * share, from_[i].y + (to_[i].y - from_[i].y) * share,
                        0);
    }

    // How far the outline turns to the left (towards the floor) where edge
    // i begins; negative to the right.
    double TurnAt(std::size_t i) const
    {
        const std::size_t before = (i + Edges() - 1) % Edges();
        const TPointEx u(to_[before].x - from_[before].x, to_[before].y - from_[before].y, 0),
            v(to_[i].x - from_[i].x, to_[i].y - from_[i].y, 0);
        return std::atan2(CrossProduct2D(u, v), u.x * v.x + u.y * v.y);
    }

    // The place between from and to (from <= to) nearest q.
    double NearestWithin(const TPointEx& q, double from, double to) const
    {
        double best = from, bestDistance = std::numeric_limits<double>::infinity();
        double base = from - Wrapped(from);
        std::size_t i = EdgeAt(Wrapped(from));
        for (std::size_t step = 0; step <= Edges() + 1; ++step) {
            const double start = base + starts_[i], end = start + EdgeLength(i);
            const double lo = std::max(from, start), hi = std::min(to, end);
            if (lo <= hi) {
                const double dx = to_[i].x - from_[i].x, dy = to_[i].y - from_[i].y;
                const double along = ((q.x - from_[i].x) * dx + (q.y - from_[i].y) * dy) / EdgeLength(i);
                const double place = std::clamp(start + along, lo, hi);
                const double d = Distance2D(At(place), q);
                if (d < bestDistance) bestDistance = d, best = place;
            }
            if (end >= to) break;
            if (++i == Edges()) i = 0, base += length_;
        }
        return best;
    }

private:
    double Wrapped(double place) const
    {
        double s = std::fmod(place, length_);
        if (s < 0) s += length_;
        return s;
    }
    std::size_t EdgeAt(double s) const
    {
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), s);
        return std::size_t(std::max<std::ptrdiff_t>(next - starts_.begin() - 1, 0));
    }

    std::vector<double> starts_;
    std::vector<TPointEx> from_, to_;
    double length_ = 0;
};

// An end of a stretch: its place on the outline, and the tool centre on a
// pass that touches the wall there, where one does.
struct TStretchEnd {
    double place;
    bool touched;
    TPointEx centre;
};

// A piece of the outline no longer than a few of the passes' tolerances
// tell by one nearest distance, and whether a pass comes within reach of it.
struct TPiece {
    double from, to;
    bool reached;
};

class TReach {
public:
    TReach(const TLoopWalk& walk, TSegmentGrid& passes, double reach) : walk_(walk), passes_(passes), reach_(reach) {}

    bool Piece(double from, double to) const
    {
        const TPointEx a = walk_.At(from), b = walk_.At(to);
        return passes_.Nearest({a.x, a.y, b.x, b.y}, reach_ + 1) <= reach_;
    }
    bool Point(double place) const { return Piece(place, place); }

    // Where a stretch that no pass reaches begins: `edge` lies just past
    // the reached piece [from, edge]. The place where the passes' reach
    // ends, moved back to where the nearest pass touches the outline.
    TStretchEnd Start(double from, double edge, double window) const
    {
        double inside = from;
        for (int j = ReachedSamples - 1; j >= 0; --j) {
            const double place = from + (edge - from) * j / ReachedSamples;
            if (Point(place)) {
                inside = place;
                break;
            }
        }
        const double end = Boundary(inside, edge);
        TStretchEnd start = Touch(end, end - window, end);
        start.place = std::min(start.place, end);
        return start;
    }
    // The same at a stretch's end: `edge` lies just before the reached
    // piece [edge, to].
    TStretchEnd End(double edge, double to, double window) const
    {
        double inside = to;
        for (int j = 1; j <= ReachedSamples; ++j) {
            const double place = edge + (to - edge) * j / ReachedSamples;
            if (Point(place)) {
                inside = place;
                break;
            }
        }
        const double end = Boundary(inside, edge);
        TStretchEnd stop = Touch(end, end, end + window);
        stop.place = std::max(stop.place, end);
        return stop;
    }

private:
    // Between a place within reach and one beyond it, where the reach ends.
    double Boundary(double in, double out) const
    {
        for (int i = 0; i < Halvings; ++i) {
            const double mid = (in + out) / 2;
            (Point(mid) ? in : out) = mid;
        }
        return in;
    }
    // Where the pass nearest the place touches the outline, between from
    // and to: the reach's tolerance lets the pass reach a little further
    // along a wall than the tool touches it.
    TStretchEnd Touch(double place, double from, double to) const
    {
        TStretchEnd end{place, false, {}};
        if (!passes_.NearestPoint(walk_.At(place), reach_ + 1, end.centre)) return end;
        end.touched = true;
        end.place = walk_.NearestWithin(end.centre, from, to);
        return end;
    }

    const TLoopWalk& walk_;
    TSegmentGrid& passes_;
    double reach_;
};

// Whether a stretch of the outline is what a round tool leaves in a corner:
// the tool at one place touches the walls at both of its ends, and from one
// end to the other the walls turn towards the floor, and at no place
// between by a half turn or more, closing in on the floor between them and
// the tool. So it is where lines and arcs meet at any angle, in a bend
// tighter than the tool, where islands touch. Walls that turn a half turn or more between the touches
// run parallel or apart: a slot or notch narrower than the tool, whose
// floor no pass reaches; and where the tool touches the ends from two
// places, a gap between walls, however short. The clipper rounds the
// outline's outer corners by a hair: those turns at the stretch's ends,
// where the tool touches the corner itself, are the walls' own.
bool InACorner(const TLoopWalk& walk, const TStretchEnd& start, const TStretchEnd& end, double tolerance)
{
    if (!start.touched || !end.touched || Distance2D(start.centre, end.centre) > tolerance) return false;
    // The turns between the touches, in the outline's order.
    std::vector<std::pair<double, double>> turns;
    for (std::size_t i = 0; i < walk.Edges(); ++i) {
        double place = walk.EdgeStart(i);
        place += walk.Length() * std::ceil((start.place - place) / walk.Length());
        if (place <= start.place) place += walk.Length();
        if (place >= end.place) continue;
        const double angle = walk.TurnAt(i);
        if (std::abs(angle) <= StraightOn) continue;
        const bool atAnEnd = place - start.place <= tolerance || end.place - place <= tolerance;
        if (angle < 0 && atAnEnd) continue;
        turns.emplace_back(place, angle);
    }
    std::sort(turns.begin(), turns.end());
    // A dead-end slot between them turns back a half turn on the way, however
    // the walls turn after it.
    double turning = 0;
    for (const auto& [place, angle] : turns) {
        turning += angle;
        if (turning >= Pi - HalfTurnMargin) return false;
    }
    return turning > 0;
}

} // namespace

std::vector<TWallStretch> UnreachedWalls(const std::vector<polyclip::Contour>& floor,
                                         const std::vector<TOffsetSegment>& passes, double radius, double tolerance)
{
    std::vector<TWallStretch> stretches;
    if (passes.empty() || floor.empty() || !(radius > 0)) return stretches;
    TSegmentGrid grid(StraightPieces(passes, tolerance / 2), radius);
    const double reach = radius + tolerance;
    // Pieces short enough that one nearest distance tells a wall the tool
    // touches from one it passes by.
    const double step = radius / 4;
    // The tolerance lets a pass reach this far along a wall past where the
    // tool touches it.
    const double window = 2 * std::sqrt(2 * radius * tolerance + tolerance * tolerance) + tolerance;

    for (const polyclip::Contour& contour : floor) {
        const TLoopWalk walk(contour.vertices);
        if (walk.Edges() == 0) continue;
        const TReach reached(walk, grid, reach);
        std::vector<TPiece> pieces;
        for (std::size_t i = 0; i < walk.Edges(); ++i) {
            const double start = walk.EdgeStart(i), length = walk.EdgeLength(i);
            const int n = int(std::clamp(std::ceil(length / step), 1.0, 1e5));
            for (int k = 0; k < n; ++k) {
                const double from = start + length * k / n, to = start + length * (k + 1) / n;
                pieces.push_back({from, to, reached.Piece(from, to)});
            }
        }
        const std::size_t n = pieces.size();
        std::size_t first = 0;
        while (first < n && !pieces[first].reached) ++first;

        // Runs of pieces no pass reaches, round the outline from a reached one.
        std::vector<std::pair<TStretchEnd, TStretchEnd>> runs;
        if (first == n) {
            runs.push_back({{0.0, false, {}}, {walk.Length(), false, {}}});
        } else {
            for (std::size_t k = 1; k < n;) {
                const std::size_t i = (first + k) % n;
                if (pieces[i].reached) {
                    ++k;
                    continue;
                }
                // The run's places, counted on from the first reached piece.
                const auto place = [&](std::size_t j, double at) { return at + (j < first ? walk.Length() : 0); };
                const std::size_t before = (i + n - 1) % n;
                const TStretchEnd start =
                    reached.Start(place(before, pieces[before].from), place(i, pieces[i].from), window);
                std::size_t last = i;
                while (k < n && !pieces[(first + k) % n].reached) last = (first + k++) % n;
                const std::size_t after = (last + 1) % n;
                const double afterFrom = place(after, pieces[after].from) + (after == first ? walk.Length() : 0);
                const double afterTo = place(after, pieces[after].to) + (after == first ? walk.Length() : 0);
                runs.emplace_back(start, reached.End(afterFrom, afterTo, window));
            }
        }
        for (const auto& [start, end] : runs) {
            TWallStretch stretch;
            stretch.from = walk.At(start.place);
            stretch.to = walk.At(end.place);
            if (start.touched) stretch.fromCentre = start.centre;
            if (end.touched) stretch.toCentre = end.centre;
            // What the tool leaves in a corner is no part it cannot enter.
            if (!InACorner(walk, start, end, tolerance)) stretches.push_back(stretch);
        }
    }
    return stretches;
}

TPointEx TouchOn(const std::vector<TOffsetSegment>& pieces, const TPointEx& at, const std::optional<TPointEx>& centre)
{
    // The piece the point lies on, within the outline's offset from the walls.
    const TOffsetSegment* on = nullptr;
    double nearest = std::numeric_limits<double>::infinity();
    for (const TOffsetSegment& piece : pieces) {
        const double d = DistanceTo(piece, at);
        if (d < nearest) nearest = d, on = &piece;
    }
    if (!on) return at;
    // Its point nearest the tool's centre, or the point's own.
    const TPointEx p = centre.value_or(at);
    const double t = on->ParamOf(p);
    // Past an arc's ends its angle says nothing of which end is nearer.
    if (on->arc && (t < on->t0 || t > on->t1))
        return Distance2D(on->Start(), p) <= Distance2D(on->End(), p) ? on->Start() : on->End();
    return on->PointAt(std::clamp(t, on->t0, on->t1));
}
