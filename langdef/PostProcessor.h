#pragma once
// For each built-in function of NC output: the code word of the language that
// implements it and the address letters that carry its values.
#include "langdef/BuiltInFunctions.h"

#include <array>
#include <string>
#include <vector>

// One address of a built-in function: the value named by Function (an address
// function of the entry's built-in function) is written under Letter.
struct TPostProcAddressMatch {
    int Function = 0;
    std::string Letter;   // one character
};

struct TPostProcElement {
    std::string Code;     // "G1", "M3", "G17.1"; empty when no code implements the function
    std::vector<TPostProcAddressMatch> Addresses;
};

// Indexed by TBuiltInFunction.
struct TPostProcessor {
    std::array<TPostProcElement, BuiltInFunctionCount> Elements;
};
