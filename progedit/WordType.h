#pragma once
// Syntax colour categories of program text, one byte per character.
#include <cstdint>

namespace ProgEdit {

enum class TWordType : std::uint8_t {
    RegularText,
    Keyword,
    GCode,
    Comment,
    Number,
    Variable,
    Label,
    MstbCode,
    Address,
    SpecialComment,
    SelectedContour, // never given to a character: the background of a highlighted task
};

inline constexpr int WordTypeCount = 11;

// The colour record of one category: a font style and a text colour.
struct TWordColor {
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    std::uint32_t Color = 0;  // 0x00BBGGRR
    friend bool operator==(const TWordColor&, const TWordColor&) = default;
};

// Display names, in category order ("Regular Text" ... "Selected Contour"); also
// the registry subkeys of the stored colours.
const char* WordTypeName(TWordType type);

} // namespace ProgEdit
