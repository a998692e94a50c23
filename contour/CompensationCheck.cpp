#include "contour/CompensationCheck.h"

#include <cmath>

namespace {

// Turns this close to straight on are cut as tangents, not as corners.
constexpr double CornerTolerance = 0.05;

TPointEx Unit(const TPointEx& v)
{
    const double length = std::hypot(v.x, v.y);
    return length > 0 ? TPointEx(v.x / length, v.y / length, 0) : TPointEx(0, 0, 0);
}

TPointEx LeftOf(const TPointEx& v) { return {-v.y, v.x, 0}; }

double Dot(const TPointEx& a, const TPointEx& b) { return a.x * b.x + a.y * b.y; }

// The direction of travel where the move starts.
TPointEx StartDirection(const TCompensatedMove& move)
{
    if (!move.arc) return Unit(move.end - move.start);
    const TPointEx travel = LeftOf(Unit(move.start - move.centre));
    return move.clockwise ? travel * -1 : travel;
}

// The unit vector from the path to the tool's side.
TPointEx ToolSide(const TPointEx& direction, bool toolLeft)
{
    return toolLeft ? LeftOf(direction) : LeftOf(direction) * -1;
}

// An arc bending towards the tool's side holds the tool on its inside.
bool ToolInside(const TCompensatedMove& move, bool toolLeft) { return move.arc && toolLeft != move.clockwise; }

// How far the path turns away from the tool's side, from -pi/2 to 3pi/2:
// below 0 it turns towards the tool, past pi it turns back on itself.
double TurnAwayFromTool(const TPointEx& from, const TPointEx& to, bool toolLeft)
{
    double turn = std::atan2(from.y, from.x) - std::atan2(to.y, to.x);
    if (!toolLeft) turn = -turn;
    if (turn > 1.5 * Pi) turn -= TwoPi;
    if (turn < -0.5 * Pi) turn += TwoPi;
    return turn;
}

bool IsConcave(const TPointEx& from, const TCompensatedMove& next, bool toolLeft)
{
    const double turn = TurnAwayFromTool(from, StartDirection(next), toolLeft);
    if (turn < -CornerTolerance || turn > Pi + CornerTolerance) return true;
    // Straight back onto an arc round the tool: the tool would have to go
    // round the arc's far side.
    return std::abs(turn - Pi) < CornerTolerance && next.arc && !ToolInside(next, toolLeft);
}

// Where the offsets of two lines meet; false when they run parallel.
bool OffsetsMeet(const TCompensatedMove& first, const TCompensatedMove& second, double radius, bool toolLeft,
                 TPointEx& meet)
{
    const TPointEx along = StartDirection(first), nextAlong = StartDirection(second);
    const TPointEx offset = first.end + ToolSide(along, toolLeft) * radius;
    const TPointEx nextOffset = second.start + ToolSide(nextAlong, toolLeft) * radius;
    const double crossing = CrossProduct2D(along, nextAlong);
    if (std::abs(crossing) < 1e-9) return false;
    meet = offset + along * (CrossProduct2D(nextOffset - offset, nextAlong) / crossing);
    return true;
}

// Whether the tool reaches the concave corner at the end of the line entry:
// the offsets of the entry and of the next move meet, not behind the point
// the entry starts from; and a next line, cut back there and perhaps at its
// other end by another inside corner, keeps a length.
bool ReachesEntryCorner(const TCompensatedMove& entry, const TCompensatedMove& next,
                        const TCompensatedMove* after, double radius, bool toolLeft)
{
    const TPointEx along = Unit(entry.end - entry.start);
    const TPointEx offsetEnd = entry.end + ToolSide(along, toolLeft) * radius;
    TPointEx meet;
    if (!next.arc) {
        // Straight back along itself: no corner the tool could stand in.
        if (!OffsetsMeet(entry, next, radius, toolLeft, meet)) return false;
        const TPointEx nextAlong = StartDirection(next);
        TPointEx nextEnd = next.end + ToolSide(nextAlong, toolLeft) * radius;
        TPointEx cut;
        if (after && !after->arc && IsConcave(nextAlong, *after, toolLeft) &&
            OffsetsMeet(next, *after, radius, toolLeft, cut))
            nextEnd = cut;
        if (Dot(nextEnd - meet, nextAlong) < 0) return false;
    } else {
        const double arcRadius = Distance2D(next.start, next.centre);
        const bool inside = ToolInside(next, toolLeft);
        const double offsetRadius = inside ? arcRadius - radius : arcRadius + radius;
        const double apart = CrossProduct2D(along, next.centre - offsetEnd);
        if (std::abs(apart) > offsetRadius) return false;
        const TPointEx foot = offsetEnd + along * Dot(next.centre - offsetEnd, along);
        const double half = std::sqrt(offsetRadius * offsetRadius - apart * apart);
        // Inside the arc the tool meets it where the entry's offset leaves
        // the offset circle; outside, where it first touches it.
        meet = inside ? foot + along * half : foot - along * half;
    }
    return Dot(meet - entry.start, offsetEnd - entry.start) >= 0;
}

} // namespace

TCompensationVerdict CheckCompensatedEntry(const std::vector<TCompensatedMove>& moves, double toolRadius,
                                           bool toolLeft)
{
    TCompensationVerdict verdict;
    if (moves.empty() || !(toolRadius > 0)) return verdict;
    const TCompensatedMove& entry = moves[0];
    const double length = Distance2D(entry.start, entry.end);
    // Rounded coordinates and radii must not tip the balance the other way.
    if (length <= toolRadius + GeomTolerance) {
        verdict.fault = TCompensationFault::ShortEntry;
        verdict.length = length;
        return verdict;
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const TCompensatedMove& move = moves[i];
        const double arcRadius = move.arc ? Distance2D(move.start, move.centre) : 0;
        if (ToolInside(move, toolLeft) && arcRadius <= toolRadius + GeomTolerance) {
            verdict.fault = TCompensationFault::SmallArc;
            verdict.move = i;
            verdict.arcRadius = arcRadius;
            return verdict;
        }
        if (i == 1 && !entry.arc && IsConcave(Unit(entry.end - entry.start), move, toolLeft) &&
            !ReachesEntryCorner(entry, move, i + 1 < moves.size() ? &moves[i + 1] : nullptr, toolRadius, toolLeft)) {
            verdict.fault = TCompensationFault::EntryCorner;
            verdict.move = i;
            return verdict;
        }
    }
    return verdict;
}
