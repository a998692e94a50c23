// DXF polygon and polyface meshes: the faces cut from the grid, open and
// closed, the tops with the faces around them and their normals, the face
// entities, the point grid, polyface faces by vertex number, and the trace
// files.
#include "DxfTestSupport.h"
#include "tests/support/TraceFolder.h"

#include "drawfiles/DxfMesh.h"
#include "tasks/Mesh.h"

#include <cmath>

using namespace dxftest;

namespace {

using Table = std::vector<std::vector<int>>;

// A polygon mesh POLYLINE of M x N vertices, v(m, n) = (10 n, 10 m, m n).
Groups PolygonMesh(int flags, int M, int N, const Groups& extra = {})
{
    Groups groups = {{0, "POLYLINE"}, {8, "Surface"}, {66, "1"}, {70, std::to_string(flags)},
                     {71, std::to_string(M)}, {72, std::to_string(N)}};
    groups.insert(groups.end(), extra.begin(), extra.end());
    for (int m = 0; m < M; ++m)
        for (int n = 0; n < N; ++n)
            groups.insert(groups.end(), {{0, "VERTEX"}, {10, std::to_string(10 * n)}, {20, std::to_string(10 * m)},
                                         {30, std::to_string(m * n)}, {70, "64"}});
    groups.push_back({0, "SEQEND"});
    return groups;
}

// The faces of each top, in top order, as recorded in T1 ... T4.
Table FacesOfTops(const TMesh& mesh)
{
    Table table;
    for (const TTopData& top : mesh.tops) {
        std::vector<int> faces;
        for (int face : top.faces)
            if (face != -1) faces.push_back(face);
        table.push_back(faces);
    }
    return table;
}

class DxfMesh : public testing::Test {
protected:
    // Reads the entities into the drawing, in the test's own folder.
    void ReadEntities(const Groups& entities)
    {
        ASSERT_TRUE(Read(folder.Write("mesh.dxf", EntitiesDxf(entities)), drawing));
    }
    InTempFolder folder;
    TDrawDocument drawing;
};

} // namespace

TEST_F(DxfMesh, OpenThreeByFourMesh)
{
    ASSERT_TRUE(Read(DataFile("mesh3x4.dxf"), drawing));
    ASSERT_EQ(drawing.Meshes.size(), 1u);
    const TMesh& mesh = *drawing.Meshes[0];
    EXPECT_FALSE(mesh.closed);
    EXPECT_EQ(mesh.topCount, 12);
    ASSERT_EQ(mesh.faceList.size(), 6u);
    // Faces run row pair by row pair; each lists its corner tops.
    const Table cornerTops = {{1, 2, 5, 6}, {2, 3, 6, 7}, {3, 4, 7, 8}, {5, 6, 9, 10}, {6, 7, 10, 11}, {7, 8, 11, 12}};
    for (std::size_t f = 0; f < 6; ++f) {
        EXPECT_EQ(mesh.faceList[f].number, int(f) + 1);
        EXPECT_EQ(std::vector<int>(mesh.faceList[f].tops.begin(), mesh.faceList[f].tops.end()), cornerTops[f]);
    }
    const Table expected = {{1}, {1, 2}, {2, 3}, {3}, {1, 4}, {1, 2, 4, 5}, {2, 3, 5, 6}, {3, 6}, {4}, {4, 5}, {5, 6}, {6}};
    EXPECT_EQ(FacesOfTops(mesh), expected);
    // The far corner has the last face alone, and its normal.
    const TTopData& last = mesh.Top(12);
    EXPECT_EQ(last.faceCount, 1);
    EXPECT_EQ(last.faces[0], 6);
    EXPECT_NEAR(last.nx, mesh.faceList[5].normal.x, 1e-12);
    EXPECT_NEAR(last.nz, mesh.faceList[5].normal.z, 1e-12);

    // The first face (0,0,0), (10,0,0), (0,10,0), (10,10,1): its normal
    // from the first three corners is (0,0,1) up to sign.
    const TPointEx& n1 = mesh.faceList[0].normal;
    EXPECT_NEAR(std::fabs(n1.z), 1, 1e-12);
    // A top's normal is the average of its faces' normals.
    const TTopData& middle = mesh.Top(6);
    double sumX = 0;
    for (int face : {1, 2, 4, 5}) sumX += mesh.faceList[face - 1].normal.x;
    EXPECT_NEAR(middle.nx, sumX / 4, 1e-12);

    // Every face is an entity of the drawing on the polyline's layer, and
    // knows its mesh.
    ASSERT_EQ(mesh.faces.Count(), 6);
    const auto faces = All<TFaceEntity>(drawing);
    ASSERT_EQ(faces.size(), 6u);
    for (const TFaceEntity* face : faces) {
        EXPECT_EQ(face->mesh, &mesh);
        EXPECT_EQ(face->layer->name, "Surface");
    }
    // Its outline runs round the face.
    ExpectPoint(faces[0]->P0(), 0, 0, 0);
    ExpectPoint(faces[0]->P1(), 10, 0, 0);
    ExpectPoint(faces[0]->P2(), 10, 10, 1);
    ExpectPoint(faces[0]->P3(), 0, 10, 0);

    // The point grid: 4 columns of 3 points; column 1 is (10, 0 ... 20).
    EXPECT_EQ(mesh.M, 3);
    EXPECT_EQ(mesh.N, 4);
    ASSERT_EQ(mesh.grid.size(), 4u);
    ASSERT_EQ(mesh.grid[1].size(), 3u);
    ExpectPoint(mesh.grid[1][2], 10, 20, 2);
}

