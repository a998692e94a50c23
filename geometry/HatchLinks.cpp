#include "geometry/HatchLinks.h"

#include <algorithm>
#include <cmath>

namespace {

// One side chain of a region: its even or its odd points, bottom to top.
std::vector<TPointEx> Side(const PolygonEx& region, int parity)
{
    std::vector<TPointEx> side;
    for (std::size_t i = std::size_t(parity); i < region.Points.size(); i += 2) side.push_back(region.Points[i]);
    return side;
}

// Where a point lies along a chain: on which segment, how far along it,
// and how far off the chain.
struct ChainSpot {
    std::size_t segment = 0;
    double along = 0;
    double off = HUGE_VAL;
};

ChainSpot SpotOn(const std::vector<TPointEx>& chain, const TPointEx& p)
{
    ChainSpot best;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const TPointEx& a = chain[i];
        const TPointEx& b = chain[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        const double off = std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
        if (off < best.off) best = {i, t, off};
    }
    return best;
}

// The corners of a chain that lie between two points on it, in the order
// from the first to the second: every one, those at the height of either
// point too (a corner level with a hatch line is where the side turns).
std::vector<TPointEx> CornersBetween(const std::vector<TPointEx>& chain, const TPointEx& from, const TPointEx& to)
{
    const ChainSpot a = SpotOn(chain, from), b = SpotOn(chain, to);
    std::vector<TPointEx> corners;
    if (a.segment < b.segment || (a.segment == b.segment && a.along <= b.along))
        for (std::size_t i = a.segment + 1; i <= b.segment; ++i) corners.push_back(chain[i]);
    else
        for (std::size_t i = a.segment; i > b.segment; --i) corners.push_back(chain[i]);
    std::vector<TPointEx> walk;
    TPointEx last = from;
    for (const TPointEx& c : corners) {
        if (PointsEqual(c, last) || PointsEqual(c, to)) continue;
        walk.push_back(c);
        last = c;
    }
    return walk;
}

// How far a point lies from a chain.
double OffChain(const std::vector<TPointEx>& chain, const TPointEx& p) { return SpotOn(chain, p).off; }

// Within this of the region's edge a move counts as on it.
constexpr double OnEdge = 1e-6;

// Whether every straight move of the walk from one point through the
// others stays in the region the tool may reach, its edges included.
bool WalkInRegion(const polyclip::RegionIndex& region, const TPointEx& from, const std::vector<TPointEx>& via,
                  const TPointEx& to)
{
    TPointEx at = from;
    for (std::size_t i = 0; i <= via.size(); ++i) {
        const TPointEx& next = i < via.size() ? via[i] : to;
        if (!region.SegmentIn({at.x, at.y}, {next.x, next.y}, OnEdge)) return false;
        at = next;
    }
    return true;
}

}  // namespace

std::pair<TPointEx, TPointEx> HatchPass(const PolygonEx& strip, std::size_t k)
{
    const TLineObject& line = strip.HatchLines[k];
    return k % 2 == 1 ? std::pair(line.end, line.start) : std::pair(line.start, line.end);
}

std::vector<THatchLink> PlanHatchLinks(const PolygonEx& strip, const std::vector<polyclip::Contour>& region)
{
    return PlanHatchLinks(strip, polyclip::RegionIndex(region));
}

std::vector<THatchLink> PlanHatchLinks(const PolygonEx& strip, const polyclip::RegionIndex& region)
{
    const std::vector<TPointEx> sides[2] = {Side(strip, 0), Side(strip, 1)};
    std::vector<THatchLink> links(strip.HatchLines.size());
    for (std::size_t k = 1; k < strip.HatchLines.size(); ++k) {
        const TPointEx from = HatchPass(strip, k - 1).second, to = HatchPass(strip, k).first;
        // The side the line turns on: the one both ends lie on.
        const auto off = [&](int s) { return std::max(OffChain(sides[s], from), OffChain(sides[s], to)); };
        THatchLink& link = links[k];
        link.via = CornersBetween(sides[off(0) <= off(1) ? 0 : 1], from, to);
        link.lift = !WalkInRegion(region, from, link.via, to);
        if (link.lift) link.via.clear();
    }
    return links;
}

