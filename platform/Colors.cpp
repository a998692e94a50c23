/*
 * Converts between colour indices, 0x00BBGGRR values and QColor.
 */
#include "platform/Colors.h"

#include <QColor>

#include <array>

namespace platform {

namespace {

// The position is the colour index, and red is the low byte: index 1, 0x000080, is maroon.
constexpr std::array<TColor, kStandardColorCount> kStandard = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

} // namespace

TColor ColorIndexToColor(int index)
{
    if (index < 0 || index >= kStandardColorCount) return clNone;
    return kStandard[static_cast<std::size_t>(index)];
}

int ColorToColorIndex(TColor color)
{
    for (int i = 0; i < kStandardColorCount; ++i)
        if (kStandard[static_cast<std::size_t>(i)] == color) return i;
    return kStandardColorCount;
}

QColor ToQColor(TColor color)
{
    // The top byte is ignored, so clNone comes out as white; test for it before converting.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// Alpha is dropped: a transparent colour gives the same value as its opaque form.
TColor FromQColor(const QColor& color)
{
    return static_cast<TColor>(color.red()) | (static_cast<TColor>(color.green()) << 8) |
           (static_cast<TColor>(color.blue()) << 16);
}

} // namespace platform
