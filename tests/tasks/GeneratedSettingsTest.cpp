// The drawing's settings and a new task's defaults, seeded, measured as the
// generated machining test measures (GeneratedMachiningTest.cpp): walls and
// islands, rapids through material, the floor left, below the floor, and
// here the fastest feed too.
//
// The safety level: contours cut round a closed shape (outside it or
// inside), pockets and every procedure with a path, with the drawing's
// safety level well below, a hair below, at and a hair above the top of the
// task's work (for a procedure without a top T, the level it cuts at; above
// it, the top its measure takes). Below it and at it, the translation must
// refuse the task with its message; above it, the task cuts its part and
// nothing more, its rapids crossing at that level.
//
// The tasks' own levels: a contour's Safe levels (of its approach and of
// its escape), a pocket's safety level, a procedure's clearance C, and the
// drawing's safety level against a drilling cycle's retract plane R and a
// mesh's highest point, well below, a hair below, at, a hair above and well
// above the top of the work: at or below it the task is refused naming the
// level and its value. The work is a plate: no rapid of a written program
// runs in the plane at or below its top where that still stands.
//
// The defaults: contours, pockets and procedures made new in an inch
// drawing, with what their dialogs leave as they are: a contour with only
// its depth and feed typed, its approach and its escape of every kind at
// the length a picked kind starts with; a pocket with only its cutting width,
// depth and depth per pass typed; a procedure whose feed its dialog fills
// in. No feed may run faster than the bundled definition's 500 mm a minute
// in inches a minute, or than one typed.
#include "contour/Contour.h"
#include "geometry/GeomEntity.h"
#include "geometry/TechCommand.h"
#include "machdata/ParamsDataModule.h"
#include "tasks/MeshTask.h"
#include "tests/support/CasesThisRun.h"
#include "tests/support/TempDir.h"
#include "tests/tasks/MachiningCase.h"
#include "tests/tasks/BumpMesh.h"
#include "tests/tasks/PlaneShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using machining::Case;
using machining::Generator;
using machining::LevelAt;
using machining::Rounded;
using machining::Text;
using planeshapes::Loop;
using testsupport::PlaneArea;
using testsupport::PlanePiece;
using testsupport::PlanePoint;

constexpr double MmPerInch = 25.4;
// Cases of each kind and level, and the seeds of each family.
constexpr unsigned ContoursAtEachLevel = 6, PocketsAtEachLevel = 5, NewContours = 40, NewPockets = 24;
constexpr unsigned NewProceduresOfEachKind = 2;
constexpr unsigned LevelSeeds = 210001, NewTaskSeeds = 220001, InitialPointSeeds = 230001;

// The bundled tools database in a folder of its own, current while it
// lives: contours look their tool's offset and diameter up in it.
struct BundledTools {
    BundledTools()
    {
        std::filesystem::create_directories(dir.Path() / "Params");
        std::filesystem::copy_file(std::filesystem::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql",
                                   dir.Path() / "Params/params.sql");
        tools = std::make_unique<TParamsDataModule>(nullptr, dir.Path().string());
    }
    testsupport::TempDir dir;
    std::unique_ptr<TParamsDataModule> tools;
};

// One of the bundled tools 1 to 3 (10, 6 and 3 mm).
testsupport::Rs274Tool AnyTool(Generator& g) { return testsupport::BundledEndMills()[std::size_t(g.Pick(3))]; }

