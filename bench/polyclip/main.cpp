// A pocket's geometry stages, timed one by one: a 400 x 300 outline with 40
// islands (circles and rounded rectangles, some of them overlapping once
// offset) offset for a 10 mm tool, the clipper's region built from the
// offset contours, its triangle strips, and the hatch lines at 40 % cutting
// width. Then the route solver on a graph with 16 odd vertices.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/Extents.h"
#include "geometry/GpcPolygon.h"
#include "geometry/LineEntity.h"
#include "geometry/RouteSolver.h"
#include "geometry/StripRegion.h"
#include "polyclip/TriangleStrips.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Moves the entity into the document and appends what AddEntity returns, so the order of the calls
// is the order of the chain.
void Add(TDrawDocument& doc, TContour& c, std::unique_ptr<TGeomEntity> e)
{
    c.AppendEntity(doc.AddEntity(std::move(e), nullptr, false));
}

// Runs counter-clockwise when x0 < x1 and y0 < y1, the direction the offset side in PocketStages
// relies on.
std::unique_ptr<TContour> Rectangle(TDrawDocument& doc, double x0, double y0, double x1, double y1)
{
    auto c = std::make_unique<TContour>("", "", nullptr, &doc);
    const TPointEx p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    for (int i = 0; i < 4; ++i) Add(doc, *c, std::make_unique<TLineEntity>(p[i], p[(i + 1) % 4]));
    return c;
}

// Counter-clockwise, corners of radius r.
std::unique_ptr<TContour> RoundedRectangle(TDrawDocument& doc, double x0, double y0, double x1, double y1, double r)
{
    // Eight pieces, starting with the bottom edge, each beginning where the one before ended; the
    // last arc ends at (x0 + r, y0), where the first line starts. The radius has to stay below
    // half the shorter side, or the straight edges vanish or turn back. The smallest island is 20
    // x 17, so r = 3 leaves edges of 14 and 11.
    auto c = std::make_unique<TContour>("", "", nullptr, &doc);
    auto P = [](double x, double y) { return TPointEx(x, y, 0); };
    const int ccw = TArcObject::Counterclockwise, xy = TArcObject::PlaneXY;
    Add(doc, *c, std::make_unique<TLineEntity>(P(x0 + r, y0), P(x1 - r, y0)));
    Add(doc, *c, std::make_unique<TArcEntity>(P(x1 - r, y0), P(x1, y0 + r), P(x1 - r, y0 + r), ccw, xy));
    Add(doc, *c, std::make_unique<TLineEntity>(P(x1, y0 + r), P(x1, y1 - r)));
    Add(doc, *c, std::make_unique<TArcEntity>(P(x1, y1 - r), P(x1 - r, y1), P(x1 - r, y1 - r), ccw, xy));
    Add(doc, *c, std::make_unique<TLineEntity>(P(x1 - r, y1), P(x0 + r, y1)));
    Add(doc, *c, std::make_unique<TArcEntity>(P(x0 + r, y1), P(x0, y1 - r), P(x0 + r, y1 - r), ccw, xy));
    Add(doc, *c, std::make_unique<TLineEntity>(P(x0, y1 - r), P(x0, y0 + r)));
    Add(doc, *c, std::make_unique<TArcEntity>(P(x0, y0 + r), P(x0 + r, y0), P(x0 + r, y0 + r), ccw, xy));
    return c;
}

std::unique_ptr<TContour> Circle(TDrawDocument& doc, double cx, double cy, double r)
{
    // The contour has a single element, and PocketStages recognises a circle by that count.
    auto c = std::make_unique<TContour>("", "", nullptr, &doc);
    Add(doc, *c, std::make_unique<TArcEntity>(TPointEx(cx, cy, 0), r, TArcObject::PlaneXY));
    return c;
}

// Vertices of an offset chain as the pocket counts them: a line gives its
// end point, an arc its segment vertices at chord tolerance 0.1.
struct ChainVertices {
    int count = 0;
    // In each pair exactly one pointer is set. They point into the chain's own entities, so the
    // chain has to outlive this list.
    std::vector<std::pair<const TLineObject*, TArcObject*>> elements;
};

