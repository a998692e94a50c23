/*
 * Sums the cross products of the triangles fanned out from the first vertex and halves the total.
 */
#include "polyclip/PolygonArea.h"

namespace polyclip {

double SignedArea(const VertexList& v)
{
    if (v.size() < 3) return 0;
    const double ox = v[0].x, oy = v[0].y;
    double sum = 0;
    for (size_t i = 1; i + 1 < v.size(); ++i)
        sum += (v[i].x - ox) * (v[i + 1].y - oy) - (v[i + 1].x - ox) * (v[i].y - oy);
    return sum / 2;
}

}  // namespace polyclip
