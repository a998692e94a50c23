// A drawing closed while its program window is open leaves nothing behind:
// the program window's activation during the close must not show the
// drawing's tasks again. After the close the task list, its counts, the
// Entity Inspector, the assistant and the task commands are as at a start
// on nothing, F2 edits no row, and a new drawing shows its own tasks.
// Screenshots of the steps go to TORVANE_TEST_SHOTS when it is set.
#include "drawing/DrawForm.h"
#include "shell/Assistant.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tasks/TaskListForm.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/MessageScript.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTest>

#include <filesystem>
#include <fstream>

using shell::ActionId;
using testsupport::MessageScript;

namespace {

// What the left panels and the task commands show.
struct Panels {
    QStringList rows;
    QString status;
    int inspectorRows = 0;
    int assistantState = 0;
    QStringList enabledTaskCommands;
    friend bool operator==(const Panels&, const Panels&) = default;
};

void PrintTo(const Panels& p, std::ostream* out)
{
    *out << "rows [" << p.rows.join(", ").toStdString() << "] status \"" << p.status.toStdString()
         << "\" inspector " << p.inspectorRows << " assistant " << p.assistantState << " enabled ["
         << p.enabledTaskCommands.join(", ").toStdString() << "]";
}

class ClosedDrawingTest : public TaskWorkbenchTest {
protected:
    // The menu of that title in the menu bar shown now.
    QMenu* ShownMenu(const QString& title)
    {
        for (QAction* item : Main().menuBar()->actions())
            if (item->isVisible() && item->text() == title) return item->menu();
        return nullptr;
    }
    // The commands of the Tasks menu shown now.
    QList<QAction*> TaskCommands()
    {
        QList<QAction*> commands;
        if (QMenu* menu = ShownMenu("&Tasks"))
            for (QAction* item : menu->actions())
                if (!item->isSeparator()) commands << item;
        return commands;
    }
    Panels Shown()
    {
        Panels p;
        p.rows = Rows();
        p.status = Main().TaskListStatusBar->currentMessage();
        p.inspectorRows = Main().PropertyList->topLevelItemCount();
        p.assistantState = Main().Assistant->State();
        for (QAction* command : TaskCommands())
            if (command->isEnabled()) p.enabledTaskCommands << command->text();
        return p;
    }
    // Window > n, as the user picks it from the menu.
    void ChooseWindow(int number)
    {
        QMenu* menu = ShownMenu("&Window");
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        const QString prefix = QString("&%1 ").arg(number);
        for (QAction* item : menu->actions()) {
            if (item->text().startsWith(prefix)) {
                item->trigger();
                Settle();
                return;
            }
        }
        FAIL() << "no window " << number;
    }
    // A drawing with tasks of every kind whose program file is beside it.
    std::string DrawingWithProgram()
    {
        const std::string drawing = dir_.File("Part.qrx");
        std::filesystem::copy_file(TORVANE_SOURCE_DIR "/tests/drawfiles/data/all-kinds.qrx", drawing);
        std::ofstream(dir_.File("part.gcd")) << "%\r\nO1000\r\nG0 X0 Y0\r\nM30\r\n%\r\n";
        return drawing;
    }
    // A row's name is being edited in place.
    bool Editing()
    {
        for (QLineEdit* editor : Main().TaskList->findChildren<QLineEdit*>())
            if (editor->isVisible()) return true;
        return false;
    }
};

// Open a drawing that has tasks, View > View Program Text, Window > 1 (the
// drawing again), then close: everything, or the drawing alone (its program
// window stays and becomes active). Answering No to saving, the drawing's
// tasks are gone from the list wherever the close leaves the focus.
TEST_F(ClosedDrawingTest, ClosedDrawingLeavesNothingBehind)
{
    struct Case {
        const char* name;
        ActionId close;
        int windowsLeft;
    };
    for (const Case& c : {Case{"Close All", ActionId::CloseAllWindowsAction, 0},
                          Case{"Close the drawing", ActionId::CloseWindowAction, 1}}) {
        SCOPED_TRACE(c.name);
        const std::string file = DrawingWithProgram();
        TMainForm& main = Start();
        Settle();
        const Panels atStart = Shown();
        EXPECT_TRUE(atStart.rows.isEmpty());
        EXPECT_EQ(atStart.status, "0 contour(s); 0 pocket(s); 0 procedure(s)");

        ASSERT_TRUE(main.OpenFile(file));
        Settle();
        QPointer<TDrawForm> drawing = main.ActiveDrawing();
        ASSERT_NE(drawing, nullptr);
        const TTaskArray* drawingTasks = &drawing->Document.Tasks;
        ASSERT_EQ(Rows().size(), 10);
        SelectRow(0);
        // A change, so that the close asks to save the drawing.
        Trigger(ActionId::MarkTaskAction);
        ASSERT_TRUE(drawing->Document.IsModified());
        Trigger(ActionId::ViewProgramAction);
        auto* program = qobject_cast<TEditForm*>(drawing->ProgramWindow.data());
        ASSERT_NE(program, nullptr);
        ASSERT_EQ(main.ActiveProgram(), program);
        EXPECT_EQ(Rows().size(), 10);
        ChooseWindow(1);
        ASSERT_EQ(main.ActiveDrawing(), drawing);
        const Panels open = Shown();
        Shot(main, c.windowsLeft == 0 ? "closed_drawing_before_close_all" : "closed_drawing_before_close");
        ASSERT_EQ(open.rows.size(), 10);
        ASSERT_NE(open.status, atStart.status);

        {
            // No to saving the drawing, and its program when that closes too.
            MessageScript answers({platform::IDNO, platform::IDNO});
            Trigger(c.close);
            Settle();
            EXPECT_EQ(answers.Requests().size(), c.windowsLeft == 0 ? 2u : 1u);
        }
        ASSERT_EQ(main.MdiArea->subWindowList().size(), c.windowsLeft);
        EXPECT_EQ(drawing, nullptr);  // freed
        EXPECT_NE(TaskListForm->Tasks(), drawingTasks);
        if (c.windowsLeft == 1) {
            // The program lives on as a program of its own.
            ASSERT_EQ(main.ActiveProgram(), program);
            EXPECT_EQ(program->LinkedDrawing, nullptr);
            EXPECT_FALSE(main.Action(ActionId::ViewDrawingAction)->isEnabled());
        }
        Shot(main, c.windowsLeft == 0 ? "closed_drawing_after_close_all" : "closed_drawing_after_close");
        // The list, its counts and the panels as at a start on nothing (a
        // program of its own shows the program's assistant page).
        Panels closed = Shown();
        if (c.windowsLeft == 1) closed.assistantState = atStart.assistantState;
        EXPECT_EQ(closed, atStart);

        // F2 on the list edits no row.
        Main().TaskList->setFocus();
        QTest::keyClick(Main().TaskList, Qt::Key_F2);
        Settle();
        EXPECT_FALSE(Editing());
        // The Tasks menu offers none of its commands (compared above); the
        // list's own commands, called directly, find nothing to act on.
        TaskListForm->MarkTask();
        TaskListForm->TranslateTask();
        TaskListForm->TranslateMarkedTasks();
        TaskListForm->TranslateAllTasks();
        TaskListForm->MoveTaskUp();
        TaskListForm->MoveTaskDown();
        TaskListForm->RenameTask();
        TaskListForm->DeleteTask();
        TaskListForm->UpdateRowImages();
        Settle();
        EXPECT_FALSE(Editing());
        EXPECT_EQ(main.MdiArea->subWindowList().size(), c.windowsLeft);
        closed = Shown();
        if (c.windowsLeft == 1) closed.assistantState = atStart.assistantState;
        EXPECT_EQ(closed, atStart);

        // A new drawing shows its own (empty) tasks.
        Trigger(ActionId::NewDrawingAction);
        TDrawForm* fresh = main.ActiveDrawing();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(TaskListForm->Tasks(), &fresh->Document.Tasks);
        EXPECT_TRUE(Rows().isEmpty());
        EXPECT_EQ(main.TaskListStatusBar->currentMessage(), atStart.status);
        Shot(main, c.windowsLeft == 0 ? "closed_drawing_new_after_close_all" : "closed_drawing_new_after_close");
        if (c.windowsLeft == 1) {
            // Back in the program of its own: no tasks.
            ChooseWindow(1);
            ASSERT_EQ(main.ActiveProgram(), program);
            EXPECT_EQ(TaskListForm->Tasks(), nullptr);
            EXPECT_TRUE(Rows().isEmpty());
        }
        workbench_.reset();
        std::filesystem::remove(dir_.File("Part.qrx"));
    }
}

} // namespace
