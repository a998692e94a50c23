#pragma once
// Meshes of a DXF file: a polygon mesh (POLYLINE flag 16) is an M x N grid
// of vertices cut into four-cornered faces; a polyface mesh (flag 64) lists
// its vertices and then its faces by vertex number. Either becomes a TMesh
// of the drawing with tops, faces, normals, the faces around each top, face
// entities and a point grid.
#include "geometry/PointEx.h"
#include "tasks/Mesh.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TDxfImport;
class TLayer;

// POLYLINE flag bits.
enum : int {
    kPolylineClosed = 1,        // closed; for a mesh: closed in M
    kPolyline3D = 8,
    kPolygonMesh = 16,
    kMeshClosedN = 32,
    kPolyfaceMesh = 64,
};

// The faces of a polygon mesh: vertices row after row, N per row. Each face
// lists its corners (m, n), (m, n+1), (m+1, n), (m+1, n+1). A mesh closed in
// N (flag 32) gets a face from the last column to the first in every row
// pair, one closed in M (flag 1) a row of faces from the last row to the
// first, and one closed both ways the face that joins the four corners.
// Only complete rows are used; M or N below 2 gives no faces.
std::vector<TEntityData> CutMeshGrid(const std::vector<TPointEx>& vertices, int M, int N, int flags);

// The corners of a polyface face record: vertex numbers from 1; 0 for a
// corner not given (a triangle leaves out its fourth, an edge or a point
// its third); negative for an edge that is not shown.
using TPolyfaceIndices = std::array<int, 4>;

class TDxfMeshBuilder {
public:
    // A new mesh polyline: its flags, grid size and the line of its
    // POLYLINE record (for messages).
    TDxfMeshBuilder(int flags, int M, int N, int line);

    bool IsPolyface() const { return (flags_ & kPolyfaceMesh) != 0; }

    // A VERTEX record of the polyline: a vertex of the mesh, a polyface face
    // (by its vertex numbers), or a smoothed mesh's control point (left out).
    void AddVertex(const TPointEx& point, int vertexFlags, const TPolyfaceIndices& indices, int line);

    // Builds the mesh: faces, tops, normals, face entities (given to the
    // import on the layer) and grid. Writes the trace files "Vertices.txt"
    // and "Mesh.txt" when trace files are asked for. A polyface record of
    // fewer than three corners (a point or an edge) makes no face; a mesh
    // left without faces keeps its tops. Error: a face naming a vertex that
    // does not exist.
    std::unique_ptr<TMesh> Build(TDxfImport& import, TLayer* layer);

private:
    struct TFaceRecord {
        TPolyfaceIndices indices;
        int line;
    };
    std::vector<TEntityData> PolyfaceFaces() const;
    [[noreturn]] static void RefuseCorner(const TFaceRecord& record, int corner, long long count);

    int flags_, M_, N_, line_;
    std::vector<TPointEx> vertices_;
    std::vector<TFaceRecord> faceRecords_;
};

// Tops from the vertices, one each, numbered from 1; the count goes to the
// mesh's top count.
void BuildTops(TMesh& mesh, const std::vector<TPointEx>& vertices);
// Faces from the records, numbered from 1, each with its unit normal and
// the tops at its corners (the first top at exactly the corner's point);
// every top learns the faces around it and sums their normals.
void BuildFaces(TMesh& mesh, const std::vector<TEntityData>& records);
