// Pockets a new user draws: rectangles of either winding, circles, L, T and
// U outlines, outlines with arcs bulging in or out and with rounded inner
// corners, with up to three islands (rectangles and circles, some near the
// wall or touching it), in millimetres and inches, cut with the bundled
// tools at the cutting widths, allowances and depths the dialog offers.
// Many of the corners lie exactly on a hatch line: the lines run parallel
// to X from the region's lowest edge (the lowest wall, offset by the tool
// radius and the finishing allowance), a cutting width's share of the tool
// radius apart.
#include "contour/Contour.h"
#include "tests/tasks/MachiningCase.h"
#include "tests/tasks/PlaneShapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace machining {
namespace {

using planeshapes::Loop;
using testsupport::PlanePiece;
using testsupport::PlanePoint;

// What decides where the hatch lines lie.
struct Hatch {
    double offset;  // the tool radius and the finishing allowance
    double step;    // between the lines
};

class PocketMaker {
public:
    PocketMaker(Generator& g, double radius, Hatch hatch, double grain, double largest)
        : g_(g), r_(radius), hatch_(hatch), grain_(grain), largest_(largest)
    {
    }

    // A size between low and high tool radii, as typed; no larger than the
    // largest where the tool is large.
    double Size(double low, double high)
    {
        high = std::min(high, std::max(low + 1, largest_ / r_));
        return std::max(grain_, Rounded(r_ * g_.Between(low, high), grain_));
    }

    // A height above the outline's lowest wall between low and high tool
    // radii where an offset corner falls on a hatch line: at `lines` steps
    // plus `offsets` times the offset (the corner's offset lies that far
    // from the wall's), or any height as typed.
    double Height(double low, double high, int offsets, bool onLine, std::string& note)
    {
        if (onLine) {
            const double base = offsets * hatch_.offset;
            const int first = int(std::ceil((r_ * low - base) / hatch_.step));
            const int last = int(std::floor((r_ * high - base) / hatch_.step));
            if (first <= last) {
                const int lines = first + g_.Pick(last - first + 1);
                note = " (its corner on hatch line " + std::to_string(lines) + ")";
                return base + lines * hatch_.step;
            }
        }
        note.clear();
        return Size(low, high);
    }

    Loop Outline(std::string& what)
    {
        std::string note;
        const bool onLine = g_.Chance(0.6);
        switch (g_.Pick(8)) {
        case 0:
        case 1: {
            const double a = Size(6, 14), b = Size(5, 12);
            what = "rectangle " + Text(a) + " by " + Text(b);
            return planeshapes::Polygon({{0, 0}, {a, 0}, {a, b}, {0, b}});
        }
        case 2: {
            const double radius = Size(3, 7);
            what = "circle of radius " + Text(radius);
            return planeshapes::Circle({radius, radius}, radius, g_.Chance(0.5));
        }
        case 3: {
            const double a = Size(8, 14), b = Size(8, 14), c = Size(3, a / r_ - 3);
            const double e = Height(3, b / r_ - 3, 2, onLine, note);
            what = "L " + Text(a) + " by " + Text(b) + ", inner corner (" + Text(c) + ", " + Text(e) + ")" + note;
            return planeshapes::Polygon({{0, 0}, {a, 0}, {a, b}, {c, b}, {c, e}, {0, e}});
        }
        case 4: {
            const double a = Size(8, 14), b = Size(8, 14), stem = Size(3, a / r_ - 4);
            const double c = Rounded(g_.Between(r_, a - stem - r_), grain_);
            const double s = Height(3, b / r_ - 3, 0, onLine, note);
            what = "T " + Text(a) + " by " + Text(b) + ", stem " + Text(stem) + " wide from x " + Text(c) +
                   ", bar from y " + Text(s) + note;
            return planeshapes::Polygon({{c, 0}, {c + stem, 0}, {c + stem, s}, {a, s}, {a, b}, {0, b}, {0, s}, {c, s}});
        }
        case 5: {
            const double a = Size(10, 16), b = Size(8, 14), arm = Size(3, a / r_ / 2 - 2);
            const double u = Height(3, b / r_ - 3, 0, onLine, note);
            what = "U " + Text(a) + " by " + Text(b) + ", arms " + Text(arm) + " wide, bar " + Text(u) + " high" + note;
            return planeshapes::Polygon(
                {{0, 0}, {a, 0}, {a, b}, {a - arm, b}, {a - arm, u}, {arm, u}, {arm, b}, {0, b}});
        }
        case 6: {
            // The top side an arc through both top corners, bulging out or in.
            const double a = Size(6, 14), b = Size(7, 12);
            const double bulge = (g_.Chance(0.5) ? 1 : -1) * Size(1, 2.5);
            const double rho = (a * a / 4 + bulge * bulge) / (2 * std::abs(bulge));
            const PlanePoint centre{a / 2, bulge > 0 ? b + bulge - rho : b + rho - std::abs(bulge)};
            what = "rectangle " + Text(a) + " by " + Text(b) + ", its top an arc bulging " +
                   (bulge > 0 ? "out " : "in ") + Text(std::abs(bulge));
            return {PlanePiece::Line({0, 0}, {a, 0}), PlanePiece::Line({a, 0}, {a, b}),
                    PlanePiece::Arc({a, b}, {0, b}, centre, bulge < 0), PlanePiece::Line({0, b}, {0, 0})};
        }
        default: {
            // An L whose inner corner is rounded: the wall bulges into the
            // pocket there.
            const double a = Size(8, 14), b = Size(8, 14), c = Size(3, a / r_ - 3);
            const double e = Height(3, b / r_ - 3, 2, onLine, note);
            const double round = std::min({r_ * g_.Of({0.5, 1.0, 1.5, 3.0}), c - grain_, b - e - grain_});
            what = "L " + Text(a) + " by " + Text(b) + ", inner corner (" + Text(c) + ", " + Text(e) +
                   ") rounded " + Text(round) + note;
            return {PlanePiece::Line({0, 0}, {a, 0}),         PlanePiece::Line({a, 0}, {a, b}),
                    PlanePiece::Line({a, b}, {c, b}),         PlanePiece::Line({c, b}, {c, e + round}),
                    PlanePiece::Arc({c, e + round}, {c - round, e}, {c - round, e + round}, true),
                    PlanePiece::Line({c - round, e}, {0, e}), PlanePiece::Line({0, e}, {0, 0})};
        }
        }
    }

