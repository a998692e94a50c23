#pragma once
// Number <-> text with '.' as the decimal separator, whatever the user's locale.
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Picture format: '0' a digit always written, '#' a digit written when needed,
// '.' the decimal point, ',' anywhere in the integer part groups thousands.
// Rounds halves away from zero; a value that rounds to zero has no sign.
// The point is written only when fraction digits follow it.
// FormatFloat("#####0.000", 1.5) == "1.500"; FormatFloat("###0.###", 2) == "2".
std::string FormatFloat(std::string_view picture, double value);

// The general form: shortest text with at most 15 significant digits
// (1000 -> "1000", 0.1 -> "0.1", 1e20 -> "1E20").
std::string FloatToStr(double value);

// Parsing: surrounding blanks allowed, one sign, '.' only, optional exponent.
// Only a finite value is a number: "inf", "nan" and values beyond the range
// of a double ("1e999") are refused, so no caller needs a check of its own.
// A value too small for a double ("1e-400") reads as zero.
// On refusal `value` is left as it was.
bool TryStrToFloat(std::string_view text, double& value);
double StrToFloat(std::string_view text);            // throws ConvertError
// The same for a single-precision field: a value beyond its range ("1e39")
// would turn infinite there, so it is no number for it either.
bool TryStrToSingle(std::string_view text, float& value);
float StrToSingle(std::string_view text);            // throws ConvertError
bool TryStrToInt(std::string_view text, int& value);  // decimal, or hex with '$' / "0x"
int StrToInt(std::string_view text);                  // throws ConvertError

} // namespace platform
