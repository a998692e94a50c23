#pragma once
// How the tool gets from the end of one hatch line of a pocket strip to the
// start of the next, zig-zag: along the strip's side on which it turns,
// through every corner of that side in between, where that way stays in
// the region the tool may reach; otherwise it has to go up and over.
#include "geometry/PointEx.h"
#include "geometry/PolygonEx.h"
#include "polyclip/Containment.h"
#include "polyclip/Polygon.h"

#include <cstddef>
#include <utility>
#include <vector>

struct THatchLink {
    bool lift = false;            // no way along the side is known to stay in
    std::vector<TPointEx> via;    // the corners on the way, in order
};

// Hatch line k of the strip as it is cut: every other one backwards.
std::pair<TPointEx, TPointEx> HatchPass(const PolygonEx& strip, std::size_t k);

// The link into each hatch line of the strip; the first line has none (no
// corner, no lift). The region is the outline of where the tool centre may
// go; its edges belong to it.
std::vector<THatchLink> PlanHatchLinks(const PolygonEx& strip, const std::vector<polyclip::Contour>& region);
// The same with the region's outline indexed once for all strips.
std::vector<THatchLink> PlanHatchLinks(const PolygonEx& strip, const polyclip::RegionIndex& region);
