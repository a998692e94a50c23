#pragma once
// Whether a straight move stays in a region given by its outline: the
// region's edges belong to it, so a move along an edge or through a corner
// stays in, and one that leaves the region for any stretch does not.
#include "polyclip/Polygon.h"

#include <vector>

namespace polyclip {

// Inside by the even-odd rule over every contour, or within tolerance of an
// edge.
bool PointInRegion(const std::vector<Contour>& outline, double x, double y, double tolerance);

// The segment from a to b lies wholly in the region, edges included (within
// tolerance of an edge counts as on it).
bool SegmentInRegion(const std::vector<Contour>& outline, Vertex a, Vertex b, double tolerance);

}  // namespace polyclip
