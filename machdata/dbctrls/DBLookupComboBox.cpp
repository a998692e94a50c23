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
        if (!isList_) box_.ShowValue();
    }
    void FieldChanged(const Field*) override { Refresh(); }
    void TableGone() override
    {
        (isList_ ? box_.list_ : box_.table_) = nullptr;
        Refresh();
    }

private:
    void Refresh()
    {
        if (isList_) box_.Fill();
        box_.ShowValue();
    }

    DBLookupComboBox& box_;
    bool isList_;
};

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent), dataLink_(std::make_unique<Link>(*this, false)), listLink_(std::make_unique<Link>(*this, true))
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this](int index) { Chosen(index); });
}

DBLookupComboBox::~DBLookupComboBox()
{
    if (table_) table_->RemoveLink(dataLink_.get());
    if (list_) list_->RemoveLink(listLink_.get());
}

void DBLookupComboBox::SetDataSource(DataSource* source)
{
    if (table_) table_->RemoveLink(dataLink_.get());
    source_ = source;
    table_ = source ? source->dataSet : nullptr;
    if (table_) table_->AddLink(dataLink_.get());
    ShowValue();
}

void DBLookupComboBox::SetDataField(const std::string& field)
{
    field_ = field;
    ShowValue();
}

void DBLookupComboBox::SetListSource(DataSource* source)
{
    if (list_) list_->RemoveLink(listLink_.get());
    list_ = source ? source->dataSet : nullptr;
    if (list_) list_->AddLink(listLink_.get());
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
    listField_ = field;
    Fill();
    ShowValue();
}

Field* DBLookupComboBox::DataFieldObject() const
{
    return table_ && !field_.empty() ? table_->FindField(field_) : nullptr;
}

void DBLookupComboBox::Fill()
{
    const QSignalBlocker block(this);
    clear();
    keys_.clear();
    if (!list_ || !list_->Active()) return;
    const Field* key = list_->FindField(keyField_);
    const Field* shown = list_->FindField(listField_);
    if (!key || !shown) return;
    for (int row = 0; row < list_->DisplayRowCount(); ++row) {
        if (list_->IsPendingRow(row)) continue;
        keys_.push_back(list_->DisplayValue(row, *key));
        addItem(QString::fromStdString(ValueText(list_->DisplayValue(row, *shown))));
    }
}

void DBLookupComboBox::ShowValue()
{
    const QSignalBlocker block(this);
    const Field* f = DataFieldObject();
    int index = -1;
    if (f && table_->Active()) {
        const FieldValue value = f->Value();
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (!IsNull(value) && CompareValues(keys_[i], value) == 0) {
                index = static_cast<int>(i);
                break;
            }
    }
    setCurrentIndex(index);
}

void DBLookupComboBox::Chosen(int index)
{
    Field* f = DataFieldObject();
    if (!f || index < 0 || index >= static_cast<int>(keys_.size())) return;
    const FieldValue key = keys_[static_cast<std::size_t>(index)];
    try {
        if (table_->State() == DataSetState::Browse && !(source_->autoEdit && table_->Edit())) {
            ShowValue();
            return;
        }
        f->SetValue(key);
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what(), {}, platform::MB_OK | platform::MB_ICONERROR, this);
        ShowValue();
    }
}

} // namespace machdata
