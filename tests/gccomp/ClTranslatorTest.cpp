// CL statements and the G-code lines they give; CL files through the
// command-line compiler; a CL part that a real control runs.
#include "gccomp/ClReader.h"

#include "tests/gccomp/BlockRecords.h"
#include "tests/gccomp/CompileHelpers.h"
#include "tests/gccomp/DriverRun.h"
#include "tests/support/Rs274.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace gccomptest;

namespace {

// The lines a CL text translates to, without the closing "M02".
std::vector<std::string> Translated(const std::string& cl)
{
    std::istringstream in(cl);
    const auto translator = GCComp::MakeClTranslator();
    const auto translation = GCComp::TranslateClText(in, translator.get());
    EXPECT_EQ(translation.RefusedLine, 0u) << cl;
    const std::string& text = translation.GCode;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
        EXPECT_EQ(lines.back(), "M02");
        lines.pop_back();
    }
    return lines;
}

GCComp::TClTranslation Translation(const std::string& cl)
{
    std::istringstream in(cl);
    const auto translator = GCComp::MakeClTranslator();
    return GCComp::TranslateClText(in, translator.get());
}

std::string TranslatedText(const std::string& cl)
{
    const auto translation = Translation(cl);
    EXPECT_EQ(translation.RefusedLine, 0u) << cl;
    return translation.GCode;
}

// The listing's echo lines, without their ";".
std::vector<std::string> EchoedLines(const std::string& listing)
{
    std::vector<std::string> lines;
    for (const auto& line : platform::SplitLines(listing))
        if (!line.empty() && line[0] == ';') lines.push_back(line.substr(1));
    return lines;
}

} // namespace

