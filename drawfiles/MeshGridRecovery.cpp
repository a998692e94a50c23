#include "drawfiles/MeshGridRecovery.h"

#include "drawfiles/DxfMesh.h"
#include "geometry/FaceEntity.h"
#include "tasks/Mesh.h"

#include <algorithm>
#include <vector>

namespace {

bool SamePoint(const TPointEx& a, const TPointEx& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Whether the face shows the record: a face entity runs round its corners,
// a record lists them row-wise (the corner order the mesh readers make).
bool Shows(const TFaceObject& face, const TEntityData& record)
{
    const auto& c = record.corners;
    return SamePoint(face.P0(), c[0]) && SamePoint(face.P1(), c[1]) && SamePoint(face.P2(), c[3]) &&
           SamePoint(face.P3(), c[2]);
}

} // namespace

bool RecoverMeshGrid(TMesh& mesh)
{
    std::vector<const TFaceObject*> faces;
    faces.reserve(std::size_t(mesh.faces.Count()));
    for (const TGeomEntity* entity : mesh.faces) {
        const auto* face = dynamic_cast<const TFaceObject*>(entity);
        if (!face) return false;
        faces.push_back(face);
    }
    const long long F = (long long)faces.size();
    const long long K = std::min<long long>(mesh.topCount, (long long)mesh.tops.size());
    if (F == 0) return false;
    std::vector<TPointEx> vertices;
    vertices.reserve(std::size_t(K));
    for (long long n = 1; n <= K; ++n) {
        const TTopData& top = mesh.Top(int(n));
        vertices.emplace_back(top.x, top.y, top.z);
    }
    const auto matches = [&](const std::vector<TEntityData>& records) {
        if ((long long)records.size() != F) return false;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (!Shows(*faces[i], records[i])) return false;
        return true;
    };

    for (long long N = 2; 2 * N <= K; ++N) {
        // Every grid cuts its first face over the first two tops of its
        // first two rows: a quick test of the row length.
        TEntityData first;
        first.corners = {vertices[0], vertices[1], vertices[std::size_t(N)], vertices[std::size_t(N + 1)]};
        if (!Shows(*faces[0], first)) continue;
        for (const int flags : {0, int(kMeshClosedN), int(kPolylineClosed), int(kPolylineClosed | kMeshClosedN)}) {
            // Faces of rows row pairs, each of perRow faces, and the faces
            // closing the last row to the first.
            const bool closedM = (flags & kPolylineClosed) != 0, closedN = (flags & kMeshClosedN) != 0;
            const long long perRow = closedN ? N : N - 1;
            const long long closing = closedM ? (closedN ? N : N - 1) : 0;
            if (F - closing < perRow || (F - closing) % perRow != 0) continue;
            const long long rows = (F - closing) / perRow + 1;
            if (rows * N > K) continue;
            if (!matches(CutMeshGrid(vertices, int(rows), int(N), flags))) continue;
            // Tops past the cut rows, short of a whole row, were a row the
            // file left incomplete; the grid takes them in as the DXF
            // reader does. A whole row more would have been cut.
            const long long M = K > rows * N && K < (rows + 1) * N ? rows + 1 : rows;
            mesh.closed = closedM;
            mesh.BuildGrid(int(M), int(N), int(K));
            return true;
        }
    }
    return false;
}
