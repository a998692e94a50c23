// The editor's answer to keys and the mouse, without a window: the model is
// given a view geometry of 10 lines by 40 columns of 8 by 16 pixels.
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "progedit/ProgramView.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

using namespace ProgEdit;
using progedit_test::LinesOf;
using progedit_test::SetLines;

namespace {

class BeepingView : public TProgramView {
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.SetLangDefFile(&lang);
        m.SetView(&view);
        m.VisibleLines = 10;
        m.VisibleColumns = 40;
        m.LineHeight = 16;
        m.CharWidth = 8;
        m.OnStatusChange = [this](const TStatusChange& c) { changes.push_back(c); };
    }
    void Type(const std::string& text)
    {
        for (char c : text) {
            m.KeyDownEvent(TEditKey::Other, false, false);
            m.KeyPressEvent(c, false, false);
        }
    }
    void Key(TEditKey key, bool shift = false, bool ctrl = false) { m.KeyDownEvent(key, shift, ctrl); }
    int ModifiedReports() const
    {
        int n = 0;
        for (const auto& c : changes) n += (c.Change & StatusModified) && c.Modified ? 1 : 0;
        return n;
    }

    TLangDefFile lang;
    BeepingView view;
    TProgramEditModel m;
    std::vector<TStatusChange> changes;
};

} // namespace

TEST_F(KeysTest, TypingAtColumnFiveOfAnEmptyLinePadsWithBlanks)
{
    m.CaretCol = 5;
    Type("X");
    EXPECT_EQ(m.LineText(0), "    X ");
    EXPECT_EQ(m.CaretCol, 6u);

    TProgramEditModel over;
    over.InsertMode = false;
    over.CaretCol = 5;
    over.KeyPressEvent('X', false, false);
    EXPECT_EQ(over.LineText(0), "    X");
}

TEST_F(KeysTest, CharactersWithCtrlAndControlCharactersChangeNothing)
{
    SetLines(m, {"G01"});
    m.KeyPressEvent('a', false, true);
    m.KeyPressEvent(0x1B, false, false);   // Escape
    EXPECT_EQ(m.LineText(0), "G01");
    EXPECT_TRUE(m.Saved);
}

TEST_F(KeysTest, EnterSplitsTheLineAndNumbersTheNewBlock)
{
    SetLines(m, {"G01X5"});
    m.BlockNumberFrom = 10;
    m.BlockNumberStep = 10;
    m.CaretCol = 4;
    Type("\r");
    EXPECT_EQ(LinesOf(m), (std::vector<std::string>{"G01", "X5"}));
    EXPECT_EQ(m.CaretLine, 1u);
    EXPECT_EQ(m.CaretCol, 1u);

    m.AutoBlockNumbers = true;
    m.CaretCol = 3;
    Type("\r");
    EXPECT_EQ(LinesOf(m), (std::vector<std::string>{"G01", "X5", "N10 "}));
    EXPECT_EQ(m.CaretCol, 5u);

    // Shift numbers the block even without automatic numbering.
    m.AutoBlockNumbers = false;
    m.KeyPressEvent('\r', true, false);
    EXPECT_EQ(m.LineText(3), "N20 ");

    // Undo takes the number and the split back, one record each.
    m.Undo();
    m.Undo();
    EXPECT_EQ(LinesOf(m), (std::vector<std::string>{"G01", "X5", "N10 "}));
}

TEST_F(KeysTest, EnterInOverwriteModeOnlyMovesToTheNextLine)
{
    SetLines(m, {"AB", "CD"});
    m.InsertMode = false;
    m.CaretCol = 2;
    Type("\r");
    EXPECT_EQ(LinesOf(m), (std::vector<std::string>{"AB", "CD"}));
    EXPECT_EQ(m.CaretLine, 1u);
    EXPECT_EQ(m.CaretCol, 1u);
}

TEST_F(KeysTest, BackspaceJoinsLinesAndDeleteJoinsTheNext)
{
    SetLines(m, {"AB", "CD", "EF"});
    m.CaretLine = 1;
    m.CaretCol = 1;
    Type("\b");
    EXPECT_EQ(LinesOf(m), (std::vector<std::string>{"ABCD", "EF"}));
    EXPECT_EQ(m.CaretLine, 0u);
    EXPECT_EQ(m.CaretCol, 3u);

    // Delete beyond the end pads the line to the caret first.
    m.CaretCol = 6;
    Key(TEditKey::Delete);
    EXPECT_EQ(LinesOf(m), (std::vector<std::string>{"ABCD EF"}));
}

TEST_F(KeysTest, NoTextChangesAtTheEdgesYetTheProgramCountsAsModified)
{
    SetLines(m, {"AB"});
    Type("\b");   // column 1 of the first line
    m.CaretCol = 3;
    Key(TEditKey::Delete);   // end of the last line
    EXPECT_EQ(LinesOf(m), (std::vector<std::string>{"AB"}));
    EXPECT_FALSE(m.Saved);
    EXPECT_EQ(ModifiedReports(), 1);
}

