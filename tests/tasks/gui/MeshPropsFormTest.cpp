// The mesh task properties dialog: loading, OK's checks before anything is
// taken, a rename that reaches a closed program, a taken name, the
// translated state left, Cancel, the plain buttons and the Help button
// without a page.
#include "tasks/MeshPropsForm.h"

#include "tasks/Mesh.h"
#include "tasks/MeshTask.h"
#include "tests/support/MessageScript.h"
#include "tests/tasks/TaskListFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Lines = std::vector<std::string>;

// Fixture with a drawing of two tasks, Dome and Other, over one small mesh, and a five-line
// program in which markers enclose Dome's text. Each test opens the dialog on Dome, sets its
// widgets and clicks a button, then compares the dialog's result, the task's fields, the program's
// lines and the messages that came up.
class MeshPropsFormTest : public ::testing::Test {
protected:
    MeshPropsFormTest()
    {
        // The marker lines in the program text below are written inside these remark signs, as in
        // "(^Task Start: Dome^)".
        host.lang.RemarkBegin = "(";
        host.lang.RemarkEnd = ")";
        // Two columns of four points, x from 0 to 1 and y from 0 to 3, all at z 0: enough for a
        // path whose elements can be counted.
        for (int n = 0; n < 2; ++n) {
            TPoints column;
            for (int k = 0; k < 4; ++k) column.emplace_back(n, k, 0);
            mesh.grid.push_back(column);
        }
        auto dome = std::make_unique<TMeshTask>("Dome", "top", &mesh, &host.drawing);
        dome->writtenName = dome->fileTextName = "Dome";  // the program holds its text
        // Taken before the move: the list then owns the task, and the pointer stays good because
        // moving a unique_ptr does not move its object.
        task = dome.get();
        host.drawing.Tasks.push_back(std::move(dome));
        host.drawing.Tasks.push_back(std::make_unique<TMeshTask>("Other", "", &mesh, &host.drawing));
        progedit_test::SetLines(host.editor, {"(^Task Start: Dome^)", "G00 Z5", "", "(^Task End: Dome^)", "M02"});
    }
    // The dialog shown (not modal) on the task, with the program's window
    // open or closed.
    std::unique_ptr<TMeshPropsForm> Open(bool withProgram = true)
    {
        // Set before the dialog is made, so it finds the window in this state from its
        // construction on.
        host.programOpen = withProgram;
        auto form = std::make_unique<TMeshPropsForm>(nullptr, *task,
                                                     TTaskPropsContext{&host.drawing.Tasks, &host, &host.lang});
        // show() returns at once, unlike exec(), so the test itself can click. Handling the
        // pending events lets the dialog appear and settle its focus before a test asks for the
        // focus widget.
        form->show();
        QApplication::processEvents();
        return form;
    }
    // Copies the editor's lines at the moment of the call, so call it again after OK to see what
    // changed.
    Lines Program() const
    {
        Lines lines;
        for (unsigned i = 0; i < host.editor.LineCount(); ++i) lines.push_back(host.editor.LineText(i));
        return lines;
    }

    tasklisttest::Host host;
    TMesh mesh;
    TMeshTask* task = nullptr;
};

} // namespace

