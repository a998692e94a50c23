#include "tests/support/CentreGouge.h"
#include <cstdlib>
#include <string>

#include "tests/support/Rs274Path.h"

#include <algorithm>
#include <cmath>

namespace testsupport {
namespace {

// The canonical output has four decimals.
constexpr double LevelTolerance = 1e-4;

// Calls visit(point, z, move) along each move that runs at or below the
// level, from its start to its end, the points no further apart than
// `step`; visit returns how far on from its point the path cannot matter,
// and the walk skips that far when it is more than a step. The interpreter
// starts at the origin, where the program never put the tool: of the first
// move only its end counts.
template <typename Visit>
void VisitCutPoints(const Rs274Result& run, CutMoves moves, double level, double step, Visit visit)
{
    const std::vector<Rs274CentreMove> path = Rs274CentrePath(run);
    for (std::size_t m = 0; m < path.size(); ++m) {
        const Rs274CentreMove& move = path[m];
        if (move.rapid && moves == CutMoves::Feeds) continue;
        auto visitAt = [&](double share) {
            const double z = move.zStart + (move.zEnd - move.zStart) * share;
            return z > level + LevelTolerance ? 0.0 : visit(move.piece.At(share), z, m);
        };
        const double length = move.piece.Length();
        if (length <= 0) {
            // Straight up or down: its two ends lie over the same point.
            if (m > 0) visitAt(0);
            visitAt(1);
            continue;
        }
        for (double along = m == 0 ? length : 0;;) {
            const double skip = visitAt(along / length);
            if (along >= length) break;
            along = std::min(length, along + std::max(step, skip));
        }
    }
}

} // namespace

double NearestCut(const Rs274Result& run, const std::vector<PlanePiece>& drawn, double step, double level)
{
    double nearest = 1e300;
    const PieceIndex index(drawn);
    VisitCutPoints(run, CutMoves::Feeds, level, step, [&](PlanePoint p, double, std::size_t) {
        nearest = std::min(nearest, index.NearestTo(p).distance);
        return 0.0;
    });
    return nearest;
}

Gouge DeepestGouge(const Rs274Result& run, const std::vector<PlanePiece>& drawn, double radius, double step,
                   CutMoves moves, double level, const PlaneArea* part)
{
    Gouge deepest;
    const std::vector<Rs274Move> canonical = Rs274Moves(run);
    const PieceIndex index(drawn);
    VisitCutPoints(run, moves, level, step, [&](PlanePoint p, double z, std::size_t move) {
        const PieceIndex::Nearest nearest = index.NearestTo(p);
        const bool inPart = part && part->Contains(p);
        const double depth = inPart ? radius + nearest.distance : radius - nearest.distance;
        if (depth > deepest.depth) deepest = {depth, p, z, nearest.index, int(move), canonical[move].block};
        // The centre's distance to the pieces changes no faster than the
        // centre moves along the path: over the next (distance - radius)
        // it stays a radius off them at least, and on the side it is.
        return inPart ? 0.0 : nearest.distance - radius;
    });
    return deepest;
}

namespace {

// How far a drawn point may lie from every cut: the radius, or near an
// open end met by a square lead, what the inside corner between the lead
// and the chain leaves: the corner's centre stands a radius off the chain
// and a radius along it from the end.
double AllowedAt(double fromStart, double toEnd, const ChainCut& how)
{
    const double r = how.radius;
    double allowed = r;
    if (how.squareLeadAtStart && fromStart < r) allowed = std::max(allowed, std::hypot(r - fromStart, r));
    if (how.squareLeadAtEnd && toEnd < r) allowed = std::max(allowed, std::hypot(r - toEnd, r));
    return allowed;
}

} // namespace

Uncut FarthestUncut(const Rs274Result& run, const std::vector<PlanePiece>& drawn, const ChainCut& how)
{
    Uncut farthest;
    const std::vector<Rs274CentreMove> path = Rs274CentrePath(run);
    std::vector<PlanePiece> cuts;
    for (std::size_t m = 1; m < path.size(); ++m)
        if (path[m].zStart <= how.bottom && path[m].zEnd <= how.bottom) cuts.push_back(path[m].piece);
    const PieceIndex cutIndex(cuts), chainIndex(drawn);
    double total = 0;
    for (const PlanePiece& piece : drawn) total += piece.Length();
    double before = 0;  // the chain's length ahead of the piece
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const PlanePiece& piece = drawn[k];
        const double length = piece.Length();
        const int count = std::max(1, int(std::ceil(length / how.step)));
        for (int i = 0; i <= count; ++i) {
            const double share = double(i) / count;
            const PlanePoint p = piece.At(share);
            const PlanePoint travel = piece.TravelAt(share);
            PlanePoint normal{-travel.y, travel.x};  // to the left
            if (how.side == ToolSide::Right) normal = {-normal.x, -normal.y};
            if (how.side == ToolSide::OffPart && how.part &&
                how.part->Contains({p.x + normal.x * how.tolerance, p.y + normal.y * how.tolerance}))
                normal = {-normal.x, -normal.y};
            // Where a tool touching the point from its side would stand:
            // one that cuts into the chain elsewhere cannot touch it (an
            // inside corner, a gap narrower than the tool).
            const PlanePoint centre{p.x + normal.x * how.radius, p.y + normal.y * how.radius};
            if (chainIndex.NearestTo(centre).distance < how.radius - how.tolerance) continue;
            if (how.side == ToolSide::OffPart && how.part && how.part->Contains(centre)) continue;
            const double along = before + length * share;
            const double beyond = cutIndex.NearestTo(p).distance - AllowedAt(along, total - along, how);
            if (beyond > farthest.beyond) farthest = {beyond, p, int(k)};
        }
        before += length;
    }
    return farthest;
}

bool UncutMeasureAsked()
{
    const char* set = std::getenv("TORVANE_UNCUT_MEASURE");
    return set && *set && std::string(set) != "0";
}

} // namespace testsupport
