#pragma once
// The equidistant of a chain of lines and arcs: every element moved sideways
// by the distance; neighbours that then overlap trimmed to their crossing,
// neighbours that part joined by an arc about the point where they met;
// arcs that the offset turns inside out dropped; and every part that comes
// nearer the chain than the distance, and so every loop, cut out. Plain geometry: the contour turns the pieces
// into entities.
#include "contour/OffsetSegment.h"

#include <vector>

class TGeomObject;

// chain: two or more lines and arcs, each running in the chain's direction
// and meeting the next. side +1 puts the result to the right of travel, -1
// to the left. closed: the last element meets the first and is joined to it.
// The pieces run in the chain's direction, each meeting the next. A closed
// chain whose offset turns inside out as a whole gives nothing.
std::vector<TOffsetSegment> OffsetChain(const std::vector<const TGeomObject*>& chain, bool closed, int side,
                                        double distance);

// Cuts out the loops of a chain of pieces, the raw offset of `source` by
// the distance: the chain is split where it crosses itself, the parts that
// come nearer the source than the distance go, and the rest is followed
// through the crossings. Of a closed chain the largest loop that runs round
// as the source does (`orientation` +1 counterclockwise, -1 clockwise)
// stays, of an open one the longest path; nothing when none is left.
// Crossings and distances are found through grids of the pieces' boxes.
void RemoveLoops(std::vector<TOffsetSegment>& pieces, const std::vector<TOffsetSegment>& source, bool closed,
                 int orientation, double distance);

// The signed area of a closed chain of pieces, positive counterclockwise.
double ChainArea(const std::vector<TOffsetSegment>& pieces);
