/*
 * Keeps a view's current row and a table's cursor on the same record, in both directions, and
 * writes edited cells into that record. Model is both the view's item model and a link registered
 * with the table, so the table's notifications become model signals, mostly followed by
 * FollowCursor. The other way, a new current row goes through CurrentRowChanged to the table, and
 * following_ keeps the two from chasing each other. An edited cell travels from the delegate to
 * Model::setData, which puts the record into edit mode before storing. A model reset drops the
 * view's current cell, so SetDataSource, SetColumns and SetEditable call FollowCursor afterwards.
 */
#include "machdata/dbctrls/DBGrid.h"

#include "machdata/db/Table.h"
#include "machdata/dbctrls/RecordActions.h"
#include "platform/MessageService.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <exception>

namespace machdata {

// The grid is the QObject parent and deletes the model, while table_ is borrowed and let go by
// TableGone or the destructor. Each reset here is followed by an update of shownRows_, which
// DataSetChanged compares against; a new reset must do the same.
class DBGrid::Model : public QAbstractTableModel, public DataLink {
public:
    explicit Model(DBGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}
    ~Model() override
    {
        // A table that outlives the grid would otherwise keep a pointer to a deleted link.
        if (table_) table_->RemoveLink(this);
    }

    void SetTable(Table* table)
    {
        beginResetModel();
        // The old table is left before the new one is joined, so the model is registered with one
        // table at a time. A null table just detaches it.
        if (table_) table_->RemoveLink(this);
        table_ = table;
        if (table_) table_->AddLink(this);
        endResetModel();
        shownRows_ = rowCount({});
    }
    Table* GetTable() const { return table_; }

    void SetColumns(std::vector<DBGridColumn> columns)
    {
        beginResetModel();
        columns_ = std::move(columns);
        endResetModel();
        shownRows_ = rowCount({});
    }
    const std::vector<DBGridColumn>& Columns() const { return columns_; }

    int rowCount(const QModelIndex& parent) const override
    {
        // Rows have no children, so a valid parent has none. A closed table counts as zero rows,
        // which empties the grid without detaching it.
        return parent.isValid() || !table_ || !table_->Active() ? 0 : table_->DisplayRowCount();
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Field* f = FieldOf(index.column());
        if (!f || !index.isValid()) return {};
        // Both roles give the same text, so an editor opens with exactly what the cell shows.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QString::fromStdString(ValueText(table_->DisplayValue(index.row(), *f)));
        if (role == Qt::TextAlignmentRole) {
            const bool right = IsNumericType(f->Type()) && !columns_[static_cast<std::size_t>(index.column())].leftAligned;
            return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags result = QAbstractTableModel::flags(index);
        const Field* f = FieldOf(index.column());
        // An auto-increment field is not typed in, and a look-up needs its table, because
        // StoreLookupKey searches that table for the key.
        if (editable_ && f && f->Type() != FieldType::AutoInc &&
            (f->Type() != FieldType::Lookup || f->LookupDataSet()))
            result |= Qt::ItemIsEditable;
        return result;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        Field* f = const_cast<Field*>(FieldOf(index.column()));
        if (!f || role != Qt::EditRole || !table_->Active()) return false;
        try {
            // A record already in Edit or Insert state is written to directly; from Browse, Edit()
            // has to succeed first. If storing then throws, the error is shown and nothing here
            // cancels the edit that was begun.
            if (table_->State() == DataSetState::Browse && !table_->Edit()) return false;
            const std::string text = value.toString().toStdString();
            if (f->Type() == FieldType::Lookup)
                StoreLookupKey(*f, text);
            else
                f->SetAsString(text);
        } catch (const std::exception& e) {
            ShowDataError(e, &grid_);
            return false;
        }
        // No dataChanged is emitted here: the repaint comes from the table's notifications to this
        // link, such as FieldChanged.
        return true;
    }

    // The look-up table's results in its order, for a look-up column's editor.
    QStringList LookupChoices(int column) const
    {
        QStringList choices;
        const Field* f = FieldOf(column);
        const Table* source = f ? f->LookupDataSet() : nullptr;
        const Field* result = source ? source->FindField(f->Def().lookupResult) : nullptr;
        if (!result) return choices;
        // A pending row is a record not yet posted, so it is not offered as a choice;
        // StoreLookupKey skips the same rows.
        for (int row = 0; row < source->DisplayRowCount(); ++row)
            if (!source->IsPendingRow(row))
                choices << QString::fromStdString(ValueText(source->DisplayValue(row, *result)));
        return choices;
    }

    void SetEditable(bool editable)
    {
        // The reset makes the view ask for the cells' flags again and closes a cell editor that is
        // still open.
        beginResetModel();
        editable_ = editable;
        endResetModel();
        shownRows_ = rowCount({});
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal) {
            if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
            const auto& c = columns_[static_cast<std::size_t>(section)];
            return QString::fromStdString(c.title.empty() ? c.field : c.title);
        }
        if (!table_ || section != table_->DisplayRow()) return QString();
        switch (table_->State()) {
        case DataSetState::Insert: return QStringLiteral("*");
        case DataSetState::Edit: return QStringLiteral("I");
        default: return QString(QChar(0x25B6));
        }
    }

