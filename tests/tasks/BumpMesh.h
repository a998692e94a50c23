#pragma once
// A smooth bump over 40 x 40, z = 3 sin(pi x / 40) sin(pi y / 40), as a
// polygon mesh of M x N vertices: rows along X (row m at x = 40 m / (M - 1)),
// N vertices to a row along Y, in the DXF's vertex order. Grid column n is
// therefore the line y = 40 n / (N - 1), its points running along X.
// With it, the height of the surface the mesh's tool path follows, worked out
// here on its own: between two columns a ruled strip, along each column
// Bézier segments of three steps on the column's points, the last one
// shorter where the points run out.
#include "tasks/Mesh.h"
#include "tests/support/Rs274.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bump {

inline constexpr double Size = 40.0;
inline constexpr double Height = 3.0;

inline double Z(double x, double y)
{
    const double pi = 3.14159265358979323846;
    return Height * std::sin(pi * x / Size) * std::sin(pi * y / Size);
}

inline double X(int m, int rows) { return Size * m / (rows - 1); }
inline double Y(int n, int columns) { return Size * n / (columns - 1); }

// As the DXF reader leaves it: the tops, then the grid; scaled by unit
// (1 / 25.4: the bump in inches).
inline std::unique_ptr<TMesh> Mesh(int rows, int columns, double unit = 1)
{
    auto mesh = std::make_unique<TMesh>();
    int number = 1;
    for (int m = 0; m < rows; ++m)
        for (int n = 0; n < columns; ++n) {
            TTopData top;
            top.x = X(m, rows) * unit;
            top.y = Y(n, columns) * unit;
            top.z = Z(X(m, rows), Y(n, columns)) * unit;
            top.number = number++;
            mesh->tops.push_back(top);
        }
    mesh->topCount = int(mesh->tops.size());
    mesh->BuildGrid(rows, columns, mesh->topCount);
    return mesh;
}

// The same mesh as the entities section of a DXF file: an open polygon
// mesh (flags 16) on layer "Bump".
inline std::string Dxf(int rows, int columns)
{
    std::string text = "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\nBump\n66\n1\n10\n0.0\n20\n0.0\n30\n0.0\n70\n16\n71\n" +
                       std::to_string(rows) + "\n72\n" + std::to_string(columns) + "\n";
    char number[64];
    for (int m = 0; m < rows; ++m)
        for (int n = 0; n < columns; ++n) {
            const double x = X(m, rows), y = Y(n, columns);
            text += "0\nVERTEX\n8\nBump\n";
            for (const auto& [code, value] : {std::pair{10, x}, std::pair{20, y}, std::pair{30, Z(x, y)}}) {
                std::snprintf(number, sizeof number, "%.12f", value);
                text += std::to_string(code) + "\n" + number + "\n";
            }
            text += "70\n64\n";
        }
    return text + "0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
}

// The Bernstein polynomial of degree d and index i.
inline double Bernstein(int d, int i, double t)
{
    const double binomial = d == 3 && (i == 1 || i == 2) ? 3 : d == 2 && i == 1 ? 2 : 1;
    return binomial * std::pow(t, i) * std::pow(1 - t, d - i);
}

// The height at (x, y) of the surface the path of the bump mesh follows;
// none outside the mesh.
inline std::optional<double> SurfaceZ(int rows, int columns, double x, double y)
{
    if (!(x >= 0 && x <= Size && y >= 0 && y <= Size)) return std::nullopt;
    const double across = y / Y(1, columns);
    const int n = std::min(int(across), columns - 2);
    const double v = across - n;
    const double along = x / X(1, rows);
    const int k = std::min(int(along) / 3, (rows - 2) / 3);  // the segment
    const int first = 3 * k;
    const int degree = std::min(3, rows - 1 - first);
    const double u = (along - first) / degree;
    double z = 0;
    for (int i = 0; i <= degree; ++i) {
        const double px = X(first + i, rows);
        z += Bernstein(degree, i, u) * ((1 - v) * Z(px, Y(n, columns)) + v * Z(px, Y(n + 1, columns)));
    }
    return z;
}

