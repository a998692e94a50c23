/*
 * Checks how CL text is cut into words and statements, apart from any real G-code output. A stub
 * translator supplies the keyword codes and stores each statement handed to it, so the tests can
 * compare both the parsed statements and the text that comes back. One test runs a whole text
 * through TranslateClText; the other calls SplitClWords and ParseClLine directly.
 */
#include "gccomp/ClReader.h"

#include "tests/gccomp/CompileHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace GCComp;

namespace {

// A translator that knows a few keywords and records the statements it gets.
struct RecordingTranslator : TClTranslator {
    std::vector<TCLdata> statements;
    std::uint8_t KeywordCode(std::string_view word) const override
    {
        static const std::map<std::string, std::uint8_t> codes = {
            {"PARTNO", 1}, {"GOTO", 5}, {"RAPID", 9}, {"REMARK", kRemark}};
        // The map holds upper-case keys, so the word is folded first: "goto" finds 5. A word not
        // in the map gives 0, the code for no keyword.
        const auto it = codes.find(platform::UpperCase(word));
        return it == codes.end() ? 0 : it->second;
    }
    bool Translate(const TCLdata& statement, std::string& gcode) override
    {
        // Keeps a copy, so the tests can still inspect the statement after the translation has
        // ended.
        statements.push_back(statement);
        gcode += "(" + std::to_string(statement.Keyword) + ")\r\n";
        return true;
    }
};

} // namespace

TEST(ClReader, ReadsOneStatementPerLine)
{
    RecordingTranslator translator;
    std::istringstream in("PARTNO BRACKET\r\n"
                          "REMARK free text, GOTO 1\r\n"
                          "goto/1.5,2,-3\r\n"
                          "A B RAPID\r\n"
                          "FEDRAT/ 200\r\n");
    const std::string text = TranslateClText(in, &translator).GCode;
    // Stops the test here on a wrong count, since the checks below index up to 4.
    ASSERT_EQ(translator.statements.size(), 5u);
    EXPECT_EQ(translator.statements[0].Keyword, 1);
    EXPECT_EQ(translator.statements[0].Words, (std::vector<std::string>{"BRACKET"}));
    EXPECT_EQ(translator.statements[1].Keyword, 0);   // a remark is an empty statement
    EXPECT_TRUE(translator.statements[1].Words.empty());
    EXPECT_EQ(translator.statements[2].Keyword, 5);   // keywords regardless of case
    EXPECT_EQ(translator.statements[2].Words, (std::vector<std::string>{"1.5", "2", "-3"}));
    EXPECT_EQ(translator.statements[3].Keyword, 9);   // words before the keyword are skipped
    EXPECT_TRUE(translator.statements[3].Words.empty());
    // FEDRAT is not in the stub's map, so its line has no keyword.
    EXPECT_EQ(translator.statements[4].Keyword, 0);
    // Statements with code 0 reach the translator too, and the closing M02 comes from
    // TranslateClText, as the stub never writes it.
    EXPECT_EQ(text, "(1)\r\n(0)\r\n(5)\r\n(9)\r\n(0)\r\nM02\r\n");
}

TEST(ClReader, SplitsAtEverySeparatorAndKeepsEighteenWords)
{
    // Blanks at the ends and the doubled "~~" give no empty words.
    EXPECT_EQ(SplitClWords(" A\t;B(C)\"D<E>F:G{H}I[J]K=L&M*N#O,P/Q\\R~S~~T "),
              (std::vector<std::string_view>{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
                                             "O", "P", "Q", "R", "S", "T"}));
    // Other punctuation stays in the word.
    EXPECT_EQ(SplitClWords("GOTO/-1.5,+2,3!4"), (std::vector<std::string_view>{"GOTO", "-1.5", "+2", "3!4"}));
    RecordingTranslator translator;
    std::string line = "GOTO";
    // The line holds GOTO and 20 numbers; the keyword does not count as a word, so 1 to 18 stay
    // and 19 and 20 are dropped.
    for (int i = 1; i <= 20; ++i) line += " " + std::to_string(i);
    const auto statement = ParseClLine(line, translator);
    ASSERT_EQ(statement.Words.size(), TCLdata::kMaxWords);
    EXPECT_EQ(statement.Words.back(), "18");
}
