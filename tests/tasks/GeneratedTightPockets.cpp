// Pockets whose size nobody tuned to the tool: features exactly as wide as
// the tool (or as the tool and both finishing allowances, which the
// roughing keeps off the walls), and a hundredth of a millimetre (0.0004
// in) narrower or wider: notches in islands, necks in outlines, gaps
// between two islands and between an island and the wall, a waist where
// two round rooms meet, a slot off the outline, notches of every width
// round the tool's off an outline. Then regions that fall
// into several pieces where the part narrows below the tool, and
// finishing allowances wider than the tool. Each is drawn at a random
// quarter turn or angle, somewhere in the plane, in millimetres or inches,
// with the bundled tools 1 to 3.
#include "tests/tasks/PocketFamily.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace machining {
namespace {

using planeshapes::PlanePiece;
using planeshapes::PlanePoint;
using planeshapes::Polygon;

// The rectangle round the islands with a margin of its own on each side,
// enough for the tool to pass them.
Loop Around(const std::vector<Loop>& islands, const Sizes& size)
{
    const Bounds b = BoundsOf(islands);
    const double left = size.Of(1.5, 4), right = size.Of(1.5, 4), low = size.Of(1.5, 4), high = size.Of(1.5, 4);
    return Polygon({{b.x0 - left, b.y0 - low}, {b.x1 + right, b.y0 - low}, {b.x1 + right, b.y1 + high},
                    {b.x0 - left, b.y1 + high}});
}

// A rectangle from its corner, or a circle in the same box.
Loop Block(PlanePoint corner, double width, double height, bool round)
{
    if (round) return planeshapes::Circle({corner.x + width / 2, corner.y + width / 2}, width / 2);
    return Polygon({corner, {corner.x + width, corner.y}, {corner.x + width, corner.y + height},
                    {corner.x, corner.y + height}});
}

// Two round rooms of radii r1 and r2 that meet where the outline is
// `waist` wide: the far arcs of two circles through the same two points.
Loop Hourglass(double r1, double r2, double waist)
{
    const double h = waist / 2, x = std::sqrt(r1 * r1 - h * h), c = x + std::sqrt(r2 * r2 - h * h);
    const PlanePoint up{x, h}, down{x, -h};
    return {PlanePiece::Arc(up, down, {0, 0}, false), PlanePiece::Arc(down, up, {c, 0}, false)};
}

// Drawn the other way round half of the time, then turned and placed
// anywhere, as the draw decides; the measure takes the same.
Drawn Placed(Generator& g, std::vector<Loop> loops, std::string what, double unit)
{
    const double degrees = g.Chance(0.25) ? Rounded(g.Between(5, 85), 1) : 90.0 * g.Pick(4);
    const double dx = Rounded(g.Between(-60, 60) * unit, unit < 1 ? 0.01 : 0.5);
    const double dy = Rounded(g.Between(-60, 60) * unit, unit < 1 ? 0.01 : 0.5);
    for (Loop& loop : loops) {
        if (g.Chance(0.5)) loop = planeshapes::Reversed(loop);
        loop = planeshapes::Shifted(planeshapes::Rotated(loop, degrees, {0, 0}), dx, dy);
    }
    std::string text = what + "; turned " + Text(degrees) + " degrees about the origin and moved by " +
                       PointText({dx, dy}) + ": outline " + LoopText(loops.front());
    for (std::size_t i = 1; i < loops.size(); ++i) text += "; island " + LoopText(loops[i]);
    return {loops, loops, text};
}

} // namespace