inline TPointEx At(const testsupport::Rs274Move& move) { return {move.end.x, move.end.y, move.end.z}; }

// The program's feed moves that run between its passes: from where the
// interpreter ends each pass to where it starts the next. passesReached
// counts the passes found in order, so that a caller sees the walk kept up.
inline std::vector<std::pair<TPointEx, TPointEx>> FeedsBetweenPasses(const std::vector<testsupport::Rs274Move>& moves,
                                                                     const TPointsArray& passes,
                                                                     std::size_t& passesReached)
{
    // The program holds its numbers to three decimals.
    const auto near = [](const TPointEx& a, const TPointEx& b) { return TPointEx::Length(a - b) < 0.002; };
    std::vector<std::pair<TPointEx, TPointEx>> feeds;
    std::size_t next = 1;
    bool between = false;
    TPointEx here(0, 0, 0);
    for (const testsupport::Rs274Move& move : moves) {
        if (between && move.kind == testsupport::Rs274Move::Kind::Feed) feeds.emplace_back(here, At(move));
        here = At(move);
        if (!between && next < passes.size() && near(here, passes[next - 1].back())) between = true;
        if (between && near(here, passes[next].front())) {
            between = false;
            ++next;
        }
    }
    passesReached = next;
    return feeds;
}

// How deep the moves cut below the surface, each sampled every 0.5 mm: the
// ball's tip below the surface's height where the tip is (inside the mesh),
// and the ball (its centre a radius above the tip) into the surface, which
// is sampled every 0.25 mm for it. 0 when they stay clear.
struct Depth {
    double tip = 0;
    double ball = 0;
};

inline Depth DeepestCut(int rows, int columns, const std::vector<std::pair<TPointEx, TPointEx>>& moves)
{
    const double radius = TMesh::CutterDiameter / 2;
    std::vector<TPointEx> surface;
    for (int a = 0; a <= 160; ++a)
        for (int b = 0; b <= 160; ++b) surface.emplace_back(a * 0.25, b * 0.25, *SurfaceZ(rows, columns, a * 0.25, b * 0.25));
    Depth depth;
    for (const auto& [from, to] : moves) {
        const int steps = std::max(1, int(std::ceil(TPointEx::Length(to - from) / 0.5)));
        for (int s = 0; s <= steps; ++s) {
            const TPointEx tip = InterpolatePoints(from, to, s / double(steps));
            if (const auto z = SurfaceZ(rows, columns, tip.x, tip.y)) depth.tip = std::max(depth.tip, *z - tip.z);
            const TPointEx centre(tip.x, tip.y, tip.z + radius);
            double nearest = radius;
            for (const TPointEx& p : surface) nearest = std::min(nearest, TPointEx::Length(p - centre));
            depth.ball = std::max(depth.ball, radius - nearest);
        }
    }
    return depth;
}

// Whether the program's feed moves reach every edge of the mesh. The bump
// falls away at each edge, so a ball that touches the edge has its tip on
// or beyond it: the tips reach out to 0 and 40 in X and Y (the program
// holds its numbers to three decimals). A path stopping a step short of an
// edge shows here.
inline ::testing::AssertionResult ReachesEveryEdge(const std::vector<testsupport::Rs274Move>& moves)
{
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const testsupport::Rs274Move& move : moves) {
        if (move.kind != testsupport::Rs274Move::Kind::Feed) continue;
        minX = std::min(minX, move.end.x);
        maxX = std::max(maxX, move.end.x);
        minY = std::min(minY, move.end.y);
        maxY = std::max(maxY, move.end.y);
    }
    const double e = 0.001;
    if (minX <= e && maxX >= Size - e && minY <= e && maxY >= Size - e) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the feeds reach X " << minX << " to " << maxX << ", Y " << minY << " to "
                                         << maxY << "; the mesh spans 0 to " << Size << " in both";
}

} // namespace bump
