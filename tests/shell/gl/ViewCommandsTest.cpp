// The drawing commands of the main window on a real drawing window: the view
// mouse actions, the number of views, expanding a viewport, axes, deleting
// the selection through its key, the links between a drawing and its program,
// and Save All.
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "drawing/MouseModes.h"
#include "geometry/LineEntity.h"
#include "platform/StringTable.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "contour/Contour.h"
#include "shell/MainForm.h"
#include "tests/shell/gl/SquareDrawing.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Waits.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>

#include <array>

using shell::ActionId;
using testsupport::FileDialogScript;
using testsupport::MessageScript;

namespace {

// Fires the main window's commands through their actions or shortcut keys, then reads the effect
// back from the drawing form, its document and its GL box, besides the tick of the action itself.
// Square() starts the workbench and leaves a maximised drawing for a test to work on; the Save All
// test starts from a program file instead. File and message dialogs are answered by script
// objects, which have to exist before the command that opens the dialog. Settle() after a command
// lets its events run before the state is read.
class ViewCommandsTest : public WorkbenchTest {
protected:
    TMainForm& Main() { return workbench_->Main(); }
    void Trigger(ActionId id)
    {
        // QAction ignores trigger() while disabled, so a disabled command is reported here by its
        // name instead of showing up later as an unexplained mismatch. The ASSERT leaves only
        // Trigger; the calling test runs on.
        ASSERT_TRUE(Main().Action(id)->isEnabled()) << shell::ActionDef(id).name;
        Main().Action(id)->trigger();
        Settle();
    }
    bool Checked(ActionId id) { return Main().Action(id)->isChecked(); }
    // A new drawing of a 40 by 30 square, active and maximised.
    TDrawForm& Square()
    {
        TMainForm& main = Start();
        main.resize(1200, 800);
        main.NewDrawingActionExecute();
        TDrawForm* form = main.ActiveDrawing();
        EXPECT_NE(form, nullptr);
        // The form sits inside an MDI subwindow, and that parent is what gets maximised. Settle()
        // then runs the resize before the square is drawn.
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->showMaximized();
        Settle();
        DrawSquare(*form);
        Settle();
        return *form;
    }
    // Moves the pointer over the middle of a viewport.
    static void PointAt(TDrawForm& form, int view)
    {
        const TViewport* vp = form.GLBox->Viewport(view);
        ASSERT_NE(vp, nullptr);
        const int x = vp->rect.left + vp->PixelWidth() / 2;
        // Viewport rectangles count y from the bottom as OpenGL does, Qt mouse positions from the
        // top, so y is flipped. With a device height of 600 and a viewport at bottom 0 that is 300
        // high, the middle is 600 - 1 - 150 = 449.
        const int y = form.GLBox->DeviceHeight() - 1 - (vp->rect.bottom + vp->PixelHeight() / 2);
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(form.GLBox->mapToGlobal(QPoint(x, y))),
                         Qt::NoButton, Qt::NoButton, {});
        // Sent straight to the GL box, so the result does not depend on where the real pointer is.
        QApplication::sendEvent(form.GLBox, &move);
    }
};

} // namespace

