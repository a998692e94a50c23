/*
 * Checks how a loaded language turns numbers into program text. Language loads a small document
 * holding two digit counts and the decimal-point flag, and the tests compare the format string the
 * load builds and the texts that FormatNumber and FormatLength return. Two further cases use an
 * object that has loaded nothing, whose format is empty.
 */
#include "langdef/LangDefFile.h"
#include "tests/langdef/LdfTestFiles.h"

#include <gtest/gtest.h>

using namespace ldftest;

namespace {

// A loaded language with the given digits and decimal-point flag.
std::unique_ptr<TLangDefFile> Language(const testsupport::TempDir& dir, int before, int after, bool useDecPoint)
{
    // The settings go in through a real load, because the load is what builds NumberFormat from
    // the two digit counts.
    Loaded r = LoadText(dir, Document("<syntax>\r\n<dec_point_before>" + std::to_string(before) +
                                      "</dec_point_before>\r\n<dec_point_after>" + std::to_string(after) +
                                      "</dec_point_after>\r\n<use_dec_point>" + (useDecPoint ? "yes" : "no") +
                                      "</use_dec_point>\r\n</syntax>\r\n"));
    EXPECT_TRUE(r.ok);
    // The caller takes over the language; the rest of the load result ends here.
    return std::move(r.lang);
}

} // namespace

TEST(FormatNumber, NumberFormatFollowsTheDigits)
{
    testsupport::TempDir dir;
    // At least one digit stands before the point, so 0 and -3 both give "0", and a negative count
    // after it acts as none. With 4 and 3 there are three optional places, one fixed zero and
    // three optional decimals: "###0.###".
    struct Case {
        int before, after;
        const char* format;
    } cases[] = {{4, 3, "###0.###"}, {1, 0, "0."}, {0, 0, "0."}, {-3, 2, "0.##"}, {5, 4, "####0.####"}, {2, -1, "#0."}};
    for (const Case& c : cases)
        EXPECT_EQ(Language(dir, c.before, c.after, true)->NumberFormat, c.format) << c.before << " " << c.after;
}

TEST(FormatNumber, ValuesInTheLanguagesFormat)
{
    testsupport::TempDir dir;
    const auto std43 = Language(dir, 4, 3, true);
    const auto std43NoPoint = Language(dir, 4, 3, false);
    const auto whole = Language(dir, 1, 0, true);
    const auto wholeNoPoint = Language(dir, 1, 0, false);
    const auto fine = Language(dir, 5, 5, true);
    // The cases borrow raw pointers, so the languages above must outlive the loop. Halves round
    // away from zero: 0.5 gives "1." and -0.5 gives "-1." without decimals. A negative value that
    // rounds to zero loses its sign. The count before the point is no limit: 12345.6789 keeps five
    // digits under a setting of 4.
    struct Case {
        const TLangDefFile* lang;
        double value;
        const char* text;
    } cases[] = {
        {std43.get(), 12.5, "12.5"},
        {std43.get(), 2, "2."},
        {std43.get(), 0.0004, "0."},
        {std43.get(), 1.23456, "1.235"},
        {std43.get(), 12345.6789, "12345.679"},
        {std43.get(), -0.5, "-0.5"},
        {std43.get(), 2.6, "2.6"},
        {std43.get(), -3.1, "-3.1"},
        {std43.get(), 123456.7, "123456.7"},
        {std43.get(), -0.0004, "0."},
        {std43.get(), 0.0005, "0.001"},
        {std43NoPoint.get(), 2, "2"},
        {std43NoPoint.get(), 12.5, "12.5"},
        {std43NoPoint.get(), -0.0004, "0"},
        {whole.get(), 12.5, "13."},
        {whole.get(), 2.6, "3."},
        {whole.get(), 2.4, "2."},
        {whole.get(), 0.5, "1."},
        {whole.get(), -0.5, "-1."},
        {whole.get(), -0.4, "0."},
        {whole.get(), 0.0004, "0."},
        {wholeNoPoint.get(), 2.4, "2"},
        {wholeNoPoint.get(), 12345.6789, "12346"},
        {fine.get(), 1.23456, "1.23456"},
        {fine.get(), 0.0004, "0.0004"},
        {fine.get(), 12345.6789, "12345.6789"},
        {fine.get(), -0.000004, "0."},
        {fine.get(), 2, "2."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lang->FormatNumber(c.value), c.text) << c.lang->NumberFormat << " " << c.value;
}

TEST(FormatNumber, WithoutALoadNumbersTakeTheGeneralForm)
{
    // NumberFormat is still empty here, but the default decimal-point flag holds, so 1000 still
    // ends in a point.
    const TLangDefFile lang("");
    EXPECT_EQ(lang.FormatNumber(1000), "1000.");
    EXPECT_EQ(lang.FormatNumber(0.1), "0.1");
    EXPECT_EQ(lang.FormatNumber(1.23456), "1.23456");
    EXPECT_EQ(lang.FormatNumber(-0.5), "-0.5");
}

// Lengths in an inch program carry one decimal more than the language
// gives: a control that reads a thousandth of a millimetre reads a tenth of
// a thousandth of an inch. In millimetres, and without a load, they are
// numbers like any other.
TEST(FormatNumber, LengthsInInchesCarryOneDecimalMore)
{
    testsupport::TempDir dir;
    const auto std43 = Language(dir, 4, 3, true);
    const auto whole = Language(dir, 1, 0, false);
    const TLangDefFile unloaded("");
    // 0.00005 shows the extra place: three decimals round it to "0.", four give "0.0001".
    struct Case {
        const TLangDefFile* lang;
        double value;
        const char* millimetres;
        const char* inches;
    } cases[] = {
        {std43.get(), 1.23456, "1.235", "1.2346"},
        {std43.get(), -0.00004, "0.", "0."},
        {std43.get(), 0.00005, "0.", "0.0001"},
        {std43.get(), 2, "2.", "2."},
        {std43.get(), 12345.6789, "12345.679", "12345.6789"},
        {whole.get(), 2.46, "2", "2.5"},
        {&unloaded, 1.234567, "1.234567", "1.234567"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lang->FormatLength(c.value, false), c.millimetres) << c.lang->NumberFormat << " " << c.value;
        EXPECT_EQ(c.lang->FormatLength(c.value, true), c.inches) << c.lang->NumberFormat << " " << c.value;
    }
    // The extra place is one more "#" after the point; an empty format stays empty.
    EXPECT_EQ(std43->LengthFormat(true), "###0.####");
    EXPECT_EQ(whole->LengthFormat(true), "0.#");
    EXPECT_EQ(unloaded.LengthFormat(true), "");
}
