/*
 * Maps a key held in one table's field to a row of a list filled from another table, and back. Two
 * links feed it: a change in the list table refills the items and then selects again, while a
 * change in the data table just selects again. Every setter refreshes what depends on it, so they
 * may be called in any order.
 */
#include "machdata/dbctrls/DBLookupComboBox.h"

#include "machdata/db/Table.h"
#include "platform/MessageService.h"

#include <QSignalBlocker>

#include <exception>

namespace machdata {

class DBLookupComboBox::Link : public DataLink {
public:
    Link(DBLookupComboBox& box, bool isList) : box_(box), isList_(isList) {}
    void DataSetChanged() override { Refresh(); }
    void RecordMoved() override
    {
        // Moving the list table's cursor changes neither the items nor the bound value, so it is
        // ignored.
        if (!isList_) box_.ShowValue();
    }
    void FieldChanged(const Field*) override { Refresh(); }
    void TableGone() override
    {
        (isList_ ? box_.list_ : box_.data_).Forget();
        Refresh();
    }

private:
    void Refresh()
    {
        // The order matters: Fill empties the box and rebuilds keys_, in which ShowValue then
        // searches.
        if (isList_) box_.Fill();
        box_.ShowValue();
    }

    DBLookupComboBox& box_;
    bool isList_;
};

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent), dataLink_(std::make_unique<Link>(*this, false)),
      listLink_(std::make_unique<Link>(*this, true)), data_(*dataLink_), list_(*listLink_)
{
    setEditable(false);
    // activated reports the user's choices and not setCurrentIndex, so showing a value does not
    // write it back.
    connect(this, &QComboBox::activated, this, [this](int index) { Chosen(index); });
}

DBLookupComboBox::~DBLookupComboBox() = default;

void DBLookupComboBox::SetDataSource(DataSource* source)
{
    data_.SetSource(source);
    ShowValue();
}

void DBLookupComboBox::SetDataField(const std::string& field)
{
    data_.SetField(field);
    ShowValue();
}

void DBLookupComboBox::SetListSource(DataSource* source)
{
    list_.SetSource(source);
    Fill();
    ShowValue();
}

void DBLookupComboBox::SetKeyField(const std::string& field)
{
    keyField_ = field;
    Fill();
    ShowValue();
}

void DBLookupComboBox::SetListField(const std::string& field)
{
    list_.SetField(field);
    Fill();
    ShowValue();
}

void DBLookupComboBox::Fill()
{
    const QSignalBlocker block(this);
    clear();
    // keys_[i] is the key of item i. Both lists are emptied together and skip the same pending
    // rows, which keeps them in step.
    keys_.clear();
    const Field* shown = list_.GetField();
    const Table* list = list_.GetTable();
    const Field* key = shown ? list->FindField(keyField_) : nullptr;
    if (!key) return;
    for (int row = 0; row < list->DisplayRowCount(); ++row) {
        if (list->IsPendingRow(row)) continue;
        keys_.push_back(list->DisplayValue(row, *key));
        addItem(QString::fromStdString(ValueText(list->DisplayValue(row, *shown))));
    }
}

void DBLookupComboBox::ShowValue()
{
    const QSignalBlocker block(this);
    int index = -1;
    if (const Field* f = data_.GetField()) {
        const FieldValue value = f->Value();
        // With keys 10, 20 and 30, a value of 20 selects item 1. A null value or one without a
        // match leaves -1, a blank box; among equal keys the first is taken.
        for (std::size_t i = 0; i < keys_.size() && !IsNull(value); ++i)
            if (CompareValues(keys_[i], value) == 0) {
                index = static_cast<int>(i);
                break;
            }
    }
    setCurrentIndex(index);
}

void DBLookupComboBox::Chosen(int index)
{
    Field* f = data_.GetField();
    if (!f || index < 0 || index >= static_cast<int>(keys_.size())) return;
    // Copied because starting the edit or storing can notify the links, and a refill would replace
    // keys_ while the key is still needed.
    const FieldValue key = keys_[static_cast<std::size_t>(index)];
    try {
        if (data_.BeginEdit())
            f->SetValue(key);
        else
            ShowValue();
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what(), {}, platform::MB_OK | platform::MB_ICONERROR, this);
        ShowValue();
    }
}

} // namespace machdata
