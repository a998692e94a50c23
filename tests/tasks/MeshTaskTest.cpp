// The mesh task: its path built once, on first need; copies sharing the
// mesh; the translation frame with its rapids and progress; a task whose
// mesh gives no path refused when translated; an inclined plane cut as a
// control reads it, the ball always a radius off the surface; and a bump
// cut to every edge, never fed through between its passes.
#include "tasks/MeshTask.h"

#include "drawing/DrawDocument.h"
#include "tasks/Mesh.h"
#include "tasks/TaskList.h"
#include "tests/support/MessageScript.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/BumpMesh.h"
#include "tests/tasks/NcTestDialect.h"
#include "tests/tasks/TaskListFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A mesh whose grid has the given columns of m points, spacing apart, on
// the plane z = slope * x (as the DXF reader leaves it: tops, then grid).
std::unique_ptr<TMesh> PlaneMesh(int columns, int m, double spacing, double slope)
{
    auto mesh = std::make_unique<TMesh>();
    int number = 1;
    for (int row = 0; row < m; ++row)
        for (int n = 0; n < columns; ++n) {
            TTopData top;
            top.x = n * spacing;
            top.y = row * spacing;
            top.z = slope * top.x;
            top.number = number++;
            mesh->tops.push_back(top);
        }
    mesh->topCount = int(mesh->tops.size());
    mesh->BuildGrid(m, columns, mesh->topCount);
    return mesh;
}

std::unique_ptr<TLangDefFile> Iso()
{
    auto lang = nctest::Dialect();
    lang->RemarkBegin = "(";
    lang->RemarkEnd = ")";
    return lang;
}

// The task translated into a program of its own, millimetres and
// absolute, as the interpreter runs it.
std::string MillingProgram(TMeshTask& task, const TLangDefFile& lang)
{
    nctest::Target target(lang);
    int done = 0;
    task.Translate(target.out, done, task.GetOutputCount());
    std::string program = "G21 G90 G17\r\n";
    for (const std::string& line : target.Lines()) program += line + "\r\n";
    return program + "M2\r\n";
}

} // namespace

TEST(MeshTask, NewTaskHasNoToolAndNoPathUntilBuilt)
{
    auto mesh = PlaneMesh(3, 4, 5, 0);
    TMeshTask task("Mesh1", "", mesh.get());
    EXPECT_EQ(task.GetKind(), TTask::KindMeshTask);
    EXPECT_EQ(task.GetImageIndex(), 12);
    EXPECT_EQ(task.GetToolNumber(), -1);
    EXPECT_EQ(task.GetOutputCount(), 0);
    EXPECT_FALSE(task.PathBuilt());
    task.BuildPath();
    EXPECT_TRUE(task.PathBuilt());
    EXPECT_GT(task.GetOutputCount(), 3);
    EXPECT_EQ(task.GetOutputCount(), task.GetElementCount());
}

TEST(MeshTask, SelectingThenTranslatingBuildsThePathOnce)
{
    auto mesh = PlaneMesh(3, 4, 5, 0);
    auto lang = Iso();
    TMeshTask task("Mesh1", "", mesh.get());
    testsupport::MessageScript messages;
    task.PrepareDisplay(*lang);
    const int count = task.GetElementCount();
    ASSERT_GT(count, 0);
    task.PrepareTranslation(*lang);
    task.PrepareTranslation(*lang);
    EXPECT_EQ(task.GetElementCount(), count);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(MeshTask, CopySharesTheMeshAndBuildsItsOwnPath)
{
    auto mesh = PlaneMesh(3, 4, 5, 0);
    TDrawDocument drawing;
    TMeshTask source("Mesh1", "surface", mesh.get(), &drawing);
    source.state = TTask::StateTranslated;
    source.BuildPath();
    TMeshTask copy("", "", nullptr);
    copy.Assign(source, true);
    EXPECT_EQ(copy.name, "Copy of Mesh1");
    EXPECT_EQ(copy.description, "surface");
    EXPECT_EQ(copy.mesh, mesh.get());
    EXPECT_EQ(copy.drawing, &drawing);
    EXPECT_EQ(copy.GetKind(), TTask::KindMeshTask);
    EXPECT_FALSE(copy.PathBuilt());
    EXPECT_EQ(copy.GetElementCount(), 0);
    copy.BuildPath();
    EXPECT_EQ(copy.GetElementCount(), source.GetElementCount());
}

TEST(MeshTask, TranslationRisesFirstThenCutsAndRisesAgain)
{
    auto mesh = PlaneMesh(2, 4, 1, 0);
    auto lang = Iso();
    TDrawDocument drawing;
    drawing.SafetyLevel = 20;
    drawing.SetModified(false);
    TMeshTask task("Surface", "", mesh.get(), &drawing);
    task.BuildPath();
    const int count = task.GetElementCount();
    nctest::Target target(*lang);
    int done = 5;
    const int total = count + 5;
    task.Translate(target.out, done, total);
    const std::vector<std::string> lines = target.Lines();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "(^Task Start: Surface^)");
    EXPECT_EQ(lines[1], "G00 Z20. ");
    EXPECT_EQ(lines[2], "X0. Y0. ");
    // Down at rapid to 2 above the flat surface, and at the feed from there.
    EXPECT_EQ(lines[3], "Z2. ");
    EXPECT_EQ(lines[4], "G01 Z0. F800. ");
    EXPECT_EQ(lines[lines.size() - 3], "G00 Z20. ");
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "(^Task End: Surface^)");
    // No tool, spindle, coolant or remark of its own.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].find_first_of("MTS("), std::string::npos) << lines[i];
    // Progress after elements 0, 10, 20 ... of the whole run.
    std::vector<int> progress;
    for (int i = 0; i < count; i += 10) progress.push_back((5 + i) * 100 / total);
    EXPECT_EQ(target.progress, progress);
    EXPECT_EQ(done, 5 + count);
    EXPECT_EQ(task.state, TTask::StateTranslated);
    EXPECT_TRUE(drawing.IsModified());
}

