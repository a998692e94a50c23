// The drawing's safety level is where every contour, pocket and procedure
// moves across before it comes down to its work: a level below the top of a
// task's work (-1 typed for 1) took the rapids through the part; a contour
// then goes down at rapid to the initial point, which must lie clear of its
// work too. Translation refuses such a task, naming the level (or the point)
// and the task, and translates the others; a procedure whose values tell no top is held to the level it cuts
// at, which its work stands above. Tasks are translated
// by Translate All in the bundled ISO dialect, and every program written
// runs on the interpreter with the bundled tools.
#include "contour/Contour.h"
#include "geometry/LineEntity.h"
#include "platform/NumberFormat.h"
#include "tasks/Pocket.h"
#include "tests/tasks/BundledToolRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double E = Plenwork::NotSpecified;

void AddContour(bundledrun::Bench& bench, const std::string& name, double workLevel, double unit)
{
    auto c = std::make_unique<TContour>(name, "", &bench.host.lang, &bench.host.drawing);
    const TPointEx corners[] = {{5, 5, 0}, {35, 5, 0}, {35, 25, 0}, {5, 25, 0}};
    for (int i = 0; i < 4; ++i)
        c->AddEntity(bench.host.drawing.AddEntity(std::make_unique<TLineEntity>(corners[i] * unit,
                                                                                corners[(i + 1) % 4] * unit),
                                                  nullptr, false),
                     false, true, true);
    c->RegisterEntities();
    c->autoApproach.z_work = workLevel;
    c->autoEscape.z_safe = c->autoApproach.z_safe = workLevel + 5 * unit;
    c->depth = 2 * unit;
    bench.list.AddTask(std::move(c), -1);
}

void AddPocket(bundledrun::Bench& bench, const std::string& name, double top, double unit)
{
    auto p = std::make_unique<TPocket>(name, "", &bench.host.lang, &bench.host.drawing);
    p->tool_num = 2;
    p->tool_diam = bundledrun::Diameter(2) * unit;
    p->cut_width = 50;
    p->cut_feed = 400 * unit;
    p->z_feed = 100 * unit;
    p->safe_level = top + 5 * unit;
    p->top = top;
    p->depth = 2 * unit;
    p->dpp = 1 * unit;
    p->boundary = planeshapes::DrawnContour(bench.host.drawing, planeshapes::Circle({60 * unit, 40 * unit}, 15 * unit));
    bench.list.AddTask(std::move(p), -1);
}

// Each kind with its top, or the level it cuts at, or a drilling cycle's
// retract plane, at 1.
struct Kind {
    const char* what;
    machining::TopName top;  // what 1 is
    bool goesDown;           // to the initial point
    std::function<void(bundledrun::Bench&)> add;
};

const std::vector<Kind>& KindsAtOne()
{
    static const std::vector<Kind> kinds = {
        {"contour of work level 1", machining::ContourWorkLevel, true,
         [](bundledrun::Bench& b) { AddContour(b, "Task", 1, 1); }},
        {"pocket of top 1", machining::PocketWorkLevel, false,
         [](bundledrun::Bench& b) { AddPocket(b, "Task", 1, 1); }},
        {"circular pocket of top T 1", machining::TopT, false,
         [](bundledrun::Bench& b) {
             b.AddProcedure("Task", 3, {0, 0, 10, 6, 1, -2, E, 6, 50, E, E, 300, E, E}, 2, 1200);
         }},
        {"closed slot contour of top T 1", machining::TopT, false,
         [](bundledrun::Bench& b) { b.AddProcedure("Task", 11, {0, 0, 30, 12, 0, 6, 1, -2, 6, 300, E}, 2, 1200); }},
        {"face milling back and forth at Z 1, clearance C 3", machining::MachiningZ, false,
         [](bundledrun::Bench& b) {
             b.AddProcedure("Task", 1, {0, 0, 40, 20, 0, 2, 10, 50, 3, 1, 300}, 1, 1200);
         }},
        {"one-way face at Z 1, without C", machining::MachiningZ, false,
         [](bundledrun::Bench& b) {
             b.AddProcedure("Task", 0, {0, 0, 40, 20, 0, 2, 10, 50, E, 1, 2, 300}, 1, 1200);
         }},
        {"boss down to Z 1, clearance C 3", machining::MachiningZ, false,
         [](bundledrun::Bench& b) { b.AddProcedure("Task", 6, {0, 0, 10, E, E, 3, 1, 6, 300}, 2, 1200); }},
        {"drilling down to Z -3 from R 1", machining::RetractPlaneR, false,
         [](bundledrun::Bench& b) { b.AddProcedure("Task", 24, {E, 1, -3, 100}, 3, 1200); }},
    };
    return kinds;
}

// Translate All, then Translate Task: with a refusal, both refuse the task
// with it and write nothing; without, the task is cut and the program runs.
void ExpectTranslated(bundledrun::Bench& bench, const std::string& refusal)
{
    testsupport::MessageScript messages;
    bench.list.TranslateAllTasks();
    if (refusal.empty()) {
        EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
        EXPECT_FALSE(bench.TaskText("Task").empty());
        EXPECT_TRUE(testsupport::Rs274Accepts(bench.Program(), testsupport::BundledEndMills())) << bench.Program();
        return;
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{refusal});
    bench.TranslateTask(0);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{refusal, refusal}));
    EXPECT_TRUE(bench.TaskText("Task").empty());
    EXPECT_NE(bench.host.drawing.Tasks[0]->state, TTask::StateTranslated);
}

} // namespace

