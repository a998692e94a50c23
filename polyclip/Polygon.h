#pragma once
// The polygon clipper's own value types: a polygon given contour by contour,
// and the triangle strips and outline into which it is decomposed.
#include <cstdint>
#include <vector>

namespace polyclip {

// What surrounds a strip vertex: which of the four quadrants around it lie
// inside the region, one bit each: below-left 1, below-right 2, above-left 4,
// above-right 8. Left and right are taken along the scan line through the
// vertex, just below and just above it. A vertex where a strip narrows to a
// single point is a minimum or maximum of its own.
enum VertexClass : uint8_t {
    EmptyNonIntersection = 0,
    ExternalMaximum = 1,
    ExternalLeftIntermediate = 2,
    TopEdge = 3,
    ExternalRightIntermediate = 4,
    RightEdge = 5,
    InternalMaximumAndMinimum = 6,
    InternalMinimum = 7,
    ExternalMinimum = 8,
    ExternalMaximumAndMinimum = 9,
    LeftEdge = 10,
    InternalLeftIntermediate = 11,
    BottomEdge = 12,
    InternalRightIntermediate = 13,
    InternalMaximum = 14,
    FullNonIntersection = 15,
};

struct Vertex {
    double x = 0;
    double y = 0;
    uint8_t vclass = EmptyNonIntersection;  // set on strip vertices only
};

using VertexList = std::vector<Vertex>;

// One closed contour; the closing edge from the last vertex back to the first
// is implied. A hole is cut out of the region. Contours of one shape (the
// same number, 0 or more) are the loops of one area, as an outline with a
// hole of its own: they share one winding number, and the area is where
// they wind together as their areas summed do. The first loop's hole flag
// holds for all of them. A winding of +1 (-1) says that the area is where
// the contour (its shape) winds counter-clockwise (clockwise), whatever its
// area's sign: a contour that crosses itself, winding both ways round.
struct Contour {
    VertexList vertices;
    bool hole = false;
    int shape = -1;
    int winding = 0;
};

using Polygon = std::vector<Contour>;

// A triangle strip: every three consecutive vertices form a triangle.
using Strip = VertexList;

struct Decomposition {
    std::vector<Strip> strips;
    // The region's outline: closed contours with the region on their left
    // (outer ones counter-clockwise, holes clockwise, flagged as holes).
    std::vector<Contour> outline;
};

}  // namespace polyclip
