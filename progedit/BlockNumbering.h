#pragma once
// The rule every block number follows, whether the editor numbers new lines
// as they are written or renumbers a text: the next number is the previous
// one plus the step, and numbering starts again at its first number where
// that would pass the language's largest block number.
#include <string_view>

namespace ProgEdit {

// The leading decimal digits of a text as a number; 0 without any. Long runs
// of digits stop growing at 10^12, far beyond any block number.
long long LeadingNumber(std::string_view text);

// The largest block number a language allows, from the text of its
// definition (its leading digits), as an int.
int LargestBlockNumber(std::string_view maximumText);

// The number after current: current + step, or first where that would pass
// maximum or fall below 0. Added in 64 bits, so no pair of int values
// overflows, and the result always fits an int.
int NextBlockNumber(int current, int step, int first, long long maximum);

} // namespace ProgEdit
