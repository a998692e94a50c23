#pragma once
// Waiting in widget tests for the condition a step needs (a window shown or
// active, a list dropped down, a dialog closed), never for a fixed time nor a
// count of event rounds: a busy machine or a window manager takes longer, and
// a test fails only because the behaviour is wrong. The deadline bounds a
// wait that fails; a wait that succeeds ends as soon as its condition holds.
//   ASSERT_TRUE(testsupport::WaitUntil([&] { return !dialog.isVisible(); }));
//   ASSERT_TRUE(testsupport::ActivateAndWait(dialog));
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace testsupport {

// Long enough for a loaded machine under a window manager: a drawing that
// opens there may take tens of seconds.
inline constexpr int kWaitDeadlineMs = 60000;

// Runs events until done() holds; false when it still does not at the deadline.
inline bool WaitUntil(const std::function<bool()>& done, int deadlineMs = kWaitDeadlineMs)
{
    return QTest::qWaitFor(done, deadlineMs);
}

// Waits until the window system shows the window and it can be painted.
inline bool WaitExposed(QWidget& window, int deadlineMs = kWaitDeadlineMs)
{
    return QTest::qWaitForWindowExposed(&window, deadlineMs);
}

// Waits until the window system makes the window the active one: the one
// that takes the keys, whose shortcuts work. Not QTest::qWaitForWindowActive,
// which takes a dialog for active while only the window it belongs to is, as
// it is while a window manager is still taking the focus over to the dialog.
inline bool WaitActive(QWidget& window, int deadlineMs = kWaitDeadlineMs)
{
    return WaitUntil(
        [&window] {
            // The keys go to the window system's focus window: the window's
            // own handle or a native window inside it (a drawing's view may
            // have one). Qt's widget-level active window may lag behind it
            // after a window manager moved the focus back from a dialog.
            QWidget* top = window.window();
            QWindow* focus = QGuiApplication::focusWindow();
            while (focus && focus != top->windowHandle()) focus = focus->parent();
            return focus != nullptr;
        },
        deadlineMs);
}

// Asks for the window to be the active one, as a click on it does, and waits
// until the window system has made it so.
inline bool ActivateAndWait(QWidget& window, int deadlineMs = kWaitDeadlineMs)
{
    window.activateWindow();
    return WaitActive(window, deadlineMs);
}

} // namespace testsupport
