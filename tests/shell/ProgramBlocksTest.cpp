// The NC text the workbench writes itself, byte for byte.
#include "langdef/LangDefFile.h"
#include "shell/ProgramBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <utility>

using shell::TDrawingFacts;
using Lines = std::vector<std::string>;

namespace {

// A small tool library: T code to diameter and length.
shell::ToolSizeLookup Library(std::map<int, std::pair<float, float>> tools)
{
    return [tools](int t, float& d, float& l) {
        const auto it = tools.find(t);
        d = it == tools.end() ? 0.0f : it->second.first;
        l = it == tools.end() ? 0.0f : it->second.second;
    };
}

} // namespace

TEST(ProgramBlocks, NewProgramFrame)
{
    TLangDefFile lang;
    EXPECT_EQ(shell::ProgramTemplateLines(lang, "", nullptr, {}),
              (Lines{"(Program created by Torvane Plenwork)", "(Language Definition File: )", "%", "M02"}));

    lang.RemarkBegin = "/*";
    lang.RemarkEnd = "*/";
    lang.ProgStart = "O1000";
    lang.ProgEnd = "M30";
    lang.PostProcessor.Elements[bfAbsoluteMode].Code = "G90";
    lang.PostProcessor.Elements[bfMetricSystem].Code = "G21";
    TDrawingFacts drawing{"/parts/Bracket.qrx", 0, {3}};
    EXPECT_EQ(shell::ProgramTemplateLines(lang, "/opt/ldf/Mill.ldf", &drawing, Library({{3, {10.0f, 75.5f}}})),
              (Lines{"/*Program created by Torvane Plenwork*/", "/*Drawing File: Bracket.qrx*/",
                     "/*Language Definition File: Mill.ldf*/", "O1000", "/*^Tools Info Start^*/",
                     "/*^  T-Code  Diam.   Length  ^*/", "/*^  3       10      75.5    ^*/", "/*^Tools Info End^*/",
                     "/*^Initial Settings^*/", "G90", "G21", "/*^End of Initial Settings^*/", "M30"}));
}

TEST(ProgramBlocks, InitialSettingsFollowTheDrawingsUnits)
{
    TLangDefFile lang;
    lang.PostProcessor.Elements[bfAbsoluteMode].Code = "G90";
    lang.PostProcessor.Elements[bfInchSystem].Code = "G20";
    lang.PostProcessor.Elements[bfMetricSystem].Code = "G21";
    EXPECT_EQ(shell::InitialSettingsLines(lang, 1),
              (Lines{"(^Initial Settings^)", "G90", "G20", "(^End of Initial Settings^)"}));
    EXPECT_EQ(shell::InitialSettingsLines(lang, 0)[2], "G21");
    // A code the language lacks gives an empty line.
    lang.PostProcessor.Elements[bfAbsoluteMode].Code.clear();
    EXPECT_EQ(shell::InitialSettingsLines(lang, 0)[1], "");
}

TEST(ProgramBlocks, ToolsOnceEachInAscendingOrderWithTheirSizes)
{
    TLangDefFile lang;
    const auto library = Library({{1, {6.35f, 50.0f}}, {5, {8.0f, 0.1234f}}, {123456789, {100.0f, 2.0f}}});
    EXPECT_EQ(shell::ToolsInfoLines(lang, {5, -1, 12, 1, 5, 123456789}, library, 0),
              (Lines{"(^Tools Info Start^)", "(^  T-Code  Diam.   Length  ^)",
                     "(^  1       6.35    50      ^)",
                     "(^  5       8       0.123   ^)",
                     "(^  12      0       0       ^)",          // not in the library
                     "(^  123456789100     2       ^)",         // a long number stands unpadded
                     "(^Tools Info End^)"}));
    // Tasks without tools (code blocks, meshes) give the frame only.
    EXPECT_EQ(shell::ToolsInfoLines(lang, {-1, -1}, library, 0).size(), 3u);
    EXPECT_EQ(shell::ToolsInfoLines(lang, {}, library, 0).size(), 3u);
}

