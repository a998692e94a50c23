#include "tasks/Mesh.h"

#include "platform/NumberFormat.h"
#include "platform/TraceFiles.h"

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
    const int available = int(tops.size());
    grid.reserve(columns > 0 ? columns : 0);
    for (int n = 0; n < columns; ++n) {
        TPoints column;
        column.reserve(rows > 0 ? rows : 0);
        for (int m = 0; m < rows; ++m) {
            // The file's vertex order: row after row, N per row. Numbers
            // only grow down a column, so the first missing top ends it.
            const long long number = (long long)m * columns + n + 1;
            if (number > topsUsed || number > available) break;
            const TTopData& top = Top(int(number));
            column.emplace_back(top.x, top.y, top.z);
        }
        grid.push_back(std::move(column));
    }

    const std::string tracePath = platform::TraceFilePath("Points.txt");
    if (tracePath.empty()) return;
    std::ofstream trace(tracePath, std::ios::binary | std::ios::trunc);
    if (!trace) return;
    trace << "cutterTipArray = " << grid.size() << "\n";
    for (const TPoints& column : grid) {
        trace << "cutterTip = " << column.size() << "\n";
        for (const TPointEx& p : column) trace << MeshTracePoint(p.x, p.y, p.z);
    }
}