Case TightPocketCase(unsigned seed)
{
    Generator g(seed);
    auto [c, v, unit, d] = BeginCase(g, seed, "pocket with a feature as wide as the tool");
    const Sizes size(g, c.inch, d);
    // Each kind with each hair in turn.
    const int hair = int(seed % 3) - 1;
    const int kind = int(seed / 3 % 8);
    const bool roughing = v.finish > 0 && g.Chance(0.5);
    const double w = d + (roughing ? 2 * v.finish : 0) + hair * (c.inch ? 0.0004 : 0.01);
    const std::string as = " " + Text(w) + " wide (the tool" + (roughing ? " and both allowances" : "") +
                           (hair < 0 ? " less a hair)" : hair > 0 ? " and a hair)" : ")");
    std::vector<Loop> loops;
    std::string what;
    switch (kind) {
    case 0: {
        // A U, its notch open upwards.
        const double arm = size.Of(0.6, 2), other = size.Of(0.6, 2), high = size.Of(2, 4);
        const double notch = std::min(high - size.grain, size.Of(0.7, 3)), wide = arm + w + other;
        const Loop island = Polygon({{0, 0}, {wide, 0}, {wide, high}, {arm + w, high}, {arm + w, high - notch},
                                     {arm, high - notch}, {arm, high}, {0, high}});
        loops = {Around({island}, size), island};
        what = "an island U, its notch" + as + " and " + Text(notch) + " deep";
        break;
    }
    case 1: {
        // An E, its two notches open to +X.
        const double spine = size.Of(0.5, 1.5), reach = spine + size.Of(1, 3);
        const double a = size.Of(0.5, 1.5), b = size.Of(0.5, 1.5), t = size.Of(0.5, 1.5);
        const Loop island = Polygon({{0, 0}, {reach, 0}, {reach, a}, {spine, a}, {spine, a + w}, {reach, a + w},
                                     {reach, a + w + b}, {spine, a + w + b}, {spine, a + 2 * w + b},
                                     {reach, a + 2 * w + b}, {reach, a + 2 * w + b + t}, {0, a + 2 * w + b + t}});
        loops = {Around({island}, size), island};
        what = "an island E, its notches" + as;
        break;
    }
    case 2: {
        // Two rooms side by side joined by a neck.
        const double a1 = size.Of(2.5, 6), b1 = size.Of(2.5, 6), a2 = size.Of(2.5, 6), b2 = size.Of(2.5, 6);
        const double length = size.Of(0.1, 3);
        const double y = Rounded(g.Between(size.grain, std::min(b1, b2) - w - size.grain), size.grain / 5);
        const double x = a1 + length;
        loops = {Polygon({{0, 0}, {a1, 0}, {a1, y}, {x, y}, {x, 0}, {x + a2, 0}, {x + a2, b2}, {x, b2}, {x, y + w},
                          {a1, y + w}, {a1, b1}, {0, b1}})};
        what = "two rooms joined by a neck" + as + " and " + Text(length) + " long";
        break;
    }
    case 3: {
        // Two islands side by side, the gap between them.
        const bool roundA = g.Chance(0.4), roundB = g.Chance(0.4);
        const double wa = size.Of(1, 3), ha = size.Of(1, 3), wb = size.Of(1, 3), hb = size.Of(1, 3);
        const Loop a = Block({0, 0}, wa, ha, roundA);
        // Facing A across the gap: a rectangle's side overlapping A's, a
        // circle's nearest point on the line between the centres.
        const double yb = roundA || roundB ? (roundA ? wa : ha) / 2 - (roundB ? wb : hb) / 2
                                           : Rounded(g.Between(-hb + size.grain, ha - size.grain), size.grain);
        const Loop b = Block({wa + w, yb}, wb, hb, roundB);
        loops = {Around({a, b}, size), a, b};
        what = "two islands" + as + " apart";
        break;
    }
    case 4: {
        // An island near the lowest wall, or a round one near a round wall.
        if (g.Chance(0.3)) {
            const double radius = size.Of(4, 8), island = size.Of(0.5, 2);
            loops = {planeshapes::Circle({0, 0}, radius), planeshapes::Circle({radius - w - island, 0}, island)};
        } else {
            const double wide = size.Of(5, 10), high = size.Of(4, 8), iw = size.Of(1, 3), ih = size.Of(1, 3);
            const double x = Rounded(g.Between(size.grain, wide - iw - size.grain), size.grain);
            loops = {Polygon({{0, 0}, {wide, 0}, {wide, high + w + ih}, {0, high + w + ih}}),
                     Block({x, w}, iw, ih, g.Chance(0.4))};
        }
        what = "an island" + as + " off the wall";
        break;
    }
    case 5: {
        const double r1 = size.Of(1.5, 4), r2 = size.Of(1.5, 4);
        loops = {Hourglass(r1, r2, w)};
        what = "two round rooms of radii " + Text(r1) + " and " + Text(r2) + " meeting at a waist" + as;
        break;
    }
    case 6: {
        // A slot off the top of a rectangle.
        const double wide = size.Of(4, 10), high = size.Of(3, 8), deep = size.Of(0.3, 3);
        const double x = Rounded(g.Between(size.grain, wide - w - size.grain), size.grain);
        loops = {Polygon({{0, 0}, {wide, 0}, {wide, high}, {x + w, high}, {x + w, high + deep}, {x, high + deep},
                          {x, high}, {0, high}})};
        what = "a slot" + as + " and " + Text(deep) + " deep off the outline";
        break;
    }
    default: {
        // A rectangle with notches off its lowest and highest sides, one of
        // them the feature's width, the others narrower and wider than the
        // tool, square or with a round end.
        const double wide = size.Of(8, 14), high = size.Of(4, 9);
        Loop outline;
        PlanePoint at{0, 0};
        auto to = [&](PlanePoint p) {
            outline.push_back(PlanePiece::Line(at, p));
            at = p;
        };
        int notches = 0;
        for (const int side : {-1, 1}) {
            // Along the lowest side to +X, the highest to -X, notches
            // outwards.
            const double y = side < 0 ? 0 : high;
            double x = side < 0 ? 0 : wide;
            const double end = side < 0 ? wide : 0;
            if (side > 0) to({wide, high});
            for (;;) {
                const double width = notches == 0 ? w : Rounded(d * g.Between(0.3, 1.6), size.grain / 50);
                const double from = x - side * size.Of(0.5, 2), beyond = from - side * width;
                if (side < 0 ? beyond > end - size.grain : beyond < end + size.grain) break;
                const double deep = size.Of(0.2, 2), bottom = y + side * deep;
                to({from, y});
                to({from, bottom});
                if (g.Chance(0.4))
                    outline.push_back(PlanePiece::Arc(at, {beyond, bottom}, {(from + beyond) / 2, bottom}, false)),
                        at = {beyond, bottom};
                else
                    to({beyond, bottom});
                to({beyond, y});
                what += (notches == 0 ? "" : ", ") + Text(width) + " wide " + Text(deep) + " deep";
                ++notches;
                x = beyond;
            }
            to({end, y});
        }
        to({0, 0});
        loops = {outline};
        what = "a rectangle with notches " + what + " (the first" + as + ")";
        break;
    }
    }
    return DrawnPocketCase(c, Placed(g, loops, what, unit), v);
}

