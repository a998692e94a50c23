#pragma once
// Whether a control can cut a compensated path as it begins. A control that
// offsets the tool by its radius (G41/G42 with a D word) builds the offset
// path from the programmed moves, and refuses three things there:
//
// - an entry move (the first move in the plane once compensation is on) not
//   longer than the tool radius: it ends with the tool a radius to the side
//   of the programmed point, which a shorter move cannot reach; for an arc
//   the distance from where it starts to where it ends counts;
// - a concave corner at the end of the entry move that the tool cannot
//   reach: the control cuts the entry back to where its offset meets the
//   offset of the next move, and refuses when they do not meet, or meet
//   behind the point where the entry starts, or when a straight next move,
//   cut back there and by an inside corner at its other end, would have to
//   run backwards;
// - an arc with the tool on its inside whose radius is not larger than the
//   tool radius: its offset would have no radius left.
//
// The entry ends with the tool at the programmed end point, moved a radius
// square to the entry's direction: the offset of the entry is the line at
// the radius beside it. A corner counts as concave when the path turns
// towards the tool's side by more than a twentieth of a radian (less is cut
// as a tangent), or turns back on itself.
#include "geometry/PointEx.h"

#include <cstddef>
#include <vector>

// One programmed move in the plane while compensation is on.
struct TCompensatedMove {
    TPointEx start, end;
    bool arc = false;
    TPointEx centre;         // of an arc
    bool clockwise = false;  // of an arc
};

enum class TCompensationFault { None, ShortEntry, EntryCorner, SmallArc };

struct TCompensationVerdict {
    TCompensationFault fault = TCompensationFault::None;
    std::size_t move = 0;  // the move that is refused
    double length = 0;     // ShortEntry: how far the entry goes
    double arcRadius = 0;  // SmallArc: the arc's radius
};

// The verdict on moves[0] as the entry and the moves after it, for a tool of
// the radius on the left (toolLeft) or the right of the path. Nothing is
// refused for a radius of 0 or less, or without moves.
TCompensationVerdict CheckCompensatedEntry(const std::vector<TCompensatedMove>& moves, double toolRadius,
                                           bool toolLeft);
