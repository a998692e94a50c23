// Two drawings naming one program file, their task lists writing into one
// program without windows: each translation writes its own drawing's texts
// and leaves the other drawing's alone, although the code blocks of both read
// alike (G90 M03 S1000, M05): the program records which drawing wrote each
// text. Tasks of one name in both are told apart by that record: a
// translation says so before it takes the other drawing's text.
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/CodeBlock.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTextRecord.h"
#include "tasks/TranslateOptions.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/tasks/TaskListFixture.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using tasklisttest::BlockTask;
using tasklisttest::Lines;
using testsupport::MessageScript;

namespace {

// One drawing's list on the program both drawings share.
class Drawing : public TTaskListHost {
public:
    Drawing(const std::string& file, ProgEdit::TProgramEditModel& program, const TLangDefFile& lang)
        : program_(program), lang_(lang)
    {
        document.FileName = file;
        list.SetTasks(&document.Tasks, -1);
    }
    ~Drawing() { list.SetTasks(nullptr, -1); }

    void Block(const std::string& name, std::vector<std::string> lines)
    {
        auto block = std::make_unique<TCodeBlock>(name, "", &lang_);
        block->lines = std::move(lines);
        list.AddTask(std::move(block), -1);
    }
    void Blocks(const std::string& name, int count) { list.AddTask(std::make_unique<BlockTask>(name, count), -1); }

    TDrawDocument* GetActiveDrawing() override { return &document; }
    ProgEdit::TProgramEditModel* GetActiveEditor() override { return &program_; }
    void OpenProgramForTranslation() override {}
    void OpenNamedProgram() override {}
    const TLangDefFile& LangDef() override { return lang_; }
    const TTranslateOptions& TaskOptions() override { return options_; }
    bool AutoBlockNumbers() override { return false; }
    void SetProgress(int) override {}

    TDrawDocument document;
    tasklisttest::Rows rows;
    TTaskList list{rows, this};

private:
    ProgEdit::TProgramEditModel& program_;
    const TLangDefFile& lang_;
    TTranslateOptions options_;
};

class SharedProgramTexts : public testing::Test {
protected:
    SharedProgramTexts()
    {
        program.SetLangDefFile(&lang);
        program.SetClipboard(&clipboard);
        progedit_test::SetLines(program, {"(Program created by Torvane Plenwork)", "%", "(^Initial Settings^)", "G90",
                                          "G21", "(^End of Initial Settings^)", "M30"});
    }

    Lines Text() const { return progedit_test::LinesOf(program); }

    // The drawing's texts each once, whole and in its list's order, one
    // after the other.
    void ExpectOwnTextsOnce(Drawing& drawing)
    {
        const Lines text = Text();
        std::vector<std::size_t> at;
        for (const auto& task : drawing.document.Tasks) {
            SCOPED_TRACE(task->name);
            const std::string start = "(^Task Start: " + task->name + "^)";
            EXPECT_EQ(std::count(text.begin(), text.end(), start), 1);
            EXPECT_EQ(std::count(text.begin(), text.end(), "(^Task End: " + task->name + "^)"), 1);
            at.push_back(static_cast<std::size_t>(std::find(text.begin(), text.end(), start) - text.begin()));
        }
        EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
        // Nothing of the other drawing's between them.
        for (std::size_t i = 1; i < at.size(); ++i) {
            const auto between = std::find(text.begin() + static_cast<long>(at[i - 1]), text.end(),
                                           "(^Task End: " + drawing.document.Tasks[i - 1]->name + "^)");
            EXPECT_EQ(static_cast<std::size_t>(between - text.begin()) + 1, at[i]) << drawing.document.Tasks[i]->name;
        }
    }

    TLangDefFile lang;
    progedit_test::FakeClipboard clipboard;
    ProgEdit::TProgramEditModel program;
};

} // namespace

TEST_F(SharedProgramTexts, EachDrawingsTranslationLeavesTheOthersTextsAlone)
{
    Drawing a("/plates/A.qrx", program, lang), b("/plates/B.qrx", program, lang);
    a.Block("Start", {"G90 M03 S1000"});
    a.Blocks("ContourA", 3);
    a.Block("Stop", {"M05"});
    b.Block("BStart", {"G90 M03 S1000"});
    b.Blocks("ContourB", 2);
    b.Block("BStop", {"M05"});
    // A, B, A, B: every question answered by its default button.
    MessageScript defaults;
    for (Drawing* drawing : {&a, &b, &a, &b}) {
        SCOPED_TRACE(drawing->document.FileName);
        drawing->list.TranslateAllTasks();
        for (Drawing* each : {&a, &b}) {
            if (each == &b && drawing == &a && b.document.Tasks[0]->state != TTask::StateTranslated) continue;
            ExpectOwnTextsOnce(*each);
        }
    }
    // Another drawing's texts are its own: no question asks about them.
    EXPECT_EQ(defaults.Texts(), Lines{});
    // One by one too.
    for (Drawing* drawing : {&b, &a})
        for (int row = 0; row < 3; ++row) {
            drawing->rows.selected = row;
            drawing->list.TranslateTask();
        }
    ExpectOwnTextsOnce(a);
    ExpectOwnTextsOnce(b);
    EXPECT_EQ(defaults.Texts(), Lines{});
    // The program says whose each text is.
    std::vector<std::string> records;
    for (const TTextRecord& record : TextRecords(program)) records.push_back(record.drawing + ": " + record.name);
    EXPECT_EQ(records, (Lines{"A.qrx: ContourA", "A.qrx: Start", "A.qrx: Stop", "B.qrx: BStart", "B.qrx: BStop",
                              "B.qrx: ContourB"}));
}

