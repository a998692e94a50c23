#pragma once
// Builds the pocket region for the polygon clipper contour by contour: the
// outer contour and the islands as holes, lines by their points and arcs by
// their segment vertices.
//
// Arc vertices are placed when the polygon is read, once each contour's
// winding is known: on the arc where the region lies inside the circle, and
// where the arc bulges into the region (every island arc, an inward outline
// arc) so that each chord touches the circle from outside, so that no chord
// reaches into the wall.
#include "geometry/ArcObject.h"
#include "polyclip/Polygon.h"

#include <vector>

class GpcPolygon {
public:
    GpcPolygon() = default;
    virtual ~GpcPolygon() = default;
    GpcPolygon(const GpcPolygon&) = delete;
    GpcPolygon& operator=(const GpcPolygon&) = delete;

    // n empty contours (none for n <= 0).
    void SetContourCount(int n);
    // Makes contour i current, announcing its vertex count m; an index out of
    // range makes no contour current. Contours of one shape (0 or more) are
    // loops of one area; a winding of +1 or -1 says which way round the
    // contour winds where its area is (polyclip::Contour).
    void BeginContour(int i, int m, bool hole, int shape = -1, int winding = 0);
    // Vertices past the announced count are not added (Overflowed says so).
    void AddVertex(double x, double y);
    // The arc's vertices after its start point: max(1, segment count) of
    // them, walked clockwise when its direction byte is 1, else
    // counter-clockwise, whatever the sign of its stored sweep.
    void AddArcVertices(const TArcObject& arc);

    int ContourCount() const { return int(contours_.size()); }
    bool Overflowed() const { return overflowed_; }
    // The contours with their arc vertices placed.
    polyclip::Polygon Polygon() const;

private:
    struct Element {
        bool isArc = false;
        double x = 0, y = 0;
        TArcObject arc;
    };
    struct PendingContour {
        int announced = 0;
        int added = 0;
        bool hole = false;
        int shape = -1;
        int winding = 0;
        std::vector<Element> elements;
    };
    std::vector<PendingContour> contours_;
    int current_ = -1;
    bool overflowed_ = false;

    bool Reserve(int count);
};

// The strips of a GpcPolygon's region, and its outline.
class TriangleStrip {
public:
    explicit TriangleStrip(const GpcPolygon& polygon);
    const std::vector<polyclip::Strip>& GetStrips() const { return strips_.strips; }
    const std::vector<polyclip::Contour>& Outline() const { return strips_.outline; }

private:
    polyclip::Decomposition strips_;
};
