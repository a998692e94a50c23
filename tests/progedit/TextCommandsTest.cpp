// Case, block-number and spacing commands over the selected lines or the
// whole text.
#include "ModelFixture.h"

#include "langdef/LangDefFile.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ProgEdit;
using progedit_test::CountingView;
using progedit_test::LinesOf;
using progedit_test::SetLines;
using Lines = std::vector<std::string>;

namespace {

class TextCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.SetLangDefFile(&lang);
        m.SetView(&view);
        m.AddSpaces = true;
    }
    void TearDown() override { m.SetView(nullptr); }
    void Select(unsigned c1, unsigned l1, unsigned c2, unsigned l2)
    {
        m.Selected = true;
        m.SelStartCol = c1;
        m.SelStartLine = l1;
        m.SelEndCol = c2;
        m.SelEndLine = l2;
    }

    TLangDefFile lang;
    CountingView view;
    TProgramEditModel m;
};

} // namespace

TEST_F(TextCommandTest, CaseChangeOfTheTextOrTheSelectedCharacters)
{
    SetLines(m, {"ABCDE", "FGH", "IJK"});
    Select(3, 0, 2, 2);
    m.ChangeCase(false);
    EXPECT_EQ(LinesOf(m), (Lines{"ABcde", "fgh", "iJK"}));

    // Without a selection everything, remarks and markers too; UTF-8 stays.
    SetLines(m, {"g01 x1 (\xC3\xA4ndern)", "(^Task Start: c1^)"});
    m.Selected = false;
    m.ChangeCase(true);
    EXPECT_EQ(LinesOf(m), (Lines{"G01 X1 (\xC3\xA4NDERN)", "(^TASK START: C1^)"}));

    // A selection ending at column 1 leaves that line alone.
    SetLines(m, {"abc", "def"});
    Select(1, 0, 1, 1);
    m.ChangeCase(true);
    EXPECT_EQ(LinesOf(m), (Lines{"ABC", "def"}));
}

