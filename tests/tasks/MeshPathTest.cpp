// The surface path of a mesh: tip rows sampled along the strips between grid
// columns, passes joining them, the path with its rapids, and the faults it
// must not have (reading past a column, unit normals only where long
// enough, a closed mesh's strips twice, moves of no length, trace files
// written unasked).
#include "tasks/Mesh.h"

#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"
#include "tasks/Task.h"
#include "tests/support/TempDir.h"
#include "tests/support/TraceFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Height = std::function<double(double x, double y)>;

double Flat(double, double) { return 0.0; }

// Columns of m points: column n at x = n * spacing, point k at
// y = k * spacing. Each column holds exactly its points, so that a read past
// its end is a read past its memory.
TPointsArray Grid(int columns, int m, double spacing, const Height& z = Flat)
{
    TPointsArray grid;
    for (int n = 0; n < columns; ++n) {
        std::vector<TPointEx> points;
        for (int k = 0; k < m; ++k) points.emplace_back(n * spacing, k * spacing, z(n * spacing, k * spacing));
        grid.push_back(TPoints(points.begin(), points.end()));
        grid.back().shrink_to_fit();
    }
    return grid;
}

class PathTask : public TTask {
public:
    PathTask() : TTask("Surface", "") { kind = KindMeshTask; }
    void Translate(TNcOutput&, int&, int) override {}
};

TPointEx End(const TTask& task, int i)
{
    return dynamic_cast<const TGeomObject&>(*task.GetElement(i)).end;
}

bool Rapid(const TTask& task, int i) { return task.GetElement(i)->rapid != 0; }

// Move i of the task as "rapid X Y Z" or "feed X Y Z", to its end.
std::string Move(const TTask& task, int i)
{
    const TPointEx end = End(task, i);
    char text[96];
    std::snprintf(text, sizeof text, "%s %g %g %g", Rapid(task, i) ? "rapid" : "feed", end.x, end.y, end.z);
    return text;
}

// Whether the point lies at (x, y, z).
::testing::AssertionResult At(const TPointEx& p, double x, double y, double z)
{
    if (std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && std::fabs(p.z - z) < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", " << p.z << ") is not (" << x << ", "
                                         << y << ", " << z << ")";
}

constexpr double Offset = 7.5 * 0.70710678118654752;  // the tip offset on the plane z = x

} // namespace

TEST(MeshPath, StripsSampledAlongTheirColumns)
{
    struct Case {
        const char* what;
        TPointsArray grid;
        bool closed;
        std::size_t rows;
        double firstStep;  // from the first tip to the second, along the column
        TPointEx offset;   // tip minus the surface point it belongs to
        Height z;
    };
    const Height slope = [](double x, double) { return x; };
    const Case cases[] = {
        // Every normal is (0, 0, 1): the tips lie on the columns; 0.1 of a
        // segment of 3 is a chord of 0.3, well within the limits.
        {"flat grid", Grid(3, 4, 1.0), false, 3, 0.3, {0, 0, 0}, Flat},
        // 0.1 of a straight segment of 30 is a chord of 3.0, a scallop above
        // 0.1; shrunk once, 0.075 gives 2.25.
        {"straight segment of 30", Grid(2, 4, 10.0), false, 2, 2.25, {0, 0, 0}, Flat},
        // The normal (-0.7071, 0, 0.7071) puts the tip at the surface point
        // plus (-5.3033, 0, -2.1967).
        {"plane z = x", Grid(2, 4, 10.0, slope), false, 2, 2.25, {-Offset, 0, Offset - 7.5}, slope},
        // Open: one tip row per column; closed: one more, on the first
        // column again, past the closing strip.
        {"closed", Grid(3, 4, 1.0), true, 4, 0.3, {0, 0, 0}, Flat},
        {"closed, two columns", Grid(2, 4, 1.0), true, 2, 0.3, {0, 0, 0}, Flat},
    };
    for (const Case& c : cases) {
        TMesh mesh;
        mesh.grid = c.grid;
        mesh.closed = c.closed;
        PathTask task;
        ASSERT_EQ(mesh.BuildToolPath(task, 100), TMeshPathResult::Built) << c.what;
        EXPECT_EQ(mesh.degree, 3) << c.what;
        ASSERT_EQ(mesh.tipRows.size(), c.rows) << c.what;
        const TPoints& first = mesh.tipRows[0];
        ASSERT_GE(first.size(), 2u) << c.what;
        EXPECT_NEAR(first[1].y - first[0].y, c.firstStep, 1e-9) << c.what;
        for (std::size_t r = 0; r < c.rows; ++r) {
            // Row r lies on column r; a closed mesh's last row on column 0.
            const double x = mesh.grid[r % mesh.grid.size()][0].x;
            for (const TPointEx& tip : mesh.tipRows[r]) {
                EXPECT_NEAR(tip.x - c.offset.x, x, 1e-4) << c.what << " row " << r;
                EXPECT_NEAR(tip.z - c.offset.z, c.z(x, tip.y), 1e-4) << c.what << " row " << r;
            }
        }
        EXPECT_EQ(mesh.longestTipRow, first.size()) << c.what;
    }
}

