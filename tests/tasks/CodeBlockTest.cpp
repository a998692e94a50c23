// The code block task: its lines written exactly as stored between its
// markers, progress, copies, the lines of a text, refused marker texts, and
// a program of code blocks run on the interpreter.
#include "tasks/CodeBlock.h"

#include "langdef/LangDefFile.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/NcTestDialect.h"
#include "tests/tasks/TaskListFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The lines come by value and are moved into the block, so a caller may pass a list in braces. The
// description stays empty and no language definition is given.
std::unique_ptr<TCodeBlock> Block(const std::string& name, Lines lines)
{
    auto block = std::make_unique<TCodeBlock>(name, "");
    block->lines = std::move(lines);
    return block;
}

// The list's rows are not looked at here.
struct Rows : TTaskRows {
    // TTaskList needs rows to work on, so each call is accepted and dropped. SelectedRow answers
    // -1 even after SelectRow, as nothing is remembered.
    void ClearRows() override {}
    void InsertRow(int, const TTask&) override {}
    void DeleteRow(int) override {}
    void SetRowImage(int, int) override {}
    void SelectRow(int) override {}
    int SelectedRow() const override { return -1; }
    void EditRowCaption(int) override {}
    void SetStatusText(const std::string&) override {}
};

} // namespace

TEST(CodeBlock, NewBlockIsKindThreeWithoutLinesOrTool)
{
    TLangDefFile lang;
    lang.DefaultFeed = 300;
    TCodeBlock block("Start", "spindle on", &lang);
    EXPECT_EQ(block.GetKind(), TTask::KindCodeBlock);
    EXPECT_EQ(block.state, TTask::StateNotMarked);
    EXPECT_EQ(block.GetImageIndex(), 9);
    EXPECT_TRUE(block.lines.empty());
    // -1 stands for no tool, even though the block was given a language definition.
    EXPECT_EQ(block.GetToolNumber(), -1);
    EXPECT_EQ(block.GetOutputCount(), 0);
    block.lines = {"G90", "M03 S1000", "G00 X0"};
    // The output count follows the stored lines, one for each, with no separate counter to keep up
    // to date. The element count stays 0 however many lines there are.
    EXPECT_EQ(block.GetOutputCount(), 3);
    EXPECT_EQ(block.GetElementCount(), 0);
}

TEST(CodeBlock, WritesItsLinesAsStoredBetweenItsMarkers)
{
    struct Case {
        const char* what;
        Lines lines;
        bool blockNumbers, verbose;
        Lines written;
    };
    // The empty line before the end marker is the writer's own, not one of the block's. An empty
    // block therefore still gives one, and the lines "", "G91", "" come out as those three and one
    // more.
    const Case cases[] = {
        {"two lines", {"G90", "M03 S1000"}, false, false,
         {"(^Task Start: Start^)", "G90", "M03 S1000", "", "(^Task End: Start^)"}},
        // No number, spacing, case change or section remark, whatever the
        // options say.
        {"options on", {"g90", "M03  S1000", "  (x)"}, true, true,
         {"(^Task Start: Start^)", "g90", "M03  S1000", "  (x)", "", "(^Task End: Start^)"}},
        {"empty", {}, true, false, {"(^Task Start: Start^)", "", "(^Task End: Start^)"}},
        {"empty lines kept", {"", "G91", ""}, false, false,
         {"(^Task Start: Start^)", "", "G91", "", "", "(^Task End: Start^)"}},
        // Program text is Latin-1: one byte a character, '?' for a character
        // it cannot hold (a text read from a file).
        {"as program text", {"(Ma\xC3\x9F \xC3\xA4 \xC3\xB6 \xC3\xBC)", "(\xCE\xA9)"}, false, false,
         {"(^Task Start: Start^)", "(Ma\xDF \xE4 \xF6 \xFC)", "(?)", "", "(^Task End: Start^)"}},
    };
    for (const Case& c : cases) {
        auto lang = nctest::Dialect({false});
        lang->RemarkBegin = "(";
        lang->RemarkEnd = ")";
        // With a block letter set and AddSpaces on below, a number or a changed spacing would show
        // in the written lines if the block went through the usual formatting.
        lang->Block = "N";
        nctest::Target target(*lang);
        target.editor.AddSpaces = true;
        target.out.autoBlockNumbers = c.blockNumbers;
        target.out.verboseOutput = c.verbose;
        auto block = Block("Start", c.lines);
        // Starting at 4 shows that Translate adds to the running count and does not set it anew:
        // two lines make it 6, an empty block leaves it at 4.
        int done = 4;
        block->Translate(target.out, done, 10);
        EXPECT_EQ(target.Lines(), c.written) << c.what;
        EXPECT_EQ(done, 4 + static_cast<int>(c.lines.size())) << c.what;
        EXPECT_EQ(block->state, TTask::StateTranslated) << c.what;
    }
}