TEST_F(DxfMesh, ClosedMeshesGetTheirClosingFaces)
{
    struct Case {
        int flags;
        std::size_t faces;
    };
    // Closed in N: one more face per row pair; in M: one more row of faces;
    // both: also the face joining the four corners.
    for (const Case& c : {Case{16, 6}, Case{48, 8}, Case{17, 9}, Case{49, 12}}) {
        SCOPED_TRACE(c.flags);
        const auto faces = CutMeshGrid(
            [] {
                std::vector<TPointEx> v;
                for (int m = 0; m < 3; ++m)
                    for (int n = 0; n < 4; ++n) v.emplace_back(10 * n, 10 * m, 0);
                return v;
            }(),
            3, 4, c.flags);
        EXPECT_EQ(faces.size(), c.faces);
    }
    ReadEntities(PolygonMesh(49, 3, 4));
    const TMesh& mesh = *drawing.Meshes[0];
    EXPECT_TRUE(mesh.closed);
    ASSERT_EQ(mesh.faceList.size(), 12u);
    // On a mesh closed both ways every top has four faces.
    for (const TTopData& top : mesh.tops) EXPECT_EQ(top.faceCount, 4) << top.number;
    // The corner face joins the last row's ends with the first row's.
    EXPECT_EQ(std::vector<int>(mesh.faceList[11].tops.begin(), mesh.faceList[11].tops.end()),
              (std::vector<int>{12, 9, 4, 1}));
}

TEST_F(DxfMesh, SmoothedMeshIsCutAlongItsFittedVertices)
{
    // Densities 3 x 3 over a 2 x 2 frame: the four control points (vertex
    // flags 80) are left out.
    Groups groups = {{0, "POLYLINE"}, {70, "16"}, {71, "2"}, {72, "2"}, {73, "3"}, {74, "3"}, {75, "6"}};
    for (int i = 0; i < 4; ++i)
        groups.insert(groups.end(), {{0, "VERTEX"}, {10, "99"}, {20, std::to_string(i)}, {70, "80"}});
    for (int m = 0; m < 3; ++m)
        for (int n = 0; n < 3; ++n)
            groups.insert(groups.end(),
                          {{0, "VERTEX"}, {10, std::to_string(n)}, {20, std::to_string(m)}, {70, "64"}});
    groups.push_back({0, "SEQEND"});
    ReadEntities(groups);
    const TMesh& mesh = *drawing.Meshes[0];
    EXPECT_EQ(mesh.topCount, 9);
    EXPECT_EQ(mesh.faceList.size(), 4u);
    EXPECT_EQ(mesh.M, 3);
    EXPECT_EQ(mesh.N, 3);
}

