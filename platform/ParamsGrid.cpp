#include "platform/ParamsGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace platform {

namespace {

// Hands every keystroke to the model, so the grid's owner sees the value as
// it is typed, not only when the editor closes.
class TTypingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        connect(editor, &QLineEdit::textEdited, this, [self = const_cast<TTypingDelegate*>(this), editor] {
            emit self->commitData(editor);
        });
        return editor;
    }
};

} // namespace

TParamsGrid::TParamsGrid(int letterWidth, int valueWidth, QWidget* parent) : QTableWidget(1, 2, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(16);
    verticalHeader()->setDefaultSectionSize(16);
    setColumnWidth(0, letterWidth);
    setColumnWidth(1, valueWidth);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setItemDelegateForColumn(1, new TTypingDelegate(this));
    setTabKeyNavigation(false);
    SetRows(1);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 1) emit ValueTyped(item->row());
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0) emit CellSelected(row);
    });
}

QTableWidgetItem* TParamsGrid::Cell(int row, int column)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        if (column == 0) {
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setBackground(QApplication::palette().button());
        }
        const QSignalBlocker quiet(this);
        setItem(row, column, cell);
    }
    return cell;
}

void TParamsGrid::SetRows(int count)
{
    setRowCount(std::max(count, 1));
    for (int row = 0; row < rowCount(); ++row) {
        Cell(row, 0);
        Cell(row, 1);
    }
}

void TParamsGrid::SetLetter(int row, const std::string& letter)
{
    const QSignalBlocker quiet(this);
    Cell(row, 0)->setText(QString::fromStdString(letter));
}

std::string TParamsGrid::Letter(int row) const
{
    const QTableWidgetItem* cell = item(row, 0);
    return cell ? cell->text().toStdString() : std::string();
}

void TParamsGrid::SetValue(int row, const std::string& value)
{
    const QSignalBlocker quiet(this);
    Cell(row, 1)->setText(QString::fromStdString(value));
}

std::string TParamsGrid::Value(int row) const
{
    const QTableWidgetItem* cell = item(row, 1);
    return cell ? cell->text().toStdString() : std::string();
}

void TParamsGrid::ClearValues(int from)
{
    // An open editor would write its old text back over the emptied cell.
    if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::NoHint);
    for (int row = std::max(from, 0); row < rowCount(); ++row) SetValue(row, {});
}

void TParamsGrid::SelectValue(int row)
{
    if (row < 0 || row >= rowCount()) return;
    setCurrentCell(row, 1);
}

QModelIndex TParamsGrid::ValueIndex(const QModelIndex& index) const
{
    return index.isValid() ? model()->index(index.row(), 1) : index;
}

QModelIndex TParamsGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    return ValueIndex(QTableWidget::moveCursor(action, modifiers));
}

void TParamsGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The view first closes the editor it leaves; a letter cell made current
    // (a click, a program) hands over to its row's value.
    QTableWidget::currentChanged(current, previous);
    if (current.isValid() && current.column() != 1) setCurrentIndex(ValueIndex(current));
}

void TParamsGrid::ShowEditor()
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.column() == 1 && state() != EditingState) edit(current);
}

void TParamsGrid::keyPressEvent(QKeyEvent* event)
{
    // The value typed is in its cell already, keystroke by keystroke; the
    // key goes on to the window, whose default button inserts.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TParamsGrid::focusInEvent(QFocusEvent* event)
{
    // Coming in, the view makes its first cell current where none is. The
    // focus also comes back here when Return or Escape close the editor:
    // they end the typing, not the editor.
    QTableWidget::focusInEvent(event);
    ShowEditor();
}

void TParamsGrid::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    // Focus going into the cell's own editor is not leaving the grid.
    QWidget* now = QApplication::focusWidget();
    if (now && isAncestorOf(now)) return;
    emit Exited();
}

} // namespace platform