TEST(ClTranslator, StatementsGiveTheirLines)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* cl;
        Lines lines;
    };
    const Case cases[] = {
        {"UNITS/MM", {"G21"}},
        {"UNITS/INCHES", {"G20"}},
        {"units/inches", {"G20"}},
        {"SPINDL/1000,RPM,CLW", {"S1000M3"}},
        {"SPINDL/CCLW\nSPINDL/OFF\nSPINDL/ON\nSPINDL/800,clw\nSPINDL/on", {"M4", "M5", "M4", "S800M3", "M3"}},
        {"SPINDL/RANGE,2,1200,CCLW", {"S1200M4"}},
        // feeds: plain, with a unit, per revolution times the spindle speed
        {"FEDRAT/250\nGOTO/1,0,0", {"", "G01X1F250.000"}},
        {"FEDRAT/IPM,12.5\nGOTO/1,0,0", {"", "G01X1F12.500"}},
        {"FEDRAT/mmpm,300\nGOTO/1,0,0", {"", "G01X1F300.000"}},
        {"SPINDL/1000,RPM,CLW\nFEDRAT/IPR,0.1\nGOTO/1,0,0", {"S1000M3", "", "G01X1F100.000"}},
        {"SPINDL/500\nFEDRAT/0.2,MMPR\nGOTO/1,0,0", {"S500", "", "G01X1F100.000"}},
        // rapid moves write G00 once and only the coordinates that change, as written
        {"RAPID\nGOTO/10,20,5\nGOTO/10,20,0\nGOTO/10.0,20,0", {"", "G00X10Y20Z5", "Z0", ""}},
        // a tilde parts the words as a slash or a comma does
        {"RAPID\nGOTO~10~20~5", {"", "G00X10Y20Z5"}},
        // a feed move writes G01 and F once
        {"FEDRAT/100\nGOTO/1,2,3\nGOTO/4,2,3", {"", "G01X1Y2Z3F100.000", "X4"}},
        // arcs: "%6.3f" fields; the plane only when it changes
        {"GOTO/0,5,0\nFEDRAT/50\nCIRCLE/0,0,0,0,0,1,5\nGOTO/5,0,0\nGOTO/6,0,0",
         {"G00Y5", "", "", "G2X 5.000Y 0.000I 0.000J-5.000F50.000", "G01X6"}},
        {"CIRCLE/0,0,0,0,0,-1,5\nGOTO/0,5,0\nCIRCLE/0,0,0,0,1,0,5\nGOTO/5,5,0\nCIRCLE/0,0,0,0,1,0,5\nGOTO/0,5,5"
         "\nCIRCLE/0,0,0,1,0,0,5\nGOTO/1,0,0\nCIRCLE/0,0,0,0,0,1,5\nGOTO/1,1,1",
         {"", "G3X 0.000Y 5.000I 0.000J 0.000", "", "G18G2X 5.000Z 0.000I 0.000K 0.000", "",
          "G2X 0.000Z 5.000I-5.000K 0.000", "", "G19G2Y 0.000Z 0.000J-5.000K-5.000", "",
          "G17G2X 1.000Y 1.000I-1.000J 0.000"}},
        // a circle through three points, starting where the tool stands, both ways
        {"CIRSPX/10,0,0\nCIRMPX/15,5,0\nCIREPX/20,0,0\nCIRCCX/15,0,0",
         {"", "", "", "G2X20.000Y 0.000I 5.000J 0.000"}},
        {"CIRSPX/10,0,0\nCIRMPX/15,-5,0\nCIREPX/20,0,0\nCIRCCX/15,0,0",
         {"", "", "", "G3X20.000Y 0.000I 5.000J 0.000"}},
        // canned cycles: one hole per CYCLE; dwell as P on the cycles that dwell
        {"CYCLE/DRILL,-5,100,IPM,2\nGOTO/1,2,3\nGOTO/4,2,3", {"G81X1Y2Z-5R2F100", "G00X4"}},
        {"RAPID\nGOTO/1,0,0\nCYCLE/DRILL,-5,100,IPM,2\nGOTO/1,2,3\nGOTO/4,2,3",
         {"", "G00X1", "G81X1Y2Z-5R2F100", "X4"}},
        // the feed mode set before a circle or a cycle holds after it
        {"FEDRAT/100\nCYCLE/DRILL,-5,100,IPM,2\nGOTO/1,2,3\nGOTO/4,2,3", {"", "G81X1Y2Z-5R2F100", "G01X4F100.000"}},
        {"CYCLE/FACE,-3,80,IPM,1,DWELL,0.5\nGOTO/1,2,3", {"G82X1Y2Z-3R1F80P0.5"}},
        {"CYCLE/MILL,-3,80,IPM,1,LOCK,2\nGOTO/1,2,3", {"G86X1Y2Z-3R1F80P2"}},
        {"CYCLE/REAM,-3,80,IPM,1,DWELL,1\nGOTO/1,2,3", {"G88X1Y2Z-3R1F80P1"}},
        {"CYCLE/DRILL,-5,100,IPM,2,DWELL,1\nGOTO/1,2,3", {"G81X1Y2Z-5R2F100"}},
        {"CYCLE/deep,-5,100,IPM,2,PULBAC,99\nGOTO/1,2,3", {"G99G83X1Y2Z-5R2F100"}},
        {"CYCLE/TAP,-5,100\nGOTO/1,2\nCYCLE/BORE\nGOTO/1,2\nCYCLE/THRU\nGOTO/1,2\nCYCLE/BRKCHP\nGOTO/1,2\n"
         "CYCLE/CSINK\nGOTO/1,2\nCYCLE/DEEPCL\nGOTO/1,2",
         {"G84X1Y2Z-5R0F100", "G85X1Y2Z0R0F0", "G87X1Y2Z0R0F0", "G73X1Y2Z0R0F0", "G81X1Y2Z0R0F0", "G81X1Y2Z0R0F0"}},
        // after G80 the next move writes its code and every axis
        {"FEDRAT/100\nGOTO/1,2,3\nCYCLE/DRILL,-5,100,IPM,2\nGOTO/4,5,6\nCYCLE/OFF\nGOTO/4,5,6",
         {"", "G01X1Y2Z3F100.000", "G81X4Y5Z-5R2F100", "G80", "G01X4Y5Z6"}},
        {"CYCLE/AVOID\nPARTNO X", {"G80", ""}},
        // holes are drilled in the XY plane, whatever plane the last arc had
        {"CIRCLE/0,0,0,0,1,0,5\nGOTO/5,0,0\nCYCLE/DRILL,-5,100,IPM,2\nGOTO/1,2,3\nCIRCLE/0,0,0,0,1,0,5\nGOTO/1,0,0",
         {"", "G18G2X 5.000Z 0.000I 0.000K 0.000", "G17G81X1Y2Z-5R2F100", "", "G18G2X 1.000Z 0.000I-1.000K-3.000"}},
        // GOHOME: three parameters, the FROM point, or the origin; the next
        // linear move writes its code again and starts from the home point
        {"GOHOME/1,2,3", {"G0X1Y2Z3"}},
        {"FROM/5,6,7\nGOHOME", {"", "G0X5Y6Z7"}},
        {"FROM/5,6\nGOHOME/1", {"", "G0X5Y6Z0"}},
        {"GOHOME", {"G0X0Y0Z0"}},
        {"FEDRAT/100\nGOTO/1,0,0\nGOHOME\nGOTO/1,0,0", {"", "G01X1F100.000", "G0X0Y0Z0", "G01X1"}},
        // other statements, lower case, words before the keyword, remarks
        {"INSERT/M08", {"M08"}},
        {"LOADTL/3\nLOADTL", {"M6T3", "M6T0"}},
        {"PARTNO BRACKET 7\nCALL/SUB\nREMARK GOTO/1,2,3\nJUST WORDS", {"", ""}},
        {"$$ tool path: rapid\nx y goto/0,1", {"G00Y1"}},
        // a missing coordinate reads and writes as 0
        {"RAPID\nGOTO/0,0,5\nGOTO/5,6", {"", "G00Z5", "X5Y6Z0"}},
        // numbers with a sign or no leading digit are numbers; the words
        // between them (units, the range after RANGE) need not be
        {"RAPID\nGOTO/+1,-2.5,.5", {"", "G00X+1Y-2.5Z.5"}},
        {"SPINDL/RANGE,HIGH,900,RPM", {"S900"}},
        {"CYCLE/DRILL,-5,100,IPM,2,RAPTO,1\nGOTO/1,2,3", {"G81X1Y2Z-5R2F100"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Translated(c.cl), c.lines) << c.cl;
}

// A comment and the text of a statement that carries text are read by people
// only: a keyword in them must not change the moves. FROM tells where the
// tool stands, so the first move writes every axis that differs from there.
TEST(ClTranslator, CommentsAndTextsAreNoStatementsAndFromSaysWhereTheToolIs)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* cl;
        Lines lines;
    };
    const Case cases[] = {
        {"FEDRAT/100\nGOTO/0,0,-2\n$$ RAPID is not wanted here\nGOTO/50,0,-2\nGOTO/50,50,-2",
         {"", "G01Z-2F100.000", "X50", "Y50"}},
        {"FEDRAT/100\nGOTO/0,0,-2\nPPRINT NOW CUT WITH RAPID CARE\nGOTO/50,0,-2",
         {"", "G01Z-2F100.000", "X50"}},
        // the statements are known in any case, their text too
        {"FEDRAT/100\nGOTO/0,0,-2\npprint now cut with rapid care\nGOTO/50,0,-2", {"", "G01Z-2F100.000", "X50"}},
        {"FEDRAT/100\nGOTO/0,0,-2\nTprint/rapid tool\nGOTO/50,0,-2", {"", "G01Z-2F100.000", "X50"}},
        {"partno rapid part\nFEDRAT/100\nGOTO/1,0,0", {"", "", "G01X1F100.000"}},
        {"TPRINT/RAPID TOOL\nFEDRAT/100\nGOTO/1,0,0", {"", "G01X1F100.000"}},
        // a comment behind a statement, and one that names a keyword with words that are no numbers
        {"$$ go FROM here\nRAPID $$ then GOTO/1,2,3\nGOTO/0,0,5", {"", "G00Z5"}},
        {"INSERT/M08 $$ coolant on, RAPID", {"M08"}},
        {"PARTNO RAPID PART\nFEDRAT/100\nGOTO/1,0,0", {"", "", "G01X1F100.000"}},
        {"FROM/20,30,50\nRAPID\nGOTO/0,0,50\nGOTO/0,0,5", {"", "", "G00X0Y0", "Z5"}},
        {"FROM/20,30,50\nRAPID\nGOTO/20,30,50\nGOTO/20,0,50", {"", "", "G00", "Y0"}},
        // after G80 every axis is written, wherever FROM put the tool
        {"CYCLE/DRILL,-5,100,IPM,2\nGOTO/1,2,3\nCYCLE/OFF\nFROM/1,2,3\nRAPID\nGOTO/1,2,9",
         {"G81X1Y2Z-5R2F100", "G80", "", "", "G00Z9"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Translated(c.cl), c.lines) << c.cl;

    // The cuts behind the comment stay cuts on a control.
    const std::string text =
        TranslatedText("FEDRAT/100\nGOTO/0,0,-2\n$$ RAPID is not wanted here\nGOTO/50,0,-2\nGOTO/50,50,-2\n");
    const auto run = testsupport::RunRs274(text);
    ASSERT_TRUE(run.ok) << run << "\n" << text;
    const auto moves = testsupport::Rs274Moves(run);
    ASSERT_EQ(moves.size(), 3u) << text;
    for (const auto& m : moves) EXPECT_EQ(m.kind, testsupport::Rs274Move::Kind::Feed) << text;
    EXPECT_NEAR(moves.back().end.y, 50, 1e-6);
    EXPECT_NEAR(moves.back().end.z, -2, 1e-6);
}

// Every parameter the translator takes as a number must be one: a text that
// is none, an infinite or NaN one, or one beyond a double refuses the whole
// text at its line, as a value that the numbers give and that is not finite.
TEST(ClTranslator, ANumberThatIsNoneIsRefusedWithItsLine)
{
    struct Case {
        const char* cl;
        std::uint32_t line;
    };
    const Case cases[] = {
        {"PARTNO P\nFEDRAT/inf\nGOTO/1,0,0", 2},
        {"FEDRAT/MMPM,nan", 1},
        {"FEDRAT/1,5", 0},   // the comma parts two parameters: feed 1
        {"FEDRAT/250x", 1},
        {"RAPID\nGOTO/1,2,1e999", 2},
        {"RAPID\nGOTO/A,2,3", 2},
        {"SPINDL/FAST,CLW", 1},
        {"SPINDL/-INF", 1},
        {"LOADTL/T3", 1},
        {"FROM/0,0,Infinity\nGOHOME", 1},
        {"GOHOME/1,2,x", 1},
        {"CIRCLE/0,0,0,0,0,one,5", 1},
        {"ARCDAT/0,0,NaN,0,0,1,5", 1},
        {"ARCMOV/CLW,1,2,z", 1},
        {"CIRSPX/1,x,0", 1},
        {"CIRMPX/1,0,x", 1},
        {"CIREPX/x,0,0", 1},
        {"CIRCCX/0,0,inf", 1},
        {"CIRCLE/0,0,0,0,0,1,5\nGOTO/5,x,0", 2},   // the GOTO that makes the arc
        {"CYCLE/DRILL,-5x,100,IPM,2", 1},
        {"CYCLE/DRILL,-5,fast,IPM,2", 1},
        {"CYCLE/DRILL,-5,100,IPM,two", 1},
        {"CYCLE/DEEP,-5,100,IPM,2,PULBAC,inf", 1},
        {"CYCLE/FACE,-3,80,IPM,1,DWELL,p5", 1},
        // numbers whose results are not finite
        {"SPINDL/1e200\nFEDRAT/IPR,1e200", 2},
        {"RAPID\nGOTO/-1e308,0,0\nCIRCLE/1e308,0,0,0,0,1,5\nGOTO/0,0,0", 4},
    };
    for (const Case& c : cases) {
        const auto translation = Translation(c.cl);
        EXPECT_EQ(translation.RefusedLine, c.line) << c.cl;
        if (c.line != 0) {
            EXPECT_EQ(translation.GCode, "") << c.cl;
        }
    }
    // A refused line ends the translation: the lines after it are not read.
    struct Refusing : GCComp::TClTranslator {
        int calls = 0;
        std::uint8_t KeywordCode(std::string_view) const override { return 1; }
        bool Translate(const GCComp::TCLdata&, std::string&) override { return ++calls != 2; }
    } refusing;
    std::istringstream in("A\nB\nC\n");
    EXPECT_EQ(GCComp::TranslateClText(in, &refusing).RefusedLine, 2u);
    EXPECT_EQ(refusing.calls, 2);
}

// The compile reports the refusal as error 18 at the line of the CL file,
// whatever the line ends, and leaves no outputs; the compile of a good CL
// file behind it is not affected.
TEST(ClTranslator, ACompileOfARefusedClFileNamesItsLine)
{
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        std::uint32_t line;
    };
    const Case cases[] = {
        // remarks and lines without a keyword give no G-code lines, so the
        // G-code's line numbers would be others
        {"feed.cl", "PARTNO P\nREMARK first\n\nRAPID\nGOTO/0,0,5\nFEDRAT/inf\nGOTO/1,0,0\n", 6},
        {"lf.cl", "PARTNO P\r\n$$ a comment\r\nGOTO/1,2,3\r\nCYCLE/DRILL,nan,100,IPM,2\r\n", 4},
        {"cr.cls", "PARTNO P\rRAPID\rGOTO/1,2,1e999\r", 3},
        {"good.cl", "PARTNO P\rRAPID\rGOTO/1,2,3\r", 0},
    };
    for (const Case& c : cases) {
        const auto result = CompileFile(dir.Write(c.name, c.text));
        EXPECT_EQ(result.ok, c.line == 0) << c.name;
        EXPECT_EQ(result.error, c.line == 0 ? 0 : 18) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
        if (c.line != 0) {
            EXPECT_TRUE(result.files.empty()) << c.name;
        }
    }
    // The good file read with its CR line ends: three lines, the move and the end.
    EXPECT_NE(CompileFile(dir.File("good.cl")).asmText.find(";G00X1Y2Z3"), std::string::npos);

    const auto run = RunDriver({"feed.cl"}, dir.Path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "feed.cl:6: error 18: Expression syntax error\n");
}

