#include "polyclip/ScanBeam.h"

#include "polyclip/PolygonArea.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace polyclip {
namespace {

}  // namespace

ScanBeamSweep::ScanBeamSweep(const Polygon& polygon)
{
    // The loops of one shape share the slot of its first loop.
    std::vector<int> slotOf(polygon.size());
    std::vector<double> area(polygon.size(), 0);
    std::map<int, int> shapeSlot;
    for (size_t i = 0; i < polygon.size(); ++i) {
        slotOf[i] = int(i);
        if (polygon[i].shape >= 0) slotOf[i] = shapeSlot.emplace(polygon[i].shape, int(i)).first->second;
        area[size_t(slotOf[i])] += SignedArea(polygon[i].vertices);
    }
    sign_.assign(polygon.size(), 0);
    hole_.assign(polygon.size(), false);
    winding_.assign(polygon.size(), 0);
    for (size_t i = 0; i < polygon.size(); ++i) {
        if (slotOf[i] != int(i)) continue;
        const double a = area[i];
        sign_[i] = a > 0 ? 1 : (a < 0 ? -1 : 0);
        if (polygon[i].winding != 0) sign_[i] = polygon[i].winding > 0 ? 1 : -1;
        hole_[i] = polygon[i].hole;
    }
    for (size_t i = 0; i < polygon.size(); ++i) AddContour(polygon[i], slotOf[i]);

    std::stable_sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.yb < b.yb; });
    for (const Edge& e : edges_) {
        ys_.push_back(e.yb);
        ys_.push_back(e.yt);
    }
    std::sort(ys_.begin(), ys_.end());
    ys_.erase(std::unique(ys_.begin(), ys_.end()), ys_.end());
    if (!ys_.empty()) bottom_ = top_ = ys_.front();
    // Every pair of edges crosses at most once; beyond that the sweep is
    // going round in circles on rounding noise.
    const double n = double(edges_.size());
    beamLimit_ = double(ys_.size()) + n * (n + 1) / 2 + 16;
}

void ScanBeamSweep::AddContour(const Contour& contour, int slot)
{
    if (sign_[slot] == 0) return;
    const VertexList& v = contour.vertices;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % v.size()];
        if (a.y == b.y) continue;  // horizontal edges bound no beam
        Edge e;
        const bool up = b.y > a.y;
        const Vertex& lo = up ? a : b;
        const Vertex& hi = up ? b : a;
        e.xb = lo.x;
        e.yb = lo.y;
        e.xt = hi.x;
        e.yt = hi.y;
        e.dxdy = (hi.x - lo.x) / (hi.y - lo.y);
        e.contour = slot;
        e.dir = up ? 1 : -1;
        edges_.push_back(e);
    }
}

double ScanBeamSweep::XAt(const Edge& e, double y) const
{
    if (y <= e.yb) return e.xb;
    if (y >= e.yt) return e.xt;
    return e.xb + (y - e.yb) * e.dxdy;
}

// Leaves the edges that end at the current scan line, takes in those that
// start there, and orders them as they run just above it.
void ScanBeamSweep::EnterScanLine()
{
    const double y = bottom_;
    aet_.erase(std::remove_if(aet_.begin(), aet_.end(), [&](const Active& a) { return edges_[a.edge].yt <= y; }),
               aet_.end());
    while (nextEdge_ < edges_.size() && edges_[nextEdge_].yb <= y) {
        aet_.push_back({int(nextEdge_), edges_[nextEdge_].xb});
        ++nextEdge_;
    }
    std::sort(aet_.begin(), aet_.end(), [&](const Active& a, const Active& b) {
        if (a.x != b.x) return a.x < b.x;
        const double da = edges_[a.edge].dxdy, db = edges_[b.edge].dxdy;
        if (da != db) return da < db;
        return a.edge < b.edge;
    });
}

