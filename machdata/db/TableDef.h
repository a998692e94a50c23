#pragma once
// The structure of one table: its fields in order and its primary key.
#include "machdata/db/FieldValue.h"

#include <string>
#include <vector>

namespace machdata {

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Integer;
    int size = 0;              // characters of a String or Lookup field
    bool required = false;
    // Lookup fields: the value of keyField looked up in another table's
    // lookupKey, giving that record's lookupResult.
    std::string keyField;
    std::string lookupKey;
    std::string lookupResult;

    bool Stored() const { return type != FieldType::Lookup; }
};

// A stored field.
FieldDef StoredField(std::string name, FieldType type, int size = 0, bool required = false);
// A look-up field of size characters: the value of keyField found in another
// table's lookupKey gives that record's lookupResult.
FieldDef LookupField(std::string name, int size, std::string keyField, std::string lookupKey, std::string lookupResult);

struct TableDef {
    std::string name;                     // table name in the database file
    std::vector<FieldDef> fields;         // in the order the program knows them
    std::vector<std::string> primaryKey;  // unique; empty for a table without key

    // Field names are matched without regard to case.
    const FieldDef* Find(const std::string& field) const;
    // Position of a stored field among the stored fields; -1 when there is none.
    int StoredIndex(const std::string& field) const;
};

} // namespace machdata