    // An island inside the outline, clear of the others; near the wall or
    // touching its lowest side, or with a corner on a hatch line, as the
    // draw decides. Empty when none fits.
    Loop Island(const testsupport::PlaneArea& inside, const std::vector<PlanePiece>& walls,
                const std::vector<Loop>& others, double lowX, double highX, double highY, std::string& what)
    {
        for (int attempt = 0; attempt < 40; ++attempt) {
            const int mode = g_.Pick(5);
            const bool round = mode != 2 && mode != 3 && g_.Chance(0.35);
            const double w = Size(1, 3), h = Size(1, 3), radius = Size(0.6, 2);
            const double x = Rounded(g_.Between(lowX, highX - w), grain_);
            double y = Rounded(g_.Between(0, highY - h), grain_);
            std::string note;
            double gap = 0;
            if (mode == 1) {
                // Its offset overlaps the wall's: less than a tool and the
                // allowances between them.
                gap = Rounded(r_ * g_.Between(0.4, 2.2), grain_ / 5);
                y = gap;
                note = ", " + Text(gap) + " off the lowest wall";
            } else if (mode == 2) {
                y = 0;
                note = ", touching the lowest wall";
            } else if (mode == 3) {
                y = Height(0.5, highY / r_ - 4, 2, true, note);
            }
            Loop island = round ? planeshapes::Circle({x + radius, y + radius}, radius, g_.Chance(0.5))
                                : planeshapes::Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
            if (g_.Chance(0.5)) island = planeshapes::Reversed(island);
            if (!Fits(island, inside, walls, others, mode == 2)) continue;
            std::ostringstream text;
            if (round)
                text << "circle of radius " << Text(radius) << " round (" << Text(x + radius) << ", "
                     << Text(y + radius) << ")";
            else
                text << "rectangle (" << Text(x) << ", " << Text(y) << ") - (" << Text(x + w) << ", " << Text(y + h)
                     << ")";
            what = text.str() + note;
            return island;
        }
        return {};
    }

private:
    // Inside the outline (on its wall where it touches it) and a tool
    // radius clear of the other islands.
    bool Fits(const Loop& island, const testsupport::PlaneArea& inside, const std::vector<PlanePiece>& walls,
              const std::vector<Loop>& others, bool touching) const
    {
        for (const PlanePiece& piece : island)
            for (const PlanePoint& p : testsupport::PointsAlong(piece, r_ / 4)) {
                const double off = testsupport::DistanceToChain(p, walls);
                if (off < 1e-9 ? !touching : !inside.Contains(p)) return false;
                for (const Loop& other : others)
                    if (testsupport::DistanceToChain(p, other) < r_ || testsupport::PlaneArea({other}).Contains(p))
                        return false;
            }
        return true;
    }

