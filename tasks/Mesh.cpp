/*
 * Arranges a mesh's row-ordered vertices into columns of points and, when tracing is on, writes
 * them out as text.
 */
#include "tasks/Mesh.h"

#include "platform/NumberFormat.h"
#include "platform/TraceFiles.h"

#include <algorithm>
#include <fstream>

std::string MeshTracePoint(double x, double y, double z)
{
    // printf's %f follows the user's locale; the trace keeps '.'.
    const auto f = [](double v) { return platform::FormatFloat("0.000000", v); };
    return "X = " + f(x) + ", Y = " + f(y) + ", Z = " + f(z) + "\n";
}

void TMesh::BuildGrid(int rows, int columns, int topsUsed)
{
    N = columns;
    M = rows;
    gridTopCount = topsUsed;
    grid.clear();
    // The count asked for may exceed the vertices present; the smaller one keeps Top within its
    // range.
    const long long last = std::min<long long>(topsUsed, (long long)tops.size());
    grid.reserve(columns > 0 ? std::size_t(columns) : 0);
    // With 3 rows, 4 columns and 10 tops, columns 0 and 1 get (10 - n - 1) / 4 + 1 = 3 points,
    // columns 2 and 3 get 2. Zero columns skip the loop, and so the division.
    for (int n = 0; n < columns; ++n) {
        // The file's vertex order: row after row, N per row. A column holds
        // its place of every row the tops reach.
        const long long points = last > n ? std::min<long long>(rows, (last - n - 1) / columns + 1) : 0;
        TPoints column;
        column.reserve(std::size_t(std::max<long long>(points, 0)));
        for (long long m = 0; m < points; ++m) {
            const TTopData& top = Top(int(m * columns + n + 1));
            column.emplace_back(top.x, top.y, top.z);
        }
        grid.push_back(std::move(column));
    }

    const std::string tracePath = platform::TraceFilePath("Points.txt");
    // The grid is complete by now, so a missing trace file costs only the trace.
    if (tracePath.empty()) return;
    std::ofstream trace(tracePath, std::ios::binary | std::ios::trunc);
    if (!trace) return;
    trace << "cutterTipArray = " << grid.size() << "\n";
    for (const TPoints& column : grid) {
        trace << "cutterTip = " << column.size() << "\n";
        for (const TPointEx& p : column) trace << MeshTracePoint(p.x, p.y, p.z);
    }
}
