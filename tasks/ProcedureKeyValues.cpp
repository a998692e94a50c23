// Which of a procedure's values are its tool diameter and its feed: the
// dialog proposes them from the chosen tool and the cutting conditions, and
// translation holds the diameter against the tool's; and the letters that
// name the values to the user.
#include "tasks/Procedure.h"
#include "tasks/ProcedureBuilders.h"

#include <array>
#include <cstddef>
#include <string_view>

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

// Per procedure number: the letters of its values in their order, as the
// description of its pattern in the macro-program library lists them.
constexpr std::array<std::string_view, LastProcedure + 1> Letters = {{
    "XYLWAODSCZHF", "XYLWAODSCZF", "XYRODSCZF", "XYRCTBQDSAKFPG", "XYUVCTBQDSAFPG", "XYRCTZDFP", "XYRIOCZDF",
    "XYUVWIOCZDF", "XYLWACTBDSKQFP", "XYLWACTBDSKEQF", "XYRWAECTBDSKQF", "XYLWACTZDFP", "XYLWACTZDEF",
    "XYRWAECTZDFP", "XYLACTBSQF", "XYAPN", "XYABPQNM", "XYAPQNM", "XYAPQNM", "XYUVNMS", "XYRAN", "XYRASN",
    "IRZUVDF", "IRZUVDF", "IRZF", "IRZDF", "IRZUVF", "IRZADF", "IRZF", "IRZDF", "IJRZUVDF", "IRZDF", "IRZDF",
    "XYRCTBQDSEKFP",
}};

} // namespace

int DiameterParamOf(int number) { return KeyValue(number, 0); }

int LengthParamOf(int number)
{
    switch (number) {
    case 0:
    case 1: return 7;
    case 2: return 5;
    case 3:
    case 33: return 8;
    case 4:
    case 8:
    case 9: return 9;
    case 10: return 10;
    case 14: return 8;
    case 15:
    case 19:
    case 20: return 4;
    case 16: return 6;
    case 17:
    case 18:
    case 21: return 5;
    default: return -1;
    }
}

char ParamLetterOf(int number, int index)
{
    if (number < 0 || number > LastProcedure || index < 0) return 0;
    const std::string_view letters = Letters[static_cast<std::size_t>(number)];
    return static_cast<std::size_t>(index) < letters.size() ? letters[static_cast<std::size_t>(index)] : 0;
}

// A drilling cycle's feed is its F word, which the cycle's table names.
int FeedParamOf(int number)
{
    const int cycleFeed = CycleFeedParam(number);
    return cycleFeed >= 0 ? cycleFeed : KeyValue(number, 1);
}

} // namespace Plenwork
