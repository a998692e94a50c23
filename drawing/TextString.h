#pragma once
// A text item of a drawing, as the DXF reader keeps it. Texts are neither
// shown nor saved in the drawing's own file.
#include <cstdint>
#include <string>

struct TTextString {
    std::string text;
    float x = 0, y = 0, z = 0;  // insertion point
    float rotation = 0;         // degrees
    float height = 0;
    std::uint32_t color = 0;    // the colour of the text's layer, 0x00BBGGRR
};
