#include "contour/ChainClearance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// How far past its ends a point still counts as on a span: the arithmetic's
// own noise, not a tolerance of the drawing.
constexpr double OnSpanSlack = 1e-9;
// At most this many elements in a leaf of the look-up tree.
constexpr std::size_t LeafSize = 4;

bool OnSpan(const TOffsetSegment& s, const TPointEx& p)
{
    const double slack = OnSpanSlack * std::max(1.0, s.Length());
    const double t = s.ParamOf(p);
    return t >= s.t0 - slack && t <= s.t1 + slack;
}

// The span's point nearest to p.
TPointEx NearestOn(const TOffsetSegment& s, const TPointEx& p)
{
    const double t = s.ParamOf(p);
    if (!s.arc) return s.PointAt(std::clamp(t, s.t0, s.t1));
    const double d = Distance2D(p, s.centre);
    if (t >= s.t0 && t <= s.t1 && d > 0)
        return TPointEx(s.centre.x + (p.x - s.centre.x) * s.radius / d, s.centre.y + (p.y - s.centre.y) * s.radius / d,
                        s.centre.z);
    const TPointEx start = s.Start(), end = s.End();
    return Distance2D(p, start) <= Distance2D(p, end) ? start : end;
}

struct TClosest {
    double distance = std::numeric_limits<double>::infinity();
    TPointEx onA, onB;

    void Consider(const TPointEx& a, const TPointEx& b)
    {
        const double d = Distance2D(a, b);
        if (d < distance) {
            distance = d;
            onA = a;
            onB = b;
        }
    }
};

// The nearest pair of points of two spans. The distance between a point of
// one and a point of the other is least at an end of either, where they
// cross, or where the line joining them stands square to both: through the
// circle's centre and square to the line, or along the line of two centres.
TClosest Closest(const TOffsetSegment& a, const TOffsetSegment& b)
{
    TClosest best;
    for (const TPointEx& p : {a.Start(), a.End()}) best.Consider(p, NearestOn(b, p));
    for (const TPointEx& p : {b.Start(), b.End()}) best.Consider(NearestOn(a, p), p);
    if (best.distance == 0) return best;

    TPointEx crossings[2];
    const int count = SupportCrossings(a, b, crossings);
    for (int i = 0; i < count; ++i)
        if (OnSpan(a, crossings[i]) && OnSpan(b, crossings[i])) best.Consider(crossings[i], crossings[i]);

    if (a.arc != b.arc) {
        const TOffsetSegment& line = a.arc ? b : a;
        const TOffsetSegment& circle = a.arc ? a : b;
        const double along = (circle.centre.x - line.origin.x) * line.direction.x +
                             (circle.centre.y - line.origin.y) * line.direction.y;
        const TPointEx foot = line.PointAt(along);
        const double d = Distance2D(foot, circle.centre);
        if (along >= line.t0 && along <= line.t1 && d > 0) {
            const TPointEx near(circle.centre.x + (foot.x - circle.centre.x) * circle.radius / d,
                                circle.centre.y + (foot.y - circle.centre.y) * circle.radius / d, circle.centre.z);
            if (OnSpan(circle, near)) a.arc ? best.Consider(near, foot) : best.Consider(foot, near);
        }
    } else if (a.arc) {
        const double d = Distance2D(a.centre, b.centre);
        if (d > 0) {
            const double ux = (b.centre.x - a.centre.x) / d, uy = (b.centre.y - a.centre.y) / d;
            for (double sa : {1.0, -1.0})
                for (double sb : {1.0, -1.0}) {
                    const TPointEx pa(a.centre.x + ux * a.radius * sa, a.centre.y + uy * a.radius * sa, a.centre.z);
                    const TPointEx pb(b.centre.x + ux * b.radius * sb, b.centre.y + uy * b.radius * sb, b.centre.z);
                    if (OnSpan(a, pa) && OnSpan(b, pb)) best.Consider(pa, pb);
                }
        }
    }
    return best;
}

TOffsetBox Grown(TOffsetBox box, double by) { return {box.minX - by, box.minY - by, box.maxX + by, box.maxY + by}; }