Case PiecesPocketCase(unsigned seed)
{
    Generator g(seed);
    auto [c, v, unit, d] = BeginCase(g, seed, "pocket in several pieces");
    const Sizes size(g, c.inch, d);
    // Narrower than the tool, down to nothing.
    auto narrow = [&, d = d] { return Rounded(d * g.Between(0.05, 0.98), size.grain / 50); };
    std::vector<Loop> loops;
    std::string what;
    switch (seed % 6) {
    case 0: {
        // Rooms in a row, each [x0, x1] by [0, h], each neck to the next
        // at a height inside both.
        const int rooms = 2 + g.Pick(3);
        double x = 0;
        std::string necks;
        std::vector<double> x0s, x1s, hs;
        for (int k = 0; k < rooms; ++k) {
            if (k > 0) x += size.Of(0.2, 1.5);
            x0s.push_back(x);
            x1s.push_back(x + size.Of(2, 4));
            hs.push_back(size.Of(2.5, 5));
            x = x1s.back();
        }
        std::vector<double> ys, ws;
        std::vector<PlanePoint> corners;
        for (int k = 0; k + 1 < rooms; ++k) {
            ws.push_back(narrow());
            const double room = std::min(hs[std::size_t(k)], hs[std::size_t(k) + 1]);
            ys.push_back(Rounded(g.Between(size.grain, room - ws.back() - size.grain), size.grain / 5));
            necks += (necks.empty() ? "" : ", ") + Text(ws.back());
        }
        for (int k = 0; k < rooms; ++k) {
            const std::size_t i = std::size_t(k);
            if (k > 0) corners.push_back({x0s[i], ys[i - 1]});
            corners.push_back({x0s[i], 0});
            corners.push_back({x1s[i], 0});
            if (k + 1 < rooms) corners.push_back({x1s[i], ys[i]});
        }
        for (int k = rooms - 1; k >= 0; --k) {
            const std::size_t i = std::size_t(k);
            if (k + 1 < rooms) corners.push_back({x1s[i], ys[i] + ws[i]});
            corners.push_back({x1s[i], hs[i]});
            corners.push_back({x0s[i], hs[i]});
            if (k > 0) corners.push_back({x0s[i], ys[i - 1] + ws[i - 1]});
        }
        loops = {Polygon(corners)};
        what = std::to_string(rooms) + " rooms in a row joined by necks " + necks + " wide";
        break;
    }
    case 1: {
        // A row of islands across the pocket, every gap narrower than the
        // tool or just as wide.
        const int count = 1 + g.Pick(3);
        const double wide = size.Of(6, 10), x = Rounded(wide * g.Between(0.3, 0.6), size.grain);
        double gap = g.Chance(0.5) ? narrow() : d, y = gap;
        std::vector<Loop> islands;
        std::string gaps = Text(gap);
        for (int k = 0; k < count; ++k) {
            const double high = size.Of(1, 2.5), thick = size.Of(0.5, 2);
            islands.push_back(Block({x, y}, thick, high, false));
            gap = g.Chance(0.5) ? narrow() : d;
            y += high + gap;
            gaps += ", " + Text(gap);
        }
        loops = {Polygon({{0, 0}, {wide, 0}, {wide, y}, {0, y}})};
        loops.insert(loops.end(), islands.begin(), islands.end());
        what = "a row of " + std::to_string(count) + " islands across the pocket, gaps " + gaps + " wide";
        break;
    }
    case 2: {
        // A bar from wall to wall.
        const double wide = size.Of(6, 10), high = size.Of(3, 6), bar = size.Of(0.3, 2);
        const double x = Rounded(g.Between(d, wide - bar - d), size.grain);
        loops = {Polygon({{0, 0}, {wide, 0}, {wide, high}, {0, high}}), Block({x, 0}, bar, high, false)};
        what = "an island " + Text(bar) + " wide from the lowest wall to the highest";
        break;
    }
    case 3: {
        // A round island open on one side, its mouth narrower than the
        // tool (or closed, its ends touching): a room inside it.
        const double inner = Rounded(d * g.Between(0.7, 1.5), size.grain / 5);
        const double half = Rounded(d * g.Between(0.3, 0.8), size.grain / 5), middle = inner + half;
        const double mouth = g.Chance(0.25) ? 0 : narrow();
        const double open = 2 * std::asin(std::min(1.0, (mouth + 2 * half) / (2 * middle))) * 180 / planeshapes::Pi;
        const Loop island = planeshapes::ArcSlot({0, 0}, middle, 90 + open / 2, 450 - open / 2, half);
        loops = {Around({island}, size), island};
        what = "a round island of radii " + Text(inner) + " to " + Text(inner + 2 * half) + ", its mouth " +
               Text(mouth) + " wide";
        break;
    }
    case 4: {
        const double r1 = size.Of(1.5, 4), r2 = size.Of(1.5, 4), waist = narrow();
        loops = {Hourglass(r1, r2, waist)};
        what = "two round rooms of radii " + Text(r1) + " and " + Text(r2) + " meeting at a waist " + Text(waist) +
               " wide";
        break;
    }
    default: {
        // An oval island reaching near the round wall on both sides.
        const double radius = size.Of(3, 7), gap = narrow(), across = size.Of(0.5, 2);
        loops = {planeshapes::Circle({0, 0}, radius), planeshapes::Ellipse({0, 0}, radius - gap, across, 0, 240)};
        what = "an oval island of 240 lines, half axes " + Text(radius - gap) + " and " + Text(across) +
               ", in a round wall " + Text(gap) + " off it";
        break;
    }
    }
    return DrawnPocketCase(c, Placed(g, loops, what, unit), v);
}

