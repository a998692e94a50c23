/*
 * Holds the points of a polygon piece and fills it with horizontal hatch lines. For hatching, the
 * points alternate between two side chains: BuildEdges links the chains, ScanLine cuts them at one
 * level and MakeHatchLines steps through the levels. BuildEdges and CalcBoundBox have to come
 * first, because hatching reads Edges, Height and MaxY. THatchState carries the line spacing from
 * one piece to the next. The orientation and containment tests read Points as a closed outline
 * instead.
 */
#include "geometry/PolygonEx.h"

#include "geometry/ArcObject.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this many scan lines a piece is not hatched: no tool path has them.
constexpr double MaxHatchLines = 1e6;

}  // namespace

int TriangleSign(const TPointEx& a, const TPointEx& b, const TPointEx& c)
{
    // Twice the signed area, positive for a counterclockwise triangle: (0,0), (1,0), (0,1) gives
    // 1. The comparison with zero is exact, without a tolerance.
    const double d = (b.y - c.y) * a.x + (c.y - a.y) * b.x + (a.y - b.y) * c.x;
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

bool PointInTriangle(const TPointEx& a, const TPointEx& b, const TPointEx& c, const TPointEx& p)
{
    const int s = TriangleSign(a, b, p);
    // Equal signs accept either winding. A point on an edge gives a 0 beside a nonzero sign and is
    // outside, so GetOrientation may test a triangle's own corners too. In a flat triangle the
    // signs are all 0 for its corners, which rules it out as an ear.
    return s == TriangleSign(b, c, p) && s == TriangleSign(c, a, p);
}

bool SegmentsCross(const TPointPair& s, const TPointPair& t)
{
    // A sign of 0 differs from 1 and -1, so an end point touching the other segment counts as
    // crossing; collinear segments do not.
    if (TriangleSign(s.start, s.end, t.start) == TriangleSign(s.start, s.end, t.end)) return false;
    return TriangleSign(t.start, t.end, s.start) != TriangleSign(t.start, t.end, s.end);
}

bool PointOnSegment(const TPointPair& s, const TPointEx& p)
{
    if (TriangleSign(s.start, s.end, p) != 0) return false;
    const double dot = (p.x - s.start.x) * (p.x - s.end.x) + (p.y - s.start.y) * (p.y - s.end.y);
    return dot < 0;
}

int IntersectHorizontal(const TPointPair& edge, double y, TPointEx& hit, double tolerance)
{
    const TPointEx& a = edge.start;
    const TPointEx& b = edge.end;
    if (a.y == b.y) return HorizontalMiss;
    const double t = tolerance;
    const bool bOn = std::abs(b.y - y) < t;
    bool hits = false;
    if (a.y <= y - t)
        hits = bOn || b.y > y;
    else if (a.y >= y + t)
        hits = bOn || b.y < y;
    else if (bOn || b.y <= y)
        hits = true;
    else
        hits = a.y <= y;
    if (!hits) return HorizontalMiss;
    // Within the tolerance y may lie just beyond the edge, and x is then extrapolated: (0,0) to
    // (10,10) at y = 10.0005 gives x = 10.0005. The divisor is nonzero because horizontal edges
    // have already returned.
    hit = TPointEx((b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x, y, 0);
    return HorizontalHit;
}

void PolygonEx::AddArcPoints(const TArcObject& arc, int n)
{
    if (n <= 0) return;
    // The step follows the arc's own segment count, so a smaller n covers just the first part of
    // the sweep. With sweep pi, 4 segments and n = 3 the points lie pi/4, pi/2 and 3 pi/4 past the
    // start; the start point itself is not added.
    const double step = arc.sweep / (arc.segmentCount > 0 ? arc.segmentCount : n);
    for (int i = 1; i <= n; ++i) {
        const double angle = arc.startAngle - i * step;
        Points.emplace_back(arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle), 0);
    }
}

void PolygonEx::SortPoints() { std::stable_sort(Points.begin(), Points.end(), GreaterY); }

void PolygonEx::CalcCenter()
{
    if (Points.empty()) return;
    double sx = 0, sy = 0;
    for (const TPointEx& p : Points) {
        sx += p.x;
        sy += p.y;
    }
    CenterX = sx / double(Points.size());
    CenterY = sy / double(Points.size());
    // This collapses the box to the first point, so CalcBoundBox has to run after CalcCenter.
    MinX = MaxX = Points[0].x;
    MinY = MaxY = Points[0].y;
}

void PolygonEx::CalcBoundBox()
{
    if (Points.empty()) return;
    MinX = MaxX = Points[0].x;
    MinY = MaxY = Points[0].y;
    for (const TPointEx& p : Points) {
        MinX = std::min(MinX, p.x);
        MaxX = std::max(MaxX, p.x);
        MinY = std::min(MinY, p.y);
        MaxY = std::max(MaxY, p.y);
    }
    Height = std::abs(MaxY - MinY);
}

// The winding from the first ear (a corner whose triangle holds no other
// vertex) found in one pass; without one, the sign of the area.
int PolygonEx::GetOrientation() const
{
    const size_t n = Points.size();
    if (n == 3) return TriangleSign(Points[2], Points[0], Points[1]) == 1 ? 1 : -1;
    if (n > 3) {
        for (size_t i = 0; i < n; ++i) {
            const TPointEx& a = Points[(i + n - 1) % n];
            const TPointEx& b = Points[i];
            const TPointEx& c = Points[(i + 1) % n];
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) empty = !PointInTriangle(a, b, c, Points[k]);
            if (!empty) continue;
            const int sign = TriangleSign(a, b, c) == 1 ? 1 : -1;
            const TPointEx centroid((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, 0);
            // An empty triangle at a reflex corner lies outside the polygon and turns against the
            // winding, hence the negated sign.
            return ContainsPoint(centroid) ? sign : -sign;
        }
    }
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const TPointEx& p = Points[i];
        const TPointEx& q = Points[(i + 1) % n];
        // Measuring from the first point keeps the products small for a polygon far from the
        // origin.
        area += (p.x - Points[0].x) * (q.y - Points[0].y) - (q.x - Points[0].x) * (p.y - Points[0].y);
    }
    return area > 0 ? 1 : -1;
}