bool Overlap(const TOffsetBox& a, const TOffsetBox& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

TOffsetBox Join(const TOffsetBox& a, const TOffsetBox& b)
{
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

// The elements' boxes in a tree of boxes, split at the median of the longer
// side: a path's move finds the few elements it passes near.
class TBoxTree {
public:
    explicit TBoxTree(const std::vector<TOffsetSegment>& chain)
    {
        for (std::size_t i = 0; i < chain.size(); ++i) items_.push_back({BoxOf(chain[i]), int(i)});
        if (!items_.empty()) Build(0, items_.size());
    }

    // The elements whose boxes meet the box, in the order of the chain.
    std::vector<int> Near(const TOffsetBox& box) const
    {
        std::vector<int> found;
        if (!nodes_.empty()) Collect(0, box, found);
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    struct TItem {
        TOffsetBox box;
        int element;
    };
    struct TNode {
        TOffsetBox box;
        std::size_t begin, end;  // a leaf's items
        int left = -1, right = -1;
    };

    int Build(std::size_t begin, std::size_t end)
    {
        TOffsetBox box = items_[begin].box;
        for (std::size_t i = begin + 1; i < end; ++i) box = Join(box, items_[i].box);
        const int index = int(nodes_.size());
        nodes_.push_back({box, begin, end});
        if (end - begin <= LeafSize) return index;
        const bool wide = box.maxX - box.minX >= box.maxY - box.minY;
        auto middle = [wide](const TItem& item) {
            return wide ? item.box.minX + item.box.maxX : item.box.minY + item.box.maxY;
        };
        const std::size_t half = begin + (end - begin) / 2;
        std::nth_element(items_.begin() + std::ptrdiff_t(begin), items_.begin() + std::ptrdiff_t(half),
                         items_.begin() + std::ptrdiff_t(end),
                         [&](const TItem& x, const TItem& y) { return middle(x) < middle(y); });
        const int left = Build(begin, half);
        const int right = Build(half, end);
        nodes_[std::size_t(index)].left = left;
        nodes_[std::size_t(index)].right = right;
        return index;
    }

    void Collect(int index, const TOffsetBox& box, std::vector<int>& found) const
    {
        const TNode& node = nodes_[std::size_t(index)];
        if (!Overlap(node.box, box)) return;
        if (node.left < 0) {
            for (std::size_t i = node.begin; i < node.end; ++i)
                if (Overlap(items_[i].box, box)) found.push_back(items_[i].element);
            return;
        }
        Collect(node.left, box, found);
        Collect(node.right, box, found);
    }

    std::vector<TItem> items_;
    std::vector<TNode> nodes_;
};

// The move as a span of the plane, cut to where it runs at or below `top`;
// false when it runs above it all the way.
bool CuttingSpan(const TToolMove& move, double top, TOffsetSegment& span)
{
    if (move.from.z > top && move.to.z > top) return false;
    span = move.arc ? ArcSegment(move.from, move.to, move.centre, move.clockwise ? 1 : -1)
                    : LineSegment(move.from, move.to);
    if (move.from.z <= top && move.to.z <= top) return true;
    // Through the top on the way: only the part below it cuts.
    const double share = (top - move.from.z) / (move.to.z - move.from.z);
    const double at = span.t0 + (span.t1 - span.t0) * share;
    if (move.from.z > top)
        span.t0 = at;
    else
        span.t1 = at;
    return true;
}

// The height of the move where it passes the point of its span.
double HeightAt(const TToolMove& move, const TOffsetSegment& span, const TPointEx& p)
{
    const double length = move.arc ? span.Length() : Distance2D(move.from, move.to);
    if (move.from.z == move.to.z || !(length > 0)) return std::min(move.from.z, move.to.z);
    const double t = move.arc ? span.ParamOf(p) : Distance2D(move.from, p);
    return move.from.z + (move.to.z - move.from.z) * std::clamp(t / length, 0.0, 1.0);
}

} // namespace

TChainGouge FindGouge(const std::vector<TToolMove>& path, const std::vector<TOffsetSegment>& chain,
                      double toolRadius, double top, double tolerance)
{
    TChainGouge gouge;
    if (!(toolRadius > 0) || chain.empty()) return gouge;
    const TBoxTree tree(chain);
    for (std::size_t i = 0; i < path.size(); ++i) {
        TOffsetSegment span;
        if (!CuttingSpan(path[i], top, span)) continue;
        for (int element : tree.Near(Grown(BoxOf(span), toolRadius))) {
            const TClosest closest = Closest(span, chain[std::size_t(element)]);
            const double depth = toolRadius - closest.distance;
            if (depth <= tolerance || depth <= gouge.depth) continue;
            gouge.found = true;
            gouge.move = i;
            gouge.element = element;
            gouge.depth = depth;
            gouge.tool = TPointEx(closest.onA.x, closest.onA.y, HeightAt(path[i], span, closest.onA));
            gouge.drawn = closest.onB;
        }
        if (gouge.found) return gouge;
    }
    return gouge;
}