TEST(CodeBlock, ProgressAfterEveryTenthLine)
{
    auto lang = nctest::Dialect();
    nctest::Target target(*lang);
    auto block = Block("Long", Lines(25, "G04 P1"));
    int done = 0;
    // The total of 50 is twice the block's 25 lines, as if other tasks had the rest. The reports
    // therefore end at 40, and none follows the last line.
    block->Translate(target.out, done, 50);
    // After lines 0, 10 and 20: (done + i) × 100 / total.
    EXPECT_EQ(target.progress, (std::vector<int>{0, 20, 40}));
    EXPECT_EQ(done, 25);
}

TEST(CodeBlock, CopyHasItsOwnText)
{
    TCodeBlock source("Start", "spindle");
    source.lines = {"G90", "M03 S1000"};
    source.state = TTask::StateTranslated;
    TCodeBlock copy("", "");
    // With true the name gets "Copy of " in front; with false, as below, it stays as it is. The
    // state is copied too, so a copy of a translated block counts as translated.
    copy.Assign(source, true);
    EXPECT_EQ(copy.name, "Copy of Start");
    EXPECT_EQ(copy.description, "spindle");
    EXPECT_EQ(copy.state, TTask::StateTranslated);
    EXPECT_EQ(copy.lines, source.lines);
    // A change in the copy must not reach the source, so the lines have to be copied and not
    // shared.
    copy.lines[0] = "G91";
    EXPECT_EQ(source.lines[0], "G90");

    TCodeBlock same("", "");
    same.Assign(source, false);
    EXPECT_EQ(same.name, "Start");
}

TEST(CodeBlock, TextSplitsIntoLines)
{
    struct Case {
        const char* text;
        Lines lines;
    };
    // "\r\n", "\n" and "\r" each end one line. A break at the very end closes the last line
    // without starting another: "G90\r\nM03\r\n" is two lines, "\n" is one empty line and
    // "G90\n\n" is "G90" and one empty line. An empty text has no lines.
    for (const Case& c : {Case{"", {}}, Case{"G90", {"G90"}}, Case{"G90\r\nM03\r\n", {"G90", "M03"}},
                          Case{"G90\nM03\rM05", {"G90", "M03", "M05"}}, Case{"\n", {""}},
                          Case{"G90\n\n", {"G90", ""}}, Case{"a\r\n\r\nb", {"a", "", "b"}}}) {
        TCodeBlock block("b", "");
        // The old line must be gone afterwards, also for the empty text: SetText replaces the
        // lines and does not append.
        block.lines = {"old"};
        block.SetText(c.text);
        EXPECT_EQ(block.lines, c.lines) << c.text;
    }
}

TEST(CodeBlock, LinesHoldingMarkerTextsAreFound)
{
    struct Case {
        Lines lines;
        int index;
        const char* marker;
    };
    // A marker is found anywhere within a line, whatever remark sign stands before it, and case
    // matters. The index counts from 0, and the marker handed back is the text that was looked
    // for, not the whole line: "; Tools Info End^" gives "Tools Info End^".
    const Case cases[] = {
        {{"G90", "M03 S1000"}, -1, ""},
        {{"G90", "(^Task Start: Other^)"}, 1, "^Task Start: "},
        {{"(^Task End: A^)"}, 0, "^Task End: "},
        {{"G0", "X1", "(^End of Initial Settings^)"}, 2, "^End of Initial Settings^"},
        {{"(^Tools Info Start^)"}, 0, "Tools Info Start^"},
        {{"M05", "; Tools Info End^"}, 1, "Tools Info End^"},
        // Near misses are plain text.
        {{"(Task Start: A)", "(^task end: a^)", "Tools Info"}, -1, ""},
    };
    for (const Case& c : cases) {
        std::string marker;
        EXPECT_EQ(MarkerLineIndex(c.lines, marker), c.index) << c.lines.back();
        // The marker text is checked only where a line was found; for -1 the test leaves open what
        // it holds.
        if (c.index >= 0) {
            EXPECT_EQ(marker, c.marker);
        }
    }
}

