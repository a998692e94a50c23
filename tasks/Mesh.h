#pragma once
// A 3D surface of a drawing: its vertices (tops) with the faces around each,
// its four-cornered faces, the face entities that show it, and the point
// grid that a mesh task machines. The DXF reader builds one per mesh
// polyline; the drawing owns the mesh and, like its other entities, the
// face entities. The surface path build later fills the tip rows and passes.
#include "geometry/GeomEntitiesArray.h"
#include "geometry/PointEx.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A four-cornered face record. Grid faces list their corners row by row:
// p0, p1 along one row and p2, p3 below them in the next.
struct TEntityData {
    std::uint8_t kind = 3;  // 3: a face
    std::array<TPointEx, 4> corners;
    bool flags[3] = {true, true, true};
};

// One vertex of the mesh.
struct TTopData {
    double x = 0, y = 0, z = 0;
    // The sum of the normals of the faces using the top while the mesh is
    // built, their average afterwards.
    double nx = 0, ny = 0, nz = 0;
    // The first four faces that use the top, by number; -1 when free.
    std::array<std::int32_t, 4> faces = {-1, -1, -1, -1};
    std::int32_t number = 0;     // from 1
    std::int32_t faceCount = 0;  // every face using the top, also past the fourth
};

// One face of the mesh.
struct TFaceData {
    TEntityData record;
    std::array<std::int32_t, 4> tops = {-1, -1, -1, -1};  // corner top numbers
    std::int32_t number = 0;                             // from 1
    TPointEx normal{0, 0, 0};                            // unit length, or zero for a collapsed face
};

using TPoints = std::vector<TPointEx>;
using TPointsArray = std::vector<TPoints>;

class TTask;
struct TMeshTrace;

// What a path build came to.
enum class TMeshPathResult {
    Built,
    NoGrid,    // fewer than two columns, a column of fewer than two points, or a coordinate that is no number
    TooLarge,  // more moves than TMesh::MaxPathMoves
};

class TMesh {
public:
    // The surface path's cutter: a ball end of this diameter, scallops of at
    // most this height, cut at this feed. The task offers no setting.
    static constexpr double CutterDiameter = 15.0;
    static constexpr double ScallopLimit = 0.1;
    static constexpr double PathFeed = 800.0;
    // How far above the surface's highest point the cutter comes down at
    // rapid before it feeds: its clearance, clear of the surface and of the
    // stock a roughing leaves on it.
    static constexpr double Clearance = 2.0;
    // Above this many moves no path is built.
    static constexpr std::size_t MaxPathMoves = 5000000;

    TMesh() = default;
    TMesh(const TMesh&) = delete;
    TMesh& operator=(const TMesh&) = delete;

    // The top of a number from 1; the caller keeps to 1 ... tops.size().
    TTopData& Top(int number) { return tops[number - 1]; }
    const TTopData& Top(int number) const { return tops[number - 1]; }

    // Stores the grid size (M rows, N columns, K tops) and builds the grid
    // column by column: column n holds tops n + 1, N + n + 1, 2N + n + 1 ...
    // of rows 0 ... M - 1, leaving out numbers beyond K. Writes the grid to
    // the trace file "Points.txt" when trace files are asked for and it can.
    void BuildGrid(int M, int N, int K);

    // --- The surface path (MeshPath.cpp) ----------------------------------------
    // Samples each strip between neighbouring grid columns into tip rows
    // (the ball's lowest point where it touches the surface), from the
    // first point of the columns to the last, joins the rows by zig-zag
    // passes across them and appends the path to the task (AppendPasses).
    // The clearance lies Clearance above the surface's highest point; the
    // clear level is the safety level, raised to the clearance when that
    // is higher. Needs two columns or more, each of two points or more;
    // nothing is appended unless Built.
    TMeshPathResult BuildToolPath(TTask& task, double safetyLevel);
    // The passes from the tip rows: pass i joins point i of each row to
    // point i of the next by 11 points, alternately forward and backward,
    // one pass per point of the longest row; a row shorter than that stands
    // at its last point in the passes past its end. A pair with an empty
    // row adds nothing.
    void BuildPasses(TMeshTrace* trace = nullptr);
    // Appends the passes to the task: a rapid at the clear level over the
    // first point, down to the clearance and a feed down to it; feeds along
    // each pass and, where the zig-zag turns, to the next pass beside it on
    // the same row; a rapid up to the clear level, across, down to the
    // clearance and a feed down to any other point the cut does not lead
    // to; a rapid back up at the end. A move of no length is left out.
    void AppendPasses(TTask& task, double level, double clearance, TMeshTrace* trace = nullptr);
    // The point S(u, v) of the strip between controlA and controlB, as
    // Bézier segments of the current degree.
    TPointEx SurfacePoint(double u, double v) const;
    // The strip's unit normal at (u, v), turned to point up; false (normal
    // untouched) where the strip has none.
    bool SurfaceNormal(double u, double v, TPointEx& normal) const;
    // The next parameter step along the current segment at (u, v): from
    // 0.1, cut to reach 1.0 at most, shrunk by 0.75 while its chord exceeds
    // the cutter diameter d or leaves a scallop above h.
    double SideStep(double d, double h, double u, double v) const;
    // The Bernstein basis polynomials of degree 1, 2 or 3 and their
    // derivatives; 0 for any other degree or index.
    static double Bernstein(int degree, int index, double t);
    static double BernsteinDerivative(int degree, int index, double t);
    static TPointEx CrossProduct(const TPointEx& a, const TPointEx& b);
    // The length, taken as 0 when its square lies below 0.001.
    static double VectorLength(const TPointEx& a);

    // The face entities, owned by the drawing; each points back here.
    TGeomEntitiesArray faces{5, 0, 5};
    std::vector<TTopData> tops;       // top n at index n - 1
    std::vector<TFaceData> faceList;  // in face-number order

    // The two point lists (grid columns or tip rows) the path build works on.
    const TPoints* columnA = nullptr;
    const TPoints* columnB = nullptr;
    TPointsArray grid;  // columns of M points
    TPoints tipRowEdge0, tipRowEdge1;
    TPointsArray tipRows;  // one per grid column
    TPoints currentPass;
    TPointsArray passes;
    // Of the current Bézier segments: 3, lower for a column's last
    // segment where fewer points are left.
    std::int32_t degree = 3;
    std::int32_t N = 0;             // grid columns
    std::int32_t M = 0;             // grid rows, points per column
    std::int32_t gridTopCount = 0;  // tops the grid was built from
    std::uint32_t longestTipRow = 0;
    std::array<TPointEx, 4> controlA{}, controlB{};  // the current segments, degree + 1 points used
    bool closed = false;  // closed in M: the path pairs the last column with the first
    std::int32_t topCount = 0;
    // Numbers the path points in the trace file "tip.txt" across builds.
    int tracePathPoint = 0;

private:
    // Whether pass "pass" begins beside the end of the pass before it: at
    // the next point of the row where the zig-zag turns (or at its last
    // point again).
    bool TurnsBeside(std::size_t pass, const TPointEx& from, const TPointEx& to) const;
    // The tip row of the strip (A, B) along the edge v (0 or 1): false when
    // the row would pass the size bound.
    bool SampleStrip(const TPoints& a, const TPoints& b, double v, TPoints& row, std::size_t& budget,
                     TMeshTrace* trace, int& blockCounter);
};

// "X = %f, Y = %f, Z = %f\n" with '.' as the decimal point: one point line
// of the mesh trace files.
std::string MeshTracePoint(double x, double y, double z);
