// A mesh saved in the native drawing file and read back gets its point grid,
// grid size and closed flag again from its tops and faces, which the file
// keeps, so that a mesh task cuts the same path as before the save; the file
// itself is written as before. A mesh whose faces are not those of a grid (a
// polyface mesh, a mesh without faces, faces out of their order) has none.
#include "DxfTestSupport.h"
#include "QrxTestDrawing.h"

#include "drawfiles/MeshGridRecovery.h"
#include "drawfiles/QrxWriter.h"
#include "geometry/LineObject.h"
#include "tasks/MeshTask.h"

#include <cmath>
#include <memory>

using dxftest::Groups;
using testsupport::TempDir;

namespace {

// A polygon mesh POLYLINE of M x N vertices over a bent surface, of which
// only the first `given` vertices are written (all when -1).
Groups PolygonMesh(int flags, int M, int N, int given = -1)
{
    Groups groups = {{0, "POLYLINE"}, {8, "Surface"}, {66, "1"}, {70, std::to_string(flags)},
                     {71, std::to_string(M)}, {72, std::to_string(N)}};
    for (int i = 0; i < (given < 0 ? M * N : given); ++i) {
        const int m = i / N, n = i % N;
        const double z = 0.125 * m * n + 3 * std::sin(0.7 * n) - 0.3 * m;
        groups.insert(groups.end(), {{0, "VERTEX"}, {10, std::to_string(12.5 * n)}, {20, std::to_string(9 * m)},
                                     {30, std::to_string(z)}, {70, "64"}});
    }
    groups.push_back({0, "SEQEND"});
    return groups;
}

// The grids' columns point by point, exactly.
void ExpectSameGrid(const TPointsArray& a, const TPointsArray& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t c = 0; c < a.size(); ++c) {
        ASSERT_EQ(a[c].size(), b[c].size()) << c;
        for (std::size_t k = 0; k < a[c].size(); ++k) {
            EXPECT_EQ(a[c][k].x, b[c][k].x) << c << " " << k;
            EXPECT_EQ(a[c][k].y, b[c][k].y) << c << " " << k;
            EXPECT_EQ(a[c][k].z, b[c][k].z) << c << " " << k;
        }
    }
}

// The drawing of the DXF text, saved and read back; the saved text.
struct RoundTrip {
    explicit RoundTrip(const std::string& dxf)
    {
        dxftest::InTempFolder folder;
        std::string error;
        EXPECT_TRUE(dxftest::Read(folder.Write("mesh.dxf", dxf), original, &error)) << error;
        saved = FormatQrxDrawing(original);
        EXPECT_EQ(qrxtest::ReadInto(reread, dir.Write("mesh.qrx", saved)), "");
    }
    TempDir dir;
    TDrawDocument original, reread;
    std::string saved;
};

// The path of a new mesh task on the mesh: the ends of its moves.
std::vector<TPointEx> PathOf(TMesh& mesh, TDrawDocument& drawing)
{
    TMeshTask task("Surface", "", &mesh, &drawing);
    task.BuildPath();
    std::vector<TPointEx> ends;
    for (int i = 0; i < task.GetElementCount(); ++i)
        if (const auto* line = dynamic_cast<const TLineObject*>(task.GetElement(i))) ends.push_back(line->end);
    return ends;
}

} // namespace

