// Which of a procedure's values are its tool diameter and its feed: the
// dialog proposes them from the chosen tool and the cutting conditions, and
// translation holds the diameter against the tool's; and which tell where
// its work stands, for the drawing's safety level to clear.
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

// Per procedure number: the index of the top T, and, where there is none,
// of the level it cuts at (its Z; a drilling cycle's bottom Z). A back
// bore cuts upwards from below the work.
constexpr std::array<std::array<int, 2>, LastProcedure + 1> Levels = {{
    {-1, 9}, {-1, 9}, {-1, 7}, {4, -1}, {5, -1}, {4, -1}, {-1, 6}, {-1, 8}, {6, -1}, {6, -1},
    {7, -1}, {6, -1}, {6, -1}, {7, -1}, {5, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
    {-1, -1}, {-1, -1}, {-1, 2}, {-1, 2}, {-1, 2}, {-1, 2}, {-1, 2}, {-1, 2}, {-1, 2}, {-1, 2},
    {-1, -1}, {-1, 2}, {-1, 2}, {4, -1},
}};

} // namespace

int DiameterParamOf(int number) { return KeyValue(number, 0); }

std::optional<TWorkTop> TProcedure::WorkTop() const
{
    if (procedureNumber < 0 || procedureNumber > LastProcedure) return std::nullopt;
    const auto [top, cut] = Levels[static_cast<std::size_t>(procedureNumber)];
    const TProcedureParams q(*this);
    if (top >= 0 && q.Has(top)) return TWorkTop{q[top], true};
    if (cut >= 0 && q.Has(cut)) return TWorkTop{q[cut], false};
    return std::nullopt;
}

// A drilling cycle's feed is its F word, which the cycle's table names.
int FeedParamOf(int number)
{
    const int cycleFeed = CycleFeedParam(number);
    return cycleFeed >= 0 ? cycleFeed : KeyValue(number, 1);
}

} // namespace Plenwork
