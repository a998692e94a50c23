#pragma once
// The ends of a contour's chain as the contour runs it: where the approach
// leads in and the escape leads out, and the way the tool travels there.
#include "geometry/PointEx.h"

#include <memory>

class TGeomEntity;
class TTask;

// One point of the chain: the point, the unit direction of travel there, and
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
// The point at that share (0 to 1) of the element's length, run the contour's
// way.
TChainEnd ChainPoint(const TGeomEntity& element, const TTask* contour, double share);
// A new line or arc along the element, run the contour's way, from its start
// to that share of its length, at the level; a whole circle for a circle's
// share of 1.
std::unique_ptr<TGeomEntity> ElementPart(const TGeomEntity& element, const TTask* contour, double share,
                                         double level);
