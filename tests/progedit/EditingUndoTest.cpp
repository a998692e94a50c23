#include "ModelFixture.h"

#include "langdef/LangDefFile.h"

#include <gtest/gtest.h>

using namespace ProgEdit;
using progedit_test::LinesOf;
using progedit_test::SetLines;
using Lines = std::vector<std::string>;

TEST(Editing, InsertStringExWritesABlockNumberTextAndLineBreak)
{
    TLangDefFile lang;
    TProgramEditModel m;
    m.SetLangDefFile(&lang);
    m.BlockNumberFrom = 10;
    m.BlockNumberStep = 5;
    m.InsertStringEx("G01 X10", true, true, true, true);
    EXPECT_EQ(LinesOf(m), (Lines{"N10 G01 X10", ""}));
    EXPECT_EQ(m.CaretLine, 1u);
    EXPECT_EQ(m.CaretCol, 1u);
    EXPECT_EQ(m.BlockNumberFrom, 15);
    ASSERT_EQ(m.UndoStack.Size(), 2u);
    EXPECT_EQ(m.UndoStack.Newest().Kind, TEditKind::InsertedText);

    // Without a language definition there is no block number.
    TProgramEditModel n;
    n.BlockNumberFrom = 10;
    n.InsertStringEx("G01 X10", true, true, true, true);
    EXPECT_EQ(LinesOf(n), (Lines{"G01 X10", ""}));
    EXPECT_EQ(n.BlockNumberFrom, 10);

    // An empty text with a line break only splits the line.
    TProgramEditModel o;
    SetLines(o, {"AB"});
    o.CaretCol = 2;
    o.InsertStringEx("", true, false, false, false);
    EXPECT_EQ(LinesOf(o), (Lines{"A", "B"}));
}

// A text of a line of its own never joins or splits a line already there:
// the empty caret line takes it, any other line gets a new line after it, a
// split that Undo takes back.
TEST(Editing, StartOwnLineLeavesEveryLineAsItWas)
{
    struct Case {
        unsigned line, col;
        Lines after;
        unsigned caretLine;
    };
    const Case cases[] = {
        {0, 3, {"G0 X1", "", "", "M30"}, 1},    // in the middle
        {0, 6, {"G0 X1", "", "", "M30"}, 1},    // at the end
        {0, 40, {"G0 X1", "", "", "M30"}, 1},   // past the end
        {1, 5, {"G0 X1", "", "M30"}, 1},        // on an empty line, past its start
        {2, 1, {"G0 X1", "", "M30", ""}, 3},    // at the start of the last line
    };
    for (const Case& c : cases) {
        TProgramEditModel m;
        SetLines(m, {"G0 X1", "", "M30"});
        m.CaretLine = c.line;
        m.CaretCol = c.col;
        m.StartOwnLine();
        EXPECT_EQ(LinesOf(m), c.after) << c.line << ":" << c.col;
        EXPECT_EQ(m.CaretLine, c.caretLine) << c.line << ":" << c.col;
        EXPECT_EQ(m.CaretCol, 1u) << c.line << ":" << c.col;
        m.InsertString("M3", true);
        m.Undo();
        m.Undo();
        EXPECT_EQ(LinesOf(m), (Lines{"G0 X1", "", "M30"})) << c.line << ":" << c.col;
    }
    TProgramEditModel readOnly;
    SetLines(readOnly, {"G0 X1"});
    readOnly.ReadOnly = true;
    readOnly.StartOwnLine();
    EXPECT_EQ(LinesOf(readOnly), Lines{"G0 X1"});
}

TEST(Editing, InsertStringWithoutRecordEmptiesTheUndoStack)
{
    TProgramEditModel m;
    m.InsertString("A", true);
    m.InsertString("B", false);
    EXPECT_TRUE(m.UndoStack.Empty());
    m.Undo();
    EXPECT_EQ(LinesOf(m), Lines{"AB"});
}

TEST(Editing, TextBeyondTheLineEndIsAppendedAndUndoneExactly)
{
    TProgramEditModel m;
    SetLines(m, {"AB"});
    m.CaretCol = 7;
    m.InsertString("XY", true);
    EXPECT_EQ(LinesOf(m), Lines{"ABXY"});
    m.Undo();
    EXPECT_EQ(LinesOf(m), Lines{"AB"});
}

