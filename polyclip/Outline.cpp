/*
 * Collects directed segments with the region on their left and links them into closed contours.
 * AddSides and AddScanLine only append to segments_, so their order does not matter, but Contours
 * needs them all in place. It follows each segment's end to another's start, drops vertices within
 * a straight stretch and takes the hole flag from the sign of the area.
 */
#include "polyclip/Outline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace polyclip {
namespace {

// Whether the spans cover [from, to], where no span ends strictly between.
bool Covers(const std::vector<Span>& spans, double from, double to)
{
    // Needs spans in rising order without overlap. With [0,4] and [6,9], the stretch 4 to 6 finds
    // [6,9] as the first ending at or after 6, but that starts too late, so it is not covered.
    auto it = std::lower_bound(spans.begin(), spans.end(), to, [](const Span& s, double v) { return s.b < v; });
    return it != spans.end() && it->a <= from;
}

}  // namespace

void OutlineBuilder::AddSides(const std::vector<Run>& runs, double bottom, double top)
{
    // The region lies to the left of every segment.
    for (const Run& r : runs) {
        // The left side runs down and the right side up, which puts the run's inside on the left
        // of both.
        segments_.push_back({r.xlt, top, r.xlb, bottom, r.leftEdge});
        segments_.push_back({r.xrb, bottom, r.xrt, top, r.rightEdge});
    }
}

void OutlineBuilder::AddScanLine(const std::vector<Run>& below, const std::vector<Run>& above, double y)
{
    std::vector<Span> under, over;
    std::vector<double> cuts;
    // The line is the top of the runs below and the bottom of those above, hence xlt and xrt here
    // and xlb and xrb there. A run that narrows to a point on the line gives no span.
    for (const Run& r : below)
        if (r.xlt < r.xrt) {
            under.push_back({r.xlt, r.xrt});
            cuts.push_back(r.xlt);
            cuts.push_back(r.xrt);
        }
    for (const Run& r : above)
        if (r.xlb < r.xrb) {
            over.push_back({r.xlb, r.xrb});
            cuts.push_back(r.xlb);
            cuts.push_back(r.xrb);
        }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    // Where only one side of the line is inside, the line is outline: a top
    // runs right to left, a bottom left to right.
    int state = 0;  // 1 only below, 2 only above
    double from = 0;
    auto close = [&](double x) {
        if (state == 1) segments_.push_back({x, y, from, y, -1});
        if (state == 2) segments_.push_back({from, y, x, y, -1});
    };
    // Neighbouring stretches of the same state are merged. With 0 to 10 inside below and 4 to 6
    // inside above, the cuts 0, 4, 6, 10 give the states 1, 0, 1 and the segments 4 to 0 and 10 to
    // 6.
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const bool in = Covers(under, cuts[k], cuts[k + 1]), on = Covers(over, cuts[k], cuts[k + 1]);
        const int now = in == on ? 0 : (in ? 1 : 2);
        if (now == state) continue;
        close(cuts[k]);
        state = now;
        from = cuts[k];
    }
    // The loop closes a stretch only when the state changes, so the last one is still open here.
    if (!cuts.empty()) close(cuts.back());
}

std::vector<Contour> OutlineBuilder::Contours() const
{
    // Points are matched by exact value, with no tolerance, so the beams on both sides of a scan
    // line must give identical coordinates for a shared point.
    std::map<std::pair<double, double>, std::vector<int>> starts;
    for (size_t i = 0; i < segments_.size(); ++i) starts[{segments_[i].ax, segments_[i].ay}].push_back(int(i));

    // At a point where two pieces of the region touch, the turn that keeps
    // closest to the region (the sharpest left) is taken, so that each
    // contour goes round one piece.
    auto turn = [&](const Segment& in, const Segment& out) {
        // Measures counter-clockwise from the way back to the way out: heading right, a left turn
        // gives 270 degrees, straight on 180 and a right turn 90, so the largest angle is the
        // sharpest left.
        const double bx = in.ax - in.bx, by = in.ay - in.by;
        const double ex = out.bx - out.ax, ey = out.by - out.ay;
        double a = std::atan2(bx * ey - by * ex, bx * ex + by * ey);
        if (a < 0) a += 2 * 3.14159265358979323846;
        return a;
    };
    // True when b goes straight on from a, along the same source edge or in the same direction on
    // a scan line; the vertex between them is then needless.
    auto joins = [](const Segment& a, const Segment& b) {
        if (a.source >= 0) return a.source == b.source;
        return b.source < 0 && (a.bx > a.ax) == (b.bx > b.ax);
    };

    std::vector<Contour> contours;
    std::vector<bool> used(segments_.size(), false);
    for (size_t first = 0; first < segments_.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        std::vector<int> loop{int(first)};
        for (;;) {
            const Segment& cur = segments_[loop.back()];
            auto it = starts.find({cur.bx, cur.by});
            if (it == starts.end()) break;
            int best = -1;
            double bestTurn = -1;
            for (int c : it->second) {
                // The first segment stays a candidate although it is used, since choosing it is
                // how a loop closes.
                if (used[c] && c != int(first)) continue;
                const double t = turn(cur, segments_[c]);
                if (t > bestTurn) {
                    bestTurn = t;
                    best = c;
                }
            }
            if (best < 0 || best == int(first)) break;
            used[best] = true;
            loop.push_back(best);
        }

        Contour contour;
        double area2 = 0;
        // Measuring from the loop's own first point keeps rounding small for contours far from the
        // origin.
        const double ox = segments_[first].ax, oy = segments_[first].ay;
        for (size_t k = 0; k < loop.size(); ++k) {
            const Segment& s = segments_[loop[k]];
            const Segment& prev = segments_[loop[(k + loop.size() - 1) % loop.size()]];
            // Adds up twice the signed area, positive for counter-clockwise: a unit square gives
            // 2. It comes before the skip so that segments whose start vertex is dropped still
            // count.
            area2 += (s.ax - ox) * (s.by - oy) - (s.bx - ox) * (s.ay - oy);
            if (loop.size() > 1 && joins(prev, s)) continue;
            contour.vertices.push_back({s.ax, s.ay, EmptyNonIntersection});
        }
        // Fewer than three corners enclose no area.
        if (contour.vertices.size() < 3) continue;
        contour.hole = area2 < 0;
        contours.push_back(std::move(contour));
    }
    return contours;
}

}  // namespace polyclip
