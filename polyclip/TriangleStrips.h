#pragma once
// Decomposition of a polygon into triangle strips by a sweep over horizontal
// scan beams.
//
// Region: the area of the contours that are not holes minus the area of the
// holes, where a contour's area is the part of the plane around which it
// winds in its own direction (the sign of its signed area). A loop that
// winds against its contour's direction, as an offset leaves behind, thus
// encloses nothing, and contours of area zero enclose nothing. The loops of
// one shape count as one contour. For contours that neither overlap nor
// loop this is the even-odd rule.
//
// Strips: each strip covers a piece of the region that every scan line
// crosses in one interval, from bottom to top. Its vertices alternate between
// the piece's left side and its right side, one left and one right vertex on
// every scan line that the piece crosses (scan lines lie at the y of every
// contour vertex and of every crossing of two edges). A piece that starts in
// a single point begins with that point once; a piece that ends in a single
// point ends with that point twice, so that both sides end there. Where a
// side steps sideways along a scan line the strip holds both pairs of that
// line. Strips come in the order in which their pieces start, bottom to top
// and left to right; every strip vertex carries its VertexClass.
//
// Input with a coordinate that is not finite gives nothing; so does input
// whose sweep would exceed its bound (`truncated` says so).
#include "polyclip/Polygon.h"

namespace polyclip {

struct DecompositionResult : Decomposition {
    bool truncated = false;
};

DecompositionResult PolygonToStrips(const Polygon& polygon);

}  // namespace polyclip
