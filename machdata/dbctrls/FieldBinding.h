#pragma once
// What a data-aware control is bound to: a data source, the table behind it
// and one of its fields. Keeps the control's link registered with the table
// while bound.
#include "machdata/db/DataLink.h"

#include <string>

namespace machdata {

class FieldBinding {
public:
    explicit FieldBinding(DataLink& link) : link_(link) {}
    ~FieldBinding();
    FieldBinding(const FieldBinding&) = delete;
    FieldBinding& operator=(const FieldBinding&) = delete;

    void SetSource(DataSource* source);
    void SetField(const std::string& name) { field_ = name; }
    // The table was destroyed.
    void Forget();

    Table* GetTable() const { return table_; }
    const std::string& FieldName() const { return field_; }
    // The bound field of an open table; nullptr when there is none.
    Field* GetField() const;
    // Makes sure the record is being edited, starting an edit when the table
    // browses and its data source allows it. False when it is not editing.
    bool BeginEdit();

private:
    DataLink& link_;
    DataSource* source_ = nullptr;
    Table* table_ = nullptr;
    std::string field_;
};

} // namespace machdata
