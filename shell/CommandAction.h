#pragma once
// A command of the main window's action table. Qt fires neither of two enabled
// commands that share a key; the workbench runs the first of them in the table,
// as its users expect from the original's action list.
#include <QAction>

#include <vector>

class TCommandAction : public QAction {
public:
    // table: the main window's ordered commands, this one among them.
    TCommandAction(const QString& text, QObject* parent, const std::vector<QAction*>& table)
        : QAction(text, parent), table_(table)
    {
    }

protected:
    bool event(QEvent* e) override;

private:
    const std::vector<QAction*>& table_;
};
