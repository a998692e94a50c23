// Full circles in pockets and procedures, at any start, centre and
// radius, in millimetres and inches, at one level and in passes: pockets
// whose outline is a circle drawn from any angle, with round islands in
// it, and the circular pocket, the bore and the boss. Each is translated
// by Translate All and measured on the interpreter's canonical moves as
// GeneratedMachiningTest.cpp measures its families: among the rest, every
// point of the walls that the tool can touch is cut at the floor.
// TORVANE_CIRCLE_CASES sets how many of each kind and TORVANE_CIRCLE_SEED
// the first seed.
#include "contour/Contour.h"
#include "geometry/ArcEntity.h"
#include "tests/support/CasesThisRun.h"
#include "tests/tasks/MachiningCase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using machining::Case;
using machining::Generator;
using machining::Text;
using testsupport::PlanePiece;
using testsupport::PlanePoint;
using Loop = std::vector<PlanePiece>;

constexpr unsigned PocketsOfCircles = 24, ProceduresOfEachKind = 8;
// Seeds apart from every other generated family's.
constexpr unsigned CirclePocketSeeds = 410001, CircleProcedureSeeds = 420001;

struct Round {
    PlanePoint centre;
    double radius = 0, degrees = 0;
    bool clockwise = false;

    PlanePoint Start() const
    {
        const double a = degrees * Pi / 180;
        return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    }
    Loop AsLoop() const { return {PlanePiece::Arc(Start(), Start(), centre, clockwise)}; }
};

// The circle as a contour of the drawing, starting where it was drawn from.
std::unique_ptr<TContour> DrawnCircle(TDrawDocument& doc, const Round& round)
{
    auto contour = std::make_unique<TContour>("", "", nullptr, &doc);
    const TPointEx start(round.Start().x, round.Start().y, 0), centre(round.centre.x, round.centre.y, 0);
    contour->AppendEntity(doc.AddEntity(
        std::make_unique<TArcEntity>(start, start, centre,
                                     round.clockwise ? TArcObject::Clockwise : TArcObject::Counterclockwise,
                                     TArcObject::PlaneXY),
        nullptr, false));
    return contour;
}

double AnyAngle(Generator& g)
{
    return g.Chance(0.3) ? g.Of({0.0, 90.0, 180.0, 270.0, 37.0, 60.0, -60.0, 120.0, -120.0}) : g.Between(0, 360);
}

// A round pocket anywhere with up to three round islands that leave the
// tool room round them.
Case CirclePocketCase(unsigned seed)
{
    Generator g(seed);
    Case c;
    c.seed = seed;
    c.kind = "round pocket";
    c.inch = g.Chance(0.35);
    const double unit = c.inch ? 1 / 25.4 : 1;
    const testsupport::Rs274Tool tool = testsupport::BundledEndMills()[std::size_t(g.Pick(3))];
    const double r = tool.diameterMm / 2 * unit;

    Round outline{{g.Between(-60, 60) * unit, g.Between(-60, 60) * unit}, r * g.Between(3, 14), AnyAngle(g),
                  g.Chance(0.5)};
    std::vector<Round> islands;
    std::string islandText;
    for (int i = 0, wanted = g.Of({0, 1, 1, 2, 3}); i < wanted; ++i) {
        Round island;
        island.radius = r * g.Between(0.5, 3);
        // Inside the outline with a tool's width to spare, clear of the others.
        const double room = outline.radius - island.radius - 2.2 * r;
        if (room <= 0) continue;
        const double along = g.Between(0, 360) * Pi / 180, off = room * std::sqrt(g.Unit());
        island.centre = {outline.centre.x + off * std::cos(along), outline.centre.y + off * std::sin(along)};
        island.degrees = AnyAngle(g);
        island.clockwise = g.Chance(0.5);
        bool clear = true;
        for (const Round& other : islands)
            clear = clear && testsupport::Distance(other.centre, island.centre) > other.radius + island.radius + 2.2 * r;
        if (!clear) continue;
        islands.push_back(island);
        islandText += "; island of radius " + Text(island.radius) + " round (" + Text(island.centre.x) + ", " +
                      Text(island.centre.y) + ") from " + Text(island.degrees) + " degrees";
    }

    machining::PocketValues values;
    values.tool = tool;
    values.width = g.Of({25, 50, 60, 75, 100});
    values.depth = g.Of({2.0, 4.0, 5.0}) * unit;
    values.perPass = g.Chance(0.5) ? values.depth : g.Of({1.0, 2.0}) * unit;
    values.top = g.Of({0.0, 0.0, 2.0}) * unit;
    values.safe = values.top + 5 * unit;
    values.finish = g.Of({0.0, 0.0, 0.2}) * unit;
    values.oneWay = g.Chance(0.5);
    values.lowering = g.Chance(0.5);

    machining::Workbench bench(c.inch);
    std::vector<std::unique_ptr<TContour>> drawnIslands;
    std::vector<Loop> islandLoops;
    for (const Round& island : islands) {
        drawnIslands.push_back(DrawnCircle(bench.host.drawing, island));
        islandLoops.push_back(island.AsLoop());
    }
    machining::TranslatePocket(c, bench, values, DrawnCircle(bench.host.drawing, outline), std::move(drawnIslands));
    c.what = "circle of radius " + Text(outline.radius) + " round (" + Text(outline.centre.x) + ", " +
             Text(outline.centre.y) + ") from " + Text(outline.degrees) + " degrees" +
             (outline.clockwise ? ", clockwise" : "") + islandText + "; " + machining::Described(values, c.inch);
    machining::MeasureAsDrawn(c, outline.AsLoop(), islandLoops, values);
    return c;
}

} // namespace

TEST(GeneratedCircles, RoundPocketsWithRoundIslandsAndTheRoundProceduresAreCutWhole)
{
    const auto begun = std::chrono::steady_clock::now();
    const unsigned pockets = testsupport::FromEnvironment("TORVANE_CIRCLE_CASES", testsupport::CasesThisRun(PocketsOfCircles));
    const unsigned procedures =
        testsupport::FromEnvironment("TORVANE_CIRCLE_CASES", testsupport::CasesThisRun(ProceduresOfEachKind));
    const unsigned shift = testsupport::FromEnvironment("TORVANE_CIRCLE_SEED", 1) - 1;
    std::vector<Case> cases;
    for (unsigned k = 0; k < pockets; ++k) cases.push_back(CirclePocketCase(CirclePocketSeeds + shift + k));
    // The circular pocket, the bore and the boss, their centres and radii
    // as a user fills them in.
    for (const int number : {3, 5, 6})
        for (unsigned k = 0; k < procedures; ++k)
            cases.push_back(machining::ProcedureCase(CircleProcedureSeeds + shift + k, number));
    machining::MeasureAll(cases, "generated round pockets and procedures", begun);
}
