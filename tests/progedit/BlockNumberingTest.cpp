// The rule block numbers follow, whether new lines are numbered as they are
// written or a text is renumbered: previous + step, starting again at the
// first number past the language's maximum, without overflow for any step.
#include "ModelFixture.h"

#include "langdef/LangDefFile.h"
#include "progedit/BlockNumbering.h"

#include <gtest/gtest.h>

#include <climits>

using namespace ProgEdit;
using progedit_test::LinesOf;
using progedit_test::SetLines;
using Lines = std::vector<std::string>;

namespace {

// The number of a line that starts with "N" and digits; -1 without one.
long long NumberOf(const std::string& line)
{
    if (line.size() < 2 || line[0] != 'N' || line[1] < '0' || line[1] > '9') return -1;
    return LeadingNumber(std::string_view(line).substr(1));
}

} // namespace

TEST(BlockNumbering, NextNumberStartsAgainWhereItWouldLeaveTheRange)
{
    struct Case {
        const char* what;
        int current, step, first;
        long long maximum;
        int next;
    };
    const Case cases[] = {
        {"plain step", 10, 10, 10, 65000, 20},
        {"up to the maximum", 64990, 10, 64990, 65000, 65000},
        {"past the maximum", 65000, 10, 64990, 65000, 64990},
        {"step 0 stays", 5, 0, 1, 65000, 5},
        {"a first number above the maximum stays", 70000, 10, 70000, 65000, 70000},
        {"past the largest int under a larger maximum", INT_MAX, 32767, 10, 1'000'000'000'000LL, 10},
        {"up to the largest int", INT_MAX - 5, 5, 7, 1'000'000'000'000LL, INT_MAX},
        {"largest step from the largest number", INT_MAX, INT_MAX, 1, INT_MAX, 1},
        {"a negative step below 0", 10, -20, 100, 65000, 100},
        {"smallest number and step", INT_MIN, INT_MIN, 3, 65000, 3},
        {"a maximum of 0", 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NextBlockNumber(c.current, c.step, c.first, c.maximum), c.next);
    }
}

// Numbering from a start by a step under a language's smallest and largest
// numbers: never below the smallest, back to the first number in range past
// the largest.
TEST(BlockNumbering, NumbersStayWithinTheLanguagesRange)
{
    struct Case {
        const char* what;
        int start, step, smallest;
        long long largest;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"a start below the smallest starts there, and starts again there", 10, 100, 100, 300, {100, 200, 300, 100, 200}},
        {"a start at the smallest", 100, 100, 100, 300, {100, 200, 300, 100}},
        {"a start above the smallest starts again at the start", 150, 100, 100, 300, {150, 250, 150, 250}},
        {"a smallest of 0 lets every start stand", 0, 10, 0, 20, {0, 10, 20, 0}},
        {"step 0 below the smallest", 1, 0, 5, 65000, {5, 5, 5}},
        {"a step down below the smallest goes back to the first", 140, -20, 100, 300, {140, 120, 100, 140, 120}},
        {"a largest below the smallest gives the smallest alone", 10, 10, 500, 300, {500, 500, 500}},
        {"a start above the largest numbers every block alike", 400, 10, 100, 300, {400, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> numbers;
        int next = c.start;
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            const TNumberedBlock block = NumberBlock(next, c.step, c.start, c.smallest, c.largest);
            numbers.push_back(block.number);
            next = block.next;
        }
        EXPECT_EQ(numbers, c.numbers);
    }
}

// Blocks written as translation writes them take the language's range
// from its definition: a minimum of 100 raises the editor's start of 10.
TEST(BlockNumbering, WrittenBlocksStartAtTheLanguagesMinimum)
{
    TLangDefFile lang;
    lang.MinBlockNumber = "100";
    lang.MaxBlockNumber = "120";
    TProgramEditModel m;
    m.SetLangDefFile(&lang);
    m.BlockNumberFirst = m.BlockNumberFrom = 10;
    m.BlockNumberStep = 10;
    for (int i = 0; i < 4; ++i) m.InsertStringEx("G01 X1", true, true, false, false);
    EXPECT_EQ(LinesOf(m), (Lines{"N100 G01 X1", "N110 G01 X1", "N120 G01 X1", "N100 G01 X1", ""}));
}

TEST(BlockNumbering, LeadingNumberReadsTheDigitsAtTheStart)
{
    const std::pair<const char*, long long> cases[] = {
        {"65000", 65000}, {"12ab", 12}, {"x", 0}, {"", 0}, {"-5", 0}, {"99999999999999999999", 1'000'000'000'000LL}};
    for (const auto& [text, value] : cases) EXPECT_EQ(LeadingNumber(text), value) << text;
}

// Inserting blocks as translation does, with the largest step the dialogs
// take: every number stays between the first number and the language's
// maximum, also where that maximum lies beyond the int range, and numbering
// starts again each time it would pass it.
TEST(BlockNumbering, AutomaticNumbersWrapAtTheLanguagesMaximum)
{
    struct Case {
        std::string maximum;
        long long highest;
        int wraps;
    };
    // From 10 by 32767: two numbers up to 65000, four up to 99999, 65538 up
    // to the largest int.
    const Case cases[] = {{"65000", 65000, 34999}, {"99999", 99999, 17499}, {"99999999999", INT_MAX, 1}};
    constexpr int kBlocks = 70000;   // past 2147483647 / 32767 blocks
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        TLangDefFile lang;
        lang.MaxBlockNumber = c.maximum;
        TProgramEditModel m;
        m.SetLangDefFile(&lang);
        m.BlockNumberFirst = m.BlockNumberFrom = 10;
        m.BlockNumberStep = 32767;
        for (int i = 0; i < kBlocks; ++i) m.InsertStringEx("G01 X1", true, true, false, false);
        ASSERT_EQ(m.LineCount(), unsigned(kBlocks) + 1);
        int wraps = 0;
        long long previous = -1;
        for (unsigned i = 0; i < unsigned(kBlocks); ++i) {
            const long long number = NumberOf(m.LineText(i));
            ASSERT_GE(number, 10) << m.LineText(i);
            ASSERT_LE(number, c.highest) << m.LineText(i);
            if (number == 10 && previous != -1) ++wraps;
            ASSERT_TRUE(previous == -1 || number == 10 || number == previous + 32767) << m.LineText(i);
            previous = number;
        }
        EXPECT_EQ(wraps, c.wraps);
    }
}

// After Add Block Numbers, new blocks continue its numbering under the same
// rule: past the maximum they start again at its first number.
TEST(BlockNumbering, NewBlocksAfterAddBlockNumbersStayWithinTheMaximum)
{
    TLangDefFile lang;
    lang.MaxBlockNumber = "65000";
    TProgramEditModel m;
    m.SetLangDefFile(&lang);
    m.AddSpaces = true;
    SetLines(m, {"G00 X0", "G01 X1"});
    m.AddBlockNumbers(64990, 10);
    EXPECT_EQ(LinesOf(m), (Lines{"N64990 G00 X0", "N65000 G01 X1"}));
    m.CaretLine = 1;
    m.CaretCol = 14;
    m.InsertStringEx("", true, false, false, false);
    m.InsertStringEx("G01 X2", true, true, false, false);
    m.InsertStringEx("G01 X3", false, true, false, false);
    EXPECT_EQ(LinesOf(m), (Lines{"N64990 G00 X0", "N65000 G01 X1", "N64990 G01 X2", "N65000 G01 X3"}));
}
