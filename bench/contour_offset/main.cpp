// Offsets closed contours of 50,000 lines and arcs, inwards and outwards,
// and prints the time of each. A smooth outline has few crossings; a rippled
// one makes a loop at nearly every ripple, which the crossing search and the
// cuts have to keep up with.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/Extents.h"
#include "geometry/LineEntity.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// count elements round a circle of radius 1000 whose radius ripples by
// `ripple` with `waves` waves: a line and an arc of the given bulge (out
// and in by turns) in turn. A bulge of 0.05 gives arcs of about 0.6 radius,
// which an offset of 2 turns inside out.
std::unique_ptr<TContour> Outline(TDrawDocument& doc, int count, double ripple, int waves, double bulge = 0.05)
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
            e = std::make_unique<TArcEntity>(p, q, i % 4 == 1 ? bulge : -bulge);
        contour->AppendEntity(doc.AddEntity(std::move(e), nullptr, false));
    }
    return contour;
}

// The best of three runs, so that a busy machine weighs less.
void Measure(const char* what, TContour& source, int side, double distance)
{
    double best = 1e300;
    int count = 0;
    for (int run = 0; run < 3; ++run) {
        TExtents limits;
        TContour result("", "");
        const auto t0 = std::chrono::steady_clock::now();
        TIGeomEntitiesArray made =
            source.Offset(int8_t(side), distance, limits, nullptr, &result, false, nullptr, false);
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
        count = result.GetElementCount();
    }
    std::printf("%-28s side %+d by %.1f: %6d elements -> %6d in %7.1f ms\n", what, side, distance,
                source.GetElementCount(), count, best);
}

} // namespace

int main()
{
    TDrawDocument doc;
    auto plain = Outline(doc, 50000, 20, 12, 0.001);
    auto smooth = Outline(doc, 50000, 20, 12);
    auto rippled = Outline(doc, 50000, 1, 2000);
    for (int side : {+1, -1}) {
        Measure("outline of flat arcs", *plain, side, 2);
        Measure("smooth outline", *smooth, side, 2);
        Measure("rippled outline", *rippled, side, 2);
    }
    return 0;
}
