// The workbench with drawing windows (their view needs OpenGL): the menus
// and commands that follow the active window, new drawings and their first
// save, the drawing's program window, and a picture of the workbench with a
// drawing.
#include "contour/Contour.h"
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "geometry/ArcEntity.h"
#include "platform/Colors.h"
#include "geometry/LineEntity.h"
#include "progedit/ProgramEdit.h"
#include "shell/Assistant.h"
#include "shell/DockToolBar.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "shell/NewForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <filesystem>

using shell::ActionId;
using testsupport::MessageScript;

namespace {


class DrawingWindowTest : public WorkbenchTest {
protected:
    bool Enabled(ActionId id) { return workbench_->Main().Action(id)->isEnabled(); }
    bool Checked(ActionId id) { return workbench_->Main().Action(id)->isChecked(); }
    // Offered by the command state for the active window, whether or not the
    // command has its handler yet (one without stays disabled).
    bool Offered(ActionId id)
    {
        shell::TCommandStateInput in = workbench_->Main().ActiveWindowState();
        in.handled.set();
        return shell::ComputeCommandState(in).Enabled(id).value_or(true);
    }
    int WindowCount() { return static_cast<int>(workbench_->Main().MdiArea->subWindowList().size()); }
    QString Panel(int i) { return workbench_->Main().StatusPanels[static_cast<std::size_t>(i)]->text(); }
    void Trigger(ActionId id)
    {
        workbench_->Main().Action(id)->trigger();
        Settle();
    }
    static std::vector<std::string> LinesOf(TEditForm* program)
    {
        std::vector<std::string> lines;
        const auto& m = program->Editor->Model();
        for (unsigned i = 0; i < m.LineCount(); ++i) lines.push_back(m.LineText(i));
        return lines;
    }
};

} // namespace