// A rectangle of half sides a and b about the origin, its corners rounded
// to the radius (0: sharp), counter-clockwise.
Loop RoundedRectangle(double a, double b, double radius)
{
    if (radius <= 0) return planeshapes::Polygon({{-a, -b}, {a, -b}, {a, b}, {-a, b}});
    const double x = a, y = b, r = radius;
    return {PlanePiece::Line({-x, -y - r}, {x, -y - r}), PlanePiece::Arc({x, -y - r}, {x + r, -y}, {x, -y}, false),
            PlanePiece::Line({x + r, -y}, {x + r, y}),   PlanePiece::Arc({x + r, y}, {x, y + r}, {x, y}, false),
            PlanePiece::Line({x, y + r}, {-x, y + r}),   PlanePiece::Arc({-x, y + r}, {-x - r, y}, {-x, y}, false),
            PlanePiece::Line({-x - r, y}, {-x - r, -y}), PlanePiece::Arc({-x - r, -y}, {-x, -y - r}, {-x, -y}, false)};
}

// A closed shape about the origin, counter-clockwise, and the same shape
// grown by a width.
struct Shape {
    std::string what;
    Loop loop;
    Loop grown;
};

Shape AnyShape(Generator& g, double unit, double d)
{
    const double grain = unit == 1 ? 0.5 : 0.01;
    if (g.Chance(0.5)) {
        const double r = std::max(2 * d, Rounded(g.Between(10, 30) * unit, grain));
        return {"circle of radius " + Text(r), planeshapes::Circle({0, 0}, r), planeshapes::Circle({0, 0}, r + d)};
    }
    const double a = std::max(2 * d, Rounded(g.Between(10, 30) * unit, grain));
    const double b = std::max(2 * d, Rounded(g.Between(8, 25) * unit, grain));
    return {"rectangle " + Text(2 * a) + " by " + Text(2 * b), RoundedRectangle(a, b, 0), RoundedRectangle(a, b, d)};
}

// The size a lead kind picked in the contour's dialog starts with: the
// tool's diameter, as typed.
double PickedLeadSize(double d) { return Rounded(d, 0.001); }

// A contour of the shape as the workbench finishes one: named, with the
// language's defaults, registered on its entities, its tool the one given.
// Run clockwise, the tool (on its default side, the left) cuts round the
// outside; run counter-clockwise, round the inside.
TContour& AddContour(machining::Workbench& bench, const Loop& loop, bool outside, int tool)
{
    TDrawDocument& doc = bench.host.drawing;
    const std::unique_ptr<TContour> drawn = planeshapes::DrawnContour(doc, outside ? planeshapes::Reversed(loop) : loop);
    auto contour = std::make_unique<TContour>("Contour1", "", &bench.host.lang, &doc);
    for (int i = 0; i < drawn->GetElementCount(); ++i) contour->AddEntity(drawn->GetElement(i), false, true, true);
    contour->RegisterEntities();
    contour->autoApproach.tool_num = tool;
    TContour& added = *contour;
    bench.list.AddTask(std::move(contour), -1);
    return added;
}

// The feed typed in the contour's dialog reaches every motion command.
void TypeFeed(TContour& contour, double feed)
{
    contour.cutCond.feed = feed;
    for (TGeomEntity* element : contour.Elements())
        if (TTechCommandArray* commands = element->GetTechCommands(&contour))
            for (auto& command : *commands)
                if (command->type == TTechCommand::Motion) command->prm2 = feed;
}

// What a contour round the shape cuts: the strip of the tool's width along
// its side of the chain, from its work level down by its depth.
void MeasureContour(Case& c, const Shape& shape, bool outside, double top, double depth, double d)
{
    cutmeasure::Work& w = c.work;
    if (outside) {
        w.part = PlaneArea({shape.loop});
        w.stock = PlaneArea({shape.grown, shape.loop});
    } else {
        w.part = PlaneArea({shape.loop}, true);
        w.stock = PlaneArea({shape.loop});
    }
    w.band = d;
    w.top = w.stockTop = top;
    w.floor = top - depth;
    w.radius = d / 2;
    w.inch = c.inch;
    // The shape is cut from a plate.
    w.plate = true;
    c.measured = true;
}

// The contour's text written, and the messages that came.
void TranslateContour(Case& c, machining::Workbench& bench)
{
    bench.TranslateAll(c);
    c.built = !bench.TaskText("Contour1").empty();
}

