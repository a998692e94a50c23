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
#include "tests/tasks/SharedProgramDrawing.h"
#include "tests/tasks/TaskListFixture.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using sharedtexts::Drawing;
using tasklisttest::BlockTask;
using tasklisttest::Lines;
using testsupport::MessageScript;

namespace {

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

// Drawings of one file name in other folders, or of a name that differs in
// its letters only, are two drawings: each translation leaves the other's
// texts where they stand, those that read alike too, and asks before it
// takes a text under a name both give a task.
TEST_F(SharedProgramTexts, DrawingsOfOneFileNameInOtherFoldersAreOtherWriters)
{
    const Lines frame = Text();
    const auto fill = [](Drawing& drawing, const std::string& prefix, const std::string& speed) {
        drawing.Block(prefix + "Start", {"G90", "M03 S" + speed});
        drawing.Block(prefix + "Square", {"G01 X10. Y0. F300", "G01 X10. Y10."});
        drawing.Block(prefix + "Pocket1", {"G01 Z-2.", "G01 X5. Y5."});
        drawing.Block(prefix + "Stop", {"M05"});
    };
    for (const char* second : {"/d2/Plate.qrx", "/d2/PLATE.QRX", "/d1/PLATE.QRX"}) {
        SCOPED_TRACE(second);
        progedit_test::SetLines(program, frame);
        Drawing d1("/d1/Plate.qrx", program, lang), d2(second, program, lang);
        fill(d1, "", "1000");
        fill(d2, "B", "1000");
        MessageScript defaults;
        d1.list.TranslateAllTasks();
        d2.list.TranslateAllTasks();
        EXPECT_EQ(defaults.Texts(), Lines{});
        ExpectOwnTextsOnce(d1);
        ExpectOwnTextsOnce(d2);
    }
    for (const char* second : {"/d2/Plate.qrx", "/d2/PLATE.QRX"}) {
        SCOPED_TRACE(std::string(second) + ", tasks of the same names");
        progedit_test::SetLines(program, frame);
        Drawing d1("/d1/Plate.qrx", program, lang), d2(second, program, lang);
        fill(d1, "", "1000");
        fill(d2, "", "2000");
        d1.list.TranslateAllTasks();
        const Lines written = Text();
        MessageScript defaults;
        d2.list.TranslateAllTasks();
        ASSERT_EQ(defaults.Texts().size(), 1u);
        std::string list;
        for (const char* name : {"Start", "Square", "Pocket1", "Stop"})
            list += (list.empty() ? "" : ", ") + platform::Format(platform::LoadStr(1547).c_str(), name, "Plate.qrx");
        EXPECT_EQ(defaults.Texts().front(), platform::Format(platform::LoadStr(1546).c_str(), list.c_str()));
        EXPECT_EQ(Text(), written);
        for (const auto& task : d2.document.Tasks) EXPECT_NE(task->state, TTask::StateTranslated) << task->name;
    }
}

// A drawing that has no drawing file of its own, new and never saved or read
// from a DXF file, is a drawing of its own too: its task of a name that
// another drawing's text has does not take that text without asking.
TEST_F(SharedProgramTexts, AnUntitledDrawingOrOneReadFromADxfFileIsAWriterOfItsOwn)
{
    const Lines frame = Text();
    struct Case {
        const char* file;
        bool untitled;
    };
    for (const Case& c : {Case{"Drawing1.qrx", true}, Case{"/plates/Plate.dxf", false}}) {
        SCOPED_TRACE(c.file);
        progedit_test::SetLines(program, frame);
        Drawing mix("/plates/mix.qrx", program, lang), other(c.file, program, lang);
        other.document.Untitled = c.untitled;
        mix.Block("Start", {"G90", "M03 S1000"});
        other.Block("Start", {"M08"});
        mix.list.TranslateAllTasks();
        const Lines written = Text();
        MessageScript defaults;
        other.list.TranslateAllTasks();
        EXPECT_EQ(defaults.Texts(),
                  Lines{platform::Format(
                      platform::LoadStr(1546).c_str(),
                      platform::Format(platform::LoadStr(1547).c_str(), "Start", "mix.qrx").c_str())});
        EXPECT_EQ(Text(), written);
        EXPECT_NE(other.document.Tasks[0]->state, TTask::StateTranslated);
        // Its own texts it writes, and leaves mix.qrx's alone.
        other.Block("Coolant", {"M08"});
        other.rows.selected = 1;
        other.list.TranslateTask();
        mix.list.TranslateAllTasks();
        const Lines both = Text();
        EXPECT_EQ(std::count(both.begin(), both.end(), "(^Task Start: Coolant^)"), 1);
        ExpectOwnTextsOnce(mix);
    }
}

// A text the program records as this drawing's that no task of the drawing
// claims any longer (its task renamed and written anew since, while the
// drawing wrote into another program) is the drawing's own stale text: Yes,
// the default, takes it out, also where a new task took its name since (the
// record names the task it is of, and the question says whose it is not). A
// text the program records as no drawing's stays by default, and so does
// one under the name of a task of the drawing that a record of before tasks
// had identities names (a task whose translation the drawing may have
// forgotten, closed unsaved).
TEST_F(SharedProgramTexts, ADrawingsOwnTextNoTaskClaimsIsRemovedByDefault)
{
    const Lines frame = Text();
    struct Case {
        const char* what;
        bool recorded;
        bool taskOfItsName;
        bool recordOfTheTask;  // the record names the task, not the text's name alone
    };
    const Case cases[] = {{"recorded as the drawing's", true, false, true},
                          {"recorded as no drawing's", false, false, true},
                          {"under the name of a task not translated", true, true, true},
                          {"under the name of a task not translated, an older record", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        progedit_test::SetLines(program, frame);
        Drawing mix("/plates/mix.qrx", program, lang);
        mix.Block("Start", {"G90", "M03 S1000"});
        mix.Blocks("Square", 2);
        mix.list.TranslateAllTasks();
        for (unsigned line = program.LineCount(); line-- > 0;) {
            auto record = ReadTextRecordLine(program, program.LineText(line));
            if (!record || record->name != "Start") continue;
            if (!c.recorded) {
                program.CaretLine = line;
                program.DeleteLine();
            } else if (!c.recordOfTheTask) {
                record->task.clear();
                program.ReplaceAt(1, line, static_cast<unsigned>(program.LineText(line).size()),
                                  TextRecordLine(program, *record));
            }
        }
        // Renamed and written anew in another program: this one still
        // holds its old text.
        auto& start = static_cast<TCodeBlock&>(*mix.document.Tasks[0]);
        start.name = "Head";
        start.lines = {"G90", "M03 S1200"};
        start.writtenName.clear();
        if (c.taskOfItsName) mix.Block("Start", {"G90", "M03 S800"});
        MessageScript defaults;
        mix.rows.selected = 0;
        mix.list.TranslateTask();
        const int question = c.recorded && c.taskOfItsName && c.recordOfTheTask ? 1743 : 1540;
        ASSERT_EQ(defaults.Texts(), Lines{platform::Format(platform::LoadStr(question).c_str(), "\"Start\"")});
        const bool removed = c.recorded && (!c.taskOfItsName || c.recordOfTheTask);
        EXPECT_EQ(platform::DefaultButton(defaults.Requests().front().flags), removed ? platform::IDYES : platform::IDNO);
        const Lines text = Text();
        EXPECT_EQ(std::count(text.begin(), text.end(), "(^Task Start: Start^)"), removed ? 0 : 1);
        EXPECT_EQ(std::count(text.begin(), text.end(), "M03 S1000"), removed ? 0 : 1);
        EXPECT_EQ(std::count(text.begin(), text.end(), "(^Task Start: Head^)"), 1);
        // The new task of the old text's name has written none.
        if (removed && !c.taskOfItsName) ExpectOwnTextsOnce(mix);
    }
}

// A drawing saved under another name is the same drawing: its texts stay its
// own, whether its program's records were renamed with it (the program open
// at the save) or not (closed, or not saved after it), also a text that
// stands under the name its task had before a rename the program never
// kept. Two new drawings of one untitled name are two drawings all the same.
TEST_F(SharedProgramTexts, ADrawingSavedUnderAnotherNameKeepsItsTexts)
{
    const Lines frame = Text();
    for (const bool recordsRenamed : {true, false}) {
        SCOPED_TRACE(recordsRenamed ? "records renamed" : "records as they were");
        progedit_test::SetLines(program, frame);
        Drawing mix("/plates/mix.qrx", program, lang);
        mix.Block("Start", {"G90", "M03 S1000"});
        mix.Blocks("Square", 2);
        mix.Blocks("Pocket1", 3);
        mix.list.TranslateAllTasks();
        // Square renamed Outline in the drawing; the program kept its name.
        TTask& square = *mix.document.Tasks[1];
        square.name = "Outline";
        square.writtenName = "Square";
        const std::string old = mix.document.FileName;
        mix.document.Rename("/parts/new.qrx");
        if (recordsRenamed) RenameRecordedDrawing(program, old, mix.document);
        MessageScript none;
        mix.list.TranslateAllTasks();
        EXPECT_EQ(none.Texts(), Lines{});
        ExpectOwnTextsOnce(mix);
        const Lines text = Text();
        EXPECT_EQ(std::count(text.begin(), text.end(), "(^Task Start: Square^)"), 0);
        for (const TTextRecord& record : TextRecords(program)) EXPECT_EQ(record.drawing, "new.qrx") << record.name;
    }
    // New drawings: each has an identity of its own.
    progedit_test::SetLines(program, frame);
    Drawing first("Drawing1.qrx", program, lang), second("Drawing1.qrx", program, lang);
    first.document.NewDrawing(1);
    second.document.NewDrawing(1);
    first.Block("Start", {"M08"});
    second.Block("Start", {"M09"});
    first.list.TranslateAllTasks();
    MessageScript defaults;
    second.list.TranslateAllTasks();
    const std::string named = platform::Format(platform::LoadStr(1547).c_str(), "Start", "Drawing1.qrx");
    EXPECT_EQ(defaults.Texts(), Lines{platform::Format(platform::LoadStr(1546).c_str(), named.c_str())});
}
