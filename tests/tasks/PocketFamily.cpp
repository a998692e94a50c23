/*
 * Draws the random values of generated pocket cases, and turns a drawn pocket into a translated
 * and measured case. BeginCase settles the unit first, because the typical values and the tool's
 * diameter depend on it. DrawnPocketCase then translates the loops as drawn but measures against
 * the exact ones, so a loosened chain is judged by the shape it stands for. The text functions
 * describe loops for failure messages.
 */
#include "tests/tasks/PocketFamily.h"

#include "contour/Contour.h"

#include <memory>
#include <utility>

namespace machining {

PocketValues TypicalValues(Generator& g, bool inch, int toolNumber)
{
    PocketValues v;
    // Tool numbers start at 1 and the list at 0, so the number must lie between 1 and the list's
    // size.
    v.tool = testsupport::BundledEndMills()[std::size_t(toolNumber - 1)];
    // Values listed twice come up more often: 50 and 100 each fill two of the eight places.
    v.width = g.Chance(0.2) ? 10 + g.Pick(91) : g.Of({25, 40, 50, 50, 60, 75, 100, 100});
    if (inch) {
        v.finish = g.Of({0.0, 0.0, 0.01, 0.02});
        v.depth = g.Of({0.1, 0.15, 0.2});
        // The depth itself is among the choices, for a single pass, so it has to be drawn before
        // this.
        v.perPass = g.Of({0.05, 0.08, 0.1, v.depth});
        v.bottom = g.Of({0.0, 0.0, 0.02});
        v.top = g.Of({0.0, 0.0, 0.1});
        v.safe = v.top + 0.2;
    } else {
        v.finish = g.Of({0.0, 0.0, 0.0, 0.2, 0.5});
        v.depth = g.Of({2.0, 4.0, 5.0, 6.0});
        v.perPass = g.Of({1.0, 2.0, 2.5, 3.0, v.depth});
        v.bottom = g.Of({0.0, 0.0, 0.0, 0.5});
        v.top = g.Of({0.0, 0.0, 0.0, 2.0, -1.5});
        // Measured from the top, so the safe level stays above it even for a sunken one: -1.5 and
        // 2 give 0.5.
        v.safe = v.top + g.Of({2.0, 5.0});
    }
    v.oneWay = g.Chance(0.5);
    v.lowering = g.Chance(0.5);
    return v;
}

Begun BeginCase(Generator& g, unsigned seed, const std::string& kind)
{
    Begun begun;
    begun.c.seed = seed;
    begun.c.kind = kind;
    begun.c.inch = g.Chance(0.3);
    // Drawing units in a millimetre, a factor for sizes in millimetres: a 10 mm tool is about
    // 0.394 in an inch drawing.
    begun.unit = begun.c.inch ? 1 / 25.4 : 1;
    begun.values = TypicalValues(g, begun.c.inch, 1 + g.Pick(3));
    begun.d = begun.values.tool.diameterMm * begun.unit;
    return begun;
}

Bounds BoundsOf(const std::vector<Loop>& loops)
{
    // The box starts inside out, so the first point sets all four sides; without any loops it is
    // returned that way.
    Bounds b;
    for (const Loop& loop : loops)
        for (const planeshapes::PlanePiece& piece : loop)
            for (const planeshapes::PlanePoint& p : testsupport::PointsAlong(piece, piece.Length() / 32 + 1e-9)) {
                b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
                b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
            }
    return b;
}

Loop Loosened(const Loop& lines, Generator& g, double by)
{
    Loop loose = lines;
    for (std::size_t i = 0; i < loose.size(); ++i) {
        // Adding the size before taking one off keeps the unsigned index from wrapping at the
        // first line, which follows the last.
        const planeshapes::PlanePoint end = lines[(i + lines.size() - 1) % lines.size()].end;
        loose[i].start = {end.x + g.Between(-by, by), end.y + g.Between(-by, by)};
    }
    return loose;
}

Case DrawnPocketCase(Case c, const Drawn& pocket, const PocketValues& values)
{
    Workbench bench(c.inch);
    std::vector<std::unique_ptr<TContour>> islands;
    // Both `drawn` and `exact` need at least the outline, which comes first.
    auto outline = planeshapes::DrawnContour(bench.host.drawing, pocket.drawn.front());
    for (std::size_t i = 1; i < pocket.drawn.size(); ++i)
        islands.push_back(planeshapes::DrawnContour(bench.host.drawing, pocket.drawn[i]));
    TranslatePocket(c, bench, values, std::move(outline), std::move(islands));
    c.what = pocket.what + "; " + Described(values, c.inch);
    MeasureAsDrawn(c, pocket.exact.front(), std::vector<Loop>(pocket.exact.begin() + 1, pocket.exact.end()), values);
    c.allowedSpot = FloorSpotMm / (c.inch ? 25.4 : 1);
    return c;
}

std::string PointText(planeshapes::PlanePoint p) { return "(" + Text(p.x) + ", " + Text(p.y) + ")"; }

std::string LoopText(const Loop& loop)
{
    constexpr std::size_t MostShown = 64;
    if (loop.size() > MostShown) return std::to_string(loop.size()) + " pieces from " + PointText(loop.front().start);
    if (loop.size() == 1 && loop.front().arc)
        return "the circle round " + PointText(loop.front().centre) + " of radius " +
               Text(testsupport::Distance(loop.front().start, loop.front().centre)) +
               (loop.front().turn < 0 ? " clockwise" : "");
    // Only the first start is written, then the ends, so gaps between loosened lines do not show.
    std::string text = PointText(loop.front().start);
    for (const planeshapes::PlanePiece& piece : loop)
        text += piece.arc ? " -> arc " + std::string(piece.turn < 0 ? "clockwise " : "") + "round " +
                                PointText(piece.centre) + " to " + PointText(piece.end)
                          : " -> " + PointText(piece.end);
    return text;
}

} // namespace machining