// A case of the seed, in inches three times in ten, and its unit.
Case SeededCase(unsigned seed, Generator& g, double& unit)
{
    Case c;
    c.seed = seed;
    c.inch = g.Chance(0.3);
    unit = c.inch ? 1 / MmPerInch : 1;
    return c;
}

// A contour round a closed shape at a work level, as the level families
// draw it: its tool, the shape, its side, its work level and depth.
struct WorkContour {
    testsupport::Rs274Tool tool;
    double d = 0;
    Shape shape;
    bool outside = true;
    double top = 0, depth = 0;
};

WorkContour DrawWorkContour(Generator& g, double unit)
{
    WorkContour w;
    w.tool = AnyTool(g);
    w.d = w.tool.diameterMm * unit;
    w.shape = AnyShape(g, unit, w.d);
    w.outside = g.Chance(0.6);
    w.top = Rounded(g.Of({0.0, 0.0, 2.0, -1.0}) * unit, 0.001);
    w.depth = Rounded(g.Of({2.0, 3.0, 5.0}) * unit, 0.001);
    return w;
}

// Adds the contour to the bench, its safe levels 5 mm above its work, its
// approach of the kind given (none: as it comes), changed as `adjust` says,
// translates and measures it.
void CutWorkContour(Case& c, machining::Workbench& bench, const WorkContour& w, double unit,
                    std::optional<int> approach = std::nullopt, const std::function<void(TContour&)>& adjust = {})
{
    TContour& contour = AddContour(bench, w.shape.loop, w.outside, w.tool.number);
    contour.depth = w.depth;
    contour.autoApproach.z_work = w.top;
    contour.autoApproach.z_safe = contour.autoEscape.z_safe = w.top + 5 * unit;
    if (approach) {
        contour.autoApproach.type = int8_t(*approach);
        if (*approach > 0) contour.autoApproach.param = PickedLeadSize(w.d);
    }
    if (adjust) adjust(contour);
    contour.CalcApproach();
    contour.CalcEscape();
    TranslateContour(c, bench);
    MeasureContour(c, w.shape, w.outside, w.top, w.depth, w.d);
    c.what = w.shape.what + (w.outside ? ", cut outside" : ", cut inside") + ", tool " +
             std::to_string(w.tool.number) + ", work level " + Text(w.top) + ", depth " + Text(w.depth);
}

Case ContourAtLevel(unsigned seed, LevelAt at)
{
    Generator g(seed);
    double unit = 1;
    Case c = SeededCase(seed, g, unit);
    const WorkContour w = DrawWorkContour(g, unit);
    const double level = machining::SafetyLevelNear(w.top, at, c.inch);
    c.kind = "contour, the safety level " + machining::Described(at) + " its work level";

    machining::Workbench bench(c.inch);
    bench.host.drawing.SafetyLevel = level;
    // The initial point beyond the part from the origin, high above it: the
    // way there at the safety level crosses the work.
    bench.host.drawing.InitialPoint = TPointEx(60 * unit, 45 * unit, w.top + 20 * unit);
    CutWorkContour(c, bench, w, unit);
    c.what += ", the drawing's safety level " + Text(level) + (c.inch ? ", inch" : ", mm");
    if (at != LevelAt::JustAbove) {
        c.cuttable = false;
        c.refusals = {machining::SafetyLevelRefusal("Contour1", level, w.top, machining::ContourWorkLevel)};
    }
    return c;
}

// A pocket of a rectangle or a circle about the origin, as the level
// families draw it: its values, and the shape.
Shape DrawWorkPocket(Generator& g, double unit, machining::PocketValues& v)
{
    v.tool = AnyTool(g);
    const Shape shape = AnyShape(g, unit, v.tool.diameterMm * unit);
    v.width = g.Of({40, 50, 80});
    v.top = Rounded(g.Of({0.0, 0.0, 2.0, -1.0}) * unit, 0.001);
    v.depth = Rounded(g.Of({2.0, 4.0}) * unit, 0.001);
    v.perPass = g.Chance(0.5) ? v.depth : v.depth / 2;
    v.safe = v.top + Rounded(5 * unit, 0.001);
    return shape;
}

