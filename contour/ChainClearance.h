#pragma once
// How near the tool's centre comes to the drawn chain where it cuts.
//
// A control offsets each move by the tool's radius and settles the corner to
// the next move, and looks no further: a lead that runs across the part, a
// pass that stops with the tool a radius into a wall, a neck of the chain
// narrower than the tool all run on a control without a word, and cut into
// the part. Measured here on the path the control makes (RunCompensation),
// against every element of the chain, exactly: lines and arcs both, with no
// sampling that could step over a short gouge.
#include "contour/CompensationCheck.h"
#include "contour/OffsetSegment.h"

#include <cstddef>
#include <vector>

struct TChainGouge {
    bool found = false;
    std::size_t move = 0;  // the move of the path that cuts in
    int element = -1;      // the element of the chain it cuts into
    TPointEx tool;         // the tool's centre where that move cuts deepest, with its height
    TPointEx drawn;        // the element's point nearest to it
    double depth = 0;      // how far it cuts in: the radius less the distance
};

// The first move of the path that, where it runs at or below `top`, brings
// the tool's centre nearer an element of the chain than the radius by more
// than `tolerance`; with where that move cuts deepest. Moves above `top`
// cut nothing. Grows as moves times the log of the elements (plus the
// elements each move passes near).
TChainGouge FindGouge(const std::vector<TToolMove>& path, const std::vector<TOffsetSegment>& chain,
                      double toolRadius, double top, double tolerance);
