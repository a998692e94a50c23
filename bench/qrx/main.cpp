// Native drawing file speed: builds a drawing of lines, arcs and circles on
// a few layers with contours chaining some of them, saves it, reads it back
// into a new drawing and prints the times, MB/s and entities/s of both.
// Usage: bench_qrx [entities] (default 200000).
#include "contour/Contour.h"
#include "drawfiles/QrxParser.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawDocument.h"
#include "drawing/Layer.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Squares of four lines, every tenth one with a contour around it, and a
// circle and an arc beside each.
void Build(TDrawDocument& drawing, int entities)
{
    drawing.NewDrawing(1);
    for (const char* name : {"Outline", "Holes", "Marks"}) {
        auto layer = std::make_unique<TLayer>();
        layer->name = name;
        layer->lineTypeName = "Default";
        drawing.Layers.push_back(std::move(layer));
    }
    drawing.ReserveEntities(std::size_t(entities));
    int made = 0, square = 0;
    while (made < entities) {
        const double x = (square % 400) * 20.0 + 0.123456789, y = (square / 400) * 20.0 + 0.987654321;
        TGeomEntity* sides[4];
        const double corners[5][2] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}, {x, y}};
        for (int i = 0; i < 4; ++i)
            sides[i] = drawing.AddEntity(std::make_unique<TLineEntity>(corners[i][0], corners[i][1], 0, corners[i + 1][0],
                                                                       corners[i + 1][1], 0),
                                         drawing.Layers[1].get(), false);
        drawing.AddEntity(std::make_unique<TArcEntity>(TPointEx(x + 5, y + 5, 0), 2.5, 3), drawing.Layers[2].get(),
                          false);
        drawing.AddEntity(std::make_unique<TArcEntity>(TPointEx(x + 12, y, 0), TPointEx(x + 12, y + 4, 0),
                                                       TPointEx(x + 12, y + 2, 0), 1, 3),
                          drawing.Layers[3].get(), false);
        made += 6;
        if (square % 10 == 0) {
            auto contour = std::make_unique<TContour>("C" + std::to_string(square), "", nullptr, &drawing);
            for (TGeomEntity* side : sides) contour->AppendEntity(side);
            contour->RegisterEntities();
            contour->autoApproach.type = 1;
            contour->autoApproach.param = 2;
            contour->CalcApproach();
            drawing.Tasks.push_back(std::move(contour));
        }
        ++square;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int entities = argc > 1 ? std::atoi(argv[1]) : 200000;
    const auto folder = std::filesystem::temp_directory_path() / "bench_qrx";
    std::filesystem::create_directories(folder);

    TDrawDocument drawing;
    Build(drawing, entities);
    drawing.FileName = (folder / "bench.qrx").string();

    auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!SaveQrxDrawing(drawing, error)) {
        std::fprintf(stderr, "save failed: %s\n", error.c_str());
        return 1;
    }
    const double written = Seconds(start);
    const double megabytes = double(std::filesystem::file_size(drawing.FileName)) / 1e6;

    TDrawDocument read;
    start = std::chrono::steady_clock::now();
    try {
        TQrxParser parser(read, drawing.FileName, nullptr);
        parser.Parse();
    } catch (const EQrxParseError& e) {
        std::fprintf(stderr, "read failed: %s (line %ld)\n", e.what(), e.Line);
        return 1;
    }
    const double readTime = Seconds(start);

    std::printf("%d entities, %zu contours, %.1f MB\n", drawing.EntityCount(), drawing.Tasks.size(), megabytes);
    std::printf("save: %.3f s, %.1f MB/s, %.0f entities/s\n", written, megabytes / written, entities / written);
    std::printf("read: %.3f s, %.1f MB/s, %.0f entities/s (%d entities, %zu tasks read)\n", readTime,
                megabytes / readTime, entities / readTime, read.EntityCount(), read.Tasks.size());
    std::filesystem::remove_all(folder);
    return read.EntityCount() == drawing.EntityCount() ? 0 : 1;
}
