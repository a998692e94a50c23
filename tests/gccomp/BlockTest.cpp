// NC blocks and program calls: the code and the block records they give, and
// what the code does when it runs.
#include "gccomp/ByteWriter.h"
#include "gccomp/Instructions.h"

#include "tests/gccomp/BlockRecords.h"
#include "tests/gccomp/CompileHelpers.h"
#include "tests/gccomp/StackMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace gccomptest;

namespace {

// The opcodes of a code file in order (the resolving pass's walk).
std::vector<int> Opcodes(const std::string& code)
{
    std::vector<int> ops;
    for (std::size_t pc = 3; pc < code.size();) {
        const auto op = static_cast<std::uint8_t>(code[pc]);
        ops.push_back(op);
        pc += 1 + static_cast<std::size_t>(GCComp::OperandSize(op)) + (op == GCComp::opCallM ? 4 : 0);
    }
    return ops;
}

std::vector<std::uint32_t> ListedAddresses(const std::string& listing)
{
    std::vector<std::uint32_t> addresses;
    for (const auto& line : platform::SplitLines(listing))
        if (line.size() > 7 && line[0] == '[' && line.compare(5, 2, "]\t") == 0 && line.substr(7) != ".START")
            addresses.push_back(static_cast<std::uint32_t>(std::stoul(line.substr(1, 4), nullptr, 16)));
    return addresses;
}

std::vector<std::uint32_t> CodeAddresses(const std::string& code)
{
    std::vector<std::uint32_t> addresses;
    for (std::size_t pc = 3; pc < code.size();) {
        addresses.push_back(static_cast<std::uint32_t>(pc));
        const auto op = static_cast<std::uint8_t>(code[pc]);
        pc += 1 + static_cast<std::size_t>(GCComp::OperandSize(op)) + (op == GCComp::opCallM ? 4 : 0);
    }
    return addresses;
}

} // namespace

TEST(Blocks, CompileToPoppedAddressesAndOneRecordEach)
{
    struct Case {
        const char* program;
        const char* code;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"G01 X-1.5 Y2 F100\r\n", "PUSHI 01, POPA G, PUSHI 1.5, NEG, POPA X, PUSHI 2, POPA Y, PUSHI 100, POPA F, EXE 1",
         {"N0 #1 G1 M0 XYF"}},
        {"N20 G00 Z-5 F80\r\n", "PUSHI 00, POPA G, PUSHI 5, NEG, POPA Z, PUSHI 80, POPA F, EXE 1", {"N20 #1 G1 M0 ZF"}},
        // a second X or Y starts the next block, which has no block number
        {"N7 G01 X1 X2 Y3\r\n", "PUSHI 01, POPA G, PUSHI 1, POPA X, EXE 1, PUSHI 2, POPA X, PUSHI 3, POPA Y, EXE 2",
         {"N7 #1 G1 M0 X", "N0 #2 G0 M0 XY"}},
        {"/G00 Z5\r\nZ6\r\n", "PUSHI 00, POPA G, PUSHI 5, POPA Z, EXE 1, PUSHI 6, POPA Z, EXE 2",
         {"N0 #1 skip G1 M0 Z", "N0 #2 G0 M0 Z"}},
        // a comma continues the record, on the same line or the next
        {"G01 X1, Y[#2+1]\r\n", "PUSHI 01, POPA G, PUSHI 1, POPA X, PUSHI 1, PUSHV #2, ADD, POPA Y, EXE 1",
         {"N0 #1 G1 M0 XY"}},
        {"N3 X1,\r\nZ2\r\n", "PUSHI 1, POPA X, PUSHI 2, POPA Z, EXE 1", {"N3 #1 G0 M0 XZ"}},
        // every address letter with its bit; W is popped and has none
        {"X1 Y1 Z1 A1 B1 C1 U1 V1 W1 R1 I1 J1 K1 F1 P1 Q1 T1 S1 D1 H1 L1 G1 M1\r\n", nullptr,
         {"N0 #1 G1 M1 XYZABCUVRIJKFPQTSDHL"}},
        // lower-case letters and values written without blanks
        {"g1x#1y-[#2]\r\n", "PUSHI 1, POPA G, PUSHV #1, POPA X, PUSHV #2, NEG, POPA Y, EXE 1", {"N0 #1 G1 M0 XY"}},
        // M02 and M30 end the program after their record; M99 alone pops nothing
        {"M30\r\n", "PUSHI 30, POPA M, EXE 1", {"N0 #1 G0 M1 "}},
        {"G67\r\n", "PUSHI 0, POPP @34, CLRM, PUSHI 67, POPA G, EXE 1", {"N0 #1 G1 M0  G67"}},
        // a line's number and skip mark do not pass to the next line's block
        {"N5 #1=0\r\nG01 X1\r\n", "PUSHI 0, POPV #1, PUSHI 01, POPA G, PUSHI 1, POPA X, EXE 1", {"N0 #1 G1 M0 X"}},
        {"/#1=5\r\nG01 X1\r\n", "PUSHI 5, POPV #1, PUSHI 01, POPA G, PUSHI 1, POPA X, EXE 1", {"N0 #1 G1 M0 X"}},
        {"N5\r\nX1\r\n", "PUSHI 1, POPA X, EXE 1", {"N0 #1 G0 M0 X"}},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        const auto r = CompileText(dir, c.program);
        ASSERT_TRUE(r.ok) << c.program << " error " << r.error << " line " << r.line;
        if (c.code) {
            EXPECT_EQ(Instructions(r.asmText), c.code) << c.program;
        }
        EXPECT_EQ(Records(r.rec), c.records) << c.program;
    }
}

