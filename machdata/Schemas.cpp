#include "machdata/Schemas.h"

#include "machdata/db/DatabaseError.h"
#include "platform/TextUtil.h"

namespace machdata {

namespace {

FieldDef Stored(const char* name, FieldType type, int size = 0, bool required = false)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.required = required;
    return f;
}

FieldDef Lookup(const char* name, int size, const char* keyField, const char* lookupKey, const char* lookupResult)
{
    FieldDef f = Stored(name, FieldType::Lookup, size);
    f.keyField = keyField;
    f.lookupKey = lookupKey;
    f.lookupResult = lookupResult;
    return f;
}

} // namespace

const std::vector<TableDef>& ParamsSchema()
{
    static const std::vector<TableDef> schema = {
        {"Manufacturers",
         {Stored("Manufacturer", FieldType::String, 80), Stored("ID", FieldType::AutoInc)},
         {}},
        {"Machines",
         {Stored("Manufacturer", FieldType::Integer), Stored("Name", FieldType::String, 40),
          Stored("SpindlePower", FieldType::Float), Stored("MaxSpindleSpeed", FieldType::Integer),
          Stored("MaxFeedRate", FieldType::Integer), Stored("SpindleEfficiency", FieldType::Float)},
         {"Manufacturer", "Name"}},
        {"ToolName",
         {Stored("ID", FieldType::SmallInt), Stored("Name", FieldType::String, 40)},
         {"ID"}},
        {"MaterialNames",
         {Stored("ID", FieldType::SmallInt), Stored("Name", FieldType::String, 80)},
         {}},
        {"ToolFile",
         {Stored("Name", FieldType::SmallInt), Stored("NominalDiameter", FieldType::Float),
          Stored("Material", FieldType::SmallInt), Stored("TCode", FieldType::Integer),
          Stored("TeethNumber", FieldType::SmallInt), Stored("OffsetNumber", FieldType::Integer),
          Lookup("NameString", 40, "Name", "ID", "Name"),
          Lookup("MaterialString", 80, "Material", "ID", "Name"), Stored("Length", FieldType::Float)},
         {}},
    };
    return schema;
}

const std::vector<TableDef>& MacrosSchema()
{
    static const std::vector<TableDef> schema = {
        {"Groups",
         {Stored("Name", FieldType::String, 255, true), Stored("ID", FieldType::AutoInc),
          Stored("Procedure", FieldType::SmallInt)},
         {"Name", "ID"}},
        {"Macros",
         {Stored("GroupNo", FieldType::Integer), Stored("Number", FieldType::SmallInt, 0, true),
          Stored("Name", FieldType::String, 255), Stored("Description", FieldType::Memo),
          Stored("SmallPicture", FieldType::Graphic), Stored("ProcedureID", FieldType::Integer),
          Lookup("GroupName", 255, "GroupNo", "ID", "Name")},
         {"GroupNo", "Number", "Name"}},
    };
    return schema;
}

const TableDef& TableDefOf(const std::vector<TableDef>& schema, const std::string& name)
{
    for (const auto& def : schema)
        if (platform::SameTextNoCase(def.name, name)) return def;
    throw DatabaseError("Table '" + name + "' not found.");
}

} // namespace machdata