TEST(MeshPath, SideStepShrinksUntilTheScallopIsSmallEnough)
{
    TMesh mesh;
    for (int i = 0; i < 4; ++i) {
        mesh.controlA[std::size_t(i)] = TPointEx(0, 10.0 * i, 0);
        mesh.controlB[std::size_t(i)] = TPointEx(10, 10.0 * i, 0);
    }
    EXPECT_DOUBLE_EQ(mesh.SideStep(15, 0.1, 0.0, 0.0), 0.1 * 0.75);
    // The step reaches 1.0 and no further.
    EXPECT_DOUBLE_EQ(mesh.SideStep(15, 0.1, 0.96, 0.0), 1.0 - 0.96);
    // Short segment: the first step stands.
    for (int i = 0; i < 4; ++i) mesh.controlA[std::size_t(i)] = mesh.controlB[std::size_t(i)] = TPointEx(0, i, 0);
    EXPECT_DOUBLE_EQ(mesh.SideStep(15, 0.1, 0.0, 0.0), 0.1);
    // A strip of no length at all ends its steps too.
    for (int i = 0; i < 4; ++i) mesh.controlA[std::size_t(i)] = mesh.controlB[std::size_t(i)] = TPointEx(5, 5, 5);
    EXPECT_DOUBLE_EQ(mesh.SideStep(15, 0.1, 0.0, 0.0), 0.1);
}

TEST(MeshPath, PassesRunAcrossTheRowsAlternately)
{
    TMesh mesh;
    mesh.tipRows = {Grid(1, 5, 1.0)[0], Grid(2, 5, 1.0)[1]};
    mesh.BuildPasses();
    ASSERT_EQ(mesh.passes.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const TPoints& pass = mesh.passes[i];
        ASSERT_EQ(pass.size(), 11u) << i;
        // Passes 0, 2, 4 from row 0 to row 1, passes 1 and 3 back.
        const double from = i % 2 == 0 ? 0.0 : 1.0;
        EXPECT_DOUBLE_EQ(pass.front().x, from) << i;
        EXPECT_DOUBLE_EQ(pass.back().x, 1.0 - from) << i;
        EXPECT_DOUBLE_EQ(pass[5].x, 0.5) << i;
        for (const TPointEx& p : pass) EXPECT_DOUBLE_EQ(p.y, double(i)) << i;
    }

    // Rows of unequal length: past its end the shorter row stands at its
    // last point, so every pass still crosses both rows.
    mesh.tipRows = {Grid(1, 5, 1.0)[0], Grid(2, 3, 1.0)[1]};
    mesh.BuildPasses();
    ASSERT_EQ(mesh.passes.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const TPoints& pass = mesh.passes[i];
        ASSERT_EQ(pass.size(), 11u) << i;
        const TPointEx& onFirst = i % 2 == 0 ? pass.front() : pass.back();
        const TPointEx& onSecond = i % 2 == 0 ? pass.back() : pass.front();
        EXPECT_TRUE(At(onFirst, 0, double(i), 0)) << i;
        EXPECT_TRUE(At(onSecond, 1, double(std::min<std::size_t>(i, 2)), 0)) << i;
    }
    // A pair with an empty row adds nothing.
    mesh.tipRows = {Grid(1, 5, 1.0)[0], {}, Grid(3, 5, 1.0)[2]};
    mesh.BuildPasses();
    ASSERT_EQ(mesh.passes.size(), 5u);
    for (const TPoints& pass : mesh.passes) EXPECT_TRUE(pass.empty());
}