// Each kind with the drawing's level below its top (or the level it cuts
// at), at it and above it: below and at it, the task is refused and writes
// nothing; above, it is cut and the program runs. A drilling cycle's work
// lies under its retract plane: a level at R clears it.
TEST(DrawingSafetyLevel, ATaskWhoseWorkTheLevelIsInIsRefusedNamingTheLevelAndTheTask)
{
    for (const Kind& kind : KindsAtOne()) {
        for (const double level : {-1.0, 0.999, 1.0, 1.001, 20.0}) {
            SCOPED_TRACE(std::string(kind.what) + ", the drawing's safety level " + platform::FloatToStr(level));
            bundledrun::Bench bench;
            kind.add(bench);
            bench.host.drawing.SafetyLevel = level;
            const bool refused = kind.top == machining::RetractPlaneR ? level < 1 : level <= 1;
            ExpectTranslated(bench, refused ? machining::SafetyLevelRefusal("Task", level, 1, kind.top) : "");
        }
    }
}

// A contour goes to the drawing's initial point before it cuts, down at
// rapid from the safety level, and changes the tool and starts the spindle
// there: with the point below the top of its work (-2 typed for 2) or at
// it, over the part or beside it, the contour is refused, naming the point
// and the task; above its top, it is cut. Pockets
// and procedures cross at the safety level to their own start and never go
// down to the point: they are cut wherever it lies, and the program runs.
// The point stands over the contour, over the pockets, or beside them all.
TEST(DrawingSafetyLevel, AContourThatGoesDownToAnInitialPointInItsWorkIsRefusedNamingThePoint)
{
    for (const Kind& kind : KindsAtOne()) {
        // The others are cut wherever the point lies.
        for (const double z : kind.goesDown ? std::vector<double>{-2.0, 0.999, 1.0, 20.0} : std::vector<double>{-2.0}) {
            for (const TPointEx& over : {TPointEx(20, 15, 0), TPointEx(60, 40, 0), TPointEx(90, 90, 0)}) {
                SCOPED_TRACE(std::string(kind.what) + ", the initial point " + platform::FloatToStr(over.x) + ", " +
                             platform::FloatToStr(over.y) + ", " + platform::FloatToStr(z));
                bundledrun::Bench bench;
                kind.add(bench);
                bench.host.drawing.SafetyLevel = 25;
                bench.host.drawing.InitialPoint = TPointEx(over.x, over.y, z);
                ExpectTranslated(bench, kind.goesDown && z <= 1 ? machining::InitialPointRefusal("Task", z, 1) : "");
            }
        }
    }
}

// An inch drawing with a contour, a pocket and a procedure at the top of the
// plate, and a pocket deeper down, after Initial Settings took -1 for 1 (and
// -2 for the initial point's Z): the three on top are refused, each named
// with the levels in its work (the contour with both), and the deeper
// pocket is cut as before. With the level at
// 1 all four are cut, and the program runs.
TEST(DrawingSafetyLevel, ARunLeavesOutTheTasksTheLevelIsInAndCutsTheOthers)
{
    const double u = 1 / 25.4;
    bundledrun::Bench bench(true);
    AddContour(bench, "Contour1", 0, u);
    AddPocket(bench, "Pocket1", 0, u);
    bench.AddProcedure("Procedure1", 3, {-1, -1, 0.5, 0.2, 0, -0.1, E, 6 * u, 50, E, E, 12, E, E}, 2, 1200);
    bench.host.drawing.InitialPoint = TPointEx(0, 0, -2);
    // The deeper pocket lies beside the others.
    AddPocket(bench, "Deep", -1.5, u);
    static_cast<TPocket&>(*bench.host.drawing.Tasks.back()).boundary =
        planeshapes::DrawnContour(bench.host.drawing, planeshapes::Circle({-2, 2}, 0.5));
    bench.host.drawing.SafetyLevel = -1;
    {
        testsupport::MessageScript messages;
        bench.list.TranslateAllTasks();
        const std::vector<machining::LowLevel> contourLevels = {
            {machining::DrawingSafetyLevel, -1, machining::InitialSettings},
            {machining::DrawingInitialPoint, -2, machining::InitialSettings}};
        EXPECT_EQ(messages.Texts(),
                  (std::vector<std::string>{
                      machining::LevelRefusal("Contour1", contourLevels, machining::ContourWorkLevel, 0),
                      machining::SafetyLevelRefusal("Pocket1", -1, 0, machining::PocketWorkLevel),
                      machining::SafetyLevelRefusal("Procedure1", -1, 0, machining::TopT)}));
    }
    for (const char* refused : {"Contour1", "Pocket1", "Procedure1"}) EXPECT_TRUE(bench.TaskText(refused).empty());
    EXPECT_FALSE(bench.TaskText("Deep").empty());

    bench.host.drawing.InitialPoint = TPointEx(0, 0, 2);
    bench.host.drawing.SafetyLevel = 1;
    bench.Run();
    for (const char* task : {"Contour1", "Pocket1", "Procedure1", "Deep"}) EXPECT_FALSE(bench.TaskText(task).empty());
}