TEST(Editing, DeleteLine)
{
    TProgramEditModel m;
    SetLines(m, {"A", "B", "C"});
    m.CaretLine = 2;
    m.DeleteLine();
    EXPECT_EQ(LinesOf(m), (Lines{"A", "B"}));
    EXPECT_EQ(m.CaretLine, 1u);
    m.Undo();
    EXPECT_EQ(LinesOf(m), (Lines{"A", "B", "C"}));

    // The only line is emptied, and its undo puts the text back into it.
    TProgramEditModel one;
    SetLines(one, {"ONLY"});
    one.DeleteLine();
    EXPECT_EQ(LinesOf(one), Lines{""});
    one.Undo();
    EXPECT_EQ(LinesOf(one), Lines{"ONLY"});
}

TEST(Editing, WordAtCaret)
{
    struct Case {
        const char* line;
        unsigned col;
        const char* word;
    } cases[] = {
        {"G01 X10.5", 2, "G01"}, {"G01 X10.5", 5, "X"},  {"G01 X10.5", 7, "10.5"},
        {"G01 X10.5", 20, ""},    {"N10 M03", 5, "M03"}, {"A-B", 3, "B"},
    };
    for (const auto& c : cases) {
        TProgramEditModel m;
        SetLines(m, {c.line});
        m.CaretCol = c.col;
        EXPECT_EQ(m.GetWordAtCaret(), c.word) << c.line << " col " << c.col;
    }
}

TEST(Editing, ReadOnlyRefusesEveryChange)
{
    TProgramEditModel m;
    SetLines(m, {"A", "B"});
    m.ReadOnly = true;
    m.InsertStringEx("X", true, false, false, true);
    m.DeleteLine();
    m.TypeCharacter('Z');
    m.DeleteAtCaret();
    m.SelectAll();
    m.Cut(false);
    m.Paste();
    EXPECT_EQ(LinesOf(m), (Lines{"A", "B"}));
    EXPECT_TRUE(m.UndoStack.Empty());
}

// Each kind of record, made by its own operation, is undone exactly, newest first.
TEST(Undo, EachKindReversesItsEditInSequence)
{
    progedit_test::FakeClipboard clipboard;
    TProgramEditModel m;
    m.SetClipboard(&clipboard);
    SetLines(m, {"G01 X10", "G02 Y20", "M30"});
    std::vector<Lines> states{LinesOf(m)};
    auto step = [&](auto&& edit) {
        edit();
        states.push_back(LinesOf(m));
    };

    step([&] { m.CaretLine = 0; m.CaretCol = 4; m.TypeCharacter('Z'); });           // 0 typed (insert)
    step([&] { m.CaretLine = 1; m.CaretCol = 1; m.DeleteAtCaret(); });              // 1 Delete
    step([&] { m.InsertMode = false; m.CaretCol = 2; m.TypeCharacter('3'); m.InsertMode = true; }); // 2 overwrite
    step([&] { m.CaretLine = 2; m.CaretCol = 3; m.BackspaceAtCaret(); });           // 3 Backspace
    step([&] { m.CaretLine = 0; m.CaretCol = 5; m.SplitAtCaret(); });               // 4 Enter
    step([&] { m.CaretLine = 1; m.CaretCol = 1; m.BackspaceAtCaret(); });           // 5 join by Backspace
    step([&] { m.CaretLine = 1; m.CaretCol = 20; m.DeleteAtCaret(); });             // 5 join by Delete
    step([&] { m.CaretLine = 0; m.CaretCol = 1; m.InsertString("N5 ", true); });   // 6 InsertString
    step([&] { clipboard.content = "A\r\nB"; m.CaretCol = 3; m.Paste(); });         // 6 Paste
    step([&] {                                                                      // 7 Cut over lines
        m.SelStartLine = 0; m.SelStartCol = 2; m.SelEndLine = 1; m.SelEndCol = 2; m.Selected = true;
        m.Cut(true);
    });
    step([&] { m.CaretLine = 0; m.DeleteLine(); });                                 // 8 DeleteLine
    step([&] { m.ReplaceAt(1, 0, 2, "LONGER"); });                                  // 9 Replace

    const Lines afterAll = states.back();
    EXPECT_NE(afterAll, states.front());
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        m.Undo();
        EXPECT_EQ(LinesOf(m), states[i - 1]) << "undoing step " << i;
    }
    EXPECT_TRUE(m.UndoStack.Empty());
    m.Undo();  // nothing left: nothing happens
    EXPECT_EQ(LinesOf(m), states.front());
}

