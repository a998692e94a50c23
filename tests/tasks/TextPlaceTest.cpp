// Where a translation puts a task's text among the lines the user typed into
// the program: a text translated again stays where it stood, by every
// translate command, while the texts stand in list order; a text that stands
// above the text of an earlier task, and a task without a text, follow the
// text of the nearest task above it that has one, so that Translate All
// leaves the texts in list order.
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/CodeBlock.h"
#include "tasks/TaskList.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/TaskListFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using tasklisttest::Host;
using tasklisttest::Lines;
using tasklisttest::Rows;

namespace {

enum class Command { One, Marked, All };

const char* Told(Command command)
{
    switch (command) {
    case Command::One: return "Translate This Task";
    case Command::Marked: return "Translate Marked";
    case Command::All: break;
    }
    return "Translate All";
}

// The drawing's three tasks, in list order: the start, a cut, and the park.
const std::vector<std::pair<std::string, Lines>> Blocks = {
    {"Start", {"G00 X0 Y0 Z5"}},
    {"Cut", {"G01 Z-1 F100", "G01 X10", "G00 Z5"}},
    {"Park", {"G00 Z50"}},
};

// A piece of the program between the initial settings and its end: a
// task's text (by its name) or a line of the user's.
struct Piece {
    bool text;
    std::string line;
};
Piece TextOf(const std::string& name) { return {true, name}; }
Piece Typed(const std::string& line) { return {false, line}; }

class TextPlaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& [name, lines] : Blocks) {
            auto block = std::make_unique<TCodeBlock>(name, "", &host.lang);
            block->lines = lines;
            host.drawing.Tasks.push_back(std::move(block));
        }
        list.SetTasks(&host.drawing.Tasks, -1);
        // Each task's text as a translation writes it.
        list.TranslateAllTasks();
        const Lines written = Program();
        for (const auto& [name, block] : Blocks) {
            const auto start = std::find(written.begin(), written.end(), "(^Task Start: " + name + "^)");
            const auto end = std::find(start, written.end(), "(^Task End: " + name + "^)");
            if (end != written.end()) texts[name] = Lines(start, end + 1);
        }
    }
    Lines Program() const { return progedit_test::LinesOf(host.editor); }
    // The frame around the pieces.
    Lines Laid(const std::vector<Piece>& pieces) const
    {
        Lines lines = {"(Program created by Torvane Plenwork)", "%", "(^Initial Settings^)", "G90", "G21",
                       "(^End of Initial Settings^)"};
        for (const Piece& piece : pieces) {
            if (!piece.text) {
                lines.push_back(piece.line);
                continue;
            }
            const Lines& text = texts.at(piece.line);
            lines.insert(lines.end(), text.begin(), text.end());
        }
        lines.push_back("M02");
        return lines;
    }
    TTask& Task(const std::string& name) { return *host.drawing.Tasks[std::size_t(list.FindTask(name))]; }
    void Carry(Command command, const std::string& name)
    {
        rows.selected = list.FindTask(name);
        switch (command) {
        case Command::One: list.TranslateTask(); break;
        case Command::Marked:
            // Marked in its properties dialog, its text kept (No to the
            // question of removing it).
            Task(name).state = TTask::StateMarked;
            list.TranslateMarkedTasks();
            break;
        case Command::All: list.TranslateAllTasks(); break;
        }
    }
    static std::string Joined(const Lines& lines)
    {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    Host host;
    Rows rows;
    TTaskList list{rows, &host};
    std::map<std::string, Lines> texts;
};

} // namespace

// The program stays line for line as the user left it: the texts are
// written as before, each where it stood.
TEST_F(TextPlaceTest, ATextTranslatedAgainStaysWhereItStood)
{
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        const char* task;  // the one translated (alone, marked, or with all)
    };
    const Case cases[] = {
        {"coolant on typed before the cut's text",
         {TextOf("Start"), Typed("M08"), TextOf("Cut"), TextOf("Park")},
         "Cut"},
        {"coolant off typed after the cut's text",
         {TextOf("Start"), TextOf("Cut"), Typed("M09"), TextOf("Park")},
         "Cut"},
        {"lines of the user's before, between and after every text",
         {Typed("G17"), TextOf("Start"), Typed("M08"), TextOf("Cut"), Typed("M09"), TextOf("Park"), Typed("M05")},
         "Start"},
        {"the same, the last task translated",
         {Typed("G17"), TextOf("Start"), Typed("M08"), TextOf("Cut"), Typed("M09"), TextOf("Park"), Typed("M05")},
         "Park"},
        {"empty lines between the texts",
         {Typed(""), TextOf("Start"), Typed(""), TextOf("Cut"), Typed(""), TextOf("Park"), Typed("")},
         "Cut"},
    };
    for (const Case& c : cases)
        for (const Command command : {Command::One, Command::Marked, Command::All}) {
            SCOPED_TRACE(std::string(c.what) + ", " + Told(command));
            const Lines laid = Laid(c.pieces);
            progedit_test::SetLines(host.editor, laid);
            Carry(command, c.task);
            EXPECT_EQ(Program(), laid);
            for (const auto& task : host.drawing.Tasks) EXPECT_EQ(task->state, TTask::StateTranslated) << task->name;
            EXPECT_TRUE(testsupport::Rs274Accepts(Joined(Program())));
        }
}

