#pragma once
// The TABLES section of a DXF file: line types become OpenGL line stipples,
// layers take their line type's stipple and a colour from the file's colour
// number.
#include <cstdint>
#include <memory>
#include <vector>

class TDxfImport;
class TDxfRecord;
class TLayer;
struct TLineTypeStruct;

struct TDxfStipple {
    std::uint16_t pattern = 0xFFFF;  // bit 0 drawn first
    std::uint8_t scale = 1;          // repeat factor, 1 ... 255
};

// The stipple of a dash pattern: elements are dashes (> 0), gaps (< 0) and
// dots (0); total is the pattern length and scale46 the line type's own
// scale. No elements, or no positive total length, give a solid line.
TDxfStipple StippleFromDashes(const std::vector<double>& elements, double total, double scale46);

// The colour (0x00BBGGRR) of a DXF colour number: the nine standard
// colours, white for any other number.
std::uint32_t DxfColor(int number);

// An LTYPE record as a line type; null when it has no name.
std::unique_ptr<TLineTypeStruct> ReadLineType(const TDxfRecord& record);
// A LAYER record as a layer, with the stipple of its line type as the
// drawing and the file know it; null when it has no name.
std::unique_ptr<TLayer> ReadLayer(const TDxfRecord& record, const TDxfImport& import);
