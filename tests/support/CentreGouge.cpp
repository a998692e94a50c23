#include "tests/support/CentreGouge.h"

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

// Where the centre turns the inside corner between a square lead and the
// chain's end, and how far along the chain from that end the corner's
// reach runs. The lead's centre line runs along the end's normal a radius
// into the chain; the corner lies where it meets the chain's own centre
// path, a radius off it on the tool's side: on a line a radius along, on
// an arc further along where the tool runs on its inside and less far on
// its outside.
struct LeadCorner {
    PlanePoint centre;
    double reach = 0;
};

LeadCorner CornerAt(const PlanePiece& piece, bool start, double sideSign, double r)
{
    const PlanePoint end = start ? piece.At(0) : piece.At(1);
    PlanePoint into = piece.TravelAt(start ? 0 : 1);
    if (!start) into = {-into.x, -into.y};
    // The tool's side of the way the chain runs, whichever end it is.
    const PlanePoint travel = piece.TravelAt(start ? 0 : 1);
    const PlanePoint normal{-travel.y * sideSign, travel.x * sideSign};
    const PlanePoint onLead{end.x + into.x * r, end.y + into.y * r};
    LeadCorner corner{{onLead.x + normal.x * r, onLead.y + normal.y * r}, r};
    if (!piece.arc) return corner;
    const double R = Distance(end, piece.centre);
    const bool inside = (piece.centre.x - end.x) * normal.x + (piece.centre.y - end.y) * normal.y > 0;
    const double offset = inside ? R - r : R + r;
    // |onLead + s normal - centre| = offset, the root nearest the chain.
    const PlanePoint d{onLead.x - piece.centre.x, onLead.y - piece.centre.y};
    const double b = d.x * normal.x + d.y * normal.y, c = d.x * d.x + d.y * d.y - offset * offset;
    const double disc = b * b - c;
    if (offset <= 0 || disc < 0) return corner;
    const double s1 = -b - std::sqrt(disc), s2 = -b + std::sqrt(disc);
    const double nearest = std::abs(s1) < std::abs(s2) ? s1 : s2;
    corner.centre = {onLead.x + normal.x * nearest, onLead.y + normal.y * nearest};
    const PlanePoint a{end.x - piece.centre.x, end.y - piece.centre.y};
    const PlanePoint q{corner.centre.x - piece.centre.x, corner.centre.y - piece.centre.y};
    corner.reach = R * std::abs(std::atan2(a.x * q.y - a.y * q.x, a.x * q.x + a.y * q.y));
    return corner;
}

// How far the point lies to the left of the piece (negative: to its
// right): of a line, off the line it runs on; of an arc, off its circle.
double SideOf(PlanePoint p, const PlanePiece& piece)
{
    if (piece.arc) {
        const double off = Distance(piece.centre, piece.start) - Distance(piece.centre, p);
        return piece.turn > 0 ? off : -off;
    }
    const double length = Distance(piece.start, piece.end);
    if (length <= 0) return 0;
    return ((piece.end.x - piece.start.x) * (p.y - piece.start.y) - (piece.end.y - piece.start.y) * (p.x - piece.start.x)) /
           length;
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
    // How far a drawn point may lie from every cut: the radius, or near an
    // end met by a square lead, what the inside corner there leaves.
    const double sideSign = how.side == ToolSide::Right ? -1 : 1;
    const bool leadCorners = how.side != ToolSide::OffPart && !drawn.empty();
    const LeadCorner first = leadCorners ? CornerAt(drawn.front(), true, sideSign, how.radius) : LeadCorner{};
    const LeadCorner last = leadCorners ? CornerAt(drawn.back(), false, sideSign, how.radius) : LeadCorner{};
    const auto allowedAt = [&](PlanePoint p, double fromStart, double toEnd) {
        double allowed = how.radius;
        if (leadCorners && how.squareLeadAtStart && fromStart < first.reach)
            allowed = std::max(allowed, Distance(p, first.centre));
        if (leadCorners && how.squareLeadAtEnd && toEnd < last.reach)
            allowed = std::max(allowed, Distance(p, last.centre));
        return allowed;
    };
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
            const PieceIndex::Nearest near = chainIndex.NearestTo(centre);
            if (near.distance < how.radius - how.tolerance) continue;
            // Nor can one whose centre would stand across another piece,
            // as it does beside the tip of a corner sharper than the tool
            // could turn.
            if (how.side != ToolSide::OffPart &&
                SideOf(centre, drawn[std::size_t(near.index)]) * sideSign < -how.tolerance)
                continue;
            if (how.side == ToolSide::OffPart && how.part && how.part->Contains(centre)) continue;
            if (how.stock && !how.stock->Contains({p.x + normal.x * how.tolerance, p.y + normal.y * how.tolerance}))
                continue;
            if (how.room > 0) {
                // The region's own edge runs through the centre: a disc of
                // half the room just beyond it must fit, to a hair.
                const double half = how.room / 2;
                const PlanePoint beyond{centre.x + normal.x * half, centre.y + normal.y * half};
                if (chainIndex.NearestTo(beyond).distance < how.radius + half - how.tolerance / 2) continue;
            }
            const double along = before + length * share;
            const double beyond = cutIndex.NearestTo(p).distance - allowedAt(p, along, total - along);
            if (beyond > farthest.beyond) farthest = {beyond, p, int(k)};
        }
        before += length;
    }
    return farthest;
}

} // namespace testsupport
