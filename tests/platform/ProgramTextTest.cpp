// Model text (UTF-8) and program text (Latin-1) converted into each other:
// every Latin-1 character kept as its one byte, every other character one
// '?', stray bytes of older files kept, and the first unfit character named.
#include "platform/ProgramText.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

TEST(ProgramText, ModelTextBecomesLatin1)
{
    struct Case {
        const char* what;
        std::string model;
        std::string program;
        char32_t firstUnfit;
    };
    const Case cases[] = {
        {"empty", "", "", 0},
        {"ASCII as it stands", "G01 X10. (cut)", "G01 X10. (cut)", 0},
        {"umlauts and sharp s", "(Ma\xC3\x9F \xC3\xA4 \xC3\xB6 \xC3\xBC)", "(Ma\xDF \xE4 \xF6 \xFC)", 0},
        {"last Latin-1 character", "\xC3\xBF", "\xFF", 0},
        {"first character beyond", "\xC4\x80", "?", 0x100},
        {"Greek omega", "(\xCE\xA9)", "(?)", 0x3A9},
        // The euro sign is in the Windows code page but not in Latin-1.
        {"euro sign", "10\xE2\x82\xAC", "10?", 0x20AC},
        {"four-byte character is one '?'", "a\xF0\x9F\x98\x80" "b", "a?b", 0x1F600},
        {"the first of several is named", "\xCE\xA9\xE2\x82\xAC", "??", 0x3A9},
        // Bytes that start no UTF-8 sequence come from older files: kept.
        {"stray Latin-1 byte", "Pr\xFC" "fung", "Pr\xFC" "fung", 0},
        {"cut sequence at the end", "A\xC3", "A\xC3", 0},
        {"overlong form", "\xC0\xAF", "\xC0\xAF", 0},
        {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80", 0},
        {"NUL and control characters", std::string("a\0\tb", 4), std::string("a\0\tb", 4), 0},
    };
    for (const Case& c : cases) {
        char32_t unfit = 0xFFFF;
        EXPECT_EQ(ToProgramText(c.model, &unfit), c.program) << c.what;
        EXPECT_EQ(unfit, c.firstUnfit) << c.what;
        EXPECT_EQ(ToProgramText(c.model), c.program) << c.what;
        EXPECT_EQ(FirstUnfitCharacter(c.model), c.firstUnfit) << c.what;
    }
}

TEST(ProgramText, ProgramTextBecomesUtf8AndBackWhole)
{
    EXPECT_EQ(FromProgramText(""), "");
    EXPECT_EQ(FromProgramText("G01 X10."), "G01 X10.");
    EXPECT_EQ(FromProgramText("(Pr\xFC" "fung \xDF)"), "(Pr\xC3\xBC" "fung \xC3\x9F)");
    // Every byte is a character of its own and comes back as that byte.
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    const std::string model = FromProgramText(everyByte);
    EXPECT_EQ(model.size(), 128u + 2u * 128u);
    EXPECT_EQ(FirstUnfitCharacter(model), 0u);
    EXPECT_EQ(ToProgramText(model), everyByte);
}

TEST(ProgramText, MessagesNameTheCharacter)
{
    EXPECT_EQ(CharacterName(0x3A9), "'\xCE\xA9' (U+03A9)");
    EXPECT_EQ(CharacterName(0x1F600), "'\xF0\x9F\x98\x80' (U+1F600)");
    EXPECT_EQ(ProgramTextFault("(\xCE\xA9)"),
              "'\xCE\xA9' (U+03A9) cannot be written into a program: program text holds Latin-1 characters only.");
    EXPECT_EQ(ProgramTextFault("(Ma\xC3\x9F)"), "");
    EXPECT_EQ(ProgramTextFault(""), "");
}
