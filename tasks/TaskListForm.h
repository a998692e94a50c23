#pragma once
// The task list window: made once at start-up and kept hidden (a tool window
// captioned "Task List" that never shows for work). It is the task list of
// TaskList.h on the rows of the main window's task-list view and status bar,
// and tells the main window when the user selects a row or ends renaming one.
#include "tasks/TaskList.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>

#include <functional>

class QStatusBar;
class QString;

class TTaskListForm : public QWidget, private TTaskRows, public TTaskList {
    Q_OBJECT
public:
    explicit TTaskListForm(QWidget* owner = nullptr);
    ~TTaskListForm() override;

    // The main window's list view (columns "Name" and "Description") and
    // status bar, and the workbench the commands ask. The view gets the task
    // images, in-place editing of the names and a delegate that reports the
    // edited names.
    void Bind(QTreeWidget* list, QStatusBar* statusBar, TTaskListHost* host);

    // The task images, kind × 3 + state (13 × 13).
    static const QList<QIcon>& TaskListImageList();

    // In-place renaming of row ended with text: the handler may change text
    // (back to the old name refuses the new one) before the row shows it.
    std::function<void(int row, QString& text)> OnEdited;

signals:
    // A row became selected or lost the selection (the selection moving from
    // one row to another reports both, the old row first).
    void RowSelected(int row, bool selected);

private:
    // TTaskRows
    void ClearRows() override;
    void InsertRow(int index, const TTask& task) override;
    void DeleteRow(int index) override;
    void SetRowImage(int index, int image) override;
    void SelectRow(int index) override;
    int SelectedRow() const override;
    void EditRowCaption(int index) override;
    void SetStatusText(const std::string& text) override;

    void ListSelectionChanged();

    QPointer<QTreeWidget> list_;
    QStatusBar* statusBar_ = nullptr;
    int shownSelection_ = -1;  // the row last reported selected
};

extern TTaskListForm* TaskListForm;
