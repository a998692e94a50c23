#pragma once
// A named line type of a drawing: the OpenGL line stipple (repeat factor
// and 16-bit pattern) that layers using it copy.
#include <cstdint>
#include <string>

struct TLineTypeStruct {
    std::string name;
    std::string description;
    std::uint8_t scale = 1;
    std::uint16_t pattern = 0;
};