TEST_F(ViewCommandsTest, ViewActionsToggleTheirModeCursorAndTick)
{
    TDrawForm& form = Square();
    struct Case {
        ActionId command;
        std::uint8_t mode;
        Qt::CursorShape cursor;
    };
    for (const Case& c : {Case{ActionId::DrawingViewRotateAction, mmRotate, Qt::ClosedHandCursor},
                          Case{ActionId::ZoomWindowAction, mmZoomWindow, Qt::CrossCursor},
                          Case{ActionId::DrawingViewShiftAction, mmShift, Qt::SizeAllCursor},
                          Case{ActionId::DrawingViewScaleAction, mmScale, Qt::SizeVerCursor}}) {
        SCOPED_TRACE(shell::ActionDef(c.command).name);
        Trigger(c.command);
        EXPECT_EQ(form.GetMouseMode(), c.mode);
        EXPECT_TRUE(Checked(c.command));
        EXPECT_EQ(form.GLBox->cursor().shape(), c.cursor);
        // The same command a second time switches its mode off. This also brings the form back to
        // mmReady, so the next case starts from the same state.
        Trigger(c.command);
        EXPECT_EQ(form.GetMouseMode(), mmReady);
        EXPECT_FALSE(Checked(c.command));
        EXPECT_EQ(form.GLBox->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(ViewCommandsTest, ZoomWindowTickFollowsTheActiveDrawing)
{
    TDrawForm& first = Square();
    Trigger(ActionId::ZoomWindowAction);
    ASSERT_TRUE(Checked(ActionId::ZoomWindowAction));
    Main().NewDrawingActionExecute();
    Settle();
    // Makes sure the new drawing really is the active one; otherwise the missing tick below would
    // prove nothing about following the drawing.
    ASSERT_NE(Main().ActiveDrawing(), &first);
    EXPECT_FALSE(Checked(ActionId::ZoomWindowAction));
    Main().MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first.parentWidget()));
    Settle();
    // Nothing triggered the command again, so the tick comes from the mode the first drawing kept
    // while it was inactive.
    EXPECT_TRUE(Checked(ActionId::ZoomWindowAction));
}

TEST_F(ViewCommandsTest, ExpandViewportShowsTheCurrentViewAlone)
{
    TDrawForm& form = Square();
    Trigger(ActionId::FourViewsAction);
    ASSERT_EQ(form.GLBox->ViewportCount(), 4);
    EXPECT_TRUE(Checked(ActionId::FourViewsAction));
    TViewSettings& third = form.Document.DisplaySettings.Views[2];
    third.Scale = 2.5f;
    third.RotationX = 30;
    third.Legend = true;
    // A copy by value, because third is a reference into the live settings; the comparisons below
    // need the values from before the command.
    const TViewSettings copy = third;
    PointAt(form, 2);
    // The move alone, with no click, has made view 2 the current one, and that is the view the
    // expand command takes.
    ASSERT_EQ(form.GLBox->GetViewport(), 2);
    Trigger(ActionId::ExpandViewportAction);
    EXPECT_EQ(form.GLBox->ViewportCount(), 1);
    EXPECT_TRUE(Checked(ActionId::SingleViewAction));
    const TViewSettings& first = form.Document.DisplaySettings.Views[0];
    EXPECT_EQ(first.Scale, copy.Scale);
    EXPECT_EQ(first.RotationX, copy.RotationX);
    EXPECT_TRUE(first.Legend);
    Trigger(ActionId::FourViewsAction);
    // Going back to four views does not bring back the old first view: it keeps the settings taken
    // over from the third.
    EXPECT_EQ(form.Document.DisplaySettings.Views[0].Scale, copy.Scale);
}

TEST_F(ViewCommandsTest, ShowAxesInFourViewsChangesTheFirstViewOnly)
{
    TDrawForm& form = Square();
    Trigger(ActionId::FourViewsAction);
    auto& views = form.Document.DisplaySettings.Views;
    // All four start without axes, so any view the command touches shows up as true.
    for (auto& view : views) view.Axes = false;
    // Axes, legend and grid are offered with one view only; the command
    // itself changes view 0 whatever the number.
    EXPECT_FALSE(Main().Action(ActionId::ShowAxesAction)->isEnabled());
    // Enabled by hand, since trigger() does nothing on a disabled action. Trigger() is not used
    // because it would first require the command to be enabled.
    Main().Action(ActionId::ShowAxesAction)->setEnabled(true);
    Main().Action(ActionId::ShowAxesAction)->trigger();
    EXPECT_TRUE(views[0].Axes);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(views[std::size_t(i)].Axes) << i;
    Trigger(ActionId::SingleViewAction);
    Trigger(ActionId::ShowGridAction);
    EXPECT_TRUE(views[0].Grid);
    EXPECT_TRUE(Checked(ActionId::ShowGridAction));
}

TEST_F(ViewCommandsTest, CtrlXDeletesTheSelectionInADrawingAfterAsking)
{
    TDrawForm& form = Square();
    QApplication::setActiveWindow(&Main());
    // Shortcuts are matched against the active window, so the keys must wait until the main window
    // is active.
    ASSERT_TRUE(testsupport::WaitActive(Main()));
    QTest::keySequence(form.GLBox, QKeySequence("Ctrl+Shift+A"));
    Settle();
    // One entity for each side of the square; the question below has to name the same number.
    ASSERT_EQ(form.Document.Selection->GetElementCount(), 4);
    MessageScript messages({platform::IDYES});
    QTest::keySequence(form.GLBox, QKeySequence("Ctrl+X"));
    Settle();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Are you sure you want to delete these 4 entities?"});
    EXPECT_EQ(form.Document.EntityCount(), 0);
}

TEST_F(ViewCommandsTest, DrawingAndProgramLinks)
{
    TDrawForm& form = Square();
    // Select Program cancelled: name and modified state stay.
    form.SetModified(false);
    {
        FileDialogScript dialogs;
        // The script holds no answer, which stands for cancelling the dialog. Its own block ends
        // it before the next script is installed.
        Trigger(ActionId::ProgramFileNameAction);
        ASSERT_EQ(dialogs.Requests().size(), 1u);
        EXPECT_EQ(dialogs.Requests()[0].title, "Select Program");
    }
    EXPECT_EQ(form.Document.ProgramFileName, "");
    EXPECT_FALSE(form.Document.IsModified());
    const std::string named = dir_.File("named.gcd");
    {
        FileDialogScript dialogs({{named}});
        Trigger(ActionId::ProgramFileNameAction);
    }
    EXPECT_EQ(form.Document.ProgramFileName, named);
    EXPECT_TRUE(form.Document.IsModified());

    // View Program opens the drawing's program; View Drawing comes back.
    form.Document.ProgramFileName.clear();
    // The program name was cleared just before, so the command does not go looking for named.gcd,
    // which was only chosen in the dialog and not written by the test.
    Trigger(ActionId::ViewProgramAction);
    TEditForm* program = Main().ActiveProgram();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->LinkedDrawing.data(), &form);
    Trigger(ActionId::ViewDrawingAction);
    EXPECT_EQ(Main().ActiveDrawing(), &form);

    // Save As of the linked program names it in the drawing, which must be saved.
    Main().MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(program->parentWidget()));
    Settle();
    // The earlier choice of a program left the drawing modified. Cleared here, the flag can only
    // be set again by the Save As below.
    form.SetModified(false);
    const std::string saved = dir_.File("renamed.gcd");
    {
        FileDialogScript dialogs({{saved}});
        Trigger(ActionId::SaveAsAction);
    }
    EXPECT_EQ(program->FileName(), saved);
    EXPECT_EQ(form.Document.ProgramFileName, saved);
    EXPECT_TRUE(form.Document.IsModified());
    // Saved, the drawing's file names the new program.
    Main().MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form.parentWidget()));
    Settle();
    const std::string drawingFile = dir_.File("linked.qrx");
    {
        FileDialogScript dialogs({{drawingFile}});
        Trigger(ActionId::SaveAction);
    }
    // Only the bare file name is searched for, so the check holds whether the drawing stores a
    // full path or a shorter one.
    EXPECT_NE(testsupport::TempDir::Read(drawingFile).find("renamed.gcd"), std::string::npos);
}

