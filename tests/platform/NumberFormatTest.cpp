#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using namespace platform;

TEST(NumberFormat, PictureFormats)
{
    struct Case {
        const char* picture;
        double value;
        const char* text;
    } cases[] = {
        {"#####0.000", 1.5, "1.500"},
        {"#####0.000", -2.0004, "-2.000"},
        {"#####0.000", -0.0004, "0.000"},
        {"#####0.000", 1234567.8915, "1234567.892"},
        {"#####0.000", 0.0005, "0.001"},
        {"###0.###", 12.5, "12.5"},
        {"###0.###", 2, "2"},
        {"###0.###", 0.0004, "0"},
        {"###0.###", 1.23456, "1.235"},
        {"###0.###", -3.1, "-3.1"},
        {"###0.###", 12345.6789, "12345.679"},
        {"###0.###", 2.675, "2.675"},
        {"0.", 2.6, "3"},
        {"0.", 0.5, "1"},
        {"0.", -0.5, "-1"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 9.999, "10.00"},
        {"000", 7, "007"},
        {"#,##0", 1234567, "1,234,567"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.picture, c.value), c.text) << c.picture << " " << c.value;
}

TEST(NumberFormat, GeneralFormIgnoresTheLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");   // may not exist; the result must not depend on it
    EXPECT_EQ(FloatToStr(1000), "1000");
    EXPECT_EQ(FloatToStr(0.1), "0.1");
    EXPECT_EQ(FloatToStr(-2.5), "-2.5");
    EXPECT_EQ(FloatToStr(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(FloatToStr(1e20), "1E20");
    EXPECT_EQ(FloatToStr(0), "0");
    EXPECT_EQ(FormatFloat("0.0", 0.25), "0.3");
    double v = 0;
    EXPECT_TRUE(TryStrToFloat(" 2.5 ", v));
    EXPECT_DOUBLE_EQ(v, 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberFormat, Parsing)
{
    double v = 0;
    EXPECT_TRUE(TryStrToFloat("-1e3", v));
    EXPECT_DOUBLE_EQ(v, -1000);
    EXPECT_TRUE(TryStrToFloat("+.5", v));
    EXPECT_DOUBLE_EQ(v, 0.5);
    EXPECT_FALSE(TryStrToFloat("1,5", v));
    EXPECT_FALSE(TryStrToFloat("", v));
    EXPECT_FALSE(TryStrToFloat("12abc", v));
    EXPECT_THROW(StrToFloat("abc"), ConvertError);
    try {
        StrToFloat("abc");
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
    int i = 0;
    EXPECT_TRUE(TryStrToInt("-42", i));
    EXPECT_EQ(i, -42);
    EXPECT_TRUE(TryStrToInt("$1F", i));
    EXPECT_EQ(i, 31);
    EXPECT_FALSE(TryStrToInt("4.2", i));
    EXPECT_FALSE(TryStrToInt("99999999999", i));
    EXPECT_THROW(StrToInt("x"), ConvertError);
}

// The text is trimmed of blanks and control characters where it lies; what
// stays must be the number, all of it. The parts are views into a longer
// text, so nothing may be read past their ends.
TEST(NumberFormat, ParsingTrimsAndReadsNoFurther)
{
    const char raw[] = "\t\v 12.5\f\r\n|+|-|+7|$|  |1\0|007|";
    const std::string text(raw, sizeof raw - 1);
    std::vector<std::string_view> parts;
    for (std::size_t begin = 0, bar; (bar = text.find('|', begin)) != std::string::npos; begin = bar + 1)
        parts.push_back(std::string_view(text).substr(begin, bar - begin));
    struct Case {
        bool isReal, isInt;
        double real;
        int whole;
    } cases[] = {
        {true, false, 12.5, 0}, {false, false, 0, 0}, {false, false, 0, 0}, {true, true, 7, 7},
        {false, false, 0, 0},   {false, false, 0, 0}, {true, true, 1, 1},  {true, true, 7, 7},
    };
    ASSERT_EQ(parts.size(), std::size(cases));
    for (std::size_t k = 0; k < parts.size(); ++k) {
        SCOPED_TRACE(k);
        double v = -1;
        int i = -1;
        EXPECT_EQ(TryStrToFloat(parts[k], v), cases[k].isReal);
        EXPECT_EQ(TryStrToInt(parts[k], i), cases[k].isInt);
        if (cases[k].isReal) {
            EXPECT_EQ(v, cases[k].real);
        }
        if (cases[k].isInt) {
            EXPECT_EQ(i, cases[k].whole);
        }
    }
}
