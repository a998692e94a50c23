#pragma once
// The signed area of a closed contour given by its vertices.
#include "polyclip/Polygon.h"

namespace polyclip {

// Positive counter-clockwise; taken about the first vertex, so that
// contours far from the origin keep their precision. 0 below three vertices.
double SignedArea(const VertexList& v);

}  // namespace polyclip