TEST_F(DrawingWindowTest, MenusAndCommandsFollowTheActiveWindow)
{
    const std::string program = dir_.Write("part.gcd", "G0 X0\n");
    TMainForm& main = Start({QString::fromStdString(program)});
    main.NewDrawingActionExecute();
    const auto windows = main.MdiArea->subWindowList();
    ASSERT_EQ(windows.size(), 2);

    main.MdiArea->setActiveSubWindow(windows[0]);
    Settle();
    EXPECT_EQ(MenuTitles(main), kProgramMenu);
    EXPECT_TRUE(Enabled(ActionId::CutTextAction));
    EXPECT_FALSE(Enabled(ActionId::DeleteEntityAction));
    EXPECT_TRUE(Enabled(ActionId::SaveAction));
    EXPECT_TRUE(Offered(ActionId::PrintAction));
    EXPECT_FALSE(Enabled(ActionId::MarkTaskAction));   // the program belongs to no drawing
    EXPECT_FALSE(main.StandardEditToolBar->isHidden());
    EXPECT_TRUE(main.StandardDrawToolBar->isHidden());
    EXPECT_FALSE(main.EditingToolBar->isHidden());
    EXPECT_TRUE(main.ContourToolBar->isHidden());
    EXPECT_TRUE(main.DisplayToolBar->isHidden());
    EXPECT_EQ(main.Assistant->State(), 2);
    Shot(main, "main-program");

    auto* drawingForm = qobject_cast<TDrawForm*>(windows[1]->widget());
    ASSERT_NE(drawingForm, nullptr);
    main.MdiArea->setActiveSubWindow(windows[1]);
    Settle();
    EXPECT_EQ(MenuTitles(main), kDrawingMenu);
    EXPECT_FALSE(Enabled(ActionId::CutTextAction));
    EXPECT_TRUE(Offered(ActionId::DeleteEntityAction));
    EXPECT_TRUE(Enabled(ActionId::NewContourAction));
    EXPECT_TRUE(Offered(ActionId::ShowAxesAction));
    EXPECT_TRUE(Checked(ActionId::SingleViewAction));
    EXPECT_EQ(main.Assistant->State(), 5);

    // A mouse mode change recomputes the commands at once.
    drawingForm->SetMouseMode(6);
    EXPECT_FALSE(Enabled(ActionId::AddEntityAction));
    EXPECT_FALSE(Enabled(ActionId::ZoomAllAction));
    EXPECT_TRUE(Offered(ActionId::DisplaySettingsAction));
    EXPECT_TRUE(Offered(ActionId::DrawingViewRotateAction));
    EXPECT_EQ(main.Assistant->State(), 0);
    drawingForm->SetMouseMode(3);
    EXPECT_TRUE(Checked(ActionId::DrawingViewScaleAction));
    EXPECT_FALSE(Checked(ActionId::DrawingViewShiftAction));

    // Linking the program to the drawing enables its task commands.
    auto* programForm = qobject_cast<TEditForm*>(windows[0]->widget());
    programForm->LinkedDrawing = drawingForm;
    main.MdiArea->setActiveSubWindow(windows[0]);
    Settle();
    EXPECT_TRUE(Enabled(ActionId::MarkTaskAction));
    EXPECT_TRUE(Offered(ActionId::ViewDrawingAction));
    EXPECT_TRUE(Enabled(ActionId::MoveUpAction));
    main.TaskListActionExecute();
    main.UpdateCommandState();
    EXPECT_FALSE(Enabled(ActionId::MoveUpAction));

    // The window commands arrange the same windows in both directions.
    main.Action(ActionId::TileVertAction)->trigger();
    EXPECT_EQ(windows[0]->height(), windows[1]->height());
    EXPECT_LT(windows[0]->x() + windows[0]->width(), windows[1]->x() + 1);
    main.Action(ActionId::TileHorzAction)->trigger();
    EXPECT_EQ(windows[0]->width(), windows[1]->width());
    EXPECT_LT(windows[0]->y() + windows[0]->height(), windows[1]->y() + 1);
    main.Window2->popup(QPoint(0, 0));
    Settle();
    EXPECT_TRUE(main.Window2->actions().last()->text().contains("Drawing - "));
    main.Window2->hide();

    // Closing the drawing (without saving it) leaves the program; closing
    // that leaves nothing to save.
    testsupport::MessageScript dontSave({platform::IDNO});
    windows[1]->close();
    Settle();
    windows[0]->close();
    Settle();
    EXPECT_TRUE(main.MdiArea->subWindowList().isEmpty());
    EXPECT_FALSE(Enabled(ActionId::SaveAction));
    EXPECT_EQ(MenuTitles(main), kDrawingMenu);
    EXPECT_EQ(main.Assistant->State(), 1);
}

TEST_F(DrawingWindowTest, NewDrawingsAreSavedUnderTheNameChosen)
{
    TMainForm& main = Start();
    MessageScript messages;
    Trigger(ActionId::NewDrawingAction);
    ASSERT_EQ(WindowCount(), 1);
    TDrawForm* drawing = main.ActiveDrawing();
    EXPECT_EQ(drawing->windowTitle(), "Drawing - Drawing1.qrx");
    EXPECT_EQ(main.NextDrawingNumber, 2);
    EXPECT_EQ(main.NextProgramNumber, 1);

    // Cancelling the name leaves the drawing as it was.
    {
        testsupport::FileDialogScript dialogs;
        Trigger(ActionId::SaveAction);
        ASSERT_EQ(dialogs.Requests().size(), 1u);
        EXPECT_EQ(dialogs.Requests()[0].title, "Save Drawing");
        EXPECT_EQ(dialogs.Requests()[0].fileName, "Drawing1.qrx");
    }
    EXPECT_TRUE(drawing->Document.Untitled);
    EXPECT_TRUE(drawing->Document.IsModified());
    EXPECT_EQ(drawing->windowTitle(), "Drawing - Drawing1.qrx");
    EXPECT_EQ(Panel(2), "Modified");

    const std::string path = dir_.File("mine.qrx");
    {
        testsupport::FileDialogScript dialogs({{path}});
        Trigger(ActionId::SaveAction);
        ASSERT_EQ(dialogs.Requests().size(), 1u);
        // Saved: a second Save asks no more.
        Trigger(ActionId::SaveAction);
        EXPECT_EQ(dialogs.Requests().size(), 1u);
    }
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(dir_.File("mine.~qr")));
    EXPECT_FALSE(drawing->Document.Untitled);
    EXPECT_FALSE(drawing->Document.IsModified());
    EXPECT_EQ(drawing->windowTitle().toStdString(), "Drawing - " + path);
    EXPECT_EQ(Panel(2), "");
    EXPECT_EQ(ReadText("Folders", "Save Drawing"), dir_.Path().string());
}