// Counts first and keeps the elements in order, because AddChain must give the number of vertices
// before it adds the first one. An element that is neither arc nor line adds nothing to either.
ChainVertices Vertices(const TIGeomEntitiesArray& chain)
{
    ChainVertices v;
    for (const auto& e : chain) {
        if (auto* arc = dynamic_cast<TArcObject*>(e.get())) {
            // The returned value is dropped; the count is read from the arc's segmentCount on the
            // next line. This is why arcs are held through a non-const pointer.
            arc->GetSegmentCount(0.1);
            // An arc with no segments still counts as one vertex, as a line does.
            v.count += std::max(1, int(arc->segmentCount));
            v.elements.push_back({nullptr, arc});
        } else if (auto* line = dynamic_cast<const TLineObject*>(e.get())) {
            ++v.count;
            v.elements.push_back({line, nullptr});
        }
    }
    return v;
}

void AddChain(GpcPolygon& g, int index, bool hole, const TIGeomEntitiesArray& chain)
{
    const ChainVertices v = Vertices(chain);
    g.BeginContour(index, v.count, hole);
    for (const auto& [line, arc] : v.elements) {
        // Only the end is added, since a line's start is the end of the element before it. A
        // closed chain thus gives each corner once: a rectangle gives 4 vertices from 4 lines.
        if (line)
            g.AddVertex(line->end.x, line->end.y);
        else
            g.AddArcVertices(*arc);
    }
}

// Each stage works on the result of the one before, with a clock reading between them, so the
// stages can't be reordered or skipped on their own. Drawing the contours comes before t0 and
// adding up the figures after t4, and neither is timed.
void PocketStages()
{
    TDrawDocument doc;
    auto outline = Rectangle(doc, 0, 0, 400, 300);
    std::vector<std::unique_ptr<TContour>> islands;
    for (int i = 0; i < 40; ++i) {
        const int col = i % 8, row = i / 8;
        // Neighbours 44 apart in x: the widest ones overlap once offset.
        const double cx = 45 + col * 44 + (row % 2) * 6, cy = 35 + row * 58;
        // Islands 4 and 5 show the overlap: the circle at x = 221 grows from radius 16 to 21 and
        // reaches 242, while the rectangle round x = 265 grows from a half width of 20 to 25 and
        // starts at 240.
        if (i % 2 == 0)
            islands.push_back(Circle(doc, cx, cy, 8 + (i % 5) * 2));
        else
            islands.push_back(RoundedRectangle(doc, cx - 10 - (i % 3) * 5, cy - 8, cx + 10 + (i % 3) * 5, cy + 8 + (i % 4), 3));
    }

    const double radius = 5;  // a 10 mm tool
    const auto t0 = Clock::now();
    TExtents limits;
    // Side -1 is the left of the counter-clockwise outline, so it shrinks inwards, to 5..395 by
    // 5..295.
    TIGeomEntitiesArray offsetOutline = outline->Offset(-1, radius, limits, nullptr, nullptr, false, nullptr, false);
    std::vector<TIGeomEntitiesArray> offsetIslands;
    // Outwards: right of a counter-clockwise chain; a lone circle grows to
    // its left.
    for (auto& island : islands) {
        const int8_t side = island->GetElementCount() == 1 ? -1 : +1;
        offsetIslands.push_back(island->Offset(side, radius, limits, nullptr, nullptr, false, nullptr, false));
    }
    const auto t1 = Clock::now();

    GpcPolygon region;
    // The outline takes index 0 and the islands 1 to 40 as holes, so the count is 41.
    region.SetContourCount(1 + int(offsetIslands.size()));
    AddChain(region, 0, false, offsetOutline);
    for (size_t i = 0; i < offsetIslands.size(); ++i) AddChain(region, int(i) + 1, true, offsetIslands[i]);
    const polyclip::Polygon polygon = region.Polygon();
    const auto t2 = Clock::now();

    const polyclip::DecompositionResult strips = polyclip::PolygonToStrips(polygon);
    const auto t3 = Clock::now();

    // 40 % of the tool's radius: 0.005 is a hundredth for the percentage times a half for the
    // diameter 10, which gives 2.
    const double step = 0.005 * 40 * 10;
    std::vector<PolygonEx> regions = StripRegions(strips.strips);
    THatchState state;
    size_t lines = 0;
    for (size_t k = 0; k < regions.size(); ++k) {
        regions[k].BuildEdges();
        // One state is handed from region to region, so they have to be hatched in order, and the
        // last argument is true for the final region alone. Each region's edges are built just
        // before.
        regions[k].MakeHatchLines(state, step, radius, false, k + 1 == regions.size());
        lines += regions[k].HatchLines.size();
    }
    const auto t4 = Clock::now();

    size_t vertices = 0;
    for (const auto& c : polygon) vertices += c.vertices.size();
    std::printf("pocket of 400 x 300 with 40 islands, 10 mm tool, step %.1f:\n", step);
    std::printf("  offset of 41 contours   %8.2f ms\n", Ms(t0, t1));
    std::printf("  region (%5zu vertices) %8.2f ms\n", vertices, Ms(t1, t2));
    // Half the cross product of each edge's ends, summed with its sign: a counter-clockwise
    // contour adds its area and a clockwise one takes it away. A unit square run counter-clockwise
    // gives 0 + 0.5 + 0.5 + 0 = 1.
    double area = 0;
    for (const auto& c : strips.outline)
        for (size_t i = 0; i < c.vertices.size(); ++i) {
            const auto& a = c.vertices[i];
            const auto& b = c.vertices[(i + 1) % c.vertices.size()];
            area += (a.x * b.y - b.x * a.y) / 2;
        }
    std::printf("  strips (%5zu strips)   %8.2f ms, outline of %zu contours, area %.1f\n", strips.strips.size(),
                Ms(t2, t3), strips.outline.size(), area);
    std::printf("  hatch  (%5zu lines)    %8.2f ms\n", lines, Ms(t3, t4));
    std::printf("  all stages             %8.2f ms\n", Ms(t0, t4));
}

