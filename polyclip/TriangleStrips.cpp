/*
 * Turns a polygon into triangle strips and an outline by following the beams of a ScanBeamSweep
 * from bottom to top. At each scan line StripBuilder compares the runs that end there with those
 * that start there, and writes into each upper run the number of the strip that holds it. The two
 * run vectors swap after each beam, so these numbers carry over to the next scan line. A last pass
 * with no runs above closes the strips still open.
 */
#include "polyclip/TriangleStrips.h"

#include "polyclip/Outline.h"
#include "polyclip/ScanBeam.h"

#include <algorithm>
#include <cmath>

namespace polyclip {
namespace {

// A NaN compares false with every number, which would break the ordering that the sweep's sorts
// rely on.
bool AllFinite(const Polygon& polygon)
{
    for (const Contour& c : polygon)
        for (const Vertex& v : c.vertices)
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    return true;
}

// Which sides of x along a scan line a set of spans covers: bit 1 just left
// of x, bit 2 just right of it. The spans are sorted and do not overlap.
uint8_t SideBits(const std::vector<Span>& spans, double x)
{
    uint8_t bits = 0;
    // Starts at the first span that ends at or right of x. For spans [0, 2] and [2, 5] and x = 2,
    // the first sets bit 1 and the second bit 2, giving 3.
    auto it = std::lower_bound(spans.begin(), spans.end(), x, [](const Span& s, double v) { return s.b < v; });
    for (int n = 0; it != spans.end() && n < 2; ++it, ++n) {
        if (it->a < x && x <= it->b) bits |= 1;
        if (it->a <= x && x < it->b) bits |= 2;
    }
    return bits;
}

// Joins the runs of consecutive beams into strips, one scan line at a time.
class StripBuilder {
public:
    std::vector<Strip> strips;

    void Link(std::vector<Run>& below, std::vector<Run>& above, double y)
    {
        // Both span lists must be filled before any vertex is added, since ClassAt reads them.
        belowSpans_.clear();
        aboveSpans_.clear();
        for (const Run& r : below) belowSpans_.push_back({r.xlt, r.xrt});
        for (const Run& r : above) aboveSpans_.push_back({r.xlb, r.xrb});
        const std::vector<int> next = Continuations(below, above);

        std::vector<bool> continued(above.size(), false);
        for (size_t i = 0; i < below.size(); ++i) {
            Strip& s = strips[below[i].strip];
            const Run& b = below[i];
            if (next[i] >= 0) {
                Run& a = above[next[i]];
                a.strip = b.strip;
                continued[next[i]] = true;
                AddPair(s, b.xlt, b.xrt, y);
                // A side that steps sideways needs both pairs: [0, 4] below and [1, 4] above give
                // 0, 4 and then 1, 4.
                if (a.xlb != b.xlt || a.xrb != b.xrt) AddPair(s, a.xlb, a.xrb, y);
            } else if (b.xlt == b.xrt) {
                // Both sides end in this point.
                const uint8_t c = ExternalMaximum | ((SideBits(aboveSpans_, b.xlt) & 2) ? 8 : 0);
                s.push_back({b.xlt, y, c});
                s.push_back({b.xlt, y, c});
            } else {
                AddPair(s, b.xlt, b.xrt, y);
            }
        }
        for (size_t j = 0; j < above.size(); ++j) {
            if (continued[j]) continue;
            Run& a = above[j];
            a.strip = int(strips.size());
            strips.emplace_back();
            Strip& s = strips.back();
            if (a.xlb == a.xrb)
                s.push_back({a.xlb, y, uint8_t(ExternalMinimum | (SideBits(belowSpans_, a.xlb) & 1))});
            else
                AddPair(s, a.xlb, a.xrb, y);
        }
    }

private:
    std::vector<Span> belowSpans_, aboveSpans_;

    uint8_t ClassAt(double x) const
    {
        // Bits 1 and 2 stand for left and right below the line, 4 and 8 for left and right above
        // it. Region on both sides below but only to the right above gives 3 + 8 = 11.
        return uint8_t(SideBits(belowSpans_, x) | (SideBits(aboveSpans_, x) << 2));
    }

    void AddPair(Strip& s, double xl, double xr, double y) const
    {
        s.push_back({xl, y, ClassAt(xl)});
        s.push_back({xr, y, ClassAt(xr)});
    }

    // For each run below the scan line, the one run above it that carries
    // its strip on, or -1: the two must share a stretch of the line and
    // share it with no other run.
    static std::vector<int> Continuations(const std::vector<Run>& below, const std::vector<Run>& above)
    {
        std::vector<int> belowLinks(below.size(), 0), aboveLinks(above.size(), 0);
        std::vector<int> match(below.size(), -1);
        size_t i = 0, j = 0;
        while (i < below.size() && j < above.size()) {
            const double lo = std::max(below[i].xlt, above[j].xlb);
            const double hi = std::min(below[i].xrt, above[j].xrb);
            // Runs that merely touch in a point are not linked.
            if (lo < hi) {
                ++belowLinks[i];
                ++aboveLinks[j];
                match[i] = int(j);
            }
            // The run that ends first can meet nothing further, so its side moves on. Below [0,
            // 10] with [0, 4] and [6, 10] above gets two links, so its strip ends and two new ones
            // start.
            if (below[i].xrt < above[j].xrb)
                ++i;
            else if (above[j].xrb < below[i].xrt)
                ++j;
            else {
                ++i;
                ++j;
            }
        }
        // belowLinks is tested first: a run without links still has match -1, which must not be
        // used as an index.
        for (size_t k = 0; k < below.size(); ++k)
            if (belowLinks[k] != 1 || aboveLinks[match[k]] != 1) match[k] = -1;
        return match;
    }
};

}  // namespace

DecompositionResult PolygonToStrips(const Polygon& polygon)
{
    DecompositionResult result;
    if (!AllFinite(polygon)) return result;

    ScanBeamSweep sweep(polygon);
    StripBuilder strips;
    OutlineBuilder outline;
    std::vector<Run> below, above;
    while (sweep.NextBeam(above)) {
        strips.Link(below, above, sweep.Bottom());
        outline.AddScanLine(below, above, sweep.Bottom());
        outline.AddSides(above, sweep.Bottom(), sweep.Top());
        std::swap(below, above);
    }
    if (sweep.Truncated()) {
        result.truncated = true;
        return result;
    }
    // The NextBeam call that returned false has already moved Bottom to the last scan line, where
    // the remaining runs end.
    above.clear();
    strips.Link(below, above, sweep.Bottom());
    outline.AddScanLine(below, above, sweep.Bottom());

    for (Strip& s : strips.strips)
        if (s.size() >= 3) result.strips.push_back(std::move(s));
    result.outline = outline.Contours();
    return result;
}

}  // namespace polyclip
