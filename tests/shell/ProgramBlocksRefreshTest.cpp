// A drawing's program brought up to date before a translation: the blocks the
// workbench writes follow the drawing and the current definition, every other
// line stays; a program written with another definition, or whose marks a
// hand changed, is told apart; and written anew, it keeps the user's lines.
#include "langdef/LangDefFile.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "shell/ProgramBlocksRefresh.h"
#include "shell/ProgramUsersLines.h"
#include "tasks/TaskTextRecord.h"
#include "tests/progedit/ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

using progedit_test::LinesOf;
using progedit_test::SetLines;
using shell::TDrawingFacts;
using Lines = std::vector<std::string>;

namespace {

// The parts joined in order.
Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A task's text in the remarks begin and end.
Lines Text(const std::string& begin, const std::string& end, const std::string& name, const Lines& body)
{
    Lines lines = {begin + "^Task Start: " + name + "^" + end};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back(begin + "^Task End: " + name + "^" + end);
    return lines;
}

// The frame of a program of the definition with those remarks, its tasks'
// texts put in by within.
Lines Program(const std::string& begin, const std::string& end, const Lines& tools, const Lines& settings,
              const Lines& within)
{
    return Join({{begin + "Program created by Torvane Plenwork" + end, begin + "Drawing File: Plate.qrx" + end,
                  begin + "Language Definition File: Mill.ldf" + end, "%", begin + "^Tools Info Start^" + end,
                  begin + "^  T-Code  Diam.   Length  ^" + end},
                 tools,
                 {begin + "^Tools Info End^" + end, begin + "^Initial Settings^" + end},
                 settings,
                 {begin + "^End of Initial Settings^" + end},
                 within,
                 {"M02"}});
}

// The numbers the rows of the program's tools list begin with, in order.
std::vector<int> ListedTools(const ProgEdit::TProgramEditModel& m)
{
    std::vector<int> tools;
    unsigned first = 0, last = 0;
    if (!m.FindToolsInfo(first, last)) return tools;
    for (unsigned i = first + 1; i < last; ++i) {
        const std::string& row = m.LineText(i);
        const std::size_t digit = row.find_first_not_of(" ", row.find('^') + 1);
        if (digit != std::string::npos && std::isdigit(static_cast<unsigned char>(row[digit])))
            tools.push_back(std::atoi(row.c_str() + digit));
    }
    return tools;
}

class ProgramBlocksRefresh : public ::testing::Test {
protected:
    ProgramBlocksRefresh()
    {
        lang.PostProcessor.Elements[bfAbsoluteMode].Code = "G90";
        lang.PostProcessor.Elements[bfInchSystem].Code = "G20";
        lang.PostProcessor.Elements[bfMetricSystem].Code = "G21";
        m.SetLangDefFile(&lang);
    }
    // A drawing's program as translation leaves it: the frame of a new
    // program with one task's text before its end.
    Lines Translated(int units, const std::string& langDef = "/opt/ldf/Mill.ldf")
    {
        const TDrawingFacts facts{"/parts/Plate.qrx", units, {3}};
        Lines lines = shell::ProgramTemplateLines(lang, langDef, &facts, {});
        lines.insert(lines.end() - 1, {"(^Task Start: Outline^)", "G0 X10 Y5", "G1 Z-2 F300", "(^Task End: Outline^)"});
        return lines;
    }
    void Refresh(int units, const std::string& langDef = "/opt/ldf/Mill.ldf")
    {
        shell::RefreshProgramBlocks(m, lang, langDef, {"/parts/Plate.qrx", units, {3}}, {});
    }
    static long Count(const Lines& lines, const std::string& line)
    {
        return std::count(lines.begin(), lines.end(), line);
    }

    TLangDefFile lang;
    ProgEdit::TProgramEditModel m;
};

} // namespace

TEST_F(ProgramBlocksRefresh, TheUnitCodeFollowsTheDrawingBothWays)
{
    const Lines metric = Translated(0);
    SetLines(m, metric);
    Refresh(1);
    Lines inch = metric;
    std::replace(inch.begin(), inch.end(), std::string("G21"), std::string("G20"));
    ASSERT_NE(inch, metric);
    EXPECT_EQ(LinesOf(m), inch);
    EXPECT_EQ(Count(LinesOf(m), "(^Initial Settings^)"), 1);
    EXPECT_EQ(Count(LinesOf(m), "(^End of Initial Settings^)"), 1);
    EXPECT_FALSE(m.Saved);

    Refresh(0);
    EXPECT_EQ(LinesOf(m), metric);
    // Blocks that already read as they would be written stay untouched.
    m.Saved = true;
    Refresh(0);
    EXPECT_EQ(LinesOf(m), metric);
    EXPECT_TRUE(m.Saved);
}