TEST(Blocks, RepeatedXAndYAreKnownBeforeTheirValue)
{
    testsupport::TempDir dir;
    // the X of EXP and of XOR inside values is no address
    const auto r = CompileText(dir, "G01 X EXP[0] Y[1 XOR 3] X3 Y#5\r\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Records(r.rec), (std::vector<std::string>{"N0 #1 G1 M0 XY", "N0 #2 G0 M0 XY"}));
    const auto run = RunCode(r.bin, {{5, 7}});
    ASSERT_EQ(run.blocks.size(), 2u);
    EXPECT_EQ(run.blocks[0].addresses, (std::map<char, double>{{'G', 1}, {'X', 1}, {'Y', 2}}));
    EXPECT_EQ(run.blocks[1].addresses, (std::map<char, double>{{'X', 3}, {'Y', 7}}));
}

TEST(Blocks, ProgramCallsCompileToTheirCodeShapes)
{
    struct Case {
        const char* program;
        const char* code;
    };
    const Case cases[] = {
        // repeat count to @33, arguments to @0, @1 ..., I J K I to @3 .. @6
        {"G65 P9010 L3 A1 B2\r\nM30\r\nO9010\r\nM99\r\n",
         "PUSHI 3, POPP @33, PUSHI 1, POPP @0, PUSHI 2, POPP @1, PUSHI 9010, POPP @34, CALL O9010, PUSHI 30, POPA M, "
         "EXE 1"},
        {"G65 P1 I1 J2 K3 I4 D5 E6 F7 H8 M9 Q10 R11 S12 T13 U14 V15 W16 X17 Y18 Z19 C20\r\nO1\r\nM99\r\n",
         "PUSHI 1, POPP @33, PUSHI 1, POPP @3, PUSHI 2, POPP @4, PUSHI 3, POPP @5, PUSHI 4, POPP @6, PUSHI 5, POPP @6, "
         "PUSHI 6, POPP @7, PUSHI 7, POPP @8, PUSHI 8, POPP @10, PUSHI 9, POPP @12, PUSHI 10, POPP @16, PUSHI 11, "
         "POPP @17, PUSHI 12, POPP @18, PUSHI 13, POPP @19, PUSHI 14, POPP @20, PUSHI 15, POPP @21, PUSHI 16, POPP @22, "
         "PUSHI 17, POPP @23, PUSHI 18, POPP @24, PUSHI 19, POPP @25, PUSHI 20, POPP @2, PUSHI 0001, POPP @34, CALL O0001, "
         "PUSHI 0, POPP @34, RET"},
        // the repeat count is the block's L word, not the L of FLOOR or LN
        {"G65 P1 A FLOOR[2.5] L2\r\nO1\r\nM99\r\n",
         "PUSHI 2, POPP @33, PUSHI 2.5, FLOOR, POPP @0, PUSHI 0001, POPP @34, CALL O0001, PUSHI 0, POPP @34, RET"},
        {"G65 P1 A LN[2]\r\nO1\r\nM99\r\n", "PUSHI 1, POPP @33, PUSHI 2, LN, POPP @0, PUSHI 0001, POPP @34, CALL O0001, PUSHI 0, POPP @34, RET"},
        // a computed L is stored again, so that the stack stays even
        {"G65 P1 L[1+1]\r\nO1\r\nM99\r\n", "PUSHI 1, PUSHI 1, ADD, POPP @33, PUSHI 1, PUSHI 1, ADD, POPP @33, PUSHI 0001, "
                                          "POPP @34, CALL O0001, PUSHI 0, POPP @34, RET"},
        // addresses before a call get their own record first
        {"X1 G65 P1\r\nO1\r\nM99\r\n", "PUSHI 1, POPA X, EXE 1, PUSHI 1, POPP @33, PUSHI 0001, POPP @34, CALL O0001, PUSHI 0, POPP @34, RET"},
        {"G66 P2 A5\r\nO2\r\nM99\r\n",
         "PUSHI 1, POPP @33, PUSHI 5, POPP @0, PUSHI 0002, POPP @34, CALLM O0002, RETM, PUSHI 0, POPP @34, RET"},
        {"M98 P100\r\nM30\r\nO100\r\nM99\r\n",
         "PUSHI 1, POPP @33, PUSHI 0100, POPP @34, MCALL O0100, PUSHI 30, POPA M, EXE 1"},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        const auto r = CompileText(dir, c.program);
        ASSERT_TRUE(r.ok) << c.program << " error " << r.error << " line " << r.line;
        EXPECT_EQ(Instructions(r.asmText), c.code) << c.program;
    }
}

TEST(Blocks, ReturnsAfterASubprogramCallAndModalCallsCarryTheirSetUp)
{
    testsupport::TempDir dir;
    // M99 after an M98 is RET 13, the next M99 with no M98 between is RET 12
    auto r = CompileText(dir, "M98 P100\r\nM30\r\nO100\r\nM99\r\nO200\r\nM99\r\n", false, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(Opcodes(r.bin), (std::vector<int>{GCComp::opJmp, GCComp::opPushI, GCComp::opPopP, GCComp::opMCall,
                                                GCComp::opPushI, GCComp::opPopA, GCComp::opExe, GCComp::opEnd,
                                                GCComp::opRetM, GCComp::opRet}));

    // G66: behind the CALLM's target the address of its set-up (the PUSHI
    // of the repeat count), then RETM; G67 marks its record
    r = CompileText(dir, "#1=0\r\nG66 P2 A5\r\nX1\r\nG67\r\nO2\r\nM99\r\n", false, true);
    ASSERT_TRUE(r.ok);
    const auto ops = Opcodes(r.bin);
    const auto addresses = CodeAddresses(r.bin);
    const auto callM = std::find(ops.begin(), ops.end(), GCComp::opCallM) - ops.begin();
    ASSERT_LT(callM + 1, static_cast<long>(ops.size()));
    const std::uint32_t setup = 3 + 5 + 5 + 3;   // behind JMP, PUSHI 0, POPV #1
    EXPECT_EQ(GCComp::GetU32At(r.bin, addresses[callM] + 5), setup);
    EXPECT_EQ(static_cast<std::uint8_t>(r.bin[setup]), GCComp::opPushI);
    EXPECT_EQ(GCComp::GetU32At(r.bin, setup + 1), 0x3F800000u);   // 1.0f
    EXPECT_EQ(ops[callM + 1], GCComp::opRetSetup);
    EXPECT_EQ(Records(r.rec), (std::vector<std::string>{"N0 #1 G0 M0 X", "N0 #2 G1 M0  G67"}));
}

TEST(Blocks, ListingFollowsTheCodeAndTheDebugTableCountsWithoutRetm)
{
    testsupport::TempDir dir;
    const std::string program = "G66 P2 A5\r\nX1\r\nG67\r\nM98 P3\r\nG65 P2 B1\r\nM30\r\nO2\r\nM99\r\nO3\r\nM99\r\n";
    const auto listed = CompileText(dir, program, true, true);
    ASSERT_TRUE(listed.ok);
    // every instruction line at its own code address, in code order
    EXPECT_EQ(ListedAddresses(listed.asmText), CodeAddresses(listed.bin));
    // parameter 34 names the program entered before each call, 0 before each return and CLRM
    EXPECT_EQ(Instructions(listed.asmText),
              "PUSHI 1, POPP @33, PUSHI 5, POPP @0, PUSHI 0002, POPP @34, CALLM O0002, RETM, "
              "PUSHI 1, POPA X, EXE 1, "
              "PUSHI 0, POPP @34, CLRM, PUSHI 67, POPA G, EXE 2, "
              "PUSHI 1, POPP @33, PUSHI 0003, POPP @34, MCALL O0003, "
              "PUSHI 1, POPP @33, PUSHI 1, POPP @1, PUSHI 0002, POPP @34, CALL O0002, "
              "PUSHI 30, POPA M, EXE 3");
    EXPECT_NE(listed.asmText.find("O0002:\r\n\r\n;M99\r\n["), std::string::npos);

    // without the listing the pairs are left out: CALLM, CLRM, MCALL, CALL and two RETs
    const auto plain = CompileText(dir, program, true, false);
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(listed.bin.size() - plain.bin.size(), 6u * 7);
    // one debug entry per statement line (not for the O lines); the G66
    // line's count holds its five instructions, not RETM
    const std::string& dbi = plain.dbi;
    ASSERT_EQ(dbi.size(), 4u + 8 * 10);
    EXPECT_EQ(GCComp::GetU32At(dbi, 0), 8u);
    EXPECT_EQ(GCComp::GetU32At(dbi, 4), 0u);
    EXPECT_EQ(GCComp::GetU32At(dbi, 8), 8u);
    EXPECT_EQ(GCComp::GetU16At(dbi, 12), 5u);
    EXPECT_EQ(GCComp::GetU32At(dbi, 14), 1u);
    EXPECT_EQ(GCComp::GetU32At(dbi, 18), 8u + 5 + 2 + 5 + 2 + 9 + 1);
    EXPECT_EQ(GCComp::GetU16At(dbi, 22), 3u);
}

TEST(Blocks, FaultyBlocksAndCallsGiveTheirErrorOnTheirLine)
{
    struct Case {
        const char* name;
        std::string program;
        int error;
        std::uint32_t line;
    };
    std::string elevenI = "G65 P1", elevenJ = "G65 P1", elevenK = "G65 P1";
    for (int i = 0; i < 11; ++i) {
        elevenI += " I" + std::to_string(i);
        elevenJ += " J" + std::to_string(i);
        elevenK += " K" + std::to_string(i);
    }
    const std::string sub = "\r\nM30\r\nO1\r\nM99\r\n";
    const Case cases[] = {
        {"G65 without P", "#1=1\r\nG65 A1" + sub, 24, 2},
        {"M98 without P", "#1=1\r\nX1\r\nM98 L2" + sub, 24, 3},
        {"P that is no number", "G65 P#1" + sub, 24, 1},
        {"E in a block", "G01 X1 E5" + sub, 26, 1},
        {"N inside a block", "#1=1\r\nG01 X1 N5" + sub, 26, 2},
        {"O inside a block", "G01 O5\r\n", 26, 1},
        {"argument that is no letter", "G65 P1 A1 #1" + sub, 26, 1},
        {"argument that is a comma", "G65 P1 A1, B2" + sub, 26, 1},
        {"eleventh I", elevenI + sub, 27, 1},
        {"eleventh J", "\r\n" + elevenJ + sub, 28, 2},
        {"eleventh K", elevenK + sub, 29, 1},
        {"G among the arguments", "G65 P1 G1" + sub, 30, 1},
        {"second P in a call", "M98 P1 P2" + sub, 30, 1},
        {"address without a value", "G01 X\r\n", 18, 1},
        // blocks among the statements of before
        {"a block before a faulty statement", "G01 X1\r\n#1=\r\n", 18, 2},
        {"a GOTO to a block number nobody defines", "G01 X1\r\nGOTO 10\r\n", 13, 2},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        const auto r = CompileText(dir, c.program);
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.line, c.line) << c.name;
        EXPECT_TRUE(r.files.empty()) << c.name;
    }
}

TEST(Blocks, ARealProgramGivesOneRecordPerBlock)
{
    testsupport::TempDir dir;
    const auto r = CompileText(dir, DataFile("blocks/real.gcd"));
    ASSERT_TRUE(r.ok) << r.error << " line " << r.line;
    EXPECT_EQ(Records(r.rec), (std::vector<std::string>{
                                  "N10 #1 G5 M0 ",
                                  "N20 #2 G0 M1 T",
                                  "N30 #3 G0 M1 S",
                                  "N40 #4 G1 M1 XYZ",
                                  "N50 #5 G2 M0 XYFD",
                                  "N60 #6 G1 M0 ZF",
                                  "N70 #7 G1 M0 Z",
                                  "N80 #8 G2 M1 Z",
                                  "N90 #9 G0 M1 ",
                                  "N100 #10 G0 M1 ",
                              }));
}

TEST(Blocks, NumberedBlocksAreJumpTargetsAndRunAsWritten)
{
    testsupport::TempDir dir;
    // the statements of before, with blocks among them
    const auto r = CompileText(dir, DataFile("blocks/mixed.gcd"));
    ASSERT_TRUE(r.ok) << r.error << " line " << r.line;
    const auto run = RunCode(r.bin);
    std::vector<std::map<char, double>> blocks;
    for (const auto& b : run.blocks) blocks.push_back(b.addresses);
    EXPECT_EQ(blocks, (std::vector<std::map<char, double>>{
                          {{'G', 1}, {'Y', 4}, {'Z', -2}},
                          {{'G', 0}, {'X', 0}},
                          {{'G', 0}, {'X', 1}, {'Y', 2}, {'Z', 3}},   // the called program's block
                          {{'M', 2}},
                      }));
}

TEST(Blocks, CallsRunWithTheirArgumentsRepeatsAndModalBlocks)
{
    testsupport::TempDir dir;
    const auto r = CompileText(dir, DataFile("blocks/calls.gcd"));
    ASSERT_TRUE(r.ok) << r.error << " line " << r.line;
    const auto run = RunCode(r.bin);
    std::vector<std::string> moves;
    for (const auto& b : run.blocks) {
        std::string text;
        for (const auto& [letter, value] : b.addresses) text += letter + std::to_string(static_cast<int>(value));
        moves.push_back(text);
    }
    EXPECT_EQ(moves, (std::vector<std::string>{
                         // G66 A5 L2: after each move block the program twice with #1 = 5
                         "X1Y1", "G1X5Y0", "G1X5Y0", "X2", "G1X5Y0", "G1X5Y0", "G67",
                         // M98 P200 calls O100 with no arguments
                         "G1X0Y0",
                         // G65 L3 A1 B2: three times with #1 = 1, #2 = 2
                         "G1X1Y2", "G1X1Y2", "G1X1Y2", "M30"}));
}
