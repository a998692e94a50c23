/*
 * Looks up display names for built-in functions and their address functions in two constant
 * tables, both indexed by function number. Both lookups share one range test, so an unknown number
 * yields an empty result instead of an access past a table.
 */
#include "langdef/BuiltInFunctions.h"

#include <array>

namespace {

// The position is the function's number, so entries must keep the order of TBuiltInFunction. A
// missing entry would still compile and leave a null pointer at the end.
constexpr std::array<const char*, BuiltInFunctionCount> FunctionNames = {
    "None",
    "Positioning",
    "Linear Interpolation",
    "Circular Interpol. CW",
    "Circular Interpol. CCW",
    "Dwell",
    "Optional Stop",
    "Cutter Comp. Off",
    "Cutter Comp. Left",
    "Cutter Comp. Right",
    "Change Tool",
    "Spindle Off",
    "Spindle CW",
    "Spindle CCW",
    "Coolant Off",
    "Coolant On",
    "Absolute Mode",
    "Incremental Mode",
    "Inch System",
    "Metric System",
};

constexpr const char* NoneOnly[] = {"None"};
constexpr const char* EndPoint[] = {"None", "End Point X", "End Point Y", "End Point Z"};
// Positions count as numbers here: 4 is "Length" in this list but "Center Point X" in the circular
// one, where "Length" is 11. Inserting a name in the middle renumbers those behind it.
constexpr const char* Linear[] = {"None",   "End Point X", "End Point Y", "End Point Z",
                                  "Length", "Slope Angle", "Feed Rate"};
constexpr const char* Circular[] = {"None",           "End Point X",    "End Point Y",   "End Point Z",
                                    "Center Point X", "Center Point Y", "Center Point Z", "Radius",
                                    "Start Angle",    "End Angle",      "Central Angle", "Length",
                                    "Feed Rate"};
constexpr const char* DwellTime[] = {"None", "Dwell Time"};
constexpr const char* Compensation[] = {"None", "Compensation Value"};
constexpr const char* ToolNumber[] = {"None", "Tool Number"};
constexpr const char* SpindleSpeed[] = {"None", "Spindle Speed"};

// Functions with the same addresses share a list, such as both circular directions at 3 and 4. The
// spans only refer to the constant arrays above and copy nothing.
const std::array<std::span<const char* const>, BuiltInFunctionCount> AddressLists = {
    NoneOnly,     EndPoint,     Linear,       Circular,   Circular,     DwellTime,    NoneOnly,
    NoneOnly,     Compensation, Compensation, ToolNumber, NoneOnly,     SpindleSpeed, SpindleSpeed,
    NoneOnly,     NoneOnly,     NoneOnly,     NoneOnly,   NoneOnly,     NoneOnly,
};

bool InRange(int function) { return function >= 0 && function < BuiltInFunctionCount; }

} // namespace

const char* BuiltInFunctionName(int function)
{
    return InRange(function) ? FunctionNames[static_cast<std::size_t>(function)] : "";
}

std::span<const char* const> AddressFunctionNames(int function)
{
    return InRange(function) ? AddressLists[static_cast<std::size_t>(function)] : std::span<const char* const>{};
}
