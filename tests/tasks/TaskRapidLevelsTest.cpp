// Every level a task's rapid moves run at is held against the top of its
// work: a contour's Safe levels on its approach and escape pages (the tool
// rises to the escape's even without an escape path), the drawing's initial
// point it goes down to, a pocket's safety level, a procedure's clearance C,
// the drawing's safety level a drilling cycle and the pattern it drills at
// cross at (their work lies under the cycle's retract plane R), and a
// cycle's initial level I where the dialect writes it. At the top or below
// it the task is refused, the message naming each such level, its field and
// its value; above it, no rapid of the program moves in the plane at or
// below the top, on the interpreter's moves. Tasks are translated by
// Translate All in the bundled ISO dialect.
#include "contour/Contour.h"
#include "geometry/LineEntity.h"
#include "platform/NumberFormat.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tests/tasks/BumpMesh.h"
#include "tests/tasks/BundledToolRun.h"
#include "tests/tasks/PlaneRapids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using machining::LowLevel;
constexpr double E = Plenwork::NotSpecified;

// A rectangle 30 by 20 cut at work level 1, its leads tangent and 6 long,
// its Safe levels and the drawing's levels well above it.
TContour& AddContour(bundledrun::Bench& bench, const std::string& name, double workLevel)
{
    auto c = std::make_unique<TContour>(name, "", &bench.host.lang, &bench.host.drawing);
    const TPointEx corners[] = {{5, 5, 0}, {35, 5, 0}, {35, 25, 0}, {5, 25, 0}};
    for (int i = 0; i < 4; ++i)
        c->AddEntity(bench.host.drawing.AddEntity(std::make_unique<TLineEntity>(corners[i], corners[(i + 1) % 4]),
                                                  nullptr, false),
                     false, true, true);
    c->RegisterEntities();
    c->autoApproach.type = c->autoEscape.type = 1;
    c->autoApproach.param = c->autoEscape.param = 6;
    c->autoApproach.z_work = workLevel;
    c->autoApproach.z_safe = c->autoEscape.z_safe = workLevel + 5;
    c->depth = 2;
    TContour& added = *c;
    bench.list.AddTask(std::move(c), -1);
    return added;
}

TPocket& AddPocket(bundledrun::Bench& bench, double top)
{
    auto p = std::make_unique<TPocket>("Task", "", &bench.host.lang, &bench.host.drawing);
    p->tool_num = 2;
    p->tool_diam = bundledrun::Diameter(2);
    p->cut_width = 50;
    p->cut_feed = 400;
    p->z_feed = 100;
    p->safe_level = top + 5;
    p->top = top;
    p->depth = 2;
    p->dpp = 1;
    p->boundary = planeshapes::DrawnContour(bench.host.drawing, planeshapes::Circle({60, 40}, 15));
    TPocket& added = *p;
    bench.list.AddTask(std::move(p), -1);
    return added;
}

// The contour whose levels are set after it was added: its paths follow.
void Recalculate(bundledrun::Bench& bench)
{
    for (auto& task : bench.host.drawing.Tasks)
        if (auto* contour = dynamic_cast<TContour*>(task.get())) {
            contour->CalcApproach();
            contour->CalcEscape();
        }
}

// A task, one of whose levels is set to z; the top it is held against is 1.
struct Row {
    const char* what;
    machining::LevelName level;
    machining::RaisedIn raise;
    machining::TopName top;
    std::function<void(bundledrun::Bench&, double z)> add;
    // The cycle the task, a pattern, drills with ("": none).
    std::string cycle;
};

const std::vector<Row>& Rows()
{
    using namespace machining;
    static const std::vector<Row> rows = {
        {"contour, the Safe level of its approach", ApproachSafeLevel, ContourProperties, ContourWorkLevel,
         [](bundledrun::Bench& b, double z) { AddContour(b, "Task", 1).autoApproach.z_safe = z; }, ""},
        {"contour, the Safe level of its escape", EscapeSafeLevel, ContourProperties, ContourWorkLevel,
         [](bundledrun::Bench& b, double z) { AddContour(b, "Task", 1).autoEscape.z_safe = z; }, ""},
        {"contour without an escape path, the Safe level of its escape", EscapeSafeLevel, ContourProperties,
         ContourWorkLevel,
         [](bundledrun::Bench& b, double z) {
             TContour& c = AddContour(b, "Task", 1);
             c.autoEscape.type = 0;
             c.autoEscape.z_safe = z;
         }, ""},
        {"contour, the drawing's initial point", DrawingInitialPoint, InitialSettings, ContourWorkLevel,
         [](bundledrun::Bench& b, double z) {
             AddContour(b, "Task", 1);
             b.host.drawing.InitialPoint.z = z;
         }, ""},
        {"pocket, its safety level", PocketSafetyLevel, PocketProperties, PocketWorkLevel,
         [](bundledrun::Bench& b, double z) { AddPocket(b, 1).safe_level = z; }, ""},
        {"closed slot contour, its clearance C over its top T", ClearanceC, ProcedureProperties, TopT,
         [](bundledrun::Bench& b, double z) {
             b.AddProcedure("Task", 11, {0, 0, 30, 12, 0, z, 1, -2, 6, 300, E}, 2, 1200);
         }, ""},
        {"bore, its clearance C over its top T", ClearanceC, ProcedureProperties, TopT,
         [](bundledrun::Bench& b, double z) {
             b.AddProcedure("Task", 5, {0, 0, 10, z, 1, -2, 6, 300, E}, 2, 1200);
         }, ""},
        {"boss, its clearance C over the machining Z it cuts at", ClearanceC, ProcedureProperties, MachiningZ,
         [](bundledrun::Bench& b, double z) { b.AddProcedure("Task", 6, {0, 0, 10, E, E, z, 1, 6, 300}, 2, 1200); },
         ""},
        {"drilling from R 1 and its grid, the drawing's safety level", DrawingSafetyLevel, InitialSettings,
         RetractPlaneR,
         [](bundledrun::Bench& b, double z) {
             b.host.drawing.SafetyLevel = z;
             b.AddProcedure("Cycle", 24, {E, 1, -3, 100}, 3, 1200);
             b.AddProcedure("Task", 17, {10, 10, 0, 8, 8, 3, 2});
         },
         "Cycle"},
    };
    return rows;
}

