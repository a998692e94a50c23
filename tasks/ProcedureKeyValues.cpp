// Which of a procedure's values are its tool diameter and its feed: the
// dialog proposes them from the chosen tool and the cutting conditions, and
// translation holds the diameter against the tool's.
#include "tasks/Procedure.h"
#include "tasks/ProcedureBuilders.h"

#include <array>
#include <cstddef>

namespace Plenwork {

namespace {

// Per procedure number: the index of the tool diameter and of the feed.
constexpr std::array<std::array<int, 2>, LastProcedure + 1> KeyValues = {{
    {6, 11}, {6, 10}, {4, 8},   {7, 11},  {8, 11},  {6, 7},   {7, 8},   {9, 10},  {8, 12},  {8, 13},
    {9, 13}, {8, 9},  {8, 10},  {9, 10},  {-1, 9},  {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
    {-1, -1}, {-1, -1}, {-1, -1}, {7, 11},
}};

int KeyValue(int number, std::size_t which)
{
    if (number < 0 || number > LastProcedure) return -1;
    return KeyValues[static_cast<std::size_t>(number)][which];
}

} // namespace

int DiameterParamOf(int number) { return KeyValue(number, 0); }

// A drilling cycle's feed is its F word, which the cycle's table names.
int FeedParamOf(int number)
{
    const int cycleFeed = CycleFeedParam(number);
    return cycleFeed >= 0 ? cycleFeed : KeyValue(number, 1);
}

} // namespace Plenwork