// Counts the crossings of a ray to the right, through the right-most vertex
// level; a run of vertices lying on the ray counts once when the polygon
// passes through it and not at all when it only touches it.
bool PolygonEx::ContainsPoint(const TPointEx& p) const
{
    const size_t n = Points.size();
    if (n < 3) return false;
    size_t r = 0;
    for (size_t i = 1; i < n; ++i)
        if (Points[i].x > Points[r].x) r = i;
    const TPointPair ray{p, TPointEx(Points[r].x + 1, Points[r].y, 0)};

    size_t start = 0;
    // The walk must begin at a vertex off the ray, or a run of vertices on the ray could be split
    // between its first and last step.
    for (size_t skipped = 0; PointOnSegment(ray, Points[start]); start = (start + 1) % n)
        if (++skipped == n) return false;

    int count = 0;
    size_t i = start;
    for (size_t walked = 0; walked < n;) {
        size_t j = (i + 1) % n;
        if (SegmentsCross({Points[i], Points[j]}, ray)) ++count;
        ++walked;
        if (PointOnSegment(ray, Points[j])) {
            while (PointOnSegment(ray, Points[j]) && walked < n) {
                j = (j + 1) % n;
                ++walked;
            }
            // The edge entering the run was counted above. If the outline leaves on the side it
            // came from, it merely touched the ray and the count is taken back; otherwise that one
            // crossing stands for the whole run.
            if (TriangleSign(ray.start, ray.end, Points[i]) == TriangleSign(ray.start, ray.end, Points[j])) --count;
        }
        i = j;
    }
    return count % 2 != 0;
}

void PolygonEx::BuildEdges()
{
    Edges.clear();
    EdgeCount = 0;
    const int n = std::clamp(PointCount, 0, int(Points.size()));
    if (n < 3) return;
    const auto& P = Points;
    if (n % 2 == 0) {
        // Even and odd indices form the two chains. Six points give 0-2, 1-3, 2-4 and 3-5; the
        // ends 0-1 and 4-5 stay open.
        for (int i = 0; i + 2 < n; ++i) Edges.push_back({P[i], P[i + 2]});
    } else if (P[0].kind == 0) {
        // The strip starts in one point that both chains share.
        Edges.push_back({P[0], P[2]});
        Edges.push_back({P[0], P[1]});
        for (int i = 1; i + 2 < n; ++i) Edges.push_back({P[i], P[i + 2]});
    } else {
        // It ends in one point instead: both chains close there.
        for (int i = 0; i + 2 < n; ++i) Edges.push_back({P[i], P[i + 2]});
        Edges.push_back({P[n - 2], P[n - 1]});
    }
    EdgeCount = int32_t(Edges.size());
}