// A mesh too small to make a path: the task is refused at every
// translation, naming itself, and says nothing when it is only shown.
TEST(MeshTask, MeshTooSmallForAPathIsRefusedWhenTranslated)
{
    // A polyface mesh has tops and no grid.
    auto noGrid = std::make_unique<TMesh>();
    noGrid->tops.resize(4);
    // Two rows of three vertices, the last row short of two: its columns
    // hold two points, one and one.
    auto oneShort = PlaneMesh(3, 2, 5, 0);
    oneShort->BuildGrid(2, 3, 4);
    ASSERT_EQ(oneShort->grid[2].size(), 1u);
    struct Case {
        const char* what;
        std::unique_ptr<TMesh> mesh;
    };
    Case cases[] = {
        {"no grid", std::move(noGrid)},
        {"one column", PlaneMesh(1, 5, 5, 0)},
        {"rows of one vertex", PlaneMesh(4, 1, 5, 0)},
        {"a column of one point", std::move(oneShort)},
    };
    auto lang = Iso();
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMeshTask task("Dome", "", c.mesh.get());
        testsupport::MessageScript messages;
        task.PrepareDisplay(*lang);
        task.PrepareTranslation(*lang);
        EXPECT_TRUE(messages.Texts().empty());
        EXPECT_TRUE(task.PathBuilt());
        EXPECT_EQ(task.GetElementCount(), 0);
        EXPECT_FALSE(task.CheckTranslation());
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0],
                  "The mesh task \"Dome\" is not translated: its mesh gives no tool path. A path needs a point grid "
                  "of two columns or more, each of two points or more, all of whose coordinates are numbers (a "
                  "polyface mesh has no grid).");
        EXPECT_FALSE(task.CheckTranslation());
        EXPECT_EQ(messages.Texts().size(), 2u);
    }
    // Two columns of two points are enough, also where a third row reaches
    // only one of them: the path cuts the one strip.
    auto shortColumn = PlaneMesh(2, 3, 5, 0);
    shortColumn->BuildGrid(3, 2, 5);
    const std::unique_ptr<TMesh> enough[] = {PlaneMesh(2, 2, 5, 0), std::move(shortColumn)};
    for (const auto& mesh : enough) {
        TMeshTask smallest("Square", "", mesh.get());
        testsupport::MessageScript messages;
        smallest.PrepareTranslation(*lang);
        EXPECT_TRUE(smallest.CheckTranslation());
        EXPECT_TRUE(messages.Texts().empty());
        EXPECT_GT(smallest.GetElementCount(), 3);
    }
}

// Refused in a run, the task leaves the program and its state alone; the
// other tasks are translated.
TEST(MeshTask, RefusedMeshTaskWritesNothingIntoTheProgram)
{
    tasklisttest::Host host;
    tasklisttest::Rows rows;
    TTaskList list(rows, &host);
    list.SetTasks(&host.drawing.Tasks, -1);
    TMesh fromFile;
    list.AddTask(std::make_unique<TMeshTask>("Dome", "", &fromFile, &host.drawing), -1);
    list.AddTask(std::make_unique<tasklisttest::BlockTask>("Block", 1), -1);
    testsupport::MessageScript messages;
    list.TranslateAllTasks();
    EXPECT_EQ(messages.Texts().size(), 1u);
    const tasklisttest::Lines text = progedit_test::LinesOf(host.editor);
    EXPECT_EQ(std::count(text.begin(), text.end(), "(^Task Start: Dome^)"), 0);
    EXPECT_EQ(std::count(text.begin(), text.end(), "(^Task Start: Block^)"), 1);
    EXPECT_EQ(host.drawing.Tasks[0]->state, TTask::StateNotMarked);
    EXPECT_EQ(host.drawing.Tasks[1]->state, TTask::StateTranslated);

    // Alone, it does not even open the program.
    tasklisttest::Host alone;
    TTaskList single(rows, &alone);
    single.SetTasks(&alone.drawing.Tasks, -1);
    single.AddTask(std::make_unique<TMeshTask>("Dome", "", &fromFile, &alone.drawing), -1);
    rows.selected = 0;
    single.TranslateTask();
    EXPECT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(alone.translationOpenings, 0);
    EXPECT_EQ(alone.drawing.Tasks[0]->state, TTask::StateNotMarked);
}

