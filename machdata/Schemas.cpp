/*
 * Describes the tables of both databases as data, from which the database code builds its SQL.
 * Each schema is built on first use and kept in a function-local static, so references into it
 * stay valid while the program runs. The order of the stored fields is significant: rows are read,
 * inserted and updated as lists of values in that same order, without names.
 */
#include "machdata/Schemas.h"

#include "machdata/db/DatabaseError.h"
#include "platform/TextUtil.h"

namespace machdata {

const std::vector<TableDef>& ParamsSchema()
{
    // ToolFile refers to other tables by number: its Name and Material hold IDs from ToolName and
    // MaterialNames, and the two look-up fields turn them into text. It has no key, so the
    // database itself does not keep T codes apart.
    static const std::vector<TableDef> schema = {
        {"Manufacturers",
         {StoredField("Manufacturer", FieldType::String, 80), StoredField("ID", FieldType::AutoInc)},
         {}},
        {"Machines",
         {StoredField("Manufacturer", FieldType::Integer), StoredField("Name", FieldType::String, 40),
          StoredField("SpindlePower", FieldType::Float), StoredField("MaxSpindleSpeed", FieldType::Integer),
          StoredField("MaxFeedRate", FieldType::Integer), StoredField("SpindleEfficiency", FieldType::Float)},
         {"Manufacturer", "Name"}},
        {"ToolName",
         {StoredField("ID", FieldType::SmallInt), StoredField("Name", FieldType::String, 40)},
         {"ID"}},
        {"MaterialNames",
         {StoredField("ID", FieldType::SmallInt), StoredField("Name", FieldType::String, 80)},
         {}},
        {"ToolFile",
         {StoredField("Name", FieldType::SmallInt), StoredField("NominalDiameter", FieldType::Float),
          StoredField("Material", FieldType::SmallInt), StoredField("TCode", FieldType::Integer),
          StoredField("TeethNumber", FieldType::SmallInt), StoredField("OffsetNumber", FieldType::Integer),
          LookupField("NameString", 40, "Name", "ID", "Name"),
          LookupField("MaterialString", 80, "Material", "ID", "Name"), StoredField("Length", FieldType::Float)},
         {}},
    };
    return schema;
}

const std::vector<TableDef>& MacrosSchema()
{
    // Two groups may share a name, because the key joins Name with ID. A macro's GroupNo holds the
    // ID of its group, from which GroupName is looked up.
    static const std::vector<TableDef> schema = {
        {"Groups",
         {StoredField("Name", FieldType::String, 255, true), StoredField("ID", FieldType::AutoInc),
          StoredField("Procedure", FieldType::SmallInt)},
         {"Name", "ID"}},
        {"Macros",
         {StoredField("GroupNo", FieldType::Integer), StoredField("Number", FieldType::SmallInt, 0, true),
          StoredField("Name", FieldType::String, 255), StoredField("Description", FieldType::Memo),
          StoredField("SmallPicture", FieldType::Graphic), StoredField("ProcedureID", FieldType::Integer),
          LookupField("GroupName", 255, "GroupNo", "ID", "Name")},
         {"GroupNo", "Number", "Name"}},
    };
    return schema;
}

// Returns a reference into the schema passed in, which therefore must outlive it. Case is ignored,
// and an unknown name throws instead of returning an empty definition.
const TableDef& TableDefOf(const std::vector<TableDef>& schema, const std::string& name)
{
    for (const auto& def : schema)
        if (platform::SameTextNoCase(def.name, name)) return def;
    throw DatabaseError("Table '" + name + "' not found.");
}

} // namespace machdata
