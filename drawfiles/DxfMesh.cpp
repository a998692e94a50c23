/*
 * Turns the vertices and face records of one polyline into a mesh with numbered tops, numbered
 * faces, averaged normals and face entities. Vertices are collected first; Build then derives
 * four-cornered faces from the grid or from the vertex numbers, and from there on both kinds of
 * mesh take the same path. Faces and tops refer to each other by numbers that start at 1, so the
 * tops must exist before the faces are linked to them. The normals at the tops are sums while
 * faces are being linked and become averages only near the end of Build.
 */
#include "drawfiles/DxfMesh.h"

#include "drawfiles/DxfGroupReader.h"
#include "drawfiles/DxfImport.h"
#include "geometry/FaceEntity.h"
#include "platform/NumberFormat.h"
#include "platform/TextUtil.h"
#include "platform/TraceFiles.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unordered_map>

namespace {

TEntityData Face(const TPointEx& p0, const TPointEx& p1, const TPointEx& p2, const TPointEx& p3)
{
    TEntityData record;
    record.corners = {p0, p1, p2, p3};
    return record;
}

// (p0 - p1) x (p1 - p2) at unit length; zero for a collapsed face.
TPointEx FaceNormal(const TEntityData& record)
{
    // Only the first three corners count; the fourth has no say, even when the face is not flat.
    // Corners (0,0,0), (1,0,0), (0,1,0) give a = (-1,0,0) and b = (1,-1,0), so the normal is
    // (0,0,1).
    const TPointEx& p0 = record.corners[0];
    const TPointEx& p1 = record.corners[1];
    const TPointEx& p2 = record.corners[2];
    const TPointEx a = p0 - p1, b = p1 - p2;
    const TPointEx n(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    const double length = TPointEx::Length(n);
    return length > 0 ? n / length : TPointEx(0, 0, 0);
}

// Tops are found by their exact point; -0 and 0 are one point.
struct TPointKey {
    double x, y, z;
    bool operator==(const TPointKey&) const = default;
};

struct TPointKeyHash {
    std::size_t operator()(const TPointKey& key) const
    {
        // The coordinates are mixed in one after the other, so their order matters to the hash.
        // The unsigned product is meant to wrap.
        std::size_t hash = 1469598103934665603ull;
        for (double v : {key.x, key.y, key.z}) {
            std::uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
        return hash;
    }
};

// Adding 0.0 turns -0 into 0. The two compare equal but differ in their bits, which the hash
// reads; without this, equal keys could hash differently and a lookup would miss its top.
TPointKey KeyOf(double x, double y, double z) { return {x + 0.0, y + 0.0, z + 0.0}; }

std::string F(double v) { return platform::FormatFloat("0.000000", v); }

} // namespace

std::vector<TEntityData> CutMeshGrid(const std::vector<TPointEx>& vertices, int M, int N, int flags)
{
    std::vector<TEntityData> faces;
    // This test has to stay ahead of the division by N below.
    if (M < 2 || N < 2) return faces;
    // Only complete rows take part.
    const int rows = int(std::min<long long>(M, (long long)(vertices.size() / std::size_t(N))));
    if (rows < 2) return faces;
    const auto v = [&](int m, int n) -> const TPointEx& { return vertices[std::size_t(m) * N + n]; };
    for (int m = 1; m < rows; ++m) {
        for (int n = 0; n + 1 < N; ++n) faces.push_back(Face(v(m - 1, n), v(m - 1, n + 1), v(m, n), v(m, n + 1)));
        if (flags & kMeshClosedN) faces.push_back(Face(v(m - 1, N - 1), v(m - 1, 0), v(m, N - 1), v(m, 0)));
    }
    // The closing faces start at the last complete row, which may come before row M - 1. A 3 x 3
    // grid gives 4 faces when open, 6 when closed in N and 9 when closed both ways.
    if (flags & kPolylineClosed) {
        const int last = rows - 1;
        for (int n = 0; n + 1 < N; ++n) faces.push_back(Face(v(last, n), v(last, n + 1), v(0, n), v(0, n + 1)));
        // Closed both ways: the corner face, or the surface keeps a hole.
        if (flags & kMeshClosedN) faces.push_back(Face(v(last, N - 1), v(last, 0), v(0, N - 1), v(0, 0)));
    }
    return faces;
}

void BuildTops(TMesh& mesh, const std::vector<TPointEx>& vertices)
{
    mesh.tops.clear();
    mesh.tops.reserve(vertices.size());
    for (const TPointEx& p : vertices) {
        TTopData top;
        top.x = p.x;
        top.y = p.y;
        top.z = p.z;
        // The number is the index plus one, in vertex order. Vertices at the same point still get
        // a top each.
        top.number = int(mesh.tops.size()) + 1;
        mesh.tops.push_back(top);
    }
    mesh.topCount = int(mesh.tops.size());
}

// Run BuildTops before each call: the face list is emptied here, but the sums and counts in the
// tops are not, so a second call alone would add to them again.
void BuildFaces(TMesh& mesh, const std::vector<TEntityData>& records)
{
    std::unordered_map<TPointKey, int, TPointKeyHash> firstTop;
    firstTop.reserve(mesh.tops.size());
    // emplace leaves an existing entry alone, so the first top at a point wins. If the last column
    // of a grid repeats the first, the faces on both sides of the seam meet at the same tops, and
    // the later duplicates gather no faces.
    for (const TTopData& top : mesh.tops) firstTop.emplace(KeyOf(top.x, top.y, top.z), top.number);

    mesh.faceList.clear();
    mesh.faceList.reserve(records.size());
    for (const TEntityData& record : records) {
        TFaceData face;
        face.record = record;
        face.number = int(mesh.faceList.size()) + 1;
        face.normal = FaceNormal(record);
        for (int corner = 0; corner < 4; ++corner) {
            const TPointEx& p = record.corners[corner];
            const auto found = firstTop.find(KeyOf(p.x, p.y, p.z));
            // A coordinate that is not a number equals nothing, itself included, so such a corner
            // finds no top and the face goes on without it.
            if (found == firstTop.end()) continue;
            const int number = found->second;
            face.tops[corner] = number;
            // A collapsed face meets a top at two corners: it counts once.
            bool seen = false;
            // With tops 5, 7, 9, 9 for a triangle, the fourth corner is still recorded in the
            // face, but top 9 gets the normal and the count once.
            for (int before = 0; before < corner; ++before) seen = seen || face.tops[before] == number;
            if (seen) continue;
            TTopData& top = mesh.Top(number);
            top.nx += face.normal.x;
            top.ny += face.normal.y;
            top.nz += face.normal.z;
            // The count goes on when no slot holds -1 any more; the slots then keep the faces that
            // came first.
            ++top.faceCount;
            for (std::int32_t& slot : top.faces)
                if (slot == -1) {
                    slot = face.number;
                    break;
                }
        }
        mesh.faceList.push_back(face);
    }
}

// Negative sizes become 0, which leads to a mesh without faces.
TDxfMeshBuilder::TDxfMeshBuilder(int flags, int M, int N, int line)
    : flags_(flags), M_(std::max(M, 0)), N_(std::max(N, 0)), line_(line)
{
}

void TDxfMeshBuilder::AddVertex(const TPointEx& point, int vertexFlags, const TPolyfaceIndices& indices, int line)
{
    // Flags 128 alone mark a face record, while 192 (128 + 64) is a vertex. Face records stay out
    // of vertices_, so they do not shift the vertex numbers.
    if (IsPolyface() && (vertexFlags & 128) && !(vertexFlags & 64)) {
        faceRecords_.push_back({indices, line});
        return;
    }
    // The control points of a smoothed mesh are not part of its surface.
    if (vertexFlags == 80) return;
    vertices_.push_back(point);
}

// Numbers are resolved only here, once all vertices are in, so a face may name a vertex that comes
// after it in the file.
std::vector<TEntityData> TDxfMeshBuilder::PolyfaceFaces() const
{
    std::vector<TEntityData> faces;
    faces.reserve(faceRecords_.size());
    const long long count = (long long)vertices_.size();
    for (const TFaceRecord& record : faceRecords_) {
        // A negative number names its vertex with the edge from it hidden.
        long long used[4];
        // All four numbers are checked before short records are dropped, so an edge that names a
        // missing vertex is refused too. Widening before taking the absolute value keeps the
        // smallest int from overflowing.
        for (int k = 0; k < 4; ++k) {
            used[k] = std::llabs((long long)record.indices[k]);
            if (used[k] > count) RefuseCorner(record, k, count);
        }
        // A record of one or two corners is a point or an edge, which CAD
        // programs write for the visible edges of a mesh: no face.
        if (used[2] == 0) continue;
        // The third corner is given here, so a 0 in the first or second is an error: 0, 2, 3, 0 is
        // refused, whereas 1, 2, 0, 0 was passed over above.
        for (int k = 0; k < 2; ++k)
            if (used[k] == 0) RefuseCorner(record, k, count);
        // Numbers start at 1, indices at 0. Record 1, 2, 3, 4 becomes the corners at indices 0, 1,
        // 3, 2, and the triangle 1, 2, 3, 0 becomes 0, 1, 2, 2.
        const TPointEx& a = vertices_[std::size_t(used[0] - 1)];
        const TPointEx& b = vertices_[std::size_t(used[1] - 1)];
        const TPointEx& c = vertices_[std::size_t(used[2] - 1)];
        // A triangle leaves its fourth corner out: it is the third.
        const TPointEx& d = used[3] ? vertices_[std::size_t(used[3] - 1)] : c;
        // Corners a, b, c, d run round the face; the record lists them
        // row-wise.
        faces.push_back(Face(a, b, d, c));
    }
    return faces;
}

void TDxfMeshBuilder::RefuseCorner(const TFaceRecord& record, int corner, long long count)
{
    // The number is shown as the file gives it, with its minus sign if it has one.
    throw TDxfError(record.line, platform::Format("Line %d: the face uses vertex %d, but the mesh has %lld vertices.",
                                                  record.line, record.indices[corner], count));
}

std::unique_ptr<TMesh> TDxfMeshBuilder::Build(TDxfImport& import, TLayer* layer)
{
    const long long count = (long long)vertices_.size();
    // A polyface mesh has no grid. A polygon mesh that gives fewer vertices
    // than its size asks for is cut along its complete rows; rows and
    // columns beyond the vertices would stay empty.
    const int M = IsPolyface() ? 0 : int(std::min<long long>(M_, count));
    // The cap makes no new faces: N = 10 with 7 vertices becomes 7, which is a single row and too
    // few for a face.
    const int N = IsPolyface() ? 0 : int(std::min<long long>(N_, count));

    auto mesh = std::make_unique<TMesh>();
    mesh->closed = (flags_ & kPolylineClosed) != 0;
    // A bad vertex number throws here, before any entity reaches the import or a trace file is
    // opened.
    const std::vector<TEntityData> records =
        IsPolyface() ? PolyfaceFaces() : CutMeshGrid(vertices_, M, N, flags_);
    BuildTops(*mesh, vertices_);
    BuildFaces(*mesh, records);

    // The trace files; each is skipped when it cannot be written.
    const std::string gridPath = platform::TraceFilePath("Vertices.txt");
    const std::string tracePath = platform::TraceFilePath("Mesh.txt");
    // A stream that was never opened still tests true at first; its first write fails and sets the
    // error state, and nothing is written.
    std::ofstream grid;
    if (!gridPath.empty()) grid.open(gridPath, std::ios::binary | std::ios::trunc);
    if (grid)
        for (int m = 0; m < M && (long long)m * N < count; ++m) {
            grid << "DirM" << m << "\n";
            // The count check lets an incomplete last row appear in the trace, although no face
            // uses it.
            for (int n = 0; n < N && (long long)m * N + n < count; ++n) {
                const TPointEx& p = vertices_[std::size_t(m) * N + n];
                grid << "DirN" << n << "\n" << MeshTracePoint(p.x, p.y, p.z);
            }
        }
    grid.close();

    std::ofstream trace;
    if (!tracePath.empty()) trace.open(tracePath, std::ios::binary | std::ios::trunc);
    for (const TFaceData& face : mesh->faceList) {
        import.CountEntity(line_);
        double corners[4][3];
        for (int k = 0; k < 4; ++k) {
            const TPointEx& p = face.record.corners[k];
            corners[k][0] = p.x;
            corners[k][1] = p.y;
            corners[k][2] = p.z;
        }
        const double normal[3] = {face.normal.x, face.normal.y, face.normal.z};
        // The entity and the mesh point at each other with plain pointers. Everything that needs
        // the entity has to come before it is moved into the import, which leaves this pointer
        // empty.
        auto entity = std::make_unique<TFaceEntity>(corners, normal);
        entity->mesh = mesh.get();
        mesh->faces.Add(entity.get());
        if (trace) {
            // Faces are headed from 0 here, but F0 to F3 under the tops hold face numbers from 1:
            // "Face = 0" appears there as 1.
            trace << "\nFace = " << face.number - 1 << "\n";
            for (const TPointEx* p : {&entity->P0(), &entity->P1(), &entity->P2(), &entity->P3()})
                trace << MeshTracePoint(p->x, p->y, p->z);
            trace << "T1 = " << face.tops[0] << ", T2 = " << face.tops[1] << ", T3 = " << face.tops[2]
                  << ", T4 = " << face.tops[3] << " \n";
        }
        import.Add(std::move(entity), layer);
    }
    for (TTopData& top : mesh->tops) {
        // The average is not brought back to unit length: normals (0,0,1) and (1,0,0) give
        // (0.5,0,0.5). A top without faces is left as it is, which avoids dividing by zero.
        if (top.faceCount > 0) {
            top.nx /= top.faceCount;
            top.ny /= top.faceCount;
            top.nz /= top.faceCount;
        }
        if (trace)
            trace << "\nTop = " << top.number << "\n"
                  << MeshTracePoint(top.x, top.y, top.z) << "N0 = " << F(top.nx) << ", N1 = " << F(top.ny)
                  << ", N2 = " << F(top.nz) << "\n"
                  << "NumFaces = " << top.faceCount << ", F0 = " << top.faces[0] << ", F1 = " << top.faces[1]
                  << ", F2 = " << top.faces[2] << ", F3 = " << top.faces[3] << "\n";
    }
    trace.close();

    // M and N are the capped sizes, both 0 for a polyface mesh; M may still include rows that the
    // vertices do not fill.
    mesh->BuildGrid(M, N, mesh->topCount);
    return mesh;
}