// Segment k takes points 3k ... 3k + 3; where fewer points are left the
// last segment is shorter (a quadratic on three points, a line on two), so
// every row runs to its column's last point, and nothing past it is read
// (the sanitizer run checks the reading).
TEST(MeshPath, EveryColumnIsSampledToItsLastPoint)
{
    for (int m = 2; m <= 13; ++m) {
        TMesh mesh;
        mesh.grid = Grid(3, m, 1.0);
        PathTask task;
        ASSERT_EQ(mesh.BuildToolPath(task, 5), TMeshPathResult::Built) << m;
        EXPECT_EQ(mesh.degree, (m - 1) % 3 == 0 ? 3 : (m - 1) % 3) << m;
        for (std::size_t r = 0; r < mesh.tipRows.size(); ++r) {
            const TPoints& row = mesh.tipRows[r];
            ASSERT_GE(row.size(), 2u) << m;
            EXPECT_DOUBLE_EQ(row.front().y, 0.0) << m;
            EXPECT_NEAR(row.back().y, m - 1.0, 1e-9) << m;
            for (std::size_t k = 1; k < row.size(); ++k) {
                EXPECT_GT(row[k].y, row[k - 1].y) << m << " row " << r << " point " << k;
                EXPECT_DOUBLE_EQ(row[k].x, double(r)) << m;
            }
        }
        // The last pass runs along the far end of the columns.
        for (const TPointEx& p : mesh.passes.back()) EXPECT_NEAR(p.y, m - 1.0, 1e-9) << m;
    }
    // An incomplete grid: each pair of columns is bounded by its shorter
    // column.
    TMesh mesh;
    mesh.grid = Grid(4, 7, 1.0);
    for (std::size_t c : {2u, 3u}) {
        mesh.grid[c].pop_back();
        mesh.grid[c].shrink_to_fit();
    }
    PathTask task;
    ASSERT_EQ(mesh.BuildToolPath(task, 5), TMeshPathResult::Built);
    ASSERT_EQ(mesh.tipRows.size(), 4u);
    EXPECT_NEAR(mesh.tipRows[0].back().y, 6.0, 1e-9);
    for (std::size_t r : {1u, 2u, 3u}) EXPECT_NEAR(mesh.tipRows[r].back().y, 5.0, 1e-9) << r;
}

TEST(MeshPath, SegmentsOfLowerDegreeFollowTheirBezier)
{
    TMesh mesh;
    // A quadratic over (0, 0, 0), (0, 1, 2), (0, 2, 0) beside the same one
    // a unit along X: the middle is (0, 1, 1), the surface there level.
    mesh.degree = 2;
    mesh.controlA = {TPointEx(0, 0, 0), TPointEx(0, 1, 2), TPointEx(0, 2, 0), TPointEx(9, 9, 9)};
    mesh.controlB = {TPointEx(1, 0, 0), TPointEx(1, 1, 2), TPointEx(1, 2, 0), TPointEx(9, 9, 9)};
    EXPECT_TRUE(At(mesh.SurfacePoint(0.5, 0.0), 0, 1, 1));
    EXPECT_TRUE(At(mesh.SurfacePoint(0.5, 0.5), 0.5, 1, 1));
    TPointEx n;
    ASSERT_TRUE(mesh.SurfaceNormal(0.5, 0.0, n));
    EXPECT_NEAR(n.x, 0, 1e-12);
    EXPECT_NEAR(n.y, 0, 1e-12);
    EXPECT_NEAR(n.z, 1, 1e-12);
    // A line on the plane z = x: every point on it, the normal that of the plane.
    mesh.degree = 1;
    mesh.controlA = {TPointEx(0, 0, 0), TPointEx(0, 2, 0), TPointEx(9, 9, 9), TPointEx(9, 9, 9)};
    mesh.controlB = {TPointEx(1, 0, 1), TPointEx(1, 2, 1), TPointEx(9, 9, 9), TPointEx(9, 9, 9)};
    EXPECT_TRUE(At(mesh.SurfacePoint(0.25, 0.5), 0.5, 0.5, 0.5));
    ASSERT_TRUE(mesh.SurfaceNormal(0.25, 0.5, n));
    EXPECT_NEAR(n.x, -0.70710678, 1e-8);
    EXPECT_NEAR(n.y, 0, 1e-12);
    EXPECT_NEAR(n.z, 0.70710678, 1e-8);
}