// A pocket with the drawing's safety level, or its own, near its workpiece
// level.
Case PocketWithLevelAt(unsigned seed, LevelAt at, bool own)
{
    Generator g(seed);
    double unit = 1;
    Case c = SeededCase(seed, g, unit);
    machining::PocketValues v;
    const Shape shape = DrawWorkPocket(g, unit, v);
    const double level = machining::SafetyLevelNear(v.top, at, c.inch);
    c.kind = std::string("pocket, ") + (own ? "its" : "the") + " safety level " + machining::Described(at) +
             " its workpiece level";
    if (own) v.safe = level;

    machining::Workbench bench(c.inch);
    if (!own) bench.host.drawing.SafetyLevel = level;
    machining::TranslatePocket(c, bench, v, planeshapes::DrawnContour(bench.host.drawing, shape.loop), {});
    machining::MeasureAsDrawn(c, shape.loop, {}, v);
    c.work.plate = true;
    c.what = shape.what + ", " + machining::Described(v, c.inch) +
             (own ? "" : ", the drawing's safety level " + Text(level));
    if (!machining::AboveTheTop(at)) {
        c.cuttable = false;
        c.roomMeasured = false;
        c.refusals = {own ? machining::LevelRefusal("Pocket1", {{machining::PocketSafetyLevel, level,
                                                                  machining::PocketProperties}},
                                                    machining::PocketWorkLevel, v.top)
                          : machining::SafetyLevelRefusal("Pocket1", level, v.top, machining::PocketWorkLevel)};
    }
    return c;
}

Case PocketAtLevel(unsigned seed, LevelAt at) { return PocketWithLevelAt(seed, at, false); }

// A contour round a closed shape, its approach and escape of any kind,
// with the Safe level of its approach or of its escape near its work level
// (the tool rises to the escape's even where it has no escape path).
Case ContourSafeLevelAt(unsigned seed, LevelAt at)
{
    Generator g(seed);
    double unit = 1;
    Case c = SeededCase(seed, g, unit);
    const WorkContour w = DrawWorkContour(g, unit);
    const bool escape = g.Chance(0.5);
    const int approach = g.Pick(4), leaving = g.Pick(4);
    const double level = machining::SafetyLevelNear(w.top, at, c.inch);
    c.kind = std::string("contour, the Safe level of its ") + (escape ? "escape " : "approach ") +
             machining::Described(at) + " its work level";

    machining::Workbench bench(c.inch);
    CutWorkContour(c, bench, w, unit, approach, [&](TContour& contour) {
        contour.autoEscape.type = int8_t(leaving);
        if (leaving > 0) contour.autoEscape.param = PickedLeadSize(w.d);
        (escape ? contour.autoEscape : contour.autoApproach).z_safe = level;
    });
    c.what += ", approach type " + std::to_string(approach) + ", escape type " + std::to_string(leaving) +
              ", the Safe level of its " + (escape ? "escape " : "approach ") + Text(level) +
              (c.inch ? ", inch" : ", mm");
    // Inside a shape, a lead may come through a wall: its refusal says so.
    c.cuttable = w.outside;
    if (!machining::AboveTheTop(at)) {
        const machining::LevelName name = escape ? machining::EscapeSafeLevel : machining::ApproachSafeLevel;
        c.cuttable = false;
        c.refusals = {machining::LevelRefusal("Contour1", {{name, level, machining::ContourProperties}},
                                              machining::ContourWorkLevel, w.top)};
    }
    return c;
}