// A smooth bump over 40 x 40 as meshes of 6 x 6, 11 x 6 and 4 x 4 vertices
// (rows along X): each column is a chain of Bézier segments of three steps,
// so 6 and 11 rows end with a shorter segment, 4 rows with none. The
// program runs on the interpreter, cuts to every edge of the mesh, and
// between its passes never feeds below the surface.
TEST(MeshTask, BumpIsCutToEveryEdgeAndNeverFedThroughBetweenPasses)
{
    auto lang = Iso();
    for (const auto& [rows, columns] : {std::pair{6, 6}, std::pair{11, 6}, std::pair{4, 4}}) {
        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(columns));
        auto mesh = bump::Mesh(rows, columns);
        TDrawDocument drawing;
        drawing.SafetyLevel = 10;
        TMeshTask task("Bump", "", mesh.get(), &drawing);
        testsupport::MessageScript messages;
        task.PrepareTranslation(*lang);
        ASSERT_TRUE(task.CheckTranslation());
        const std::string program = MillingProgram(task, *lang);
        EXPECT_TRUE(messages.Texts().empty());
        const auto run = testsupport::RunRs274(program);
        ASSERT_TRUE(run.ok) << run;
        const auto moves = testsupport::Rs274Moves(run);

        EXPECT_TRUE(bump::ReachesEveryEdge(moves));

        std::size_t reached = 0;
        const auto between = bump::FeedsBetweenPasses(moves, mesh->passes, reached);
        EXPECT_EQ(reached, mesh->passes.size());
        EXPECT_GE(between.size() + 1, mesh->passes.size() / 2);
        const bump::Depth depth = bump::DeepestCut(rows, columns, between);
        EXPECT_LE(depth.tip, 0.005);
        EXPECT_LE(depth.ball, 0.01);
    }
}

TEST(MeshTask, InclinedPlaneIsCutWithTheBallARadiusOffTheSurface)
{
    // The plane z = 0.5 x over 30 x 60: four columns of seven points.
    const double slope = 0.5;
    auto mesh = PlaneMesh(4, 7, 10, slope);
    auto lang = Iso();
    TDrawDocument drawing;
    drawing.SafetyLevel = 25;
    TMeshTask task("Plane", "", mesh.get(), &drawing);
    task.BuildPath();
    const auto run = testsupport::RunRs274(MillingProgram(task, *lang));
    ASSERT_TRUE(run.ok) << run;
    const auto moves = testsupport::Rs274Moves(run);
    ASSERT_GT(moves.size(), 100u);
    using Kind = testsupport::Rs274Move::Kind;
    EXPECT_EQ(moves.front().kind, Kind::Traverse);
    EXPECT_DOUBLE_EQ(moves.front().end.z, 25.0);
    EXPECT_EQ(moves.back().kind, Kind::Traverse);
    EXPECT_DOUBLE_EQ(moves.back().end.z, 25.0);
    const double norm = std::sqrt(1 + slope * slope);
    int feeds = 0;
    for (const auto& move : moves) {
        if (move.kind != Kind::Feed) continue;
        ++feeds;
        // The ball's centre, a radius above its tip, to the plane.
        const double centreZ = move.end.z + 7.5;
        EXPECT_NEAR((centreZ - slope * move.end.x) / norm, 7.5, 0.002)
            << move.end.x << " " << move.end.y << " " << move.end.z;
    }
    EXPECT_GT(feeds, 100);

    // Neighbouring passes lie at most 2.441 apart and run alternately.
    const TPointsArray& passes = mesh->passes;
    ASSERT_GT(passes.size(), 10u);
    for (std::size_t i = 0; i + 1 < passes.size(); ++i) {
        const TPoints& a = passes[i];
        const TPoints& b = passes[i + 1];
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k) {
            const TPointEx& q = b[b.size() - 1 - k];
            EXPECT_LE(TPointEx::Length(a[k] - q), 2.441) << i << " " << k;
        }
        EXPECT_LT(i % 2 == 0 ? a.front().x : a.back().x, i % 2 == 0 ? a.back().x : a.front().x) << i;
    }
}

