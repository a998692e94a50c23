#pragma once
// The working element of a contour offset: a line or an arc that runs in its
// chain's direction, measured by length of travel from a fixed origin. Its
// current ends are two parameters along it, so that trimming an end and
// undoing the trim never changes the underlying line or circle.
#include "geometry/PointEx.h"

#include <cstdint>

struct TOffsetSegment {
    bool arc = false;
    TPointEx origin;         // parameter 0
    TPointEx direction;      // lines: unit vector of travel
    double zSlope = 0;       // lines: z change per unit of travel
    TPointEx centre;         // arcs
    double radius = 0;       // arcs
    int8_t dir = 0;          // arcs: 1 clockwise, -1 counterclockwise
    double originAngle = 0;  // arcs: angle of the origin about the centre
    double t0 = 0, t1 = 0;   // the current start and end
    int source = 0;          // the chain element it comes from (a join: the one before it)
    TPointEx corner;         // where the source element ends

    TPointEx PointAt(double t) const;
    // The parameter of a point on the line or circle. Points just before
    // the origin of an arc get small negative values, not a full turn.
    double ParamOf(const TPointEx& p) const;
    // Unit vector of travel at the parameter.
    TPointEx TangentAt(double t) const;
    TPointEx Start() const { return PointAt(t0); }
    TPointEx End() const { return PointAt(t1); }
    double Length() const { return t1 - t0; }
};

// From a to b, the parameters 0 to the length.
TOffsetSegment LineSegment(const TPointEx& a, const TPointEx& b);
// From a to b about c; a full circle when a and b coincide.
TOffsetSegment ArcSegment(const TPointEx& a, const TPointEx& b, const TPointEx& c, int dir);

// Where the two infinite lines or full circles cross (a touching pair gives
// one point); 0 when they do not, or when they are parallel or concentric.
int SupportCrossings(const TOffsetSegment& a, const TOffsetSegment& b, TPointEx out[2]);

// The part from parameter `from` to `to` of the enclosed area integral
// (x dy - y dx) / 2: summed round a closed loop, its signed area, positive
// counterclockwise.
double AreaTerm(const TOffsetSegment& s, double from, double to);

// The plane box of the current span.
struct TOffsetBox {
    double minX, minY, maxX, maxY;
};
TOffsetBox BoxOf(const TOffsetSegment& s);

// The plane distance from p to the current span.
double DistanceTo(const TOffsetSegment& s, const TPointEx& p);
