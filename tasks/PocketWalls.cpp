/*
 * Turns pocket walls, kept as closed loops of lines and arcs, into polygons of straight chords,
 * and measures and compares the regions they bound. ArcVertexCount chooses the chords of each arc
 * and AddChain lays one loop into a polygon. AreaOf builds on these for one set of loops, and
 * AddWalls for the outer walls followed by the islands. OutlineOfWalls then takes the region's
 * outline and marks which loops came through it whole. Calls given the same loops should use the
 * same tolerance, since it decides the corners.
 */
#include "tasks/PocketWalls.h"

#include "contour/OffsetChain.h"
#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "geometry/LineEntity.h"
#include "geometry/LineObject.h"
#include "polyclip/PolygonArea.h"
#include "polyclip/TriangleStrips.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

// So many chords at least to a whole turn, whatever the tolerance: fewer
// would not tell which way a small circle runs.
constexpr double ChordsToATurn = 8;

// Starts inside out, so the first point sets all four sides; without points it stays that way.
struct Box {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
};

Box BoxOf(const polyclip::VertexList& v)
{
    Box b;
    for (const polyclip::Vertex& p : v) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

// Whether an outline contour of the region is a loop itself, either way
// round: every corner one of its corners and the same area.
bool Unchanged(const polyclip::VertexList& loop, const std::set<std::pair<double, double>>& corners, double loopArea,
               const polyclip::Contour& outline)
{
    const double a = std::abs(loopArea), b = std::abs(polyclip::SignedArea(outline.vertices));
    if (std::abs(a - b) > 1e-9 * std::max(1.0, a)) return false;
    // Finding every outline corner in the loop does not show that the loop has no others. The
    // equal area and the exactly equal box rule out most outlines that skip some of them.
    const Box lb = BoxOf(loop), ob = BoxOf(outline.vertices);
    if (lb.minX != ob.minX || lb.minY != ob.minY || lb.maxX != ob.maxX || lb.maxY != ob.maxY) return false;
    for (const polyclip::Vertex& v : outline.vertices)
        if (!corners.count({v.x, v.y})) return false;
    return true;
}

} // namespace

int TPocketWalls::LoopCount() const
{
    int count = int(outer.loops.size());
    for (const auto& island : islands) count += int(island.loops.size());
    return count;
}

// Also stores the count in the arc, so a later call with another tolerance replaces it.
int ArcVertexCount(TArcObject& arc, double tolerance)
{
    // A chord over an angle t sags by about radius * t * t / 8, so the widest angle allowed is
    // sqrt(8 * tolerance / radius). With radius 10 and tolerance 0.0125 that is 0.1 radian, and a
    // quarter turn of 1.571 gets 16 chords.
    const double fine = arc.radius > 0 ? std::abs(arc.sweep) / std::sqrt(8 * tolerance / arc.radius) : 0;
    const double coarse = std::abs(arc.sweep) / (2 * Pi) * ChordsToATurn;
    // The small deduction keeps rounding from adding a chord where the quotient is a whole number.
    const double count = std::ceil(std::max(fine, coarse) - 1e-9);
    // An arc of a radius no drawing means (a hostile file) gets no more
    // than a bounded number, never a single chord for a whole turn.
    constexpr double MostChords = 1e6;
    // The comparison is also false for a count that is not a number, which leaves one chord.
    arc.segmentCount = count >= 1 ? int32_t(std::min(count, MostChords)) : 1;
    return arc.segmentCount;
}

// The chain must be closed and in order: a line gives only its end, its start being the end of the
// element before.
void AddChain(GpcPolygon& g, int index, bool hole, const TIGeomEntitiesArray& chain, double tolerance, int shape,
              int winding)
{
    // BeginContour needs the number of vertices beforehand, so the arcs are divided in a first
    // pass.
    int count = 0;
    for (const auto& e : chain) {
        if (auto* arc = dynamic_cast<TArcObject*>(e.get()))
            count += ArcVertexCount(*arc, tolerance);
        else
            ++count;
    }
    g.BeginContour(index, count, hole, shape, winding);
    for (const auto& e : chain) {
        if (auto* arc = dynamic_cast<TArcObject*>(e.get()))
            g.AddArcVertices(*arc);
        else if (auto* line = dynamic_cast<TLineObject*>(e.get()))
            g.AddVertex(line->end.x, line->end.y);
    }
}

// Measures the region's triangles rather than summing the loops' own areas, so overlapping loops
// are resolved by the winding first.
double AreaOf(const TWallLoops& loops, double tolerance)
{
    GpcPolygon g;
    g.SetContourCount(int(loops.loops.size()));
    for (std::size_t i = 0; i < loops.loops.size(); ++i)
        AddChain(g, int(i), false, loops.loops[i], tolerance, 0, loops.winding);
    const TriangleStrip strips(g);
    double area = 0;
    // Triangles along a strip alternate in direction, hence the absolute value of each. Adding 2
    // to k, not subtracting it from the unsigned size, passes over strips of fewer than three
    // points.
    for (const polyclip::Strip& s : strips.GetStrips())
        for (std::size_t k = 0; k + 2 < s.size(); ++k)
            area += std::abs((s[k + 1].x - s[k].x) * (s[k + 2].y - s[k].y) -
                             (s[k + 2].x - s[k].x) * (s[k + 1].y - s[k].y)) / 2;
    return area;
}