AllowancePocket AllowancePocketShape(Generator& g, const Sizes& size, double unit, unsigned which)
{
    const double d = size.d;
    std::vector<Loop> loops;
    std::string what;
    double half = 0;
    switch (which % 4) {
    case 0: {
        const double radius = size.Of(3, 8), hub = size.Of(0.5, 2);
        loops = {planeshapes::Circle({0, 0}, radius), planeshapes::Circle({0, 0}, hub)};
        what = "a ring";
        half = (radius - hub) / 2;
        break;
    }
    case 1: {
        const double radius = size.Of(2, 8);
        loops = {planeshapes::Circle({0, 0}, radius)};
        what = "a circle";
        half = radius;
        break;
    }
    case 2: {
        const double wide = size.Of(5, 12), high = size.Of(4, 9);
        loops = {Polygon({{0, 0}, {wide, 0}, {wide, high}, {0, high}})};
        if (wide > 5 * d && g.Chance(0.6))
            loops.push_back(Block({wide / 2 - d, high / 2 - d / 2}, size.Of(0.5, 1.5), size.Of(0.5, 1.5),
                                  g.Chance(0.5)));
        what = "a rectangle";
        half = std::min(wide, high) / 2;
        break;
    }
    default: {
        const double a = size.Of(6, 12), b = size.Of(6, 12), cx = Rounded(a * g.Between(0.3, 0.6), size.grain);
        const double e = Rounded(b * g.Between(0.3, 0.6), size.grain);
        loops = {Polygon({{0, 0}, {a, 0}, {a, e}, {cx, e}, {cx, b}, {0, b}})};
        what = "an L";
        half = std::min(cx, e) / 2;
        break;
    }
    }
    return {Placed(g, loops, what, unit), half};
}

Case WideAllowancePocketCase(unsigned seed)
{
    Generator g(seed);
    auto [c, v, unit, d] = BeginCase(g, seed, "pocket with an allowance wider than the tool");
    const Sizes size(g, c.inch, d);
    v.finish = Rounded(d * g.Between(1.05, 3), size.grain / 5);
    return DrawnPocketCase(c, AllowancePocketShape(g, size, unit, seed).drawn, v);
}

} // namespace machining
