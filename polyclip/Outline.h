#pragma once
// The region's outline, gathered beam by beam: the sides of every run and
// the stretches of each scan line where the region is on one side only,
// joined into closed contours at the end.
#include "polyclip/Polygon.h"
#include "polyclip/ScanBeam.h"

#include <vector>

namespace polyclip {

class OutlineBuilder {
public:
    void AddSides(const std::vector<Run>& runs, double bottom, double top);
    void AddScanLine(const std::vector<Run>& below, const std::vector<Run>& above, double y);
    std::vector<Contour> Contours() const;

private:
    struct Segment {
        double ax, ay, bx, by;
        int source;  // the edge it lies on, or -1 on a scan line
    };
    std::vector<Segment> segments_;
};

}  // namespace polyclip