// A task whose text the program does not hold (its text removed by hand, or
// never written) goes after the text of the nearest task above it that has
// one, else after the initial settings; the other texts stay where they
// stood.
TEST_F(TextPlaceTest, ATaskWithoutATextFollowsTheNearestTextAboveIt)
{
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        const char* task;  // the one without a text
        std::vector<Piece> after;
        std::vector<Piece> afterAll;  // by Translate All, when not after
    };
    const Case cases[] = {
        {"the park after the cut, the coolant left before the cut",
         {TextOf("Start"), Typed("M08"), TextOf("Cut")},
         "Park",
         {TextOf("Start"), Typed("M08"), TextOf("Cut"), TextOf("Park")},
         {}},
        {"the cut after the start, before the line that followed it",
         {TextOf("Start"), Typed("M08"), TextOf("Park")},
         "Cut",
         {TextOf("Start"), TextOf("Cut"), Typed("M08"), TextOf("Park")},
         {}},
        {"the start after the initial settings",
         {Typed("M08"), TextOf("Cut"), TextOf("Park")},
         "Start",
         {TextOf("Start"), Typed("M08"), TextOf("Cut"), TextOf("Park")},
         {}},
        {"the cut after the start's text, which stands below the park's",
         {TextOf("Park"), Typed("M09"), TextOf("Start")},
         "Cut",
         {TextOf("Park"), Typed("M09"), TextOf("Start"), TextOf("Cut")},
         {Typed("M09"), TextOf("Start"), TextOf("Cut"), TextOf("Park")}},
    };
    for (const Case& c : cases)
        for (const Command command : {Command::One, Command::Marked, Command::All}) {
            SCOPED_TRACE(std::string(c.what) + ", " + Told(command));
            progedit_test::SetLines(host.editor, Laid(c.pieces));
            for (const auto& task : host.drawing.Tasks) task->state = TTask::StateTranslated;
            Task(c.task).state = TTask::StateNotMarked;
            Task(c.task).writtenName.clear();
            Carry(command, c.task);
            EXPECT_EQ(Program(), Laid(command == Command::All && !c.afterAll.empty() ? c.afterAll : c.after));
            EXPECT_TRUE(testsupport::Rs274Accepts(Joined(Program())));
        }
}

// A text that stands above the text of an earlier task of the list goes
// after that text when it is translated again: Translate All leaves every
// text in list order. One that follows it stays where it stood.
TEST_F(TextPlaceTest, TextsOutOfListOrderComeBackToIt)
{
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        const char* task;           // the one translated (alone, marked, or with all)
        std::vector<Piece> afterOne;  // alone or marked
        std::vector<Piece> afterAll;
    };
    const Case cases[] = {
        {"the park's text before the cut's, the cut translated",
         {TextOf("Start"), TextOf("Park"), Typed("M08"), TextOf("Cut")},
         "Cut",
         {TextOf("Start"), TextOf("Park"), Typed("M08"), TextOf("Cut")},
         {TextOf("Start"), Typed("M08"), TextOf("Cut"), TextOf("Park")}},
        {"the same, the park translated",
         {TextOf("Start"), TextOf("Park"), Typed("M08"), TextOf("Cut")},
         "Park",
         {TextOf("Start"), Typed("M08"), TextOf("Cut"), TextOf("Park")},
         {TextOf("Start"), Typed("M08"), TextOf("Cut"), TextOf("Park")}},
        {"the last task's text first",
         {TextOf("Park"), Typed("M08"), TextOf("Start"), TextOf("Cut")},
         "Park",
         {Typed("M08"), TextOf("Start"), TextOf("Cut"), TextOf("Park")},
         {Typed("M08"), TextOf("Start"), TextOf("Cut"), TextOf("Park")}},
    };
    for (const Case& c : cases)
        for (const Command command : {Command::One, Command::Marked, Command::All}) {
            SCOPED_TRACE(std::string(c.what) + ", " + Told(command));
            progedit_test::SetLines(host.editor, Laid(c.pieces));
            Carry(command, c.task);
            EXPECT_EQ(Program(), Laid(command == Command::All ? c.afterAll : c.afterOne));
            EXPECT_TRUE(testsupport::Rs274Accepts(Joined(Program())));
        }
}
