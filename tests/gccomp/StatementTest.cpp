#include "tests/gccomp/CompileHelpers.h"
#include "tests/gccomp/StackMachine.h"

#include <gtest/gtest.h>

using namespace gccomptest;

TEST(Statements, CompileToTheirCodeShapes)
{
    struct Case {
        const char* program;
        const char* code;
    };
    const Case cases[] = {
        {"IF [#1 EQ 1] GOTO 100\r\nN100 #2=1\r\n", "PUSHV #1, PUSHI 1, TEST EQ, JCND N0100, N0100:, PUSHI 1, POPV #2"},
        {"GOTO 100\r\nN100 #2=1\r\n", "JMP N0100, N0100:, PUSHI 1, POPV #2"},
        {"WHILE [#1 LT 10] DO 1\r\n#1=#1+1\r\nEND 1\r\n",
         "M1:, PUSHV #1, PUSHI 10, TEST GE, JCND M2, PUSHI 1, PUSHV #1, ADD, POPV #1, JMP M1, M2:"},
        // a GOTO in a loop body is unconditional
        {"N5 WHILE [#1 GT 0] DO 1\r\nGOTO 5\r\nEND 1\r\n",
         "N0005:, M1:, PUSHV #1, PUSHI 0, TEST LE, JCND M2, JMP N0005, JMP M1, M2:"},
        {"WHILE [#1 NE 2] DO 1\r\nWHILE [#2 GE 3] DO 2\r\nEND 2\r\nEND 1\r\n",
         "M1:, PUSHV #1, PUSHI 2, TEST EQ, JCND M2, M3:, PUSHV #2, PUSHI 3, TEST LT, JCND M4, JMP M3, M4:, JMP M1, M2:"},
        // DO alone loops until a GOTO leaves; END pairs by nesting, not by number
        {"DO 1\r\n#1=1\r\nEND 2\r\n", "M1:, PUSHI 1, POPV #1, JMP M1"},
        {"#[#2]=5\r\n", "PUSHV #2, PUSHI 5, POPS"},
        {"#1=#2\r\n", "PUSHV #2, POPV #1"},
        {"%\r\n", ""},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        const auto r = CompileText(dir, c.program);
        ASSERT_TRUE(r.ok) << c.program << " error " << r.error << " line " << r.line;
        EXPECT_EQ(CodeAndLabels(r.asmText), c.code) << c.program;
    }
}

TEST(Statements, LoopsAndJumpsRunAsWritten)
{
    testsupport::TempDir dir;
    const auto r = CompileText(dir,
                               "#1 = 0\r\n"
                               "#2 = 0\r\n"
                               "WHILE [#1 LT 10] DO 1\r\n"
                               "  #1 = #1 + 1\r\n"
                               "  IF [#1 EQ 5] GOTO 50\r\n"
                               "  #2 = #2 + #1\r\n"
                               "  N50 #3 = #3 + 1\r\n"
                               "END 1\r\n"
                               "#4 = 0\r\n"
                               "DO 2\r\n"
                               "  #4 = #4 + 2\r\n"
                               "  IF [#4 GE 6] GOTO 90\r\n"
                               "END 2\r\n"
                               "N90 #[#4] = -#1\r\n");
    ASSERT_TRUE(r.ok) << r.error << " line " << r.line;
    const auto run = RunCode(r.bin);
    EXPECT_EQ(run.vars.at(1), 10);
    EXPECT_EQ(run.vars.at(2), 55 - 5);
    EXPECT_EQ(run.vars.at(3), 10);
    EXPECT_EQ(run.vars.at(4), 6);
    EXPECT_EQ(run.vars.at(6), -10);
}

