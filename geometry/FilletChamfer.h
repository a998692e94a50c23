#pragma once
// Rounding and bevelling the corner where two lines meet. Which end of each
// line is the corner comes from its corner marker (TLineObject::CornerMarker):
// for the first line, marker 2 puts the corner at its start, otherwise at
// its end; for the second line, marker 2 puts it at its end, otherwise at its
// start.
#include "geometry/ArcObject.h"
#include "geometry/LineObject.h"

// The chamfer between the points at distance d from the corner on each line;
// both lines are trimmed to those points (z 0). A chamfer that does not fit
// (d not above 0 and below both lines' lengths) comes back invalid and the
// lines stay as they were.
TLineObject BuildChamfer(TLineObject& l1, TLineObject& l2, double d);

// The fillet arc of radius r tangent to both lines, both lines trimmed to
// the tangent points. Parallel lines, a radius not above 0, or a fillet
// that would trim a line past its far end or to nothing, give an arc with
// the valid flag clear and leave both lines exactly as they were.
TArcObject BuildFillet(TLineObject& l1, TLineObject& l2, double r);

// The variant for rounding offset contours: the same fillet, but the two
// corner points are overwritten without recomputing the lines' equations
// and without the trimming test. False (arc invalid) for parallel lines or
// a radius not above 0.
bool FilletLines(TLineObject& l1, TLineObject& l2, TArcObject& arc, double r);
