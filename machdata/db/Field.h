#pragma once
// One field of a table, read and written on the table's current record.
#include "machdata/db/TableDef.h"

#include <string>
#include <utility>

namespace machdata {

class Table;

class Field {
public:
    const FieldDef& Def() const { return def_; }
    const std::string& Name() const { return def_.name; }
    FieldType Type() const { return def_.type; }
    int Size() const { return def_.size; }
    bool Required() const { return def_.required; }
    void SetRequired(bool required) { def_.required = required; }
    // AutoInc and Lookup fields are computed, never written.
    bool ReadOnly() const { return def_.type == FieldType::AutoInc || def_.type == FieldType::Lookup; }
    int Index() const { return index_; }
    Table& Owner() const { return *table_; }
    // Lookup fields: the table the value is looked up in (null until set).
    Table* LookupDataSet() const { return lookupTable_; }

    // Values of the current record (or of the record being edited). A table
    // without a current record reads null, so numbers read 0 and texts "".
    FieldValue Value() const;
    // The value the record being edited has stored; null for a new record.
    FieldValue OldValue() const;
    bool IsNull() const;
    int AsInteger() const;        // a number field rounds; text is parsed (ConvertError)
    double AsFloat() const;
    std::string AsString() const; // numbers in the general form with '.'
    Blob AsBlob() const;

    // Writes need the table in edit or insert mode (DatabaseError otherwise).
    // Texts are cut to the field's size; a number outside a 16- or 32-bit
    // field's range is refused (DatabaseError); text that is not a number is
    // refused by a number field (platform::ConvertError); "" writes null.
    void SetValue(const FieldValue& value);
    void SetAsInteger(int value);
    void SetAsFloat(double value);
    void SetAsString(const std::string& text);
    void SetAsBlob(const Blob& bytes);
    void Clear();

private:
    friend class Table;
    Field(Table& table, FieldDef def, int index, int storedIndex)
        : table_(&table), def_(std::move(def)), index_(index), stored_(storedIndex)
    {
    }

    FieldValue Converted(const FieldValue& value) const;

    Table* table_;
    FieldDef def_;
    int index_;
    int stored_;                  // position among stored values, -1 for a lookup field
    Table* lookupTable_ = nullptr;
    int keyStored_ = -1;          // lookup fields: stored position of the key field
};

} // namespace machdata
