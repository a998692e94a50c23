#pragma once
// The polygon of the pocket geometry: winding and point containment of a
// boundary contour, and the zig-zag hatching of one triangle strip of the
// pocket region, with the segment and triangle predicates they rest on.
#include "geometry/LineObject.h"
#include "geometry/PointEx.h"

#include <cstdint>
#include <vector>

class TArcObject;

struct TPointPair {
    TPointEx start{0, 0, 0};
    TPointEx end{0, 0, 0};
};

// --- Predicates: x and y only ----------------------------------------------

// Sign of twice the signed area of a, b, c: +1 counter-clockwise, -1
// clockwise, 0 collinear (exact comparison).
int TriangleSign(const TPointEx& a, const TPointEx& b, const TPointEx& c);
// Strictly inside: a point on an edge is not.
bool PointInTriangle(const TPointEx& a, const TPointEx& b, const TPointEx& c, const TPointEx& p);
// t's ends on different sides of s's line and s's ends on different sides of
// t's line; a sign of 0 counts as a side of its own.
bool SegmentsCross(const TPointPair& s, const TPointPair& t);
// On the line of s and strictly between its ends.
bool PointOnSegment(const TPointPair& s, const TPointEx& p);

enum : int { HorizontalHit = 2, HorizontalMiss = 5 };
// Where an edge meets the horizontal line at y (points within tolerance of
// the line count as on it): HorizontalHit with the point, or HorizontalMiss.
int IntersectHorizontal(const TPointPair& edge, double y, TPointEx& hit, double tolerance = GeomTolerance);

// The line pattern that successive pieces of one pocket share. One path
// computation owns one and starts from these values.
struct THatchState {
    double HatchCarry = 0;
    bool HatchRestart = false;
    TPointEx HatchLastPoint{0, 0, 0};
};

class PolygonEx {
public:
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    double CenterX = 0, CenterY = 0;
    uint8_t CapFlag2 = 0, CapFlag1 = 0;
    uint8_t CarryOver = 0;  // the hatching continues into the next piece
    uint8_t Reverse = 0;    // take the two hits of a scan line the other way
    uint8_t Hatched = 0;
    int32_t EdgeCount = 0;
    int32_t PointCount = 0;  // vertices that BuildEdges reads
    std::vector<TPointPair> Edges;
    TPointPair CapEdge1, CapEdge2;
    double Height = 0;
    std::vector<TLineObject> HatchLines;
    std::vector<TPointEx> Points;

    void AddPoint(const TPointEx& p) { Points.push_back(p); }
    // Points i = 1..n at start angle - i * (stored sweep / segment count): the
    // stored sweep with its sign, the arc's direction byte unread.
    void AddArcPoints(const TArcObject& arc, int n);
    // Stable: greater y first.
    void SortPoints();
    void CalcCenter();
    void CalcBoundBox();
    // +1 counter-clockwise, -1 clockwise.
    int GetOrientation() const;
    bool ContainsPoint(const TPointEx& p) const;
    // The two side chains of a triangle strip of PointCount vertices.
    void BuildEdges();
    void FindExtremeEdges();
    TPointPair FirstEdge() const;
    TPointPair LastEdge() const;
    // Horizontal segments `step` apart across the piece, each running towards
    // greater x, appended to HatchLines. A step that is not positive and
    // finite gives none. Heights and points within tolerance of each other
    // count as the same, and a scan line that passes an edge's end within it
    // meets the edge's line there, beyond the end: along a flat edge far
    // beyond, so the tolerance must be small in the drawing's unit.
    void MakeHatchLines(THatchState& state, double step, double gap, bool keepOrder, bool finalLine,
                        double tolerance = GeomTolerance);

private:
    int ScanLine(double y, TPointEx& first, TPointEx& second, double tolerance) const;
    void AddHatchLine(TPointEx a, TPointEx b, bool reversed);
};