TEST_F(KeysTest, ShiftWithArrowsSelectsAndTypingReplacesTheSelection)
{
    SetLines(m, {"G01 X10 Y20", "G00 Z5"});
    m.CaretCol = 5;
    for (int i = 0; i < 3; ++i) Key(TEditKey::Right, true);
    EXPECT_TRUE(m.Selected);
    EXPECT_EQ(m.SelStartCol, 5u);
    EXPECT_EQ(m.SelEndCol, 8u);
    Key(TEditKey::Down, true);
    EXPECT_EQ(m.SelEndLine, 1u);
    EXPECT_EQ(m.SelEndCol, 8u);
    Key(TEditKey::Up, true);
    Type("X");
    EXPECT_EQ(LinesOf(m), (std::vector<std::string>{"G01 X Y20", "G00 Z5"}));
    EXPECT_FALSE(m.Selected);
}

TEST_F(KeysTest, BackspaceAndEscapeOnlyDropTheSelection)
{
    SetLines(m, {"ABCDEF"});
    m.CaretCol = 3;
    Key(TEditKey::Right, true);
    Key(TEditKey::Right, true);
    m.KeyPressEvent(0x1B, false, false);
    EXPECT_FALSE(m.Selected);
    EXPECT_EQ(m.LineText(0), "ABCDEF");

    Key(TEditKey::Left, true);
    Type("\b");   // the highlight goes, then the character before the caret
    EXPECT_FALSE(m.Selected);
    EXPECT_EQ(m.LineText(0), "ABDEF");
}

TEST_F(KeysTest, ArrowWithoutShiftDropsAMultiLineSelectionFromEveryLine)
{
    SetLines(m, {"A", "B", "C", "D"});
    m.SelectAll();
    Key(TEditKey::Down);
    EXPECT_FALSE(m.Selected);
    EXPECT_EQ(m.DirtyFirst, 0u);
    EXPECT_GE(m.DirtyLast, 3u);
}

TEST_F(KeysTest, WordMovesAndLineEnds)
{
    SetLines(m, {"G01 X10.5 Y-2"});
    Key(TEditKey::End);
    EXPECT_EQ(m.CaretCol, 14u);
    Key(TEditKey::Home);
    EXPECT_EQ(m.CaretCol, 1u);
    Key(TEditKey::Right, false, true);
    EXPECT_EQ(m.CaretCol, 5u);   // over the blank to the next word
    Key(TEditKey::Right, false, true);
    EXPECT_EQ(m.CaretCol, 6u);   // the address letter ends a word of its own
    Key(TEditKey::Left, false, true);
    EXPECT_EQ(m.CaretCol, 5u);

    // Beyond the end Ctrl+Left moves one column only.
    m.CaretCol = 20;
    Key(TEditKey::Left, false, true);
    EXPECT_EQ(m.CaretCol, 19u);
}

TEST_F(KeysTest, Column1024IsTheLimit)
{
    m.CaretCol = 1023;
    Key(TEditKey::Right);
    Key(TEditKey::Right);
    EXPECT_EQ(m.CaretCol, 1024u);
    EXPECT_LE(m.LeftColumn, m.MaxLeftColumn());
    m.CaretCol = 1025;
    Type("X");
    EXPECT_EQ(view.beeps, 1);
    EXPECT_EQ(m.LineText(0), "");
}

TEST_F(KeysTest, PagesAndTheScrollPosition)
{
    std::vector<std::string> lines(100, "G01");
    SetLines(m, lines);
    Key(TEditKey::PageDown);
    EXPECT_EQ(m.CaretLine, 9u);
    EXPECT_EQ(m.TopLine, 9u);
    Key(TEditKey::PageDown, false, true);
    EXPECT_EQ(m.CaretLine, 99u);
    EXPECT_EQ(m.TopLine, m.MaxTopLine());
    EXPECT_EQ(m.TopLine, 100u + 2 - 9);
    Key(TEditKey::PageUp);
    EXPECT_EQ(m.CaretLine, 90u);
    Key(TEditKey::PageUp, false, true);
    EXPECT_EQ(m.CaretLine, 0u);
    EXPECT_EQ(m.TopLine, 0u);

    // Down scrolls one line when the caret passes the third-last visible line.
    for (int i = 0; i < 8; ++i) Key(TEditKey::Down);
    EXPECT_EQ(m.TopLine, 1u);
    // A key brings a caret that was scrolled away back into view first.
    m.SetTopLine(50);
    Key(TEditKey::Other);
    EXPECT_LE(m.TopLine, m.CaretLine);
    EXPECT_GT(m.TopLine + 10, m.CaretLine);
}

TEST_F(KeysTest, InsertTogglesTheModeAndSaysSo)
{
    Key(TEditKey::Insert);
    EXPECT_FALSE(m.InsertMode);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().Change, static_cast<unsigned>(StatusInsertMode));
    EXPECT_FALSE(changes.back().Insert);
}

