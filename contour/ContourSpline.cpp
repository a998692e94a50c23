/*
 * Turns a chain of contour elements into a smooth polyline and the polyline into line entities.
 * ChainVertices supplies the points, SplinePolyline picks one of two curve builders for them, and
 * AddPolyline puts the result into the drawing. Both builders end exactly on the last point they
 * were given.
 */
#include "contour/ContourSpline.h"

#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/GeomObject.h"
#include "geometry/LineEntity.h"
#include "geometry/Spline.h"

#include <algorithm>

std::vector<TPointEx> ChainVertices(const TContour& chain)
{
    std::vector<TPointEx> vertices;
    const int n = chain.GetElementCount();
    for (int i = 0; i < n; ++i) {
        const TGeomEntity* e = chain.GetElement(i);
        const auto* g = dynamic_cast<const TGeomObject*>(e);
        if (!g) continue;
        const bool swapped = e->GetSwap(&chain) != 0;
        // An element that the chain runs backwards starts at its stored end, so the two points
        // change places.
        vertices.push_back(TPointEx::CoordinatesOf(swapped ? g->end : g->start));
        if (i == n - 1) vertices.push_back(TPointEx::CoordinatesOf(swapped ? g->start : g->end));
    }
    for (TPointEx& p : vertices) p.z = 0;
    return vertices;
}

namespace {

std::vector<TPointEx> BSplinePolyline(const std::vector<TPointEx>& vertices, int order, int segments)
{
    // The index of the last control point, so n + 1 is the number of vertices.
    const int n = int(vertices.size()) - 1;
    // A chain shorter than the order takes the highest order it can carry.
    const int k = std::clamp(order, 1, n + 1);
    TBSpline spline(TBSpline::ChordKnots, n, k);
    std::copy(vertices.begin(), vertices.end(), spline.ControlPoints.begin());
    spline.CalcKnots();
    double u0 = 0, u1 = 0;
    spline.GetParamRange(u0, u1);
    const double step = (u1 - u0) / segments;
    std::vector<TPointEx> points{vertices.front()};
    points.reserve(std::size_t(segments) + 1);
    // Only the inner points are evaluated; the two ends are copied from the vertices, so rounding
    // cannot open a gap there.
    for (int i = 1; i < segments; ++i) points.push_back(spline.GetPoint(u0 + i * step));
    points.push_back(vertices.back());
    return points;
}

std::vector<TPointEx> TensionPolyline(const std::vector<TPointEx>& vertices, double factor, int segments)
{
    // Repeated points have no span between them.
    std::vector<TPointEx> fit;
    for (const TPointEx& p : vertices)
        if (fit.empty() || !PointsEqual(fit.back(), p)) fit.push_back(p);
    const int n = int(fit.size()) - 1;
    if (n < 1) return {vertices.front(), vertices.back()};
    // At least one piece for each span keeps target - made above 0 in the division below.
    const int s = std::max(segments, n);
    TTensSpline spline(n + 1, factor);
    std::copy(fit.begin(), fit.end(), spline.Points.begin());
    spline.CalcChordLengths();
    spline.Solve();
    const std::vector<double>& t = spline.Params;
    std::vector<TPointEx> points;
    points.reserve(std::size_t(s) + 1);
    double u = t[0];
    int made = 0;
    for (int i = 0; i < n; ++i) {
        // Integer division spreads the pieces: 10 over 3 spans gives targets 3, 6 and 10, so 3, 3
        // and 4 pieces.
        const int target = (i + 1) * s / n;
        const double step = (t[i + 1] - t[i]) / (target - made);
        for (; made < target; ++made) {
            points.push_back(spline.GetPoint(u));
            u += step;
        }
    }
    points.push_back(fit.back());
    return points;
}

} // namespace

std::vector<TPointEx> SplinePolyline(const std::vector<TPointEx>& vertices, std::uint8_t type, int order,
                                     double factor, int segments)
{
    // The builders divide by segments and take the first and last vertex, so such input comes back
    // unchanged.
    if (vertices.size() < 2 || segments < 1) return vertices;
    return type == 0 ? BSplinePolyline(vertices, order, segments) : TensionPolyline(vertices, factor, segments);
}

int AddPolyline(TDrawDocument& drawing, const std::vector<TPointEx>& polyline, TLayer* layer, TContour* contour)
{
    int added = 0;
    // A polyline of n points gives n - 1 lines; an empty or single-point one adds nothing and
    // returns 0.
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        const TPointEx &a = polyline[i - 1], &b = polyline[i];
        auto line = std::make_unique<TLineEntity>(a.x, a.y, 0, b.x, b.y, 0);
        TViewportRange& r = drawing.Limits;
        r.MinX = std::min({r.MinX, a.x, b.x});
        r.MaxX = std::max({r.MaxX, a.x, b.x});
        r.MinY = std::min({r.MinY, a.y, b.y});
        r.MaxY = std::max({r.MaxY, a.y, b.y});
        TGeomEntity* entity = drawing.AddEntity(std::move(line), layer, true);
        if (contour) contour->AppendEntity(entity);
        ++added;
    }
    return added;
}
