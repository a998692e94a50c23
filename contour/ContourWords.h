#pragma once
// The words the contour properties dialog shows for the automatic approach
// and escape, which messages that propose settings use as well.
#include <cctype>
#include <cstdint>
#include <string>

// The lead types 1 to 3 (type 0 is "No approach" or "No escape").
inline constexpr const char* kLeadTypeNames[] = {nullptr, "Tangent to contour", "Normal to contour", "Arc to contour"};
// The lead's parameter of each type, as its field is labelled.
inline constexpr const char* kLeadParamNames[] = {nullptr, "Tangent length", "Normal length", "Arc radius"};

// The lead's parameter as a text names it after its lead ("Escape normal
// length"): the label in small letters.
inline std::string LeadParamWord(int8_t type)
{
    std::string word = kLeadParamNames[type];
    word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    return word;
}
// Sides: of a lead, and of the tool offset.
inline constexpr const char* kSideNames[] = {"Left", "Right"};