TEST_F(DrawingWindowTest, NewDialogMakesADrawingAtOnce)
{
    TMainForm& main = Start();
    const auto answer = testsupport::OnModal<TNewForm>([](TNewForm& dialog) { dialog.OkBtn->click(); });
    main.NewActionExecute();
    Settle();
    ASSERT_NE(main.ActiveDrawing(), nullptr);
    EXPECT_EQ(main.ActiveDrawing()->windowTitle(), "Drawing - Drawing1.qrx");
    // The active drawing's panels: modified (never saved) and the mouse mode.
    EXPECT_EQ(Panel(2), "Modified");
    EXPECT_EQ(Panel(3), "Ready");
    // Its pop-up menu holds the main window's own commands.
    EXPECT_EQ(main.ActiveDrawing()->PopupMenu->actions().front(), main.Action(ActionId::NewContourAction));
}

TEST_F(DrawingWindowTest, ProgramWindowOfADrawing)
{
    TMainForm& main = Start();
    main.NewDrawingActionExecute();
    TDrawForm* drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);

    // No program file: the frame of a new program, linked to the drawing.
    drawing->ShowProgram(true);
    Settle();
    ASSERT_EQ(WindowCount(), 2);
    auto* program = qobject_cast<TEditForm*>(drawing->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->LinkedDrawing, drawing);
    EXPECT_EQ(program->FileName(), "Program1.gcd");
    EXPECT_EQ(main.NextProgramNumber, 2);
    EXPECT_FALSE(LinesOf(program).empty());

    // A program file that is missing: the user is asked to locate it; No
    // gives a new program under the drawing's name for it.
    drawing->Document.ProgramFileName = dir_.File("missing.gcd");
    MessageScript no({platform::IDNO});
    drawing->ShowProgram(false);
    Settle();
    ASSERT_EQ(no.Texts().size(), 1u);
    EXPECT_EQ(no.Texts()[0],
              "Cannot find program associated with drawing. Do you want to locate the program file yourself.");
    program = qobject_cast<TEditForm*>(drawing->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->FileName(), dir_.File("missing.gcd"));
    EXPECT_FALSE(LinesOf(program).empty());

    // Yes and a located file: the program is read from there and becomes
    // the drawing's program file. (The window of the new program closed
    // first without saving: while it is open, it is the drawing's program.)
    MessageScript discard({platform::IDNO});
    qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return drawing->ProgramWindow == nullptr; }));
    const std::string found = dir_.Write("found.gcd", "%\r\nG0 X1\r\nM02\r\n");
    MessageScript yes({platform::IDYES});
    testsupport::FileDialogScript dialogs({{found}});
    drawing->ShowProgram(false);
    Settle();
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_EQ(dialogs.Requests()[0].fileName, dir_.File("missing.gcd"));
    EXPECT_EQ(drawing->Document.ProgramFileName, found);
    program = qobject_cast<TEditForm*>(drawing->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->FileName(), found);
    EXPECT_EQ(LinesOf(program).front(), "%");
}

