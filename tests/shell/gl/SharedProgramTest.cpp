// Two drawings whose program is one file, both open, worked on in turn as a
// user does: a drawing that names the file of a program open in a window
// uses that window, so that every translation, rename and save goes into
// one text of the program and the file never loses what the other drawing
// wrote. Closing a drawing hands the window to the other one.
#include "drawing/DrawForm.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tasks/TaskListForm.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/gl/InstalledPlate.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"

#include <QMdiArea>
#include <QPointer>
#include <QMdiSubWindow>

#include <algorithm>
#include <filesystem>

using shell::ActionId;

namespace {

class SharedProgramTest : public TaskWorkbenchTest {
protected:
    // "Plate.qrx" with one contour task, "Contour1", naming no program yet.
    void SavePlate()
    {
        ASSERT_TRUE(installedplate::Prepare(dir_, {{"square", contourdrawings::Shape::Square, contourdrawings::Tangent,
                                                    contourdrawings::CompOff, 2, 0}}));
    }
    std::vector<TEditForm*> ProgramWindows()
    {
        std::vector<TEditForm*> programs;
        for (QMdiSubWindow* sub : Main().MdiArea->subWindowList())
            if (auto* program = qobject_cast<TEditForm*>(sub->widget())) programs.push_back(program);
        return programs;
    }
    static TEditForm* ProgramOf(TDrawForm& drawing) { return qobject_cast<TEditForm*>(drawing.ProgramWindow.data()); }
    // The window made the active one, as a click on it does.
    void Activate(QWidget& form)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget());
        ASSERT_NE(sub, nullptr);
        sub->showNormal();
        Main().MdiArea->setActiveSubWindow(sub);
        Settle();
        ASSERT_EQ(Main().MdiArea->activeSubWindow(), sub);
    }
    // File > Save on the drawing's program window.
    void SaveProgramOf(TDrawForm& drawing)
    {
        TEditForm* program = ProgramOf(drawing);
        ASSERT_NE(program, nullptr);
        Activate(*program);
        Trigger(ActionId::SaveAction);
        EXPECT_TRUE(program->Editor->Model().Saved);
    }
    static long Count(const std::string& text, const std::string& line)
    {
        long n = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }
    std::string ProgramFile() { return testsupport::TempDir::Read(dir_.File("Plate.gcd")); }
};

} // namespace

TEST_F(SharedProgramTest, TwoDrawingsOfOneProgramFileWriteIntoOneWindow)
{
    SavePlate();
    TMainForm& main = Start({QString::fromStdString(dir_.File("Plate.qrx"))});
    ASSERT_TRUE(testsupport::WaitUntil([&] { return main.ActiveDrawing() != nullptr; }));
    TDrawForm* first = ShownDrawing();
    if (!first) GTEST_SKIP() << "no OpenGL";
    testsupport::MessageScript messages;

    // The first drawing's program, saved as Plate.gcd, and the drawing saved
    // naming it; a copy of the drawing file names it too.
    Trigger(ActionId::TranslateAllTasksAction);
    ASSERT_NE(ProgramOf(*first), nullptr);
    {
        testsupport::FileDialogScript dialogs({{dir_.File("Plate.gcd")}});
        Activate(*ProgramOf(*first));
        Trigger(ActionId::SaveAction);
    }
    ASSERT_EQ(first->Document.ProgramFileName, dir_.File("Plate.gcd"));
    Activate(*first);
    Trigger(ActionId::SaveAction);
    std::filesystem::copy_file(dir_.File("Plate.qrx"), dir_.File("Plate2.qrx"));
    ASSERT_TRUE(main.OpenFile(dir_.File("Plate2.qrx")));
    TDrawForm* second = main.ActiveDrawing();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    ASSERT_EQ(second->Document.ProgramFileName, dir_.File("Plate.gcd"));

    // Translated in the second drawing and saved: the first one's window
    // holds the program for both.
    Trigger(ActionId::TranslateAllTasksAction);
    ASSERT_EQ(ProgramWindows().size(), 1u);
    EXPECT_EQ(ProgramOf(*second), ProgramOf(*first));
    SaveProgramOf(*second);

    // The first drawing's task renamed, translated, saved.
    Activate(*first);
    SelectRow(0);
    taskworkbench::RenameInPlace(main, "Outline", [] { Settle(); });
    ASSERT_EQ(Rows(), QStringList{"Outline"});
    Trigger(ActionId::TranslateAllTasksAction);
    SaveProgramOf(*first);
    ASSERT_EQ(Count(ProgramFile(), "(^Task Start: Outline^)"), 1);

    // Back in the second drawing, translated and saved: the renamed task's
    // text repeats the second drawing's own, and the question says so; kept
    // on the user's word, the file holds it beside the second drawing's own.
    Activate(*second);
    messages.Answer(platform::IDNO);
    Trigger(ActionId::TranslateAllTasksAction);
    SaveProgramOf(*second);
    const std::string file = ProgramFile();
    EXPECT_EQ(Count(file, "(^Task Start: Outline^)"), 1);
    EXPECT_EQ(Count(file, "(^Task Start: Contour1^)"), 1);
    EXPECT_EQ(ProgramWindows().size(), 1u);
    const auto run = testsupport::RunRs274(file);
    EXPECT_TRUE(run.ok) << run;
    // Nothing was refused or asked but whether to remove the renamed
    // task's text, which no task of the second drawing names.
    ASSERT_EQ(messages.Texts().size(), 1u) << messages.Texts().front();
    EXPECT_NE(messages.Texts()[0].find("\"Outline\" (a repeat of \"Contour1\")"), std::string::npos)
        << messages.Texts()[0];

    // Opening the program file shows its window.
    ASSERT_TRUE(main.OpenFile(dir_.File("Plate.gcd")));
    Settle();
    EXPECT_EQ(ProgramWindows().size(), 1u);
    EXPECT_EQ(main.ActiveProgram(), ProgramOf(*second));
}

