// Message boxes and file dialogs open on top of the window in use: a window
// that stays on top of the others (the macro library, the wizards) would
// cover a box that belongs to a window below it, and the box, open and
// holding the keyboard, would seem to freeze the program.
#include "platform/DialogOwner.h"
#include "platform/FileDialog.h"
#include "platform/MessageService.h"

#include "tests/support/ModalDialog.h"
#include "tests/support/ScreenMessages.h"
#include "tests/support/Waits.h"

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The main window with a field of its own, a window that stays on top of it
// with a field of its own, and a plain window beside it.
class DialogOwnerTest : public testing::Test {
protected:
    void SetUp() override
    {
        main.resize(600, 400);
        mainField = new QLineEdit(&main);
        main.setCentralWidget(mainField);
        onTop = new QDialog(&main, Qt::Dialog | Qt::WindowStaysOnTopHint);
        onTopField = new QLineEdit(onTop);
        plain = new QDialog(&main, Qt::Dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{&main, onTop, plain}) {
            w->show();
            ASSERT_TRUE(testsupport::WaitExposed(*w));
        }
    }

    QMainWindow main;
    QLineEdit* mainField = nullptr;
    QDialog* onTop = nullptr;
    QLineEdit* onTopField = nullptr;
    QDialog* plain = nullptr;
};

} // namespace

TEST_F(DialogOwnerTest, TheWindowInUseWhenItStaysOnTop)
{
    struct Case {
        const char* what;
        QWidget* active;
        QWidget* owner;
        QWidget* expected;
    };
    // Each window is made the active one once: a window manager may keep
    // the focus on a window's transient when the window is asked for again.
    const Case cases[] = {
        {"the owner's window in use", &main, mainField, &main},
        {"the window on top not in use", &main, onTopField, onTop},
        {"no owner", onTop, nullptr, onTop},
        {"the owner below the window on top in use", onTop, mainField, onTop},
        {"the owner in the window on top", onTop, onTopField, onTop},
        {"the owner below a plain window in use", plain, mainField, &main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::ActivateAndWait(*c.active));
        ASSERT_TRUE(testsupport::WaitUntil([&] { return QApplication::activeWindow() == c.active; }));
        EXPECT_EQ(DialogOwner(c.owner), c.expected);
    }

    // A modal dialog open: whatever the owner, the dialog.
    QDialog modal(&main);
    QWidget* seen = nullptr;
    const auto answer = testsupport::OnModal<QDialog>([&](QDialog& d) {
        seen = DialogOwner(mainField);
        d.reject();
    });
    modal.exec();
    EXPECT_EQ(seen, &modal);
}

// The main window's box and file dialog raised while the window on top is in
// use open on that window: their window stands above it.
TEST_F(DialogOwnerTest, TheMainWindowsBoxOpensOnTheWindowOnTopInUse)
{
    ASSERT_TRUE(testsupport::ActivateAndWait(*onTop));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return QApplication::activeWindow() == onTop; }));
    testsupport::ScreenMessages screen;
    QWidget* boxParent = nullptr;
    QWindow* boxTransient = nullptr;
    const auto answer = testsupport::OnModal<QMessageBox>([&](QMessageBox& box) {
        boxParent = box.parentWidget();
        boxTransient = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ShowMessage("Replace it?", "Library", MB_YESNO | MB_ICONQUESTION, &main), IDNO);
    EXPECT_EQ(boxParent, onTop);
    EXPECT_EQ(boxTransient, onTop->windowHandle());

    // The window on top in use again (the box gave the focus back to it, or
    // on some platforms to nothing).
    ASSERT_TRUE(testsupport::ActivateAndWait(*onTop));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return QApplication::activeWindow() == onTop; }));
    QWidget* dialogParent = nullptr;
    const auto cancel = testsupport::OnModal<QFileDialog>([&](QFileDialog& dialog) {
        dialogParent = dialog.parentWidget();
        dialog.reject();
    });
    FileDialogRequest request;
    request.title = "Open Program";
    request.owner = &main;
    EXPECT_TRUE(RunFileDialog(request).empty());
    EXPECT_EQ(dialogParent, onTop);
}
