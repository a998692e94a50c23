#pragma once
// The built-in functions of NC output and the address functions of each.
// A code of the language implements at most one built-in function; the
// number of an address function is a position in the list of the built-in
// function of the code that holds the address, so the same number means
// different things under different codes.
#include <span>

enum TBuiltInFunction : int {
    bfNone = 0,
    bfPositioning = 1,
    bfLinearInterpolation = 2,
    bfCircularCW = 3,
    bfCircularCCW = 4,
    bfDwell = 5,
    bfOptionalStop = 6,
    bfCutterCompOff = 7,
    bfCutterCompLeft = 8,
    bfCutterCompRight = 9,
    bfChangeTool = 10,
    bfSpindleOff = 11,
    bfSpindleCW = 12,
    bfSpindleCCW = 13,
    bfCoolantOff = 14,
    bfCoolantOn = 15,
    bfAbsoluteMode = 16,
    bfIncrementalMode = 17,
    bfInchSystem = 18,
    bfMetricSystem = 19,
};

// Number of built-in functions, and of entries in the post-processor table.
inline constexpr int BuiltInFunctionCount = 20;

// Display name of a built-in function ("Linear Interpolation"); "" outside 0..19.
const char* BuiltInFunctionName(int function);

// Display names of the address functions of a built-in function, "None" first;
// empty outside 0..19.
std::span<const char* const> AddressFunctionNames(int function);
