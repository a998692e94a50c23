#pragma once
// The task list window: made once at start-up and kept hidden; it keeps the
// main window's task-list view in step with the active drawing's tasks. Its
// task operations join as the tasks grow.
#include <QWidget>

class TTaskListForm : public QWidget {
    Q_OBJECT
public:
    explicit TTaskListForm(QWidget* owner = nullptr);
};

extern TTaskListForm* TaskListForm;
