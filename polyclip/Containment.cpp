/*
 * Tests points and straight segments against a region's edges. The constructor copies the edges
 * and files each one's index under every horizontal band it touches; ForEdgesIn then visits only
 * the bands near a query. PointIn counts crossings, and SegmentIn cuts the segment where it meets
 * edges and asks PointIn about its ends and the middle of each piece. The free functions build an
 * index for a single question, so a caller with many should keep a RegionIndex.
 */
#include "polyclip/Containment.h"

#include <algorithm>
#include <cmath>

namespace polyclip {

namespace {

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

double DistanceToEdge(double px, double py, const Vertex& u, const Vertex& v)
{
    const double dx = v.x - u.x, dy = v.y - u.y, len2 = dx * dx + dy * dy;
    // t is the place of the nearest point along the edge, held to 0..1 so that an end counts
    // beyond the ends. A zero-length edge is taken as the point u.
    const double t = len2 > 0 ? std::clamp(((px - u.x) * dx + (py - u.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - u.x - t * dx, py - u.y - t * dy);
}

}  // namespace

RegionIndex::RegionIndex(const std::vector<Contour>& outline)
{
    double top = -HUGE_VAL;
    bottom_ = HUGE_VAL;
    for (const Contour& c : outline) {
        const VertexList& v = c.vertices;
        for (size_t i = 0; i < v.size(); ++i) {
            // The modulo adds the closing edge from the last vertex back to the first.
            edges_.push_back({v[i], v[(i + 1) % v.size()]});
            bottom_ = std::min(bottom_, v[i].y);
            top = std::max(top, v[i].y);
        }
    }
    // Without edges the bounds are still infinite; these values give a finite band height, and
    // every point is then outside.
    if (edges_.empty()) {
        bottom_ = 0;
        top = 1;
    }
    // About as many bands as the square root of the edges: a band holds a
    // few dozen of them where they spread evenly.
    const size_t count = std::max<size_t>(1, size_t(std::sqrt(double(edges_.size()))));
    // The lower limit keeps the divisions below from dividing by zero when all vertices share one
    // y.
    height_ = std::max((top - bottom_) / double(count), 1e-12);
    bands_.resize(count);
    for (int e = 0; e < int(edges_.size()); ++e) {
        const Edge& edge = edges_[size_t(e)];
        const auto [lo, hi] = std::minmax(edge.u.y, edge.v.y);
        // With bottom_ 0 and five bands of height 2, a y of 10 gives index 5, which the clamp
        // brings back to the last band, 4.
        const size_t first = size_t(std::clamp(std::floor((lo - bottom_) / height_), 0.0, double(count - 1)));
        const size_t last = size_t(std::clamp(std::floor((hi - bottom_) / height_), 0.0, double(count - 1)));
        for (size_t b = first; b <= last; ++b) bands_[b].push_back(e);
    }
}

// Passes on whatever the touched bands hold, so an edge may lie a little outside [y0, y1] and
// callers must test it themselves.
template <typename Each> void RegionIndex::ForEdgesIn(double y0, double y1, Each each) const
{
    const double count = double(bands_.size());
    const size_t first = size_t(std::clamp(std::floor((y0 - bottom_) / height_), 0.0, count - 1));
    const size_t last = size_t(std::clamp(std::floor((y1 - bottom_) / height_), 0.0, count - 1));
    for (size_t b = first; b <= last; ++b)
        for (int e : bands_[b]) {
            const Edge& edge = edges_[size_t(e)];
            // An edge over several bands counts in the first of them asked.
            const double lo = std::min(edge.u.y, edge.v.y);
            const size_t home = size_t(std::clamp(std::floor((lo - bottom_) / height_), 0.0, count - 1));
            // An edge filed in bands 1 to 4 and asked for in 2 to 5 is passed on at band 2 only;
            // asked for in 0 to 5, at band 1 only. A repeat would flip PointIn's parity twice.
            if (home < first ? b != first : b != home) continue;
            each(edge);
        }
}

bool RegionIndex::PointIn(double x, double y, double tolerance) const
{
    bool onEdge = false, inside = false;
    ForEdgesIn(y - tolerance, y + tolerance, [&](const Edge& e) {
        const Vertex &u = e.u, &v = e.v;
        if (onEdge) return;
        if (DistanceToEdge(x, y, u, v) <= tolerance) {
            onEdge = true;
            return;
        }
        // Each edge that a ray towards greater x crosses flips inside. Counting an end at exactly
        // y as not above makes a contour passing through a vertex count once, and skips level
        // edges, which would divide by zero.
        if ((u.y > y) != (v.y > y) && x < (v.x - u.x) * (y - u.y) / (v.y - u.y) + u.x) inside = !inside;
    });
    return onEdge || inside;
}

bool RegionIndex::SegmentIn(Vertex a, Vertex b, double tolerance) const
{
    const double rx = b.x - a.x, ry = b.y - a.y;
    const double length = std::hypot(rx, ry);
    // A segment no longer than tolerance is judged as a point, by its middle, which also keeps the
    // divisions by length below from meeting zero.
    if (!(length > tolerance)) return PointIn((a.x + b.x) / 2, (a.y + b.y) / 2, tolerance);

    // Where the segment meets an edge it may pass from inside to outside:
    // between two such places it is wholly in or wholly out, which its
    // middle tells.
    std::vector<double> cuts = {0.0, 1.0};
    const double lo = std::min(a.x, b.x) - tolerance, hi = std::max(a.x, b.x) + tolerance;
    const double bottom = std::min(a.y, b.y) - tolerance, top = std::max(a.y, b.y) + tolerance;
    ForEdgesIn(bottom, top, [&](const Edge& e) {
        const Vertex &u = e.u, &v = e.v;
        if (std::max(u.x, v.x) < lo || std::min(u.x, v.x) > hi || std::max(u.y, v.y) < bottom ||
            std::min(u.y, v.y) > top)
            return;
        const double sx = v.x - u.x, sy = v.y - u.y;
        const double qx = u.x - a.x, qy = u.y - a.y;
        const double denom = Cross(rx, ry, sx, sy);
        // The cross product is scaled by both lengths, so this compares the sine of the angle,
        // whatever the sizes. Zero-length edges land here too.
        if (std::abs(denom) <= 1e-12 * length * std::hypot(sx, sy)) {
            // Parallel: along the segment's line the edge's ends bound a
            // stretch that runs on the edge.
            if (std::abs(Cross(qx, qy, rx, ry)) / length > tolerance) return;
            cuts.push_back((qx * rx + qy * ry) / (length * length));
            cuts.push_back(((v.x - a.x) * rx + (v.y - a.y) * ry) / (length * length));
            return;
        }
        // Solves a + t*r = u + w*s. From (0,0) to (4,0) against the edge (1,-1) to (1,1), denom is
        // 8, t is 0.25 and w is 0.5, so the segment is cut at a quarter.
        const double t = Cross(qx, qy, sx, sy) / denom;
        const double w = Cross(qx, qy, rx, ry) / denom;
        if (w >= -1e-12 && w <= 1 + 1e-12 && t > 0 && t < 1) cuts.push_back(t);
    });
    // Ends of parallel edges may project beyond the segment; clamped, they only repeat 0 or 1, and
    // the empty pieces are skipped below.
    for (double& t : cuts) t = std::clamp(t, 0.0, 1.0);
    std::sort(cuts.begin(), cuts.end());
    if (!PointIn(a.x, a.y, tolerance) || !PointIn(b.x, b.y, tolerance)) return false;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i + 1] - cuts[i] < 1e-12) continue;
        // Cuts at 0, 0.25 and 1 are tested at 0.125 and 0.625.
        const double t = (cuts[i] + cuts[i + 1]) / 2;
        if (!PointIn(a.x + t * rx, a.y + t * ry, tolerance)) return false;
    }
    return true;
}

bool PointInRegion(const std::vector<Contour>& outline, double x, double y, double tolerance)
{
    return RegionIndex(outline).PointIn(x, y, tolerance);
}

bool SegmentInRegion(const std::vector<Contour>& outline, Vertex a, Vertex b, double tolerance)
{
    return RegionIndex(outline).SegmentIn(a, b, tolerance);
}

}  // namespace polyclip
