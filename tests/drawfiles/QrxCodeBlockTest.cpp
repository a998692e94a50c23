// Code blocks in the native drawing file: the code text right after its tag
// with CR LF line ends, escaped, read back into the same lines, and the same
// bytes on a second save.
#include "QrxTestDrawing.h"

#include "drawfiles/QrxWriter.h"
#include "tasks/CodeBlock.h"

using namespace qrxtest;
using testsupport::TempDir;

namespace {

// Every block gets the same description with angle brackets in it, so a written block also
// exercises the escaping of attribute values. The state is left as the constructor sets it, and a
// test that needs another one sets it afterwards.
std::unique_ptr<TCodeBlock> Block(const std::string& name, std::vector<std::string> lines)
{
    auto block = std::make_unique<TCodeBlock>(name, "raw <text>");
    block->lines = std::move(lines);
    return block;
}

std::string Doc(const std::string& body) { return "<?xml version=\"1.0\"?>\n<body>\n" + body + "</body>\n"; }

} // namespace

TEST(QrxCodeBlock, WrittenReopenedAndWrittenAgainGivesTheSameBytes)
{
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    // The lines hold what a careless write or read would lose: markup characters, an empty line,
    // leading blanks and a double blank.
    drawing.Tasks.push_back(Block("Start", {"G90", "M03 S1000 (a < b & c > d)", "", "  G00  X1"}));
    drawing.Tasks.back()->state = TTask::StateTranslated;
    drawing.Tasks.push_back(Block("Empty", {}));
    // Done before the write, since the expected text below holds the task ids 1 and 2.
    IdentifyTasks(drawing);
    const std::string first = FormatQrxDrawing(drawing);
    // Each of the four lines ends in CR LF, the last one too, and the closing tag follows without
    // indentation, because blanks there would belong to the code text.
    EXPECT_NE(first.find("  <codeblock name=\"Start\" description=\"raw &lt;text&gt;\">\r\n"
                         "    <state>translated</state>\r\n"
                         "    <task_id>1</task_id>\r\n"
                         "    <code>G90\r\nM03 S1000 (a &lt; b &amp; c &gt; d)\r\n\r\n  G00  X1\r\n</code>\r\n"
                         "  </codeblock>\r\n"),
              std::string::npos)
        << first;
    // A block without lines still writes its code element, with nothing between the tags, not even
    // a line end.
    EXPECT_NE(first.find("    <state>none</state>\r\n    <task_id>2</task_id>\r\n    <code></code>\r\n  </codeblock>"), std::string::npos) << first;

    TempDir dir;
    TDrawDocument again;
    ASSERT_EQ(ReadInto(again, dir.Write("blocks.qrx", first)), "");
    // With the same file name in both drawings, the byte comparison at the end cannot differ on
    // account of it.
    again.FileName = drawing.FileName;
    ASSERT_EQ(again.Tasks.size(), 2u);
    const auto& start = dynamic_cast<const TCodeBlock&>(*again.Tasks[0]);
    EXPECT_EQ(start.name, "Start");
    EXPECT_EQ(start.description, "raw <text>");
    EXPECT_EQ(start.state, TTask::StateTranslated);
    EXPECT_EQ(start.lines, dynamic_cast<const TCodeBlock&>(*drawing.Tasks[0]).lines);
    // An empty code element must give no lines at all, not one empty line.
    EXPECT_TRUE(dynamic_cast<const TCodeBlock&>(*again.Tasks[1]).lines.empty());
    EXPECT_EQ(FormatQrxDrawing(again), first);
}

TEST(QrxCodeBlock, ReadFromWhatTheFormatAllows)
{
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> lines;
    };
    // LF and CR LF may be mixed in one text. The last line end closes M05 and opens no fourth
    // line, while a text without one, as in the tool case, still gives its line. Of two code
    // elements the second replaces the first instead of adding to it.
    const Case cases[] = {
        {"three lines", "<code>G90\nG91\r\nM05\n</code>", {"G90", "G91", "M05"}},
        {"no code", "", {}},
        {"tool ignored", "<tool>5</tool><code>M05</code>", {"M05"}},
        {"later code replaces", "<code>G90</code><code>M30\n</code>", {"M30"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        TDrawDocument drawing;
        const std::string text =
            Doc("<tasks>\n<CodeBlock name=\"b\" description=\"d\"><state>marked</state>" + c.body + "</CodeBlock>\n</tasks>\n");
        ASSERT_EQ(ReadInto(drawing, dir.Write("b.qrx", text)), "") << c.what;
        ASSERT_EQ(drawing.Tasks.size(), 1u) << c.what;
        const auto& block = dynamic_cast<const TCodeBlock&>(*drawing.Tasks[0]);
        EXPECT_EQ(block.lines, c.lines) << c.what;
        EXPECT_EQ(block.state, TTask::StateMarked) << c.what;
    }
}

// Names swapped in a program the drawing was saved after: the text the file
// names for one task is that task's, not the one's that goes by the name.
TEST(QrxCodeBlock, ANameAnotherTasksTextHasInTheProgramIsNotTakenByTheTaskOfThatName)
{
    TempDir dir;
    TDrawDocument drawing;
    // Blk1 states the written name Blk3 and gets it. Blk2 is translated but states none, so its
    // own name stands in. Blk3 has the state none and ends with an empty written name, although
    // its name occurs in the program.
    const std::string text = Doc("<tasks>\n"
                                 "<CodeBlock name=\"Blk3\" description=\"\"><state>none</state></CodeBlock>\n"
                                 "<CodeBlock name=\"Blk1\" description=\"\"><state>translated</state>"
                                 "<written_name>Blk3</written_name></CodeBlock>\n"
                                 "<CodeBlock name=\"Blk2\" description=\"\"><state>translated</state></CodeBlock>\n"
                                 "</tasks>\n");
    ASSERT_EQ(ReadInto(drawing, dir.Write("b.qrx", text)), "");
    ASSERT_EQ(drawing.Tasks.size(), 3u);
    EXPECT_EQ(drawing.Tasks[0]->writtenName, "");
    EXPECT_EQ(drawing.Tasks[1]->writtenName, "Blk3");
    EXPECT_EQ(drawing.Tasks[2]->writtenName, "Blk2");
    // Right after reading, both names agree for each task, also where they are empty.
    for (const auto& task : drawing.Tasks) EXPECT_EQ(task->fileTextName, task->writtenName) << task->name;
}

TEST(QrxCodeBlock, RefusedWhereTheFormatDoesNotAllowIt)
{
    // A state word that is not known, a parameter inside a code block, and code inside a
    // procedure.
    for (const std::string body : {"<codeblock name=\"b\"><state>done</state></codeblock>",
                                   "<codeblock name=\"b\"><param>1</param></codeblock>",
                                   "<procedure name=\"p\"><code>G90</code></procedure>"}) {
        TempDir dir;
        TDrawDocument drawing;
        long line = 0;
        EXPECT_EQ(ReadInto(drawing, dir.Write("b.qrx", Doc("<tasks>\n" + body + "\n</tasks>\n")), &line),
                  "Invalid file format.")
            << body;
        EXPECT_EQ(line, 4) << body;
    }
}
