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

// Display names, in category order ("Regular Text" ... "Selected Contour"); also
// the registry subkeys of the stored colours.
const char* WordTypeName(TWordType type);

} // namespace ProgEdit
