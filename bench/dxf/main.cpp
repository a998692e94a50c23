// DXF reading speed: writes a drawing of lines, arcs, circles, polylines
// with bulges and block inserts as a DXF file of at least 20 MB, reads it
// into a drawing (end-point index included) and prints the time, MB/s and
// entities/s. Usage: bench_dxf [entities] (default 200000).
#include "drawfiles/DxfParser.h"
#include "drawing/DrawDocument.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// Groups written the way CAD programs do: right-aligned codes, CR LF,
// handles and subclass markers that the reader passes over.
class Writer {
public:
    explicit Writer(const std::string& path) : out_(path, std::ios::binary) {}
    void Group(int code, const std::string& value)
    {
        char code_[16];
        std::snprintf(code_, sizeof code_, "%3d\r\n", code);
        out_ << code_ << value << "\r\n";
    }
    void Real(int code, double value)
    {
        char text[40];
        std::snprintf(text, sizeof text, "%.16g", value);
        Group(code, text);
    }
    // x, y, z under codes code, code + 10, code + 20.
    void Point(int code, double x, double y, double z = 0)
    {
        Real(code, x);
        Real(code + 10, y);
        Real(code + 20, z);
    }
    void Line(int layer, double x1, double y1, double x2, double y2)
    {
        Entity("LINE", "AcDbLine", layer);
        Point(10, x1, y1);
        Point(11, x2, y2);
    }
    void Circle(int layer, double x, double y, double radius)
    {
        Entity("CIRCLE", "AcDbCircle", layer);
        Point(10, x, y);
        Real(40, radius);
    }
    void Entity(const char* type, const char* subclass, int layer)
    {
        Group(0, type);
        char handle[16];
        std::snprintf(handle, sizeof handle, "%X", ++handle_);
        Group(5, handle);
        Group(100, "AcDbEntity");
        Group(8, "Layer" + std::to_string(layer));
        Group(100, subclass);
    }

private:
    std::ofstream out_;
    int handle_ = 0x100;
};

// Returns the number of entities the reader should make.
long WriteDrawing(const std::string& path, long records)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0, 1000), size(0.5, 20), angle(0, 360);
    Writer w(path);
    w.Group(0, "SECTION");
    w.Group(2, "TABLES");
    w.Group(0, "TABLE");
    w.Group(2, "LAYER");
    for (int layer = 0; layer < 20; ++layer) {
        w.Group(0, "LAYER");
        w.Group(2, "Layer" + std::to_string(layer));
        w.Group(70, "0");
        w.Group(62, std::to_string(layer % 8));
        w.Group(6, "Continuous");
    }
    w.Group(0, "ENDTAB");
    w.Group(0, "ENDSEC");
    // A bolt pattern of 8 entities, inserted now and then.
    w.Group(0, "SECTION");
    w.Group(2, "BLOCKS");
    w.Group(0, "BLOCK");
    w.Group(2, "BOLTS");
    w.Point(10, 0, 0);
    for (int i = 0; i < 4; ++i) {
        w.Circle(1, 10 * i, 0, 2);
        w.Line(2, 10 * i - 3, 0, 10 * i + 3, 0);
    }
    w.Group(0, "ENDBLK");
    w.Group(0, "ENDSEC");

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
            w.Entity("ARC", "AcDbCircle", layer);
            w.Point(10, x, y);
            w.Real(40, size(random));
            w.Group(100, "AcDbArc");
            w.Real(50, angle(random));
            w.Real(51, angle(random));
            made += 1;
            break;
        case 6: case 7:
            w.Circle(layer, x, y, size(random));
            made += 1;
            break;
        case 8:
            // A closed outline of four vertices, two of them bulged.
            w.Entity("LWPOLYLINE", "AcDbPolyline", layer);
            w.Group(90, "4");
            w.Group(70, "1");
            w.Real(10, x);
            w.Real(20, y);
            w.Real(10, x + 10);
            w.Real(20, y);
            w.Real(42, 0.4142135623731);
            w.Real(10, x + 10);
            w.Real(20, y + 10);
            w.Real(10, x);
            w.Real(20, y + 10);
            w.Real(42, -0.5);
            made += 4;
            break;
        default:
            if (i % 1000 == 9) {
                w.Entity("INSERT", "AcDbBlockReference", layer);
                w.Group(2, "BOLTS");
                w.Point(10, x, y);
                w.Real(50, angle(random));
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
