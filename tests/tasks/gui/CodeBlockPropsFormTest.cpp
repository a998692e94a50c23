// The code block properties dialog: loading, OK's checks before anything is
// taken, a rename that reaches a closed program, the translated state left,
// Cancel, the text's font and the plain buttons.
#include "tasks/CodeBlockPropsForm.h"

#include "platform/Registry.h"
#include "tasks/CodeBlock.h"
#include "tests/support/MessageScript.h"
#include "tests/tasks/TaskListFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Lines = std::vector<std::string>;

// Drives the real dialog widgets against one code block that sits in a host's task list and also
// has its text in the host's program editor. A test opens the form on that block, types into its
// fields, clicks OK or Cancel, and then compares the block and the editor's lines with what it
// expects. A message script, set up before the form so that it outlives it, supplies answers and
// collects the message texts shown. The raw block pointer stays valid because the host's task list
// owns the block for the whole test.
class CodeBlockPropsFormTest : public ::testing::Test {
protected:
    CodeBlockPropsFormTest()
    {
        host.lang.RemarkBegin = "(";
        host.lang.RemarkEnd = ")";
        auto start = std::make_unique<TCodeBlock>("Start", "spindle", &host.lang);
        start->lines = {"G90", "M03 S1000"};
        start->writtenName = start->fileTextName = "Start";  // the program holds its text
        block = start.get();
        // Moving the unique_ptr hands over ownership without moving the block itself, so the
        // pointer taken just before still points at it. The second task exists so that its name
        // counts as taken in the rename test.
        host.drawing.Tasks.push_back(std::move(start));
        host.drawing.Tasks.push_back(std::make_unique<TCodeBlock>("Other", ""));
        // The empty line before the end marker is in the program only, not in the block's lines,
        // so a test can tell whether a rename touches just the markers.
        progedit_test::SetLines(host.editor, {"(^Task Start: Start^)", "G90", "M03 S1000", "", "(^Task End: Start^)"});
    }
    // The dialog shown (not modal) on the block, with the program's window
    // open or closed.
    std::unique_ptr<TCodeBlockPropsForm> Open(bool withProgram = true)
    {
        host.programOpen = withProgram;
        // The empty braces at the end leave the language wizard callback unset, which is why the
        // wizard button is expected to be disabled in forms opened here.
        auto form = std::make_unique<TCodeBlockPropsForm>(
            nullptr, *block, TCodeBlockPropsContext{{&host.drawing.Tasks, &host, &host.lang}, {}});
        // Shown with show() rather than exec(), so control comes back to the test and it can work
        // the widgets itself; the pending events are then handled before anything is checked.
        form->show();
        QApplication::processEvents();
        return form;
    }
    // Reads the editor afresh on each call, so a copy taken before an action can be compared with
    // a later one.
    Lines Program() const
    {
        Lines lines;
        for (unsigned i = 0; i < host.editor.LineCount(); ++i) lines.push_back(host.editor.LineText(i));
        return lines;
    }

    tasklisttest::Host host;
    TCodeBlock* block = nullptr;
};

} // namespace

TEST_F(CodeBlockPropsFormTest, ShowsTheBlockAndWritesItBackOnOk)
{
    testsupport::MessageScript script;
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "CodeBlock Properties");
    EXPECT_EQ(form->NameEdit->text(), "Start");
    EXPECT_EQ(form->DescriptEdit->text(), "spindle");
    // The combo box index is compared directly with the state value, so its entries must stand in
    // the order of the task states.
    EXPECT_EQ(form->StateComboBox->currentIndex(), TTask::StateNotMarked);
    EXPECT_EQ(form->CodeBlockMemo->toPlainText(), "G90\nM03 S1000");
    EXPECT_TRUE(form->CodeBlockMemo->font().fixedPitch());
    EXPECT_EQ(form->CodeBlockMemo->font().family(), "Courier New");
    EXPECT_FALSE(form->LangWizard->isEnabled());
    EXPECT_EQ(form->focusWidget(), form->NameEdit);
    // No "BitmapButtons" value: plain buttons.
    EXPECT_TRUE(form->OkBtn->icon().isNull());

    // Saves a picture of the dialog only when the environment variable names a directory;
    // otherwise this step does nothing.
    if (const char* dir = std::getenv("TORVANE_SCREENSHOT_DIR"))
        form->grab().save(QString::fromStdString((std::filesystem::path(dir) / "codeblock-props.png").string()));

    form->NameEdit->setText("Begin");
    form->DescriptEdit->setText("spindle on");
    form->StateComboBox->setCurrentIndex(TTask::StateMarked);
    // The empty line in the middle must be kept, while the final line break must not add a fourth
    // line: the text becomes G91, an empty line and M05.
    form->CodeBlockMemo->setPlainText("G91\n\nM05\n");
    form->OkBtn->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(block->name, "Begin");
    EXPECT_EQ(block->description, "spindle on");
    EXPECT_EQ(block->state, TTask::StateMarked);
    EXPECT_EQ(block->lines, (Lines{"G91", "", "M05"}));
    EXPECT_EQ(Program().front(), "(^Task Start: Begin^)");
    EXPECT_EQ(Program().back(), "(^Task End: Begin^)");
}