TEST(Undo, CaretReturnsToTheChange)
{
    TProgramEditModel m;
    SetLines(m, {"ABC", "DEF"});
    m.CaretLine = 1;
    m.CaretCol = 2;
    m.TypeCharacter('X');
    EXPECT_EQ(m.CaretCol, 3u);
    m.CaretLine = 0;
    m.CaretCol = 1;
    m.Undo();
    EXPECT_EQ(m.CaretLine, 1u);
    EXPECT_EQ(m.CaretCol, 2u);

    m.CaretCol = 2;
    m.SplitAtCaret();
    EXPECT_EQ(LinesOf(m), (Lines{"ABC", "D", "EF"}));
    m.Undo();
    EXPECT_EQ(LinesOf(m), (Lines{"ABC", "DEF"}));
    EXPECT_EQ(m.CaretLine, 1u);
    EXPECT_EQ(m.CaretCol, 2u);
}

TEST(Undo, TypingBeyondTheLineEndPadsWithBlanks)
{
    TProgramEditModel m;
    m.CaretCol = 5;
    m.TypeCharacter('X');
    EXPECT_EQ(LinesOf(m), Lines{"    X "});
    EXPECT_EQ(m.CaretCol, 6u);

    TProgramEditModel o;
    o.InsertMode = false;
    o.CaretCol = 5;
    o.TypeCharacter('X');
    EXPECT_EQ(LinesOf(o), Lines{"    X"});
}

TEST(Undo, ParenthesisRecolorsEverything)
{
    TLangDefFile lang;
    TProgramEditModel m;
    m.SetLangDefFile(&lang);
    SetLines(m, {"G01", "X1", "Y2"});
    for (char c : {')', 'G'}) {
        m.ClassifyLines(0, m.LineCount());
        m.CaretLine = 1;
        m.CaretCol = 1;
        m.TypeCharacter(c);
        m.ClassifyLines(0, m.LineCount());
        m.Undo();
        const bool all = c == ')';
        EXPECT_EQ(m.Line(0).Highlighted, !all) << c;
        EXPECT_FALSE(m.Line(1).Highlighted) << c;
        EXPECT_EQ(m.Line(2).Highlighted, !all) << c;
    }
}

TEST(Undo, StackKeepsTheNewest32768Records)
{
    TProgramEditModel m;
    for (int i = 0; i < 32769; ++i) m.InsertString("x", true);
    EXPECT_EQ(m.UndoStack.Size(), 32768u);
    for (int i = 0; i < 32768; ++i) m.Undo();
    EXPECT_EQ(LinesOf(m), Lines{"x"});  // the oldest insertion was dropped
    EXPECT_TRUE(m.UndoStack.Empty());
}

// Changes made without a record drop the records they would invalidate.
TEST(Undo, UnrecordedChangesDropRecordsTheyWouldInvalidate)
{
    // Translation: text recorded, then a line break after it: the records stay valid.
    TProgramEditModel t;
    SetLines(t, {"%", "M30"});
    t.CaretLine = 1;
    for (int i = 0; i < 3; ++i) {
        t.InsertString("G01 X" + std::to_string(i), true);
        t.InsertCR();
    }
    EXPECT_EQ(t.UndoStack.Size(), 3u);
    for (int i = 0; i < 3; ++i) t.Undo();
    EXPECT_EQ(LinesOf(t), (Lines{"%", "", "", "", "M30"}));

    // A line break above a record would make its undo hit the wrong line.
    TProgramEditModel m;
    SetLines(m, {"A", "B", "C"});
    m.CaretLine = 2;
    m.InsertString("X", true);
    m.CaretLine = 0;
    m.CaretCol = 1;
    m.InsertCR();
    EXPECT_TRUE(m.UndoStack.Empty());
    m.Undo();
    EXPECT_EQ(LinesOf(m), (Lines{"", "A", "B", "XC"}));

    // A recorded change that shifted older records, then an unrecorded one: all go.
    TProgramEditModel s;
    SetLines(s, {"A", "B"});
    s.CaretLine = 1;
    s.InsertString("X", true);
    s.CaretLine = 0;
    s.CaretCol = 2;
    s.SplitAtCaret();  // recorded, moves "XB" down
    s.CaretLine = 2;
    s.CaretCol = 3;
    s.InsertCR();
    EXPECT_TRUE(s.UndoStack.Empty());
}

TEST(Undo, PaddingBlanksGoWithTheUndo)
{
    TProgramEditModel m;
    SetLines(m, {"AB", "CD"});
    m.CaretCol = 6;
    m.TypeCharacter('X');
    EXPECT_EQ(LinesOf(m), (Lines{"AB   X ", "CD"}));
    m.Undo();
    EXPECT_EQ(LinesOf(m), (Lines{"AB", "CD"}));
}