// A text that repeats a task's own, which the program records as no
// drawing's (written before the records were, or by hand), may be another
// drawing's: the question says so, and its default keeps it. The other
// drawing's recorded texts are not asked about.
TEST_F(SharedProgramTexts, ARepeatTheProgramRecordsAsNoDrawingsIsKeptByDefault)
{
    Drawing a("/plates/A.qrx", program, lang), b("/plates/B.qrx", program, lang);
    a.Block("Start", {"G90 M03 S1000"});
    b.Block("BStart", {"G90 M03 S1000"});
    b.list.TranslateAllTasks();
    // Its record gone: the program no longer says whose it is.
    for (unsigned line = program.LineCount(); line-- > 0;)
        if (ReadTextRecordLine(program, program.LineText(line))) {
            program.CaretLine = line;
            program.DeleteLine();
        }
    for (const int answer : {0, static_cast<int>(platform::IDYES)}) {
        SCOPED_TRACE(answer == 0 ? "default" : "Yes");
        MessageScript script;
        if (answer != 0) script.Answer(answer);
        a.list.TranslateAllTasks();
        const std::string repeat = platform::Format(platform::LoadStr(1544).c_str(), "\"BStart\"", "Start");
        ASSERT_EQ(script.Texts(), Lines{platform::Format(platform::LoadStr(1545).c_str(), repeat.c_str())});
        EXPECT_EQ(platform::DefaultButton(script.Requests().front().flags), platform::IDNO);
        const Lines text = Text();
        EXPECT_EQ(std::count(text.begin(), text.end(), "(^Task Start: BStart^)"), answer == 0 ? 1 : 0);
        EXPECT_EQ(std::count(text.begin(), text.end(), "(^Task Start: Start^)"), 1);
    }
}

// Tasks of one name in two drawings: their markers read alike. The program
// records the text as the drawing's that wrote it; the other drawing's
// translation says so, and by default leaves that text and the task alone.
// Yes takes the text over for the drawing translating.
TEST_F(SharedProgramTexts, ATaskOfTheOtherDrawingsNameIsToldBeforeItsTextIsTaken)
{
    Drawing a("/plates/A.qrx", program, lang), b("/plates/B.qrx", program, lang);
    a.Blocks("Contour1", 3);
    b.Block("BStart", {"G90 M03 S1000"});
    b.Blocks("Contour1", 2);
    a.list.TranslateAllTasks();
    const Lines aText = {"(^Task Start: Contour1^)", "Contour1 1", "Contour1 2", "Contour1 3",
                         "(^Task End: Contour1^)"};
    const auto holds = [&](const Lines& part) {
        const Lines text = Text();
        return std::search(text.begin(), text.end(), part.begin(), part.end()) != text.end();
    };
    ASSERT_TRUE(holds(aText));
    const std::string asked = platform::Format(
        platform::LoadStr(1546).c_str(),
        platform::Format(platform::LoadStr(1547).c_str(), "Contour1", "A.qrx").c_str());
    {
        MessageScript defaults;
        b.list.TranslateAllTasks();
        ASSERT_EQ(defaults.Texts(), Lines{asked});
        EXPECT_EQ(platform::DefaultButton(defaults.Requests().front().flags), platform::IDNO);
    }
    // A's text stays; B's task is not written, its other one is.
    EXPECT_TRUE(holds(aText));
    EXPECT_EQ(b.document.Tasks[1]->state, TTask::StateNotMarked);
    EXPECT_EQ(b.document.Tasks[0]->state, TTask::StateTranslated);
    // A translated again is A's text still, and asks nothing.
    {
        MessageScript none;
        a.list.TranslateAllTasks();
        EXPECT_EQ(none.Texts(), Lines{});
        EXPECT_TRUE(holds(aText));
    }
    {
        MessageScript yes({platform::IDYES});
        b.rows.selected = 1;
        b.list.TranslateTask();
        ASSERT_EQ(yes.Texts(), Lines{asked});
    }
    const Lines bText = {"(^Task Start: Contour1^)", "Contour1 1", "Contour1 2", "(^Task End: Contour1^)"};
    EXPECT_TRUE(holds(bText));
    EXPECT_FALSE(holds(aText));
    EXPECT_EQ(b.document.Tasks[1]->state, TTask::StateTranslated);
    // Now it is B's that A's translation would take.
    MessageScript no({platform::IDNO});
    a.list.TranslateAllTasks();
    EXPECT_EQ(no.Texts(), Lines{platform::Format(
                              platform::LoadStr(1546).c_str(),
                              platform::Format(platform::LoadStr(1547).c_str(), "Contour1", "B.qrx").c_str())});
    EXPECT_TRUE(holds(bText));
}
