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
// Turned by `degrees` about the point.
Loop Rotated(Loop loop, double degrees, PlanePoint about);
// Every size times the factor, about the origin.
Loop Scaled(Loop loop, double factor);

// Curves as a drawing exported point by point holds them: a closed chain of
// `lines` straight lines through points of the curve, counter-clockwise.
// An ellipse of half axes a and b turned by `degrees`; a round flower whose
// radius swings by `swing` `lobes` times a turn; a rounded rectangle of
// half sides a and b, |x/a|^p + |y/b|^p = 1.
Loop Ellipse(PlanePoint centre, double a, double b, double degrees, int lines);
Loop Flower(PlanePoint centre, double radius, double swing, int lobes, int lines);
Loop Superellipse(PlanePoint centre, double a, double b, double power, int lines);
// Each piece as straight lines no longer than `step`: arcs by chords
// between points on them, lines cut into equal lengths.
Loop Chorded(const Loop& loop, double step);

// The outline of a stroke of the half width round a smooth open path of
// lines and arcs (each piece going on where the one before ends, in its
// direction, every arc wider than the half width), with round ends;
// counter-clockwise.
Loop Stroke(const Loop& path, double half);

// The loop as a contour of the drawing, its elements added to the drawing.
std::unique_ptr<TContour> DrawnContour(TDrawDocument& doc, const Loop& loop);

} // namespace planeshapes
