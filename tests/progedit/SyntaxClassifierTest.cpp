/*
 * Checks syntax colouring from the bottom up: where words end, which category a word gets, and how
 * whole lines of a model are classified. The line tests give the model a language definition, load
 * text, classify it and compare one letter per character with the expected string. The definition
 * has to be set before classifying, as without one a line stays unclassified. Definitions come
 * from the bundled file or are built in the test.
 */
#include "ModelFixture.h"

#include "langdef/LangDefFile.h"
#include "platform/TextUtil.h"
#include "progedit/SyntaxClassifier.h"

#include <gtest/gtest.h>

using namespace ProgEdit;
using progedit_test::SetLines;

namespace {

// One letter per category: Regular, Keyword, G-code, Comment, Number,
// Variable, Label, MSTB, Address, Special comment.
constexpr char kLetters[] = "RKGCNVLMAS";

// The enum value is the index into kLetters, so the letters must stay in the order of TWordType.
std::string Categories(const TLine& line)
{
    std::string s;
    for (std::size_t i = 0; i < line.Text.size(); ++i) s += kLetters[static_cast<int>(line.TypeAt(i))];
    return s;
}

// Keywords are stored in upper case for a case-sensitive language, which is why the test for it
// finds IF but not if.
TLangDefFile MakeLanguage(bool caseSensitive)
{
    TLangDefFile lang;
    lang.CaseSens = caseSensitive;
    for (const char* word : {"if", "goto", "eq", "while"})
        lang.KeywordTree.Insert(caseSensitive ? platform::UpperCase(word) : std::string(word));
    return lang;
}

// The language definition that comes with the program.
const TLangDefFile& Bundled()
{
    // Loaded at the first call and shared by later ones; a failed load is reported in the test
    // that called first.
    static const TLangDefFile lang = [] {
        TLangDefFile l(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
        EXPECT_TRUE(l.Load(nullptr));
        return l;
    }();
    return lang;
}

} // namespace

TEST(SyntaxClassifier, WordsEndAtDelimiters)
{
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"G01X10.5", {"G01", "X", "10.5"}},
        {"N10 M03", {"N10", " ", "M03"}},
        {"GOTO10", {"GOTO", "10"}},
        {"[#1EQ0]", {"[", "#1", "EQ", "0", "]"}},
        {"X-10", {"X", "-", "10"}},
        {"A=B+1", {"A", "=", "B", "+", "1"}},
        {"(ABC)", {"(ABC)"}},
        {"X(A)", {"X", "(A)"}},
        {"G1\tX2", {"G1", "\t", "X", "2"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        const std::string_view text = c.text;
        std::size_t start = 0;
        for (std::size_t k = 0; k < text.size(); ++k) {
            // A nonzero result means that a word ends with character k, itself included.
            // "G01X10.5" has ends at 2, 3 and 7; the last character must count as one too, or the
            // final word would be missing.
            if (IsDelim(text, k) != 0) {
                words.emplace_back(text.substr(start, k - start + 1));
                start = k + 1;
            }
        }
        EXPECT_EQ(words, c.words) << c.text;
    }
    // The value also tells the ends apart: the minus sign itself gives 1, the letter before it 3,
    // and a digit before # gives 7.
    EXPECT_EQ(IsDelim("A-B", 1), 1);
    EXPECT_EQ(IsDelim("A-B", 0), 3);
    EXPECT_EQ(IsDelim("1#", 0), 7);
}

TEST(SyntaxClassifier, WordCategories)
{
    const TLangDefFile& lang = Bundled();
    const TWordClassifier words(lang);
    const std::pair<const char*, TWordType> cases[] = {
        {"", TWordType::RegularText},    {"(X", TWordType::Comment},     {"#12", TWordType::Variable},
        {"#", TWordType::Variable},      {"G01", TWordType::GCode},      {"G#5", TWordType::GCode},
        {"G", TWordType::GCode},         {"g01", TWordType::GCode},      {"N100", TWordType::Label},
        {"n10", TWordType::Label},       {"O1000", TWordType::Label},    {"M03", TWordType::MstbCode},
        {"S1200", TWordType::MstbCode},  {"T1", TWordType::MstbCode},    {"B", TWordType::MstbCode},
        {"X", TWordType::Address},       {"X10.5", TWordType::Address},  {"10.5", TWordType::Number},
        {".5", TWordType::Number},       {".", TWordType::Number},       {"1.2.3", TWordType::RegularText},
        {"IF", TWordType::Keyword},      {"goto", TWordType::Keyword},   {"HELLO", TWordType::RegularText},
        {"-", TWordType::RegularText},
    };
    for (const auto& [word, type] : cases) EXPECT_EQ(words.GetWordType(word), type) << word;

    // The second argument is how many characters are looked at: 4 of "1.2." hold two points and
    // fail, 3 pass, and 0 characters count as a number whatever the text.
    EXPECT_TRUE(IsNumber("12.5", 4));
    EXPECT_FALSE(IsNumber("1.2.", 4));
    EXPECT_TRUE(IsNumber("1.2.", 3));
    EXPECT_TRUE(IsNumber("x", 0));
}

// Where case matters, lower-case n10 and g01 lose their own categories and fall back to addresses,
// while a lower-case keyword becomes regular text.
TEST(SyntaxClassifier, CaseSensitiveLanguage)
{
    const TLangDefFile lang = MakeLanguage(true);
    const TWordClassifier words(lang);
    EXPECT_EQ(words.GetWordType("N10"), TWordType::Label);
    EXPECT_EQ(words.GetWordType("n10"), TWordType::Address);
    EXPECT_EQ(words.GetWordType("G01"), TWordType::GCode);
    EXPECT_EQ(words.GetWordType("g01"), TWordType::Address);
    EXPECT_EQ(words.GetWordType("IF"), TWordType::Keyword);
    EXPECT_EQ(words.GetWordType("if"), TWordType::RegularText);
}

// In the first row G01 gives GGG, the blank R, X gives A, the minus sign R and 10.5 gives NNNN. A
// caret straight after the opening bracket makes a special comment; with a blank between them, as
// in "( ^End)", it stays an ordinary one.
TEST(SyntaxClassifier, LinesAsATable)
{
    const TLangDefFile& lang = Bundled();
    const std::pair<const char*, const char*> cases[] = {
        {"G01 X-10.5 Y20", "GGGRARNNNNRANN"},
        {"N100 M03 S1200", "LLLLRMMMRMMMMM"},
        {"#12=#5+1", "VVVRVVRN"},
        {"IF [#1 EQ 0] GOTO10", "KKRRVVRKKRNRRKKKKNN"},
        {"G01 (CUT) X1", "GGGRCCCCCRAN"},
        {"(^Task Start: Contour1^)", "SSSSSSSSSSSSSSSSSSSSSSSS"},
        {"( ^End)", "CCCCCCC"},
        {"O1000 G#5", "LLLLLRGGG"},
        {"G1\tX2", "GGRAN"},
        {"N20 G02 X+5. Y-.5 R2.5 F#101", "LLLRGGGRARNNRARNNRANNNRAVVVV"},
        {"WHILE [#1 LT 10] DO1", "KKKKKRRVVRKKRNNRRKKN"},
        {"M98 P1000 (^Tools Info Start^)", "MMMRANNNNRSSSSSSSSSSSSSSSSSSSS"},
        {"#100=SIN[#2]*ABS[-3]", "VVVVRKKKRVVRRKKKRRNR"},
    };
    for (const auto& [text, expected] : cases) {
        TProgramEditModel m;
        m.SetLangDefFile(&lang);
        SetLines(m, {text});
        m.HighlightLine(0);
        EXPECT_TRUE(m.Line(0).Highlighted);
        EXPECT_EQ(Categories(m.Line(0)), expected) << text;
        // One entry more than the text has characters: 6 for the five of "G1\tX2".
        EXPECT_EQ(m.Line(0).WordTypes.size(), std::string(text).size() + 1);
        EXPECT_EQ(m.LineText(0), text);  // tabs stay in the text
    }
}

TEST(SyntaxClassifier, RemarksRunOverLines)
{
    const TLangDefFile& lang = Bundled();
    TProgramEditModel m;
    m.SetLangDefFile(&lang);
    SetLines(m, {"G01 (START", "INSIDE", "END) X1", "(^End of Initial Settings^)", "G00 (OPEN", "M30"});
    m.ClassifyLines(0, m.LineCount());
    EXPECT_EQ(Categories(m.Line(0)), "GGGRCCCCCC");
    EXPECT_EQ(Categories(m.Line(1)), "CCCCCC");
    EXPECT_EQ(Categories(m.Line(2)), "CCCCRAN");
    EXPECT_EQ(Categories(m.Line(3)), std::string(27, 'S'));
    // A remark left open colours to the end of the text and classifies what it covers.
    EXPECT_EQ(Categories(m.Line(4)), "GGGRCCCCC");
    EXPECT_EQ(Categories(m.Line(5)), "CCC");
    for (unsigned i = 0; i < m.LineCount(); ++i) EXPECT_TRUE(m.Line(i).Highlighted) << i;

    // Classified by itself, a line inside a remark is read as words.
    m.InvalidateAll();
    m.HighlightLine(1);
    EXPECT_EQ(Categories(m.Line(1)), "RRRRRR");
    EXPECT_FALSE(m.Line(0).Highlighted);
}

TEST(SyntaxClassifier, OnlyLinesThatNeedItAreClassified)
{
    TProgramEditModel m;
    SetLines(m, {"G01", "X1"});
    m.HighlightLine(0);  // no language definition: nothing happens
    EXPECT_FALSE(m.Line(0).Highlighted);
    EXPECT_EQ(Categories(m.Line(0)), "RRR");

    const TLangDefFile lang = MakeLanguage(false);
    m.SetLangDefFile(&lang);
    m.ClassifyLines(1, 2);
    EXPECT_FALSE(m.Line(0).Highlighted);
    EXPECT_TRUE(m.Line(1).Highlighted);
    EXPECT_EQ(Categories(m.Line(1)), "AN");
}

// The end string is a line feed, which loading takes out of the lines, so the remark cannot close.
// The caret after the begin string makes it special, and the next line takes over that category
// along with the open remark.
TEST(SyntaxClassifier, OtherRemarkStrings)
{
    TLangDefFile lang;
    lang.SetRemarkBegin(";");
    lang.SetRemarkEnd("\n");
    TProgramEditModel m;
    m.SetLangDefFile(&lang);
    SetLines(m, {"G01 ;^note", "X1"});
    m.ClassifyLines(0, 2);
    EXPECT_EQ(Categories(m.Line(0)), "GGGRSSSSSS");
    // The remark runs on: no line of this text holds the end string.
    EXPECT_EQ(Categories(m.Line(1)), "SS");
}

// A name added or dropped without its enum value would shift the later names and show up here.
TEST(WordTypeNames, InCategoryOrder)
{
    EXPECT_STREQ(WordTypeName(TWordType::RegularText), "Regular Text");
    EXPECT_STREQ(WordTypeName(TWordType::MstbCode), "MSTB-Code");
    EXPECT_STREQ(WordTypeName(TWordType::SelectedContour), "Selected Contour");
}