double ChordAreaError(const TWallLoops& loops, double tolerance)
{
    double error = 0;
    for (const TIGeomEntitiesArray& loop : loops.loops)
        for (const auto& e : loop)
            if (auto* arc = dynamic_cast<TArcObject*>(e.get())) {
                // Each chord leaves a sliver of two thirds its length by its
                // sag; outside or inside the arc.
                const int n = ArcVertexCount(*arc, tolerance);
                const double angle = std::abs(arc->sweep) / n;
                const double sag = arc->radius * (1 - std::cos(angle / 2));
                // The slivers of one arc add up to two thirds of its length by the sag; this takes
                // three times that, as a margin. A full circle of radius 10 in 8 chords gives
                // about 95.7, where the true difference is about 31.3.
                error += 2 * std::abs(arc->sweep) * arc->radius * sag;
            }
    return error;
}

// Takes the OutsideSweep contour out of the polygon as a hole. What remains may be several loops,
// or none, and each is closed by a line from its last corner to its first.
TWallLoops ShrunkArea(const std::vector<TPointEx>& polygon, double distance, int corners)
{
    TWallLoops shrunk;
    shrunk.winding = 1;
    polyclip::Polygon region(2);
    for (const TPointEx& p : polygon) region[0].vertices.push_back({p.x, p.y});
    for (const TPointEx& p : OutsideSweep(polygon, distance, corners)) region[1].vertices.push_back({p.x, p.y});
    region[1].hole = true;
    region[1].winding = 1;
    for (const polyclip::Contour& c : polyclip::PolygonToStrips(region).outline) {
        const polyclip::VertexList& v = c.vertices;
        shrunk.loops.emplace_back();
        for (std::size_t i = 0; i < v.size(); ++i) {
            const polyclip::Vertex &a = v[i], &b = v[(i + 1) % v.size()];
            shrunk.loops.back().push_back(std::make_unique<TLineEntity>(TPointEx(a.x, a.y, 0), TPointEx(b.x, b.y, 0)));
        }
    }
    return shrunk;
}

// Loops are numbered outer first, then island by island. The outer loops share shape 0 and those
// of island i share shape i + 1, so an island of several loops stays one shape.
void AddWalls(GpcPolygon& g, const TPocketWalls& walls, double tolerance)
{
    g.SetContourCount(walls.LoopCount());
    int index = 0;
    for (const TIGeomEntitiesArray& loop : walls.outer.loops)
        AddChain(g, index++, false, loop, tolerance, 0, walls.outer.winding);
    for (std::size_t i = 0; i < walls.islands.size(); ++i)
        for (const TIGeomEntitiesArray& loop : walls.islands[i].loops)
            AddChain(g, index++, true, loop, tolerance, int(i) + 1, walls.islands[i].winding);
}

TWallsOutline OutlineOfWalls(const TPocketWalls& walls, double tolerance)
{
    GpcPolygon region;
    AddWalls(region, walls, tolerance);
    const polyclip::Polygon polygon = region.Polygon();
    const TriangleStrip strips(region);
    TWallsOutline w;
    w.outline = strips.Outline();
    // Same order as AddWalls numbers the contours, so loops[c] and unchanged[c] speak of the same
    // wall. The pointers lead into walls, which must outlive the result.
    for (const TIGeomEntitiesArray& loop : walls.outer.loops) w.loops.push_back(&loop);
    for (const auto& island : walls.islands)
        for (const TIGeomEntitiesArray& loop : island.loops) w.loops.push_back(&loop);
    w.used.assign(w.outline.size(), false);
    w.unchanged.assign(polygon.size(), false);
    std::vector<double> outlineAreas;
    for (const polyclip::Contour& o : w.outline) outlineAreas.push_back(std::abs(polyclip::SignedArea(o.vertices)));
    for (size_t c = 0; c < polygon.size(); ++c) {
        const polyclip::VertexList& loop = polygon[c].vertices;
        const double area = polyclip::SignedArea(loop);
        std::set<std::pair<double, double>> corners;
        for (size_t o = 0; o < w.outline.size() && !w.unchanged[c]; ++o) {
            // An outline contour already claimed is passed over, so of two identical loops only
            // one can match it. The areas are compared first to spare building the corner set for
            // loops that match nothing.
            if (w.used[o] || std::abs(outlineAreas[o] - std::abs(area)) > 1e-9 * std::max(1.0, std::abs(area)))
                continue;
            if (corners.empty())
                for (const polyclip::Vertex& v : loop) corners.emplace(v.x, v.y);
            if (Unchanged(loop, corners, area, w.outline[o])) {
                w.unchanged[c] = true;
                w.used[o] = true;
            }
        }
    }
    return w;
}