TEST_F(DxfMesh, IncompleteGridUsesItsCompleteRows)
{
    Groups groups = PolygonMesh(16, 3, 4);
    // Drop the last two vertices (each VERTEX is five groups).
    groups.erase(groups.end() - 11, groups.end() - 1);
    ReadEntities(groups);
    const TMesh& mesh = *drawing.Meshes[0];
    EXPECT_EQ(mesh.topCount, 10);
    EXPECT_EQ(mesh.faceList.size(), 3u);
    std::vector<std::size_t> sizes;
    for (const TPoints& column : mesh.grid) sizes.push_back(column.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 3, 2, 2}));
}

// A size larger than the vertices given is no reason to refuse the file:
// the mesh is cut along the rows it has, and a row longer than all the
// vertices gives no face.
TEST_F(DxfMesh, SizeBeyondTheVerticesUsesThoseGiven)
{
    struct Case {
        int code;  // 71 rows, 72 columns
        std::size_t faces;
        std::vector<std::size_t> columns;
    };
    for (const Case& c : {Case{71, 6, {3, 3, 3, 3}}, Case{72, 0, std::vector<std::size_t>(12, 1)}}) {
        SCOPED_TRACE(c.code);
        Groups groups = PolygonMesh(16, 3, 4);
        for (auto& group : groups)
            if (group.first == c.code) group.second = "2000000000";
        TDrawDocument read;
        ASSERT_TRUE(Read(folder.Write("big.dxf", EntitiesDxf(groups)), read));
        ASSERT_EQ(read.Meshes.size(), 1u);
        const TMesh& mesh = *read.Meshes[0];
        EXPECT_EQ(mesh.topCount, 12);
        EXPECT_EQ(mesh.faceList.size(), c.faces);
        std::vector<std::size_t> sizes;
        for (const TPoints& column : mesh.grid) sizes.push_back(column.size());
        EXPECT_EQ(sizes, c.columns);
    }
}

TEST_F(DxfMesh, TwoMeshesEachHaveTheirOwnFaces)
{
    Groups groups = PolygonMesh(16, 3, 4);
    const Groups second = PolygonMesh(16, 2, 2);
    groups.insert(groups.end(), second.begin(), second.end());
    ReadEntities(groups);
    ASSERT_EQ(drawing.Meshes.size(), 2u);
    EXPECT_EQ(drawing.Meshes[0]->faceList.size(), 6u);
    ASSERT_EQ(drawing.Meshes[1]->faceList.size(), 1u);
    EXPECT_EQ(drawing.Meshes[1]->faceList[0].number, 1);
    EXPECT_EQ(drawing.Meshes[1]->faces.Count(), 1);
    EXPECT_EQ(All<TFaceEntity>(drawing).size(), 7u);
}

TEST_F(DxfMesh, PolyfaceFacesComeFromVertexNumbers)
{
    ASSERT_TRUE(Read(DataFile("polyface.dxf"), drawing));
    ASSERT_EQ(drawing.Meshes.size(), 1u);
    const TMesh& mesh = *drawing.Meshes[0];
    // Five vertices; the face records are not tops.
    EXPECT_EQ(mesh.topCount, 5);
    ASSERT_EQ(mesh.faceList.size(), 5u);
    // Four triangles round the apex and the square base.
    EXPECT_EQ(mesh.Top(5).faceCount, 4);
    EXPECT_EQ(mesh.Top(1).faceCount, 3);
    EXPECT_EQ(FacesOfTops(mesh)[4], (std::vector<int>{1, 2, 3, 4}));
    const auto faces = All<TFaceEntity>(drawing);
    ASSERT_EQ(faces.size(), 5u);
    // A triangle repeats its third corner; the base runs round 1, 4, 3, 2.
    ExpectPoint(faces[0]->P0(), 0, 0, 0);
    ExpectPoint(faces[0]->P1(), 10, 0, 0);
    ExpectPoint(faces[0]->P2(), 5, 5, 8);
    ExpectPoint(faces[0]->P3(), 5, 5, 8);
    ExpectPoint(faces[4]->P1(), 0, 10, 0);
    ExpectPoint(faces[4]->P2(), 10, 10, 0);
    ExpectPoint(faces[4]->P3(), 10, 0, 0);
    // A polyface mesh has no grid.
    EXPECT_TRUE(mesh.grid.empty());
}

