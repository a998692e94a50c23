#pragma once
// The ends of a contour's chain as the contour runs it: where the approach
// leads in and the escape leads out, and the way the tool travels there.
#include "geometry/PointEx.h"

class TGeomEntity;
class TTask;

// One end of the chain: the point, the unit direction of travel there, and
// for an arc the angle of the point and the direction.
struct TChainEnd {
    TPointEx p;
    TPointEx travel;
    bool isArc = false;
    double angle = 0;  // of p, seen from the arc's centre
    int dir = 0;       // of the arc
};

// The start of the element (atStart) or its end, run the contour's way.
TChainEnd ChainEnd(const TGeomEntity& element, const TTask* contour, bool atStart);