// A mesh task over the bump, with the drawing's safety level near the
// highest point of its surface: it is never refused, and crosses above
// that point.
Case MeshAtLevel(unsigned seed, LevelAt at)
{
    Generator g(seed);
    Case c;
    c.seed = seed;
    c.inch = g.Chance(0.3);
    const double unit = c.inch ? 1 / MmPerInch : 1;
    const int rows = 4 + g.Pick(5), columns = 4 + g.Pick(5);
    const std::unique_ptr<TMesh> mesh = bump::Mesh(rows, columns, unit);
    double top = -1e300;
    for (const TTopData& vertex : mesh->tops) top = std::max(top, vertex.z);
    const double level = machining::SafetyLevelNear(top, at, c.inch);
    c.kind = "mesh task, the safety level " + machining::Described(at) + " its highest point";

    machining::Workbench bench(c.inch);
    bench.host.drawing.SafetyLevel = level;
    bench.list.AddTask(std::make_unique<TMeshTask>("Mesh1", "", mesh.get(), &bench.host.drawing), -1);
    bench.TranslateAll(c);
    c.built = !bench.TaskText("Mesh1").empty();
    c.what = "the bump of " + std::to_string(rows) + " by " + std::to_string(columns) + " vertices, highest at " +
             Text(top) + ", the drawing's safety level " + Text(level) + (c.inch ? ", inch" : ", mm");
    c.planeRapidFloor = top;
    return c;
}

// The initial point over the middle of the shape or beyond it and its
// stock, at a level near the top of the work.
TPointEx InitialPointNear(Generator& g, double top, LevelAt at, bool inch, double unit, bool& over)
{
    over = g.Chance(0.5);
    const double z = machining::SafetyLevelNear(top, at, inch);
    return over ? TPointEx(0, 0, z) : TPointEx(60 * unit, 45 * unit, z);
}

std::string Described(const TPointEx& p, bool over)
{
    return "the initial point " + Text(p.x) + ", " + Text(p.y) + ", " + Text(p.z) +
           (over ? ", over the middle" : ", beside the work");
}

// A contour round a closed shape, its approach of any kind, with the
// drawing's initial point near its work level.
Case ContourWithInitialPoint(unsigned seed, LevelAt at)
{
    Generator g(seed);
    double unit = 1;
    Case c = SeededCase(seed, g, unit);
    const WorkContour w = DrawWorkContour(g, unit);
    const int approach = g.Pick(4);
    bool over = false;
    const TPointEx initial = InitialPointNear(g, w.top, at, c.inch, unit, over);
    c.kind = "contour, the initial point " + machining::Described(at) + " its work level";

    machining::Workbench bench(c.inch);
    bench.host.drawing.InitialPoint = initial;
    CutWorkContour(c, bench, w, unit, approach);
    c.what += ", approach type " + std::to_string(approach) + ", " + Described(initial, over) +
              (c.inch ? ", inch" : ", mm");
    // Inside a shape, a lead may come through a wall: its refusal says so.
    // At the top, the tool would be changed and the spindle started touching
    // the work.
    c.cuttable = w.outside;
    if (initial.z <= w.top) {
        c.cuttable = false;
        c.refusals = {machining::InitialPointRefusal("Contour1", initial.z, w.top)};
    }
    return c;
}

// A pocket with the drawing's initial point near its workpiece level.
Case PocketWithInitialPoint(unsigned seed, LevelAt at)
{
    Generator g(seed);
    double unit = 1;
    Case c = SeededCase(seed, g, unit);
    machining::PocketValues v;
    const Shape shape = DrawWorkPocket(g, unit, v);
    bool over = false;
    const TPointEx initial = InitialPointNear(g, v.top, at, c.inch, unit, over);
    c.kind = "pocket, the initial point " + machining::Described(at) + " its workpiece level";

    machining::Workbench bench(c.inch);
    bench.host.drawing.InitialPoint = initial;
    machining::TranslatePocket(c, bench, v, planeshapes::DrawnContour(bench.host.drawing, shape.loop), {});
    machining::MeasureAsDrawn(c, shape.loop, {}, v);
    c.work.plate = true;
    c.what = shape.what + ", " + machining::Described(v, c.inch) + ", " + Described(initial, over);
    return c;
}

