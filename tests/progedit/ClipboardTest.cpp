/*
 * Drives copy, cut, paste and selection of the editor model, mostly against a fake clipboard that
 * a test hands to the model first. Lines count from 0 and columns from 1, and a selection's end
 * column is the first one not taken. The tests compare the model's lines, the caret and the
 * clipboard's text after the calls, and several undo an edit to see the former lines return.
 */
#include "ModelFixture.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

using namespace ProgEdit;
using progedit_test::FakeClipboard;
using progedit_test::LinesOf;
using progedit_test::SetLines;
using Lines = std::vector<std::string>;

namespace {

// Writes the fields directly instead of going through SetSelection, whose rules could cancel or
// move the selection. The caret stays where it was, and each column comes before its line.
void Select(TProgramEditModel& m, unsigned startCol, unsigned startLine, unsigned endCol, unsigned endLine)
{
    m.SelStartCol = startCol;
    m.SelStartLine = startLine;
    m.SelEndCol = endCol;
    m.SelEndLine = endLine;
    m.Selected = true;
}

} // namespace

TEST(Clipboard, CopyJoinsLinesWithCrLf)
{
    FakeClipboard clipboard;
    TProgramEditModel m;
    m.SetClipboard(&clipboard);
    SetLines(m, {"G01 X10", "G02 Y20", "M30"});
    EXPECT_EQ(m.Copy(true), 0);  // no selection
    EXPECT_FALSE(clipboard.content);

    Select(m, 5, 0, 3, 2);
    // The count includes two characters for each line break: 3 + 2 + 7 + 2 + 2 = 16.
    EXPECT_EQ(m.Copy(true), 16);
    EXPECT_EQ(clipboard.content, "X10\r\nG02 Y20\r\nM3");
    Select(m, 2, 1, 4, 1);
    EXPECT_EQ(m.Copy(true), 2);
    EXPECT_EQ(clipboard.content, "02");
    // A start beyond the end of its line gives nothing from that line.
    Select(m, 12, 0, 2, 1);
    EXPECT_EQ(m.Copy(true), 3);
    EXPECT_EQ(clipboard.content, "\r\nG");
    EXPECT_EQ(LinesOf(m), (Lines{"G01 X10", "G02 Y20", "M30"}));
}

TEST(Clipboard, CutRemovesTheSelectionAndAnEmptiedLine)
{
    FakeClipboard clipboard;
    TProgramEditModel m;
    m.SetClipboard(&clipboard);
    SetLines(m, {"AAA", "BBB", "CCC"});
    // From column 1 of a line to column 1 of the next: the line goes.
    Select(m, 1, 1, 1, 2);
    m.Cut(true);
    EXPECT_EQ(LinesOf(m), (Lines{"AAA", "CCC"}));
    EXPECT_EQ(clipboard.content, "BBB\r\n");
    EXPECT_FALSE(m.Selected);
    EXPECT_EQ(m.CaretLine, 1u);
    EXPECT_EQ(m.CaretCol, 1u);
    m.Undo();
    EXPECT_EQ(LinesOf(m), (Lines{"AAA", "BBB", "CCC"}));

    // Keeps the first A and the last C, which join into one line; a single Undo has to bring all
    // three lines back.
    Select(m, 2, 0, 3, 2);
    m.Cut(false);
    EXPECT_EQ(LinesOf(m), (Lines{"AC"}));
    EXPECT_EQ(clipboard.content, "BBB\r\n");  // not to the clipboard
    m.Undo();
    EXPECT_EQ(LinesOf(m), (Lines{"AAA", "BBB", "CCC"}));
}

TEST(Clipboard, FailedCopyLeavesTheTextOnCut)
{
    FakeClipboard clipboard;
    clipboard.failing = true;
    TProgramEditModel m;
    m.SetClipboard(&clipboard);
    SetLines(m, {"KEEP", "THIS"});
    Select(m, 1, 0, 3, 1);
    EXPECT_EQ(m.Copy(true), 0);
    // When the text cannot reach the clipboard, nothing is removed and no undo record is made. The
    // model without a clipboard below keeps its text in the same way.
    m.Cut(true);
    EXPECT_EQ(LinesOf(m), (Lines{"KEEP", "THIS"}));
    EXPECT_TRUE(m.UndoStack.Empty());

    TProgramEditModel noClipboard;
    SetLines(noClipboard, {"KEEP"});
    noClipboard.SelectAll();
    noClipboard.Cut(true);
    EXPECT_EQ(LinesOf(noClipboard), Lines{"KEEP"});
}