// A refused OK takes nothing, not even a new name typed with a refused
// description or text, and Cancel after it leaves the block and the program
// as they were.
TEST_F(CodeBlockPropsFormTest, RefusalsKeepTheDialogOpenAndCancelChangesNothing)
{
    struct Case {
        const char* what;
        QString name, description, text;
        std::string message;
        const char* focus;  // the refused field
    };
    const Case cases[] = {
        {"& in name", "A&B", "x", "G90", "Task name cannot contain '&' character", "name"},
        {"marker in name", "A^B", "x", "G90", "Task name cannot contain '^': the program text marks its tasks with it.",
         "name"},
        {"& in description", "Renamed", "a & b", "G90", "Task description cannot contain '&' character", "description"},
        {"marker line", "Turn B", "x", "G90\n(^Task End: x^)",
         "Line 2 of the CodeBlock text, \"(^Task End: x^)\", holds \"^Task End: \", with which the program text "
         "marks its tasks and sections. Please change the line.",
         "text"},
        // What program text cannot hold is refused where it is typed.
        {"omega in name", QString::fromUtf8("Teil \xCE\xA9"), "x", "G90",
         "Task name cannot contain '\xCE\xA9' (U+03A9): program text holds Latin-1 characters only.", "name"},
        {"euro in description", "Renamed", QString::fromUtf8("10 \xE2\x82\xAC"), "G90",
         "Task description cannot contain '\xE2\x82\xAC' (U+20AC): program text holds Latin-1 characters only.",
         "description"},
        {"omega in text", "Renamed", "x", QString::fromUtf8("(Ma\xC3\x9F)\n(\xCE\xA9)"),
         "Line 2 of the CodeBlock text, \"(\xCE\xA9)\", holds '\xCE\xA9' (U+03A9), which program text cannot hold: it "
         "holds Latin-1 characters only. Please change the line.",
         "text"},
    };
    // One copy serves all the cases, since each must leave the program as it found it.
    const Lines program = Program();
    for (const Case& c : cases) {
        testsupport::MessageScript script;
        auto form = Open();
        form->NameEdit->setText(c.name);
        form->DescriptEdit->setText(c.description);
        // A valid change of state goes along with the refused field, to show that it is not taken
        // either.
        form->StateComboBox->setCurrentIndex(TTask::StateMarked);
        form->CodeBlockMemo->setPlainText(c.text);
        form->OkBtn->click();
        QApplication::processEvents();
        // Visibility is what tells an open dialog from a cancelled one here: QDialog::Rejected is
        // 0 too, so the result alone would not.
        EXPECT_TRUE(form->isVisible()) << c.what;
        EXPECT_EQ(form->result(), 0) << c.what;
        // Stops the test when the count is wrong, because the next line indexes the first message.
        ASSERT_EQ(script.Texts().size(), 1u) << c.what;
        EXPECT_EQ(script.Texts()[0], c.message) << c.what;
        const std::string focus = c.focus;
        // The casts give the branches one common pointer type; a line edit and a plain text edit
        // pointer do not convert to each other.
        QWidget* expected = focus == "name" ? static_cast<QWidget*>(form->NameEdit)
                            : focus == "description" ? static_cast<QWidget*>(form->DescriptEdit)
                                                     : static_cast<QWidget*>(form->CodeBlockMemo);
        EXPECT_EQ(form->focusWidget(), expected) << c.what;
        form->CancelBtn->click();
        EXPECT_EQ(form->result(), QDialog::Rejected) << c.what;
        // Still one message: Cancel must neither repeat the refusal nor ask anything.
        EXPECT_EQ(script.Texts().size(), 1u) << c.what;
        EXPECT_EQ(block->name, "Start") << c.what;
        EXPECT_EQ(block->description, "spindle") << c.what;
        EXPECT_EQ(block->state, TTask::StateNotMarked) << c.what;
        EXPECT_EQ(block->lines, (Lines{"G90", "M03 S1000"})) << c.what;
        EXPECT_EQ(Program(), program) << c.what;
    }
}

// The program's window is closed, but the drawing names the program: the
// rename opens it and renames the block's markers there.
TEST_F(CodeBlockPropsFormTest, ARenameReachesAClosedProgram)
{
    host.namesProgram = true;
    // The text has to be copied before the next line empties the editor. From then on it is held
    // only as the closed program.
    host.closedProgram = Program();
    progedit_test::SetLines(host.editor, {});
    testsupport::MessageScript script;
    auto form = Open(false);
    form->NameEdit->setText("Turn C");
    form->OkBtn->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(block->name, "Turn C");
    // Open(false) cleared this flag, so finding it set shows that the rename opened the program;
    // only then do the editor's lines mean anything.
    ASSERT_TRUE(host.programOpen);
    EXPECT_EQ(Program(), (Lines{"(^Task Start: Turn C^)", "G90", "M03 S1000", "", "(^Task End: Turn C^)"}));
    EXPECT_TRUE(script.Texts().empty());
}

