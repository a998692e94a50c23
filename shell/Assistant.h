#pragma once
// The assistant panel's control: for the state of the active window, rows of
// the commands the user may want next, under the bold headings "What do you
// want to do?" and "You may also want to:". A row is the command's picture,
// its caption (both run the command when clicked) and a help picture whose
// tip explains the command. A row whose command is disabled is greyed and
// does not react. The rows are rebuilt only when the state number changes.
#include <QIcon>
#include <QScrollArea>

#include <functional>
#include <vector>

class QAction;
class QLabel;

class TAssistant : public QScrollArea {
    Q_OBJECT
public:
    explicit TAssistant(QWidget* owner = nullptr);

    // actions: the command of each assistant record, by record number;
    // execute: how a click runs one (the main window posts it, so that it
    // runs after the click, which the command may take away).
    void Initialize(std::vector<QAction*> actions, std::function<void(QAction*)> execute);
    // Shows state number n; nothing happens when n is already shown.
    void ChangeState(int state);
    int State() const { return State_; }

    // The controls shown now, in the order they were made: per section its
    // heading, then per row caption, command picture, help picture.
    const std::vector<QWidget*>& Controls() const { return Controls_; }

private:
    // The width of the widest heading or row of any state, from the left edge.
    int WidestRowWidth() const;
    void FlushControls();
    void AddSection(const char* heading, const std::vector<int>& records, int& y);
    void AddRow(int record, int y);

    QWidget* Content_;
    std::vector<QAction*> Actions_;
    std::function<void(QAction*)> Execute_;
    std::vector<QWidget*> Controls_;
    QIcon HelpPicture_;
    int State_ = -1;
};