// The status bar belongs to the active window: the drawing's cursor position
// stands while its program is written into. The Window menu and View Program
// bring a minimized window back, as View Drawing does.
TEST_F(DrawingWindowTest, StatusBarOfTheActiveWindowAndMinimizedWindowsBack)
{
    TMainForm& main = Start();
    main.NewDrawingActionExecute();
    TDrawForm* drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    drawing->ShowProgram(true);
    Settle();
    auto* program = qobject_cast<TEditForm*>(drawing->ProgramWindow.data());
    ASSERT_NE(program, nullptr);
    auto* drawingSub = qobject_cast<QMdiSubWindow*>(drawing->parentWidget());
    auto* programSub = qobject_cast<QMdiSubWindow*>(program->parentWidget());
    ASSERT_TRUE(drawingSub && programSub);

    main.MdiArea->setActiveSubWindow(drawingSub);
    Settle();
    const QString position = "3507.545;-1204.250;0.000";
    main.SetStatusText(0, position);   // as the drawing's view reports the cursor
    program->Editor->Model().InsertStringEx("G0 X1", true, false, true, true);
    Settle();
    EXPECT_EQ(Panel(0), position);
    QLabel& first = *main.StatusPanels[0];
    EXPECT_GE(first.contentsRect().width(), first.fontMetrics().horizontalAdvance(position));
    main.MdiArea->setActiveSubWindow(programSub);
    Settle();
    const auto& m = program->Editor->Model();
    EXPECT_EQ(Panel(0), QString("%1:%2").arg(m.CaretLine + 1).arg(m.CaretCol));

    // The Window menu's item of a minimized drawing restores it.
    drawingSub->showMinimized();
    main.MdiArea->setActiveSubWindow(programSub);
    Settle();
    main.Window2->popup(QPoint(0, 0));
    Settle();
    QAction* item = nullptr;
    for (QAction* a : main.Window2->actions())
        if (a->text().endsWith(drawingSub->windowTitle())) item = a;
    main.Window2->hide();
    ASSERT_NE(item, nullptr);
    item->trigger();
    Settle();
    EXPECT_FALSE(drawingSub->isMinimized());
    EXPECT_EQ(main.MdiArea->activeSubWindow(), drawingSub);

    // View Program restores a minimized program window.
    programSub->showMinimized();
    main.MdiArea->setActiveSubWindow(drawingSub);
    Settle();
    Trigger(ActionId::ViewProgramAction);
    EXPECT_FALSE(programSub->isMinimized());
    EXPECT_EQ(main.MdiArea->activeSubWindow(), programSub);
}