// Two drawings share a program window; the one it belongs to is closed: the
// window belongs to the other one, whose tasks it shows; with both closed it
// belongs to none and shows no tasks.
TEST_F(SharedProgramTest, ClosingADrawingHandsItsSharedProgramToTheOther)
{
    SavePlate();
    TMainForm& main = Start({QString::fromStdString(dir_.File("Plate.qrx"))});
    ASSERT_TRUE(testsupport::WaitUntil([&] { return main.ActiveDrawing() != nullptr; }));
    const QPointer<TDrawForm> first = ShownDrawing();
    if (!first) GTEST_SKIP() << "no OpenGL";
    testsupport::MessageScript messages;
    Trigger(ActionId::TranslateAllTasksAction);
    {
        testsupport::FileDialogScript dialogs({{dir_.File("Plate.gcd")}});
        Activate(*ProgramOf(*first));
        Trigger(ActionId::SaveAction);
    }
    Activate(*first);
    Trigger(ActionId::SaveAction);
    std::filesystem::copy_file(dir_.File("Plate.qrx"), dir_.File("Plate2.qrx"));
    ASSERT_TRUE(main.OpenFile(dir_.File("Plate2.qrx")));
    const QPointer<TDrawForm> second = main.ActiveDrawing();
    ASSERT_NE(second.data(), first.data());
    // View Program Text in the second drawing: the open window.
    Trigger(ActionId::ViewProgramAction);
    TEditForm* program = ProgramOf(*first);
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(ProgramOf(*second), program);

    // The window belongs to the drawing that used it last.
    Activate(*first);
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(program->LinkedDrawing.data(), first.data());
    qobject_cast<QMdiSubWindow*>(first->parentWidget())->close();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return first.isNull(); }));
    EXPECT_EQ(program->LinkedDrawing.data(), second.data());
    Activate(*program);
    EXPECT_EQ(TaskListForm->Tasks(), &second->Document.Tasks);
    EXPECT_EQ(main.TaskDrawing(), second.data());

    qobject_cast<QMdiSubWindow*>(second->parentWidget())->close();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return second.isNull(); }));
    EXPECT_EQ(program->LinkedDrawing.data(), nullptr);
    Activate(*program);
    EXPECT_EQ(TaskListForm->Tasks(), nullptr);
    EXPECT_EQ(main.TaskDrawing(), nullptr);
}
