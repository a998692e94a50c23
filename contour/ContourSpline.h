#pragma once
// The spline command's work on the drawing: a smooth curve along a
// connected chain (a B-spline with the chain's vertices as control points,
// or a tension spline through them), approximated by line entities that join
// the drawing and optionally form a new contour task.
#include "geometry/PointEx.h"

#include <cstdint>
#include <memory>
#include <vector>

class TContour;
class TDrawDocument;
class TLayer;
struct TSplineProperties;

// Each element's start as the chain runs it, then the last element's end;
// z 0.
std::vector<TPointEx> ChainVertices(const TContour& chain);

// The curve's points from the first vertex to the last. type 0: B-spline of
// the order (at most the number of vertices), chord-length knots, `segments`
// pieces; type 1: tension spline of the factor through the vertices (repeats
// dropped), max(segments, spans) pieces spread over the spans in proportion.
std::vector<TPointEx> SplinePolyline(const std::vector<TPointEx>& vertices, std::uint8_t type, int order,
                                     double factor, int segments);

// Line entities along the polyline on the layer, widening the drawing's x
// and y limits; appended to `contour` when given. Returns how many.
int AddPolyline(TDrawDocument& drawing, const std::vector<TPointEx>& polyline, TLayer* layer, TContour* contour);
