/*
 * Joins the canonical moves into a path in the XY plane with heights, from which the pieces at a
 * given depth can be picked.
 */
#include "tests/support/Rs274Path.h"

namespace testsupport {
namespace {

// The canonical output has four decimals.
constexpr double LevelTolerance = 1e-4;

} // namespace

std::vector<Rs274CentreMove> Rs274CentrePath(const Rs274Result& run)
{
    std::vector<Rs274CentreMove> path;
    // at and z carry the end of one move over as the start of the next, so the moves must be taken
    // in order.
    PlanePoint at{0, 0};
    double z = 0;
    for (const Rs274Move& m : Rs274Moves(run)) {
        Rs274CentreMove move;
        const PlanePoint end{m.end.x, m.end.y};
        if (m.kind == Rs274Move::Kind::Arc)
            move.piece = {at, end, true, {m.centreFirst, m.centreSecond}, m.turn};
        else
            move.piece = PlanePiece::Line(at, end);
        move.zStart = z;
        move.zEnd = m.end.z;
        move.rapid = m.kind == Rs274Move::Kind::Traverse;
        path.push_back(move);
        at = end;
        z = m.end.z;
    }
    return path;
}

std::vector<PlanePiece> Rs274PlaneAt(const std::vector<Rs274CentreMove>& path, double level)
{
    std::vector<PlanePiece> pieces;
    // Both ends must be low enough: at level 0 a plunge from Z 5 to Z -1 is left out. The
    // tolerance takes up the rounding of the output.
    for (const Rs274CentreMove& m : path)
        if (m.zStart <= level + LevelTolerance && m.zEnd <= level + LevelTolerance) pieces.push_back(m.piece);
    return pieces;
}

} // namespace testsupport
