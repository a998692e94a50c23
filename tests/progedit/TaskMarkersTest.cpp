/*
 * Loads short programs into an edit model and checks how it finds, deletes, renames and highlights
 * tasks, the line ranges framed by a start and an end marker, and how it finds the program's own
 * frame. A test hands its text to the fixture, which attaches the language definition and the
 * clipboard first, then runs a command and reads back text, caret, undo or repaint state. Line
 * numbers count from 0 and caret columns from 1. Search results come back through reference
 * arguments, so tests preset them with telling values to see which ones a failed search writes.
 */
#include "ModelFixture.h"

#include "langdef/LangDefFile.h"

#include <gtest/gtest.h>

using namespace ProgEdit;
using progedit_test::FakeClipboard;
using progedit_test::LinesOf;
using progedit_test::SetLines;
using Lines = std::vector<std::string>;

namespace {

Lines Task(const std::string& name, const Lines& body)
{
    Lines lines{"(^Task Start: " + name + "^)"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("(^Task End: " + name + "^)");
    return lines;
}

Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class TaskMarkers : public ::testing::Test {
protected:
    // May be called again within a test to replace the text. The model is given the addresses of
    // the fixture's own members.
    void Load(const Lines& lines)
    {
        m.SetLangDefFile(&lang);
        m.SetClipboard(&clipboard);
        SetLines(m, lines);
    }
    // Declared before the model, so that they are destroyed after it and its pointers stay valid.
    TLangDefFile lang;
    FakeClipboard clipboard;
    TProgramEditModel m;
};

} // namespace

TEST_F(TaskMarkers, PrefixNamesDoNotMatch)
{
    Load(Join({{"%"}, Task("Contour10", {"G01 X10"}), Task("Contour1", {"G01 X1"}), {"M30"}}));
    unsigned start = 0, end = 0;
    ASSERT_TRUE(m.FindTask("Contour1", start, end, 0, false));
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(end, 6u);
    ASSERT_TRUE(m.FindTask("Contour10", start, end, 0, false));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    EXPECT_FALSE(m.FindTask("Contour", start, end, 0, false));
    // From a line after the task's start, the start is not found.
    EXPECT_FALSE(m.FindTask("Contour10", start, end, 2, false));
}

TEST_F(TaskMarkers, EndMarkerOnly)
{
    Lines lines(20, "G01");
    lines[12] = "(^Task End: P1^)";
    Load(lines);
    // The preset 7 must be overwritten: 0xFFFFFFFF tells the caller that there is an end marker
    // but no start line.
    unsigned start = 7, end = 0;
    ASSERT_TRUE(m.FindTask("P1", start, end, 0, true));
    EXPECT_EQ(start, 0xFFFFFFFFu);
    EXPECT_EQ(end, 12u);
    start = end = 3;
    EXPECT_FALSE(m.FindTask("P1", start, end, 13, true));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 3u);
}

TEST_F(TaskMarkers, MarkersMatchAnywhereAndOnlyAsWritten)
{
    // A has text around its start marker, B has its marker words in capitals, and C is never
    // closed.
    Load({"N10 (^Task Start: A^) X", "G01", "(^Task End: A^)", "(^TASK START: B^)", "(^TASK END: B^)",
          "(^Task Start: C^)"});
    unsigned start = 0, end = 0;
    EXPECT_TRUE(m.FindTask("A", start, end, 0, false));
    EXPECT_FALSE(m.FindTask("B", start, end, 0, false));
    // A start without an end: false, the start line written.
    start = end = 99;
    EXPECT_FALSE(m.FindTask("C", start, end, 0, false));
    EXPECT_EQ(start, 5u);
    EXPECT_EQ(end, 99u);

    // Other remark strings: the markers follow the current language.
    TLangDefFile other;
    other.SetRemarkBegin(";");
    other.SetRemarkEnd(";");
    m.SetLangDefFile(&other);
    EXPECT_FALSE(m.FindTask("A", start, end, 0, false));
}