TEST_F(KeysTest, TabInsertsBlanksAndTheCaretStandsAfterThem)
{
    SetLines(m, {"AB"});
    m.TabSize = 3;
    m.CaretCol = 2;
    Type("\t");
    EXPECT_EQ(m.LineText(0), "A  B");
    EXPECT_EQ(m.CaretCol, 4u);
    m.Undo();
    EXPECT_EQ(m.LineText(0), "AB");

    // Beyond the end of a line the caret only moves.
    m.CaretCol = 5;
    Type("\t");
    EXPECT_EQ(m.CaretCol, 7u);
    EXPECT_EQ(m.LineText(0), "AB");

    // With a tab size of 1 a Tab moves the caret one column.
    m.TabSize = 1;
    m.CaretCol = 1;
    Type("\t");
    EXPECT_EQ(m.CaretCol, 2u);
    EXPECT_EQ(m.LineText(0), "AB");
}

TEST_F(KeysTest, ReadOnlyEditorTakesNoKeys)
{
    SetLines(m, {"AB"});
    m.ReadOnly = true;
    Type("X\r\b\t");
    Key(TEditKey::Delete);
    EXPECT_EQ(LinesOf(m), (std::vector<std::string>{"AB"}));
}

// --- Mouse -----------------------------------------------------------------------

TEST_F(KeysTest, AClickPutsTheCaretAtTheNearestCharacterBoundary)
{
    SetLines(m, {"G01 X10", "G00 Z5", "M30"});
    m.MouseDownEvent(8 * 4 + 3, 16 + 5);   // left half of the fifth character
    EXPECT_EQ(m.CaretLine, 1u);
    EXPECT_EQ(m.CaretCol, 5u);
    m.MouseDownEvent(8 * 4 + 5, 5);        // right half
    EXPECT_EQ(m.CaretCol, 6u);
    // Below the last line: the last line.
    m.MouseDownEvent(0, 16 * 5);
    EXPECT_EQ(m.CaretLine, 2u);
    // The partly visible bottom line gives the line above.
    std::vector<std::string> many(50, "X");
    SetLines(m, many);
    m.MouseDownEvent(0, 16 * 9 + 2);
    EXPECT_EQ(m.CaretLine, 8u);
}

TEST_F(KeysTest, DraggingSelectsAndTheSameEndAgainStillSelects)
{
    SetLines(m, {"G01 X10 Y20"});
    m.MouseDownEvent(8 * 4, 4);
    m.MouseMoveEvent(8 * 7, 4);
    m.MouseUpEvent();
    EXPECT_TRUE(m.Selected);
    EXPECT_EQ(m.SelStartCol, 5u);
    EXPECT_EQ(m.SelEndCol, 8u);

    // A second drag that ends where the first did selects as well.
    m.MouseDownEvent(8 * 1, 4);
    EXPECT_FALSE(m.Selected);
    m.MouseMoveEvent(8 * 7, 4);
    EXPECT_TRUE(m.Selected);
    EXPECT_EQ(m.SelStartCol, 2u);
    EXPECT_EQ(m.SelEndCol, 8u);

    // Moves after the release select nothing.
    m.MouseUpEvent();
    m.MouseMoveEvent(8 * 9, 4);
    EXPECT_EQ(m.SelEndCol, 8u);
}

TEST_F(KeysTest, DoubleClickSelectsTheWordAndItsPressKeepsIt)
{
    SetLines(m, {"G01 X10.5 Y20"});
    m.MouseDownEvent(8 * 6, 4);   // in the number of X10.5
    m.DblClickEvent();
    m.MouseDownEvent(8 * 6, 4);   // the press that comes with the double click
    EXPECT_TRUE(m.Selected);
    EXPECT_EQ(m.SelStartCol, 6u);
    EXPECT_EQ(m.SelEndCol, 10u);  // "10.5"
    EXPECT_EQ(m.CaretCol, 7u);

    // Beyond the end of the line a double click selects nothing.
    m.MouseDownEvent(8 * 30, 4);
    m.DblClickEvent();
    EXPECT_FALSE(m.Selected);
}

TEST_F(KeysTest, TheWheelScrollsALinePerNotchAndLeavesTheCaret)
{
    std::vector<std::string> lines(100, "G01");
    SetLines(m, lines);
    int scrolls = 0;
    m.OnScroll = [&] { ++scrolls; };
    m.MouseWheelEvent(-360);
    EXPECT_EQ(m.TopLine, 3u);
    EXPECT_EQ(m.CaretLine, 0u);
    m.MouseWheelEvent(240);
    EXPECT_EQ(m.TopLine, 1u);
    m.MouseWheelEvent(1200);
    EXPECT_EQ(m.TopLine, 0u);
    EXPECT_EQ(scrolls, 3);
}

TEST_F(KeysTest, GoToLineOutsideTheTextSaysSoAndStays)
{
    testsupport::MessageScript script;
    SetLines(m, {"A", "B"});
    m.GoToLine(3);
    m.GoToLine(0);
    ASSERT_EQ(script.Texts().size(), 2u);
    EXPECT_EQ(script.Texts()[0], "Line number must be between 1 and 2.");
    EXPECT_EQ(script.Requests()[0].caption, "Information");
    EXPECT_EQ(m.CaretLine, 0u);
    m.GoToLine(2);
    EXPECT_EQ(m.CaretLine, 1u);
}