TEST(CodeBlock, TextsThatCannotGoIntoAProgramAreRefusedByLine)
{
    struct Case {
        const char* what;
        Lines lines;
        std::string fault;
    };
    const Case cases[] = {
        {"fits", {"G90", "(Ma\xC3\x9F \xC3\xA4 \xC3\xB6 \xC3\xBC)", ""}, ""},
        {"no lines", {}, ""},
        {"marker", {"G90", "(^Task End: A^)"},
         "Line 2 of the CodeBlock text, \"(^Task End: A^)\", holds \"^Task End: \", with which the program text "
         "marks its tasks and sections. Please change the line."},
        {"omega", {"G90", "", "(\xCE\xA9)"},
         "Line 3 of the CodeBlock text, \"(\xCE\xA9)\", holds '\xCE\xA9' (U+03A9), which program text cannot hold: it "
         "holds Latin-1 characters only. Please change the line."},
        {"first unfit line and character", {"10 \xE2\x82\xAC \xCE\xA9", "(\xCE\xA9)"},
         "Line 1 of the CodeBlock text, \"10 \xE2\x82\xAC \xCE\xA9\", holds '\xE2\x82\xAC' (U+20AC), which program text "
         "cannot hold: it holds Latin-1 characters only. Please change the line."},
    };
    for (const Case& c : cases) EXPECT_EQ(CodeTextFault(c.lines), c.fault) << c.what;
}

TEST(CodeBlock, TranslateAllWritesEachBlockInPlaceAndTheInterpreterReadsIt)
{
    tasklisttest::Host host;
    host.lang.RemarkBegin = "(";
    host.lang.RemarkEnd = ")";
    // The list works on the host's tasks and on these rows through references, so both are
    // declared before it and outlive it.
    Rows listRows;
    host.drawing.Tasks.push_back(Block("Start", {"G90 G21", "M03 S1000"}));
    host.drawing.Tasks.push_back(Block("Empty", {}));
    host.drawing.Tasks.push_back(Block("Moves", {"G00 X10 Y5 Z2", "G01 Z-1 F100", "M05"}));
    TTaskList list(listRows, &host);
    list.SetTasks(&host.drawing.Tasks, -1);
    list.TranslateAllTasks();

    // The settings come from the language definition as two lines, while the block's "G90 G21"
    // stays on one, as it was stored. Blocks follow the order of the task list, and the empty one
    // still gets both its markers.
    const Lines expected = {"(Program created by Torvane Plenwork)", "%", "(^Initial Settings^)", "G90", "G21",
                            "(^End of Initial Settings^)", "(^Task Start: Start^)", "G90 G21", "M03 S1000", "",
                            "(^Task End: Start^)", "(^Task Start: Empty^)", "", "(^Task End: Empty^)",
                            "(^Task Start: Moves^)", "G00 X10 Y5 Z2", "G01 Z-1 F100", "M05", "",
                            "(^Task End: Moves^)", "M02"};
    Lines lines;
    std::string program;
    for (unsigned i = 0; i < host.editor.LineCount(); ++i) {
        lines.push_back(host.editor.LineText(i));
        program += host.editor.LineText(i) + "\r\n";
    }
    EXPECT_EQ(lines, expected);
    // The empty block has to count as translated too, though it wrote no line of its own.
    for (const auto& task : host.drawing.Tasks) EXPECT_EQ(task->state, TTask::StateTranslated) << task->name;

    const auto run = testsupport::RunRs274(program);
    EXPECT_TRUE(run.ok) << run;
    const auto moves = testsupport::Rs274Moves(run);
    // Without a move, back() below would be undefined, so the test stops here.
    ASSERT_FALSE(moves.empty());
    // The last motion is "G01 Z-1" of the third block, as "M05" and "M02" move nothing. Ending at
    // Z -1 shows that the interpreter read past the markers and empty lines to the last block.
    EXPECT_DOUBLE_EQ(moves.back().end.z, -1.0);
}