TEST(MeshPath, NoPathFromAGridTooSmall)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TPointsArray withNan = Grid(2, 4, 1.0);
    withNan[1][2].z = nan;
    TPointsArray oneShort = Grid(3, 5, 1.0);
    oneShort[2].resize(1);
    struct Case {
        const char* what;
        TPointsArray grid;
    };
    const Case cases[] = {
        {"no grid (as read from a drawing file)", {}},
        {"one column", Grid(1, 10, 1.0)},
        {"columns of one point", Grid(5, 1, 1.0)},
        {"a column of one point", oneShort},
        {"a coordinate that is no number", withNan},
    };
    for (const Case& c : cases) {
        TMesh mesh;
        mesh.grid = c.grid;
        PathTask task;
        EXPECT_EQ(mesh.BuildToolPath(task, 5), TMeshPathResult::NoGrid) << c.what;
        EXPECT_EQ(task.GetElementCount(), 0) << c.what;
    }
}

// Along a pass, and from one pass to the next where the zig-zag turns, the
// cut feeds; any other point (past a pair of rows that gave nothing, or a
// pass that does not begin beside the last one's end) is reached up at the
// clear level, across, down at rapid to the clearance and on at the feed,
// never by a feed through the part nor from the clear level.
TEST(MeshPath, PointsTheCutDoesNotLeadToAreReachedFromAbove)
{
    struct Case {
        const char* what;
        std::vector<double> rows;  // the X of each row of three points, NaN for an empty row
        std::vector<std::string> afterFirstStrip;
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"every row sampled", {0, 1}, {"feed 1 1 0", "feed 0.9 1 0", "feed 0.8 1 0", "feed 0.7 1 0"}},
        {"a pair of rows that gave nothing",
         {0, 1, none, 3, 4},
         {"rapid 1 0 20", "rapid 3 0 20", "rapid 3 0 2", "feed 3 0 0"}},
        {"a pass beginning on another row", {0, 1, none}, {"rapid 1 0 20", "rapid 1 1 20", "rapid 1 1 2", "feed 1 1 0"}},
    };
    for (const Case& c : cases) {
        TMesh mesh;
        for (double x : c.rows) {
            TPoints tips;
            if (!std::isnan(x))
                for (int k = 0; k < 3; ++k) tips.emplace_back(x, k, 0);
            mesh.tipRows.push_back(tips);
        }
        mesh.BuildPasses();
        PathTask task;
        mesh.AppendPasses(task, 20, 2);
        const int count = task.GetElementCount();
        ASSERT_GT(count, 16) << c.what;
        EXPECT_EQ(Move(task, 0), "rapid 0 0 20") << c.what;
        EXPECT_EQ(Move(task, 1), "rapid 0 0 2") << c.what;
        EXPECT_EQ(Move(task, 2), "feed 0 0 0") << c.what;
        EXPECT_EQ(Move(task, 12), "feed 1 0 0") << c.what;
        EXPECT_EQ(std::vector<std::string>({Move(task, 13), Move(task, 14), Move(task, 15), Move(task, 16)}),
                  c.afterFirstStrip)
            << c.what;
        EXPECT_TRUE(Rapid(task, count - 1)) << c.what;
        EXPECT_DOUBLE_EQ(End(task, count - 1).z, 20) << c.what;
        // No feed moves further in the plane than one step along a row.
        for (int i = 1; i < count; ++i)
            if (!Rapid(task, i)) {
                const TPointEx a = End(task, i - 1), b = End(task, i);
                EXPECT_LE(std::hypot(b.x - a.x, b.y - a.y), 1.0 + 1e-9) << c.what << " " << Move(task, i);
            }
    }
}

