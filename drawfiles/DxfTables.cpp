#include "drawfiles/DxfTables.h"

#include "drawfiles/DxfGroupReader.h"
#include "drawfiles/DxfImport.h"
#include "drawing/Layer.h"
#include "drawing/LineType.h"

#include <algorithm>
#include <cmath>

namespace {

// A stipple repeat factor: OpenGL takes 1 ... 255.
std::uint8_t Factor(double value)
{
    if (!(value >= 1)) return 1;
    return value >= 255 ? 255 : std::uint8_t(value);
}

// Bits of one element, at most up to the pattern's 16th: an element never
// takes less than one bit.
int BitCount(double bits) { return int(std::clamp(std::floor(bits + 0.5), 1.0, 16.0)); }

class TBitWriter {
public:
    void Put(int count, bool drawn)
    {
        for (int i = 0; i < count && position < 16; ++i, ++position)
            if (drawn) pattern |= std::uint16_t(1u << position);
    }
    bool Full() const { return position >= 16; }

    std::uint16_t pattern = 0;
    int position = 0;
};

} // namespace

TDxfStipple StippleFromDashes(const std::vector<double>& elements, double total, double scale46)
{
    TDxfStipple stipple;
    // Without a length the pattern cannot be spread over the 16 bits.
    if (elements.empty() || !(total > 0)) return stipple;
    const double factor46 = std::floor(scale46 + 0.5);
    TBitWriter bits;
    if (total >= 4.0) {
        // One pass of the pattern spread over the 16 bits.
        stipple.scale = Factor(factor46 * Factor(std::floor(16 / total + 0.5)));
        for (double element : elements) bits.Put(BitCount(std::fabs(element) * 16 / total), element > 0);
    } else {
        // A short pattern at four bits per unit, repeated to fill the 16
        // bits; here a dot is drawn.
        stipple.scale = Factor(factor46);
        for (double running = 0; running <= 4.0 && !bits.Full(); running += total)
            for (double element : elements) bits.Put(BitCount(std::fabs(element) * 4), element >= 0);
    }
    stipple.pattern = bits.pattern;
    return stipple;
}

std::uint32_t DxfColor(int number)
{
    static constexpr std::uint32_t kColors[] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                                0xFF0000, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    return number >= 0 && number <= 9 ? kColors[number] : 0xFFFFFF;
}

std::unique_ptr<TLineTypeStruct> ReadLineType(const TDxfRecord& record)
{
    auto lineType = std::make_unique<TLineTypeStruct>();
    double total = 0, scale46 = 1.0;
    int expected = -1;  // dash elements announced by code 73; none before it
    std::vector<double> elements;
    for (int i = 0; i < record.Count(); ++i) {
        switch (record.Code(i)) {
        case 2: lineType->name = record.Text(i); break;
        case 3: lineType->description = record.Text(i); break;
        case 40: total = record.Real(i); break;
        case 46: scale46 = record.Real(i); break;
        case 73:
            expected = record.Integer(i);
            elements.clear();
            break;
        case 49:
            if (int(elements.size()) < expected) elements.push_back(record.Real(i));
            break;
        default: break;
        }
    }
    if (lineType->name.empty()) return nullptr;
    const TDxfStipple stipple = StippleFromDashes(elements, total, scale46);
    lineType->pattern = stipple.pattern;
    lineType->scale = stipple.scale;
    return lineType;
}

std::unique_ptr<TLayer> ReadLayer(const TDxfRecord& record, const TDxfImport& import)
{
    auto layer = std::make_unique<TLayer>();
    for (int i = 0; i < record.Count(); ++i) {
        switch (record.Code(i)) {
        case 2: layer->name = record.Text(i); break;
        case 6:
            layer->lineTypeName = record.Text(i);
            if (const TLineTypeStruct* lineType = import.FindLineType(layer->lineTypeName)) {
                layer->stipplePattern = lineType->pattern;
                layer->stippleScale = lineType->scale;
            } else {
                layer->stipplePattern = 0xFFFF;
                layer->stippleScale = 1;
            }
            break;
        // A negative number marks a layer that is off; the layer is shown
        // all the same, in white.
        case 62: layer->color = DxfColor(record.Integer(i)); break;
        case 70: layer->flags = std::uint8_t(record.Integer(i) & 0xFF); break;
        default: break;
        }
    }
    if (layer->name.empty()) return nullptr;
    return layer;
}