void RouteStage()
{
    // A wheel: a rim of 16 vertices and spokes to a hub; every rim vertex
    // has degree 3, so 16 odd vertices are paired.
    CPProblem p;
    const int rim = 16;
    // Vertex 0 is the hub and 1 to 16 are the rim, 17 in all. The hub has 16 spokes, an even
    // degree, so it isn't among the odd ones.
    for (int v = 0; v <= rim; ++v) p.Vertices.AddTail(std::make_unique<TListEx<CVertex>::Element>(CVertex(v)));
    int number = 0;
    for (int v = 1; v <= rim; ++v) {
        p.Edges.AddTail(std::make_unique<TListEx<CEdge>::Element>(CEdge(0, v, 30 + v % 7, number++)));
        // The remainder closes the rim: v = 16 is joined to vertex 1. Spokes take the even numbers
        // and rim edges the odd ones, 0 to 31.
        p.Edges.AddTail(std::make_unique<TListEx<CEdge>::Element>(CEdge(v, v % rim + 1, 12 + v % 5, number++)));
    }
    const auto t0 = Clock::now();
    const TRouteResult solved = p.Solve();
    // Solve has to come first: a connected graph has a single Euler trail only with at most two
    // odd vertices, and the wheel starts with 16. The trails are looked for whatever Solve
    // returned; its result only picks the printed word.
    const int trails = p.FindEulerTrails();
    const auto t1 = Clock::now();
    std::printf("route solver, 16 odd vertices: %s, %d route(s) of %d edges in %.2f ms\n",
                solved == TRouteResult::Solved ? "solved" : "refused", trails, p.Edges.Count, Ms(t0, t1));
}

}  // namespace

// The two stages share no data, so either can be run without the other.
int main()
{
    PocketStages();
    RouteStage();
    return 0;
}