// Refused: the message, and no text; else the program runs, its rapids in
// the plane above the top (at a retract plane R or above it).
void ExpectHeld(const Row& row, double z)
{
    bundledrun::Bench bench;
    row.add(bench, z);
    Recalculate(bench);
    const bool clearedAt = row.top == machining::RetractPlaneR;
    // Held as the program prints it: to a thousandth of a millimetre.
    const double printed = std::round(z * 1000) / 1000;
    const bool refused = clearedAt ? printed < 1 : printed <= 1;
    if (refused) {
        const std::vector<LowLevel> low = {{row.level, z, row.raise}};
        const std::string refusal = row.cycle.empty() ? machining::LevelRefusal("Task", low, row.top, 1)
                                                      : machining::PatternLevelRefusal("Task", row.cycle, low, 1);
        testsupport::MessageScript messages;
        bench.list.TranslateAllTasks();
        const std::vector<std::string> texts = messages.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), refusal), texts.end())
            << "asked for:\n" << refusal << "\nsaid:\n" << (texts.empty() ? "nothing" : texts.front());
        EXPECT_TRUE(bench.TaskText("Task").empty());
        return;
    }
    const testsupport::Rs274Result run = bench.Run();
    const planerapids::Lowest lowest = planerapids::LowestOf(run);
    if (clearedAt)
        EXPECT_GE(lowest.z, 1) << bench.program;
    else
        EXPECT_GT(lowest.z, 1) << bench.program;
}

} // namespace

// Each level well below the top, at it, a hair above and well above; and
// less than the program's last digit off it, which it prints as the top.
TEST(TaskRapidLevels, ALevelNotAboveTheTopRefusesTheTaskNamingItAndAboveItNoRapidCrossesAtTheTop)
{
    for (const Row& row : Rows())
        for (const double z : {-1.0, 0.9996, 1.0, 1.0004, 1.001, 6.0}) {
            SCOPED_TRACE(std::string(row.what) + " at Z " + platform::FloatToStr(z));
            ExpectHeld(row, z);
        }
}

// In an inch program a level prints to a tenth of a thousandth: 8.00004
// over a work level of 8 is the work level to the control, and is refused
// naming it, whether it is the drawing's safety level or the Safe level of
// the contour's approach; 8.0001 clears it.
TEST(TaskRapidLevels, AnInchLevelThatPrintsAsTheTopIsRefusedNamingIt)
{
    using namespace machining;
    struct Case {
        LevelName level;
        RaisedIn raise;
    };
    for (const Case& c : {Case{DrawingSafetyLevel, InitialSettings}, Case{ApproachSafeLevel, ContourProperties}})
        for (const double z : {8.00004, 8.0001}) {
            SCOPED_TRACE(std::to_string(int(c.level)) + " at Z " + platform::FloatToStr(z));
            bundledrun::Bench bench(true);
            bench.host.drawing.SafetyLevel = 9;
            bench.host.drawing.InitialPoint.z = 9;
            TContour& contour = AddContour(bench, "Task", 8);
            contour.autoApproach.z_safe = contour.autoEscape.z_safe = 9;
            if (c.level == DrawingSafetyLevel)
                bench.host.drawing.SafetyLevel = z;
            else
                contour.autoApproach.z_safe = z;
            Recalculate(bench);
            testsupport::MessageScript messages;
            if (z < 8.00005) {
                bench.list.TranslateAllTasks();
                EXPECT_EQ(messages.Texts(),
                          (std::vector<std::string>{LevelRefusal("Task", {{c.level, z, c.raise}}, ContourWorkLevel, 8)}));
                EXPECT_TRUE(bench.TaskText("Task").empty());
                continue;
            }
            const testsupport::Rs274Result run = bench.Run();
            EXPECT_GT(planerapids::LowestOf(run).z, 8) << bench.program;
        }
}

