#pragma once
// The rule every block number follows, whether the editor numbers new lines
// as they are written, translation writes its blocks or a text is
// renumbered: the next number is the previous one plus the step, numbering
// starts again at its first number where that would pass the language's
// largest block number, and no number lies below its smallest.
#include <string_view>

namespace ProgEdit {

// The leading decimal digits of a text as a number; 0 without any. Long runs
// of digits stop growing at 10^12, far beyond any block number.
long long LeadingNumber(std::string_view text);

// The largest and the smallest block number a language allows, from the
// texts of its definition (their leading digits), as an int; both are read
// alike.
int LargestBlockNumber(std::string_view maximumText);
int SmallestBlockNumber(std::string_view minimumText);

// The number after current: current + step, or first where that would pass
// maximum or fall below 0. Added in 64 bits, so no pair of int values
// overflows, and the result always fits an int.
int NextBlockNumber(int current, int step, int first, long long maximum);

// One block's number and where numbering stands after it.
struct TNumberedBlock {
    int number = 0;
    int next = 0;
};

// The number of the block at which numbering stands (next), under the
// language's smallest and largest numbers. A numbering asked to start
// below the smallest number (first) starts at the smallest, and starts
// again there past the largest; one that stands below it goes to its first
// number: a control refuses numbers below its smallest, and one that
// searches by number would find the wrong block.
TNumberedBlock NumberBlock(int next, int step, int first, int smallest, long long largest);

} // namespace ProgEdit
