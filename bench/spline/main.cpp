// Builds a B-spline along a chain of 10,000 lines into 100,000 segments and
// adds them to a drawing, as the spline command does; prints the time of
// the curve and of the lines.
#include "contour/ContourSpline.h"
#include "drawing/DrawDocument.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

int main()
{
    std::vector<TPointEx> vertices;
    for (int i = 0; i <= 10000; ++i) vertices.emplace_back(i * 1.0, 5 * std::sin(i * 0.1), 0);
    for (int type : {0, 1}) {
        TDrawDocument doc;
        doc.NewDrawing(1);
        const auto t0 = std::chrono::steady_clock::now();
        const std::vector<TPointEx> curve = SplinePolyline(vertices, std::uint8_t(type), 3, 1.0, 100000);
        const auto t1 = std::chrono::steady_clock::now();
        const int lines = AddPolyline(doc, curve, doc.Layers[0].get(), nullptr);
        const auto t2 = std::chrono::steady_clock::now();
        std::printf("%-8s spline over 10,000 lines: %6d segments, curve %6.1f ms, lines %6.1f ms\n",
                    type == 0 ? "NURBS" : "tension", lines,
                    std::chrono::duration<double, std::milli>(t1 - t0).count(),
                    std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    return 0;
}