    void DataSetChanged() override
    {
        // The same number of rows (a record entering or leaving edit mode, a
        // refresh) is shown again in place: a reset would close a cell
        // editor while it hands over its text.
        const int rows = rowCount({});
        // With 5 rows shown, starting to edit one still gives 5 and the cells are repainted;
        // appending a record gives 6 and resets the model. Zero rows or columns also take the
        // reset, since there would be no valid corner cells to name in dataChanged.
        if (rows == shownRows_ && rows > 0 && !columns_.empty()) {
            emit dataChanged(index(0, 0), index(rows - 1, columnCount({}) - 1));
            emit headerDataChanged(Qt::Vertical, 0, rows - 1);
        } else {
            beginResetModel();
            endResetModel();
            shownRows_ = rowCount({});
        }
        grid_.FollowCursor();
    }
    void RecordMoved() override
    {
        // The mark leaves one row and appears at another, and the old row is not known here, so
        // the whole vertical header is refreshed.
        if (rowCount({}) > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount({}) - 1);
        grid_.FollowCursor();
    }
    void FieldChanged(const Field*) override
    {
        // The whole row is repainted whichever field changed, because a look-up cell depends on
        // another field, its key.
        const int row = table_ ? table_->DisplayRow() : -1;
        if (row >= 0 && !columns_.empty()) emit dataChanged(index(row, 0), index(row, columnCount({}) - 1));
    }
    void TableGone() override
    {
        beginResetModel();
        // The table is going away by itself, so the link is not removed from it; clearing the
        // pointer keeps the destructor from touching it.
        table_ = nullptr;
        endResetModel();
        shownRows_ = rowCount({});
    }

private:
    // Writes the key of the look-up record whose result is text ("" clears it).
    void StoreLookupKey(Field& lookup, const std::string& text)
    {
        // The look-up field itself is not written: its value follows from the key field, which
        // receives the key. For a text that is not empty the look-up table must exist, which
        // flags() sees to by leaving other look-up columns uneditable.
        Field& key = table_->FieldByName(lookup.Def().keyField);
        if (text.empty()) {
            key.Clear();
            return;
        }
        const Table* source = lookup.LookupDataSet();
        const Field& sourceKey = source->FieldByName(lookup.Def().lookupKey);
        const Field& result = source->FieldByName(lookup.Def().lookupResult);
        // The first row with the same text wins: if keys 3 and 7 both show "North" and 3 comes
        // first, 3 is stored. A text found in no row leaves the key as it was.
        for (int row = 0; row < source->DisplayRowCount(); ++row)
            if (!source->IsPendingRow(row) && ValueText(source->DisplayValue(row, result)) == text) {
                key.SetValue(source->DisplayValue(row, sourceKey));
                return;
            }
    }