TEST(Clipboard, Paste)
{
    // The caret starts at col on the first line. Past the line's end blanks fill the gap: column 5
    // of an empty line puts four before the X. A trailing line break moves the rest, 34, to a line
    // of its own, and a lone line feed breaks lines as well.
    struct Case {
        Lines before;
        unsigned col;
        const char* text;
        Lines after;
        unsigned caretLine, caretCol;
    } cases[] = {
        {{""}, 5, "X", {"    X"}, 0, 6},
        {{"1234"}, 3, "A\r\nB", {"12A", "B34"}, 1, 2},
        {{"1234"}, 3, "A\r\nB\r\n", {"12A", "B", "34"}, 2, 1},
        {{"1234"}, 1, "A\nB", {"A", "B1234"}, 1, 2},
        {{"1234"}, 5, "\t", {"1234\t"}, 0, 6},  // a tab is one character of the text
    };
    for (const auto& c : cases) {
        FakeClipboard clipboard;
        clipboard.content = c.text;
        TProgramEditModel m;
        m.SetClipboard(&clipboard);
        m.TabSize = 4;
        SetLines(m, c.before);
        m.CaretCol = c.col;
        m.Paste();
        EXPECT_EQ(LinesOf(m), c.after) << c.text;
        EXPECT_EQ(m.CaretLine, c.caretLine) << c.text;
        EXPECT_EQ(m.CaretCol, c.caretCol) << c.text;
        // However many lines it adds, a paste is one record, so one Undo restores the text and
        // takes back the filling blanks.
        ASSERT_EQ(m.UndoStack.Size(), 1u);
        m.Undo();
        EXPECT_EQ(LinesOf(m), c.before) << c.text;
    }
}

TEST(Clipboard, PasteReplacesTheSelectionAndNeedsText)
{
    FakeClipboard clipboard;
    TProgramEditModel m;
    m.SetClipboard(&clipboard);
    SetLines(m, {"G01 X10"});
    Select(m, 5, 0, 8, 0);
    m.CaretCol = 5;
    m.Paste();  // empty clipboard: the selection still goes
    EXPECT_EQ(LinesOf(m), Lines{"G01 "});
    clipboard.content = "Y20";
    m.SelectAll();
    m.CaretCol = 1;
    m.Paste();
    EXPECT_EQ(LinesOf(m), Lines{"Y20"});
}

TEST(Clipboard, PasteRefusesATextTheProgramCannotHoldAndTakesLatin1)
{
    // The clipboard hands UTF-8: a character Latin-1 holds becomes its byte,
    // one it cannot hold refuses the whole text once, naming the character,
    // and the selection stays.
    FakeClipboard clipboard;
    TProgramEditModel m;
    m.SetClipboard(&clipboard);
    SetLines(m, {"G01 X10"});
    testsupport::MessageScript script;
    // The literal is split after the escape because the b that follows would otherwise be read as
    // another hex digit.
    clipboard.content = "(\xC3\xA9" "bauche)";
    m.CaretCol = 8;
    m.Paste();
    EXPECT_EQ(LinesOf(m), Lines{"G01 X10(\xE9" "bauche)"});
    EXPECT_TRUE(script.Texts().empty());

    // Two characters here lie outside Latin-1, U+03A9 and U+2205, but the message names just the
    // first.
    clipboard.content = "X1 \xCE\xA9 Y2 \xE2\x88\x85";
    Select(m, 5, 0, 8, 0);
    m.Paste();
    EXPECT_EQ(LinesOf(m), Lines{"G01 X10(\xE9" "bauche)"});
    EXPECT_TRUE(m.Selected);
    EXPECT_EQ(script.Texts(), (std::vector<std::string>{
                                  "'\xCE\xA9' (U+03A9) cannot be written into a program: program text holds Latin-1 "
                                  "characters only."}));
}

TEST(Clipboard, SelectAllAndSetSelection)
{
    TProgramEditModel m;
    SetLines(m, {"AB", "CDE"});
    m.SelectAll();
    EXPECT_TRUE(m.Selected);
    EXPECT_EQ(m.SelStartCol, 1u);
    EXPECT_EQ(m.SelStartLine, 0u);
    EXPECT_EQ(m.SelEndCol, 4u);
    EXPECT_EQ(m.SelEndLine, 1u);

    // At the start, with the end column equal: cancelled whatever the end line.
    Select(m, 2, 0, 2, 1);
    m.SetSelection(2, 0);
    EXPECT_FALSE(m.Selected);
    // Before the start it becomes the start; else the end.
    Select(m, 2, 1, 3, 1);
    m.SetSelection(1, 0);
    EXPECT_EQ(m.SelStartCol, 1u);
    EXPECT_EQ(m.SelStartLine, 0u);
    m.SetSelection(4, 1);
    EXPECT_EQ(m.SelEndCol, 4u);
    EXPECT_TRUE(m.Selected);
}

TEST(Clipboard, PasteOfManyLinesReportsProgressInStepsOfFive)
{
    TProgramEditModel m;
    std::vector<unsigned> progress;
    m.OnStatusChange = [&](const TStatusChange& c) {
        // Change is a set of flags, so status changes without the progress flag stay out of the
        // list.
        if (c.Change & StatusProgress) progress.push_back(c.Progress);
    };
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "G01 X" + std::to_string(i) + "\r\n";
    m.PasteText(text);
    EXPECT_EQ(m.LineCount(), 100001u);
    // Steps of 5 up to 95 make 19 reports. Too few stop the test here, before back() could be
    // called on an empty list.
    ASSERT_GE(progress.size(), 19u);
    EXPECT_EQ(progress.back(), 100u);
    // The last report is left out, since the closing 100 may follow the one before it by less than
    // 5.
    for (std::size_t i = 1; i + 1 < progress.size(); ++i) {
        EXPECT_GE(progress[i], progress[i - 1] + 5);
        EXPECT_LT(progress[i], progress[i - 1] + 10);
    }
}
