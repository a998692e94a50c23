#include "gccomp/AlarmTable.h"
#include "gccomp/Lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GCComp;

namespace {

struct Tok {
    int kind;
    std::string text;
    std::uint32_t code;
    bool operator==(const Tok& o) const { return kind == o.kind && text == o.text && code == o.code; }
};

std::ostream& operator<<(std::ostream& os, const Tok& t)
{
    return os << "{" << t.kind << ", \"" << t.text << "\", " << t.code << "}";
}

// Every token of one source line (its own line end left out).
std::vector<Tok> Tokens(std::string text, int codeAtStart = tcLineEnd)
{
    text += "\r\n\n";
    TLexer lexer(text);
    lexer.SetCode(static_cast<std::uint32_t>(codeAtStart));
    std::vector<Tok> out;
    for (int guard = 0; guard < 100; ++guard) {
        const TTokenKind kind = lexer.GetToken();
        if (kind == tkDelimiter && (lexer.TokenView().empty() || lexer.AtEnd())) break;
        out.push_back({kind, std::string(lexer.TokenView()), lexer.Code()});
        if (kind == tkIllegal) break;
    }
    return out;
}

} // namespace

TEST(Lexer, SplitsWordsNumbersAndOperators)
{
    struct Case {
        const char* text;
        std::vector<Tok> tokens;
    };
    const Case cases[] = {
        // an address letter and its value are two tokens; a sign is an operator
        {"X10.5", {{tkAddress, "X", 0}, {tkNumber, "10.5", 0}}},
        {"X-1", {{tkAddress, "X", 0}, {tkDelimiter, "-", 0}, {tkNumber, "1", 0}}},
        {"X#5", {{tkAddress, "X", 0}, {tkVariable, "#5", 0}}},
        // a number ends before a letter; a variable before a letter after its digits
        {"10X", {{tkNumber, "10", 9}, {tkAddress, "X", 0}}},
        {"#1X", {{tkVariable, "#1", 0}, {tkAddress, "X", 0}}},
        {"#[", {{tkVariable, "#", 0}, {tkDelimiter, "[", 0}}},
        // keywords run on until a break
        {"GOTO10", {{tkStatement, "GOTO", 12}, {tkNumber, "10", 12}}},
        {"IF[", {{tkStatement, "IF", 11}, {tkDelimiter, "[", 11}}},
        {"gotO5", {{tkStatement, "GOTO", 12}, {tkNumber, "5", 12}}},
        {"N10 O20", {{tkSequence, "N", 0}, {tkNumber, "10", 0}, {tkProgram, "O", 0}, {tkNumber, "20", 0}}},
        {"#1=2*3^4%5;,><", {{tkVariable, "#1", 0}, {tkDelimiter, "=", 0}, {tkNumber, "2", 0}, {tkDelimiter, "*", 0},
                            {tkNumber, "3", 0}, {tkDelimiter, "^", 0}, {tkNumber, "4", 0}, {tkDelimiter, "%", 0},
                            {tkNumber, "5", 0}, {tkDelimiter, ";", 0}, {tkDelimiter, ",", 0},
                            {tkDelimiter, ">", 0}, {tkDelimiter, "<", 0}}},
        // "/" starting a block is a block-skip mark, then the operator; elsewhere only the operator
        {"/X1", {{tkBlockSkip, "", 0}, {tkDelimiter, "/", 0}, {tkAddress, "X", 0}, {tkNumber, "1", 0}}},
        {"X1/2", {{tkAddress, "X", 0}, {tkNumber, "1", 0}, {tkDelimiter, "/", 0}, {tkNumber, "2", 0}}},
        // a stray ")" is a delimiter that leaves the token text as it was
        {"X)", {{tkAddress, "X", 0}, {tkDelimiter, "X", 0}}},
        {"X1 @", {{tkAddress, "X", 0}, {tkNumber, "1", 0}, {tkIllegal, "1", 0}}},
        // CR LF is one token; an empty line after it joins the run
        {"X\r\n\r\nY", {{tkAddress, "X", 0}, {tkDelimiter, "\r\n\r\n", 9}, {tkAddress, "Y", 0}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(Lexer, KnowsKeywordsByTheirFirstTwoLetters)
{
    struct Case {
        const char* word;
        std::uint32_t code;
        int kind;
    };
    const Case cases[] = {
        {"IF", tcIf, tkStatement},       {"GO", tcGoto, tkStatement},    {"GOTOX", tcGoto, tkStatement},
        {"WHILE", tcWhile, tkStatement}, {"DO", tcDo, tkStatement},      {"END", tcEnd, tkStatement},
        {"EQ", tcEq, tkRelation},        {"NEXT", tcNe, tkRelation},     {"LE", tcLe, tkRelation},
        {"or", tcOr, tkWord},            {"XOR", tcXor, tkWord},         {"AND", tcAnd, tkWord},
        {"ABS", tcAbs, tkFunction},      {"ACOS", tcAcos, tkFunction},   {"FIX", tcFix, tkFunction},
        {"FUP", tcFup, tkFunction},      {"ROUND", tcRound, tkFunction}, {"TAN", tcTan, tkFunction},
        {"OK", 0, tkProgram},            {"NAME", 0, tkSequence},        {"G", 0, tkAddress},
        {"E", 0, tkAddress},             {"I", 0, tkAddress},            {"#12", 0, tkVariable},
    };
    for (const auto& c : cases) {
        const auto tokens = Tokens(c.word);
        ASSERT_FALSE(tokens.empty()) << c.word;
        EXPECT_EQ(tokens[0].code, c.code) << c.word;
        EXPECT_EQ(tokens[0].kind, c.kind) << c.word;
    }
    char word[] = "sqrt";
    EXPECT_EQ(TLexer::KeywordCode(word), static_cast<std::uint32_t>(tcSqrt));
    EXPECT_STREQ(word, "SQRT");   // upper-cased in place
}

TEST(Lexer, BlanksCommentsOutOfTheText)
{
    std::string text = "G01X-10.5(CUT)\n";
    TLexer lexer(text);
    std::vector<std::string> texts;
    while (lexer.GetToken() != tkComment) texts.push_back(std::string(lexer.TokenView()));
    EXPECT_EQ(texts, (std::vector<std::string>{"G", "01", "X", "-", "10.5"}));
    EXPECT_EQ(text, "G01X-10.5     \n");

    // line feeds stay and are counted; an unclosed comment runs to the end
    std::string open = "(A\nB\nC\n";
    TLexer lexer2(open);
    EXPECT_EQ(lexer2.GetToken(), tkComment);
    EXPECT_EQ(lexer2.Line(), 4u);
    EXPECT_EQ(open, "  \n \n \n");
}

TEST(Lexer, TakesTheAlarmMessageFromTheCommentAfterTheNumber)
{
    std::string text = "(NOT YET) #3000=12 (TOOL BROKEN)\n";
    TLexer lexer(text);
    TAlarmTable alarms;
    lexer.SetAlarms(&alarms);
    EXPECT_EQ(lexer.GetToken(), tkComment);   // no alarm awaited: nothing taken
    EXPECT_EQ(lexer.GetToken(), tkVariable);
    alarms.Assignment();
    lexer.GetToken();
    EXPECT_EQ(lexer.GetToken(), tkNumber);
    alarms.Number(12);
    EXPECT_EQ(lexer.GetToken(), tkComment);
    EXPECT_EQ(alarms.Count(), 1u);
    EXPECT_EQ(alarms.Bytes(), std::string("\x0C\x00\x0BTOOL BROKEN", 14));
}

TEST(Lexer, CountsLinesAndStepsBack)
{
    std::string text = "X1\r\n\r\nY2 Z3\n";
    TLexer lexer(text);
    lexer.GetToken();
    lexer.GetToken();
    EXPECT_EQ(lexer.GetToken(), tkDelimiter);
    EXPECT_EQ(lexer.Line(), 3u);
    EXPECT_EQ(lexer.TokenLine(), 1u);   // the line end belongs to the line it ends
    lexer.UngetToken();
    EXPECT_EQ(lexer.Line(), 1u);
    EXPECT_EQ(lexer.Current(), '\r');
    lexer.GetToken();
    lexer.GetToken();
    EXPECT_EQ(lexer.TokenView(), "Y");
    lexer.BackUpTo('X', 'x');
    EXPECT_EQ(lexer.Pos(), 0u);
    EXPECT_EQ(lexer.Line(), 1u);
    lexer.SkipToNextLine();
    EXPECT_EQ(lexer.Line(), 2u);
    EXPECT_EQ(lexer.Current(), '\r');
    EXPECT_TRUE(TLexer::IsBlank('\t'));
    EXPECT_FALSE(TLexer::IsBlank('\r'));
}

TEST(Lexer, NumberBeforeTheLastLineFeedEndsTheText)
{
    // A source whose last line has no line end: the number already reports
    // the end, then the added line feed, then the end itself.
    std::string text = "X5\n";
    TLexer lexer(text);
    lexer.GetToken();
    EXPECT_EQ(lexer.GetToken(), tkNumber);
    EXPECT_EQ(lexer.Code(), static_cast<std::uint32_t>(tcEndOfText));
    EXPECT_EQ(lexer.GetToken(), tkDelimiter);
    EXPECT_EQ(lexer.Code(), static_cast<std::uint32_t>(tcLineEnd));
    EXPECT_EQ(lexer.GetToken(), tkDelimiter);
    EXPECT_EQ(lexer.Code(), static_cast<std::uint32_t>(tcEndOfText));
    EXPECT_TRUE(lexer.TokenView().empty());
}

TEST(Lexer, AWordTooLongForTheTokenIsIllegal)
{
    std::string word(79, 'A');
    std::string text = word + " B" + std::string(80, '7') + "\n";
    TLexer lexer(text);
    EXPECT_EQ(lexer.GetToken(), tkAddress);
    EXPECT_EQ(lexer.TokenView(), word);
    EXPECT_EQ(lexer.GetToken(), tkAddress);
    EXPECT_EQ(lexer.GetToken(), tkIllegal);   // 80 digits do not fit
    EXPECT_EQ(lexer.Pos(), 81u);              // left where it starts
}
