/*
 * Shows the tasks as top-level items of a tree view and passes the user's selections and renames
 * on. The commands of TTaskList call the row methods here, and ListSelectionChanged compares the
 * view's selected row with shownSelection_ and emits RowSelected for the difference. Names edited
 * in place go through a delegate to OnEdited. Bind must come first: until then the row methods do
 * nothing and no row counts as selected.
 */
#include "tasks/TaskListForm.h"

#include "tasks/Task.h"

#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

TTaskListForm* TaskListForm = nullptr;

namespace {

// Hands the edited name to the form's handler before the row takes it.
class TNameDelegate : public QStyledItemDelegate {
public:
    TNameDelegate(TTaskListForm* form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        // Other columns, and editors that are not line edits, keep Qt's standard handling.
        if (!edit || index.column() != 0) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        QString text = edit->text();
        // Rows are top-level items, so the row number is also the task's index.
        if (form_->OnEdited) form_->OnEdited(index.row(), text);
        model->setData(index, text, Qt::EditRole);
    }

private:
    // A plain pointer, which is why the form's destructor takes this delegate off the view and
    // deletes it.
    TTaskListForm* form_;
};

// A tile in the state's colour (not marked grey, marked amber, translated
// green) with the kind's letter.
QIcon TaskImage(int kind, int state)
{
    // Both tables are indexed without a check: kind must be 0 to 4 and state 0 to 2, the ranges
    // TaskListImageList loops over.
    static const char letters[] = {'C', 'R', 'P', 'B', 'M'};
    static const QColor states[] = {QColor(0x80, 0x80, 0x80), QColor(0xd0, 0x80, 0x00), QColor(0x20, 0x90, 0x30)};
    QPixmap pixmap(13, 13);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(states[state]);
    // Running from 0.5 to 12.5 leaves half a pixel free on each side of the 13-pixel tile.
    p.drawRoundedRect(QRectF(0.5, 0.5, 12, 12), 2.5, 2.5);
    QFont font("Sans");
    font.setBold(true);
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QString(QChar(letters[kind])));
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace

// TTaskRows stands before TTaskList among the bases, so it is already constructed when its
// reference is handed over. The host stays null until Bind.
TTaskListForm::TTaskListForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), TTaskList(static_cast<TTaskRows&>(*this), nullptr)
{
    setObjectName("TaskListForm");
    setWindowTitle("Task List");
}

TTaskListForm::~TTaskListForm()
{
    if (TaskListForm == this) TaskListForm = nullptr;
    // The view outlives this window: it no longer reports edited names here.
    if (list_) {
        // Fetched before it is replaced, because the view does not delete a delegate that is taken
        // off it.
        QAbstractItemDelegate* delegate = list_->itemDelegateForColumn(0);
        list_->setItemDelegateForColumn(0, nullptr);
        delete delegate;
    }
}

const QList<QIcon>& TTaskListForm::TaskListImageList()
{
    // Built on the first call, since a QPixmap needs the GUI application to exist. Kind is the
    // outer loop, so kind 2 in state 1 is image 2 × 3 + 1 = 7.
    static const QList<QIcon> images = [] {
        QList<QIcon> list;
        for (int kind = 0; kind < 5; ++kind)
            for (int state = 0; state < 3; ++state) list.push_back(TaskImage(kind, state));
        return list;
    }();
    return images;
}

void TTaskListForm::Bind(QTreeWidget* list, QStatusBar* statusBar, TTaskListHost* host)
{
    list_ = list;
    statusBar_ = statusBar;
    SetHost(host);
    list_->setIconSize(QSize(13, 13));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // The view does not own its delegates; making it the parent has the delegate deleted with it
    // at the latest.
    list_->setItemDelegateForColumn(0, new TNameDelegate(this, list_));
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &TTaskListForm::ListSelectionChanged);
    // The rows of the array shown until a drawing's tasks come.
    SetTasks(Tasks(), -1);
}

void TTaskListForm::ListSelectionChanged()
{
    const int now = SelectedRow();
    // Keeps a selection that has already been reported from being reported twice.
    if (now == shownSelection_) return;
    const int before = shownSelection_;
    // Updated before the signals go out, so a slot that changes the selection again is compared
    // with the current row.
    shownSelection_ = now;
    if (before >= 0) emit RowSelected(before, false);
    if (now >= 0) emit RowSelected(now, true);
}

void TTaskListForm::ClearRows()
{
    if (!list_) return;
    {
        // Emptying the list is not reported as a lost selection; shownSelection_ is reset by hand
        // instead.
        const QSignalBlocker quiet(list_);
        list_->clear();
    }
    shownSelection_ = -1;
}

void TTaskListForm::InsertRow(int index, const TTask& task)
{
    if (!list_) return;
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromStdString(task.name));
    item->setText(1, QString::fromStdString(task.description));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    const int image = task.GetImageIndex();
    if (image >= 0 && image < TaskListImageList().size()) item->setIcon(0, TaskListImageList()[image]);
    // Silences the tree widget's own signals only; its model still tells the view of the new row.
    const QSignalBlocker quiet(list_);
    list_->insertTopLevelItem(index, item);
}

void TTaskListForm::DeleteRow(int index)
{
    if (!list_) return;
    QTreeWidgetItem* item = list_->topLevelItem(index);
    // Read now, because the item is gone after the deletion.
    const bool wasSelected = item && item->isSelected();
    {
        // The selection goes with its row; it does not pass to a neighbour.
        const QSignalBlocker quiet(list_);
        // takeTopLevelItem hands over ownership, and returns null for a row that does not exist,
        // which delete accepts.
        delete list_->takeTopLevelItem(index);
        if (wasSelected) list_->clearSelection();
    }
    // Catches up with the blocked signals. If row 4 was selected and row 2 goes, the selection is
    // now row 3, so 4 is reported as lost and 3 as selected.
    ListSelectionChanged();
}

void TTaskListForm::SetRowImage(int index, int image)
{
    if (!list_) return;
    if (QTreeWidgetItem* item = list_->topLevelItem(index))
        item->setIcon(0, image >= 0 && image < TaskListImageList().size() ? TaskListImageList()[image] : QIcon());
}

void TTaskListForm::SelectRow(int index)
{
    if (!list_) return;
    QTreeWidgetItem* item = index >= 0 ? list_->topLevelItem(index) : nullptr;
    if (item) {
        list_->setCurrentItem(item);
        item->setSelected(true);
        list_->scrollToItem(item);
    } else {
        // Reached for -1 and also for an index that has no row.
        list_->clearSelection();
    }
    // A row that moved under the selection is reported as newly selected.
    if (SelectedRow() != shownSelection_) ListSelectionChanged();
}

int TTaskListForm::SelectedRow() const
{
    if (!list_) return -1;
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // The view allows one selected row at a time, so the first item is the selection.
    return selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.front());
}

void TTaskListForm::EditRowCaption(int index)
{
    if (!list_) return;
    if (QTreeWidgetItem* item = list_->topLevelItem(index)) {
        // Makes the row current before its editor opens; when the edit is committed, TNameDelegate
        // receives the text.
        list_->setCurrentItem(item);
        list_->editItem(item, 0);
    }
}

void TTaskListForm::SetStatusText(const std::string& text)
{
    // Without a timeout the text stays until another message replaces it or it is cleared.
    if (statusBar_) statusBar_->showMessage(QString::fromStdString(text));
}