TEST_F(TaskMarkers, DeleteTaskInTheMiddle)
{
    Lines lines;
    for (int i = 0; i < 20; ++i) lines.push_back("L" + std::to_string(i));
    lines[5] = "(^Task Start: T^)";
    lines[9] = "(^Task End: T^)";
    Load(lines);
    m.InsertString("X", true);  // a record above the task stays undoable
    EXPECT_EQ(m.DeleteTask("T", 0, false), 5);
    EXPECT_EQ(m.LineCount(), 15u);
    EXPECT_EQ(m.LineText(5), "L10");
    EXPECT_EQ(m.CaretLine, 5u);
    EXPECT_EQ(m.CaretCol, 1u);
    EXPECT_FALSE(m.Saved);
    EXPECT_FALSE(clipboard.content);  // not asked for the clipboard
    m.Undo();                         // takes back the X, not the deletion
    EXPECT_EQ(m.LineText(0), "L0");
    EXPECT_EQ(m.LineCount(), 15u);
}

TEST_F(TaskMarkers, DeleteTaskAtTheEndToTheClipboard)
{
    Lines lines;
    for (int i = 0; i < 20; ++i) lines.push_back("L" + std::to_string(i));
    lines[15] = "(^Task Start: T^)";
    lines[19] = "(^Task End: T^)";
    Load(lines);
    EXPECT_EQ(m.DeleteTask("T", 0, true), 15);
    EXPECT_EQ(m.LineCount(), 16u);
    EXPECT_EQ(m.LineText(15), "");
    ASSERT_TRUE(clipboard.content);
    // Lines are joined with CR LF, with no line break after the end marker.
    EXPECT_EQ(*clipboard.content, "(^Task Start: T^)\r\nL16\r\nL17\r\nL18\r\n(^Task End: T^)");
    // The deletion leaves no undo record, so the removed lines do not come back.
    m.Undo();
    EXPECT_EQ(m.LineCount(), 16u);

    // Not found: -1, the text unchanged, nothing stale left for a paste.
    EXPECT_EQ(m.DeleteTask("T", 0, true), -1);
    EXPECT_FALSE(clipboard.content);
    EXPECT_EQ(m.LineCount(), 16u);
}

TEST_F(TaskMarkers, DeleteTaskInAReadOnlyEditorRemovesNothing)
{
    Lines lines(20, "G01");
    lines[5] = "(^Task Start: T^)";
    lines[9] = "(^Task End: T^)";
    Load(lines);
    m.ReadOnly = true;
    // The result is still the line where the task was found, so a caller cannot take a value other
    // than -1 as proof that text was removed.
    EXPECT_EQ(m.DeleteTask("T", 0, false), 5);
    EXPECT_EQ(m.LineCount(), 20u);
}

TEST_F(TaskMarkers, RenameRewritesBothMarkerLines)
{
    // The block numbers stand outside the markers. They are lost in the rename because each marker
    // line is rewritten whole.
    Load({"N10 (^Task Start: Old^)", "G01", "(^Task End: Old^) N20"});
    m.ClassifyLines(0, 3);
    m.RenameTask("Old", "New");
    EXPECT_EQ(LinesOf(m), (Lines{"(^Task Start: New^)", "G01", "(^Task End: New^)"}));
    EXPECT_FALSE(m.Line(0).Highlighted);
    EXPECT_TRUE(m.Line(1).Highlighted);
    EXPECT_FALSE(m.Line(2).Highlighted);
    EXPECT_FALSE(m.Saved);
    m.RenameTask("Missing", "X");
    EXPECT_EQ(m.LineText(0), "(^Task Start: New^)");
}

