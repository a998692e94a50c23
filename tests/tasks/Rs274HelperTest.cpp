// The interpreter check that every NC test relies on: it must pass what a
// control runs, and name the message and line of what a control refuses.
#include "tests/support/Rs274.h"
#include "tests/support/Rs274Batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using testsupport::Rs274Move;
using testsupport::RunRs274;

TEST(Rs274Helper, AcceptsAProgramBetweenTapeMarks)
{
    const std::string program = "%\r\n(^Task Start: Contour1^)\r\nN1 G90 G21 G17 \r\nN2 M6 T1. \r\nN3 M3 S3000. \r\n"
                                "N4 G0 X0. Y0. Z5. \r\nN5 G1 Z-1. F500. \r\nN6 G2 X10. Y0. I5. J0. \r\nN7 M30 \r\n%\r\n";
    const auto run = RunRs274(program);
    ASSERT_TRUE(run.ok) << run;
    EXPECT_TRUE(run.message.empty());
    EXPECT_EQ(run.line, 0);
    ASSERT_FALSE(run.canon.empty());
    EXPECT_NE(std::find(run.canon.begin(), run.canon.end(), "CHANGE_TOOL(1)"), run.canon.end());
    EXPECT_TRUE(testsupport::Rs274Accepts(program));
}

TEST(Rs274Helper, RefusalNamesTheMessageAndTheLine)
{
    struct Case {
        const char* program;
        const char* message;
        int line;
    };
    const Case cases[] = {
        // Radius and centre words together: the fault of the old bundled definition.
        {"%\nG21\nG1 X0 Y0 F100\nG2 X10 Y0 R5 I5 J0\nM30\n%\n", "Mixed radius ijk format for arc", 4},
        // A tool the table does not hold.
        {"G21\nM6 T100\nM30\n", "Requested tool 100 not found in the tool table", 2},
        // A program must end.
        {"G21\nG1 X1 F100\n", "File ended with no percent sign or program end", 2},
        // Compensation needs an entry move longer than the tool radius (0.5).
        {"G21\nG0 X0 Y0\nG41 D1\nG1 X0.3 F100\nG1 Y10\nG40\nM30\n",
         "Length of cutter compensation entry move is not greater than the tool radius", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const auto run = RunRs274(c.program);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.message, c.message);
        EXPECT_EQ(run.line, c.line);
        std::ostringstream printed;
        printed << run;
        EXPECT_NE(printed.str().find(c.message), std::string::npos);
        EXPECT_FALSE(testsupport::Rs274Accepts(c.program));
    }
}

TEST(Rs274Helper, ToolDiametersAreMillimetres)
{
    // Entry move 3 mm: a 5 mm tool (radius 2.5) passes, a 7 mm tool does not.
    const std::string program = "G21\nG0 X0 Y0\nG41 D1\nG1 X3 F100\nG1 Y10\nG40\nG1 X10\nM30\n";
    const auto fits = RunRs274(program, {{1, 5.0}});
    EXPECT_TRUE(fits.ok) << fits;
    EXPECT_FALSE(RunRs274(program, {{1, 7.0}}).ok);
}

TEST(Rs274Helper, MovesFromTheCanonicalOutput)
{
    const auto run = RunRs274("G21 G17\nG0 X1 Y2 Z3\nG1 Z-1 F100\nG2 X11 Y2 I5 J0\nG3 X1 Y2 Z-2 I-5 J0\nM30\n");
    ASSERT_TRUE(run.ok) << run;
    const auto moves = testsupport::Rs274Moves(run);
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[0].kind, Rs274Move::Kind::Traverse);
    EXPECT_DOUBLE_EQ(moves[0].end.z, 3);
    EXPECT_EQ(moves[1].kind, Rs274Move::Kind::Feed);
    EXPECT_DOUBLE_EQ(moves[1].end.z, -1);
    EXPECT_EQ(moves[2].kind, Rs274Move::Kind::Arc);
    EXPECT_EQ(moves[2].turn, -1);
    EXPECT_DOUBLE_EQ(moves[2].end.x, 11);
    EXPECT_DOUBLE_EQ(moves[2].centreFirst, 6);
    EXPECT_DOUBLE_EQ(moves[2].centreSecond, 2);
    EXPECT_EQ(moves[3].turn, 1);
    EXPECT_DOUBLE_EQ(moves[3].end.z, -2);
}

// Short programs run together: each gets the moves of its own, in its own
// unit, with the block numbers of its lines, as it gets them alone; a
// program the interpreter refuses gets its own message and costs the others
// nothing.
TEST(Rs274Helper, ProgramsRunTogetherAsAlone)
{
    const std::vector<std::string> programs = {
        "%\r\nN1 G21 G90\r\nN2 G0 X1. Y2. Z5.\r\nN3 G1 Z-1. F100.\r\nN4 M02\r\n%\r\n",
        "N1 G20 G90\nN2 G0 X1. Y1. Z1.\nN3 G2 X2. Y1. I0.5 J0. F10.\nN4 M30\n",
        "N1 G21 G90\nN2 G1 X5. F0.\nN3 M2\n",  // a feed of 0: refused
        "G21 G90\nG0 X7. Z3.\nM2\n",
    };
    std::vector<testsupport::Rs274Job> jobs;
    for (const std::string& p : programs) jobs.push_back({p, testsupport::DefaultRs274Tools()});
    for (std::size_t perRun : {std::size_t(1), std::size_t(2), std::size_t(4)}) {
        SCOPED_TRACE(perRun);
        const auto together = testsupport::RunRs274Together(jobs, perRun);
        ASSERT_EQ(together.size(), programs.size());
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const auto alone = RunRs274(programs[i]);
            EXPECT_EQ(together[i].ok, alone.ok) << i;
            if (!alone.ok) {
                EXPECT_EQ(together[i].message, alone.message);
                continue;
            }
            const auto moves = testsupport::Rs274Moves(together[i]), own = testsupport::Rs274Moves(alone);
            ASSERT_EQ(moves.size(), own.size()) << i;
            for (std::size_t m = 0; m < moves.size(); ++m) {
                EXPECT_EQ(moves[m].kind, own[m].kind) << i;
                EXPECT_DOUBLE_EQ(moves[m].end.x, own[m].end.x) << i;
                EXPECT_DOUBLE_EQ(moves[m].end.z, own[m].end.z) << i;
                EXPECT_EQ(moves[m].block, own[m].block) << i;
            }
        }
    }
    // The inch program's arc ends at X2 in inches, in block 3.
    const auto moves = testsupport::Rs274Moves(testsupport::RunRs274Together(jobs)[1]);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().kind, Rs274Move::Kind::Arc);
    EXPECT_DOUBLE_EQ(moves.back().end.x, 2);
    EXPECT_EQ(moves.back().block, 3);
}
