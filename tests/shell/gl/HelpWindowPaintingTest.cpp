// The workbench goes on painting when a drawing opens while the help window
// is open: the help window that a modal dialog opened must not turn the
// widgets of the dialog and of the main window into native windows of their
// own, which the main window, composing its OpenGL views, cannot paint.
#include "drawing/AddEntityForm.h"
#include "drawing/WorkpieceParamsForm.h"
#include "platform/HelpKey.h"
#include "platform/HelpWindow.h"
#include "shell/MainForm.h"
#include "tests/shell/gl/HelpDialogs.h"
#include "tests/shell/gl/QtWarnings.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Waits.h"

#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdlib>

using shell::ActionId;

namespace {

// The installed help pages, and the help window closed after the test.
class HelpWindowPaintingTest : public helpdialogs::HelpDialogsTest {
protected:
    // The menu bar as the screen shows it, the other windows moved off it first.
    static QImage MenuBarOnScreen(TMainForm& main)
    {
        QMenuBar* bar = main.menuBar();
        const QRect shown(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &main && window->isVisible() && window->frameGeometry().intersects(shown))
                window->move(window->x(), shown.bottom() + 40);
        Settle();
        return main.screen()
            ->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The menu bar as it paints itself.
    static QImage MenuBarPainted(TMainForm& main)
    {
        return main.menuBar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

TEST_F(HelpWindowPaintingTest, ADrawingOpenedWithHelpOpenFromInitialSettingsIsPaintedAndSoAreTheMenus)
{
    // Initial Settings opens for every new drawing, as it does at first.
    Put("Drawing Options", [](platform::Registry& r) { r.WriteBool("AutoDisplayInitSettings", true); });
    platform::HelpKey f1;
    TMainForm& main = Start();
    main.resize(1000, 700);
    // The window manager shows, places and frames the window in its own time.
    ASSERT_TRUE(testsupport::WaitExposed(main));
    QImage before;
    ASSERT_TRUE(testsupport::WaitUntil([&] { return (before = MenuBarOnScreen(main)) == MenuBarPainted(main); }))
        << "the menu bar is not on the screen as it paints itself";

    testsupport::QtWarnings warnings;
    // File > New Drawing; F1 in Initial Settings opens the help; Cancel.
    bool helped = false;
    {
        const auto answer = testsupport::OnModal<TWorkpieceParamsForm>([&](TWorkpieceParamsForm& d) {
            QTest::keyClick(d.XEdit, Qt::Key_F1);
            platform::THelpWindow* help = platform::FindHelpWindow();
            helped = help != nullptr;
            // The help window on the screen beside the dialog, then Cancel.
            if (help) {
                EXPECT_TRUE(testsupport::WaitExposed(*help));
            }
            d.CancelBtn->click();
        });
        main.Action(ActionId::NewDrawingAction)->trigger();
        Settle();
    }
    ASSERT_TRUE(helped) << "F1 opened no help";
    // Close Add Entity; File > New Drawing again, its Initial Settings cancelled.
    ASSERT_NE(AddEntityForm, nullptr);
    AddEntityForm->CloseBtn->click();
    Settle();
    {
        const auto answer = testsupport::OnModal<TWorkpieceParamsForm>([](TWorkpieceParamsForm& d) {
            EXPECT_TRUE(testsupport::WaitExposed(d));
            d.CancelBtn->click();
        });
        main.Action(ActionId::NewDrawingAction)->trigger();
        Settle();
    }
    ASSERT_NE(platform::FindHelpWindow(), nullptr) << "the help window closed on its own";
    EXPECT_EQ(main.MdiArea->subWindowList().size(), 2);

    // The main window's menu bar, tool bars and status bar stay parts of it.
    for (QWidget* widget : main.findChildren<QWidget*>())
        EXPECT_FALSE(widget->window() == &main && widget->windowHandle())
            << widget->metaObject()->className() << " \"" << widget->objectName().toStdString()
            << "\" has a native window of its own";
    // The menu bar is painted as before, not black nor showing what lay over it.
    QImage after;
    EXPECT_TRUE(testsupport::WaitUntil([&] { return (after = MenuBarOnScreen(main)) == before; }))
        << "the menu bar is not painted as before the steps";
    if (const char* shots = std::getenv("TORVANE_TEST_SHOTS")) {
        before.save(QString::fromUtf8(shots) + "/menubar-before.png");
        after.save(QString::fromUtf8(shots) + "/menubar-after.png");
    }
    EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Joined();
    Finish();
}