// The contour of the report: the drawing's safety level 5 and the contour's
// own Safe levels (copied from it) in a plate whose top is 8. The refusal
// names every level the rapids run at; with the drawing's level raised, the
// contour's own; with those raised too, it is cut, crossing above the top.
TEST(TaskRapidLevels, ARefusalNamesEachLevelTheRapidsRunAtUntilAllAreRaised)
{
    using namespace machining;
    bundledrun::Bench bench;
    bench.host.drawing.SafetyLevel = 5;
    TContour& contour = AddContour(bench, "Contour1", 8);
    contour.autoApproach.z_safe = contour.autoEscape.z_safe = 5;
    contour.CalcApproach();
    contour.CalcEscape();
    const auto refusal = [&](std::vector<LowLevel> levels) {
        testsupport::MessageScript messages;
        bench.list.TranslateAllTasks();
        EXPECT_TRUE(bench.TaskText("Contour1").empty());
        return messages.Texts() == std::vector<std::string>{LevelRefusal("Contour1", levels, ContourWorkLevel, 8)};
    };
    EXPECT_TRUE(refusal({{DrawingSafetyLevel, 5, InitialSettings},
                         {ApproachSafeLevel, 5, ContourProperties},
                         {EscapeSafeLevel, 5, ContourProperties}}));
    bench.host.drawing.SafetyLevel = 15;
    EXPECT_TRUE(refusal({{ApproachSafeLevel, 5, ContourProperties}, {EscapeSafeLevel, 5, ContourProperties}}));
    contour.autoApproach.z_safe = contour.autoEscape.z_safe = 10;
    contour.CalcApproach();
    contour.CalcEscape();
    const testsupport::Rs274Result run = bench.Run();
    EXPECT_GT(planerapids::LowestOf(run).z, 8) << bench.program;
}

// The closed slot contour leaves the slot's core standing and goes back
// over its start: with no clearance C it came down to the top T, and went
// back across the core at T. It crosses at the drawing's safety level.
TEST(TaskRapidLevels, AClosedSlotContourWithoutClearanceGoesBackAcrossItsCoreAboveTheTop)
{
    bundledrun::Bench bench;
    bench.AddProcedure("Slot", 11, {0, 0, 30, 12, 0, E, 1, -2, 6, 300, E}, 2, 1200);
    const testsupport::Rs274Result run = bench.Run();
    EXPECT_GT(planerapids::LowestOf(run).z, 1) << bench.program;
}

// A drilling cycle in a dialect that writes its initial level I returns
// there between its positions: an I below the retract plane R is refused,
// naming it, for the cycle and for the pattern it drills at; at R or above
// they are written, the cycle with its I.
TEST(TaskRapidLevels, ADrillingCyclesInitialLevelWrittenIsHeldToItsRetractPlane)
{
    using namespace machining;
    for (const double i : {-2.0, 0.999, 1.0, 30.0}) {
        SCOPED_TRACE("I " + platform::FloatToStr(i));
        bundledrun::Bench bench;
        // A dialect that does not list the cycle writes every word of it.
        auto& codes = bench.host.lang.GCodes;
        codes.erase(std::remove_if(codes.begin(), codes.end(), [](const auto& c) { return c->Number == 81; }),
                    codes.end());
        bench.AddProcedure("Cycle", 24, {i, 1, -3, 100}, 3, 1200);
        bench.AddProcedure("Grid", 17, {10, 10, 0, 8, 8, 3, 2});
        testsupport::MessageScript messages;
        bench.list.TranslateAllTasks();
        if (i < 1) {
            const std::vector<LowLevel> low = {{InitialLevelI, i, ProcedureProperties}};
            EXPECT_EQ(messages.Texts(), (std::vector<std::string>{LevelRefusal("Cycle", low, RetractPlaneR, 1),
                                                                  PatternLevelRefusal("Grid", "Cycle", low, 1)}));
            EXPECT_TRUE(bench.TaskText("Cycle").empty());
            EXPECT_TRUE(bench.TaskText("Grid").empty());
        } else {
            EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
            const std::vector<std::string> text = bench.TaskText("Cycle");
            EXPECT_TRUE(std::any_of(text.begin(), text.end(), [&](const std::string& line) {
                return line.rfind("G81", 0) == 0 && line.find("I" + platform::FloatToStr(i)) != std::string::npos;
            })) << bench.Program();
        }
    }
}

// A mesh task crosses above the highest point of its surface (a bump 3
// high) whatever the drawing's safety level: never refused, and no rapid in
// the plane at or below that point.
TEST(TaskRapidLevels, AMeshTaskCrossesAboveItsSurfaceAtAnySafetyLevel)
{
    for (const double safety : {1.0, bump::Height, bump::Height + 0.001, 20.0}) {
        SCOPED_TRACE("safety level " + platform::FloatToStr(safety));
        bundledrun::Bench bench;
        bench.host.drawing.SafetyLevel = safety;
        auto mesh = bump::Mesh(6, 6);
        bench.list.AddTask(std::make_unique<TMeshTask>("Bump", "", mesh.get(), &bench.host.drawing), -1);
        const testsupport::Rs274Result run = bench.Run();
        EXPECT_GT(planerapids::LowestOf(run).z, bump::Height) << bench.program;
    }
}
