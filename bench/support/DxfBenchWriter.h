#pragma once
// Writes DXF files for the benchmarks the way CAD programs do.
#include <cstdio>
#include <fstream>
#include <string>

namespace benchdxf {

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
    // The TABLES section with layers "Layer0" ... of colours 1 ... 8.
    void LayerTable(int layers)
    {
        Group(0, "SECTION");
        Group(2, "TABLES");
        Group(0, "TABLE");
        Group(2, "LAYER");
        for (int layer = 0; layer < layers; ++layer) {
            Group(0, "LAYER");
            Group(2, "Layer" + std::to_string(layer));
            Group(70, "0");
            Group(62, std::to_string(layer % 8 + 1));
            Group(6, "Continuous");
        }
        Group(0, "ENDTAB");
        Group(0, "ENDSEC");
    }
    // The BLOCKS section with "BOLTS", a bolt pattern of 8 entities.
    void BoltBlock()
    {
        Group(0, "SECTION");
        Group(2, "BLOCKS");
        Group(0, "BLOCK");
        Group(2, "BOLTS");
        Point(10, 0, 0);
        for (int i = 0; i < 4; ++i) {
            Circle(1, 10 * i, 0, 2);
            Line(2, 10 * i - 3, 0, 10 * i + 3, 0);
        }
        Group(0, "ENDBLK");
        Group(0, "ENDSEC");
    }
    // An ARC and a closed LWPOLYLINE of four vertices, two of them bulged.
    void Arc(int layer, double x, double y, double radius, double startDeg, double endDeg)
    {
        Entity("ARC", "AcDbCircle", layer);
        Point(10, x, y);
        Real(40, radius);
        Group(100, "AcDbArc");
        Real(50, startDeg);
        Real(51, endDeg);
    }
    void BulgedSquare(int layer, double x, double y)
    {
        Entity("LWPOLYLINE", "AcDbPolyline", layer);
        Group(90, "4");
        Group(70, "1");
        Real(10, x);
        Real(20, y);
        Real(10, x + 10);
        Real(20, y);
        Real(42, 0.4142135623731);
        Real(10, x + 10);
        Real(20, y + 10);
        Real(10, x);
        Real(20, y + 10);
        Real(42, -0.5);
    }
    void Insert(int layer, const char* block, double x, double y, double rotation)
    {
        Entity("INSERT", "AcDbBlockReference", layer);
        Group(2, block);
        Point(10, x, y);
        Real(50, rotation);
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

} // namespace benchdxf