// A contour made new in an inch drawing: its depth and feed typed, its
// approach and escape of any kind, a picked kind at the size it starts
// with, the rest as it comes.
Case NewInchContour(unsigned seed)
{
    Generator g(seed);
    Case c;
    c.seed = seed;
    c.inch = true;
    const double unit = 1 / MmPerInch;
    const testsupport::Rs274Tool tool = AnyTool(g);
    const double d = tool.diameterMm * unit;
    const Shape shape = AnyShape(g, unit, d);
    // Inside a shape, a lead may come through a wall: its refusal says so.
    const bool outside = g.Chance(0.7);
    const double depth = Rounded(g.Between(1, 6) * unit, 0.001);
    const double feed = Rounded(g.Between(150, 450) * unit, 0.001);
    const int approach = g.Pick(4), escape = g.Pick(4);
    c.kind = "contour, new in an inch drawing";

    machining::Workbench bench(true);
    TContour& contour = AddContour(bench, shape.loop, outside, tool.number);
    contour.depth = depth;
    TypeFeed(contour, feed);
    contour.autoApproach.type = int8_t(approach);
    contour.autoEscape.type = int8_t(escape);
    if (approach > 0) contour.autoApproach.param = PickedLeadSize(d);
    if (escape > 0) contour.autoEscape.param = PickedLeadSize(d);
    contour.CalcApproach();
    contour.CalcEscape();
    TranslateContour(c, bench);
    MeasureContour(c, shape, outside, 0, depth, d);
    c.cuttable = outside;
    c.fastestFeed = std::max(feed, machining::DefinitionFeedInch);
    c.what = shape.what + (outside ? ", cut outside" : ", cut inside") + ", tool " + std::to_string(tool.number) +
             ", depth " + Text(depth) + ", feed " + Text(feed) + ", approach type " + std::to_string(approach) +
             ", escape type " + std::to_string(escape) + ", inch";
    return c;
}

// A contour round a rectangle or a circle, cut outside or inside, that
// comes in and leaves its last pass by normal leads of the tool's diameter
// on the tool's side.
Case NormalLeadOut(const std::string& shapeKind, bool outside, bool inch, int toolIndex)
{
    Case c;
    c.inch = inch;
    const double unit = inch ? 1 / MmPerInch : 1;
    const testsupport::Rs274Tool tool = testsupport::BundledEndMills()[std::size_t(toolIndex)];
    const double d = tool.diameterMm * unit;
    const double size = Rounded(25 * unit, 0.01);
    const Shape shape = shapeKind == "circle"
                            ? Shape{"circle of radius " + Text(size), planeshapes::Circle({0, 0}, size),
                                    planeshapes::Circle({0, 0}, size + d)}
                            : Shape{"rectangle", RoundedRectangle(size, 0.8 * size, 0), RoundedRectangle(size, 0.8 * size, d)};
    const double depth = Rounded(3 * unit, 0.001);
    c.kind = "contour, normal lead-out";

    machining::Workbench bench(inch);
    TContour& contour = AddContour(bench, shape.loop, outside, tool.number);
    contour.depth = depth;
    contour.autoApproach.type = 2;
    contour.autoApproach.normal_dir = contour.autoApproach.offset_side;
    contour.autoApproach.param = PickedLeadSize(d);
    contour.autoEscape.type = 2;
    contour.autoEscape.normal_dir = contour.autoApproach.offset_side;
    contour.autoEscape.param = PickedLeadSize(d);
    contour.CalcApproach();
    contour.CalcEscape();
    TranslateContour(c, bench);
    MeasureContour(c, shape, outside, 0, depth, d);
    c.what = shape.what + (outside ? ", cut outside" : ", cut inside") + ", tool " + std::to_string(tool.number) +
             ", depth " + Text(depth) + (inch ? ", inch" : ", mm");
    return c;
}