    // Null without a table, for a column outside columns_ or when the table has no such field.
    // Callers test for it, so a column with an unknown field stays blank and uneditable.
    const Field* FieldOf(int column) const
    {
        if (!table_ || column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
        return table_->FindField(columns_[static_cast<std::size_t>(column)].field);
    }

    DBGrid& grid_;
    Table* table_ = nullptr;
    std::vector<DBGridColumn> columns_;
    bool editable_ = false;
    int shownRows_ = -1;   // rows at the last reset
};

// A look-up column is edited with a list of the look-up table's values.
class DBGrid::LookupDelegate : public QStyledItemDelegate {
public:
    LookupDelegate(DBGrid& grid, Model& model) : QStyledItemDelegate(&grid), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList choices = model_.LookupChoices(index.column());
        // Without choices, as for an ordinary field or an empty look-up table, the standard editor
        // is used. The two methods below therefore check which kind of editor they were given.
        if (choices.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->addItems(choices);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // A text that is not in the list gives index -1 and a blank box. If it is left blank,
        // setModelData hands over an empty text, which clears the key.
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    Model& model_;
};

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new Model(*this))
{
    // setModel creates the selection model, so it has to come before the connection to
    // currentRowChanged below.
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setShowGrid(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setMinimumWidth(14);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { CurrentRowChanged(current.row()); });
}

DBGrid::~DBGrid() = default;

void DBGrid::SetDataSource(DataSource* source)
{
    // The source's table is read once, here; if the source is given another table later, this has
    // to be called again.
    model_->SetTable(source ? source->dataSet : nullptr);
    FollowCursor();
}

void DBGrid::SetColumns(std::vector<DBGridColumn> columns)
{
    model_->SetColumns(std::move(columns));
    // The argument has been moved from, so the widths are taken from the model's own list.
    const auto& cols = model_->Columns();
    const QFontMetrics metrics(horizontalHeader()->font());
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (cols[i].width <= 0) continue;
        // Widths are designed for a small dialog font; a title never gets cut.
        const QString title = model_->headerData(static_cast<int>(i), Qt::Horizontal, Qt::DisplayRole).toString();
        // With a title 50 pixels wide, a designed width of 40 becomes 62, while one of 100 stays
        // 100.
        setColumnWidth(static_cast<int>(i), std::max(cols[i].width, metrics.horizontalAdvance(title) + 12));
    }
    FollowCursor();
}

const std::vector<DBGridColumn>& DBGrid::Columns() const { return model_->Columns(); }

void DBGrid::SetEditable(bool editable)
{
    model_->SetEditable(editable);
    if (editable) {
        // The delegate is created once and kept when editing is switched off, so repeated calls do
        // not pile up delegates. The view does not own its delegate; the grid does, as its parent.
        if (!dynamic_cast<LookupDelegate*>(itemDelegate())) setItemDelegate(new LookupDelegate(*this, *model_));
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
    } else {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    FollowCursor();
}

int DBGrid::FullWidth() const
{
    // The scroll bar is counted even while hidden, so the columns still fit once it appears.
    // Columns of 200, a row header of 20, a scroll bar of 16 and a frame of 1 give 200 + 20 + 16 +
    // 2 = 238.
    return horizontalHeader()->length() + verticalHeader()->sizeHint().width() +
           verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

void DBGrid::FollowCursor()
{
    const Table* table = model_->GetTable();
    const int row = table ? table->DisplayRow() : -1;
    // setCurrentIndex emits currentRowChanged, which would send the table a move it has already
    // made; the flag makes CurrentRowChanged ignore it.
    following_ = true;
    if (row >= 0 && row < model_->rowCount({})) {
        // The user's column is kept. After a reset there is no current cell and the column is -1,
        // so the first one is taken.
        const int column = std::max(currentIndex().column(), 0);
        setCurrentIndex(model_->index(row, column));
        scrollTo(currentIndex());
    } else {
        setCurrentIndex({});
    }
    following_ = false;
}

void DBGrid::CurrentRowChanged(int row)
{
    Table* table = model_->GetTable();
    if (following_ || !table || row < 0) return;
    try {
        table->MoveToDisplayRow(row);
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what(), {}, platform::MB_OK | platform::MB_ICONERROR, this);
    }
    // Runs after a failed move as well: the view has already changed its row, and this takes it
    // back to the record the table is really on.
    FollowCursor();
}

void DBGrid::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // Lifting read-only does not switch editing back on; that takes a separate SetEditable(true).
    if (readOnly) SetEditable(false);
}

void DBGrid::DeleteCurrent()
{
    Table* table = model_->GetTable();
    // These checks come before the question, so the user is not asked about a delete that cannot
    // happen.
    if (readOnly_ || !table || !table->Active() || table->DisplayRowCount() == 0) return;
    if (confirmDelete_ && !ConfirmDeleteRecord(this)) return;
    try {
        table->Delete();
    } catch (const std::exception& e) {
        ShowDataError(e, this);
    }
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    // Extra modifiers do not matter, so Ctrl+Shift+Delete deletes too. The key is used up here and
    // does not reach the view's own handling.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        DeleteCurrent();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace machdata
