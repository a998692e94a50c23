// Procedures in the native drawing file: the element as written, read back,
// the values each procedure gets, and what the reader refuses.
#include "QrxTestDrawing.h"

#include "drawfiles/QrxWriter.h"
#include "platform/TextUtil.h"
#include "tasks/Procedure.h"

using namespace qrxtest;
using Plenwork::NotSpecified;
using Plenwork::TProcedure;
using testsupport::TempDir;

namespace {

std::string Doc(const std::string& body) { return "<?xml version=\"1.0\"?>\n<body>\n" + body + "</body>\n"; }

// The inner text starts on a line of its own and has to end with a line break, or the closing tag
// would share its last line.
std::string InProcedure(const std::string& inside)
{
    return "<tasks>\n<procedure name=\"p\" description=\"d\">\n" + inside + "</procedure>\n</tasks>\n";
}

// Each test gets a fresh fixture, so the drawing starts untouched and the folder is its own.
// Reading twice within one test would go into the same drawing.
class QrxProcedure : public testing::Test {
protected:
    std::string Read(const std::string& body, long* line = nullptr)
    {
        return ReadInto(drawing_, dir_.Write("test.qrx", Doc(body)), line);
    }
    // A missing index makes at() throw, and a task of another kind makes the reference cast throw,
    // so either fails the test instead of reading a wrong object.
    const TProcedure& Procedure(std::size_t index = 0) const
    {
        return dynamic_cast<const TProcedure&>(*drawing_.Tasks.at(index));
    }
    TDrawDocument drawing_;
    TempDir dir_;
};

// The lines of the text from the one holding first to the one holding last.
std::vector<std::string> Section(const std::string& text, const std::string& first, const std::string& last)
{
    // Only the first section is returned. It is empty if first never occurs, and runs to the end
    // of the text if last does not follow.
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& line : platform::SplitLines(text)) {
        if (line.find(first) != std::string::npos) in = true;
        if (in) out.push_back(line);
        // Tested after the line is stored and on the opening line too, so the closing line is
        // included and a section on a single line works.
        if (in && line.find(last) != std::string::npos) break;
    }
    return out;
}

} // namespace

TEST_F(QrxProcedure, WrittenWithEveryValueAndEmptyOnesAsOneBlank)
{
    drawing_.NewDrawing(1);
    auto p = std::make_unique<TProcedure>("Face & co", "top <face>", &drawing_);
    p->state = TTask::StateTranslated;
    p->toolNumber = 4;
    p->cutCond.feed = 250.5;
    p->cutCond.spindle = -1200;
    p->procedureNumber = 24;
    // The value left unspecified in the middle still counts: params_num is 3 and its place is held
    // by a param with one blank, which keeps -5.25 third.
    p->SetParams({10, NotSpecified, -5.25});
    drawing_.Tasks.push_back(std::move(p));
    const std::vector<std::string> expected = {
        "  <procedure name=\"Face &amp; co\" description=\"top &lt;face&gt;\">",
        "    <state>translated</state>",
        "    <tool>4</tool>",
        "    <cut_cond feed=\"250.5\" spindle=\"-1200\"/>",
        "    <type>24</type>",
        "    <params_num>3</params_num>",
        "    <param>10</param>",
        "    <param> </param>",
        "    <param>-5.25</param>",
        "  </procedure>",
    };
    EXPECT_EQ(Section(FormatQrxDrawing(drawing_), "<procedure", "</procedure>"), expected);
}

TEST_F(QrxProcedure, ReadBackAsWritten)
{
    drawing_.NewDrawing(1);
    auto p = std::make_unique<TProcedure>("P1", "", &drawing_);
    p->state = TTask::StateMarked;
    p->toolNumber = -1;
    // Zero is a procedure number of its own, distinct from the -1 that a procedure without a type
    // gets, so it must survive the round trip.
    p->procedureNumber = 0;
    // Real zeros stand beside one unspecified value, the ninth of twelve. Reading has to keep the
    // two apart.
    p->SetParams({0, 0, 200, 100, 0, 5, 20, 50, NotSpecified, -2, 5, 300});
    drawing_.Tasks.push_back(std::move(p));
    IdentifyTasks(drawing_);
    const std::string path = dir_.Write("saved.qrx", FormatQrxDrawing(drawing_));

    TDrawDocument again;
    ASSERT_EQ(ReadInto(again, path), "");
    again.FileName = drawing_.FileName;
    ASSERT_EQ(again.Tasks.size(), 1u);
    const auto& read = dynamic_cast<const TProcedure&>(*again.Tasks[0]);
    EXPECT_EQ(read.name, "P1");
    EXPECT_EQ(read.state, TTask::StateMarked);
    EXPECT_EQ(read.toolNumber, -1);
    EXPECT_EQ(read.procedureNumber, 0);
    // Procedure() is the original in drawing_. The comparison relies on NotSpecified being equal
    // to itself, which a NaN would not be.
    EXPECT_EQ(read.Params(), Procedure().Params());
    EXPECT_FALSE(read.PathBuilt());  // opening builds no path
    EXPECT_EQ(read.GetElementCount(), 0);
    EXPECT_EQ(FormatQrxDrawing(again), FormatQrxDrawing(drawing_));
}

