#pragma once
// A wizard window that writes into the active program keeps clear of it:
// shown, or when another program window becomes active under it, a window
// that covers the program moves beside it, or where there is no room beside
// it, to where it covers the least of it and not the line with the caret,
// where its text goes in. Over the program it was last placed clear of, it
// stays where the user moved it.
#include <QObject>
#include <QRect>

class QWidget;
class TWizardHost;

namespace wizards {

class TProgramClearance : public QObject {
    Q_OBJECT
public:
    // Made by the window, which owns it; each (non-spontaneous) showing steps aside.
    TProgramClearance(QWidget& window, TWizardHost& host);

    // Moves the window off the host's active program where it covers it.
    void StepAside();

public slots:
    // Another program window became active: a shown window steps aside from
    // it, unless it is the one it was last placed clear of.
    void ActiveProgramChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    TWizardHost& host_;
    QRect clearOf_;   // the program area the window was last placed clear of
};

} // namespace wizards