TEST_F(MeshPropsFormTest, ShowsTheTaskAndWritesItBackOnOk)
{
    // Built before the dialog opens, so that the checks at the end can tell a path that was kept
    // from one that was dropped or rebuilt differently.
    task->BuildPath();
    const int elements = task->GetElementCount();
    testsupport::MessageScript script;
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "Mesh Properties");
    EXPECT_EQ(form->NameEdit->text(), "Dome");
    EXPECT_EQ(form->DescriptEdit->text(), "top");
    EXPECT_EQ(form->StateComboBox->currentIndex(), TTask::StateNotMarked);
    EXPECT_EQ(form->StateComboBox->count(), 3);
    EXPECT_EQ(form->StateComboBox->itemText(2), "Translated to Program");
    EXPECT_EQ(form->focusWidget(), form->NameEdit);
    // Help names the mesh task's page (no help files are installed with the tests).
    EXPECT_TRUE(form->HelpBtn->isEnabled());
    form->HelpBtn->click();
    ASSERT_EQ(script.Texts().size(), 1u);
    EXPECT_NE(script.Texts().front().find("/Help/Plenwork.chm"), std::string::npos) << script.Texts().front();
    // Drops the Help message, so that the empty check after OK counts only what OK says.
    script.Clear();
    // No "BitmapButtons" value: plain buttons.
    EXPECT_TRUE(form->OkBtn->icon().isNull());

    // Saved only when the variable is set, and before the edits, so the picture shows the values
    // as loaded.
    if (const char* dir = std::getenv("TORVANE_SCREENSHOT_DIR"))
        form->grab().save(QString::fromStdString((std::filesystem::path(dir) / "mesh-props.png").string()));

    form->NameEdit->setText("Roof");
    form->DescriptEdit->setText("the roof");
    form->StateComboBox->setCurrentIndex(TTask::StateMarked);
    form->OkBtn->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(task->name, "Roof");
    EXPECT_EQ(task->description, "the roof");
    EXPECT_EQ(task->state, TTask::StateMarked);
    EXPECT_EQ(Program().front(), "(^Task Start: Roof^)");
    EXPECT_EQ(Program()[3], "(^Task End: Roof^)");
    // The path stays as it was.
    EXPECT_TRUE(task->PathBuilt());
    EXPECT_EQ(task->GetElementCount(), elements);
}

// A refused OK takes nothing, not even a new name typed with the refused
// description, and Cancel after it leaves the task and the program as they
// were.
TEST_F(MeshPropsFormTest, RefusalsKeepTheDialogOpenAndCancelChangesNothing)
{
    struct Case {
        const char* what;
        QString name, description;
        std::string message;
        // Tells which edit must have the focus after the refusal: the name's when true, the
        // description's when false.
        bool nameRefused;
    };
    const Case cases[] = {
        {"& in name", "A&B", "x", "Task name cannot contain '&' character", true},
        {"marker in name", "A^B", "x", "Task name cannot contain '^': the program text marks its tasks with it.", true},
        {"& in description", "Renamed", "a & b", "Task description cannot contain '&' character", false},
    };
    for (const Case& c : cases) {
        // Puts the texts back for each round. The state is not reset, as every round must end with
        // it still StateNotMarked.
        task->name = "Dome";
        task->description = "top";
        testsupport::MessageScript script;
        auto form = Open();
        form->NameEdit->setText(c.name);
        form->DescriptEdit->setText(c.description);
        form->StateComboBox->setCurrentIndex(TTask::StateMarked);
        form->OkBtn->click();
        QApplication::processEvents();
        EXPECT_TRUE(form->isVisible()) << c.what;
        // QDialog::Rejected is 0 as well, so this only rules out acceptance; the visibility check
        // above is what shows that the dialog stayed open.
        EXPECT_EQ(form->result(), 0) << c.what;
        ASSERT_EQ(script.Texts().size(), 1u) << c.what;
        EXPECT_EQ(script.Texts()[0], c.message) << c.what;
        EXPECT_EQ(form->focusWidget(), c.nameRefused ? form->NameEdit : form->DescriptEdit) << c.what;
        form->CancelBtn->click();
        EXPECT_EQ(form->result(), QDialog::Rejected) << c.what;
        // Still the one message of the refusal: Cancel adds none, although the refused text is
        // still in the edits.
        EXPECT_EQ(script.Texts().size(), 1u) << c.what;
        EXPECT_EQ(task->name, "Dome") << c.what;
        EXPECT_EQ(task->description, "top") << c.what;
        EXPECT_EQ(task->state, TTask::StateNotMarked) << c.what;
        EXPECT_EQ(Program().front(), "(^Task Start: Dome^)") << c.what;
        EXPECT_EQ(Program()[3], "(^Task End: Dome^)") << c.what;
    }
}

