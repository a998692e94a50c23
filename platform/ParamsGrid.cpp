#include "platform/ParamsGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace platform {

namespace {

// The value's text as the editor opened on it, or as it was last set from
// outside while the editor was open: what Escape goes back to.
constexpr char OpenedText[] = "openedText";

// Hands every keystroke to the model, so the grid's owner sees the value as
// it is typed, not only when the editor closes. So the keys that end typing
// have nothing left to write: Return and Enter go on to the window (its
// default button) and leave the editor open; Escape takes back what was
// typed since the editor opened, and with nothing to take back goes on to
// the window, which it closes. The view's own handling of those keys would
// close the editor later, from the event queue, after the window's answer
// to the key may have closed it already.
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
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The typing's own value comes back here too, as the editor holds it.
        const QString value = index.data().toString();
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!editor->property(OpenedText).isValid() || (line && value != line->text()))
            editor->setProperty(OpenedText, value);
        QStyledItemDelegate::setEditorData(editor, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (!editor || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return false;
        case Qt::Key_Escape: {
            const QString opened = editor->property(OpenedText).toString();
            if (editor->text() == opened) return false;
            editor->setText(opened);
            emit commitData(editor);
            return true;
        }
        default: return QStyledItemDelegate::eventFilter(object, event);
        }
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
    if (!current.isValid() || current.column() != 1) return;
    if (state() != EditingState) edit(current);
    // The value waits selected: the number typed next replaces it, as it
    // does in a row reached with the arrow keys.
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(current))) editor->selectAll();
}

void TParamsGrid::keyPressEvent(QKeyEvent* event)
{
    // The value typed is in its cell already, keystroke by keystroke; the
    // key goes on to the window, whose default button inserts, or which
    // Escape closes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TParamsGrid::focusInEvent(QFocusEvent* event)
{
    // Coming in, the view makes its first cell current where none is, and
    // the value's editor opens (again, after whatever closed it).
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
