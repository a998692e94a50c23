/*
 * Checks how texts become field values: a code number has to be a whole number that fits 16 bits,
 * or the conversion throws, while a letter is cut down to one character.
 */
#include "lexwright/FieldValues.h"

#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

using Lexwright::CodeNumberValue;
using Lexwright::LetterValue;

TEST(FieldValues, CodeNumbersTakeWholeNumbersOfSixteenBits)
{
    EXPECT_EQ(CodeNumberValue("7", 0), 7);
    EXPECT_EQ(CodeNumberValue("007", 0), 7);
    EXPECT_EQ(CodeNumberValue("-5", 0), -5);
    // The second argument is what an empty text gives, here 0 and then -1.
    EXPECT_EQ(CodeNumberValue("", 0), 0);
    EXPECT_EQ(CodeNumberValue("", -1), -1);   // an emptied extension means none
    EXPECT_EQ(CodeNumberValue("32767", 0), 32767);
    EXPECT_EQ(CodeNumberValue("-32768", 0), -32768);
    // Beyond 16 bits the number would come back as another one (70000 as 4464).
    for (const char* text : {"70000", "32768", "-32769", "12abc", "-", "1.5", "x"})
        EXPECT_THROW(CodeNumberValue(text, 0), platform::ConvertError) << text;
}

TEST(FieldValues, ALetterIsTheFirstCharacterOrABlank)
{
    EXPECT_EQ(LetterValue("X"), 'X');
    EXPECT_EQ(LetterValue("XY"), 'X');
    EXPECT_EQ(LetterValue(""), ' ');
}