TEST(QrxMeshGrid, PolygonMeshesGetTheirGridBack)
{
    struct Case {
        const char* what;
        int flags, M, N;
        int given = -1;
    };
    const Case cases[] = {
        {"open", 16, 3, 4},
        {"closed in N", 48, 3, 4},
        {"closed in M", 17, 5, 4},
        {"closed both ways", 49, 3, 4},
        {"closed in M, two columns", 17, 7, 2},
        {"two by two", 16, 2, 2},
        {"long columns", 16, 13, 5},
        {"last row cut short", 16, 4, 4, 14},
        {"last row cut short, closed in M", 17, 4, 3, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundTrip trip(dxftest::EntitiesDxf(PolygonMesh(c.flags, c.M, c.N, c.given)));
        ASSERT_EQ(trip.reread.Meshes.size(), 1u);
        const TMesh& before = *trip.original.Meshes[0];
        const TMesh& after = *trip.reread.Meshes[0];
        ASSERT_FALSE(before.grid.empty());
        ExpectSameGrid(after.grid, before.grid);
        EXPECT_EQ(after.N, before.N);
        EXPECT_EQ(after.gridTopCount, before.gridTopCount);
        EXPECT_EQ(after.closed, before.closed);
        EXPECT_EQ(after.M, before.M);
        // The file is as it was.
        EXPECT_EQ(FormatQrxDrawing(trip.reread), trip.saved);
    }
}

// The mesh tasks of an open mesh and of meshes closed in one direction cut
// the same path after the save as before it.
TEST(QrxMeshGrid, ReopenedMeshCutsThePathItCutBeforeTheSave)
{
    for (const int flags : {16, 17, 48}) {
        SCOPED_TRACE(flags);
        RoundTrip trip(dxftest::EntitiesDxf(PolygonMesh(flags, 10, 5)));
        ASSERT_EQ(trip.reread.Meshes.size(), 1u);
        const std::vector<TPointEx> before = PathOf(*trip.original.Meshes[0], trip.original);
        ASSERT_GT(before.size(), 100u);
        const std::vector<TPointEx> after = PathOf(*trip.reread.Meshes[0], trip.reread);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            ASSERT_LT(TPointEx::Length(after[i] - before[i]), 1e-9) << i;
    }
}

TEST(QrxMeshGrid, FacesThatAreNoGridGiveNone)
{
    // The polyface pyramid, and a polyface mesh of edges alone.
    {
        RoundTrip trip(testsupport::TempDir::Read(dxftest::DataFile("polyface.dxf")));
        ASSERT_EQ(trip.reread.Meshes.size(), 1u);
        EXPECT_EQ(trip.reread.Meshes[0]->faces.Count(), 5);
        EXPECT_TRUE(trip.reread.Meshes[0]->grid.empty());
        EXPECT_TRUE(PathOf(*trip.reread.Meshes[0], trip.reread).empty());
    }
    {
        Groups edges = {{0, "POLYLINE"}, {70, "64"}};
        for (int i = 0; i < 4; ++i)
            edges.insert(edges.end(), {{0, "VERTEX"}, {10, std::to_string(i)}, {20, std::to_string(i % 2)}, {70, "192"}});
        edges.insert(edges.end(), {{0, "VERTEX"}, {70, "128"}, {71, "1"}, {72, "2"}, {0, "SEQEND"}});
        RoundTrip trip(dxftest::EntitiesDxf(edges));
        ASSERT_EQ(trip.reread.Meshes.size(), 1u);
        EXPECT_EQ(trip.reread.Meshes[0]->tops.size(), 4u);
        EXPECT_TRUE(trip.reread.Meshes[0]->grid.empty());
    }
    // A grid's faces out of their order, or one of them changed, give no
    // grid: the faces must be those the grid was cut into.
    RoundTrip trip(dxftest::EntitiesDxf(PolygonMesh(16, 3, 4)));
    TMesh& mesh = *trip.reread.Meshes[0];
    ASSERT_FALSE(mesh.grid.empty());
    const auto copy = [&](std::initializer_list<int> faces) {
        auto made = std::make_unique<TMesh>();
        made->tops = mesh.tops;
        made->topCount = mesh.topCount;
        for (int i : faces) made->faces.Add(mesh.faces[i]);
        return made;
    };
    const auto swapped = copy({1, 0, 2, 3, 4, 5});
    EXPECT_FALSE(RecoverMeshGrid(*swapped));
    EXPECT_TRUE(swapped->grid.empty());
    const auto moved = copy({0, 1, 2, 3, 4, 5});
    ASSERT_TRUE(RecoverMeshGrid(*moved));
    moved->grid.clear();
    moved->tops[6].z += 0.5;
    EXPECT_FALSE(RecoverMeshGrid(*moved));
    EXPECT_TRUE(moved->grid.empty());
    TMesh noTops;
    noTops.faces.Add(mesh.faces[0]);
    EXPECT_FALSE(RecoverMeshGrid(noTops));
}
