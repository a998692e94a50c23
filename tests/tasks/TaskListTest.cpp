// The task list without windows: its rows and status line, translation into
// the program (where each text goes, again and in runs), marking, deleting
// and moving tasks with their texts, and task names.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/CodeBlock.h"
#include "tasks/NcOutput.h"
#include "tasks/TaskList.h"
#include "tasks/TaskNames.h"
#include "tasks/TaskText.h"
#include "tasks/TaskTextRecord.h"
#include "tasks/TranslateOptions.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/tasks/TaskListFixture.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using tasklisttest::BlockTask;
using tasklisttest::Host;
using tasklisttest::Lines;
using tasklisttest::Rows;
using testsupport::MessageScript;

namespace {

class TaskListTest : public ::testing::Test {
protected:
    void SetUp() override { list.SetTasks(&host.drawing.Tasks, -1); }

    BlockTask* Add(const std::string& name, int blocks, int8_t kind = TTask::KindCodeBlock)
    {
        auto task = std::make_unique<BlockTask>(name, blocks, kind);
        BlockTask* added = task.get();
        list.AddTask(std::move(task), -1);
        return added;
    }
    // No tasks, no program; then the task and "B" (one block) translated.
    BlockTask* TranslatedAnew(const std::string& name, int blocks)
    {
        host.drawing.Tasks.clear();
        list.SetTasks(&host.drawing.Tasks, -1);
        host.programOpen = false;
        BlockTask* task = Add(name, blocks);
        Add("B", 1);
        list.TranslateAllTasks();
        return task;
    }
    void Select(int row) { rows.selected = row; }
    Lines Text() const { return progedit_test::LinesOf(host.editor); }
    // The program without the records of its texts' writers.
    Lines Unrecorded() const
    {
        Lines lines;
        for (const std::string& line : Text())
            if (!ReadTextRecordLine(host.editor, line)) lines.push_back(line);
        return lines;
    }
    Lines Names() const
    {
        Lines names;
        for (const auto& task : host.drawing.Tasks) names.push_back(task->name);
        return names;
    }
    // The frame around the tasks' texts.
    static Lines Program(const Lines& body)
    {
        Lines lines = {"(Program created by Torvane Plenwork)", "%", "(^Initial Settings^)", "G90", "G21",
                       "(^End of Initial Settings^)"};
        lines.insert(lines.end(), body.begin(), body.end());
        lines.push_back("M02");
        return lines;
    }
    static Lines TaskText(const std::string& name, int blocks)
    {
        Lines lines = {"(^Task Start: " + name + "^)"};
        for (int i = 1; i <= blocks; ++i) lines.push_back(name + " " + std::to_string(i));
        lines.push_back("(^Task End: " + name + "^)");
        return lines;
    }
    static Lines Join(std::initializer_list<Lines> parts)
    {
        Lines all;
        for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    Host host;
    Rows rows;
    TTaskList list{rows, &host};
};

} // namespace

TEST_F(TaskListTest, RowsFollowTheArrayAndTheStatusLineCountsThreeKinds)
{
    EXPECT_EQ(rows.status, "0 contour(s); 0 pocket(s); 0 procedure(s)");
    Add("Block1", 1);
    Add("Pocket1", 1, TTask::KindPocket);
    Add("Procedure1", 1, TTask::KindProcedure);
    Add("Procedure2", 1, TTask::KindProcedure);
    Add("Mesh1", 1, TTask::KindMeshTask);
    // Code blocks and mesh tasks are counted nowhere.
    EXPECT_EQ(rows.status, "0 contour(s); 1 pocket(s); 2 procedure(s)");
    EXPECT_EQ(rows.captions, (Lines{"Block1", "Pocket1", "Procedure1", "Procedure2", "Mesh1"}));
    EXPECT_EQ(rows.images, (std::vector<int>{9, 6, 3, 3, 12}));
    // A new task goes in where asked and its row is selected.
    list.AddTask(std::make_unique<BlockTask>("Inserted", 1), 1);
    EXPECT_EQ(rows.captions[1], "Inserted");
    EXPECT_EQ(rows.selected, 1);
    EXPECT_EQ(list.FindTask("Procedure2"), 4);
    EXPECT_EQ(list.FindTask("procedure2"), -1);

    // Another drawing's tasks replace the rows and the counts.
    TTaskArray other;
    other.push_back(std::make_unique<BlockTask>("P", 1, TTask::KindPocket));
    list.SetTasks(&other, 0);
    EXPECT_EQ(rows.captions, Lines{"P"});
    EXPECT_EQ(rows.selected, 0);
    EXPECT_EQ(rows.status, "0 contour(s); 1 pocket(s); 0 procedure(s)");
    list.SetTasks(nullptr, -1);
    EXPECT_TRUE(rows.captions.empty());
    EXPECT_EQ(rows.status, "0 contour(s); 0 pocket(s); 0 procedure(s)");
    list.TranslateAllTasks();  // no array: nothing happens
    EXPECT_EQ(host.translationOpenings, 0);
}

TEST_F(TaskListTest, FirstTaskGoesAfterTheInitialSettingsOnALineOfItsOwn)
{
    BlockTask* a = Add("A", 2);
    host.drawing.SetModified(false);
    list.TranslateTask();
    EXPECT_EQ(host.translationOpenings, 1);
    EXPECT_EQ(Text(), Program(TaskText("A", 2)));
    EXPECT_EQ(a->state, TTask::StateTranslated);
    EXPECT_EQ(rows.images[0], 11);
    EXPECT_TRUE(host.drawing.IsModified());
    ASSERT_FALSE(host.progress.empty());
    EXPECT_EQ(host.progress.back(), 100);
}

TEST_F(TaskListTest, TranslatingAgainReplacesTheOldText)
{
    Add("A", 2);
    Add("B", 1);
    Select(1);
    list.TranslateTask();
    Select(0);
    list.TranslateTask();
    // A goes before B, which is not translated... into the list order.
    EXPECT_EQ(Text(), Program(Join({TaskText("A", 2), TaskText("B", 1)})));
    list.TranslateTask();
    list.TranslateTask();
    EXPECT_EQ(Text(), Program(Join({TaskText("A", 2), TaskText("B", 1)})));
    Select(1);
    list.TranslateTask();
    EXPECT_EQ(Text(), Program(Join({TaskText("A", 2), TaskText("B", 1)})));
}

// Whatever its state says and whatever name its markers carry, a task's old
// text goes before it is written again: after a rename that did not reach
// the program (its text still under the old name), and after a state
// change that left its text in the program, and with a copy of its text
// made by hand further down. Each translate command leaves one text of the
// task, under its name.
TEST_F(TaskListTest, ATranslationNeverLeavesATasksTextTwice)
{
    enum Command { One, Marked, All };
    struct Case {
        const char* what;
        Command command;
        bool renamed;
        int8_t state;
        bool copied = false;
    };
    const Case cases[] = {
        {"renamed, Translate Task", One, true, TTask::StateTranslated},
        {"renamed, Translate Marked", Marked, true, TTask::StateMarked},
        {"renamed, Translate All", All, true, TTask::StateTranslated},
        {"state left, Translate Task", One, false, TTask::StateNotMarked},
        {"state left, Translate Marked", Marked, false, TTask::StateMarked},
        {"state left, Translate All", All, false, TTask::StateNotMarked},
        {"copied, Translate Task", One, false, TTask::StateTranslated, true},
        {"copied, Translate Marked", Marked, false, TTask::StateMarked, true},
        {"copied, Translate All", All, false, TTask::StateTranslated, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockTask* turn = TranslatedAnew("Turn part", 2);
        if (c.copied) {
            // The copy below B's text, before the program's end.
            Lines text = Text();
            const Lines copy = TaskText("Turn part", 2);
            text.insert(text.end() - 1, copy.begin(), copy.end());
            progedit_test::SetLines(host.editor, text);
            ASSERT_EQ(Text(), Program(Join({TaskText("Turn part", 2), TaskText("B", 1), copy})));
        }
        if (c.renamed) turn->name = "Turn C";
        turn->state = c.state;
        Select(0);
        switch (c.command) {
        case One: list.TranslateTask(); break;
        case Marked: list.TranslateMarkedTasks(); break;
        case All: list.TranslateAllTasks(); break;
        }
        EXPECT_EQ(Text(), Program(Join({TaskText(turn->name, 2), TaskText("B", 1)})));
        EXPECT_EQ(turn->state, TTask::StateTranslated);
    }
}

// The name a task's text was written under belongs to another task once
// that task goes by it: its text is that task's, and stays.
TEST_F(TaskListTest, AnOldNameAnotherTaskNowHasKeepsItsText)
{
    BlockTask* a = Add("A", 2);
    BlockTask* b = Add("B", 1);
    list.TranslateAllTasks();
    // Both renamed in place, the markers following: A to X, then B to A.
    a->name = "X";
    RenameTaskText(host.editor, host.drawing.Tasks, *a, "A", "X");
    b->name = "A";
    RenameTaskText(host.editor, host.drawing.Tasks, *b, "B", "A");
    Select(0);
    list.TranslateTask();
    Lines bText = TaskText("B", 1);
    bText.front() = "(^Task Start: A^)";
    bText.back() = "(^Task End: A^)";
    EXPECT_EQ(Text(), Program(Join({TaskText("X", 2), bText})));
}

// A task renamed while its program file missed the rename (the drawing
// opened again): its text stands under the name it was written under, and
// every command that looks for the task's text finds it there.
TEST_F(TaskListTest, EveryCommandFindsATextUnderTheNameItWasWrittenUnder)
{
    struct Case {
        const char* what;
        std::function<void()> command;
        Lines names, text;  // after the command
    };
    const Lines a = TaskText("A", 2), b = TaskText("B", 1);
    Lines aAsX = a;
    aAsX.front() = "(^Task Start: X^)";
    aAsX.back() = "(^Task End: X^)";
    const Case cases[] = {
        {"moving it down", [&] { Select(0), list.MoveTaskDown(); }, {"B", "X"}, Program(Join({b, a}))},
        {"moving the next one up", [&] { Select(1), list.MoveTaskUp(); }, {"B", "X"}, Program(Join({b, a}))},
        {"deleting it", [&] { Select(0), list.DeleteTask(); }, {"B"}, Program(b)},
        {"marking it", [&] { Select(0), list.MarkTask(); }, {"X", "B"}, Program(b)},
        // The next task's text goes after it, and the translation gives it
        // its task's name.
        {"translating the next one",
         [&] {
             host.editor.DeleteTask("B", 0, false);
             Select(1), list.TranslateTask();
         },
         {"X", "B"}, Program(Join({aAsX, b}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockTask* renamed = TranslatedAnew("A", 2);
        renamed->name = "X";
        MessageScript yes({platform::IDYES, platform::IDYES});
        c.command();
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Text(), c.text);
    }
}

// After Add Block Numbers every marker stands on a numbered line: a task
// translated again still replaces its own text where it stood.
TEST_F(TaskListTest, ANumberedProgramIsTranslatedAgainInPlace)
{
    Add("A", 2);
    Add("B", 1);
    list.TranslateAllTasks();
    host.editor.AddSpaces = true;
    host.editor.AddBlockNumbers(10, 10);
    ASSERT_EQ(Text().front(), "N10 (Program created by Torvane Plenwork)");
    Select(0);
    list.TranslateTask();
    EXPECT_EQ(Text(), (Lines{"N10 (Program created by Torvane Plenwork)", "%", "N20 (^Initial Settings^)", "N30 G90",
                             "N40 G21", "N50 (^End of Initial Settings^)", "(^Task Start: A^)", "A 1", "A 2",
                             "(^Task End: A^)", "N100 (^Task Start: B^)", "N110 B 1", "N120 (^Task End: B^)",
                             "N130 M02"}));
}

TEST_F(TaskListTest, TextOfAnEarlierTaskDeletedByHandFallsBackToTheNextOneFound)
{
    Add("A", 1);
    Add("B", 1);
    Add("C", 1);
    list.TranslateAllTasks();
    // B's text is gone from the program; C is placed after A.
    host.editor.DeleteTask("B", 0, false);
    host.editor.DeleteTask("C", 0, false);
    Select(2);
    list.TranslateTask();
    EXPECT_EQ(Text(), Program(Join({TaskText("A", 1), TaskText("C", 1)})));
    // With no earlier text at all it follows the initial settings.
    host.editor.DeleteTask("A", 0, false);
    host.editor.DeleteTask("C", 0, false);
    list.TranslateTask();
    EXPECT_EQ(Text(), Program(TaskText("C", 1)));
}

TEST_F(TaskListTest, TranslateAllWritesTheTasksInListOrderWithOneProgressRun)
{
    Add("A", 20);
    Add("B", 5);
    Add("C", 25);
    Select(1);
    list.TranslateTask();  // B first, alone
    host.progress.clear();
    list.TranslateAllTasks();
    EXPECT_EQ(Text(), Program(Join({TaskText("A", 20), TaskText("B", 5), TaskText("C", 25)})));
    for (const auto& task : host.drawing.Tasks) EXPECT_EQ(task->state, TTask::StateTranslated);
    // One bar from 0 to 100 over all three: never backwards.
    ASSERT_FALSE(host.progress.empty());
    for (std::size_t i = 1; i + 1 < host.progress.size(); ++i) EXPECT_LE(host.progress[i - 1], host.progress[i]);
    EXPECT_EQ(host.progress.back(), 100);
    EXPECT_EQ(std::count(host.progress.begin(), host.progress.end(), 40), 2);  // A's end: once by the task, once by the run
}

TEST_F(TaskListTest, TranslateMarkedWritesOnlyTheMarkedOnes)
{
    Add("A", 1);
    Add("B", 1);
    Add("C", 1);
    for (int row : {0, 2}) {
        Select(row);
        list.MarkTask();
    }
    EXPECT_EQ(rows.images, (std::vector<int>{10, 9, 10}));
    list.TranslateMarkedTasks();
    EXPECT_EQ(Text(), Program(Join({TaskText("A", 1), TaskText("C", 1)})));
    EXPECT_EQ(host.drawing.Tasks[1]->state, TTask::StateNotMarked);
    // B goes between them.
    Select(1);
    list.MarkTask();
    list.TranslateMarkedTasks();
    EXPECT_EQ(Text(), Program(Join({TaskText("A", 1), TaskText("B", 1), TaskText("C", 1)})));
}

TEST_F(TaskListTest, EmptyTasksGiveATotalOfOne)
{
    Add("A", 0);
    Add("B", 0);
    list.TranslateAllTasks();
    EXPECT_EQ(host.progress, (std::vector<int>{0, 0, 100}));
    EXPECT_EQ(Text(), Program(Join({TaskText("A", 0), TaskText("B", 0)})));
}

TEST_F(TaskListTest, MarkingATranslatedTaskRemovesItsTextWhenConfirmed)
{
    Add("A", 1);
    Add("B", 1);
    list.TranslateAllTasks();
    Select(0);
    {
        MessageScript no({platform::IDNO});
        list.MarkTask();
        ASSERT_EQ(no.Texts().size(), 1u);
        EXPECT_EQ(no.Texts()[0], platform::LoadStr(258));
    }
    EXPECT_EQ(host.drawing.Tasks[0]->state, TTask::StateTranslated);
    EXPECT_EQ(Text(), Program(Join({TaskText("A", 1), TaskText("B", 1)})));
    {
        MessageScript yes({platform::IDYES});
        list.MarkTask();
    }
    EXPECT_EQ(host.drawing.Tasks[0]->state, TTask::StateMarked);
    EXPECT_EQ(Text(), Program(TaskText("B", 1)));
    list.MarkTask();
    EXPECT_EQ(host.drawing.Tasks[0]->state, TTask::StateNotMarked);

    // With the prompt off no question is asked.
    host.options.PromptDeleteTranslation = false;
    Select(1);
    MessageScript none;
    list.MarkTask();
    EXPECT_TRUE(none.Texts().empty());
    EXPECT_EQ(host.drawing.Tasks[1]->state, TTask::StateMarked);
    EXPECT_EQ(Text(), Program({}));
}

TEST_F(TaskListTest, MarkAndDeleteLeaveTheTextAloneWithoutAProgramWindow)
{
    Add("A", 1);
    host.drawing.Tasks[0]->state = TTask::StateTranslated;
    Select(0);
    MessageScript yes({platform::IDYES});
    list.MarkTask();
    EXPECT_FALSE(host.programOpen);
    EXPECT_EQ(host.drawing.Tasks[0]->state, TTask::StateMarked);
}

TEST_F(TaskListTest, DeleteAsksFirstRemovesTheTextAndGivesTheEntitiesBack)
{
    host.drawing.NewDrawing(1);
    TGeomEntity* line =
        host.drawing.AddEntity(std::make_unique<TLineEntity>(0, 0, 0, 10, 0, 0), host.drawing.Layers[0].get(), false);
    auto contour = std::make_unique<TContour>("Contour1", "", &host.lang, &host.drawing);
    ASSERT_TRUE(contour->AddEntity(line, false, true, true));
    contour->RegisterEntities();
    EXPECT_EQ(line->useCount, 1);
    list.AddTask(std::move(contour), -1);
    Add("B", 1);
    EXPECT_EQ(rows.status, "1 contour(s); 0 pocket(s); 0 procedure(s)");
    list.TranslateAllTasks();
    host.drawing.CurrentContour = static_cast<TContour*>(host.drawing.Tasks[0].get());
    host.drawing.SelectedTaskIndex = 0;
    Select(0);

    {
        MessageScript no({platform::IDNO});
        list.DeleteTask();
        EXPECT_EQ(no.Texts(), Lines{platform::LoadStr(259)});
    }
    EXPECT_EQ(host.drawing.Tasks.size(), 2u);
    {
        // Yes to the task, No to its translation: both stay.
        MessageScript answers({platform::IDYES, platform::IDNO});
        list.DeleteTask();
        EXPECT_EQ(answers.Texts(), (Lines{platform::LoadStr(259), platform::LoadStr(258)}));
    }
    EXPECT_EQ(host.drawing.Tasks.size(), 2u);
    {
        MessageScript answers({platform::IDYES, platform::IDYES});
        list.DeleteTask();
    }
    EXPECT_EQ(Names(), Lines{"B"});
    EXPECT_EQ(rows.captions, Lines{"B"});
    EXPECT_EQ(line->useCount, 0);
    EXPECT_EQ(line->FindOwnerStruct(nullptr), nullptr);
    EXPECT_EQ(host.drawing.CurrentContour, nullptr);
    EXPECT_EQ(host.drawing.SelectedTaskIndex, -1);
    EXPECT_EQ(rows.status, "0 contour(s); 0 pocket(s); 0 procedure(s)");
    // B's text, and the program's record of it.
    Lines text = Text();
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text[1].rfind("(^Written by Drawing1.qrx^" + host.drawing.Identity() + ": B^", 0), 0u) << text[1];
    text.erase(text.begin() + 1);
    EXPECT_EQ(text, Program(TaskText("B", 1)));
    // The entity is free to go now.
    EXPECT_TRUE(host.drawing.DeleteEntity(line));

    // Without prompts nothing is asked.
    host.options.PromptDeleteTask = false;
    host.options.PromptDeleteTranslation = false;
    MessageScript none;
    Select(0);
    list.DeleteTask();
    EXPECT_TRUE(none.Texts().empty());
    EXPECT_TRUE(host.drawing.Tasks.empty());
    EXPECT_EQ(Text(), Program({}));
}

TEST_F(TaskListTest, MovesChangeTheListAndTheTextTogether)
{
    Add("A", 1);
    Add("B", 2);
    Add("C", 1);
    list.TranslateAllTasks();
    Select(2);
    list.MoveTaskUp();
    EXPECT_EQ(Names(), (Lines{"A", "C", "B"}));
    EXPECT_EQ(rows.captions, (Lines{"A", "C", "B"}));
    EXPECT_EQ(rows.selected, 1);
    EXPECT_EQ(host.drawing.SelectedTaskIndex, 1);
    EXPECT_EQ(Text(), Program(Join({TaskText("A", 1), TaskText("C", 1), TaskText("B", 2)})));
    list.MoveTaskUp();
    EXPECT_EQ(Names(), (Lines{"C", "A", "B"}));
    EXPECT_EQ(rows.selected, 0);
    list.MoveTaskUp();  // the top task stays
    EXPECT_EQ(Names(), (Lines{"C", "A", "B"}));
    list.MoveTaskDown();
    list.MoveTaskDown();
    EXPECT_EQ(Names(), (Lines{"A", "B", "C"}));
    EXPECT_EQ(rows.selected, 2);
    list.MoveTaskDown();  // the bottom task stays
    EXPECT_EQ(Names(), (Lines{"A", "B", "C"}));
    EXPECT_EQ(rows.status, "0 contour(s); 0 pocket(s); 0 procedure(s)");

    const Lines inOrder = Program(Join({TaskText("A", 1), TaskText("B", 2), TaskText("C", 1)}));
    EXPECT_EQ(Text(), inOrder);
    // A translation finds its place among them.
    Select(1);
    list.TranslateTask();
    EXPECT_EQ(Text(), inOrder);
}

TEST_F(TaskListTest, MovesLeaveTheUsersClipboardAlone)
{
    Add("A", 1);
    Add("B", 2);
    list.TranslateAllTasks();
    host.clipboard.content = "the user's own text";
    Select(1);
    list.MoveTaskUp();
    EXPECT_EQ(Names(), (Lines{"B", "A"}));
    EXPECT_EQ(Text(), Program(Join({TaskText("B", 2), TaskText("A", 1)})));
    EXPECT_EQ(host.clipboard.content, "the user's own text");
    // Whatever the clipboard holds meanwhile cannot end up in the program.
    host.clipboard.content = "G0 X999";
    list.MoveTaskDown();
    EXPECT_EQ(Text(), Program(Join({TaskText("A", 1), TaskText("B", 2)})));
}

TEST_F(TaskListTest, MovingAnUntranslatedTaskLeavesTheTextAlone)
{
    Add("A", 1);
    Add("B", 1);
    Select(1);
    list.TranslateTask();  // only B has text
    const Lines before = Text();
    Select(1);
    list.MoveTaskUp();
    EXPECT_EQ(Names(), (Lines{"B", "A"}));
    EXPECT_EQ(Text(), before);
}

TEST_F(TaskListTest, RenameStartsEditingTheSelectedRow)
{
    Add("A", 1);
    Select(-1);
    list.RenameTask();
    EXPECT_EQ(rows.editing, -1);
    Select(0);
    list.RenameTask();
    EXPECT_EQ(rows.editing, 0);
}

TEST(TaskNames, FaultsOfNames)
{
    TLangDefFile lang;
    lang.SetRemarkBegin("[");
    lang.SetRemarkEnd("]");
    struct Case {
        std::string name;
        bool refused;
    };
    for (const Case& c : {Case{"Contour1", false}, Case{"", true}, Case{"A&B", true}, Case{"A^B", true},
                          Case{"A[B", true}, Case{"A]B", true}, Case{"A(B)", false}, Case{"Copy of Contour1", false}})
        EXPECT_EQ(!TaskNameFault(c.name, &lang).empty(), c.refused) << c.name;
    EXPECT_EQ(TaskNameFault("A&B", &lang), "Task name cannot contain '&' character");
    EXPECT_EQ(TaskNameFault("A]B", &lang), "Task name cannot contain ']': the program text marks its tasks with it.");
    // Without a language the remarks are brackets.
    EXPECT_FALSE(TaskNameFault("A(B", nullptr).empty());
}

// Names and descriptions go into the program's text (a name into its markers):
// a character that program text cannot hold is refused and named; every
// Latin-1 character passes.
TEST(TaskNames, CharactersProgramTextCannotHoldAreRefused)
{
    TLangDefFile lang;
    struct Case {
        std::string text;
        std::string name, description;  // the faults, "" for none
    };
    const Case cases[] = {
        {"Gr\xC3\xB6\xC3\x9F" "e \xC3\xA4\xC3\xBC \xC3\xBF", "", ""},
        {"Teil \xCE\xA9", "Task name cannot contain '\xCE\xA9' (U+03A9): program text holds Latin-1 characters only.",
         "Task description cannot contain '\xCE\xA9' (U+03A9): program text holds Latin-1 characters only."},
        {"10 \xE2\x82\xAC", "Task name cannot contain '\xE2\x82\xAC' (U+20AC): program text holds Latin-1 characters only.",
         "Task description cannot contain '\xE2\x82\xAC' (U+20AC): program text holds Latin-1 characters only."},
        // '&' is named first, as before.
        {"A&\xCE\xA9", "Task name cannot contain '&' character", "Task description cannot contain '&' character"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TaskNameFault(c.text, &lang), c.name) << c.text;
        EXPECT_EQ(TaskDescriptionFault(c.text), c.description) << c.text;
    }
    EXPECT_EQ(TaskDescriptionFault(""), "");
}

// A name read from a file may hold characters that program text cannot: its
// markers hold '?' in their place, a Latin-1 name is written as its bytes,
// and each task still finds its own text to replace, move and delete.
TEST_F(TaskListTest, NamesGoIntoTheMarkersAsProgramText)
{
    for (const auto& [name, code] : {std::pair{"Teil \xCE\xA9", "G90"}, std::pair{"Pr\xC3\xBC" "fung", "G91"}}) {
        auto block = std::make_unique<TCodeBlock>(name, "");
        block->lines = {code};
        list.AddTask(std::move(block), -1);
    }
    list.TranslateAllTasks();
    const Lines teil = {"(^Task Start: Teil ?^)", "G90", "", "(^Task End: Teil ?^)"};
    const Lines pruefung = {"(^Task Start: Pr\xFC" "fung^)", "G91", "", "(^Task End: Pr\xFC" "fung^)"};
    EXPECT_EQ(Text(), Program(Join({teil, pruefung})));
    for (int row : {0, 1}) {
        Select(row);
        list.TranslateTask();
    }
    EXPECT_EQ(Text(), Program(Join({teil, pruefung})));
    Select(0);
    list.MoveTaskDown();
    EXPECT_EQ(Text(), Program(Join({pruefung, teil})));
    host.options.PromptDeleteTask = false;
    host.options.PromptDeleteTranslation = false;
    list.DeleteTask();
    EXPECT_EQ(Text(), Program(pruefung));
    host.editor.SelectTask("Pr\xC3\xBC" "fung");
    EXPECT_TRUE(host.editor.TaskHighlight);
}

TEST(TaskNames, CopiesGetUniqueNames)
{
    TTaskArray tasks;
    tasks.push_back(std::make_unique<BlockTask>("Contour1", 1));
    EXPECT_EQ(UniqueCopyName(tasks, "Contour1"), "Copy of Contour1");
    tasks.push_back(std::make_unique<BlockTask>("Copy of Contour1", 1));
    EXPECT_EQ(UniqueCopyName(tasks, "Contour1"), "Copy of Contour1 2");
    tasks.push_back(std::make_unique<BlockTask>("Copy of Contour1 2", 1));
    EXPECT_EQ(UniqueCopyName(tasks, "Contour1"), "Copy of Contour1 3");
    EXPECT_EQ(FindTask(tasks, "Copy of Contour1 2"), 2);
    EXPECT_EQ(FindTask(tasks, "copy of contour1"), -1);
    // A copy's name is one a user may give: its markers stay whole remarks.
    TLangDefFile brackets;
    brackets.RemarkBegin = "[";
    brackets.RemarkEnd = "]";
    const TLangDefFile* const dialects[] = {nullptr, &brackets};
    for (const TLangDefFile* lang : dialects)
        EXPECT_EQ(TaskNameFault(UniqueCopyName(tasks, "Contour1"), lang), "");
}

// Two tasks' names swapped through a third, the program's window closed
// without saving: its file holds each text under the name it had. Each task
// translated again finds its own text, whichever name the other task now
// has: one text of each, each under its task's name.
TEST_F(TaskListTest, NamesSwappedWhileTheProgramMissedItKeepEachTasksText)
{
    BlockTask* a = Add("Blk1", 2);
    BlockTask* b = Add("Blk2", 1);
    list.TranslateAllTasks();
    host.SaveProgram();
    host.DropProgram();
    // In place (F2): the name first, then the text follows.
    const auto rename = [&](TTask& task, const std::string& to) {
        const std::string from = task.name;
        task.name = to;
        host.RenameTaskText(from, to);
    };
    rename(*a, "Tmp");
    rename(*b, "Blk1");
    rename(*a, "Blk2");
    host.DropProgram();
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        Select(row);
        list.TranslateTask();
        // A's blocks are "Blk1 n" (what it wrote as Blk1), then "Blk2 n".
        const Lines aText = TaskText("Blk2", 2);
        Lines bOld = TaskText("Blk2", 1);
        bOld.front() = "(^Task Start: Blk1^)";
        bOld.back() = "(^Task End: Blk1^)";
        EXPECT_EQ(Text(), Program(Join({aText, row == 0 ? bOld : TaskText("Blk1", 1)})));
    }
}

// A name the program's window and its file disagree on is never taken by two
// texts, nor kept by a task without one.
TEST_F(TaskListTest, ANameTwoTextsCouldShareStaysWithOne)
{
    const auto rename = [&](TTask& task, const std::string& to) {
        const std::string from = task.name;
        task.name = to;
        host.RenameTaskText(from, to);
    };
    // The text a task wrote as `name`, under the markers of `under`.
    const auto written = [](const std::string& name, int blocks, const std::string& under) {
        Lines text = TaskText(name, blocks);
        text.front() = "(^Task Start: " + under + "^)";
        text.back() = "(^Task End: " + under + "^)";
        return text;
    };
    const auto fresh = [&](const std::string& name, int blocks) {
        host.closedProgram.clear();
        host.namesProgram = false;
        return TranslatedAnew(name, blocks);
    };
    {
        SCOPED_TRACE("a rename onto the name under which the file keeps another task's text");
        BlockTask* a = fresh("A", 2);
        TTask& b = *host.drawing.Tasks[1];
        host.SaveProgram();
        rename(b, "B2");     // its text too, in the window only
        host.DropProgram();  // the file holds it under "B" still
        rename(*a, "B");
        EXPECT_EQ(Text(), Program(Join({written("A", 2, "B"), written("B", 1, "B2")})));
        Select(1);
        list.TranslateTask();
        EXPECT_EQ(Text(), Program(Join({written("A", 2, "B"), TaskText("B2", 1)})));
    }
    {
        SCOPED_TRACE("a task never written keeps no name that could take another's text");
        fresh("A", 2);
        BlockTask* c = Add("C", 3);
        host.SaveProgram();
        host.DropProgram();
        c->fileTextName = "C";  // as a drawing file read back names a task never written
        rename(*c, "Tmp");
        rename(*host.drawing.Tasks[0], "C");
        rename(*c, "A");
        Select(2);
        list.TranslateTask();
        EXPECT_EQ(Text(), Program(Join({written("A", 2, "C"), TaskText("B", 1), TaskText("A", 3)})));
    }
    {
        SCOPED_TRACE("the text of a deleted task that the file still holds under the name a task takes");
        fresh("A", 2);
        BlockTask* c = Add("C", 3);
        host.SaveProgram();
        {
            Select(0);
            MessageScript yes({platform::IDYES, platform::IDYES});
            list.DeleteTask();
        }
        host.DropProgram();  // A's text stays in the file
        rename(*c, "A");
        MessageScript script;
        Select(1);
        list.TranslateTask();
        // The task's translation replaces the text under its name where it
        // stood: no task of the drawing claims it, and kept beside the
        // task's own it would be cut too.
        EXPECT_EQ(script.Texts(), Lines{});
        EXPECT_EQ(Text(), Program(Join({TaskText("B", 1), TaskText("A", 3)})));
    }
}

// Text that no task of the drawing names (its task deleted while the
// program was elsewhere, a rename the drawing's file never kept) is told by
// name at a translation, and goes only when the user wants it.
TEST_F(TaskListTest, TextNoTaskNamesIsOfferedForRemovalAtATranslation)
{
    const std::string question =
        "The program holds the text of tasks that no task of the drawing names: \"Ghost\", \"Old B\". A control "
        "runs such text like the rest of the program.\n\nRemove it from the program?\nYes: the text of these tasks is "
        "removed.\nNo: the program keeps it.";
    for (int answer : {platform::IDNO, platform::IDYES}) {
        SCOPED_TRACE(answer == platform::IDYES ? "yes" : "no");
        host.drawing.Tasks.clear();
        list.SetTasks(&host.drawing.Tasks, -1);
        host.programOpen = false;
        host.namesProgram = true;
        host.closedProgram = Program(Join({TaskText("Ghost", 1), TaskText("A", 1), TaskText("Old B", 2)}));
        BlockTask* a = Add("A", 1);
        a->state = TTask::StateTranslated;
        MessageScript script({answer});
        Select(0);
        list.TranslateTask();
        ASSERT_EQ(script.Texts(), Lines{question});
        EXPECT_EQ(platform::DefaultButton(script.Requests().front().flags), platform::IDNO);
        // The task's text stays where it stood, between the others.
        EXPECT_EQ(Text(), answer == platform::IDYES
                              ? Program(TaskText("A", 1))
                              : Program(Join({TaskText("Ghost", 1), TaskText("A", 1), TaskText("Old B", 2)})));
    }
    // Many are named by the first ten.
    host.drawing.Tasks.clear();
    list.SetTasks(&host.drawing.Tasks, -1);
    host.programOpen = false;
    Lines body;
    for (int i = 0; i < 12; ++i) {
        const Lines text = TaskText("G" + std::to_string(i), 1);
        body.insert(body.end(), text.begin(), text.end());
    }
    host.closedProgram = Program(body);
    Add("A", 1);
    MessageScript yes({platform::IDYES});
    list.TranslateAllTasks();
    ASSERT_EQ(yes.Texts().size(), 1u);
    EXPECT_NE(yes.Texts().front().find("\"G8\", \"G9\", and 2 more. A control"), std::string::npos);
    EXPECT_EQ(Text(), Program(TaskText("A", 1)));
}

// A text no task claims that repeats a task's own text in the program, line
// for line past block numbers and letter case (a rename saved in the program
// alone, a hand that changed both markers), is that task cut twice. Where
// the program records it as the drawing's (its records follow a rename, a
// hand's change by the text's print, block numbers and capitals), the
// question says so and which task, and its default button removes it; No
// keeps it. Where it records no writer (written before the records were, or
// the records removed), the text may be another drawing's: the question
// says so, and its default keeps it.
TEST_F(TaskListTest, ATextRepeatingATasksOwnIsRemovedByDefaultWhereItIsTheDrawings)
{
    host.drawing.FileName = "Plate.qrx";
    // Blk1's text as a hand or a command leaves it.
    const auto retyped = [&](const std::string& from, const std::string& to) {
        for (unsigned line = 0; line < host.editor.LineCount(); ++line)
            if (host.editor.LineText(line) == from)
                host.editor.ReplaceAt(1, line, static_cast<unsigned>(from.size()), to);
    };
    const auto renamed = [&](const std::string& to) {
        retyped("(^Task Start: Blk1^)", "(^Task Start: " + to + "^)");
        retyped("(^Task End: Blk1^)", "(^Task End: " + to + "^)");
    };
    const auto under = [](const std::string& name, const Lines& body) {
        Lines text = {"(^Task Start: " + name + "^)"};
        text.insert(text.end(), body.begin(), body.end());
        text.push_back("(^Task End: " + name + "^)");
        return text;
    };
    // The rename as the program's window took it, the drawing not.
    const auto renamedInTheProgram = [&](const std::string& to) {
        host.editor.RenameTask("Blk1", to);
        RecordRenamedText(host.editor, "Blk1", to);
    };
    struct Case {
        const char* what;
        std::function<void()> hand;
        const char* left;    // the name of what is left in Blk1's text's place
        const char* shown;   // the repeat as the question names it
        int question;
    };
    const Case cases[] = {
        {"renamed", [&] { renamedInTheProgram("BlkA"); }, "BlkA", "\"BlkA\" (a repeat of \"Blk1\")", 1542},
        {"numbered",
         [&] {
             renamedInTheProgram("BlkA");
             unsigned start = 0, end = 0;
             ASSERT_TRUE(host.editor.FindTask("BlkA", start, end, 0, false));
             host.editor.Selected = true;
             host.editor.SelStartLine = start;
             host.editor.SelStartCol = 1;
             host.editor.SelEndLine = end;
             host.editor.SelEndCol = static_cast<unsigned>(host.editor.LineText(end).size()) + 1;
             host.editor.AddBlockNumbers(10, 10);
             host.editor.Selected = false;
         },
         "BlkA", "\"BlkA\" (a repeat of \"Blk1\")", 1542},
        {"a letter gone from both markers", [&] { renamed("Bk1"); }, "Bk1", "\"Bk1\" (a repeat of \"Blk1\")", 1542},
        {"in capitals",
         [&] {
             renamed("BlkA");
             retyped("Blk1 1", "BLK1 1  ");
             retyped("Blk1 2", "BLK1 2");
         },
         "BlkA", "\"BlkA\" (a repeat of \"Blk1\")", 1542},
        {"renamed, the records removed",
         [&] {
             renamedInTheProgram("BlkA");
             for (unsigned line = host.editor.LineCount(); line-- > 0;)
                 if (ReadTextRecordLine(host.editor, host.editor.LineText(line))) {
                     host.editor.CaretLine = line;
                     host.editor.DeleteLine();
                 }
         },
         "BlkA", "\"BlkA\" (a repeat of \"Blk1\")", 1545},
    };
    for (const Case& c : cases)
        for (const bool byDefault : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (byDefault ? ", default" : ", the other button"));
            TranslatedAnew("Blk1", 2);
            ASSERT_EQ(TextRecords(host.editor).size(), 2u);
            c.hand();
            unsigned start = 0, end = 0;
            ASSERT_TRUE(host.editor.FindTask(c.left, start, end, 0, false));
            const Lines all = Text();
            const Lines left(all.begin() + start, all.begin() + end + 1);
            MessageScript script;
            const int yes = c.question == 1542 ? platform::IDYES : platform::IDNO;
            if (!byDefault) script.Answer(yes == platform::IDYES ? platform::IDNO : platform::IDYES);
            Select(0);
            list.TranslateTask();
            ASSERT_EQ(script.Texts(), Lines{platform::Format(platform::LoadStr(c.question).c_str(), c.shown)});
            EXPECT_EQ(platform::DefaultButton(script.Requests().front().flags), yes);
            const bool removed = byDefault == (yes == platform::IDYES);
            EXPECT_EQ(Unrecorded(), removed ? Program(Join({TaskText("Blk1", 2), TaskText("B", 1)}))
                                            : Program(Join({TaskText("Blk1", 2), left, TaskText("B", 1)})));
        }
    // A text alike but for one line repeats nothing: it is the user's.
    TranslatedAnew("Blk1", 2);
    progedit_test::SetLines(host.editor, Program(Join({under("BlkA", {"Blk1 1", "Blk1 3"}), TaskText("B", 1)})));
    MessageScript script;
    Select(0);
    list.TranslateTask();
    ASSERT_EQ(script.Texts(), Lines{platform::Format(platform::LoadStr(1540).c_str(), "\"BlkA\"")});
    EXPECT_EQ(platform::DefaultButton(script.Requests().front().flags), platform::IDNO);
}

// A text set aside because a task took the name it stood under is named by
// that name, never by the one it was set aside under; set aside twice under
// one name, the two stay apart, and each is asked about as what it is.
TEST_F(TaskListTest, TextsSetAsideStayApartAndAreNamedAsTheUserKnowsThem)
{
    host.namesProgram = true;
    // An earlier X's text, and the task Y translated, then renamed to X:
    // its text takes the name, the earlier one goes aside.
    host.closedProgram = Program(TaskText("X", 1));
    BlockTask* x = Add("Y", 1);
    Select(0);
    {
        MessageScript no({platform::IDNO});
        list.TranslateTask();
        EXPECT_EQ(no.Texts(), Lines{platform::Format(platform::LoadStr(1540).c_str(), "\"X\"")});
    }
    const auto rename = [&](const std::string& to) {
        const std::string from = x->name;
        x->name = to;
        host.RenameTaskText(from, to);
    };
    rename("X");
    const std::string earlier = platform::Format(platform::LoadStr(1543).c_str(), "X");
    const std::string repeat = platform::Format(platform::LoadStr(1544).c_str(), earlier.c_str(), "X");
    Lines kept = TaskText("X", 1);
    kept.front() = "(^Task Start: X kept^)";
    kept.back() = "(^Task End: X kept^)";
    {
        MessageScript no({platform::IDNO});
        list.TranslateTask();
        EXPECT_EQ(no.Texts(), Lines{platform::Format(platform::LoadStr(1542).c_str(), repeat.c_str())});
        EXPECT_EQ(Text(), Program(Join({TaskText("X", 1), kept})));
    }
    // Renamed away, a text of the user's pasted under X, and renamed back.
    rename("Y");
    Lines pasted = Text();
    pasted.insert(pasted.end() - 1, {"(^Task Start: X^)", "M08", "(^Task End: X^)"});
    progedit_test::SetLines(host.editor, pasted);
    rename("X");
    const Lines keptAgain = {"(^Task Start: X kept 2^)", "M08", "(^Task End: X kept 2^)"};
    ASSERT_EQ(Text(), Program(Join({TaskText("X", 1), kept, keptAgain})));

    MessageScript defaults;
    Select(0);
    list.TranslateTask();
    EXPECT_EQ(defaults.Texts(), (Lines{platform::Format(platform::LoadStr(1542).c_str(), repeat.c_str()),
                                       platform::Format(platform::LoadStr(1540).c_str(), earlier.c_str())}));
    EXPECT_EQ(Text(), Program(Join({TaskText("X", 1), keptAgain})));
}
