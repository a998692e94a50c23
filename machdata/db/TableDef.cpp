#include "machdata/db/TableDef.h"

#include "platform/TextUtil.h"

namespace machdata {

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
        if (!f.Stored()) continue;
        if (platform::SameTextNoCase(f.name, field)) return index;
        ++index;
    }
    return -1;
}

} // namespace machdata