TEST_F(TaskMarkers, SelectTaskHighlightsAndScrolls)
{
    Lines lines(100, "G01");
    lines[3] = "(^Task Start: A^)";
    lines[5] = "(^Task End: A^)";
    lines[60] = "(^Task Start: B^)";
    lines[70] = "(^Task End: B^)";
    Load(lines);
    m.VisibleLines = 40;
    m.SelectTask("A");
    EXPECT_TRUE(m.TaskHighlight);
    EXPECT_EQ(m.TaskHighlightFirst, 3u);
    EXPECT_EQ(m.TaskHighlightLast, 5u);
    EXPECT_EQ(m.TopLine, 0u);
    m.SelectTask("B");
    EXPECT_EQ(m.TopLine, 40u);
    // The repaint range spans the old highlight, 3 to 5, and the new one, 60 to 70, so that the
    // old one is wiped as well.
    EXPECT_EQ(m.DirtyFirst, 3u);
    EXPECT_EQ(m.DirtyLast, 70u);
    EXPECT_EQ(m.CaretLine, 0u);
    m.SelectTask("");
    EXPECT_FALSE(m.TaskHighlight);
    // There is no new highlight to add, so the range covers only the lines that lose theirs.
    EXPECT_EQ(m.DirtyFirst, 60u);
    EXPECT_EQ(m.DirtyLast, 70u);
}

TEST_F(TaskMarkers, ProgramFrameBlocks)
{
    Load({"(Program)", "(^End of Initial Settings^)", "(^Tools Info Start^)", "(T1 D10)", "(^Tools Info End^)",
          "%"});
    unsigned line = 0, start = 9, end = 9;
    EXPECT_TRUE(m.FindInitSettings(line));
    EXPECT_EQ(line, 1u);
    EXPECT_TRUE(m.FindToolsInfo(start, end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 4u);

    Load({"G01", "(^Tools Info Start^)"});
    EXPECT_FALSE(m.FindInitSettings(line));
    // Still the 1 left from the first program: a failed search does not touch it.
    EXPECT_EQ(line, 1u);
    EXPECT_FALSE(m.FindToolsInfo(start, end));
    // The start found is written even though the block is never closed, and the end goes from 4 to
    // 0. FindTask differs here, as it leaves the end alone.
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 0u);
}

TEST_F(TaskMarkers, ProgramStart)
{
    Load({"(comment)", "", "%", "N10 G01"});
    EXPECT_EQ(m.FindProgramStart(), 2u);
    Load({"(a)", "  (b)"});
    // With nothing but comments the result is the line count, one past the last line, so it must
    // be checked before it is used as an index.
    EXPECT_EQ(m.FindProgramStart(), 2u);
    Load({"  N10 G01"});
    EXPECT_EQ(m.FindProgramStart(), 0u);
}

// A numbered program is read past its block numbers: a numbered comment is a
// comment line, a numbered program start the program start, and the frame's
// markers are found on numbered lines.
TEST_F(TaskMarkers, NumberedProgramFrame)
{
    Load({"N10 (Program created by Torvane Plenwork)", "N20 (Language Definition File: x.ldf)", "N30 %",
          "N40 (^Tools Info Start^)", "N50 (^Tools Info End^)", "N60 (^Initial Settings^)", "N70 G90",
          "N80 (^End of Initial Settings^)", "N90 (^Task Start: A^)", "N100 G01 X1", "N110 (^Task End: A^)",
          "N120 M30"});
    EXPECT_EQ(m.FindProgramStart(), 2u);
    EXPECT_TRUE(m.IsProgramStartLine(2));
    EXPECT_FALSE(m.IsProgramStartLine(0));
    // A line past the end of the text is answered with false.
    EXPECT_FALSE(m.IsProgramStartLine(99));
    unsigned line = 0, start = 0, end = 0;
    EXPECT_TRUE(m.FindInitSettings(line));
    EXPECT_EQ(line, 7u);
    EXPECT_TRUE(m.FindToolsInfo(start, end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 4u);
    EXPECT_TRUE(m.FindTask("A", start, end, 0, false));
    EXPECT_EQ(start, 8u);
    EXPECT_EQ(end, 10u);

    // Without a program-start line: the first line that is no comment,
    // numbered or not.
    Load({"N10 (header)", "(more)", "N20 G0 X1"});
    EXPECT_EQ(m.FindProgramStart(), 2u);
    // A block number alone is no comment.
    Load({"(header)", "N10", "G0"});
    EXPECT_EQ(m.FindProgramStart(), 1u);
    // A word that only looks like a number is not skipped.
    Load({"NX (header)", "G0"});
    EXPECT_EQ(m.FindProgramStart(), 0u);
}