TEST(MeshPath, ClosedMeshCrossesEveryStripOnce)
{
    TMesh mesh;
    mesh.grid = Grid(4, 4, 1.0);
    mesh.closed = true;
    PathTask task;
    ASSERT_EQ(mesh.BuildToolPath(task, 5), TMeshPathResult::Built);
    ASSERT_EQ(mesh.tipRows.size(), 5u);
    // Pass 0 crosses strips 0-1, 1-2, 2-3 and the closing strip 3-0.
    const TPoints& pass = mesh.passes[0];
    ASSERT_EQ(pass.size(), 44u);
    const double from[] = {0, 1, 2, 3}, to[] = {1, 2, 3, 0};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(pass[11 * k].x, from[k]) << k;
        EXPECT_DOUBLE_EQ(pass[11 * k + 10].x, to[k]) << k;
    }
}

TEST(MeshPath, RapidToTheClearLevelFirstAndLastAndNoMoveOfNoLength)
{
    TMesh mesh;
    mesh.grid = Grid(3, 7, 2.0);
    PathTask task;
    ASSERT_EQ(mesh.BuildToolPath(task, 20), TMeshPathResult::Built);
    const int count = task.GetElementCount();
    ASSERT_GT(count, 4);
    const TPointEx first = mesh.passes[0].front();
    EXPECT_TRUE(Rapid(task, 0));
    EXPECT_DOUBLE_EQ(End(task, 0).x, first.x);
    EXPECT_DOUBLE_EQ(End(task, 0).y, first.y);
    EXPECT_DOUBLE_EQ(End(task, 0).z, 20);
    // Down at rapid to the clearance over the flat grid, then at the feed.
    EXPECT_TRUE(Rapid(task, 1));
    EXPECT_DOUBLE_EQ(End(task, 1).x, first.x);
    EXPECT_DOUBLE_EQ(End(task, 1).y, first.y);
    EXPECT_DOUBLE_EQ(End(task, 1).z, TMesh::Clearance);
    EXPECT_FALSE(Rapid(task, 2));
    EXPECT_DOUBLE_EQ(End(task, 2).z, first.z);
    EXPECT_DOUBLE_EQ(task.GetElement(2)->feed, 800.0);
    EXPECT_TRUE(Rapid(task, count - 1));
    EXPECT_DOUBLE_EQ(End(task, count - 1).z, 20);
    EXPECT_DOUBLE_EQ(End(task, count - 1).x, End(task, count - 2).x);
    EXPECT_DOUBLE_EQ(End(task, count - 1).y, End(task, count - 2).y);
    // Junction points come twice in the passes but once in the path.
    std::size_t passPoints = 0;
    for (const TPoints& pass : mesh.passes) passPoints += pass.size();
    EXPECT_LT(std::size_t(count), passPoints + 3);
    for (int i = 1; i < count; ++i) {
        const TPointEx a = End(task, i - 1), b = End(task, i);
        EXPECT_GT(std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z), 0.001) << i;
        if (i > 2 && i < count - 1) {
            EXPECT_FALSE(Rapid(task, i)) << i;
        }
    }

    // A surface that reaches near the safety level raises the rapids to its
    // clearance over its highest point, and feeds from there.
    TMesh high;
    high.grid = Grid(2, 4, 10.0, [](double x, double) { return x; });
    PathTask above;
    ASSERT_EQ(high.BuildToolPath(above, 5), TMeshPathResult::Built);
    EXPECT_DOUBLE_EQ(End(above, 0).z, 10.0 + TMesh::Clearance);
    EXPECT_FALSE(Rapid(above, 1));
    EXPECT_DOUBLE_EQ(End(above, above.GetElementCount() - 1).z, 10.0 + TMesh::Clearance);
}

