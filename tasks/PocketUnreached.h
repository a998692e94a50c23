#pragma once
// Where the floor of a pocket stays uncut beside its walls: the stretches of
// the floor's outline, along the wall and round the islands alike, that no
// pass of the tool centre comes within the radius of. A stretch may be part
// of an element: it runs from where the tool last touches the wall to where
// it touches it again.
#include "contour/OffsetSegment.h"
#include "geometry/PointEx.h"
#include "polyclip/Polygon.h"

#include <optional>
#include <vector>

struct TWallStretch {
    TPointEx from, to;  // on the outline, the way it runs
    // The tool centres on the passes that touch the wall at either end,
    // where a pass does.
    std::optional<TPointEx> fromCentre, toCentre;
};

// The stretches of the floor's outline (closed contours with the floor on
// their left) that no pass comes within radius + tolerance of, each from
// the point a pass touches before it to the one a pass touches after it,
// however short, in the outline's order; but not what a round tool leaves
// in a corner.
std::vector<TWallStretch> UnreachedWalls(const std::vector<polyclip::Contour>& floor,
                                         const std::vector<TOffsetSegment>& passes, double radius, double tolerance);

// Where a tool centred at `centre` touches the piece that `at` (a point of
// the floor's outline) lies beside: the piece's point nearest the centre;
// without a centre, its point nearest `at`.
TPointEx TouchOn(const std::vector<TOffsetSegment>& pieces, const TPointEx& at, const std::optional<TPointEx>& centre);
