// Offsets closed contours of 50,000 lines and arcs, inwards and outwards,
// and prints the time of each. A smooth outline has few crossings; a rippled
// one makes a loop at nearly every ripple, which the crossing search and the
// cuts have to keep up with.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/Extents.h"
#include "geometry/LineEntity.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// count elements round a circle of radius 1000 whose radius ripples by
// `ripple` with `waves` waves: a line and a shallow arc in turn.
std::unique_ptr<TContour> Outline(TDrawDocument& doc, int count, double ripple, int waves)
{
    auto contour = std::make_unique<TContour>("Contour1", "", nullptr, &doc);
    auto at = [&](int i) {
        const double a = TwoPi * i / count;
        const double r = 1000 + ripple * std::sin(waves * a);
        return TPointEx(r * std::cos(a), r * std::sin(a), 0);
    };
    for (int i = 0; i < count; ++i) {
        const TPointEx p = at(i), q = at((i + 1) % count);
        std::unique_ptr<TGeomEntity> e;
        if (i % 2 == 0)
            e = std::make_unique<TLineEntity>(p, q);
        else
            e = std::make_unique<TArcEntity>(p, q, i % 4 == 1 ? 0.05 : -0.05);
        contour->AppendEntity(doc.AddEntity(std::move(e), nullptr, false));
    }
    return contour;
}

void Measure(const char* what, TContour& source, int side, double distance)
{
    TExtents limits;
    TContour result("", "");
    const auto t0 = std::chrono::steady_clock::now();
    TIGeomEntitiesArray made = source.Offset(int8_t(side), distance, limits, nullptr, &result, false, nullptr, false);
    const auto t1 = std::chrono::steady_clock::now();
    std::printf("%-28s side %+d by %.1f: %6d elements -> %6d in %7.1f ms\n", what, side, distance,
                source.GetElementCount(), result.GetElementCount(),
                std::chrono::duration<double, std::milli>(t1 - t0).count());
}

} // namespace

int main()
{
    TDrawDocument doc;
    auto smooth = Outline(doc, 50000, 20, 12);
    auto rippled = Outline(doc, 50000, 1, 2000);
    for (int side : {+1, -1}) {
        Measure("smooth outline", *smooth, side, 2);
        Measure("rippled outline", *rippled, side, 2);
    }
    return 0;
}
