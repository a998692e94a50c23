#pragma once
// Where a pocket's outline narrows below its tool: the stretches of the
// outline that the passes along it (its offset by the radius) come nowhere
// within the radius of. The tool cannot enter the floor beside them.
#include "contour/OffsetSegment.h"
#include "geometry/PointEx.h"

#include <vector>

struct TWallStretch {
    TPointEx from, to;  // where the first element starts, where the last ends
    double length = 0;
};

// The stretches of the outline, elements as the pocket runs them, that no
// pass comes within radius + tolerance of but at their ends (where a pass
// round a corner touches the corner alone); only those longer than
// `shortest` and than the corner they turn round leaves untouched, in the
// outline's order.
std::vector<TWallStretch> UnreachedWalls(const std::vector<TOffsetSegment>& outline,
                                         const std::vector<TOffsetSegment>& passes, double radius, double tolerance,
                                         double shortest);