TEST_F(QrxProcedure, EachProcedureHasItsOwnValuesEmptyWhereTheFileGivesNone)
{
    // Procedure a gives its type and params before cut_cond and tool, the reverse of what the
    // writer does, so the reader must not depend on that order.
    ASSERT_EQ(Read("<tasks>\n"
                   "<procedure name=\"a\"><type>24</type><params_num>4</params_num>"
                   "<param>1.500</param><param> </param><param></param><param>2</param>"
                   "<cut_cond feed=\"7\" spindle=\"8\"/><tool>3</tool></procedure>\n"
                   "<procedure name=\"b\"><params_num>3</params_num><param>9</param></procedure>\n"
                   "<procedure name=\"c\"><type>15</type></procedure>\n"
                   "</tasks>\n"),
              "");
    ASSERT_EQ(drawing_.Tasks.size(), 3u);
    // A blank param and an empty one each take a place, so the 2 lands at index 3.
    EXPECT_EQ(Procedure(0).Params(), (std::vector<double>{1.5, NotSpecified, NotSpecified, 2}));
    EXPECT_EQ(Procedure(0).toolNumber, 3);
    EXPECT_EQ(Procedure(0).cutCond.feed, 7);
    EXPECT_EQ(Procedure(0).cutCond.spindle, 8);
    // The count alone sets the length: 9 fills the first of three places and the rest stay
    // unspecified. Type and tool are not carried over from the procedure before, as they are
    // between entities.
    EXPECT_EQ(Procedure(1).Params(), (std::vector<double>{9, NotSpecified, NotSpecified}));
    EXPECT_EQ(Procedure(1).procedureNumber, -1);
    EXPECT_EQ(Procedure(2).ParamCount(), 0);
    EXPECT_EQ(Procedure(2).procedureNumber, 15);
    EXPECT_EQ(Procedure(2).toolNumber, -1);
}

TEST_F(QrxProcedure, AToolElsewhereIsPassedOverWithItsText)
{
    // The text x is no number, so reading the contour's tool as a procedure's would refuse the
    // file.
    ASSERT_EQ(Read("<tasks>\n<contour name=\"c\">\n<tool>x</tool>\n</contour>\n"
                   "<procedure name=\"p\">\n<tool>5</tool>\n</procedure>\n</tasks>\n"),
              "");
    ASSERT_EQ(drawing_.Tasks.size(), 2u);
    // The contour takes index 0 in the task list, which puts the procedure at 1.
    EXPECT_EQ(Procedure(1).toolNumber, 5);
}

TEST_F(QrxProcedure, RefusedWithTheirLine)
{
    const std::string invalid = "Invalid file format.";
    struct Case {
        const char* what;
        std::string inside;
        std::string message;
    };
    // The marker shares a line with the element that must be refused. Text that is no number is
    // quoted in the message, while a number out of range gets the general one. Type 257 is 256 +
    // 1: cut to a byte it would become 1 and pass as another procedure, so the range has to be
    // checked before the value is narrowed.
    const Case cases[] = {
        {"a param beyond the count", "<params_num>1</params_num>\n<param>1</param>\n<param>2</param><!--X-->\n",
         invalid},
        {"a param before params_num", "<param>1</param><!--X-->\n", invalid},
        {"a param after params_num 0", "<params_num>0</params_num>\n<param>1</param><!--X-->\n", invalid},
        {"a type past the procedures", "<type>34</type><!--X-->\n", invalid},
        {"a type that a byte turns into another", "<type>257</type><!--X-->\n", invalid},
        {"a type below -1", "<type>-2</type><!--X-->\n", invalid},
        {"a negative count", "<params_num>-1</params_num><!--X-->\n", invalid},
        {"a count past the bound", "<params_num>1001</params_num><!--X-->\n", invalid},
        {"a count that is no number", "<params_num>many</params_num><!--X-->\n", "'many' is not a valid integer value"},
        {"a value that is no number", "<params_num>1</params_num>\n<param>1,5</param><!--X-->\n",
         "'1,5' is not a valid floating point value"},
        {"an unknown state", "<state>done</state><!--X-->\n", invalid},
        {"a contour element inside", "<elements><!--X-->\n</elements>\n", invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new drawing for each case, so the empty task list at the end speaks for this file
        // alone.
        TDrawDocument drawing;
        const std::string text = Doc(InProcedure(c.inside));
        long line = 0;
        EXPECT_EQ(ReadInto(drawing, dir_.Write("bad.qrx", text), &line), c.message);
        EXPECT_EQ(line, MarkedLine(text));
        // The procedure was already open when the error came, yet it must not remain in the
        // drawing half read.
        EXPECT_TRUE(drawing.Tasks.empty());
    }
}
