// Chain building tests each candidate with CheckConnection, whose working
// copies join and leave the layer of their source. Prints the time per test
// for layers of growing size: it should not grow with the layer.
#include "contour/Contour.h"
#include "drawing/Layer.h"
#include "geometry/LineEntity.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

int main()
{
    for (int count : {1000, 10000, 100000}) {
        TLayer layer;
        TContour contour("Contour1", "");
        std::vector<std::unique_ptr<TLineEntity>> lines;
        for (int i = 0; i < count; ++i) {
            // A zig-zag chain; every other line is stored backwards.
            const double x = i, y = (i % 2) * 5.0;
            auto line = i % 3 == 0 ? std::make_unique<TLineEntity>(x + 1, 5.0 - y, 0, x, y, 0)
                                   : std::make_unique<TLineEntity>(x, y, 0, x + 1, 5.0 - y, 0);
            line->layer = &layer;
            layer.entities.Add(line.get());
            line->AddOwner(&contour, true, 1000);
            lines.push_back(std::move(line));
        }
        int connected = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i + 1 < count; ++i)
            connected += TGeomEntity::CheckConnection(lines[i].get(), lines[i + 1].get(), 1, i == 0, &contour);
        const auto t1 = std::chrono::steady_clock::now();
        const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count() / (count - 1);
        std::printf("layer of %6d lines: %5.0f ns per CheckConnection (%d connected)\n", count, ns, connected);
    }
    return 0;
}
