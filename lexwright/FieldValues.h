#pragma once
// The values the builder's fields hold, as the model stores them.
#include <cstdint>
#include <string>

namespace Lexwright {

// A code number or extension typed into its field: empty gives emptyValue;
// anything but a whole number within 16 bits throws platform::ConvertError,
// whose message names the range.
std::int16_t CodeNumberValue(const std::string& text, std::int16_t emptyValue);

// An address letter: the first character of the field, a blank when empty.
char LetterValue(const std::string& text);

} // namespace Lexwright
