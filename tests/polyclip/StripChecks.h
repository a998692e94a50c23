/*
 * Compares strips of triangles with the contours they should fill, failing the running test where
 * the two disagree. ExpectSound drives the work: it takes the expected area from its caller,
 * checks total area and pairwise overlap, then vertex positions, then a grid of samples. Each
 * sample is judged twice by separate routes, from the contours and from the triangles, and the
 * answers must match. The functions share no state and can be called in any order.
 */
#pragma once
// Independent checks of a strip decomposition: the region worked out point
// by point from the winding rule, triangle areas and overlaps by convex
// clipping. Shared by the clipper tests and the geometry glue tests.
#include "polyclip/Polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace stripchecks {

using polyclip::Polygon;
using polyclip::Strip;
using polyclip::Vertex;

// Twice the signed area of triangle o, a, b: positive when the turn is counterclockwise with y up,
// zero when the points are in line. (0,0), (4,0), (0,3) gives 12.
inline double Cross(const Vertex& o, const Vertex& a, const Vertex& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

inline double TriangleArea(const Vertex& a, const Vertex& b, const Vertex& c) { return Cross(a, b, c) / 2; }

// Each vertex from the third on closes a triangle with the two before it. Neighbouring triangles
// in a zigzag strip wind opposite ways, so signed areas would cancel. Writing i + 2 < size avoids
// unsigned wraparound on strips shorter than three.
inline double StripsArea(const std::vector<Strip>& strips)
{
    double sum = 0;
    for (const Strip& s : strips)
        for (size_t i = 0; i + 2 < s.size(); ++i) sum += std::abs(TriangleArea(s[i], s[i + 1], s[i + 2]));
    return sum;
}

// The sum is signed, so a hole is subtracted only if it is drawn against its outer contour.
// Measuring from the first vertex keeps the products small for shapes far from the origin.
inline double ContoursArea(const std::vector<polyclip::Contour>& contours)
{
    double sum = 0;
    for (const auto& c : contours) {
        const auto& v = c.vertices;
        for (size_t i = 0; i < v.size(); ++i) {
            const Vertex& a = v[i];
            const Vertex& b = v[(i + 1) % v.size()];
            sum += ((a.x - v[0].x) * (b.y - v[0].y) - (b.x - v[0].x) * (a.y - v[0].y)) / 2;
        }
    }
    return sum;
}

// Winding number of one contour around p.
inline int Winding(const polyclip::VertexList& v, double px, double py)
{
    int w = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % v.size()];
        // The half-open height test counts a corner level with p once when the outline passes it,
        // and skips horizontal edges. The product's sign tells whether the edge lies right of p:
        // for (10,0) to (10,10) and p (5,5) it is 50, so w rises.
        if (a.y <= py && b.y > py && (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y) > 0) ++w;
        if (a.y > py && b.y <= py && (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y) < 0) --w;
    }
    return w;
}

// The region rule: inside a contour that is not a hole, outside every hole,
// a contour holding the points around which it winds in its own direction
// (its winding's when given); the loops of one shape wind together, in the
// direction of their areas summed, as one contour.
inline bool RegionContains(const Polygon& polygon, double px, double py)
{
    struct Shape {
        double area = 0;
        int winding = 0, turns = 0;
        bool hole = false;
    };
    std::vector<Shape> shapes;
    std::vector<int> shapeOf;
    for (size_t k = 0; k < polygon.size(); ++k) {
        const auto& c = polygon[k];
        // A contour starts a new shape unless an earlier one has the same non-negative number;
        // negative numbers never join.
        int index = int(shapes.size());
        for (size_t j = 0; j < k; ++j)
            if (c.shape >= 0 && polygon[j].shape == c.shape) index = shapeOf[j];
        // The first contour of a shape settles its winding and hole flag; later ones add only area
        // and turns.
        if (index == int(shapes.size())) shapes.push_back({0, c.winding, 0, c.hole});
        shapeOf.push_back(index);
        for (size_t i = 0; i < c.vertices.size(); ++i) {
            const Vertex& a = c.vertices[i];
            const Vertex& b = c.vertices[(i + 1) % c.vertices.size()];
            shapes[size_t(index)].area += a.x * b.y - b.x * a.y;
        }
        shapes[size_t(index)].turns += Winding(c.vertices, px, py);
    }
    bool outer = false, hole = false;
    for (const Shape& s : shapes) {
        // Without a given winding, the sign of the doubled area decides. A clockwise loop has sign
        // -1 and turns -1 around an inner point, product 1, so it holds it. Zero area with no
        // winding holds nothing.
        const int sign = s.winding != 0 ? s.winding : (s.area > 0 ? 1 : (s.area < 0 ? -1 : 0));
        if (s.turns * sign > 0) (s.hole ? hole : outer) = true;
    }
    return outer && !hole;
}