TEST(MeshPath, EveryNormalOfSomeLengthIsMadeUnit)
{
    // A small strip on the plane z = x: its normals are far shorter than
    // the old cut-off, and the tip still stands a radius off the surface.
    TMesh small;
    small.grid = Grid(2, 4, 0.001, [](double x, double) { return x; });
    PathTask task;
    ASSERT_EQ(small.BuildToolPath(task, 5), TMeshPathResult::Built);
    for (const TPointEx& tip : small.tipRows[0]) {
        EXPECT_NEAR(tip.x, -Offset, 1e-6);
        EXPECT_NEAR(tip.z, Offset - 7.5, 1e-6);
    }

    // Where the strip has no normal (its column's first two points meet),
    // the neighbouring point's stands in.
    TMesh pole;
    pole.grid = Grid(2, 4, 10.0, [](double x, double) { return x; });
    pole.grid[0][1] = pole.grid[0][0];
    PathTask poleTask;
    ASSERT_EQ(pole.BuildToolPath(poleTask, 5), TMeshPathResult::Built);
    const TPointEx tip = pole.tipRows[0][0];
    EXPECT_NEAR(tip.x, -Offset, 1e-6);
    EXPECT_NEAR(tip.y, 0, 1e-6);
    EXPECT_NEAR(tip.z, Offset - 7.5, 1e-6);
}

TEST(MeshPath, NormalPointsUpAndIsUnit)
{
    TMesh mesh;
    for (int i = 0; i < 4; ++i) {
        mesh.controlA[std::size_t(i)] = TPointEx(0, 10.0 * i, 0);
        mesh.controlB[std::size_t(i)] = TPointEx(10, 10.0 * i, 10);
    }
    TPointEx n;
    ASSERT_TRUE(mesh.SurfaceNormal(0.5, 0.5, n));
    EXPECT_NEAR(n.x, -0.70710678, 1e-8);
    EXPECT_NEAR(n.y, 0, 1e-12);
    EXPECT_NEAR(n.z, 0.70710678, 1e-8);
    // The columns the other way round give the same upward normal.
    std::swap(mesh.controlA, mesh.controlB);
    ASSERT_TRUE(mesh.SurfaceNormal(0.5, 0.5, n));
    EXPECT_NEAR(n.z, 0.70710678, 1e-8);
    // A strip collapsed to a line has none.
    mesh.controlB = mesh.controlA;
    EXPECT_FALSE(mesh.SurfaceNormal(0.5, 0.5, n));
}

TEST(MeshPath, TraceFilesAndSideStepLinesOnlyWhenAsked)
{
    // Unasked: nothing in the current folder, nothing on standard output.
    testsupport::TempDir cwd;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(cwd.Path());
    {
        TMesh mesh;
        mesh.grid = Grid(2, 4, 1.0);
        PathTask task;
        testing::internal::CaptureStdout();
        mesh.BuildToolPath(task, 5);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_FALSE(std::filesystem::exists(cwd.File("tip.txt")));
        EXPECT_FALSE(std::filesystem::exists(cwd.File("gl.txt")));
    }
    std::filesystem::current_path(old);

    testsupport::TraceFolder folder;
    TMesh mesh;
    mesh.grid = Grid(2, 4, 1.0);
    PathTask task;
    testing::internal::CaptureStdout();
    mesh.BuildToolPath(task, 5);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("--->Side step returned = 0.100000\n"), std::string::npos) << out;
    const std::string tip = folder.Read("tip.txt");
    EXPECT_EQ(tip.rfind("N1 X0.000000 Y0.000000 Z0.000000\nN1 X0.000000 Y1.000000 Z0.000000\n"
                        "N1 X1.000000 Y0.000000 Z0.000000\nN1 X1.000000 Y1.000000 Z0.000000\n//t = 0.000000\n",
                        0),
              0u)
        << tip;
    EXPECT_NE(tip.find("//t = 1.000000\n"), std::string::npos);
    const std::string gl = folder.Read("gl.txt");
    EXPECT_EQ(gl.rfind("//dir = 1\nglBegin(GL_LINE_STRIP);\n//dir = 1\n//pt = (0.000000, 0.000000, 0.000000);\n"
                       "//pt1 = (1.000000, 0.000000, 0.000000);\nglVertex3f(0.000000, 0.000000, 0.000000);\n",
                       0),
              0u)
        << gl;
    EXPECT_NE(gl.find("glEnd();\n"), std::string::npos);
}