TEST_F(ProgramBlocksRefresh, TheDefinitionCommentNamesTheCurrentFile)
{
    SetLines(m, Translated(0, "/opt/ldf/Mill.ldf"));
    Refresh(0, "/home/me/Fanuc 0i.ldf");
    EXPECT_EQ(LinesOf(m), Translated(0, "/home/me/Fanuc 0i.ldf"));
    EXPECT_EQ(m.LineText(2), "(Language Definition File: Fanuc 0i.ldf)");

    // A name that program text cannot hold whole is told of when it is
    // written, not each time the comment is found so.
    for (const std::size_t told : {1u, 0u}) {
        std::vector<std::string> unfit;
        shell::RefreshProgramBlocks(m, lang, "/opt/\xCE\xA9.ldf", {"/parts/Plate.qrx", 0, {3}}, {}, &unfit);
        EXPECT_EQ(m.LineText(2), "(Language Definition File: ?.ldf)");
        EXPECT_EQ(unfit.size(), told);
    }

    // A numbered comment keeps its number.
    SetLines(m, {"N10 (Program created by Torvane Plenwork)", "N20 (Language Definition File: Mill.ldf)", "%"});
    Refresh(0, "/opt/Lathe.ldf");
    EXPECT_EQ(m.LineText(1), "N20 (Language Definition File: Lathe.ldf)");
}

TEST_F(ProgramBlocksRefresh, TheDrawingCommentNamesTheDrawingsCurrentFile)
{
    // Translated while the drawing was its DXF file, then saved as .qrx.
    const TDrawingFacts dxf{"/parts/m6x6.dxf", 0, {3}};
    Lines lines = shell::ProgramTemplateLines(lang, "/opt/ldf/Mill.ldf", &dxf, {});
    ASSERT_EQ(lines[1], "(Drawing File: m6x6.dxf)");
    SetLines(m, lines);
    shell::RefreshProgramBlocks(m, lang, "/opt/ldf/Mill.ldf", {"/parts/m6x6.qrx", 0, {3}}, {});
    lines[1] = "(Drawing File: m6x6.qrx)";
    EXPECT_EQ(LinesOf(m), lines);

    // A name that program text cannot hold whole is told of once.
    for (const std::size_t told : {1u, 0u}) {
        std::vector<std::string> unfit;
        shell::RefreshProgramBlocks(m, lang, "/opt/ldf/Mill.ldf", {"/parts/\xCE\xA9.qrx", 0, {3}}, {}, &unfit);
        EXPECT_EQ(m.LineText(1), "(Drawing File: ?.qrx)");
        EXPECT_EQ(unfit.size(), told);
    }

    // A numbered comment keeps its number; the definition's comment is not
    // taken for it.
    SetLines(m, {"N10 (Program created by Torvane Plenwork)", "N20 (Drawing File: m6x6.dxf)",
                 "N30 (Language Definition File: Mill.ldf)", "%"});
    Refresh(0, "/opt/ldf/Mill.ldf");
    EXPECT_EQ(m.LineText(1), "N20 (Drawing File: Plate.qrx)");
    EXPECT_EQ(m.LineText(2), "N30 (Language Definition File: Mill.ldf)");
}