inline bool StripsCover(const std::vector<Strip>& strips, double px, double py)
{
    const Vertex p{px, py, 0};
    for (const Strip& s : strips)
        for (size_t i = 0; i + 2 < s.size(); ++i) {
            const double d1 = Cross(s[i], s[i + 1], p), d2 = Cross(s[i + 1], s[i + 2], p), d3 = Cross(s[i + 2], s[i], p);
            // Either direction is accepted because strip triangles alternate. A point exactly on a
            // side counts as uncovered, even where two triangles share that side.
            if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0)) return true;
        }
    return false;
}

inline double DistanceToSegment(const Vertex& p, const Vertex& a, const Vertex& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // A zero-length edge leaves t at 0, which measures the distance to a instead of dividing by
    // zero.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

inline bool OnSomeEdge(const Polygon& polygon, const Vertex& p, double eps)
{
    for (const auto& c : polygon)
        for (size_t i = 0; i < c.vertices.size(); ++i)
            if (DistanceToSegment(p, c.vertices[i], c.vertices[(i + 1) % c.vertices.size()]) <= eps) return true;
    return false;
}

// Area shared by two triangles (convex clipping of one by the other).
inline double OverlapArea(std::vector<Vertex> subject, const Vertex* clip)
{
    // Turns the clip triangle's inner side positive whichever way it winds.
    const double orient = Cross(clip[0], clip[1], clip[2]) > 0 ? 1 : -1;
    // Each side of the clip triangle trims what the previous one left, so the subject shrinks to
    // the common part.
    for (int e = 0; e < 3 && !subject.empty(); ++e) {
        const Vertex& a = clip[e];
        const Vertex& b = clip[(e + 1) % 3];
        std::vector<Vertex> out;
        for (size_t i = 0; i < subject.size(); ++i) {
            const Vertex& p = subject[i];
            const Vertex& q = subject[(i + 1) % subject.size()];
            const double sp = orient * Cross(a, b, p), sq = orient * Cross(a, b, q);
            if (sp >= 0) out.push_back(p);
            if ((sp >= 0) != (sq >= 0)) {
                // The signs differ here, so the divisor cannot be zero. With sp 3 and sq -1, t is
                // 0.75, three quarters of the way from p to q.
                const double t = sp / (sp - sq);
                out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), 0});
            }
        }
        subject = std::move(out);
    }
    double area = 0;
    for (size_t i = 0; i < subject.size(); ++i) {
        const Vertex& a = subject[i];
        const Vertex& b = subject[(i + 1) % subject.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return std::abs(area) / 2;
}

inline double LargestOverlap(const std::vector<Strip>& strips)
{
    std::vector<std::array<Vertex, 3>> tris;
    // Triangles of almost no area are dropped first, since they have no reliable direction to clip
    // by.
    for (const Strip& s : strips)
        for (size_t i = 0; i + 2 < s.size(); ++i)
            if (std::abs(TriangleArea(s[i], s[i + 1], s[i + 2])) > 1e-12) tris.push_back({s[i], s[i + 1], s[i + 2]});
    double worst = 0;
    for (size_t i = 0; i < tris.size(); ++i)
        for (size_t j = i + 1; j < tris.size(); ++j)
            worst = std::max(worst, OverlapArea({tris[i][0], tris[i][1], tris[i][2]}, tris[j].data()));
    return worst;
}

// Every check that holds for any correct decomposition of `polygon`.
inline void ExpectSound(const Polygon& polygon, const std::vector<Strip>& strips, double expectedArea)
{
    // Area alone could hide a gap offset by an overlap, so both are checked. The tolerance is
    // relative for areas above 1 and absolute below.
    const double area = StripsArea(strips);
    EXPECT_NEAR(area, expectedArea, 1e-9 * std::max(1.0, expectedArea));
    EXPECT_LE(LargestOverlap(strips), 1e-9 * std::max(1.0, expectedArea));
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const auto& c : polygon)
        for (const Vertex& v : c.vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    const double scale = std::max({1.0, maxX - minX, maxY - minY});
    for (const Strip& s : strips) {
        EXPECT_GE(s.size(), 3u);
        // Strip vertices may lie anywhere along an edge, not just at corners, but one inside the
        // region fails.
        for (const Vertex& v : s) EXPECT_TRUE(OnSomeEdge(polygon, v, 1e-9 * scale)) << v.x << ", " << v.y;
    }
    // Sample points off any edge: inside the region exactly where covered.
    const int n = 61;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // The unequal offsets keep samples off the bounding box's borders, middle lines and
            // diagonals.
            const double px = minX + (maxX - minX) * (i + 0.377) / n;
            const double py = minY + (maxY - minY) * (j + 0.613) / n;
            // This close to an edge, rounding could decide either answer.
            if (OnSomeEdge(polygon, {px, py, 0}, 1e-6 * scale)) continue;
            EXPECT_EQ(RegionContains(polygon, px, py), StripsCover(strips, px, py)) << "at " << px << ", " << py;
        }
}

}  // namespace stripchecks