TEST(Statements, ProgramsThatMustFailGiveTheirErrorAndLineAndNoOutputs)
{
    struct Case {
        const char* name;
        std::string program;
        int error;
        std::uint32_t line;
    };
    std::string deep;
    for (int i = 0; i < 257; ++i) deep += "WHILE [#1 LT 1] DO 1\r\n";
    const Case cases[] = {
        {"WHILE without DO", "#1=1\r\nWHILE [#1 LT 10]\r\n#1=#1+1\r\nEND 1\r\n", 15, 2},
        {"GOTO to an undefined label", "#1=1\r\nGOTO 7\r\n", 13, 2},
        {"subprogram inside a subprogram", "O0100\r\n#1=1\r\nO0200\r\n", 2, 3},
        {"unexpected M99", "#1=1\r\nM99\r\n", 4, 2},
        {"function call missing [", "#1=1\r\n\r\n#2=SIN 30\r\n", 20, 3},
        {"statement of a relation", "#1=1\r\nEQ 5\r\n", 1, 2},
        {"statement of a number", "#1=1\r\n5\r\n", 1, 2},
        {"multiple label", "N10 #1=1\r\nN10 #2=2\r\n", 3, 2},
        {"O-program without M99", "O0100\r\n#1=1\r\n", 0, 0},
        {"illegal character", "#1=1\r\n#2=3 @\r\n", 5, 2},
        {"IF without [", "IF #1 EQ 1] GOTO 5\r\nN5 #1=1\r\n", 6, 1},
        {"IF without relation", "IF [#1 1] GOTO 5\r\nN5 #1=1\r\n", 7, 1},
        {"IF without ]", "IF [#1 EQ 1 GOTO 5\r\nN5 #1=1\r\n", 8, 1},
        {"WHILE without [", "WHILE #1 LT 1] DO 1\r\nEND 1\r\n", 9, 1},
        {"WHILE without relation", "WHILE [#1] DO 1\r\nEND 1\r\n", 10, 1},
        {"WHILE without ]", "WHILE [#1 LT 1 DO 1\r\nEND 1\r\n", 11, 1},
        {"GOTO an expression", "GOTO #5\r\n", 12, 1},
        {"GOTO a label too long", "GOTO 1234567\r\n", 12, 1},
        {"label number too long", "#1=1\r\nN1234567 #1=2\r\n", 12, 2},
        {"N without a number", "NAME #1=2\r\n", 12, 1},
        {"jump into a subprogram body", "GOTO 10\r\nO0\r\nN10 #1=1\r\n", 14, 1},
        {"257 nested loops", deep, 16, 257},
        {"END without loop", "#1=1\r\nEND 1\r\n", 17, 2},
        {"target not a variable", "#1=1\r\n=5\r\n", 1, 2},
        {"no = after the target", "#1 5\r\n", 23, 1},
        // the line of the error, not the line after it
        {"illegal character after a comment", "#1=1\r\n(NOTE) @\r\n", 5, 2},
        {"illegal character after a bracket", "#1=1\r\n) @\r\n", 5, 2},
        {"line end run after a WHILE", "WHILE [#1 LT 2]\r\n\r\n\r\n#1=1\r\n", 15, 1},
        // an IF makes only a GOTO of its own block conditional
        {"IF without GOTO", "IF [#1 EQ 1] #2=5\r\n", 1, 1},
        {"IF, then an assignment on the next line", "#1=1\r\nIF [#1 EQ 1]\r\n#2=5\r\nGOTO 10\r\nN10 #1=2\r\n", 1, 3},
        {"IF, then a label on the next line", "IF [#1 EQ 1]\r\nN5 GOTO 10\r\nN10 #1=2\r\n", 1, 2},
        {"IF, then a block on the next line", "IF [#1 EQ 1]\r\n\r\nG01 X1\r\n", 1, 3},
        {"IF at the end of the text", "#1=1\r\nIF [#1 EQ 1]\r\n\r\n", 1, 2},
        // a block number defined only behind a block-skip mark defines no code label
        {"GOTO a label behind /", "/N20 #1=1\r\n#2=2\r\nGOTO 20\r\n", 13, 3},
        {"GOTO the second label of a line", "N10 N20 #1=1\r\nGOTO 20\r\n", 13, 2},
        // The file is read in passes, each finished before the next begins:
        // the label scan, the compiling pass from the top, then the output
        // pass that places the jumps. The error reported is the first of the
        // earliest pass that finds one, not always the first of the file.
        {"scan's multiple label before the compiling pass's undefined one",
         "GOTO 99\r\n#1=1\r\n#2=2\r\nN10 #3=3\r\nN10 #4=4\r\n", 3, 5},
        {"undefined label, then no =", "GOTO 20\r\n#2=2\r\n#1 5\r\n", 13, 1},
        {"no =, then undefined label", "#1 5\r\n#2=2\r\nGOTO 20\r\n", 23, 1},
        // N20 behind a skip mark or a remark is a label to the scan but begins
        // no block: the output pass finds the jump undefined, after every
        // error of the compiling pass
        {"label behind a skip mark, then no =", "GOTO 20\r\n/N20 #2=2\r\n#1 5\r\n", 23, 3},
        {"label behind a skip mark alone", "GOTO 20\r\n/N20 #2=2\r\n#1=5\r\n", 13, 1},
        {"label behind a remark, then an illegal statement", "GOTO 20\r\n(SKIP) N20 #1=1\r\nEQ 5\r\n", 1, 3},
        // a remark behind other words hides the label as a skip mark does;
        // a called program behind a skip mark is not defined either
        {"label behind a remark that follows other words", "GOTO 20\r\n#2=2 (SKIP) N20 #1=1\r\n#1=5\r\n", 13, 1},
        {"M98 to a program behind a skip mark", "#1=1\r\nM98 P1234\r\nM30\r\n/O1234\r\n#1=2\r\nM99\r\n", 13, 2},
        {"G65 to a program behind a skip mark", "G65 P1234\r\nM30\r\n/O1234\r\nM99\r\n", 13, 1},
        {"G66 to a program behind a skip mark", "G66 P1234\r\nM30\r\n/O1234\r\nM99\r\n", 13, 1},
        // a second N word is no label to the scan: the compiling pass finds the jump undefined
        {"second label of a line, then an illegal statement", "GOTO 20\r\nN10 N20 #1=1\r\nEQ 5\r\n", 13, 1},
    };
    for (const auto& c : cases) {
        // A folder each: a failed compile leaves the outputs of a good one before it.
        testsupport::TempDir dir;
        const auto r = CompileText(dir, c.program);
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.line, c.line) << c.name;
        EXPECT_EQ(r.ok, c.error == 0) << c.name;
        if (c.error) {
            EXPECT_TRUE(r.files.empty()) << c.name;
        }
    }
}

