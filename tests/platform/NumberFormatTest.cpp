#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <iterator>
#include <limits>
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

// A text is a number only when it gives a finite value: the words from_chars
// also reads ("inf", "nan") and values beyond a double's range are refused in
// the parser, so that no caller has to remember it. A refusal leaves the
// target as it was.
TEST(NumberFormat, OnlyFiniteTextIsANumber)
{
    const std::string tinyFraction = "0." + std::string(400, '0') + "1";
    const std::string hugeWhole = "1" + std::string(400, '0');
    struct Case {
        std::string text;
        bool isReal;
        double real;
        bool isInt;
        int whole;
    };
    const Case cases[] = {
        // Not finite, in every spelling from_chars knows.
        {"inf", false, 0, false, 0},
        {"-inf", false, 0, false, 0},
        {"+inf", false, 0, false, 0},
        {"INF", false, 0, false, 0},
        {"Infinity", false, 0, false, 0},
        {" -infinity ", false, 0, false, 0},
        {"nan", false, 0, false, 0},
        {"-nan", false, 0, false, 0},
        {"NAN", false, 0, false, 0},
        {"nan(123)", false, 0, false, 0},
        // Beyond the range of a double; at its edge it is still a number.
        {"1e999", false, 0, false, 0},
        {"-1E999", false, 0, false, 0},
        {"1.8e308", false, 0, false, 0},
        {hugeWhole, false, 0, false, 0},
        {"1.7976931348623157e308", true, std::numeric_limits<double>::max(), false, 0},
        {hugeWhole + "e-390", true, 1e10, false, 0},
        // Too small for a double: zero, as near as a double comes.
        {"1e-400", true, 0, false, 0},
        {"-1e-400", true, -0.0, false, 0},
        {tinyFraction, true, 0, false, 0},
        {"4.9e-324", true, std::numeric_limits<double>::denorm_min(), false, 0},
        // One sign, and nothing from_chars would take in a second one.
        {"+-1", false, 0, false, 0},
        {"-+1", false, 0, false, 0},
        {"--1", false, 0, false, 0},
        {"++1", false, 0, false, 0},
        {"$-5", false, 0, false, 0},
        {"-$-5", false, 0, false, 0},
        {"0x-5", false, 0, false, 0},
        {"--9223372036854775808", false, 0, false, 0},
        // Other shapes that are no number, and some that are.
        {"0x1p3", false, 0, false, 0},
        {"0x10", false, 0, true, 16},
        {"1e", false, 0, false, 0},
        {"e5", false, 0, false, 0},
        {".", false, 0, false, 0},
        {"+", false, 0, false, 0},
        {"1 000", false, 0, false, 0},
        {"1e3", true, 1000, false, 0},
        {" \t-2.5e+1\r\n", true, -25, false, 0},
        {"2147483647", true, 2147483647, true, 2147483647},
        {"2147483648", true, 2147483648.0, false, 0},
        {"-2147483648", true, -2147483648.0, true, std::numeric_limits<int>::min()},
        {"-2147483649", true, -2147483649.0, false, 0},
        {"-$80000000", false, 0, true, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        double real = 42;
        ASSERT_EQ(TryStrToFloat(c.text, real), c.isReal);
        if (c.isReal) {
            EXPECT_EQ(real, c.real);
            EXPECT_EQ(std::signbit(real), std::signbit(c.real));
            EXPECT_EQ(StrToFloat(c.text), c.real);
        } else {
            EXPECT_EQ(real, 42);
            try {
                StrToFloat(c.text);
                ADD_FAILURE() << "no error";
            } catch (const ConvertError& e) {
                EXPECT_EQ(e.what(), "'" + c.text + "' is not a valid floating point value");
            }
        }
        int whole = 42;
        ASSERT_EQ(TryStrToInt(c.text, whole), c.isInt);
        EXPECT_EQ(whole, c.isInt ? c.whole : 42);
        if (!c.isInt) {
            EXPECT_THROW(StrToInt(c.text), ConvertError);
        }
    }
}

// A float field takes what rounds to a finite float; the largest float, as
// the general form writes it, reads back as itself.
TEST(NumberFormat, SingleFieldsRefuseWhatAFloatCannotHold)
{
    const float largest = std::numeric_limits<float>::max();
    struct Case {
        std::string text;
        bool isSingle;
        float single;
    } cases[] = {
        {"2.5", true, 2.5f},
        {FloatToStr(double(largest)), true, largest},
        {"-3.4028235e38", true, -largest},
        {"3.41e38", false, 0},
        {"-1e39", false, 0},
        {"1e300", false, 0},
        {"1e-50", true, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"x", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        float single = 42;
        ASSERT_EQ(TryStrToSingle(c.text, single), c.isSingle);
        EXPECT_EQ(single, c.isSingle ? c.single : 42);
        if (c.isSingle) {
            EXPECT_EQ(StrToSingle(c.text), c.single);
        } else {
            try {
                StrToSingle(c.text);
                ADD_FAILURE() << "no error";
            } catch (const ConvertError& e) {
                EXPECT_EQ(e.what(), "'" + c.text + "' is not a valid floating point value");
            }
        }
    }
}
