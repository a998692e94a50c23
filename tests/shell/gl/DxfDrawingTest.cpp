// DXF drawings in the workbench: opened from the command line and from the
// Open Drawing dialog, with the reading's progress in the status bar,
// refused with a message that says what is wrong and where, and telling,
// once open, what part geometry of the file the drawing lacks.
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Waits.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QProgressBar>
#include <QTest>

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>

using shell::ActionId;
using testsupport::FileDialogScript;
using testsupport::MessageScript;

namespace {

const std::string kFixtures = TORVANE_SOURCE_DIR "/tests/drawfiles/data/";

class DxfDrawingTest : public WorkbenchTest {
protected:
    int WindowCount() { return int(workbench_->Main().MdiArea->subWindowList().size()); }
};

} // namespace

TEST_F(DxfDrawingTest, CommandLineOpensADxfDrawing)
{
    const std::string path = kFixtures + "blocks.dxf";
    TMainForm& main = Start({QString::fromStdString(path)});
    ASSERT_EQ(WindowCount(), 1);
    TDrawForm* drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->windowTitle().toStdString(), "Drawing - " + path);
    EXPECT_EQ(drawing->Document.EntityCount(), 7);
    EXPECT_FALSE(drawing->Document.IsModified());
    // The view shows what the file holds.
    EXPECT_GE(drawing->Document.DisplaySettings.Range.MaxX, 201);
    EXPECT_TRUE(main.ProgressBar->isHidden());
}

TEST_F(DxfDrawingTest, OpenDrawingShowsProgressWhileReading)
{
    // A file long enough for many steps of the bar.
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 3000; ++i) text += "0\nLINE\n8\nA\n10\n" + std::to_string(i) + "\n20\n0\n11\n0\n21\n1\n";
    text += "0\nENDSEC\n0\nEOF\n";
    const std::string path = dir_.Write("LONG.DXF", text);
    TMainForm& main = Start();
    std::vector<int> shown;
    QObject::connect(main.ProgressBar, &QProgressBar::valueChanged, [&](int value) {
        if (main.ProgressBar->isVisible()) shown.push_back(value);
    });
    FileDialogScript dialogs({{path}});
    main.Action(ActionId::OpenDrawingAction)->trigger();
    Settle();
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    ASSERT_EQ(WindowCount(), 1);
    EXPECT_EQ(main.ActiveDrawing()->Document.EntityCount(), 3000);
    // The bar climbs, and goes back to 0 as it is hidden at the end.
    ASSERT_GE(shown.size(), 50u);
    EXPECT_EQ(shown.back(), 0);
    shown.pop_back();
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.back(), 90);
    EXPECT_TRUE(main.ProgressBar->isHidden());
    EXPECT_EQ(main.ProgressBar->value(), 0);
}

TEST_F(DxfDrawingTest, UnreadableFilesAreRefusedWithWhy)
{
    TMainForm& main = Start();
    MessageScript messages;
    const std::string bad = kFixtures + "bad_number.dxf";
    EXPECT_FALSE(main.OpenFile(bad));
    EXPECT_FALSE(main.OpenFile(dir_.File("missing.dxf")));
    Settle();
    EXPECT_EQ(WindowCount(), 0);
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Texts()[0], "Invalid file format.\r\nLine 22: \"1,5\" is not a number (group code 10).\r\nFile: " +
                                       bad);
    EXPECT_EQ(messages.Texts()[1], "Cannot open file");
    for (const auto& request : messages.Requests()) {
        EXPECT_EQ(request.caption, "File Error");
        EXPECT_EQ(request.flags & platform::MB_ICONMASK, unsigned(platform::MB_ICONEXCLAMATION));
    }
    EXPECT_TRUE(main.ProgressBar->isHidden());
}

// A large drawing: the bar climbs on past the reading while the window makes
// its display lists, goes down once at the end, and the window then shows
// the drawing.
TEST_F(DxfDrawingTest, OpenDrawingShowsProgressWhileMakingTheLists)
{
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 100; ++j)
            text += "0\nLINE\n8\nA\n10\n" + std::to_string(i) + "\n20\n" + std::to_string(j) + "\n11\n" +
                    std::to_string(i) + ".5\n21\n" + std::to_string(j) + ".5\n";
    text += "0\nENDSEC\n0\nEOF\n";
    const std::string path = dir_.Write("LARGE.DXF", text);
    TMainForm& main = Start();
    std::vector<int> shown;
    QObject::connect(main.ProgressBar, &QProgressBar::valueChanged, [&](int value) {
        if (main.ProgressBar->isVisible()) shown.push_back(value);
    });
    ASSERT_TRUE(main.OpenFile(path));
    Settle();
    TDrawForm* drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->Document.EntityCount(), 20000);
    ASSERT_GT(drawing->Document.Layers.back()->pieces.size(), 10u);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), 0);
    shown.pop_back();
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The reading has the lower part of the bar, the lists the rest.
    EXPECT_GE(std::count_if(shown.begin(), shown.end(), [](int value) { return value > 60; }), 10);
    EXPECT_GT(shown.back(), 90);
    EXPECT_TRUE(main.ProgressBar->isHidden());

    // The frame the window holds, read without painting again.
    TGLBox& box = *drawing->GLBox;
    ASSERT_TRUE(box.MakeCurrent());
    const int w = box.DeviceWidth(), h = box.DeviceHeight();
    std::vector<GLubyte> rgba(std::size_t(w) * std::size_t(h) * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    box.MakeUncurrent();
    int lit = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        lit += rgba[i] != rgba[0] || rgba[i + 1] != rgba[1] || rgba[i + 2] != rgba[2];
    EXPECT_GT(lit, w * h / 10);
}

