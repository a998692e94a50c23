/*
 * Collects contours as points and whole arcs, and turns the arcs into vertices only when Polygon()
 * is called, since their placement depends on the winding of a complete contour or shape.
 * SetContourCount comes first, then BeginContour for a contour, then its points and arcs, which go
 * to the current contour within its announced count. Polygon() walks the contours twice, first for
 * the windings and then for the final vertices, and TriangleStrip decomposes the result.
 */
#include "geometry/GpcPolygon.h"

#include "polyclip/PolygonArea.h"
#include "polyclip/TriangleStrips.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <new>

namespace {

// Allocation failures stop the computation, saying what could not be made.
template <class F>
void Allocating(const char* item, F&& f)
{
    try {
        f();
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "gpc malloc failure: %s\n", item);
        throw;
    }
}

// At least one piece, which keeps the step's division defined and still yields the arc's end
// point.
int ArcVertexCount(const TArcObject& arc) { return arc.segmentCount > 0 ? arc.segmentCount : 1; }

// The signed angle step of an arc walked in `n` pieces in its direction.
double ArcStep(const TArcObject& arc, int n)
{
    const double step = std::abs(arc.sweep) / n;
    return arc.dir == TArcObject::Clockwise ? -step : step;
}

void AddOnArc(polyclip::VertexList& out, const TArcObject& arc)
{
    const int n = ArcVertexCount(arc);
    const double step = ArcStep(arc, n);
    // Starts at 1 because the arc's start point has to come from the element before it.
    for (int i = 1; i <= n; ++i) {
        const double a = arc.startAngle + i * step;
        out.push_back({arc.centre.x + arc.radius * std::cos(a), arc.centre.y + arc.radius * std::sin(a)});
    }
}

// Vertices outside the circle, every chord tangent to it, ending on the
// arc's end point. Pieces stay under a sixth of a turn so that the corners
// stay near the circle.
void AddAroundArc(polyclip::VertexList& out, const TArcObject& arc)
{
    // A sweep of 270 degrees with 3 segments is raised to 5 pieces of 54 degrees, which puts the
    // corners at about 1.12 times the radius.
    const int n = std::max(ArcVertexCount(arc), int(std::ceil(std::abs(arc.sweep) / (Pi / 3))));
    const double step = ArcStep(arc, n);
    const double outer = arc.radius / std::cos(std::abs(step) / 2);
    for (int i = 1; i <= n; ++i) {
        // Corners sit at mid-piece angles, so the chord between two neighbours lies at outer *
        // cos(step / 2), exactly the radius, from the centre and touches the circle.
        const double a = arc.startAngle + (i - 0.5) * step;
        out.push_back({arc.centre.x + outer * std::cos(a), arc.centre.y + outer * std::sin(a)});
    }
    // This makes n + 1 vertices, more than Reserve counted for the arc; the announced count limits
    // only what is added, not what Polygon() returns.
    const double e = arc.startAngle + n * step;
    out.push_back({arc.centre.x + arc.radius * std::cos(e), arc.centre.y + arc.radius * std::sin(e)});
}

}  // namespace

void GpcPolygon::SetContourCount(int n)
{
    current_ = -1;
    Allocating("contour creation", [&] {
        contours_.clear();
        contours_.resize(n > 0 ? size_t(n) : 0);
    });
}

void GpcPolygon::BeginContour(int i, int m, bool hole, int shape, int winding)
{
    current_ = -1;
    if (i < 0 || i >= ContourCount()) return;
    PendingContour& c = contours_[i];
    c = PendingContour();
    c.announced = std::max(m, 0);
    c.hole = hole;
    c.shape = shape;
    c.winding = winding;
    Allocating("vertex creation", [&] { c.elements.reserve(size_t(c.announced)); });
    // Set last, so that a failed reservation leaves no contour current.
    current_ = i;
}

bool GpcPolygon::Reserve(int count)
{
    if (current_ < 0) {
        overflowed_ = true;
        return false;
    }
    PendingContour& c = contours_[current_];
    // An arc is taken whole or not at all: with 4 announced and 3 added, an arc of 2 vertices is
    // refused, yet a single point still fits.
    if (c.added + count > c.announced) {
        overflowed_ = true;
        return false;
    }
    c.added += count;
    return true;
}

void GpcPolygon::AddVertex(double x, double y)
{
    if (!Reserve(1)) return;
    Element e;
    e.x = x;
    e.y = y;
    Allocating("vertex creation", [&] { contours_[current_].elements.push_back(e); });
}

void GpcPolygon::AddArcVertices(const TArcObject& arc)
{
    if (!Reserve(ArcVertexCount(arc))) return;
    Element e;
    e.isArc = true;
    e.arc = arc;
    Allocating("vertex creation", [&] { contours_[current_].elements.push_back(e); });
}

polyclip::Polygon GpcPolygon::Polygon() const
{
    polyclip::Polygon polygon;
    Allocating("contour creation", [&] {
        // The winding with every arc vertex on its arc tells on which side
        // of each arc the region lies: the winding of its contour, or of the
        // shape the contour is a loop of.
        std::vector<double> areas;
        std::map<int, double> shapeAreas;
        std::map<int, int> shapeWindings;
        for (const PendingContour& c : contours_) {
            polyclip::VertexList onArcs;
            for (const Element& e : c.elements) {
                if (e.isArc)
                    AddOnArc(onArcs, e.arc);
                else
                    onArcs.push_back({e.x, e.y});
            }
            areas.push_back(polyclip::SignedArea(onArcs));
            // A stated winding replaces the measured area; only the sign matters from here on.
            if (c.winding != 0) areas.back() = c.winding;
            if (c.shape >= 0) {
                shapeAreas[c.shape] += areas.back();
                // emplace keeps the first stated winding of a shape; later ones do not change it.
                if (c.winding != 0) shapeWindings.emplace(c.shape, c.winding);
            }
        }
        for (size_t k = 0; k < contours_.size(); ++k) {
            const PendingContour& c = contours_[k];
            double area = c.shape >= 0 ? shapeAreas[c.shape] : areas[k];
            // One stated winding settles the whole shape, because a sum mixing +1 or -1 with
            // measured areas would say nothing reliable.
            if (c.shape >= 0 && shapeWindings.count(c.shape)) area = shapeWindings[c.shape];
            // A positive area puts the region left of the walk, and a hole flips that. For a
            // counterclockwise circle as a hole, regionLeft is false and circleLeft true, so its
            // vertices go outside the circle.
            const bool regionLeft = (area > 0) != c.hole;
            polyclip::Contour contour;
            contour.hole = c.hole;
            contour.shape = c.shape;
            contour.winding = c.winding;
            for (const Element& e : c.elements) {
                if (!e.isArc) {
                    contour.vertices.push_back({e.x, e.y});
                    continue;
                }
                const bool circleLeft = e.arc.dir != TArcObject::Clockwise;
                // With zero area no side is known, and the vertices stay on the arc.
                if (area != 0 && regionLeft != circleLeft)
                    AddAroundArc(contour.vertices, e.arc);
                else
                    AddOnArc(contour.vertices, e.arc);
            }
            polygon.push_back(std::move(contour));
        }
    });
    return polygon;
}

TriangleStrip::TriangleStrip(const GpcPolygon& polygon)
{
    // An allocation failure inside Polygon() is reported there first and again here as it passes
    // through.
    Allocating("tristrip creation", [&] { strips_ = polyclip::PolygonToStrips(polygon.Polygon()); });
}
