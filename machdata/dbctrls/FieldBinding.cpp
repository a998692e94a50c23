/*
 * Connects a control's link to a table and finds the bound field by name on each request, so no
 * field pointer is held here. The source and table pointers are set and cleared together, which
 * lets BeginEdit use the source once it has seen a table.
 */
#include "machdata/dbctrls/FieldBinding.h"

#include "machdata/db/Table.h"

namespace machdata {

FieldBinding::~FieldBinding()
{
    if (table_) table_->RemoveLink(&link_);
}

void FieldBinding::SetSource(DataSource* source)
{
    if (table_) table_->RemoveLink(&link_);
    source_ = source;
    table_ = source ? source->dataSet : nullptr;
    if (table_) table_->AddLink(&link_);
}

void FieldBinding::Forget()
{
    source_ = nullptr;
    table_ = nullptr;
}

Field* FieldBinding::GetField() const
{
    return table_ && table_->Active() && !field_.empty() ? table_->FindField(field_) : nullptr;
}

bool FieldBinding::BeginEdit()
{
    if (!table_) return false;
    switch (table_->State()) {
    case DataSetState::Edit:
    case DataSetState::Insert: return true;
    case DataSetState::Browse: {
        // Edit comes last in the chain, so a missing or read-only field never puts the table into
        // editing.
        const Field* f = GetField();
        // A look-up field changes through the key it is looked up by.
        return source_->autoEdit && f && (f->Type() == FieldType::Lookup || !f->ReadOnly()) && table_->Edit();
    }
    default: return false;
    }
}

} // namespace machdata