// A pocket made new in an inch drawing: its cutting width, depth and depth
// per pass typed; its feeds, allowances, top and safety level as it comes.
Case NewInchPocket(unsigned seed)
{
    Generator g(seed);
    Case c;
    c.seed = seed;
    c.inch = true;
    const double unit = 1 / MmPerInch;
    machining::PocketValues v;
    v.tool = AnyTool(g);
    const Shape shape = AnyShape(g, unit, v.tool.diameterMm * unit);
    v.width = g.Of({30, 50, 80, 100});
    v.depth = Rounded(g.Between(1, 6) * unit, 0.001);
    v.perPass = g.Chance(0.5) ? v.depth : Rounded(v.depth / 2, 0.001);
    v.newFeeds = true;
    c.kind = "pocket, new in an inch drawing";

    machining::Workbench bench(true);
    v.safe = bench.host.drawing.SafetyLevel;
    machining::TranslatePocket(c, bench, v, planeshapes::DrawnContour(bench.host.drawing, shape.loop), {});
    machining::MeasureAsDrawn(c, shape.loop, {}, v);
    c.work.plate = true;
    c.fastestFeed = machining::DefinitionFeedInch;
    c.what = shape.what + ", " + machining::Described(v, true) + ", the feeds a new pocket has";
    return c;
}

// Contours, pockets and every procedure with a path at every level, seeded
// one after another from the first seed; the whole-program run takes a
// tenth of them.
std::vector<Case> AtEveryLevel(unsigned seed, Case (*contour)(unsigned, LevelAt), Case (*pocket)(unsigned, LevelAt),
                               Case (*procedure)(unsigned, int, LevelAt))
{
    std::vector<Case> cases;
    for (const LevelAt at : machining::EveryLevelAt) {
        for (unsigned k = 0; k < ContoursAtEachLevel; ++k, ++seed)
            if (k < testsupport::CasesThisRun(ContoursAtEachLevel)) cases.push_back(contour(seed, at));
        for (unsigned k = 0; k < PocketsAtEachLevel; ++k, ++seed)
            if (k < testsupport::CasesThisRun(PocketsAtEachLevel)) cases.push_back(pocket(seed, at));
        for (const int number : machining::PathProcedures()) {
            if (testsupport::InWholeProgramRun() && seed % 10 != 0) {
                ++seed;
                continue;
            }
            cases.push_back(procedure(seed++, number, at));
        }
    }
    return cases;
}

} // namespace

TEST(GeneratedSettings, TheDrawingsSafetyLevelInATasksWorkIsRefusedAndAboveItCutsThePart)
{
    const auto begun = std::chrono::steady_clock::now();
    const BundledTools tools;
    const std::vector<Case> cases =
        AtEveryLevel(LevelSeeds, ContourAtLevel, PocketAtLevel, machining::SafetyLevelProcedureCase);
    machining::MeasureAll(cases, "tasks with the drawing's safety level near their top", begun);
}

TEST(GeneratedSettings, NewTasksOfAnInchDrawingCutTheirPartAtFeedsInInches)
{
    const auto begun = std::chrono::steady_clock::now();
    const BundledTools tools;
    std::vector<Case> cases;
    unsigned seed = NewTaskSeeds;
    for (unsigned k = 0; k < testsupport::CasesThisRun(NewContours); ++k) cases.push_back(NewInchContour(seed + k));
    seed += NewContours;
    for (unsigned k = 0; k < testsupport::CasesThisRun(NewPockets); ++k) cases.push_back(NewInchPocket(seed + k));
    seed += NewPockets;
    for (const int number : machining::PathProcedures())
        for (unsigned k = 0; k < NewProceduresOfEachKind; ++k, ++seed)
            if (k < testsupport::CasesThisRun(NewProceduresOfEachKind))
                cases.push_back(machining::NewInchProcedureCase(seed, number));
    machining::MeasureAll(cases, "tasks new in an inch drawing", begun);
}

