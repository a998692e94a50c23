// The mesh: a new mesh is empty; its point grid takes the tops column by
// column in the DXF vertex order and leaves out tops that do not exist; the
// grid goes to the trace file "Points.txt" only when trace files are asked for.
#include "tasks/Mesh.h"
#include "tests/support/TempDir.h"
#include "tests/support/TraceFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Tops 1 ... count, top t at (t, 10 t, 100 t).
void AddTops(TMesh& mesh, int count)
{
    for (int t = 1; t <= count; ++t) {
        TTopData top;
        top.x = t;
        top.y = 10.0 * t;
        top.z = 100.0 * t;
        top.number = t;
        mesh.tops.push_back(top);
    }
    mesh.topCount = count;
}

class MeshGrid : public testing::Test {
protected:
    MeshGrid() : old_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.Path()); }
    ~MeshGrid() override { std::filesystem::current_path(old_); }

    testsupport::TempDir dir_;
    std::filesystem::path old_;
};

} // namespace

TEST(Mesh, NewMeshIsEmpty)
{
    const TMesh mesh;
    EXPECT_EQ(mesh.faces.Count(), 0);
    EXPECT_TRUE(mesh.faceList.empty());
    EXPECT_TRUE(mesh.tops.empty());
    EXPECT_EQ(mesh.topCount, 0);
    EXPECT_EQ(mesh.longestTipRow, 0u);
    EXPECT_TRUE(mesh.grid.empty());
    for (const TPointEx& p : mesh.controlA) EXPECT_EQ(TPointEx::Length(p), 0.0);
}

TEST_F(MeshGrid, ColumnsTakeEveryNthTop)
{
    TMesh mesh;
    AddTops(mesh, 12);
    mesh.BuildGrid(3, 4, 12);
    EXPECT_EQ(mesh.M, 3);
    EXPECT_EQ(mesh.N, 4);
    EXPECT_EQ(mesh.gridTopCount, 12);
    ASSERT_EQ(mesh.grid.size(), 4u);
    for (const TPoints& column : mesh.grid) EXPECT_EQ(column.size(), 3u);
    // Column 1 holds tops 2, 6 and 10.
    const std::vector<double> xs = {mesh.grid[1][0].x, mesh.grid[1][1].x, mesh.grid[1][2].x};
    EXPECT_EQ(xs, (std::vector<double>{2, 6, 10}));
    EXPECT_EQ(mesh.grid[1][2].z, 1000.0);
}

TEST_F(MeshGrid, MissingTopsShortenTheirColumns)
{
    TMesh mesh;
    AddTops(mesh, 12);
    mesh.BuildGrid(3, 4, 10);
    std::vector<std::size_t> sizes;
    for (const TPoints& column : mesh.grid) sizes.push_back(column.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 3, 2, 2}));
}

TEST_F(MeshGrid, GridGoesToPointsTxtInTheTraceFolder)
{
    const testsupport::TraceFolder traces;
    TMesh mesh;
    AddTops(mesh, 4);
    mesh.BuildGrid(2, 2, 4);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("Points.txt")));
    EXPECT_EQ(traces.Read("Points.txt"),
              "cutterTipArray = 2\n"
              "cutterTip = 2\n"
              "X = 1.000000, Y = 10.000000, Z = 100.000000\n"
              "X = 3.000000, Y = 30.000000, Z = 300.000000\n"
              "cutterTip = 2\n"
              "X = 2.000000, Y = 20.000000, Z = 200.000000\n"
              "X = 4.000000, Y = 40.000000, Z = 400.000000\n");
}

// Without a trace folder a user's file of that name in the current folder
// stays as it was.
TEST_F(MeshGrid, NoTraceFileWithoutATraceFolder)
{
    const std::string own = dir_.Write("Points.txt", "the user's own");
    TMesh mesh;
    AddTops(mesh, 4);
    mesh.BuildGrid(2, 2, 4);
    EXPECT_EQ(mesh.grid.size(), 2u);
    EXPECT_EQ(testsupport::TempDir::Read(own), "the user's own");
}

TEST_F(MeshGrid, UnwritableTraceFileLeavesTheGrid)
{
    const testsupport::TraceFolder traces;
    std::filesystem::create_directory(traces.Dir().Path() / "Points.txt");
    TMesh mesh;
    AddTops(mesh, 4);
    mesh.BuildGrid(2, 2, 4);
    EXPECT_EQ(mesh.grid.size(), 2u);
}
