// The task list window on a list view and status bar: rows, pictures, the
// selection reports, in-place renaming through the handler; and the task
// options dialog.
#include "tasks/TaskListForm.h"
#include "tasks/TranslateOptions.h"
#include "tasks/TranslateOptionsForm.h"
#include "tests/tasks/TaskListFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include <memory>
#include <utility>
#include <vector>

using tasklisttest::BlockTask;
using tasklisttest::Host;

namespace {

// Ties a form to a tree widget, a status bar and a host whose drawing holds the tasks, and logs
// the RowSelected signals in order, so that a test can compare whole sequences of reports.
class TaskListFormTest : public ::testing::Test {
protected:
    TaskListFormTest()
    {
        view.setHeaderLabels({"Name", "Description"});
        form.Bind(&view, &status, &host);
        form.SetTasks(&host.drawing.Tasks, -1);
        // Connected after SetTasks, so the first filling of the list leaves nothing in reports.
        QObject::connect(&form, &TTaskListForm::RowSelected,
                         [this](int row, bool selected) { reports.push_back({row, selected}); });
        // The renaming test finds its editor by isVisible, which is false for children of a window
        // not shown.
        view.show();
        QApplication::processEvents();
    }
    // An index of -1 appends and 0 puts the task ahead of the first row. The form takes the task
    // over and selects it, so a call also adds to reports.
    void Add(const char* name, int index = -1)
    {
        form.AddTask(std::make_unique<BlockTask>(name, 1), index);
    }
    QStringList Captions() const
    {
        QStringList captions;
        for (int i = 0; i < view.topLevelItemCount(); ++i) captions << view.topLevelItem(i)->text(0);
        return captions;
    }

    // The form is given the addresses of these three. Members are destroyed in reverse order, so
    // declaring them ahead of it keeps them alive until it is gone.
    Host host;
    QTreeWidget view;
    QStatusBar status;
    TTaskListForm form;
    std::vector<std::pair<int, bool>> reports;
};

using Reports = std::vector<std::pair<int, bool>>;

} // namespace