// The program's window is closed, but the drawing names the program: the
// rename opens it and renames the task's markers there.
TEST_F(MeshPropsFormTest, ARenameReachesAClosedProgram)
{
    host.namesProgram = true;
    host.closedProgram = {"(^Task Start: Dome^)", "G00 Z5", "", "(^Task End: Dome^)", "M02"};
    // Emptied so that the lines compared at the end can only have come from opening the closed
    // program.
    progedit_test::SetLines(host.editor, {});
    testsupport::MessageScript script;
    auto form = Open(false);
    form->NameEdit->setText("Roof");
    form->OkBtn->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(task->name, "Roof");
    // Open(false) had cleared this flag, so true here means that the rename opened the program.
    ASSERT_TRUE(host.programOpen);
    EXPECT_EQ(Program(), (Lines{"(^Task Start: Roof^)", "G00 Z5", "", "(^Task End: Roof^)", "M02"}));
    EXPECT_TRUE(script.Texts().empty());
}

// Unlike a forbidden character, a name already used by another task does not keep the dialog open:
// OK is accepted with one message, the old name stays and the new description is taken.
TEST_F(MeshPropsFormTest, TakenNameIsNamedAndTheRestApplied)
{
    testsupport::MessageScript script;
    auto form = Open();
    form->NameEdit->setText("Other");
    form->DescriptEdit->setText("new");
    form->OkBtn->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(script.Texts(),
              (std::vector<std::string>{
                  "Cannot rename task to 'Other' because another task with this name is already defined."}));
    EXPECT_EQ(task->name, "Dome");
    EXPECT_EQ(task->description, "new");
}

// The question comes only while the program's window is open. Yes takes Dome's text out, No leaves
// it, and the state changes in all three cases.
TEST_F(MeshPropsFormTest, LeavingTranslatedAsksBeforeTheTranslationGoes)
{
    struct Case {
        const char* what;
        bool program;
        int answer;
        bool asked, removed;
    };
    // The last case has Yes ready although no question is expected: were one asked, it would be
    // counted and the text could go.
    for (const Case& c : {Case{"yes", true, platform::IDYES, true, true}, Case{"no", true, platform::IDNO, true, false},
                          Case{"no program", false, platform::IDYES, false, false}}) {
        // Text and state are set afresh, because a round may remove Dome's lines and leaves the
        // state at StateNotMarked.
        progedit_test::SetLines(host.editor, {"(^Task Start: Dome^)", "G00 Z5", "", "(^Task End: Dome^)", "M02"});
        task->state = TTask::StateTranslated;
        testsupport::MessageScript script({c.answer});
        auto form = Open(c.program);
        form->StateComboBox->setCurrentIndex(TTask::StateNotMarked);
        form->OkBtn->click();
        EXPECT_EQ(form->result(), QDialog::Accepted) << c.what;
        EXPECT_EQ(script.Texts().size(), c.asked ? 1u : 0u) << c.what;
        EXPECT_EQ(task->state, TTask::StateNotMarked) << c.what;
        const Lines program = Program();
        // True when the start marker is gone, so one comparison checks both ways: after Yes it
        // must be missing, after No it must still be found.
        EXPECT_EQ(std::find(program.begin(), program.end(), "(^Task Start: Dome^)") == program.end(), c.removed)
            << c.what;
        // M02 follows the end marker, so a removal reaching past the task's own lines would lose
        // it.
        EXPECT_EQ(program.back(), "M02") << c.what;
    }
}

// The name typed is one that OK refuses, so the absence of messages shows that Cancel does not run
// OK's checks.
TEST_F(MeshPropsFormTest, CancelAfterTypingChangesNothing)
{
    testsupport::MessageScript script;
    auto form = Open();
    form->NameEdit->setText("A&B");
    form->DescriptEdit->setText("changed");
    form->StateComboBox->setCurrentIndex(TTask::StateTranslated);
    form->CancelBtn->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(task->name, "Dome");
    EXPECT_EQ(task->description, "top");
    EXPECT_EQ(task->state, TTask::StateNotMarked);
    EXPECT_EQ(Program().front(), "(^Task Start: Dome^)");
}
