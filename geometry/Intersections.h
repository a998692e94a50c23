#pragma once
// Intersections, distances and side tests of lines and arcs in the XY plane.
// Each reports by its result (false when there is no answer); none raises.
#include "geometry/ArcObject.h"
#include "geometry/LineObject.h"

// The infinite lines' crossing, with the z of a's end point. False when they
// count as parallel (|A_a B_b - B_a A_b| < GeomTolerance; A and B are not
// normalised). Recomputes and stores both lines' C.
bool IntersectLines(TLineObject& a, TLineObject& b, TPointEx& out);

// Signed distance of p from the line, positive on the right of start -> end;
// 0 for a line without length.
double SignedDistance(const TLineObject& line, const TPointEx& p);

// Foot of the perpendicular from p (z 0); the origin for a line without
// length. The line's C must be current.
TPointEx PerpendicularFoot(const TLineObject& line, const TPointEx& p);

// The two lines run in opposite directions (by the signs of A, then of B).
bool IsOppositeDirection(const TLineObject& a, const TLineObject& b);

// The line's crossings with the arc's circle (p1 and p2 equal when it
// touches), with the z of the arc's start; false when it misses. Whether
// the points lie on the segment or the sweep is not tested. Unless
// keepEquation the line's C is first recomputed from its points.
bool IntersectLineArc(const TArcObject& arc, TLineObject& line, TPointEx& p1, TPointEx& p2, bool keepEquation = false);

// The two circles' crossings, through their radical line.
bool IntersectArcs(const TArcObject& a1, const TArcObject& a2, TPointEx& p1, TPointEx& p2);

// One crossing of the two circles: side 0 the one of smaller x, any other
// side the one of larger x. False when the circles do not cross or share
// their centre.
bool IntersectArcsBySide(const TArcObject& a1, const TArcObject& a2, TPointEx& out, int side);

// p lies on the side of the arc's chord towards which an arc of less than
// a half circle bulges (by more than GeomTolerance).
bool IsPointOnLeft(const TArcObject& arc, const TPointEx& p);
