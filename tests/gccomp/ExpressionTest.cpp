/*
 * Compiles assignments to #9 and checks them at three levels: the instructions in the listing, the
 * value the binary code computes on a small stack machine, and the error number of a malformed
 * expression. The first two share many expressions, so a wrong operand order shows both as code
 * and as a number. Each case is a source of a single line, and the cases of a test share one
 * folder.
 */
#include "tests/gccomp/CompileHelpers.h"
#include "tests/gccomp/StackMachine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gccomptest;

namespace {

struct CodeCase {
    const char* expression;
    const char* code;   // instructions of "#9 = expression"
};

} // namespace

TEST(Expressions, CompileToTheStackCodeOfTheirShape)
{
    // SUB, DIV, MOD and POW take the top of the stack as their left operand. In #1-#2-#3, #2 and
    // then #1 are pushed, so the first SUB gives #1-#2. That result now lies below #3, and INVD
    // swaps the two before the second SUB. ADD and MUL need no swap.
    const CodeCase cases[] = {
        {"#1+#2*#3", "PUSHV #3, PUSHV #2, MUL, PUSHV #1, ADD"},
        {"#1-#2-#3", "PUSHV #2, PUSHV #1, SUB, PUSHV #3, INVD, SUB"},
        {"[#1+#2]/#3", "PUSHV #2, PUSHV #1, ADD, PUSHV #3, INVD, DIV"},
        {"#3/[#1+#2]", "PUSHV #2, PUSHV #1, ADD, PUSHV #3, DIV"},
        {"#3-[#1+#2]", "PUSHV #2, PUSHV #1, ADD, PUSHV #3, SUB"},
        {"[#1+#2]-#3", "PUSHV #2, PUSHV #1, ADD, PUSHV #3, INVD, SUB"},
        {"[#1] * 2", "PUSHV #1, PUSHI 2, MUL"},
        {"2 + -#1", "PUSHV #1, NEG, PUSHI 2, ADD"},
        {"+#1", "PUSHV #1"},
        {"SIN[30]", "PUSHI 30, SIN"},
        {"FUP[#1]", "PUSHV #1, CEIL"},
        {"FIX[#1]", "PUSHV #1, FLOOR"},
        {"#[#1+1]", "PUSHI 1, PUSHV #1, ADD, PUSHS"},
        {"#1 AND 3 or 4 XOR 1", "PUSHI 3, PUSHV #1, AND, PUSHI 4, OR, PUSHI 1, XOR"},
        {"7 % 4", "PUSHI 4, PUSHI 7, MOD"},
        // a power is right-associative and its sign binds tighter
        {"2^3^2", "PUSHI 2, PUSHI 3, POW, PUSHI 2, POW"},
        {"[-2]^2", "PUSHI 2, NEG, PUSHI 2, INVD, POW"},
        // a negated left operand already on the stack is negated before the right one comes
        {"[-SIN[30]-2]", "PUSHI 30, SIN, NEG, PUSHI 2, INVD, SUB"},
        {"[-[#1+#2]/3]", "PUSHV #2, PUSHV #1, ADD, NEG, PUSHI 3, INVD, DIV"},
        // a leading minus of an assignment's value negates its whole first term
        {"-2^2", "PUSHI 2, PUSHI 2, POW, PUSHI 0, SUB"},
        {"[-2^2]", "PUSHI 2, PUSHI 2, NEG, POW"},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        const auto r = CompileText(dir, std::string("#9 = ") + c.expression + "\r\n");
        ASSERT_TRUE(r.ok) << c.expression << " error " << r.error;
        // The final POPV stores the result in #9 and is the same for each case, so the table
        // leaves it out.
        EXPECT_EQ(Instructions(r.asmText), std::string(c.code) + ", POPV #9") << c.expression;
    }
}

TEST(Expressions, ComputeWhatTheyWrite)
{
    struct Case {
        const char* expression;
        double value;
    };
    // 2^3^2 is 2^9 = 512 and not 8^2 = 64. -2^2 is 0 - 4 = -4, while inside brackets the sign
    // belongs to the 2 and gives 4. SIN[30] counts as 0.5, so angles are in degrees.
    const Case cases[] = {
        {"1+2*3", 7},          {"10-4-3", 3},          {"[10-4]-3", 3},       {"10-[4-3]", 9},
        {"12/3/2", 2},         {"2^3^2", 512},         {"-2^2", -4},          {"[-2^2]", 4},
        {"3*-2", -6},          {"[-SIN[30]-2]", -2.5}, {"[-[1+2]/3]", -1},
        {"7 % 4", 3},          {"ABS[-4.5]", 4.5},
        {"SQRT[16]+COS[0]", 5}, {"FIX[2.7]", 2},       {"FUP[2.2]", 3},       {"ROUND[2.5]", 3},
        {"#[#1+1]", 42},       {"6 AND 3", 2},         {"6 OR 3", 7},         {"6 XOR 3", 5},
        {"[[1+2]*[3+4]]", 21}, {".5 + 1.", 1.5},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        const auto r = CompileText(dir, std::string("#9 = ") + c.expression + "\r\n");
        ASSERT_TRUE(r.ok) << c.expression << " error " << r.error;
        // Variables set before the run: with #1 = 4, #[#1+1] reads #5 and gives 42.
        const auto run = RunCode(r.bin, {{1, 4}, {5, 42}});
        // The tolerance is for SIN, COS and SQRT, whose results need not be exact.
        EXPECT_NEAR(run.vars.at(9), c.value, 1e-6) << c.expression;
    }
}

TEST(Expressions, ReportTheirErrors)
{
    struct Case {
        const char* text;
        int error;
    };
    // Error 20 is a function without its opening bracket, 21 one without its closing bracket, 19
    // an unclosed plain bracket and 18 a missing or unusable operand. The last two rows stand on
    // either side of the limit, with 20 and 19 digits; 0 means that it compiles.
    const Case cases[] = {
        {"#1 = SIN 30", 20},  {"#1 = SIN[30", 21},   {"#1 = [1+2", 19},    {"#1 = ", 18},
        {"#1 = *2", 18},      {"#1 = 2 + ", 18},     {"#1 = [", 18},
        // an operand of more than 19 characters does not fit its field
        {"#1 = 12345678901234567890", 18},
        {"#1 = 1234567890123456789", 0},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        const auto r = CompileText(dir, std::string(c.text) + "\r\n");
        EXPECT_EQ(r.error, c.error) << c.text;
        // A successful case has no error line and does leave outputs, so these checks apply to
        // failures only.
        if (c.error) {
            EXPECT_EQ(r.line, 1u) << c.text;
            EXPECT_TRUE(r.files.empty()) << c.text;
        }
    }
}
