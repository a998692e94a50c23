#pragma once
// The pocket regions of a strip set: one PolygonEx per strip, its vertices
// marked 0 where the clipper classed them external (a corner that only one
// quadrant of the region touches, or a strip's lone tip) and 1 elsewhere; a
// lone first or last tip is doubled so that both side chains start or end
// there. Centre and box are computed; the edges are the caller's to build.
#include "geometry/PolygonEx.h"
#include "polyclip/Polygon.h"

#include <vector>

std::vector<PolygonEx> StripRegions(const std::vector<polyclip::Strip>& strips);