// A picture of the workbench with a drawing of a few entities on three
// layers (one of them hidden), a selection and four views.
TEST_F(DrawingWindowTest, WorkbenchWithADrawingShot)
{
    TMainForm& main = Start();
    main.resize(1100, 760);
    main.NewDrawingActionExecute();
    TDrawForm* form = main.ActiveDrawing();
    ASSERT_NE(form, nullptr);
    qobject_cast<QMdiSubWindow*>(form->parentWidget())->showMaximized();
    Settle();
    if (!form->GLBox->MakeCurrent()) GTEST_SKIP() << "no OpenGL";
    form->GLBox->MakeUncurrent();

    TDrawDocument& doc = form->Document;
    auto layer = [&](const char* name, std::uint32_t colour, bool visible) {
        auto made = std::make_unique<TLayer>();
        made->name = name;
        made->color = colour;
        made->visible = visible;
        doc.Layers.push_back(std::move(made));
        return doc.Layers.back().get();
    };
    TLayer* outline = doc.Layers.front().get();
    TLayer* holes = layer("Holes", 0x00FF00, true);
    TLayer* hidden = layer("Dimensions", 0x0000FF, false);
    std::vector<TGeomEntity*> part;
    auto line = [&](double x1, double y1, double x2, double y2, TLayer* on) {
        part.push_back(doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), on, true));
    };
    line(-80, -50, 60, -50, outline);
    line(60, -50, 60, 20, outline);
    part.push_back(doc.AddEntity(
        std::make_unique<TArcEntity>(TPointEx(60, 20, 0), TPointEx(30, 50, 0), TPointEx(30, 20, 0), -1, 3), outline,
        true));
    line(30, 50, -80, 50, outline);
    line(-80, 50, -80, -50, outline);
    doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(-40, 0, 0), 15, 3), holes, true);
    doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(20, 0, 0), 10, 3), holes, true);
    line(-80, -65, 60, -65, hidden);
    doc.DisplaySettings.Range = {-100, 100, -75, 75, -10, 10};
    doc.DisplaySettings.ViewCount = 4;
    const TViewType types[4] = {vtTop, vtFront, vtRight, vtIsometric};
    for (int i = 0; i < 4; ++i) {
        TViewSettings& view = doc.DisplaySettings.Views[std::size_t(i)];
        view.ViewType = types[i];
        GetViewTypeRotation(types[i], view.RotationX, view.RotationY, view.RotationZ);
        view.Grid = i == 0;
    }
    form->ApplyViewSettings();
    // The right side of the outline, picked with a rectangle in the top view.
    const TViewport* top = form->GLBox->Viewport(0);
    const TOrthoVolume v = top->CalcVolume();
    auto pixel = [&](double x, double y) {
        const int px = top->rect.left + int((x - v.left) / (v.right - v.left) * top->PixelWidth());
        const int py = form->GLBox->DeviceHeight() - 1 - (top->rect.bottom + int((y - v.bottom) / (v.top - v.bottom) *
                                                                                    top->PixelHeight()));
        return QPoint(px, py);
    };
    auto send = [&](QEvent::Type type, QPoint at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(form->GLBox->mapToGlobal(at)), button, held, {});
        QApplication::sendEvent(form->GLBox, &event);
    };
    send(QEvent::MouseButtonPress, pixel(50, 60));
    send(QEvent::MouseMove, pixel(75, -60));
    send(QEvent::MouseButtonRelease, pixel(75, -60));
    // The bottom line, the right line and the arc reach into it.
    ASSERT_EQ(doc.Selection->GetElementCount(), 3);
    EXPECT_EQ(doc.Selection->GetElement(1), part[1]);
    send(QEvent::MouseMove, pixel(-80, 50));
    const QStringList position = Panel(0).split(';');
    ASSERT_EQ(position.size(), 3);
    EXPECT_NEAR(position[0].toDouble(), -80, 0.5);
    EXPECT_NEAR(position[1].toDouble(), 50, 0.5);
    EXPECT_EQ(position[2], "0.000");
    Settle();
    form->GLBox->grabFramebuffer();
    // What the X server shows, the view's frame buffer composed into the window.
    if (const char* dir = std::getenv("TORVANE_TEST_SHOTS"))
        main.screen()->grabWindow(main.winId()).save(QString::fromUtf8(dir) + "/WorkbenchDrawing.png");
}

// A changed palette gives program windows the new system colours, painted at
// once; drawing windows keep their own colours.
TEST_F(DrawingWindowTest, PaletteChangeReachesProgramWindowsOnly)
{
    const std::string program = dir_.Write("p.gcd", "G0 X1");
    TMainForm& main = Start({QString::fromStdString(program)});
    Trigger(ActionId::NewDrawingAction);
    TDrawForm* drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    TEditForm* edit = nullptr;
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        if (auto* e = qobject_cast<TEditForm*>(sub->widget())) edit = e;
    ASSERT_NE(edit, nullptr);
    const std::uint32_t drawingBackground = drawing->GLBox->BackgroundColor();
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Base, QColor(10, 60, 20));
    QApplication::setPalette(changed);
    Settle();
    EXPECT_EQ(platform::ToQColor(edit->Editor->Model().WindowColor), QColor(10, 60, 20));
    const QImage shown = edit->Editor->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() - 3, shown.height() - 3), QColor(10, 60, 20));
    EXPECT_EQ(drawing->GLBox->BackgroundColor(), drawingBackground);
    QApplication::setPalette(before);
    Settle();
}