void PolygonEx::FindExtremeEdges()
{
    CapFlag1 = CapFlag2 = 0;
    const size_t n = Points.size();
    if (n < 2) return;
    if (n != 3) {
        CapFlag2 = Points[0].kind == 0 && Points[1].kind != 0;
        CapFlag1 = Points[n - 2].kind == 0 && Points[n - 1].kind != 0;
        CapEdge1 = FirstEdge();
        CapEdge2 = LastEdge();
    } else if (Points[0].y == Points[1].y) {
        // A triangle gets just one cap edge, at its start when the first two points are level. The
        // other cap edge keeps its old value, so its flag has to be checked.
        CapEdge1 = {Points[0], Points[1]};
        CapFlag1 = 1;
    } else {
        CapEdge2 = {Points[2], Points[1]};
        CapFlag2 = 1;
    }
}

TPointPair PolygonEx::FirstEdge() const
{
    if (Points.size() < 2) return {};
    return {Points[0], Points[1]};
}

TPointPair PolygonEx::LastEdge() const
{
    if (Points.size() < 2) return {};
    return {Points[Points.size() - 2], Points.back()};
}

// The first two hits of the edges, in edge order.
int PolygonEx::ScanLine(double y, TPointEx& first, TPointEx& second, double tolerance) const
{
    int hits = 0;
    for (const TPointPair& e : Edges) {
        TPointEx p;
        // A level through a vertex can hit two edges in the same point; MakeHatchLines draws no
        // line for such a pair.
        if (IntersectHorizontal(e, y, p, tolerance) != HorizontalHit) continue;
        (hits == 0 ? first : second) = p;
        if (++hits == 2) break;
    }
    return hits;
}

void PolygonEx::AddHatchLine(TPointEx a, TPointEx b, bool reversed)
{
    if (reversed) std::swap(a, b);
    if (b.x < a.x) std::swap(a, b);
    HatchLines.emplace_back(a, b);
}

void PolygonEx::MakeHatchLines(THatchState& state, double step, double gap, bool keepOrder, bool finalLine,
                               double tolerance)
{
    if (!(step > 0) || !std::isfinite(step) || Edges.empty()) return;
    const double lines = std::abs(Height) / step;
    // The negated test refuses NaN as well, and the limit keeps the conversion to int in range.
    if (!(lines <= MaxHatchLines)) return;
    const int n = int(lines);
    Hatched = 1;
    const double y0 = Edges[0].start.y;
    const bool atTop = std::abs(y0 - MaxY) < tolerance;
    const bool rev = !keepOrder && Reverse == 1;
    if (MaxY < y0) step = -step;

    // Keeps the spacing across pieces: with step 3, a last line at 9 and a piece ending at 10 the
    // carry is 1, so a next piece starting at 10 gets its first line at 10 - 1 + 3 = 12.
    double y = state.HatchRestart ? y0 : y0 - state.HatchCarry + step;
    const size_t firstLine = HatchLines.size();
    TPointEx h1, h2;
    int lastHits = 0;
    for (int k = 0; k <= n; ++k) {
        lastHits = ScanLine(y, h1, h2, tolerance);
        if (lastHits == 2) {
            if (std::abs(h1.x - h2.x) <= tolerance && std::abs(h1.y - h2.y) <= tolerance) {
                ++k;
            } else {
                const TPointEx& firstEnd = rev ? h2 : h1;
                // Tested until this call has added its first line: a jump from the stored last
                // point longer than a step plus gap asks for a restart. The start level is already
                // chosen, so this matters to a later call, unless the code below overwrites it.
                if (HatchLines.size() == firstLine)
                    state.HatchRestart = Distance2D(state.HatchLastPoint, firstEnd) > std::abs(step) + gap;
                AddHatchLine(h1, h2, rev);
            }
        }
        y += step;
    }

    if (!CarryOver || lastHits < 2) {
        if (y != MaxY && !atTop) {
            // y already stands one step past the last scan. From 0 with height 10 and step 3 the
            // scans are 0, 3, 6 and 9, and y = 12 is pulled back to 10 for a closing line.
            if ((step > 0 && y > MaxY) || (step < 0 && y < MaxY)) y = MaxY;
            if (ScanLine(y, h1, h2, tolerance) == 2) AddHatchLine(h1, h2, rev);
        }
        state.HatchCarry = 0;
    } else {
        state.HatchCarry = MaxY - h2.y;
        state.HatchRestart = false;
    }

    if ((finalLine && std::abs(state.HatchCarry) >= tolerance) || std::abs(state.HatchCarry) > std::abs(step)) {
        if (ScanLine(y, h1, h2, tolerance) == 2) {
            AddHatchLine(h1, h2, rev);
            state.HatchCarry = MaxY - h2.y;
        }
    }

    if (!CarryOver) {
        state.HatchRestart = true;
        // Without a new line the previous last point stays, so the next distance test still
        // measures from a line that was drawn.
        if (HatchLines.size() > firstLine) state.HatchLastPoint = HatchLines.back().end;
    }
}