TEST_F(ViewCommandsTest, SaveAllAsksOnlyForTheUntitledDrawing)
{
    const std::string programFile = dir_.Write("titled.gcd", "G0 X0\r\n");
    TMainForm& main = Start({QString::fromStdString(programFile)});
    main.NewDrawingActionExecute();
    Settle();
    // Subwindows are listed in creation order by default, so the program opened at the start comes
    // first, before the new drawing.
    TEditForm* program = qobject_cast<TEditForm*>(main.MdiArea->subWindowList().value(0)->widget());
    ASSERT_NE(program, nullptr);
    program->Editor->Model().SelectAll();
    // Pasting over the full selection replaces the whole text and leaves the program with a change
    // to save.
    program->Editor->Model().PasteText("G1 X5");
    const std::string drawingFile = dir_.File("first.qrx");
    FileDialogScript dialogs({{drawingFile}});
    Trigger(ActionId::SaveAllAction);
    // Exactly one request: the program already has a file and is written without a question, while
    // the untitled drawing needs a name.
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_EQ(dialogs.Requests()[0].title, "Save Drawing");
    EXPECT_TRUE(std::filesystem::exists(drawingFile));
    // Compares just the five characters pasted, leaving any line ending after them out of it.
    EXPECT_EQ(testsupport::TempDir::Read(programFile).substr(0, 5), "G1 X5");
}
