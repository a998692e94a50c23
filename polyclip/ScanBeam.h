#pragma once
// The sweep behind the decomposition: the plane cut into horizontal beams at
// every vertex height and at every crossing of two edges, and in each beam
// the intervals that lie inside the region.
#include "polyclip/Polygon.h"

#include <cstddef>
#include <vector>

namespace polyclip {

// A stretch [a, b] of one scan line.
struct Span {
    double a;
    double b;
};

// One interval of a beam inside the region: a trapezoid between a left and a
// right edge, with their x at the beam's bottom (b) and top (t).
struct Run {
    double xlb, xrb, xlt, xrt;
    int leftEdge, rightEdge;
    int strip = -1;  // the strip that holds it, kept by the strip builder
};

class ScanBeamSweep {
public:
    explicit ScanBeamSweep(const Polygon& polygon);

    // Moves to the next beam and fills its runs, left to right. False once
    // the last scan line is reached, or when the sweep gives up (Truncated).
    bool NextBeam(std::vector<Run>& runs);
    double Bottom() const { return bottom_; }
    double Top() const { return top_; }
    bool Truncated() const { return truncated_; }

private:
    struct Edge {
        double xb, yb, xt, yt;
        double dxdy;
        int contour;  // its winding slot: the contour's, or its shape's
        int dir;      // +1 where its contour runs upwards
    };
    struct Active {
        int edge;
        double x;  // at the current scan line
    };

    std::vector<Edge> edges_;  // by bottom y
    std::vector<double> ys_;
    // By winding slot (a contour, or the loops of one shape together):
    std::vector<int> sign_;   // its own direction, 0 for none
    std::vector<bool> hole_;
    std::vector<int> winding_;
    int outerInside_ = 0;  // contours that are not holes and hold the point
    int holeInside_ = 0;

    std::vector<Active> aet_;
    std::vector<double> xTop_;
    size_t nextEdge_ = 0;
    size_t nextY_ = 0;
    double bottom_ = 0;
    double top_ = 0;
    bool started_ = false;
    bool truncated_ = false;
    double beams_ = 0;
    double beamLimit_ = 0;

    void AddContour(const Contour& contour, int slot);
    double XAt(const Edge& e, double y) const;
    void EnterScanLine();
    double BeamTop(double nextScanLine);
    void CollectRuns(std::vector<Run>& runs);
    bool Cross(const Edge& e);
};

}  // namespace polyclip
