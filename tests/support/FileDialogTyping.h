#pragma once
// Keys as the window system delivers them, and a file dialog of our own
// answered from the keyboard as a user answers it: the start of a name typed
// into its name field, the completion list waited for, the rest typed while
// the list is down, Enter.
//   testsupport::TypedFileName typed;
//   const auto answer = testsupport::TypeIntoFileDialog(dir + "/Plate", "1.qrx", typed);
//   testsupport::PressKey(&main, Qt::Key_O, Qt::ControlModifier);   // opens the dialog
//   EXPECT_TRUE(typed.listShown);
//   EXPECT_TRUE(typed.closed);
// Every wait ends as soon as its condition holds; its deadline is only
// reached when the behaviour is wrong, so it is long enough for a loaded
// machine and a window manager.
#include "tests/support/ModalDialog.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

// A key through the window system, as a keyboard sends it: it reaches
// whatever holds the keyboard then (an open list, the focus widget).
inline void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(window->window()->windowHandle(), key, mods);
}

// ASCII text, key by key, the same way.
inline void WriteKeys(QWidget* window, const std::string& text)
{
    for (const char c : text) QTest::keyClick(window->window()->windowHandle(), c);
}

inline bool CompletionListShown(const QLineEdit& edit)
{
    return edit.completer() && edit.completer()->popup() && edit.completer()->popup()->isVisible();
}

// The programs' own file dialogs shown while it lives: an unattended run
// (TORVANE_MESSAGE_AUTO, which every test has) counts each as cancelled.
// Message boxes stay the test's to answer (MessageScript).
class AttendedFileDialogs {
public:
    AttendedFileDialogs()
    {
        if (const char* v = std::getenv("TORVANE_MESSAGE_AUTO")) previous_ = v;
        ::unsetenv("TORVANE_MESSAGE_AUTO");
    }
    ~AttendedFileDialogs()
    {
        if (previous_) ::setenv("TORVANE_MESSAGE_AUTO", previous_->c_str(), 1);
    }
    AttendedFileDialogs(const AttendedFileDialogs&) = delete;
    AttendedFileDialogs& operator=(const AttendedFileDialogs&) = delete;

private:
    std::optional<std::string> previous_;
};

struct TypedFileName {
    bool listShown = false;   // the completion list was down when Enter was pressed
    bool closed = false;      // Enter closed the dialog
};

// Answers the next file dialog: start typed into its name field, the list
// waited for, rest typed, Enter. A dialog left open is cancelled, so that a
// failing test does not wait for it for ever.
[[nodiscard]] inline ModalHandler TypeIntoFileDialog(std::string start, std::string rest, TypedFileName& seen)
{
    return OnModal<QFileDialog>([start = std::move(start), rest = std::move(rest), &seen](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        if (!name) {
            ADD_FAILURE() << "the file dialog has no name field";
            dialog.reject();
            return;
        }
        EXPECT_TRUE(WaitActive(dialog));
        name->setFocus();
        name->clear();
        WriteKeys(&dialog, start);
        // The list drops down once the folder has been read.
        const auto typedWithList = [&](const std::string& text) {
            return WaitUntil([&] { return name->text().toStdString() == text && CompletionListShown(*name); });
        };
        seen.listShown = typedWithList(start);
        if (seen.listShown) {
            WriteKeys(&dialog, rest);
            seen.listShown = typedWithList(start + rest);
        }
        if (!seen.listShown) {
            dialog.reject();
            return;
        }
        // Until the dialog has read the folder it knows no file there and
        // keeps its Open (or Save) button off: Enter would do nothing.
        auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        QPushButton* accept = buttons ? buttons->button(dialog.acceptMode() == QFileDialog::AcceptOpen
                                                            ? QDialogButtonBox::Open
                                                            : QDialogButtonBox::Save)
                                      : nullptr;
        if (accept) WaitUntil([accept] { return accept->isEnabled(); });
        PressKey(&dialog, Qt::Key_Return);
        seen.closed = WaitUntil([&] { return !dialog.isVisible(); });
        if (!seen.closed) dialog.reject();
    });
}

} // namespace testsupport
