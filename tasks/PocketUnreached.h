#pragma once
// Where a pocket's outline narrows below its tool: the stretches of the
// outline that the passes along it (its offset by the radius) come nowhere
// within the radius of. The tool cannot enter the floor beside them.
#include "contour/OffsetSegment.h"
#include "geometry/PointEx.h"
#include "polyclip/Containment.h"

#include <vector>

struct TWallStretch {
    TPointEx from, to;  // where the first element starts, where the last ends
    double length = 0;
    std::size_t first = 0, count = 0;  // its elements, from the first on round the outline
};

// The stretches of the outline, elements as the pocket runs them, that no
// pass comes within radius + tolerance of but at their ends (where a pass
// round a corner touches the corner alone); only those longer than
// `shortest` and than the corner they turn round leaves untouched, in the
// outline's order.
std::vector<TWallStretch> UnreachedWalls(const std::vector<TOffsetSegment>& outline,
                                         const std::vector<TOffsetSegment>& passes, double radius, double tolerance,
                                         double shortest);

// The pocket's floor as drawn: inside the boundary and outside every
// island, each given as a polygon.
class TPocketFloor {
public:
    TPocketFloor(const polyclip::VertexList& boundary, const std::vector<polyclip::VertexList>& islands);
    bool At(const TPointEx& p) const;

private:
    polyclip::RegionIndex boundary_;
    polyclip::RegionIndex islands_;
};

// Whether floor lies beside the stretch of the outline: at a point
// `beside` off one of its elements, on either side of it.
bool FloorBeside(const std::vector<TOffsetSegment>& outline, const TWallStretch& stretch, const TPocketFloor& floor,
                 double beside);