TEST(GeneratedSettings, TheInitialPointInAContoursWorkIsRefusedAndElseEveryTaskCutsThePart)
{
    const auto begun = std::chrono::steady_clock::now();
    const BundledTools tools;
    const std::vector<Case> cases = AtEveryLevel(InitialPointSeeds, ContourWithInitialPoint, PocketWithInitialPoint,
                                                 machining::InitialPointProcedureCase);
    machining::MeasureAll(cases, "tasks with the drawing's initial point near their top", begun);
}

TEST(GeneratedSettings, ANormalLeadOutOfAClosedContourLeavesNoFloorByTheWall)
{
    const auto begun = std::chrono::steady_clock::now();
    const BundledTools tools;
    std::vector<Case> cases;
    for (const char* shape : {"rectangle", "circle"})
        for (const bool outside : {true, false})
            for (const bool inch : {false, true})
                for (const int tool : {0, 2}) cases.push_back(NormalLeadOut(shape, outside, inch, tool));
    machining::MeasureAll(cases, "closed contours left by a normal lead-out", begun);
}

namespace {

// The tasks' own levels: cases of each kind at each place of the level.
// TORVANE_OWN_LEVELS_ALL=1 runs all of them; else a third (and in the
// whole-program run a tenth of that).
constexpr unsigned OwnLevelContours = 24, OwnLevelPockets = 12, OwnLevelProceduresOfEachKind = 4,
                   OwnLevelDrillingsOfEachCycle = 4, OwnLevelMeshes = 4;
constexpr unsigned OwnLevelSeeds = 240001;

unsigned OwnLevelShare(unsigned all)
{
    const char* every = std::getenv("TORVANE_OWN_LEVELS_ALL");
    if (every && *every && *every != '0') return all;
    return testsupport::CasesThisRun((all + 2) / 3);
}

} // namespace

// Each task kind with each level of its own (a contour's Safe levels, a
// pocket's safety level, a procedure's clearance C; the drawing's safety
// level for a drilling cycle against its retract plane, and for a mesh task
// against its surface) well below, a hair below, at, a hair above and well
// above the top of its work, in millimetres and inches: at or below it the
// task is refused, naming the level, its field and its value; above it,
// the task cuts its part and no rapid in the plane runs at or below the top.
TEST(GeneratedSettings, ATasksOwnLevelInItsWorkIsRefusedNamingItAndAboveItNoRapidCrossesAtTheTop)
{
    const auto begun = std::chrono::steady_clock::now();
    const BundledTools tools;
    std::vector<Case> cases;
    unsigned seed = OwnLevelSeeds;
    const auto take = [&](unsigned count, const std::function<Case(unsigned)>& make) {
        for (unsigned k = 0; k < count; ++k, ++seed)
            if (k < OwnLevelShare(count)) cases.push_back(make(seed));
    };
    for (const LevelAt at : machining::EveryLevelAround) {
        take(OwnLevelContours, [at](unsigned s) { return ContourSafeLevelAt(s, at); });
        take(OwnLevelPockets, [at](unsigned s) { return PocketWithLevelAt(s, at, true); });
        for (const int number : machining::PathProcedures())
            take(OwnLevelProceduresOfEachKind,
                 [at, number](unsigned s) { return machining::ClearanceProcedureCase(s, number, at); });
        for (const int cycle : machining::RunnableCycles())
            take(OwnLevelDrillingsOfEachCycle, [at, cycle](unsigned s) {
                return machining::DrillingLevelCase(s, cycle, Plenwork::FirstPattern + int(s % 7), at);
            });
        take(OwnLevelMeshes, [at](unsigned s) { return MeshAtLevel(s, at); });
    }
    machining::MeasureAll(cases, "tasks with a level of their own near their top", begun);
}