TEST_F(DxfMesh, TopWithManyFacesRecordsTheFirstFour)
{
    // A fan of six triangles round vertex 1.
    Groups groups = {{0, "POLYLINE"}, {70, "64"}, {71, "7"}, {72, "6"},
                     {0, "VERTEX"},   {10, "0"},  {20, "0"},  {70, "192"}};
    for (int i = 0; i < 6; ++i)
        groups.insert(groups.end(), {{0, "VERTEX"}, {10, std::to_string(std::cos(i))}, {20, std::to_string(std::sin(i))},
                                     {70, "192"}});
    for (int i = 0; i < 6; ++i)
        groups.insert(groups.end(), {{0, "VERTEX"}, {70, "128"}, {71, "1"}, {72, std::to_string(2 + i)},
                                     {73, std::to_string(2 + (i + 1) % 6)}});
    groups.push_back({0, "SEQEND"});
    ReadEntities(groups);
    const TTopData& hub = drawing.Meshes[0]->Top(1);
    EXPECT_EQ(hub.faceCount, 6);
    EXPECT_EQ(std::vector<int>(hub.faces.begin(), hub.faces.end()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_NEAR(hub.nz * hub.nz, 1, 1e-9);
}

TEST_F(DxfMesh, PolyfaceFaceNamingAMissingVertexIsAnError)
{
    const std::string path = folder.Write(
        "bad.dxf", EntitiesDxf({{0, "POLYLINE"}, {70, "64"}, {0, "VERTEX"}, {70, "192"}, {0, "VERTEX"},
                                {10, "1"}, {70, "192"}, {0, "VERTEX"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "9"},
                                {0, "SEQEND"}}));
    std::string error;
    EXPECT_FALSE(Read(path, drawing, &error));
    EXPECT_NE(error.find("the face uses vertex 9, but the mesh has 2 vertices"), std::string::npos) << error;
    EXPECT_TRUE(drawing.Meshes.empty());
}

TEST_F(DxfMesh, TraceFilesShowTheLastMeshInTheTraceFolder)
{
    const testsupport::TraceFolder traces;
    ReadEntities(PolygonMesh(16, 2, 2));
    EXPECT_EQ(traces.Read("Vertices.txt"),
              "DirM0\nDirN0\nX = 0.000000, Y = 0.000000, Z = 0.000000\n"
              "DirN1\nX = 10.000000, Y = 0.000000, Z = 0.000000\n"
              "DirM1\nDirN0\nX = 0.000000, Y = 10.000000, Z = 0.000000\n"
              "DirN1\nX = 10.000000, Y = 10.000000, Z = 1.000000\n");
    const std::string mesh = traces.Read("Mesh.txt");
    EXPECT_EQ(mesh.rfind("\nFace = 0\nX = 0.000000, Y = 0.000000, Z = 0.000000\n", 0), 0u) << mesh;
    EXPECT_NE(mesh.find("T1 = 1, T2 = 2, T3 = 3, T4 = 4 \n"), std::string::npos);
    EXPECT_NE(mesh.find("\nTop = 4\nX = 10.000000, Y = 10.000000, Z = 1.000000\n"), std::string::npos);
    EXPECT_NE(mesh.find("NumFaces = 1, F0 = 1, F1 = -1, F2 = -1, F3 = -1\n"), std::string::npos);
    EXPECT_EQ(traces.Read("Points.txt").rfind("cutterTipArray = 2\n", 0), 0u);
    for (const char* name : {"Vertices.txt", "Mesh.txt", "Points.txt"})
        EXPECT_FALSE(std::filesystem::exists(folder.File(name))) << name;
}

// Without a trace folder, files of the trace names that the user keeps in
// the current folder stay as they were, and no new ones appear.
TEST_F(DxfMesh, NoTraceFilesWithoutATraceFolder)
{
    const std::string own = folder.Write("Mesh.txt", "the user's own");
    ReadEntities(PolygonMesh(16, 2, 2));
    EXPECT_EQ(testsupport::TempDir::Read(own), "the user's own");
    EXPECT_FALSE(std::filesystem::exists(folder.File("Vertices.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("Points.txt")));
}
