// What the painter draws for a line: runs cut at category and selection
// boundaries, their colours by precedence, and the blank runs after the text.
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tests/progedit/ModelFixture.h"

#include <gtest/gtest.h>

using namespace ProgEdit;
using progedit_test::SetLines;

namespace {

// A paint run without its word type, so expectations compare only place, colour and blankness.
// Starts are column indexes from 0, and a blank run starts where the text ends.
struct Piece {
    unsigned start, length;
    TRunColor color;
    bool blank;
    friend bool operator==(const Piece&, const Piece&) = default;
};

std::ostream& operator<<(std::ostream& os, const Piece& r)
{
    return os << "{" << r.start << "," << r.length << "," << static_cast<int>(r.color) << (r.blank ? ",blank}" : "}");
}

class LinePaintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.SetLangDefFile(&lang);
        m.VisibleLines = 10;
        // The blank runs expected with a length of 40 get it from this value.
        m.VisibleColumns = 40;
        // "G01" "X10" "(cut)": categories change at the blanks and the remark.
        SetLines(m, {"G01 X10 (cut)", "G00 Z5", "M30"});
    }
    std::vector<Piece> Runs(unsigned line)
    {
        std::vector<TPaintRun> runs;
        m.LineRuns(line, runs);
        std::vector<Piece> out;
        for (const auto& r : runs) out.push_back({r.Start, r.Length, r.Color, r.Blank});
        return out;
    }
    std::vector<TWordType> Types(unsigned line)
    {
        std::vector<TPaintRun> runs;
        m.LineRuns(line, runs);
        std::vector<TWordType> out;
        for (const auto& r : runs)
            if (!r.Blank) out.push_back(r.Type);
        return out;
    }

    // Declared before the model, which is given its address, so that it is destroyed after the
    // model.
    TLangDefFile lang;
    TProgramEditModel m;
    static constexpr TRunColor N = TRunColor::Normal, S = TRunColor::Selection, E = TRunColor::Error,
                               C = TRunColor::SelContour;
};

} // namespace

// LineRuns classifies a line on first need: the flag is false until Types asks for the runs. "G00
// Z5" is cut into G00, the blank, Z and 5, so the lengths add up to 3 + 1 + 1 + 1 = 6; a blank run
// after the text would push the sum higher.
TEST_F(LinePaintingTest, PaintingClassifiesTheLineAndCutsRunsByCategory)
{
    EXPECT_FALSE(m.Line(1).Highlighted);
    const auto types = Types(1);
    EXPECT_TRUE(m.Line(1).Highlighted);
    EXPECT_EQ(types, (std::vector<TWordType>{TWordType::GCode, TWordType::RegularText, TWordType::Address,
                                              TWordType::Number}));
    unsigned covered = 0;
    for (const Piece& r : Runs(1)) covered += r.length;
    EXPECT_EQ(covered, 6u);
}

TEST_F(LinePaintingTest, ASelectionEndingInsideARunSplitsIt)
{
    // Selection columns count from 1 and the end column is not included, while run starts count
    // from 0: columns 2 to 3 are the single character at index 1.
    m.Selected = true;
    m.SelStartCol = 2;
    m.SelStartLine = 1;
    m.SelEndCol = 3;
    m.SelEndLine = 1;
    // "G00": G, 0 selected, 0.
    const auto runs = Runs(1);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0], (Piece{0, 1, N, false}));
    EXPECT_EQ(runs[1], (Piece{1, 1, S, false}));
    EXPECT_EQ(runs[2], (Piece{2, 1, N, false}));
    const auto types = Types(1);
    EXPECT_EQ(types[0], TWordType::GCode);
    EXPECT_EQ(types[1], TWordType::GCode);
    EXPECT_EQ(types[2], TWordType::GCode);
}

TEST_F(LinePaintingTest, AMultiLineSelectionColoursTheRestOfEveryLineButTheLast)
{
    m.Selected = true;
    m.SelStartCol = 5;
    m.SelStartLine = 0;
    m.SelEndCol = 3;
    m.SelEndLine = 2;
    auto first = Runs(0);
    EXPECT_EQ(first.back(), (Piece{13, 40, S, true}));
    EXPECT_EQ(first.front().color, N);
    auto middle = Runs(1);
    EXPECT_EQ(middle.back(), (Piece{6, 40, S, true}));
    for (const Piece& r : middle) EXPECT_EQ(r.color, S);
    auto last = Runs(2);
    EXPECT_FALSE(last.back().blank);
    EXPECT_EQ(last.front(), (Piece{0, 2, S, false}));   // "M3" of "M30"
    EXPECT_EQ(last.back().color, N);
}

TEST_F(LinePaintingTest, ColoursGoByPrecedence)
{
    bool execPoint = false, breakPoint = false;
    // The flags are captured by reference, so changing them below changes the next answers without
    // a new handler.
    m.OnGetLineInfo = [&](std::uint8_t kind, unsigned, bool& result) { result = kind == 0 ? execPoint : breakPoint; };
    m.TaskHighlight = true;
    m.TaskHighlightFirst = 0;
    m.TaskHighlightLast = 2;
    for (const Piece& r : Runs(2)) EXPECT_EQ(r.color, C);
    EXPECT_EQ(Runs(2).back(), (Piece{3, 40, C, true}));

    breakPoint = true;   // a breakpoint line: white on maroon up to column 1024
    auto runs = Runs(2);
    EXPECT_EQ(runs.front().color, E);
    // 3 + 1021 = 1024. This is the last run but one, as the row goes on with another run past that
    // column.
    EXPECT_EQ(runs[runs.size() - 2], (Piece{3, 1021, E, true}));

    execPoint = true;    // the execution point wins over everything
    runs = Runs(2);
    EXPECT_EQ(runs.front().color, S);
    EXPECT_EQ(runs.back(), (Piece{3, 40, S, true}));
}

TEST_F(LinePaintingTest, ALineLeftOfTheViewShowsOnlyTheBackground)
{
    m.SelectAll();
    m.ErrorShown = true;
    m.ErrorLine = 2;
    m.LeftColumn = 4;
    EXPECT_TRUE(Runs(2).empty());   // "M30" ends left of column index 4
    EXPECT_FALSE(Runs(1).empty());  // "G00 Z5" reaches into the view
    EXPECT_EQ(Runs(1).front().start, 4u);
}

TEST_F(LinePaintingTest, WithoutColouringTextIsPlainExceptInAHighlightedTask)
{
    m.SyntaxColoring = false;
    for (TWordType t : Types(1)) EXPECT_EQ(t, TWordType::RegularText);
    EXPECT_FALSE(m.Line(1).Highlighted);

    m.Colors[static_cast<int>(TWordType::GCode)].Color = 0x800000;
    TPaintRun g{0, 3, TWordType::GCode, TRunColor::Normal, false};
    EXPECT_EQ(m.RunStyle(g).Text, 0u);   // black without colouring
    g.Color = TRunColor::SelContour;
    m.Colors[static_cast<int>(TWordType::SelectedContour)].Color = 0xC0C0C0;
    EXPECT_EQ(m.RunStyle(g).Text, 0x800000u);
    EXPECT_EQ(m.RunStyle(g).Background, 0xC0C0C0u);
    g.Color = TRunColor::Error;
    EXPECT_EQ(m.RunStyle(g).Text, 0xFFFFFFu);
    EXPECT_EQ(m.RunStyle(g).Background, 0x000080u);
}