TEST_F(TextCommandTest, AddBlockNumbers)
{
    struct Case {
        const char* what;
        Lines lines;
        int from, step;
        std::string max;
        Lines expected;
        int next;
    };
    const Case cases[] = {
        {"numbers, empty line kept, old number replaced", {"G00 X0", "", "N5 G01 X10", "(comment)"}, 10, 10, "65000",
         {"N10 G00 X0", "", "N20 G01 X10", "N30 (comment)"}, 40},
        {"past the maximum restarts at from", {"A", "B", "C"}, 64990, 10, "65000",
         {"N64990 A", "N65000 B", "N64990 C"}, 65000},
        {"the next number restarts too", {"A", "B"}, 64990, 10, "65000", {"N64990 A", "N65000 B"}, 64990},
        {"from above the maximum numbers every line alike", {"A", "B"}, 70000, 10, "65000", {"N70000 A", "N70000 B"},
         70000},
        {"the program-start line stays without a number, an old one goes",
         {"(header)", "N40 %", "  % ", "G0 X1", "M30", "%"}, 10, 10, "65000",
         {"N10 (header)", "%", "  % ", "N20 G0 X1", "N30 M30", "%"}, 40},
        {"a program number stays, and its line gets no number", {"O1000", "G0", "O2000 (SUB)", "M99"}, 1, 1, "65000",
         {"O1000", "N1 G0", "O2000 (SUB)", "N2 M99"}, 3},
        {"indentation stays behind the number", {"   N10 G01"}, 5, 5, "65000", {"N5    G01"}, 10},
        {"a maximum without digits is 0", {"A"}, 1, 1, "x", {"N1 A"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lang.MaxBlockNumber = c.max;
        SetLines(m, c.lines);
        m.Selected = false;
        m.AddBlockNumbers(c.from, c.step);
        EXPECT_EQ(LinesOf(m), c.expected);
        EXPECT_EQ(m.BlockNumberFrom, c.next);
        EXPECT_EQ(m.BlockNumberStep, c.step);
    }

    // Without a language definition nothing happens.
    TProgramEditModel bare;
    SetLines(bare, {"G0"});
    bare.AddBlockNumbers(10, 10);
    EXPECT_EQ(LinesOf(bare), (Lines{"G0"}));
}

TEST_F(TextCommandTest, RemoveBlockNumbers)
{
    SetLines(m, {"N10G01X5", "   N10 G01", "O1000", "G00 N5", "N10"});
    m.RemoveBlockNumbers();
    EXPECT_EQ(LinesOf(m), (Lines{"G01X5", "   G01", "O1000", "G00 N5", ""}));
    std::string text = "N20 X1";
    EXPECT_TRUE(m.RemoveBlockNumber(text));
    EXPECT_EQ(text, "X1");
    text = "X1";
    EXPECT_FALSE(m.RemoveBlockNumber(text));
}

TEST_F(TextCommandTest, InsertAndRemoveSpaces)
{
    SetLines(m, {"G01X10", "X-10", "N10 G01", "N10 G01 X10 (rapid move)"});
    Select(1, 0, 1, 2);   // ends at column 1: the third line is treated too
    m.InsertRemoveSpaces(true);
    EXPECT_EQ(LinesOf(m), (Lines{"G01 X 10 ", "X -10 ", "N10 G01 ", "N10 G01 X10 (rapid move)"}));

    SetLines(m, {"N10 G01 X10 (rapid move)", "G0 (open", "a b", "c d) X 1"});
    m.Selected = false;
    m.InsertRemoveSpaces(false);
    EXPECT_EQ(LinesOf(m), (Lines{"N10G01X10(rapid move)", "G0(open", "a b", "c d)X1"}));
}

TEST_F(TextCommandTest, ProgressRepaintModifiedAndUndo)
{
    Lines lines(1000, "G01 X1");
    SetLines(m, lines);
    m.Saved = true;
    std::vector<TStatusChange> changes;
    m.OnStatusChange = [&](const TStatusChange& c) { changes.push_back(c); };
    view.redraws = 0;
    m.InsertRemoveSpaces(false);
    EXPECT_EQ(view.redraws, 1);
    std::vector<unsigned> progress;
    int modified = 0;
    for (const auto& c : changes) {
        if (c.Change & StatusProgress) progress.push_back(c.Progress);
        if (c.Change & StatusModified) ++modified;
    }
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.back(), 100u);
    for (std::size_t i = 1; i + 1 < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1] + 5);
    EXPECT_EQ(modified, 1);

    // A saved text without numbers still reports modified, once.
    SetLines(m, {"G0", "G1"});
    m.Saved = true;
    changes.clear();
    m.RemoveBlockNumbers();
    int reports = 0;
    for (const auto& c : changes) reports += (c.Change & StatusModified) ? 1 : 0;
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(m.Saved);

    // A character typed before numbering is never undone in a wrong place.
    SetLines(m, {"G0 X1", "G1"});
    m.CaretLine = 1;
    m.CaretCol = 3;
    m.TypeCharacter('5');
    m.Selected = false;
    m.AddBlockNumbers(10, 10);
    EXPECT_EQ(LinesOf(m), (Lines{"N10 G0 X1", "N20 G15"}));
    m.Undo();
    EXPECT_EQ(LinesOf(m), (Lines{"N10 G0 X1", "N20 G15"}));

    // A read-only text is left as it is.
    m.ReadOnly = true;
    m.RemoveBlockNumbers();
    m.ChangeCase(false);
    m.InsertRemoveSpaces(false);
    m.AddBlockNumbers(1, 1);
    EXPECT_EQ(LinesOf(m), (Lines{"N10 G0 X1", "N20 G15"}));
}

