/*
 * Lists the results of a look-up field's table and stores the chosen row's key into the record.
 * Bind finds that table through the bound field and registers ListLink with it, so it runs again
 * whenever the source or field is set or the data table goes. Changes in the look-up table refill
 * the list; changes in the data table just move the mark.
 */
#include "machdata/dbctrls/DBLookupListBox.h"

#include "machdata/db/Table.h"
#include "machdata/dbctrls/RecordActions.h"

#include <QSignalBlocker>

namespace machdata {

class DBLookupListBox::Link : public DataLink {
public:
    explicit Link(DBLookupListBox& box) : box_(box) {}
    void DataSetChanged() override { box_.ShowValue(); }
    void RecordMoved() override { box_.ShowValue(); }
    void FieldChanged(const Field*) override { box_.ShowValue(); }
    void TableGone() override
    {
        box_.data_.Forget();
        // With the field forgotten, Bind finds no look-up table, leaves the old one and empties
        // the list.
        box_.Bind();
    }

private:
    DBLookupListBox& box_;
};

// The look-up table: its rows are the list.
class DBLookupListBox::ListLink : public DataLink {
public:
    explicit ListLink(DBLookupListBox& box) : box_(box) {}
    void DataSetChanged() override
    {
        box_.Fill();
        box_.ShowValue();
    }
    void FieldChanged(const Field*) override { DataSetChanged(); }
    void TableGone() override
    {
        // Cleared first, so that Fill does not read the vanishing table and the destructor does
        // not remove a link from it.
        box_.list_ = nullptr;
        DataSetChanged();
    }

private:
    DBLookupListBox& box_;
};

DBLookupListBox::DBLookupListBox(QWidget* parent)
    : QListWidget(parent), dataLink_(std::make_unique<Link>(*this)), listLink_(std::make_unique<ListLink>(*this)),
      data_(*dataLink_)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // This signal also follows the arrow keys and changes made by code, so moving through the list
    // stores a key at once, and Fill and ShowValue must block signals.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) { Chosen(row); });
}

DBLookupListBox::~DBLookupListBox()
{
    // list_ is a plain pointer, so the link has to be taken off by hand while listLink_ still
    // exists.
    if (list_) list_->RemoveLink(listLink_.get());
}

void DBLookupListBox::SetDataSource(DataSource* source)
{
    data_.SetSource(source);
    Bind();
}

void DBLookupListBox::SetDataField(const std::string& field)
{
    data_.SetField(field);
    Bind();
}

void DBLookupListBox::Bind()
{
    // The old table is left before list_ is overwritten; afterwards there would be no way to reach
    // it.
    if (list_) list_->RemoveLink(listLink_.get());
    const Field* f = data_.GetField();
    list_ = f && f->Type() == FieldType::Lookup ? f->LookupDataSet() : nullptr;
    if (list_) list_->AddLink(listLink_.get());
    Fill();
    ShowValue();
}

void DBLookupListBox::Fill()
{
    const QSignalBlocker block(this);
    clear();
    keys_.clear();
    const Field* f = data_.GetField();
    if (!list_ || !f || !list_->Active()) return;
    const Field* key = list_->FindField(f->Def().lookupKey);
    const Field* result = list_->FindField(f->Def().lookupResult);
    if (!key || !result) return;
    for (int row = 0; row < list_->DisplayRowCount(); ++row) {
        // Skipped for both lists, so that row i of the list still belongs to keys_[i].
        if (list_->IsPendingRow(row)) continue;
        keys_.push_back(list_->DisplayValue(row, *key));
        addItem(QString::fromStdString(ValueText(list_->DisplayValue(row, *result))));
    }
}

void DBLookupListBox::ShowValue()
{
    // Without the block, merely moving to another record would call Chosen and start editing it.
    const QSignalBlocker block(this);
    int index = -1;
    if (const Field* f = data_.GetField()) {
        // The key field is compared, not the look-up field, whose value is the displayed result.
        // With keys 5, 8 and 9, a key of 8 marks row 1; a null key marks nothing.
        const FieldValue value = data_.GetTable()->FieldByName(f->Def().keyField).Value();
        for (std::size_t i = 0; i < keys_.size() && !IsNull(value); ++i)
            if (CompareValues(keys_[i], value) == 0) {
                index = static_cast<int>(i);
                break;
            }
    }
    setCurrentRow(index);
    if (index < 0) clearSelection();
}

void DBLookupListBox::Chosen(int row)
{
    const Field* f = data_.GetField();
    if (!f || row < 0 || row >= static_cast<int>(keys_.size())) return;
    // A copy, since notifications during the edit may rebuild keys_.
    const FieldValue key = keys_[static_cast<std::size_t>(row)];
    try {
        if (data_.BeginEdit())
            data_.GetTable()->FieldByName(f->Def().keyField).SetValue(key);
        else
            ShowValue();
    } catch (const std::exception& e) {
        ShowDataError(e, this);
        ShowValue();
    }
}

} // namespace machdata