TEST_F(ProgramBlocksRefresh, BlocksOutOfShapeAreWrittenWhole)
{
    const Lines tools{"(^Tools Info Start^)", "(^  T-Code  Diam.   Length  ^)", "(^  3       0       0       ^)",
                      "(^Tools Info End^)"};
    const Lines inchSettings{"(^Initial Settings^)", "G90", "G20", "(^End of Initial Settings^)"};
    auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    struct Case {
        const char* what;
        Lines before, after;
    };
    const Case cases[] = {
        {"a user's lines inside the block stay, after its codes",
         join({{"%"}, tools, {"(^Initial Settings^)", "G90", "G17", "G21", "N5 G40", "(^End of Initial Settings^)",
                              "G0 X1", "M02"}}),
         join({{"%"}, tools, {"(^Initial Settings^)", "G90", "G20", "G17", "N5 G40", "(^End of Initial Settings^)"},
               {"G0 X1", "M02"}})},
        {"without its start comment the end comment alone is replaced",
         join({{"%"}, tools, {"G21", "(^End of Initial Settings^)", "G0 X1", "M02"}}),
         join({{"%"}, tools, {"G21"}, inchSettings, {"G0 X1", "M02"}})},
        {"a missing block follows the tools list, an empty line after it",
         join({{"%"}, tools, {"G0 X1", "M02"}}), join({{"%"}, tools, inchSettings, {"", "G0 X1", "M02"}})},
        {"the block ends the program", join({{"%"}, tools, {"(^Initial Settings^)", "G21", "(^End of Initial Settings^)"}}),
         join({{"%"}, tools, inchSettings, {""}})},
        {"a stale tools list is written anew after the program start",
         join({{"%", "(^Tools Info Start^)", "(^  7       0       0       ^)", "(^Tools Info End^)"}, inchSettings,
               {"M02"}}),
         join({{"%"}, tools, inchSettings, {"M02"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLines(m, c.before);
        Refresh(1);
        EXPECT_EQ(LinesOf(m), c.after);
    }

    // Numbered blocks that read as they would be written keep their numbers.
    const Lines numbered{"N10 %", "N20 (^Tools Info Start^)", "N30 (^  T-Code  Diam.   Length  ^)",
                         "N40 (^  3       0       0       ^)", "N50 (^Tools Info End^)", "N60 (^Initial Settings^)",
                         "N70 G90", "N80 G20", "N90 (^End of Initial Settings^)", "N100 M02"};
    SetLines(m, numbered);
    m.Saved = true;
    Refresh(1);
    EXPECT_EQ(LinesOf(m), numbered);
    EXPECT_TRUE(m.Saved);
}

TEST_F(ProgramBlocksRefresh, AProgramOfAnotherDefinitionIsToldApart)
{
    TLangDefFile semicolon;
    semicolon.RemarkBegin = ";";
    semicolon.RemarkEnd = "";
    const Lines parens = Translated(0, "/opt/ldf/Mill.ldf");
    Lines semicolons;
    {
        const TDrawingFacts facts{"/parts/Plate.qrx", 0, {3}};
        semicolons = shell::ProgramTemplateLines(semicolon, "/opt/ldf/MillSemi.ldf", &facts, {});
        semicolons.insert(semicolons.end() - 1, {";^Task Start: Outline^", "G0 X10", ";^Task End: Outline^"});
    }
    struct Case {
        const char* what;
        Lines program;
        const TLangDefFile* current;
        const char* currentFile;
        bool other;
        const char* named;
    };
    const Case cases[] = {
        {"its own definition", parens, &lang, "/else/where/Mill.ldf", false, "Mill.ldf"},
        {"another file named", parens, &lang, "/opt/ldf/Lathe.ldf", true, "Mill.ldf"},
        {"parentheses read with semicolons", parens, &semicolon, "/opt/ldf/MillSemi.ldf", true, "Mill.ldf"},
        {"semicolons read with parentheses", semicolons, &lang, "/opt/ldf/Mill.ldf", true, "MillSemi.ldf"},
        {"the same name, marks in another form",
         {"(Language Definition File: Mill.ldf)", "%", ";^Task Start: A^", "G0 X1", ";^Task End: A^", "M02"}, &lang,
         "/opt/ldf/Mill.ldf", true, "Mill.ldf"},
        {"no file named, marks of its own",
         {"(Language Definition File: )", "%", "(^Tools Info Start^)", "(^Tools Info End^)", "M02"}, &lang,
         "/opt/ldf/Mill.ldf", false, ""},
        {"no comment, marks in another form", {"%", ";^Tools Info Start^", ";^Tools Info End^", "M02"}, &lang,
         "/opt/ldf/Mill.ldf", true, ""},
        {"numbered lines of its own", {"N10 (Language Definition File: Mill.ldf)", "%", "N20 (^Task Start: A^)",
                                       "N30 G0 X1", "N40 (^Task End: A^)", "N50 (^End of Initial Settings^)"},
         &lang, "/opt/ldf/Mill.ldf", false, "Mill.ldf"},
        {"a program written by hand", {"%", "O1000 (PLATE)", "G21 G90", "G0 X0 Y0", "M30"}, &lang,
         "/opt/ldf/Mill.ldf", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.SetLangDefFile(c.current);
        SetLines(m, c.program);
        const shell::TProgramDefinition written = shell::ProgramDefinition(m, *c.current, c.currentFile);
        EXPECT_EQ(written.Other, c.other);
        EXPECT_EQ(written.NamedFile, c.named);
    }
}

// A program of the current definition whose marks a hand changed: a mark
// that no longer reads exactly as written, or a task's marks that no longer
// pair, is told apart as marks in another form are; marks as written, a
// task named with the words of a mark, and remarks of the user's are not. A
// task's changed mark is named with its line, its task and the mark as a
// translation writes it, or, where its partner is gone, the one left; a
// changed mark of the tools list or the initial settings, and marks in a
// program that names another definition, are no hand's change of a task's.
TEST_F(ProgramBlocksRefresh, AMarkChangedByHandIsToldApart)
{
    const Lines translated = Translated(0);
    const auto at = [&](const std::string& line) {
        return static_cast<std::size_t>(std::find(translated.begin(), translated.end(), line) - translated.begin());
    };
    const std::size_t start = at("(^Task Start: Outline^)"), end = at("(^Task End: Outline^)");
    const std::size_t tools = at("(^Tools Info Start^)"), settingsEnd = at("(^End of Initial Settings^)");
    ASSERT_LT(end, translated.size());
    ASSERT_LT(tools, translated.size());
    ASSERT_LT(settingsEnd, translated.size());
    const std::string startMark = "(^Task Start: Outline^)", endMark = "(^Task End: Outline^)", none;
    constexpr int Unnamed = -1;
    struct Case {
        const char* what;
        std::size_t line;
        const char* text;  // the line as the hand left it; nullptr: taken out
        bool other;
        int named;              // the line named as a task's changed mark
        std::string expected;   // as a translation writes it; "" where the partner is gone
    };
    const int s0 = static_cast<int>(start), e0 = static_cast<int>(end);
    const Case cases[] = {
        {"a blank after the start's caret", start, "(^ Task Start: Outline^)", true, s0, startMark},
        {"a blank after the end's caret", end, "(^ Task End: Outline^)", true, e0, endMark},
        {"two blanks inside the start", start, "(^Task  Start: Outline^)", true, s0, startMark},
        {"no blank after the end's colon", end, "(^Task End:Outline^)", true, e0, endMark},
        {"the start's caret gone", start, "(Task Start: Outline^)", true, s0, startMark},
        {"the end's colon gone", end, "(^Task End Outline^)", true, e0, endMark},
        {"the start in capitals", start, "(^TASK START: OUTLINE^)", true, s0, startMark},
        {"a letter gone from the start's name", start, "(^Task Start: Outlin^)", true, s0, startMark},
        {"a letter gone from the end's name", end, "(^Task End: Outlin^)", true, e0, endMark},
        {"a blank after the end's name", end, "(^Task End: Outline ^)", true, e0, endMark},
        {"the end's remark end gone", end, "(^Task End: Outline^", true, e0, endMark},
        {"the start taken out", start, nullptr, true, e0 - 1, none},
        {"the end taken out", end, nullptr, true, s0, none},
        {"a blank inside the tools list's start", tools, "(^Tools Info  Start^)", true, Unnamed, none},
        {"the initial settings' end in capitals", settingsEnd, "(^END OF INITIAL SETTINGS^)", true, Unnamed, none},
        {"as written", start, "(^Task Start: Outline^)", false, Unnamed, none},
        {"a block number before the start", start, "N10 (^Task Start: Outline^)", false, Unnamed, none},
        {"a remark of the user's", start + 1, "(MILL THE OUTLINE: TASK START)", false, Unnamed, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines program = translated;
        if (c.text)
            program[c.line] = c.text;
        else
            program.erase(program.begin() + static_cast<std::ptrdiff_t>(c.line));
        SetLines(m, program);
        EXPECT_EQ(shell::ProgramDefinition(m, lang, "/opt/ldf/Mill.ldf").Other, c.other);
        const auto changed = shell::TaskMarkChangedByHand(m, lang, "/opt/ldf/Mill.ldf", {"Outline"});
        ASSERT_EQ(changed.has_value(), c.named != Unnamed);
        if (!changed) continue;
        EXPECT_EQ(changed->Line, static_cast<unsigned>(c.named));
        EXPECT_EQ(changed->Text, program[static_cast<std::size_t>(c.named)]);
        EXPECT_EQ(changed->Task, "Outline");
        EXPECT_EQ(changed->Expected, c.expected);
    }

    // A task named with the words of the other mark is written so.
    Lines named = translated;
    named[start] = "(^Task Start: Task End: 2^)";
    named[end] = "(^Task End: Task End: 2^)";
    SetLines(m, named);
    EXPECT_FALSE(shell::ProgramDefinition(m, lang, "/opt/ldf/Mill.ldf").Other);

    // A program naming another definition is that definition's.
    Lines lathe = translated;
    lathe[start] = "(^ Task Start: Outline^)";
    std::replace(lathe.begin(), lathe.end(), std::string("(Language Definition File: Mill.ldf)"),
                 std::string("(Language Definition File: Lathe.ldf)"));
    ASSERT_NE(lathe, translated);
    SetLines(m, lathe);
    EXPECT_FALSE(shell::TaskMarkChangedByHand(m, lang, "/opt/ldf/Mill.ldf", {"Outline"}));
}

// A program written anew: the lines of the user's own, read from the old
// program past its own parts and its tasks' texts in whatever form they
// stand, come back into the new one where they stood. Each case: the old
// program, and the new one with the user's lines put back, which holds the
// texts of A and B as a translation writes them.
TEST_F(ProgramBlocksRefresh, WrittenAnewTheUsersOwnLinesComeBackWhereTheyStood)
{
    const Lines a = Text("(", ")", "A", {"", "G0 X1"}), b = Text("(", ")", "B", {"", "G0 X2"});
    const Lines settings = {"G90", "G21"}, tool = {"(^  3       3       38      ^)"};
    const Lines written = Program("(", ")", tool, settings, Join({a, b}));
    struct Case {
        const char* what;
        Lines old;
        Lines anew;  // written with the user's lines put back
    };
    const Case cases[] = {
        {"before a task, between tasks, in the settings, before the end, before the tools list",
         Join({{"O1000 (PLATE)"},
               Program("(", ")", tool, {"G90", "G21", "G17"},
                       Join({{"(CLAMP)"}, Text("(", ")", "A", {"", "G0 X9"}), {"M08", "", "G4 P1"},
                             Text("(", ")", "B", {"", "G0 X8"}), {"M09"}}))}),
         Join({{"O1000 (PLATE)"}, Program("(", ")", tool, {"G90", "G21", "G17"},
                                          Join({{"(CLAMP)"}, a, {"M08", "", "G4 P1"}, b, {"M09"}}))})},
        {"marks a hand changed, block numbers, other letters",
         Program("(", ")", tool, {"N10 G90", "N20 g21"},
                 Join({{"(^ Task Start: A^)", "G0 X9", "(^Task End: A^"}, {"N30 M08"},
                       {"(^TASK START: B^)", "G0 X8", "(^TASK END: B^)"}})),
         Program("(", ")", tool, settings, Join({a, {"N30 M08"}, b}))},
        {"another definition's remarks",
         Program(";", "", {";^  3       3       38      ^"}, {"G90", "G21"},
                 Join({Text(";", "", "A", {"G0 X9"}), {"M08"}, Text(";", "", "B", {"G0 X8"})})),
         Program("(", ")", tool, settings, Join({a, {"M08"}, b}))},
        {"a task the new program lacks: after the text before it",
         Program("(", ")", tool, settings,
                 Join({a, {"M08"}, Text("(", ")", "Gone", {"G0 X7"}), {"M09"}, Text("(", ")", "Old", {"G0 X6"})})),
         Program("(", ")", tool, settings, Join({a, {"M08", "M09"}, b}))},
        // A text whose mark is gone is the task's to its other part, never
        // the user's: it would be cut twice.
        {"a start mark gone", Program("(", ")", tool, settings, Join({{"G0 X9"}, {"(^Task End: A^)"}, b})),
         written},
        {"an end mark gone", Program("(", ")", tool, settings, Join({a, {"(^Task Start: B^)", "G0 X8"}})), written},
        {"blank lines alone", Program("(", ")", tool, settings, Join({a, {"", "  "}, b})), written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLines(m, c.old);
        const shell::TUsersLines users = shell::UsersLines(m, lang);
        SetLines(m, written);
        shell::PutBackUsersLines(m, lang, users);
        EXPECT_EQ(LinesOf(m), c.anew);
    }
}

// Written anew for one drawing, a program that another drawing names too
// keeps the text it records as the other drawing's, and its record, where
// they stood; a text no record says is another drawing's goes with the
// tasks' texts.
TEST_F(ProgramBlocksRefresh, WrittenAnewAnotherDrawingsTextsStayWhereTheyStood)
{
    const Lines a = Text("(", ")", "A", {"", "G0 X1"}), b = Text("(", ")", "B", {"", "G0 X2"});
    const Lines other = Text("(", ")", "BStart", {"G90 M03 S1000"});
    const Lines settings = {"G90", "G21"}, tool = {"(^  3       3       38      ^)"};
    const std::string record = "(^Written by Other.qrx: BStart^00000001^)";
    // The record among the remarks before the program start.
    const auto recorded = [&](Lines lines) {
        lines.insert(lines.begin() + 3, record);
        return lines;
    };
    const Lines old = recorded(Program("(", ")", tool, settings, Join({a, other, b})));
    const Lines written = Program("(", ")", tool, settings, Join({a, b}));
    struct Case {
        const char* what;
        std::string drawing;  // the drawing the program is written for
        Lines anew;
    };
    const Case cases[] = {
        {"for the drawing Plate.qrx", "/parts/Plate.qrx", old},
        {"for a drawing of no file of its own", "", written},
        {"for the drawing that wrote it", "/parts/Other.qrx", written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLines(m, old);
        m.DrawingName = c.drawing;
        const shell::TUsersLines users = shell::UsersLines(m, lang);
        SetLines(m, written);
        shell::PutBackUsersLines(m, lang, users);
        EXPECT_EQ(LinesOf(m), c.anew);
    }
}

// Two texts that read alike, their markers renamed by a hand, whose records
// name the texts' old names: no record tells which text is whose. Where a
// record that lost its text is another drawing's, its text is one of them:
// written anew for a drawing, the program keeps both, and that record, as
// it keeps another drawing's text; the drawing's own record goes. Where
// both records are the drawing's, so are both texts, and they go.
TEST_F(ProgramBlocksRefresh, WrittenAnewTextsAHandRenamedThatAnotherDrawingsRecordsMayFollowStay)
{
    const Lines a = Text("(", ")", "A", {"", "G0 X1"}), b = Text("(", ")", "B", {"", "G0 X2"});
    const Lines settings = {"G90", "G21"}, tool = {"(^  3       3       38      ^)"};
    ProgEdit::TProgramEditModel scratch;
    scratch.SetLangDefFile(&lang);
    SetLines(scratch, Text("(", ")", "x", {"M05"}));
    const std::string print = TextPrint(scratch, 0, 2);
    const std::string one = "0123456789ABCDEF", two = "FEDCBA9876543210";
    const std::string bRecord = "(^Written by B.qrx^" + one + ": BStop^" + print + "^)";
    const std::string aRecord = "(^Written by A.qrx^" + two + ": Stop^" + print + "^)";
    const std::string bOwnStop = "(^Written by B.qrx^" + one + ": Stop^" + print + "^)";
    const auto recorded = [](Lines lines, const Lines& records) {
        lines.insert(lines.begin() + 3, records.begin(), records.end());
        return lines;
    };
    const Lines texts = Join({a, Text("(", ")", "Hand1", {"M05"}), Text("(", ")", "Hand2", {"M05"}), b});
    const Lines written = Program("(", ")", tool, settings, Join({a, b}));
    struct Case {
        const char* what;
        std::string drawing, identity;  // the drawing the program is written for
        Lines records;
        Lines anew;
    };
    const Case cases[] = {
        {"both records of other drawings", "/parts/Plate.qrx", "", {aRecord, bRecord},
         recorded(Program("(", ")", tool, settings, texts), {aRecord, bRecord})},
        {"one of them the drawing's", "/parts/B.qrx", one, {aRecord, bRecord},
         recorded(Program("(", ")", tool, settings, texts), {aRecord})},
        {"both the drawing's", "/parts/B.qrx", one, {bRecord, bOwnStop}, written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLines(m, recorded(Program("(", ")", tool, settings, texts), c.records));
        m.DrawingName = c.drawing;
        m.DrawingId = c.identity;
        const shell::TUsersLines users = shell::UsersLines(m, lang);
        SetLines(m, written);
        shell::PutBackUsersLines(m, lang, users);
        EXPECT_EQ(LinesOf(m), c.anew);
    }
}

// The tools list names the tools of every text the program holds, whichever
// drawing wrote it: those of the drawing's tasks, and those that the other
// texts call, in either order of the words, with the change or ahead of it,
// a remark's words left out.
TEST_F(ProgramBlocksRefresh, TheToolsListNamesTheToolsOfEveryTextTheProgramHolds)
{
    lang.PostProcessor.Elements[bfChangeTool].Code = "M06";
    lang.PostProcessor.Elements[bfChangeTool].Addresses = {{1, "T"}};
    const Lines outline = Text("(", ")", "Outline", {"G0 X10 Y5", "G1 Z-2 F300"});
    const Lines square = Text("(", ")", "Square", {"M06 T2", "S1000 M03", "G1 X5"});
    const Lines drill = Text("(", ")", "Drill", {"N40 t05 m6", "(M06 T9)", "T7", "G81 Z-3 R1 F100", "M6"});
    const Lines tools = shell::ToolsInfoLines(lang, {3}, {}, 0);
    const Lines settings = shell::InitialSettingsLines(lang, 0);
    SetLines(m, Join({{"(Program created by Torvane Plenwork)", "(Drawing File: Plate.qrx)",
                       "(Language Definition File: Mill.ldf)", "%"},
                      tools,
                      settings,
                      outline,
                      square,
                      drill,
                      {"M02"}}));
    Refresh(0);
    const Lines now = LinesOf(m);
    const Lines listed = shell::ToolsInfoLines(lang, {2, 3, 5, 7}, {}, 0);
    EXPECT_NE(std::search(now.begin(), now.end(), listed.begin(), listed.end()), now.end());
    EXPECT_EQ(Count(now, listed[2]), 1);
}

// Wherever a tool change stands in the program and whoever wrote it, the
// tools list names its tool: in the text of the drawing's own code block
// (which has no tool of its own), in a text no task of the drawing claims
// (a gone task's, or another drawing's) down to its last line, on a line
// the user typed, on the program's last line, numbered, in small letters,
// the code before the address or after it. A remark's words and a keyword
// that ends in the address's letter call no tool, and a row of the list that
// nothing calls goes. The caret stays on its line of text.
TEST_F(ProgramBlocksRefresh, TheToolsListNamesEveryToolChangeTheProgramHolds)
{
    lang.PostProcessor.Elements[bfChangeTool].Code = "M06";
    lang.PostProcessor.Elements[bfChangeTool].Addresses = {{1, "T"}};
    const Lines head = Join({{"(Program created by Torvane Plenwork)", "(Drawing File: Plate.qrx)",
                              "(Language Definition File: Mill.ldf)", "%"},
                             shell::ToolsInfoLines(lang, {9}, {}, 0),
                             shell::InitialSettingsLines(lang, 0)});
    struct Case {
        const char* what;
        Lines within;  // after the initial settings, to the program's end
        int tool;
        bool listed;
    };
    const Case cases[] = {
        {"the drawing's own code block", Text("(", ")", "Clamp", {"M6 T3", "G0 Z50"}), 3, true},
        {"the last line of a text no task of the drawing claims",
         Join({Text("(", ")", "Clamp", {"G0 Z50"}), Text("(", ")", "Gone", {"G0 Z50", "T8 M06"})}), 8, true},
        {"a line typed between two texts",
         Join({Text("(", ")", "Clamp", {"G0 Z50"}), {"T5 M06"}, Text("(", ")", "Gone", {"G0 X0"})}), 5, true},
        {"the program's last line, numbered, in small letters, the code first", {"G0 Z50", "N120 m06 t11"}, 11,
         true},
        {"a remark's words", {"G0 Z50 (M06 T4)"}, 4, false},
        {"a keyword ending in the address's letter", {"o100 while [#1 lt 6]", "o100 endwhile"}, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLines(m, Join({head, c.within}));
        m.CaretLine = m.LineCount() - 1;
        m.CaretCol = 2;
        // Clamp, a code block, has no tool of its own.
        shell::RefreshProgramBlocks(m, lang, "/opt/ldf/Mill.ldf", {"/parts/Plate.qrx", 0, {-1}}, {});
        const std::vector<int> listed = ListedTools(m);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), c.tool), c.listed ? 1 : 0);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), 9), 0);
        // The program's own lines stay.
        const Lines now = LinesOf(m);
        EXPECT_NE(std::search(now.begin(), now.end(), c.within.begin(), c.within.end()), now.end());
        EXPECT_EQ(m.CaretLine, m.LineCount() - 1);
        EXPECT_EQ(m.CaretCol, 2u);
    }
}

// The question of writing anew names the lines it keeps that may be a
// task's, the first ten of them, and says how many more there are.
TEST_F(ProgramBlocksRefresh, TheWriteAnewQuestionNamesTheFirstTenLinesItKeeps)
{
    const TKnownTexts known = [](const std::string& name) -> std::optional<TKnownText> {
        if (name != "Outline") return std::nullopt;
        return TKnownText{"Outline", {{"G0 X10 Y5", "G1 Z-2 F300", ""}}};
    };
    for (const int kept : {1, 9, 10, 11, 12, 25}) {
        SCOPED_TRACE(std::to_string(kept) + " lines kept");
        // Outline's end taken out; its lines read otherwise than it wrote them.
        Lines program = Translated(0);
        const auto end = std::find(program.begin(), program.end(), "(^Task End: Outline^)");
        ASSERT_NE(end, program.end());
        program.erase(end);
        auto at = std::find(program.begin(), program.end(), "(^Task Start: Outline^)");
        ASSERT_NE(at, program.end());
        at = program.erase(at + 1, at + 3);
        Lines body;
        for (int i = 1; i <= kept; ++i) body.push_back("G1 X" + std::to_string(i));
        at = program.insert(at, body.begin(), body.end());
        const unsigned first = static_cast<unsigned>(at - program.begin()) + 1;
        const Lines park = Text("(", ")", "Park", {"G0 Z50"});
        program.insert(at + kept, park.begin(), park.end());
        SetLines(m, program);
        const std::string question = shell::WriteAnewQuestion(m, lang, "/opt/ldf/Mill.ldf", "/parts/Plate.gcd",
                                                              {"Outline", "Park"}, known);
        for (int i = 1; i <= kept; ++i) {
            const std::string& line = body[std::size_t(i - 1)];
            const std::string named =
                platform::Format(platform::LoadStr(1428).c_str(), static_cast<int>(first) + i - 1, line.c_str());
            EXPECT_EQ(question.find(named) != std::string::npos, i <= 10) << named << "\n" << question;
        }
        const std::string more = platform::Format(platform::LoadStr(1541).c_str(), kept - 10);
        EXPECT_EQ(question.find(more) != std::string::npos, kept > 10) << question;
    }
}

// Brought up to date after a translation, the tools list may gain rows, lose
// them or keep their number with other tools; wherever the caret stood,
// above the list or below it, it stays on the line of text it was on, in
// its column.
TEST_F(ProgramBlocksRefresh, TheCaretStaysOnItsLineOfTextWhenTheToolsListIsBroughtUpToDate)
{
    lang.PostProcessor.Elements[bfChangeTool].Code = "M06";
    lang.PostProcessor.Elements[bfChangeTool].Addresses = {{1, "T"}};
    const Lines body = {"G0 X10", "G0 X20", "G0 X30"};
    struct Case {
        const char* what;
        std::vector<int> listedBefore;  // the rows the list has
        std::vector<int> drawingTools;  // the drawing's tasks' tools now
    };
    const Case cases[] = {
        {"the list gains a row", {3}, {3, 5}},
        {"the list gains three rows", {3}, {2, 3, 5, 7}},
        {"the list loses a row", {3, 5}, {3}},
        {"the list loses every row", {3, 5, 7}, {}},
        {"the list keeps its number of rows with other tools", {3}, {4}},
        {"the list reads as it would be written", {3, 5}, {3, 5}},
    };
    struct Caret {
        const char* line;  // the text of the line the caret is on
        unsigned col;
    };
    const Caret carets[] = {{"(Drawing File: Plate.qrx)", 4}, {"%", 1}, {"G0 X10", 3},
                            {"G0 X20", 1},                   {"G0 X20", 7}, {"M02", 2}};
    for (const Case& c : cases)
        for (const Caret& caret : carets) {
            SCOPED_TRACE(std::string(c.what) + ", the caret on \"" + caret.line + "\" in column " +
                         std::to_string(caret.col));
            SetLines(m, Join({{"(Program created by Torvane Plenwork)", "(Drawing File: Plate.qrx)",
                               "(Language Definition File: Mill.ldf)", "%"},
                              shell::ToolsInfoLines(lang, c.listedBefore, {}, 0), shell::InitialSettingsLines(lang, 0),
                              body, {"M02"}}));
            const Lines before = LinesOf(m);
            const auto at = std::find(before.begin(), before.end(), caret.line);
            ASSERT_NE(at, before.end());
            m.Selected = false;
            m.CaretLine = static_cast<unsigned>(at - before.begin());
            m.CaretCol = caret.col;
            shell::RefreshToolsList(m, lang, {"/parts/Plate.qrx", 0, c.drawingTools}, {});
            EXPECT_EQ(m.LineText(m.CaretLine), caret.line);
            EXPECT_EQ(m.CaretCol, caret.col);
            std::vector<int> wanted = c.drawingTools;
            std::sort(wanted.begin(), wanted.end());
            EXPECT_EQ(ListedTools(m), wanted);
        }
}