// A command on the selected lines keeps the undo history only for changes
// before them (before the first selected character for the case commands,
// above the first selected line for the others), each made at or after every
// place the changes before it reach; what it cannot keep goes whole.
TEST_F(TextCommandTest, TextCommandsKeepTheUndoOfChangesBeforeTheSelection)
{
    const Lines plain{"G0 X1", "G1 Y2", "G2 Z3", "G3 X4"};
    const Lines numbered{"N5 G0 X1", "N6 G1 Y2", "N7 G2 Z3", "N8 G3 X4"};
    const auto typeAt = [this](unsigned line, unsigned col) {
        m.CaretLine = line;
        m.CaretCol = col;
        m.TypeCharacter('W');
    };
    const auto breakAt = [this](unsigned line, unsigned col) {
        m.CaretLine = line;
        m.CaretCol = col;
        m.SplitAtCaret();
    };
    enum Command { AddNumbers, RemoveNumbers, Uppercase, RemoveSpaces };
    struct Case {
        const char* name;
        Command command;
        std::function<void()> edit;
        unsigned selectedFrom;  // the column where the selection on line 2 starts
        bool kept;
        Lines undone;           // the text after Undo
    };
    const Case cases[] = {
        {"typed above", AddNumbers, [&] { typeAt(0, 6); }, 1, true, {"G0 X1", "G1 Y2", "N10 G2 Z3", "G3 X4"}},
        {"typed on the selected line", AddNumbers, [&] { typeAt(2, 6); }, 1, false,
         {"G0 X1", "G1 Y2", "N10 G2 Z3W", "G3 X4"}},
        {"typed below", AddNumbers, [&] { typeAt(3, 6); }, 1, false, {"G0 X1", "G1 Y2", "N10 G2 Z3", "G3 X4W"}},
        // its undo would put the G back in front of the new number
        {"deleted at the start of the selected line", AddNumbers,
         [&] {
             m.CaretLine = 2;
             m.CaretCol = 1;
             m.DeleteAtCaret();
         },
         1, false, {"G0 X1", "G1 Y2", "N10 2 Z3", "G3 X4"}},
        {"typed above, but after a change further down", AddNumbers,
         [&] {
             typeAt(1, 6);
             typeAt(0, 6);
         },
         1, false, {"G0 X1W", "G1 Y2W", "N10 G2 Z3", "G3 X4"}},
        // the second character pushed the first along: its undo would take
        // away the wrong one after a change the history does not hold
        {"typed above twice at the same place", AddNumbers,
         [&] {
             typeAt(0, 6);
             typeAt(0, 6);
         },
         1, false, {"G0 X1WW", "G1 Y2", "N10 G2 Z3", "G3 X4"}},
        // a line broken with Enter reaches over the whole new line
        {"a line broken above", AddNumbers, [&] { breakAt(0, 6); }, 1, true, {"G0 X1", "N10 G1 Y2", "G2 Z3", "G3 X4"}},
        {"typed on the line Enter opened above", AddNumbers,
         [&] {
             breakAt(0, 6);
             typeAt(1, 1);
         },
         1, false, {"G0 X1", "W", "N10 G1 Y2", "G2 Z3", "G3 X4"}},
        {"typed above, numbers removed", RemoveNumbers, [&] { typeAt(0, 9); }, 1, true,
         {"N5 G0 X1", "N6 G1 Y2", "G2 Z3", "N8 G3 X4"}},
        {"typed on the selected line, numbers removed", RemoveNumbers, [&] { typeAt(2, 9); }, 1, false,
         {"N5 G0 X1", "N6 G1 Y2", "G2 Z3W", "N8 G3 X4"}},
        {"typed above, spaces removed", RemoveSpaces, [&] { typeAt(0, 6); }, 1, true,
         {"G0 X1", "G1 Y2", "G2Z3", "G3 X4"}},
        // the case commands change no place in the text
        {"typed on the line before the selected characters", Uppercase,
         [&] {
             SetLines(m, {"g0 x1", "g1 y2", "g2 z3", "g3 x4"});
             typeAt(2, 1);
         },
         4, true, {"g0 x1", "g1 y2", "g2 Z3", "g3 x4"}},
        {"typed among the selected characters", Uppercase,
         [&] {
             SetLines(m, {"g0 x1", "g1 y2", "g2 z3", "g3 x4"});
             typeAt(2, 5);
         },
         4, false, {"g0 x1", "g1 y2", "g2 ZW3", "g3 x4"}},
    };
    for (const Case& c : cases) {
        SetLines(m, c.command == RemoveNumbers ? numbered : plain);
        m.Selected = false;
        c.edit();
        Select(c.selectedFrom, 2, 10, 2);
        switch (c.command) {
        case AddNumbers: m.AddBlockNumbers(10, 10); break;
        case RemoveNumbers: m.RemoveBlockNumbers(); break;
        case Uppercase: m.ChangeCase(true); break;
        case RemoveSpaces: m.InsertRemoveSpaces(false); break;
        }
        EXPECT_EQ(m.UndoStack.Empty(), !c.kept) << c.name;
        m.Undo();
        EXPECT_EQ(LinesOf(m), c.undone) << c.name;
    }

    // Without a selection the whole text changes, and nothing stays undoable.
    SetLines(m, plain);
    m.Selected = false;
    typeAt(0, 1);
    m.ChangeCase(true);
    EXPECT_TRUE(m.UndoStack.Empty());
}
