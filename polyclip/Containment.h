#pragma once
// Whether a straight move stays in a region given by its outline: the
// region's edges belong to it, so a move along an edge or through a corner
// stays in, and one that leaves the region for any stretch does not.
#include "polyclip/Polygon.h"

#include <vector>

namespace polyclip {

// The outline's edges by horizontal bands of the plane, so that a query
// looks at the edges near it only: an outline of thousands of edges is
// asked about thousands of moves.
class RegionIndex {
public:
    explicit RegionIndex(const std::vector<Contour>& outline);

    // Inside by the even-odd rule over every contour, or within tolerance
    // of an edge.
    bool PointIn(double x, double y, double tolerance) const;
    // The segment from a to b lies wholly in the region, edges included
    // (within tolerance of an edge counts as on it).
    bool SegmentIn(Vertex a, Vertex b, double tolerance) const;

private:
    struct Edge {
        Vertex u, v;
    };
    // Calls each(edge) for every edge whose y range meets [y0, y1], once.
    template <typename Each> void ForEdgesIn(double y0, double y1, Each each) const;

    std::vector<Edge> edges_;
    std::vector<std::vector<int>> bands_;
    double bottom_ = 0, height_ = 1;
};

bool PointInRegion(const std::vector<Contour>& outline, double x, double y, double tolerance);
bool SegmentInRegion(const std::vector<Contour>& outline, Vertex a, Vertex b, double tolerance);

}  // namespace polyclip
