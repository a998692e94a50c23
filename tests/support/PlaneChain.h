#pragma once
// Lines and circular arcs in the XY plane, and how far a point lies from a
// chain of them: what a test needs to say where a tool centre ran against
// the drawn contour.
//
//   const std::vector<testsupport::PlanePiece> drawn = {...};
//   testsupport::DistanceToChain({x, y}, drawn)     // nearest approach
//   testsupport::PointsAlong(piece, 0.1)            // samples, ends included
//
// An arc turns as the interpreter's canonical ARC_FEED says: `turn` 1 is
// counter-clockwise, -1 clockwise, and each further unit one more full turn;
// an arc that ends where it starts is a full circle.
#include <vector>

namespace testsupport {

struct PlanePoint {
    double x = 0, y = 0;
};

struct PlanePiece {
    PlanePoint start, end;
    bool arc = false;
    PlanePoint centre;  // arcs only
    int turn = 0;       // arcs only

    static PlanePiece Line(PlanePoint from, PlanePoint to) { return {from, to, false, {}, 0}; }
    static PlanePiece Arc(PlanePoint from, PlanePoint to, PlanePoint centre, bool clockwise)
    {
        return {from, to, true, centre, clockwise ? -1 : 1};
    }

    double Length() const;
    // The point at the share t (0 to 1) of the way along.
    PlanePoint At(double t) const;
    // The unit vector of travel at the share t of the way along.
    PlanePoint TravelAt(double t) const;
};

double Distance(PlanePoint a, PlanePoint b);
double DistanceToPiece(PlanePoint p, const PlanePiece& piece);
double DistanceToChain(PlanePoint p, const std::vector<PlanePiece>& chain);

// Points along the piece from start to end, no two further apart than step.
std::vector<PlanePoint> PointsAlong(const PlanePiece& piece, double step);

} // namespace testsupport
