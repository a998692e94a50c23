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

// The loops of a closed chain's offset, every one: the equidistant as
// OffsetChain makes it, but where it falls apart into pieces (an outline
// narrower than twice the distance somewhere) or closes round something (an
// outline grown round a bay whose mouth it closes), each loop it makes. A
// loop that runs round as the source does bounds from outside what lies
// beyond the distance (or within it, outwards); one that runs the other way
// bounds it from inside. Nothing when the chain has no area, or its offset
// turns inside out as a whole. Each loop runs its pieces in order, the last
// meeting the first. `broken` is set when parts of the offset were found
// that close no loop: the chain's ends do not meet, or it could not be
// followed.
std::vector<std::vector<TOffsetSegment>> OffsetLoops(const std::vector<const TGeomObject*>& chain, int side,
                                                     double distance, bool* broken = nullptr);

// The sweep of a closed polygon (its corners in order, the last joined to
// the first) by a regular polygon of `corners` corners whose sides touch
// the circle of the radius `distance`, along the polygon's side `side` (+1
// right of travel, -1 left), as one closed polygon: each edge moved out to
// the corner of the disk's polygon that lies furthest that way, and at
// every corner the disk's corners between the two edges' ones, in the way
// the polygon turns there (backwards where it turns away from the side).
// It crosses itself wherever the offset makes loops, but the area it winds
// round (as often one way round more than the polygon runs, as the other)
// is the polygon grown by the disk's polygon away from its inside, or
// shrunk by it towards its inside, exactly: no loop need be followed or cut
// out. Nothing for fewer than three corners.
std::vector<TPointEx> PolygonSweep(const std::vector<TPointEx>& polygon, int side, double distance, int corners);

// The sweep of what lies outside a closed polygon, within a frame round it
// far enough off it, as one closed polygon (PolygonSweep of the frame with
// the polygon cut into it along a straight cut from the frame's left side
// to the polygon's leftmost corner): the area it winds round
// counter-clockwise is that outside grown by the disk's polygon, so that
// of the polygon's inside no more is left outside it than the polygon
// shrunk by the disk. Growing that one shape the sweep is exact where
// shrinking the polygon by its own sweep is not: where the whole of a
// stretch of the polygon lies within the distance of a point, its own
// sweep winds round that point too.
std::vector<TPointEx> OutsideSweep(const std::vector<TPointEx>& polygon, double distance, int corners);

// How many corners the disk's polygon needs so that its sides lie no
// further off the circle than the tolerance: 8 at least.
int DiskCorners(double distance, double tolerance);

// The raw offset of `source` by the distance, followed through: the chain
// is split where it crosses itself or one piece's end touches another, the
// parts that come nearer the source than the distance go, and the rest is
// followed through the crossings into the loops it closes and the paths
// that close none. Crossings and distances are found through grids of the
// pieces' boxes.
struct TOffsetRuns {
    std::vector<std::vector<TOffsetSegment>> loops;
    std::vector<std::vector<TOffsetSegment>> paths;
};
TOffsetRuns TraceOffset(const std::vector<TOffsetSegment>& pieces, const std::vector<TOffsetSegment>& source,
                        bool closed, double distance);

// Cuts out the loops of a chain of pieces, the raw offset of `source` by
// the distance (TraceOffset). Of a closed chain the largest loop that runs
// round as the source does (`orientation` +1 counterclockwise, -1
// clockwise) stays, of an open one the longest path; nothing when none is
// left.
void RemoveLoops(std::vector<TOffsetSegment>& pieces, const std::vector<TOffsetSegment>& source, bool closed,
                 int orientation, double distance);

// The signed area of a closed chain of pieces, positive counterclockwise.
double ChainArea(const std::vector<TOffsetSegment>& pieces);