// The top of the beam that starts at the current scan line: the next scan
// line, or the lowest crossing of two neighbouring edges below it. Fills
// xTop_ with every edge's x there, never decreasing from left to right, so
// that no two runs overlap whatever the rounding.
double ScanBeamSweep::BeamTop(double nextScanLine)
{
    const double y = bottom_;
    const size_t m = aet_.size();
    xTop_.resize(m);
    for (size_t i = 0; i < m; ++i) xTop_[i] = XAt(edges_[aet_[i].edge], nextScanLine);
    // Where neighbours i and i + 1 meet, for a pair that has changed places.
    auto crossing = [&](size_t i) {
        const double d0 = aet_[i + 1].x - aet_[i].x;
        const double d1 = xTop_[i + 1] - xTop_[i];
        return y + d0 / (d0 - d1) * (nextScanLine - y);
    };

    // Two edges meet where the steeper one is: the flatter one's x moves
    // most with the height, so rounding moves it most too.
    auto leftIsSteeper = [&](size_t i) {
        return std::abs(edges_[aet_[i].edge].dxdy) <= std::abs(edges_[aet_[i + 1].edge].dxdy);
    };

    // Two edges that have changed places already at this scan line (their
    // crossing rounds to it) change places here.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 0; i + 1 < m; ++i) {
            if (xTop_[i] <= xTop_[i + 1] || crossing(i) > y) continue;
            const double x = leftIsSteeper(i) ? aet_[i].x : aet_[i + 1].x;
            std::swap(aet_[i], aet_[i + 1]);
            std::swap(xTop_[i], xTop_[i + 1]);
            aet_[i].x = aet_[i + 1].x = x;
            swapped = true;
        }
    }

    double top = nextScanLine;
    std::vector<size_t> meeting;
    for (size_t i = 0; i + 1 < m; ++i) {
        if (xTop_[i] <= xTop_[i + 1]) continue;
        // A crossing that rounds past the next scan line (an edge all but
        // level, in a beam of no height) lies on it.
        const double c = std::min(crossing(i), nextScanLine);
        if (c > y && c < top) {
            top = c;
            meeting.clear();
        }
        if (c == top) meeting.push_back(i);
    }
    if (top < nextScanLine)
        for (size_t i = 0; i < m; ++i) xTop_[i] = XAt(edges_[aet_[i].edge], top);
    // The edges that cross at the top meet in one point.
    for (size_t i : meeting) xTop_[i] = xTop_[i + 1] = leftIsSteeper(i) ? xTop_[i] : xTop_[i + 1];
    for (size_t i = 1; i < m; ++i) xTop_[i] = std::max(xTop_[i], xTop_[i - 1]);
    return top;
}

// Passing an edge from left to right: its contour's winding number changes,
// and with it perhaps whether the contour holds the point. True when the
// point is inside the region after the edge.
bool ScanBeamSweep::Cross(const Edge& e)
{
    const int c = e.contour;
    const bool was = winding_[c] * sign_[c] > 0;
    winding_[c] -= e.dir;
    const bool is = winding_[c] * sign_[c] > 0;
    if (was != is) (hole_[c] ? holeInside_ : outerInside_) += is ? 1 : -1;
    return outerInside_ > 0 && holeInside_ == 0;
}

void ScanBeamSweep::CollectRuns(std::vector<Run>& runs)
{
    bool inside = false;
    size_t start = 0;
    for (size_t k = 0; k < aet_.size(); ++k) {
        const bool now = Cross(edges_[aet_[k].edge]);
        if (now == inside) continue;
        inside = now;
        if (now) {
            start = k;
            continue;
        }
        const Run r{aet_[start].x, aet_[k].x, xTop_[start], xTop_[k], aet_[start].edge, aet_[k].edge};
        if (r.xlb == r.xrb && r.xlt == r.xrt) continue;  // no area
        if (!runs.empty() && runs.back().xrb == r.xlb && runs.back().xrt == r.xlt) {
            // Only a seam of no width lies between the two.
            runs.back().xrb = r.xrb;
            runs.back().xrt = r.xrt;
            runs.back().rightEdge = r.rightEdge;
            continue;
        }
        runs.push_back(r);
    }
}

bool ScanBeamSweep::NextBeam(std::vector<Run>& runs)
{
    runs.clear();
    if (ys_.empty() || truncated_) return false;
    if (started_) {
        bottom_ = top_;
        for (size_t i = 0; i < aet_.size(); ++i) aet_[i].x = xTop_[i];
    }
    started_ = true;
    EnterScanLine();
    while (nextY_ < ys_.size() && ys_[nextY_] <= bottom_) ++nextY_;
    if (nextY_ >= ys_.size()) return false;
    if (++beams_ > beamLimit_) {
        truncated_ = true;
        return false;
    }
    if (aet_.empty()) {
        xTop_.clear();
        top_ = ys_[nextY_];
        return true;
    }
    top_ = BeamTop(ys_[nextY_]);
    CollectRuns(runs);
    return true;
}

}  // namespace polyclip
