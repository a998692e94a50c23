#pragma once
// The assistant panel's control: shows, for the state of the active window,
// the commands the user may want next. Its command lists join as the panel
// grows; for now it keeps the state it is asked to show.
#include <QWidget>

class TAssistant : public QWidget {
    Q_OBJECT
public:
    explicit TAssistant(QWidget* owner = nullptr);

    // Shows state number n; nothing happens when n is already shown.
    void ChangeState(int state);
    int State() const { return State_; }

private:
    int State_ = -1;
};
