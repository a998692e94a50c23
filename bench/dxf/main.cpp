// DXF reading speed: writes a drawing of lines, arcs, circles, polylines
// with bulges and block inserts as a DXF file of at least 20 MB, reads it
// into a drawing (end-point index included) and prints the time, MB/s and
// entities/s. Usage: bench_dxf [entities] (default 200000).
#include "drawfiles/DxfParser.h"
#include "drawing/DrawDocument.h"
#include "bench/support/DxfBenchWriter.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using benchdxf::Writer;

// Returns the number of entities the reader should make.
long WriteDrawing(const std::string& path, long records)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0, 1000), size(0.5, 20), angle(0, 360);
    Writer w(path);
    w.LayerTable(20);
    // A bolt pattern of 8 entities, inserted now and then.
    w.BoltBlock();

    w.Group(0, "SECTION");
    w.Group(2, "ENTITIES");
    long made = 0;
    for (long i = 0; i < records; ++i) {
        const int layer = int(i % 20);
        const double x = coordinate(random), y = coordinate(random);
        switch (i % 10) {
        case 0: case 1: case 2: case 3:
            w.Line(layer, x, y, x + size(random), y + size(random));
            made += 1;
            break;
        case 4: case 5:
            w.Arc(layer, x, y, size(random), angle(random), angle(random));
            made += 1;
            break;
        case 6: case 7:
            w.Circle(layer, x, y, size(random));
            made += 1;
            break;
        case 8:
            // A closed outline of four vertices, two of them bulged.
            w.BulgedSquare(layer, x, y);
            made += 4;
            break;
        default:
            if (i % 1000 == 9) {
                w.Insert(layer, "BOLTS", x, y, angle(random));
                made += 8;
            } else {
                w.Line(layer, x, y, x, y + size(random));
                made += 1;
            }
            break;
        }
    }
    w.Group(0, "ENDSEC");
    w.Group(0, "EOF");
    return made;
}

} // namespace

int main(int argc, char** argv)
{
    const long records = argc > 1 ? std::atol(argv[1]) : 200000;
    const auto path = std::filesystem::temp_directory_path() / "torvane-bench-dxf.dxf";
    const long expected = WriteDrawing(path.string(), records);
    const double megabytes = double(std::filesystem::file_size(path)) / 1e6;

    TDrawDocument drawing;
    std::string error;
    int progressCalls = 0;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const bool read = ReadDxf(path.string(), drawing, [&](int) { ++progressCalls; }, error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The processor time tells the reader's own cost on a busy machine.
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::filesystem::remove(path);
    if (!read) {
        std::printf("reading failed: %s\n", error.c_str());
        return 1;
    }
    std::printf("DXF of %ld records, %.1f MB: %d entities (expected %ld), %zu layers\n", records, megabytes,
                drawing.EntityCount(), expected, drawing.Layers.size());
    std::printf("read in %.3f s (end-point index included): %.1f MB/s, %.0f entities/s, %d progress reports\n",
                seconds, megabytes / seconds, drawing.EntityCount() / seconds, progressCalls);
    std::printf("processor time %.3f s: %.1f MB/s, %.0f entities/s\n", cpuSeconds, megabytes / cpuSeconds,
                drawing.EntityCount() / cpuSeconds);
    return drawing.EntityCount() == expected ? 0 : 1;
}
