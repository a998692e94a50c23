#pragma once
// Straight pieces of the plane by square cells of their boxes, to find the
// nearest of thousands of them to a point or a piece quickly: a pocket's
// walls and passes traced in thousands of short lines.
#include "contour/OffsetSegment.h"

#include <cstdint>
#include <vector>

struct TPlaneSegment {
    double ax, ay, bx, by;
};

// The least distance between two pieces (0 where they cross).
double SegmentDistance(const TPlaneSegment& s, const TPlaneSegment& t);

// Lines and arcs as straight pieces no further than `sag` off them.
std::vector<TPlaneSegment> StraightPieces(const std::vector<TOffsetSegment>& pieces, double sag);

class TSegmentGrid {
public:
    // Cells no smaller than `cell`, and no more of them than a few per
    // piece; a piece over many cells is looked at by every query.
    TSegmentGrid(std::vector<TPlaneSegment> segments, double cell);

    // The least distance from s to a piece, as far as `reach`: reach when
    // none is nearer.
    double Nearest(const TPlaneSegment& s, double reach);
    // The point of the pieces nearest p, as far as `reach`; false when none
    // is that near.
    bool NearestPoint(const TPointEx& p, double reach, TPointEx& at);

private:
    // Calls look(index) once for every piece that may lie within reach of
    // the box.
    template <typename Look> void Near(double x0, double y0, double x1, double y1, double reach, Look look);
    int64_t X(double x) const;
    int64_t Y(double y) const;

    std::vector<TPlaneSegment> segments_;
    double cell_ = 1, originX_ = 0, originY_ = 0;
    int64_t nx_ = 1, ny_ = 1;
    std::vector<std::vector<int>> cells_;
    std::vector<int> large_;
    std::vector<uint32_t> stamp_;
    uint32_t query_ = 0;
};