TEST_F(TaskListFormTest, RowsShowTheTasksAndReportTheSelection)
{
    EXPECT_EQ(form.windowTitle(), "Task List");
    EXPECT_EQ(status.currentMessage(), "0 contour(s); 0 pocket(s); 0 procedure(s)");
    Add("A");
    EXPECT_EQ(reports, (Reports{{0, true}}));
    Add("B");
    // The row that loses the selection is reported before the one that gains it.
    EXPECT_EQ(reports, (Reports{{0, true}, {0, false}, {1, true}}));
    ASSERT_EQ(view.topLevelItemCount(), 2);
    EXPECT_EQ(view.topLevelItem(1)->text(1), "blocks");
    EXPECT_FALSE(view.topLevelItem(1)->icon(0).isNull());
    EXPECT_EQ(TTaskListForm::TaskListImageList().size(), 15);

    // A row inserted above the selection moves it: the selected task is
    // reported at its new row.
    reports.clear();
    Add("C", 0);
    EXPECT_EQ(Captions(), (QStringList{"C", "A", "B"}));
    // B was selected at row 1 and stands at row 2 once C is in. Its loss still carries 1, the row
    // from before the insertion; then C gains at 0.
    EXPECT_EQ(reports, (Reports{{1, false}, {0, true}}));
    reports.clear();
    form.MoveTaskDown();
    EXPECT_EQ(Captions(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(reports, (Reports{{0, false}, {1, true}}));
    EXPECT_EQ(form.SelectedIndex(), 1);
    reports.clear();
    form.MoveTaskUp();
    EXPECT_EQ(Captions(), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(reports.back(), std::make_pair(0, true));
    EXPECT_EQ(form.SelectedIndex(), 0);

    // The user's click reports too.
    reports.clear();
    view.setCurrentItem(view.topLevelItem(2));
    EXPECT_EQ(reports, (Reports{{0, false}, {2, true}}));
    // Deleting the selected row reports that it went.
    reports.clear();
    // With the prompt on, the deletion could wait for an answer that nothing here gives.
    host.options.PromptDeleteTask = false;
    form.DeleteTask();
    EXPECT_EQ(Captions(), (QStringList{"C", "A"}));
    EXPECT_EQ(reports.front(), std::make_pair(2, false));
    EXPECT_EQ(form.SelectedIndex(), -1);

    // A drawing's tasks come in quietly, with their remembered row selected.
    reports.clear();
    TTaskArray other;
    other.push_back(std::make_unique<BlockTask>("X", 1, TTask::KindProcedure));
    other.push_back(std::make_unique<BlockTask>("Y", 1, TTask::KindProcedure));
    form.SetTasks(&other, 1);
    EXPECT_EQ(Captions(), (QStringList{"X", "Y"}));
    // Nothing was selected after the deletion, so no loss comes first; the one report is for the
    // index handed to SetTasks.
    EXPECT_EQ(reports, (Reports{{1, true}}));
    EXPECT_EQ(status.currentMessage(), "0 contour(s); 0 pocket(s); 2 procedure(s)");
}

TEST_F(TaskListFormTest, MarkingChangesTheRowPicture)
{
    Add("A");
    // QIcon has no comparison, so the picture is rendered to an image, before the marking and
    // again after it at the same size.
    const QImage before = view.topLevelItem(0)->icon(0).pixmap(13, 13).toImage();
    form.MarkTask();
    EXPECT_EQ(host.drawing.Tasks[0]->state, TTask::StateMarked);
    EXPECT_NE(view.topLevelItem(0)->icon(0).pixmap(13, 13).toImage(), before);
}

TEST_F(TaskListFormTest, RenamingInPlaceGoesThroughTheHandler)
{
    Add("A");
    Add("B");
    std::vector<std::pair<int, QString>> edits;
    // What the handler leaves in text becomes the caption. The edit is logged before the change,
    // so edits keeps the text as typed.
    form.OnEdited = [&](int row, QString& text) {
        edits.push_back({row, text});
        if (text == "A") text = "B";  // the handler refuses a taken name
    };
    // B was added last and is selected, so both passes rename row 1. Outline is kept; A, the name
    // of row 0, comes back as B.
    for (const auto& [typed, shown] : {std::pair<QString, QString>{"Outline", "Outline"}, {"A", "B"}}) {
        form.RenameTask();
        QLineEdit* editor = nullptr;
        for (QLineEdit* edit : view.findChildren<QLineEdit*>())
            if (edit->isVisible()) editor = edit;
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
        // Carries out deleteLater calls, which processEvents can leave waiting, so a closed editor
        // is not found again on the next pass.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(view.topLevelItem(1)->text(0), shown);
    }
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0], std::make_pair(1, QString("Outline")));
    EXPECT_EQ(edits[1], std::make_pair(1, QString("A")));
}

TEST(TranslateOptionsDialog, OkCopiesTheBoxesAndCancelLeavesTheOptions)
{
    TTranslateOptions options;
    {
        TTranslateOptionsForm dialog(nullptr, options);
        EXPECT_EQ(dialog.windowTitle(), "Task Options");
        EXPECT_TRUE(dialog.VerboseOutputCheckBox->isChecked());
        EXPECT_TRUE(dialog.PromptDeleteTranslationCheckBox->isChecked());
        EXPECT_TRUE(dialog.PromptDeleteTaskCheckBox->isChecked());
        EXPECT_FALSE(dialog.HighlightCheckBox->isChecked());
        EXPECT_EQ(dialog.VerboseOutputCheckBox->text(), "&Generate remarks for task parts");
        // One box goes from on to off and one from off to on, so a copy made in spite of Cancel
        // would show either way.
        dialog.VerboseOutputCheckBox->setChecked(false);
        dialog.HighlightCheckBox->setChecked(true);
        dialog.CancelBtn->click();
    }
    EXPECT_TRUE(options.VerboseOutput);
    EXPECT_FALSE(options.HighlightSelection);
    {
        TTranslateOptionsForm dialog(nullptr, options);
        dialog.VerboseOutputCheckBox->setChecked(false);
        dialog.PromptDeleteTaskCheckBox->setChecked(false);
        dialog.HighlightCheckBox->setChecked(true);
        dialog.OkBtn->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(options.VerboseOutput);
    // This box was not touched, so OK has to leave its option as it was.
    EXPECT_TRUE(options.PromptDeleteTranslation);
    EXPECT_FALSE(options.PromptDeleteTask);
    EXPECT_TRUE(options.HighlightSelection);
    // The boxes start from the options as they are now.
    TTranslateOptionsForm again(nullptr, options);
    EXPECT_FALSE(again.VerboseOutputCheckBox->isChecked());
    EXPECT_TRUE(again.HighlightCheckBox->isChecked());
}