// The tools database holds millimetres; an inch program (G20) reads the
// list's numbers as inches, so its list gives them in inches.
TEST(ProgramBlocks, ToolSizesAreInTheProgramsUnit)
{
    TLangDefFile lang;
    lang.PostProcessor.Elements[bfInchSystem].Code = "G20";
    lang.PostProcessor.Elements[bfMetricSystem].Code = "G21";
    const auto library = Library({{2, {6.0f, 57.0f}}});
    struct Case {
        int units;
        const char* unitCode;
        const char* tool;
    };
    const Case cases[] = {{0, "G21", "(^  2       6       57      ^)"}, {1, "G20", "(^  2       0.236   2.244   ^)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitCode);
        EXPECT_EQ(shell::ToolsInfoLines(lang, {2}, library, c.units)[2], c.tool);
        const TDrawingFacts drawing{"/parts/Plate.qrx", c.units, {2}};
        const Lines program = shell::ProgramTemplateLines(lang, "/opt/ldf/Mill.ldf", &drawing, library);
        EXPECT_EQ(std::count(program.begin(), program.end(), c.unitCode), 1);
        EXPECT_EQ(std::count(program.begin(), program.end(), c.tool), 1);
    }
}

// The comments name the files as program text: Latin-1 bytes, '?' for a
// character it cannot hold; each name with such a character is reported, and
// one message tells of them all.
TEST(ProgramBlocks, FileNamesAreWrittenAsProgramText)
{
    TLangDefFile lang;
    struct Case {
        const char* what;
        std::string drawing, langDef;
        Lines comments;  // the drawing's and the language's
        Lines unfit;
    };
    const Case cases[] = {
        {"Latin-1 names", "/parts/Teil Gr\xC3\xB6\xC3\x9F" "e.qrx", "/opt/Fr\xC3\xA4sen.ldf",
         {"(Drawing File: Teil Gr\xF6\xDF" "e.qrx)", "(Language Definition File: Fr\xE4sen.ldf)"}, {}},
        {"omega in the drawing's name", "/\xCE\xA9mega/Teil \xCE\xA9.qrx", "/opt/Mill.ldf",
         {"(Drawing File: Teil ?.qrx)", "(Language Definition File: Mill.ldf)"}, {"Teil \xCE\xA9.qrx"}},
        {"both", "/parts/\xE2\x82\xAC.qrx", "/opt/\xCE\xA9.ldf",
         {"(Drawing File: ?.qrx)", "(Language Definition File: ?.ldf)"}, {"\xE2\x82\xAC.qrx", "\xCE\xA9.ldf"}},
        // A control reads a bracket inside a comment as a nested comment
        // and refuses the program.
        {"remark marks in the names", "/parts/Plate (2).qrx", "/opt/Mill(old).ldf",
         {"(Drawing File: Plate ?2?.qrx)", "(Language Definition File: Mill?old?.ldf)"}, {}},
    };
    for (const Case& c : cases) {
        const TDrawingFacts drawing{c.drawing, 0, {}};
        Lines unfit;
        const Lines lines = shell::ProgramTemplateLines(lang, c.langDef, &drawing, {}, &unfit);
        ASSERT_GE(lines.size(), 3u) << c.what;
        EXPECT_EQ(Lines(lines.begin() + 1, lines.begin() + 3), c.comments) << c.what;
        EXPECT_EQ(unfit, c.unfit) << c.what;
        // Reported or not, the lines are the same.
        EXPECT_EQ(shell::ProgramTemplateLines(lang, c.langDef, &drawing, {}), lines) << c.what;
    }
    EXPECT_EQ(shell::UnfitFileNamesMessage({}), "");
    EXPECT_EQ(shell::UnfitFileNamesMessage({"Teil \xCE\xA9.qrx", "\xCE\xA9.ldf"}),
              "The file name \"Teil \xCE\xA9.qrx\" holds characters that program text cannot hold (it holds Latin-1 "
              "characters only). The program's comment names the file \"Teil ?.qrx\".\n"
              "The file name \"\xCE\xA9.ldf\" holds characters that program text cannot hold (it holds Latin-1 "
              "characters only). The program's comment names the file \"?.ldf\".");
}
