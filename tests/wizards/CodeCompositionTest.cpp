/*
 * Checks the program text composed for the wizards: code words, codes with their addresses,
 * keyword lines and macro calls. The builders are first fed literal rows and flags; later tests
 * load a definition file and take the keyword text, or the AddSpaces and UseDecPoint flags, from
 * it. Strings are compared whole almost throughout, so one blank or point too many fails. The last
 * test passes composed lines through the editor model to an RS274 interpreter and checks the moves
 * that come out.
 */
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tests/support/Rs274.h"
#include "wizards/CodeComposition.h"

#include <gtest/gtest.h>

using namespace wizards;

namespace {

TEST(CodeWords, NumberWithExtensionAndOneDigitPadding)
{
    struct Case {
        int number, extension;
        const char* word;
    };
    // An extension of -1 means none, while 0 is a real one and gives G33.0. Numbers of one digit
    // are padded to two; -1 gets no zero.
    for (const Case& c : {Case{0, -1, "G00"}, Case{1, -1, "G01"}, Case{17, -1, "G17"}, Case{100, -1, "G100"},
                          Case{5, 2, "G05.2"}, Case{4, 1, "G04.1"}, Case{33, 0, "G33.0"}, Case{-1, -1, "G-1"}})
        EXPECT_EQ(GCodeWord(c.number, c.extension), c.word) << c.number << " " << c.extension;
    EXPECT_EQ(MCodeWord(3), "M03");
    EXPECT_EQ(MCodeWord(100), "M100");
    EXPECT_EQ(MCodeWord(0), "M00");
}

TEST(CodePreview, FollowsTheCodeSwitchAndBothDialectFlags)
{
    const std::vector<TAddressValue> rows{{"X", "10"}, {"Y", "2.5"}, {"Z", ""}};
    // The first flag puts a blank after each word, the last one included; the second adds a point
    // to a value without one, so 10 becomes 10. and 2.5 stays. Z has no value, so its letter is
    // dropped too.
    EXPECT_EQ(BuildCodePreview("", "G01", rows, true, true), "G01 X10. Y2.5 ");
    EXPECT_EQ(BuildCodePreview("", "", rows, true, true), "X10. Y2.5 ");
    EXPECT_EQ(BuildCodePreview("", "G01", rows, false, false), "G01X10Y2.5");
    // The stored text goes in front unchanged, and its own final blank does the separating.
    EXPECT_EQ(BuildCodePreview("G90 ", "G01", {{"X", "5"}}, true, true), "G90 G01 X5. ");
    // Nothing to add: the stored text alone.
    EXPECT_EQ(BuildCodePreview("G90 ", "", {{"X", ""}}, true, true), "G90 ");
}

TEST(CodePreview, ValuesGoInAsTypedAndOnlyAPointCounts)
{
    EXPECT_EQ(BuildCodePreview("", "", {{"X", "1.0"}}, true, true), "X1.0 ");
    // A comma does not count as a point, so one is still added at the end.
    EXPECT_EQ(BuildCodePreview("", "", {{"X", "5,5"}}, true, true), "X5,5. ");
    // A value of blanks is not empty.
    EXPECT_EQ(BuildCodePreview("", "", {{"X", " "}}, false, false), "X ");
    EXPECT_EQ(BuildCodePreview("", "", {{"X", "#1"}}, false, true), "X#1.");
}

TEST(KeywordPreview, CutsAtEveryLineBreakMarker)
{
    using Lines = std::vector<std::string>;
    // Parts A B cr C, A cr B cr C, a leading and a trailing cr, with blanks.
    EXPECT_EQ(BuildKeywordPreview("A B <cr> C ", true), (Lines{"A B ", "C"}));
    EXPECT_EQ(BuildKeywordPreview("A <cr> B <cr> C ", true), (Lines{"A ", "B ", "C"}));
    // A marker at either end still cuts, which leaves an empty line there.
    EXPECT_EQ(BuildKeywordPreview("<cr> A ", true), (Lines{"", "A"}));
    EXPECT_EQ(BuildKeywordPreview("A <cr> ", true), (Lines{"A ", ""}));
    // Without blanks.
    EXPECT_EQ(BuildKeywordPreview("AB<cr>C", false), (Lines{"AB", "C"}));
    // One line stays exactly as listed, its final blank included.
    EXPECT_EQ(BuildKeywordPreview("IF cr THEN ", true), (Lines{"IF cr THEN "}));
}

TEST(KeywordPreview, ListTextOfTheBundledDefinition)
{
    TLangDefFile lang(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
    ASSERT_TRUE(lang.Load(nullptr));
    int loop = -1;
    for (std::size_t i = 0; i < lang.KeywordSets.size(); ++i)
        if (lang.KeywordSets[i]->Name == "Loop") loop = static_cast<int>(i);
    // Stops here if no set is named Loop, before -1 can be used as an index.
    ASSERT_NE(loop, -1);
    const std::string text = KeywordListText(lang, loop);
    EXPECT_EQ(text, "WHILE [condition] DO m <cr> END m ");
    EXPECT_EQ(BuildKeywordPreview(text, lang.AddSpaces), (std::vector<std::string>{"WHILE [condition] DO m ", "END m"}));
}

TEST(KeywordPreview, AWordCrDoesNotSplit)
{
    TLangDefFile lang(std::string(TORVANE_TEST_DATA_DIR) + "/WizardPaths.ldf");
    ASSERT_TRUE(lang.Load(nullptr));
    ASSERT_EQ(lang.KeywordSets.size(), 2u);
    EXPECT_EQ(KeywordListText(lang, 0), "A B <cr> C ");
    EXPECT_EQ(KeywordListText(lang, 1), "IF cr THEN ");
    // The bare word cr is part of the text; the cut needs the angle brackets.
    EXPECT_EQ(BuildKeywordPreview(KeywordListText(lang, 1), true).size(), 1u);
}

TEST(MacroCall, CallCodeNumberAndParameters)
{
    const std::vector<TAddressValue> rows{{"X", "10"}, {"Y", "2.5"}, {"D", ""}};
    // The macro number after P gets no point even with the flag on, unlike the value of X. D is
    // empty and left out.
    EXPECT_EQ(BuildMacroCall("G65", 9010, rows, true, true), "G65 P9010 X10. Y2.5 ");
    EXPECT_EQ(BuildMacroCall("G66", 9010, rows, true, true), "G66 P9010 X10. Y2.5 ");
    EXPECT_EQ(BuildMacroCall("G65", 9010, rows, false, false), "G65P9010X10Y2.5");
    EXPECT_EQ(BuildMacroCall("G65", 9010, {{"A", "10"}, {"B", "2.5"}, {"C", ""}}, true, true), "G65 P9010 A10. B2.5 ");
}

// Lines composed as the wizard composes them and inserted as its Insert does
// make a program that a real control runs.
TEST(InsertedLines, RunOnARealControl)
{
    // The editor is given a pointer to this definition, so it is declared first and outlives the
    // editor.
    TLangDefFile lang(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
    ASSERT_TRUE(lang.Load(nullptr));
    ProgEdit::TProgramEditModel editor;
    editor.SetLangDefFile(&lang);
    const std::string rapid = BuildCodePreview("", GCodeWord(0, -1), {{"X", "10"}, {"Y", "2.5"}}, lang.AddSpaces,
                                               lang.UseDecPoint);
    // Y is left empty on purpose: the word is omitted, and the control keeps the Y of the rapid
    // move.
    const std::string feed = BuildCodePreview("", GCodeWord(1, -1), {{"X", "20"}, {"Y", ""}, {"F", "100"}},
                                              lang.AddSpaces, lang.UseDecPoint);
    EXPECT_EQ(rapid, "G00 X10. Y2.5 ");
    EXPECT_EQ(feed, "G01 X20. F100. ");
    editor.InsertStringEx(rapid, true, true, true, true);
    editor.InsertStringEx(feed, true, true, true, true);
    editor.InsertStringEx(BuildCodePreview("", MCodeWord(30), {}, lang.AddSpaces, lang.UseDecPoint), true, true,
                          true, true);
    const std::string program = editor.AllText();
    // Searched without the final blank, so the check does not depend on the editor keeping it.
    EXPECT_NE(program.find("G00 X10. Y2.5"), std::string::npos) << program;
    const auto run = testsupport::RunRs274(program);
    ASSERT_TRUE(run.ok) << run << "\n" << program;
    const auto moves = testsupport::Rs274Moves(run);
    // One move for G00 and one for G01; M30 ends the program without moving.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].kind, testsupport::Rs274Move::Kind::Traverse);
    EXPECT_DOUBLE_EQ(moves[1].end.x, 20.0);
    // The feed line names no Y, so 2.5 is carried over from the line before.
    EXPECT_DOUBLE_EQ(moves[1].end.y, 2.5);
}

} // namespace