// The open holds the event loop: Escape and closing the window, pressed
// while it reads, come after it, to a drawing read whole, which then closes
// without a question (nothing in it is changed).
TEST_F(DxfDrawingTest, EscapeAndCloseDuringAnOpenFindTheDrawingWhole)
{
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 3000; ++i) text += "0\nLINE\n8\nA\n10\n" + std::to_string(i) + "\n20\n0\n11\n0\n21\n1\n";
    text += "0\nENDSEC\n0\nEOF\n";
    const std::string path = dir_.Write("LONG.DXF", text);
    TMainForm& main = Start();
    MessageScript messages;
    bool posted = false;
    QObject::connect(main.ProgressBar, &QProgressBar::valueChanged, [&](int value) {
        if (posted || value < 10) return;
        posted = true;
        QCoreApplication::postEvent(&main, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(&main, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        QMetaObject::invokeMethod(&main, &QWidget::close, Qt::QueuedConnection);
    });
    ASSERT_TRUE(main.OpenFile(path));
    ASSERT_TRUE(posted);
    TDrawForm* drawing = main.ActiveDrawing();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->Document.EntityCount(), 3000);
    EXPECT_EQ(drawing->Document.Layers.back()->entities.Count(), 3000);
    EXPECT_FALSE(drawing->Document.IsModified());
    Settle();
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(messages.Texts().empty());
}

// An outline with splines and an ellipse among its lines: the lines are
// read, and one message, once the drawing is shown, names what it lacks.
// Lines with a dimension open without a word. Opened from the command line
// or the Open Drawing dialog alike.
TEST_F(DxfDrawingTest, PassedOverCurvesAreToldOnceTheDrawingIsShown)
{
    const auto record = [](const std::string& type) {
        return "0\n" + type + "\n8\nOutline\n100\nAcDbEntity\n10\n3\n20\n6\n40\n1.5\n";
    };
    const auto line = [](int x1, int y1, int x2, int y2) {
        return "0\nLINE\n8\nOutline\n10\n" + std::to_string(x1) + "\n20\n" + std::to_string(y1) + "\n11\n" +
               std::to_string(x2) + "\n21\n" + std::to_string(y2) + "\n";
    };
    const std::string curves =
        dir_.Write("m6x6.dxf", "0\nSECTION\n2\nENTITIES\n" + line(0, 0, 6, 0) + record("SPLINE") + line(6, 0, 6, 6) +
                                   record("ELLIPSE") + record("SPLINE") + line(6, 6, 0, 6) + "0\nENDSEC\n0\nEOF\n");
    const std::string dimensioned = dir_.Write(
        "plain.dxf", "0\nSECTION\n2\nENTITIES\n" + line(0, 0, 6, 0) + record("DIMENSION") + "0\nENDSEC\n0\nEOF\n");
    const std::string told = "m6x6.dxf holds entities that the workbench cannot read, and the drawing lacks them:\n"
                             "SPLINE: 2 passed over\nELLIPSE: 1 passed over\n\n"
                             "An outline drawn with them has a gap here, and a shape drawn only with them is missing. "
                             "Check the drawing before you machine it. Where the program that made the file can turn "
                             "these entities into lines, arcs or polylines, do so and open the file again.";

    // Each box, and whether the drawing stood shown, with its lines, behind it.
    struct Box {
        platform::MessageRequest request;
        bool drawingShown;
    };
    std::vector<Box> boxes;
    const platform::MessageHandler previous = platform::SetMessageHandler([&](const platform::MessageRequest& r) {
        // The command line's files open while the workbench starts.
        TDrawForm* drawing = workbench_ ? workbench_->Main().ActiveDrawing() : nullptr;
        boxes.push_back({r, drawing && drawing->isVisible() && drawing->Document.EntityCount() == 3});
        return platform::IDOK;
    });
    struct Restore {
        platform::MessageHandler handler;
        ~Restore() { platform::SetMessageHandler(handler); }
    } restore{previous};

    TMainForm* main = &Start({QString::fromStdString(curves)});
    ASSERT_TRUE(testsupport::WaitUntil([&] { return main->ActiveDrawing() != nullptr; }));
    Settle();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, told);
    EXPECT_EQ(boxes[0].request.caption, platform::AppTitle());
    EXPECT_EQ(boxes[0].request.flags, unsigned(platform::MB_OK | platform::MB_ICONWARNING));
    EXPECT_TRUE(boxes[0].drawingShown);
    EXPECT_EQ(main->ActiveDrawing()->Document.EntityCount(), 3);

    for (const std::string& path : {dimensioned, curves}) {
        boxes.clear();
        FileDialogScript dialogs({{path}});
        main->Action(ActionId::OpenDrawingAction)->trigger();
        Settle();
        ASSERT_EQ(dialogs.Requests().size(), 1u);
        ASSERT_EQ(main->ActiveDrawing()->Document.FileName, path);
        if (path == dimensioned) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(main->ActiveDrawing()->Document.EntityCount(), 1);
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].request.text, told);
            EXPECT_TRUE(boxes[0].drawingShown);
        }
    }
    EXPECT_EQ(WindowCount(), 3);

    // A native drawing opened next says nothing of the DXF file before it.
    boxes.clear();
    const std::string native = kFixtures + "golden.qrx";
    FileDialogScript dialogs({{native}});
    main->Action(ActionId::OpenDrawingAction)->trigger();
    Settle();
    ASSERT_EQ(main->ActiveDrawing()->Document.FileName, native);
    for (const Box& box : boxes)
        EXPECT_EQ(box.request.text.find("cannot read"), std::string::npos) << box.request.text;
    EXPECT_EQ(WindowCount(), 4);
}