// Unlike a forbidden character, a name already in use does not hold the dialog open: OK is
// accepted with one message, the old name stays, and the description and text are still taken.
TEST_F(CodeBlockPropsFormTest, TakenNameIsNamedAndTheRestApplied)
{
    testsupport::MessageScript script;
    auto form = Open();
    form->NameEdit->setText("Other");
    form->DescriptEdit->setText("new");
    form->CodeBlockMemo->setPlainText("M05");
    form->OkBtn->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(script.Texts(),
              (std::vector<std::string>{
                  "Cannot rename task to 'Other' because another task with this name is already defined."}));
    EXPECT_EQ(block->name, "Start");
    EXPECT_EQ(block->description, "new");
    EXPECT_EQ(block->lines, (Lines{"M05"}));
}

TEST_F(CodeBlockPropsFormTest, LeavingTranslatedAsksBeforeTheTranslationGoes)
{
    struct Case {
        const char* what;
        bool program;
        int answer;
        bool asked, removed;
        std::string marked = "Start";  // the name in the text's markers
    };
    // With no program open the scripted yes goes unused: nothing is asked and the text stays, yet
    // the state still changes. In the last row the markers say "Turn part" while the block is
    // named "Start".
    for (const Case& c : {Case{"yes", true, platform::IDYES, true, true}, Case{"no", true, platform::IDNO, true, false},
                          Case{"no program", false, platform::IDYES, false, false},
                          // Renamed since, with a program file that missed the rename.
                          Case{"yes, its text under the name written with", true, platform::IDYES, true, true,
                               "Turn part"}}) {
        // The block is shared by all rows, so program, state and written name are set anew each
        // time. M02 after the end marker shows that a removal stops at that marker.
        progedit_test::SetLines(host.editor, {"(^Task Start: " + c.marked + "^)", "G90", "M03 S1000", "",
                                              "(^Task End: " + c.marked + "^)", "M02"});
        block->state = TTask::StateTranslated;
        // In the last row this is the only link between the block and its text, so a search by the
        // block's current name would find nothing to remove.
        block->writtenName = c.marked;
        testsupport::MessageScript script({c.answer});
        auto form = Open(c.program);
        form->StateComboBox->setCurrentIndex(TTask::StateNotMarked);
        form->OkBtn->click();
        EXPECT_EQ(form->result(), QDialog::Accepted) << c.what;
        EXPECT_EQ(script.Texts().size(), c.asked ? 1u : 0u) << c.what;
        EXPECT_EQ(block->state, TTask::StateNotMarked) << c.what;
        const Lines program = Program();
        // True when the start marker is gone, which must agree with the row's removed flag.
        EXPECT_EQ(std::find(program.begin(), program.end(), "(^Task Start: " + c.marked + "^)") == program.end(),
                  c.removed)
            << c.what;
        EXPECT_EQ(program.back(), "M02") << c.what;
    }
}

// The typed name is one that OK refuses, so the absence of messages shows that Cancel skips the
// checks.
TEST_F(CodeBlockPropsFormTest, CancelChangesNothing)
{
    testsupport::MessageScript script;
    auto form = Open();
    form->NameEdit->setText("A&B");
    form->DescriptEdit->setText("changed");
    form->StateComboBox->setCurrentIndex(TTask::StateTranslated);
    form->CodeBlockMemo->setPlainText("");
    form->CancelBtn->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(block->name, "Start");
    EXPECT_EQ(block->description, "spindle");
    EXPECT_EQ(block->state, TTask::StateNotMarked);
    EXPECT_EQ(block->lines, (Lines{"G90", "M03 S1000"}));
}

// An emptied memo must give a list without entries, not one holding a single empty line.
TEST_F(CodeBlockPropsFormTest, AnEmptyTextLeavesNoLines)
{
    auto form = Open();
    form->CodeBlockMemo->setPlainText("");
    form->OkBtn->click();
    EXPECT_TRUE(block->lines.empty());
}

// The wizard button hands the memo to whoever opens the language wizard,
// with the dialog as its owner; the lines it appends stay.
TEST_F(CodeBlockPropsFormTest, LanguageWizardAppendsToTheMemo)
{
    host.programOpen = true;
    // Built here rather than through Open(), which passes no wizard callback. The callback must be
    // set before the context is moved into the form.
    TCodeBlockPropsContext context{{&host.drawing.Tasks, &host, &host.lang}, {}};
    QWidget* ownerSeen = nullptr;
    context.languageWizard = [&ownerSeen](QWidget* owner, QPlainTextEdit& memo) {
        ownerSeen = owner;
        memo.appendPlainText("G01 X3. ");
    };
    TCodeBlockPropsForm form(nullptr, *block, std::move(context));
    form.show();
    ASSERT_TRUE(form.LangWizard->isEnabled());
    form.LangWizard->click();
    EXPECT_EQ(ownerSeen, &form);
    EXPECT_EQ(form.CodeBlockMemo->toPlainText(), "G90\nM03 S1000\nG01 X3. ");
    form.OkBtn->click();
    // The space after "X3." survives too, so the lines are taken over without trimming.
    EXPECT_EQ(block->lines, (Lines{"G90", "M03 S1000", "G01 X3. "}));
}
