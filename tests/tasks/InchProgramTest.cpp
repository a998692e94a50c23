// A drawing in inches gives the program a metric drawing of the same part
// gives: the tool centre keeps its radius from the walls as near as in
// millimetres, before the numbers are written and after. Each task kind of
// an inch drawing writes its positions to a tenth of a thousandth of an
// inch, as inch controls read them, and its feeds as before. Tasks are
// translated by Translate All in the bundled ISO dialect and run on the
// interpreter with the bundled tools' diameters.
#include "drawing/DrawDocument.h"
#include "geometry/GeomEntity.h"
#include "geometry/LineEntity.h"
#include "geometry/LineObject.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"
#include "tests/tasks/BumpMesh.h"
#include "tests/tasks/BundledToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using planeshapes::Loop;
using testsupport::PlanePiece;
using testsupport::PlanePoint;

namespace {

constexpr double MmPerInch = 25.4;

Loop Scaled(const Loop& loop, double factor)
{
    Loop scaled;
    for (PlanePiece piece : loop) {
        for (PlanePoint* p : {&piece.start, &piece.end, &piece.centre}) {
            p->x *= factor;
            p->y *= factor;
        }
        scaled.push_back(piece);
    }
    return scaled;
}

Loop Square(double x0, double y0, double x1, double y1)
{
    return planeshapes::Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// A pocket drawn in millimetres; in an inch drawing every length is divided
// by 25.4, the tool's diameter too.
struct Drawn {
    std::string what;
    Loop outline;
    std::vector<Loop> islands;
    int tool;
};

// How near the tool centre came to the walls beyond its radius (negative:
// nearer), in millimetres: along the path's own lines as built, and along
// the moves the interpreter made of the program.
struct Nearest {
    double built = 1e300;
    double run = 1e300;
};

Nearest Machined(const Drawn& d, bool inch)
{
    const double unit = inch ? 1 / MmPerInch : 1;
    bundledrun::Bench bench(inch);
    auto p = std::make_unique<TPocket>("Pocket1", "", &bench.host.lang, &bench.host.drawing);
    p->tool_num = d.tool;
    p->tool_diam = bundledrun::Diameter(d.tool) * unit;
    p->cut_width = 50;
    p->cut_feed = 400 * unit;
    p->z_feed = 100 * unit;
    p->fin_all = 0;
    p->safe_level = 5 * unit;
    p->top = 0;
    p->depth = 4 * unit;
    p->dpp = 2 * unit;
    std::vector<PlanePiece> walls = Scaled(d.outline, unit);
    p->boundary = planeshapes::DrawnContour(bench.host.drawing, walls);
    for (const Loop& island : d.islands) {
        const Loop drawn = Scaled(island, unit);
        p->islands.push_back(planeshapes::DrawnContour(bench.host.drawing, drawn));
        walls.insert(walls.end(), drawn.begin(), drawn.end());
    }
    const TPocket& pocket = *p;
    bench.list.AddTask(std::move(p), -1);
    const testsupport::Rs274Result run = bench.Run();

    const double radius = bundledrun::Diameter(d.tool) / 2 * unit;
    const double step = 0.02 * unit;
    Nearest nearest;
    for (const TGeomEntity* element : pocket.Elements()) {
        const auto* line = dynamic_cast<const TLineObject*>(element);
        if (!line || line->start.z > 0 || line->end.z > 0) continue;
        const PlanePiece piece = PlanePiece::Line({line->start.x, line->start.y}, {line->end.x, line->end.y});
        for (const PlanePoint& at : testsupport::PointsAlong(piece, step))
            nearest.built = std::min(nearest.built, (testsupport::DistanceToChain(at, walls) - radius) / unit);
    }
    for (const PlanePiece& piece : testsupport::Rs274PlaneAt(testsupport::Rs274CentrePath(run), 0))
        for (const PlanePoint& at : testsupport::PointsAlong(piece, step))
            nearest.run = std::min(nearest.run, (testsupport::DistanceToChain(at, walls) - radius) / unit);
    return nearest;
}

// The words of a program's blocks, remarks left out: letter and number text.
std::vector<std::pair<char, std::string>> Words(const std::vector<std::string>& lines)
{
    static const std::regex word(R"(([A-Z])(-?[0-9]*\.?[0-9]*))");
    std::vector<std::pair<char, std::string>> words;
    for (const std::string& line : lines) {
        const std::string block = line.substr(0, line.find('('));
        for (std::sregex_iterator it(block.begin(), block.end(), word), end; it != end; ++it)
            words.emplace_back((*it)[1].str()[0], (*it)[2].str());
    }
    return words;
}

int Decimals(const std::string& number)
{
    const std::size_t point = number.find('.');
    return point == std::string::npos ? 0 : int(number.size() - point - 1);
}

} // namespace

// The circle pocket with a round island in its middle, drawn in inches
// (radius 1.378 about (1.575, 1.575), island 0.394), ended its top hatch
// line 0.034 mm outside where the centre may go, and 0.045 mm once written
// to three decimals; the same pocket in millimetres is clean. Every pocket
// here keeps the radius in both units: as built, to a ten-thousandth of a
// millimetre, and as run, to the resolution of the program's numbers.
TEST(InchProgram, APocketInInchesKeepsItsRadiusFromTheWallsAsInMillimetres)
{
    const Loop l = planeshapes::Polygon({{0, 0}, {80, 0}, {80, 70}, {50, 70}, {50, 30}, {0, 30}});
    const std::vector<Drawn> cases = {
        {"circle about an island, tool 3", planeshapes::Circle({40, 40}, 35), {planeshapes::Circle({40, 40}, 10)}, 3},
        {"circle about an island, tool 1", planeshapes::Circle({40, 40}, 35), {planeshapes::Circle({40, 40}, 10)}, 1},
        {"L, tool 1", l, {}, 1},
        {"square island near a round wall, tool 3", planeshapes::Circle({0, 0}, 40), {Square(10, 25, 20, 35)}, 3},
        {"round island in a rectangle, tool 2", Square(0, 0, 60, 50), {planeshapes::Circle({30, 25}, 12)}, 2},
    };
    for (const Drawn& d : cases) {
        for (const bool inch : {false, true}) {
            SCOPED_TRACE(d.what + (inch ? " in inches" : " in millimetres"));
            const Nearest nearest = Machined(d, inch);
            EXPECT_GE(nearest.built, -1e-4);
            // Numbers to three decimals in millimetres, four in inches.
            const double resolution = inch ? 0.0001 * MmPerInch : 0.001;
            EXPECT_GE(nearest.run, -resolution);
        }
    }
}

// Every kind with a path, in an inch drawing: the words of positions, levels
// and centre offsets carry up to four decimals (the values here need the
// fourth), feeds keep the language's three. A metric drawing of the same
// tasks keeps three at most everywhere. Each program runs on the interpreter.
TEST(InchProgram, PositionsCarryATenthOfAThousandthOfAnInchAndFeedsTheirOwnDigits)
{
    using Make = std::function<void(bundledrun::Bench&, double unit)>;
    const double E = Plenwork::NotSpecified;
    std::vector<std::unique_ptr<TMesh>> meshes;
    const std::vector<std::pair<std::string, Make>> kinds = {
        {"contour",
         [](bundledrun::Bench& bench, double unit) {
             auto c = std::make_unique<TContour>("Contour1", "", &bench.host.lang, &bench.host.drawing);
             const TPointEx corners[] = {{3.1, 2.9, 0}, {31.4, 2.9, 0}, {31.4, 25.1, 0}, {3.1, 25.1, 0}};
             for (int i = 0; i < 4; ++i) {
                 const TPointEx a = corners[i] * unit, b = corners[(i + 1) % 4] * unit;
                 c->AddEntity(bench.host.drawing.AddEntity(std::make_unique<TLineEntity>(a, b), nullptr, false), false,
                              true, true);
             }
             c->RegisterEntities();
             bench.list.AddTask(std::move(c), -1);
         }},
        {"pocket",
         [](bundledrun::Bench& bench, double unit) {
             auto p = std::make_unique<TPocket>("Pocket1", "", &bench.host.lang, &bench.host.drawing);
             p->tool_num = 2;
             p->tool_diam = bundledrun::Diameter(2) * unit;
             p->cut_width = 50;
             p->cut_feed = 400 * unit;
             p->z_feed = 100 * unit;
             p->safe_level = 5 * unit;
             p->depth = 3.3 * unit;
             p->dpp = 1.7 * unit;
             p->boundary = planeshapes::DrawnContour(bench.host.drawing,
                                                     Scaled(planeshapes::Circle({40.3, 37.7}, 23.9), unit));
             bench.list.AddTask(std::move(p), -1);
         }},
        {"face milling",
         [E](bundledrun::Bench& bench, double unit) {
             const double u = unit;
             bench.AddProcedure("Face", 0, {3.1 * u, 2.9 * u, 131 * u, 67 * u, 0, 5 * u, 20 * u, 50, E, -2.3 * u,
                                           5 * u, 300 * u},
                                1, 1200);
         }},
        {"drilling cycle and its pattern",
         [E](bundledrun::Bench& bench, double unit) {
             bench.AddProcedure("Drill", 24, {E, 2.3 * unit, -10.7 * unit, 100 * unit}, 1, 1200);
             bench.AddProcedure("Holes", 20, {50.3 * unit, 40.1 * unit, 30.7 * unit, 0, 7});
         }},
        {"mesh task",
         [&meshes](bundledrun::Bench& bench, double unit) {
             meshes.push_back(bump::Mesh(7, 7));
             bench.list.AddTask(std::make_unique<TMeshTask>("Bump", "", meshes.back().get(), &bench.host.drawing), -1);
         }},
    };
    const std::string positions = "XYZIJKRQ";
    for (const auto& [kind, make] : kinds) {
        for (const bool inch : {false, true}) {
            SCOPED_TRACE(kind + (inch ? " in inches" : " in millimetres"));
            bundledrun::Bench bench(inch);
            make(bench, inch ? 1 / MmPerInch : 1);
            bench.Run();
            const std::vector<std::string> lines = bench.Text();
            std::map<char, int> most;
            for (const auto& [letter, number] : Words(lines)) most[letter] = std::max(most[letter], Decimals(number));
            int mostOfPositions = 0;
            for (const auto& [letter, decimals] : most)
                if (positions.find(letter) != std::string::npos)
                    mostOfPositions = std::max(mostOfPositions, decimals);
                else
                    EXPECT_LE(decimals, 3) << letter;
            if (inch)
                EXPECT_EQ(mostOfPositions, 4) << bench.program;
            else
                EXPECT_LE(mostOfPositions, 3) << bench.program;
        }
    }
}