TEST(ClTranslator, TheListingEchoesTheTranslatedLinesWithOneRecordPerNcLine)
{
    const std::string cl = "PARTNO P\r\nUNITS/MM\r\nLOADTL/1\r\nSPINDL/1200,CLW\r\nRAPID\r\nGOTO/0,0,5\r\n"
                           "FEDRAT/100\r\nGOTO/10,0,-1\r\nGOTO/10,10,-1\r\nGOHOME\r\n";
    const std::string text = TranslatedText(cl);
    std::vector<std::string> ncLines;
    for (const auto& line : platform::SplitLines(text))
        if (!line.empty()) ncLines.push_back(line);
    ASSERT_EQ(ncLines.back(), "M02");
    for (const char* name : {"part.cl", "PART.CL", "part.cls", "my.class.gcd"}) {
        testsupport::TempDir dir;
        dir.Write(name, cl);
        const auto run = RunDriver({"--listing", name}, dir.Path().string());
        ASSERT_EQ(run.exitCode, 0) << name << run.err;
        const std::string asmText = testsupport::TempDir::Read(platform::ChangeFileExt(dir.File(name), ".asm"));
        EXPECT_EQ(EchoedLines(asmText), ncLines) << name;
        const auto records = Records(testsupport::TempDir::Read(platform::ChangeFileExt(dir.File(name), ".rec")));
        EXPECT_EQ(records.size(), ncLines.size()) << name;
    }
    // a G-code program in a folder whose name holds ".cl" is G-code
    testsupport::TempDir dir;
    dir.Write("my.clients/part.gcd", "G01 X1\r\n");
    const auto run = RunDriver({"--listing", "my.clients/part.gcd"}, dir.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(EchoedLines(testsupport::TempDir::Read(dir.File("my.clients/part.asm"))),
              std::vector<std::string>{"G01 X1"});
}

TEST(ClTranslator, ARealPartRunsOnAControl)
{
    const std::string cl = "PARTNO BRACKET\n"
                           "UNITS/MM\n"
                           "LOADTL/2\n"
                           "SPINDL/1500,RPM,CLW\n"
                           "RAPID\n"
                           "GOTO/0,5,10\n"
                           "GOTO/0,5,2\n"
                           "FEDRAT/MMPM,300\n"
                           "GOTO/0,5,-1\n"
                           "CIRCLE/0,0,-1,0,0,1,5\n"
                           "GOTO/5,0,-1\n"               // clockwise quarter
                           "GOTO/10,0,-1\n"
                           "CIRSPX/10,0,-1\n"            // three points, from where the tool stands
                           "CIRMPX/15,5,-1\n"
                           "CIREPX/20,0,-1\n"
                           "CIRCCX/15,0,-1\n"
                           "CIRCLE/25,0,-1,0,0,-1,5\n"
                           "GOTO/25,-5,-1\n"             // counter-clockwise
                           "CIRCLE/25,-5,2,0,1,0,3\n"
                           "GOTO/28,-5,2\n"              // in the XZ plane
                           "RAPID\n"
                           "GOTO/28,-5,10\n"
                           "CYCLE/DRILL,-8,120,MMPM,2\n"
                           "GOTO/40,40,10\n"
                           "CYCLE/OFF\n"
                           "GOHOME/0,0,50\n"
                           "FEDRAT/200\n"
                           "GOTO/0,0,40\n"
                           "SPINDL/OFF\n";
    const std::string text = TranslatedText(cl);
    const auto run = testsupport::RunRs274(text);
    ASSERT_TRUE(run.ok) << run << "\n" << text;
    const auto moves = testsupport::Rs274Moves(run);
    int arcs = 0, clockwise = 0;
    for (const auto& m : moves) {
        if (m.kind != testsupport::Rs274Move::Kind::Arc) continue;
        ++arcs;
        if (m.turn < 0) ++clockwise;
    }
    EXPECT_EQ(arcs, 4);
    EXPECT_EQ(clockwise, 3);
    // the last move is the feed move after going home
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().kind, testsupport::Rs274Move::Kind::Feed);
    EXPECT_NEAR(moves.back().end.z, 40, 1e-6);
}

TEST(ClTranslator, FilesThatCannotBeOpenedAndFaultyTranslationsFailWithoutOutputs)
{
    testsupport::TempDir dir;
    const auto missing = RunDriver({"none.cl"}, dir.Path().string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "none.cl: error: Cannot open source file.\n");
    EXPECT_TRUE(OutputsBeside(dir.File("none.cl")).empty());
    std::filesystem::create_directories(dir.File("folder.cl"));
    const auto folder = RunDriver({"folder.cl"}, dir.Path().string());
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_EQ(folder.err, "folder.cl: error: Cannot open source file.\n");

    // a GOTO word that is no number: the error stands on the translated line
    dir.Write("bad.cl", "PARTNO P\nRAPID\nGOTO/5,5,5\nGOTO/A,2,3\n");
    const auto bad = RunDriver({"bad.cl"}, dir.Path().string());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "bad.cl:4: error 18: Expression syntax error\n");
    EXPECT_TRUE(OutputsBeside(dir.File("bad.cl")).empty());
}
