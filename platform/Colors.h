#pragma once
// Colours as the settings and drawing files keep them: 32-bit 0x00BBGGRR
// values, with the sixteen standard colours addressed by index 0 to 15.
#include <cstdint>

class QColor;

namespace platform {

using TColor = std::uint32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;   // "no colour"
inline constexpr int kStandardColorCount = 16;

// Index 0..15: black, maroon, green, olive, navy, purple, teal, silver, gray,
// red, lime, yellow, blue, fuchsia, aqua, white; any other index gives clNone.
TColor ColorIndexToColor(int index);
// The inverse for the sixteen standard colours; 16 for any other colour.
int ColorToColorIndex(TColor color);

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

} // namespace platform
