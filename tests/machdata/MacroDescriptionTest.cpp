#include "machdata/MacroDescription.h"

#include <gtest/gtest.h>

using machdata::MacroDescriptionParams;

namespace {

std::string Joined(const std::vector<machdata::TMacroParam>& params)
{
    std::string s;
    for (const auto& p : params) s += "[" + p.letter + "|" + p.hint + "]";
    return s;
}

TEST(MacroDescription, OneParameterPerLineWithItsHintFromTheFifthCharacter)
{
    EXPECT_EQ(Joined(MacroDescriptionParams("X - Centre X\r\nY - Centre Y\nD - Diameter\rF - Feed")),
              "[X|Centre X][Y|Centre Y][D|Diameter][F|Feed]");
    // A final line end adds no row; an empty description gives none.
    EXPECT_EQ(MacroDescriptionParams("X - a\r\n").size(), 1u);
    EXPECT_TRUE(MacroDescriptionParams("").empty());
}

// Lines too short to hold a hint give an empty one, never a cut from past
// their end; an empty line gives an empty letter too.
TEST(MacroDescription, ShortAndEmptyLines)
{
    EXPECT_EQ(Joined(MacroDescriptionParams("X\n\nYab\nZ - \nQ - q")), "[X|][|][Y|][Z|][Q|q]");
}

} // namespace
