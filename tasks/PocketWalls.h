#pragma once
// The walls of a pocket as its tool centre meets them: the boundary and
// every island offset by one distance into the loops they fall into or
// close, the region between those loops for the polygon clipper, and the
// outline of that region.
#include "contour/Contour.h"
#include "geometry/GpcPolygon.h"
#include "polyclip/Polygon.h"

#include <vector>

class TArcObject;

// One contour offset: the loops it falls into or closes, followed round;
// or, where those cannot be followed or bound another area, its sweep
// (TContour::OffsetArea), one loop whose area is where it winds round as
// the contour runs (`winding` +1 counter-clockwise, -1 clockwise).
struct TWallLoops {
    std::vector<TIGeomEntitiesArray> loops;
    int winding = 0;  // 0: followed loops, their area their own
};

struct TPocketWalls {
    TWallLoops outer;                 // the boundary's
    std::vector<TWallLoops> islands;  // each island's

    // How many loops in all.
    int LoopCount() const;
};

// How many chords an arc becomes: none further off it than the tolerance
// (the count rounded up), at least eight to a whole turn, at most a bounded
// number; kept with the arc as its segment count for the clipper.
int ArcVertexCount(TArcObject& arc, double tolerance);

// A chain of lines and arcs as one contour of the clipper: each line by its
// end, each arc by its chords.
void AddChain(GpcPolygon& g, int index, bool hole, const TIGeomEntitiesArray& chain, double tolerance,
              int shape = -1, int winding = 0);

// The area the loops bound as one shape, their arcs in chords within the
// tolerance; and by how much at most the chords make it differ from the
// area the arcs bound.
double AreaOf(const TWallLoops& loops, double tolerance);
double ChordAreaError(const TWallLoops& loops, double tolerance);

// A boundary shrunk by the distance, as loops of lines that bound it
// (winding +1): the polygon (TContour::SidePolygon towards its inside)
// less the sweep of what lies outside it (OutsideSweep in OffsetChain.h).
TWallLoops ShrunkArea(const std::vector<TPointEx>& polygon, double distance, int corners);

// The region between the walls: the boundary's loops as one shape, each
// island's loops as one shape cut out of it.
void AddWalls(GpcPolygon& g, const TPocketWalls& walls, double tolerance);

// The outline of the region between the walls, and which loops it keeps as
// they are (no other loop reaches into them), each with the outline contour
// that is it.
struct TWallsOutline {
    std::vector<polyclip::Contour> outline;
    std::vector<bool> used;                          // by outline contour: one of the loops as it is
    std::vector<const TIGeomEntitiesArray*> loops;   // every loop, the boundary's first
    std::vector<bool> unchanged;                     // by loop
};

TWallsOutline OutlineOfWalls(const TPocketWalls& walls, double tolerance);
