// DXF drawings in the workbench: opened from the command line and from the
// Open Drawing dialog, with the reading's progress in the status bar, and
// refused with a message that says what is wrong and where.
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QProgressBar>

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
