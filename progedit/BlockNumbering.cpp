/*
 * Reads block number limits from text and works out each block's number and its successor, adding
 * in 64 bits and narrowing to int after the range check.
 */
#include "progedit/BlockNumbering.h"

#include <algorithm>
#include <climits>

namespace ProgEdit {

long long LeadingNumber(std::string_view text)
{
    constexpr long long kCeiling = 1'000'000'000'000LL;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Capping after every digit keeps the product far inside 64 bits however long the text is.
        value = std::min<long long>(value * 10 + (c - '0'), kCeiling);
    }
    return value;
}

int LargestBlockNumber(std::string_view maximumText)
{
    return static_cast<int>(std::min<long long>(LeadingNumber(maximumText), INT_MAX));
}

int SmallestBlockNumber(std::string_view minimumText) { return LargestBlockNumber(minimumText); }

int NextBlockNumber(int current, int step, int first, long long maximum)
{
    const long long next = static_cast<long long>(current) + step;
    if (next < 0 || next > std::min<long long>(maximum, INT_MAX)) return first;
    return static_cast<int>(next);
}

TNumberedBlock NumberBlock(int next, int step, int first, int smallest, long long largest)
{
    const int start = std::max(first, smallest);
    // With first 0, smallest 1 and step 10, a next of 0 gives block 1 and then 11.
    const int number = next < smallest ? start : next;
    return {number, NextBlockNumber(number, step, start, largest)};
}

} // namespace ProgEdit
