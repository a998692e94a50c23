#pragma once
// F1 in a dialog or tool window opens its help: the key presses the window's
// Help button, so that F1 and the button show the same page, also in a tool
// window that shares its main window's shortcuts. Windows without such a
// button (the main windows, whose F1 opens the help's contents) are left to
// their own shortcuts.
#include <QObject>

class QAbstractButton;
class QWidget;

namespace platform {

// Marks the button that opens its window's help (Help buttons made with
// NewKindButton are marked already). Pressing it marks its window as the one
// whose help is asked for, so that the help window opens beside it.
void MarkHelpButton(QAbstractButton* button);

// The shown window whose Help button was pressed last, or nullptr; the mark
// is taken off every window.
QWidget* TakeHelpAskingWindow();

// The shown, enabled help button of the window, or nullptr.
QAbstractButton* HelpButtonOf(QWidget* window);

// While it lives, F1 presses the Help button of the window that has the
// keyboard. The programs make one for their application object.
class HelpKey : public QObject {
    Q_OBJECT
public:
    explicit HelpKey(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