// The scan pass blanks remarks out of the text: a remark at the start of a
// line leaves the label behind it at the start of its block.
TEST(Statements, ARemarkAtTheStartOfALineHidesNoLabel)
{
    testsupport::TempDir dir;
    auto r = CompileText(dir, "GOTO 20\r\n(SKIP) N20 #1=1\r\n#1=5\r\n");
    ASSERT_TRUE(r.ok) << r.error << " line " << r.line;
    EXPECT_EQ(RunCode(r.bin).vars.at(1), 5);
    r = CompileText(dir, "GOTO 20\r\n#2=7\r\n(SKIP) N20 #1=1\r\n");
    ASSERT_TRUE(r.ok) << r.error << " line " << r.line;
    const auto run = RunCode(r.bin);
    EXPECT_EQ(run.vars.at(1), 1);
    EXPECT_EQ(run.vars.count(2), 0u);   // jumped over
}

TEST(Statements, LabelsHaveTheirProgramAsScope)
{
    testsupport::TempDir dir;
    // N10 in the main program and in O0100 are two labels; all that follows
    // an O word without M99 is its body, so the main program is empty.
    auto r = CompileText(dir, "N10 #1=1\r\nGOTO 10\r\nO0100\r\nN10 #2=2\r\nGOTO 10\r\n");
    ASSERT_TRUE(r.ok) << r.error << " line " << r.line;
    EXPECT_NE(r.asmText.find("N0010:\r\n\r\n;#2=2"), std::string::npos);
    // the main program starts at its first statement and ends with the closing END
    r = CompileText(dir, "O0100\r\n#1=1\r\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(CodeAndLabels(r.asmText), "");
    EXPECT_NE(r.asmText.find("O0100:\r\n"), std::string::npos);
    EXPECT_EQ(RunCode(r.bin).vars.count(1), 0u);   // the body is never run
}

TEST(Statements, AnIfCompletedByItsGotoStaysConditional)
{
    testsupport::TempDir dir;
    const auto r = CompileText(dir, "#1=1\r\nIF [#1 EQ 2] GOTO 10\r\n#2=7\r\nGOTO 20\r\nN10 #2=8\r\nN20 #3=1\r\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(RunCode(r.bin).vars.at(2), 7);
    EXPECT_EQ(RunCode(r.bin, {{1, 2}}).vars.at(2), 7);   // #1 is set to 1 first
}

TEST(Statements, AnIfAtTheEndOfALineTakesTheGotoOnTheNext)
{
    testsupport::TempDir dir;
    const std::string tail = "#2=7\r\nGOTO 20\r\nN10 #2=8\r\nN20 #3=1\r\n";
    const auto oneLine = CompileText(dir, "#1=1\r\nIF [#1 EQ 1] GOTO 10\r\n" + tail, false, false);
    ASSERT_TRUE(oneLine.ok);
    for (const char* between : {"\r\n", "\n", "  \r\n(WAIT)\r\n\r\n"}) {
        const auto twoLines = CompileText(dir, "#1=1\r\nIF [#1 EQ 1]" + std::string(between) + "GOTO 10\r\n" + tail, false, false);
        ASSERT_TRUE(twoLines.ok) << twoLines.error << " line " << twoLines.line;
        EXPECT_EQ(twoLines.bin, oneLine.bin);
        EXPECT_EQ(RunCode(twoLines.bin).vars.at(2), 8);
    }
}
