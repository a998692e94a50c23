/*
 * Turns every non-empty strip into a region: vertices are copied in order with their clipper class
 * reduced to a mark, lone tips are doubled, and count, centre and box are derived once the points
 * are final.
 */
#include "geometry/StripRegion.h"
#include <cstddef>
#include <cstdint>

namespace {

bool External(std::uint8_t vclass)
{
    using namespace polyclip;
    return vclass == ExternalMaximum || vclass == ExternalLeftIntermediate || vclass == ExternalRightIntermediate
           || vclass == ExternalMinimum || vclass == ExternalMaximumAndMinimum;
}

}  // namespace

std::vector<PolygonEx> StripRegions(const std::vector<polyclip::Strip>& strips)
{
    std::vector<PolygonEx> regions;
    regions.reserve(strips.size());
    for (const polyclip::Strip& s : strips) {
        // Skipped strips leave no placeholder, so a region's index can be lower than its strip's;
        // Points.back() below also relies on at least one vertex.
        if (s.empty()) continue;
        PolygonEx r;
        for (std::size_t j = 0; j < s.size(); ++j) {
            TPointEx p(s[j].x, s[j].y, 0);
            p.kind = External(s[j].vclass) ? 0 : 1;
            r.AddPoint(p);
            // A first edge from (5, 0) to (0, 4) doubles (5, 0); one from (0, 0) to (5, 0) is
            // level and adds nothing.
            if (j == 0 && p.kind == 0 && s.size() > 1 && s[0].y != s[1].y) r.AddPoint(p);
        }
        // Compared with the strip's own vertex at the region's count - 2:
        // after a doubled first point that is the last vertex itself.
        const TPointEx last = r.Points.back();
        if (r.Points.size() >= 2 && last.kind == 0 && last.y != s[r.Points.size() - 2].y) r.AddPoint(last);
        r.PointCount = int32_t(r.Points.size());
        r.CalcCenter();
        r.CalcBoundBox();
        regions.push_back(std::move(r));
    }
    return regions;
}
