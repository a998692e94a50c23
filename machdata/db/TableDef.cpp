/*
 * Builds field definitions and finds them by name, either as the definition itself or as a
 * position that leaves out look-up fields.
 */
#include "machdata/db/TableDef.h"

#include "platform/TextUtil.h"

namespace machdata {

FieldDef StoredField(std::string name, FieldType type, int size, bool required)
{
    FieldDef f;
    f.name = std::move(name);
    f.type = type;
    f.size = size;
    f.required = required;
    return f;
}

FieldDef LookupField(std::string name, int size, std::string keyField, std::string lookupKey, std::string lookupResult)
{
    FieldDef f = StoredField(std::move(name), FieldType::Lookup, size);
    f.keyField = std::move(keyField);
    f.lookupKey = std::move(lookupKey);
    f.lookupResult = std::move(lookupResult);
    return f;
}

// The pointer leads into fields and is no longer valid once that vector is changed.
const FieldDef* TableDef::Find(const std::string& field) const
{
    for (const auto& f : fields)
        if (platform::SameTextNoCase(f.name, field)) return &f;
    return nullptr;
}

int TableDef::StoredIndex(const std::string& field) const
{
    int index = 0;
    for (const auto& f : fields) {
        // Look-up fields take no position: for stored A, look-up B, stored C, the result is 1 for
        // C and -1 for B.
        if (!f.Stored()) continue;
        if (platform::SameTextNoCase(f.name, field)) return index;
        ++index;
    }
    return -1;
}

} // namespace machdata