    Generator& g_;
    double r_;
    Hatch hatch_;
    double grain_;
    double largest_;
};

} // namespace

Case PocketCase(unsigned seed)
{
    Generator g(seed);
    Case c;
    c.seed = seed;
    c.kind = "pocket";
    c.inch = g.Chance(0.25);
    const double unit = c.inch ? 1 / 25.4 : 1;
    const testsupport::Rs274Tool tool = testsupport::BundledEndMills()[std::size_t(g.Of({0, 0, 1, 1, 2, 2, 3, 4}))];
    const double radius = tool.diameterMm / 2 * unit;

    const int width = g.Chance(0.2) ? 10 + g.Pick(91) : g.Of({25, 40, 50, 50, 60, 75, 100, 100});
    double finish, depth, perPass, bottom, top, above;
    if (c.inch) {
        finish = g.Of({0.0, 0.0, 0.01, 0.02});
        depth = g.Of({0.1, 0.15, 0.2});
        perPass = g.Of({0.05, 0.08, 0.1, depth});
        bottom = g.Of({0.0, 0.0, 0.02});
        top = g.Of({0.0, 0.0, 0.1});
        above = 0.2;
    } else {
        finish = g.Of({0.0, 0.0, 0.0, 0.2, 0.5});
        depth = g.Of({2.0, 4.0, 5.0, 6.0});
        perPass = g.Of({1.0, 2.0, 2.5, 3.0, depth});
        bottom = g.Of({0.0, 0.0, 0.0, 0.5});
        top = g.Of({0.0, 0.0, 0.0, 2.0, -1.5});
        above = g.Of({2.0, 5.0});
    }
    const double grain = c.inch ? 0.01 : 0.5;
    PocketMaker maker(g, radius, {radius + finish, width * 0.01 * radius}, grain, 90 * unit);

    std::string outlineText;
    Loop outline = maker.Outline(outlineText);
    if (g.Chance(0.5)) {
        outline = planeshapes::Reversed(outline);
        outlineText += ", drawn the other way round";
    }
    double lowX = 1e300, highX = -1e300, highY = -1e300;
    for (const PlanePiece& piece : outline)
        for (const PlanePoint& p : testsupport::PointsAlong(piece, radius)) {
            lowX = std::min(lowX, p.x), highX = std::max(highX, p.x), highY = std::max(highY, p.y);
        }
    const testsupport::PlaneArea inside({outline});
    std::vector<Loop> islands;
    std::string islandText;
    // Islands where they leave the tool room round them.
    const bool roomy = std::min(highX - lowX, highY) >= 8 * radius;
    const int wanted = roomy ? g.Of({0, 0, 1, 1, 2, 3}) : 0;
    for (int i = 0; i < wanted; ++i) {
        std::string what;
        Loop island = maker.Island(inside, outline, islands, lowX, highX, highY, what);
        if (island.empty()) continue;
        islands.push_back(island);
        islandText += "; island " + what;
    }
    // Placed anywhere: the hatch lines follow the lowest wall.
    const double dx = Rounded(g.Between(-60, 60) * unit, grain), dy = Rounded(g.Between(-60, 60) * unit, grain);
    outline = planeshapes::Shifted(outline, dx, dy);
    for (Loop& island : islands) island = planeshapes::Shifted(island, dx, dy);

    PocketValues values{tool, width, finish, depth, perPass, bottom, top, top + above};
    values.oneWay = g.Chance(0.5);
    values.lowering = g.Chance(0.5);
    Workbench bench(c.inch);
    std::vector<std::unique_ptr<TContour>> drawnIslands;
    auto drawnOutline = planeshapes::DrawnContour(bench.host.drawing, outline);
    for (const Loop& island : islands) drawnIslands.push_back(planeshapes::DrawnContour(bench.host.drawing, island));
    TranslatePocket(c, bench, values, std::move(drawnOutline), std::move(drawnIslands));
    c.what = outlineText + " at (" + Text(dx) + ", " + Text(dy) + ")" + islandText + "; " + Described(values, c.inch);
    MeasureAsDrawn(c, outline, islands, values);
    return c;
}

} // namespace machining
