#include "tasks/PocketUnreached.h"

#include "tasks/SegmentGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Where a stretch turns more, as at the end of a notch, its length tells.
constexpr double MostTurn = 150 * Pi / 180;

// Whether the element is reached: some stretch of it, short enough to
// judge by one nearest distance, lies within reach of a pass.
bool Reached(const TOffsetSegment& element, TSegmentGrid& passes, double reach, double corner, double sag, double piece)
{
    const double length = element.Length();
    double from = element.t0 + corner, to = element.t1 - corner;
    if (!(to > from)) from = to = element.t0 + length / 2;
    int n = int(std::min(1e5, std::ceil((to - from) / piece)));
    if (element.arc && element.radius > sag) {
        const double angle = 2 * std::acos(1 - sag / element.radius);
        n = std::max(n, int(std::min(1e5, std::ceil((to - from) / element.radius / angle))));
    }
    n = std::max(n, 1);
    TPointEx a = element.PointAt(from);
    for (int i = 1; i <= n; ++i) {
        const TPointEx b = element.PointAt(from + (to - from) * i / n);
        if (passes.Nearest({a.x, a.y, b.x, b.y}, reach + 1) <= reach) return true;
        a = b;
    }
    return false;
}

} // namespace

std::vector<TWallStretch> UnreachedWalls(const std::vector<TOffsetSegment>& outline,
                                         const std::vector<TOffsetSegment>& passes, double radius, double tolerance,
                                         double shortest)
{
    std::vector<TWallStretch> stretches;
    const std::size_t n = outline.size();
    if (passes.empty() || n == 0 || !(radius > 0)) return stretches;
    TSegmentGrid passGrid(StraightPieces(passes, tolerance / 2), radius);
    const double reach = radius + tolerance;
    // Where a pass turns round a corner of the wall at the radius, it
    // comes within reach of the corner's elements this far from the corner.
    const double corner = std::sqrt(2 * radius * tolerance + tolerance * tolerance) * 1.01 + 1e-9;
    std::vector<bool> reached(n);
    for (std::size_t i = 0; i < n; ++i)
        reached[i] = Reached(outline[i], passGrid, reach, corner, tolerance / 2, radius / 4);

    // Runs of elements not reached, round the outline from a reached one.
    std::size_t start = 0;
    while (start < n && !reached[start]) ++start;
    if (start == n) start = 0;
    for (std::size_t k = 0; k < n;) {
        const std::size_t i = (start + k) % n;
        if (reached[i]) {
            ++k;
            continue;
        }
        TWallStretch stretch;
        stretch.from = outline[i].Start();
        stretch.first = i;
        std::size_t last = i;
        // How far the stretch turns: at its corners and along its arcs.
        double turning = 0;
        while (k < n && !reached[(start + k) % n]) {
            const std::size_t e = (start + k) % n;
            if (e != i) {
                const TPointEx a = outline[last].TangentAt(outline[last].t1), b = outline[e].TangentAt(outline[e].t0);
                turning += std::abs(std::atan2(CrossProduct2D(a, b), a.x * b.x + a.y * b.y));
            }
            if (outline[e].arc) turning += outline[e].Length() / outline[e].radius;
            last = e;
            stretch.length += outline[last].Length();
            ++stretch.count;
            ++k;
        }
        stretch.to = outline[last].End();
        // A round tool leaves a corner that turns by an angle untouched for
        // the radius times the tangent of half the angle on either side: a
        // stretch no longer than that is a corner, not a part it cannot
        // enter.
        const double corner = 2 * radius * std::tan(std::min(turning, MostTurn) / 2);
        if (stretch.length > std::max(shortest, corner * (1 + 1e-3) + tolerance)) stretches.push_back(stretch);
    }
    return stretches;
}

namespace {

std::vector<polyclip::Contour> Contours(const std::vector<polyclip::VertexList>& polygons)
{
    std::vector<polyclip::Contour> contours;
    for (const polyclip::VertexList& p : polygons) contours.push_back({p});
    return contours;
}

} // namespace

TPocketFloor::TPocketFloor(const polyclip::VertexList& boundary, const std::vector<polyclip::VertexList>& islands)
    : boundary_(Contours({boundary})), islands_(Contours(islands))
{
}

bool TPocketFloor::At(const TPointEx& p) const { return boundary_.PointIn(p.x, p.y, 0) && !islands_.PointIn(p.x, p.y, 0); }

bool FloorBeside(const std::vector<TOffsetSegment>& outline, const TWallStretch& stretch, const TPocketFloor& floor,
                 double beside)
{
    // A few points along each element: floor beside a wall lies along
    // much of it.
    constexpr int Points = 4;
    for (std::size_t k = 0; k < stretch.count && !outline.empty(); ++k) {
        const TOffsetSegment& e = outline[(stretch.first + k) % outline.size()];
        for (int i = 0; i < Points; ++i) {
            const double t = e.t0 + (e.t1 - e.t0) * (i + 0.5) / Points;
            const TPointEx p = e.PointAt(t), u = e.TangentAt(t);
            for (const int side : {-1, 1})
                if (floor.At(TPointEx(p.x + side * beside * u.y, p.y - side * beside * u.x, 0))) return true;
        }
    }
    return false;
}
