#pragma once
// Closed chains of the shapes the machining tests draw and measure against,
// made from their sizes alone: polygons, circles, slots with round ends,
// slots bent along an arc, and the chains as drawing entities.
#include "drawing/DrawDocument.h"
#include "tests/support/PlaneChain.h"

#include <memory>
#include <vector>

class TContour;

namespace planeshapes {

using testsupport::PlanePiece;
using testsupport::PlanePoint;
using Loop = std::vector<PlanePiece>;

constexpr double Pi = 3.14159265358979323846;

PlanePoint Along(PlanePoint from, double degrees, double distance);

// From corner to corner and back to the first.
Loop Polygon(const std::vector<PlanePoint>& corners);
// One full circle, starting at its point on +X.
Loop Circle(PlanePoint centre, double radius, bool clockwise = false);
// The straight slot round the segment from a to b with round ends of the
// radius, counter-clockwise (a circle where a and b meet).
Loop Stadium(PlanePoint a, PlanePoint b, double radius);
// The slot of the half width round the arc of radius r about the centre
// from angle `from` to `to` (degrees, the arc turning the way from `from`
// to `to` goes), with round ends.
Loop ArcSlot(PlanePoint centre, double r, double from, double to, double half);
// The rectangle of sides `length` in direction `degrees` and `width` to
// its left, from the corner.
Loop Rectangle(PlanePoint corner, double length, double width, double degrees = 0);
// The loop the other way round.
Loop Reversed(Loop loop);
// Moved by (dx, dy).
Loop Shifted(Loop loop, double dx, double dy);

// The loop as a contour of the drawing, its elements added to the drawing.
std::unique_ptr<TContour> DrawnContour(TDrawDocument& doc, const Loop& loop);

} // namespace planeshapes
