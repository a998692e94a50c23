// The mesh task: its path built once, on first need; copies sharing the
// mesh; the translation frame with its rapids and progress; a task whose
// mesh gives no path saying so when translated; and an inclined plane cut
// as a control reads it, the ball always a radius off the surface.
#include "tasks/MeshTask.h"

#include "drawing/DrawDocument.h"
#include "tasks/Mesh.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/NcTestDialect.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(lines[3], "G01 Z0. F800. ");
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

TEST(MeshTask, TaskWithoutAPathSaysSoWhenTranslatedAndOnlyThen)
{
    // A mesh without a grid (a polyface mesh) has tops and no path.
    TMesh fromFile;
    fromFile.tops.resize(4);
    auto lang = Iso();
    TMeshTask task("Dome", "", &fromFile);
    testsupport::MessageScript messages;
    task.PrepareDisplay(*lang);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_TRUE(task.PathBuilt());
    task.PrepareTranslation(*lang);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("\"Dome\""), std::string::npos) << messages.Texts()[0];
    task.PrepareTranslation(*lang);
    EXPECT_EQ(messages.Texts().size(), 2u);

    nctest::Target target(*lang);
    int done = 0;
    task.Translate(target.out, done, 1);
    EXPECT_EQ(target.Lines(), (std::vector<std::string>{"(^Task Start: Dome^)", "", "(^Task End: Dome^)"}));
    EXPECT_EQ(done, 0);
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
    nctest::Target target(*lang);
    int done = 0;
    task.Translate(target.out, done, task.GetOutputCount());
    std::string program = "G21 G90 G17\r\n";
    for (const std::string& line : target.Lines()) program += line + "\r\n";
    program += "M2\r\n";

    const auto run = testsupport::RunRs274(program);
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
