#include "tasks/TaskListForm.h"

TTaskListForm* TaskListForm = nullptr;

TTaskListForm::TTaskListForm(QWidget* owner) : QWidget(owner) { setWindowTitle("Task List"); }
