#pragma once
// The tables of the parameters database (Params/params.db) and of the
// macro-program library (Macros/macros.db): field names, types, sizes, keys
// and look-up fields as the rest of the program reads them.
#include "machdata/db/TableDef.h"

#include <string>
#include <vector>

namespace machdata {

// Manufacturers, Machines, ToolName, MaterialNames, ToolFile.
const std::vector<TableDef>& ParamsSchema();
// Groups, Macros.
const std::vector<TableDef>& MacrosSchema();

// The table of that name (DatabaseError when the schema has none).
const TableDef& TableDefOf(const std::vector<TableDef>& schema, const std::string& name);

// File names of the databases and of the SQL text that fills a new one.
inline constexpr const char* kParamsFolder = "Params";
inline constexpr const char* kParamsFile = "params.db";
inline constexpr const char* kParamsSeed = "params.sql";
inline constexpr const char* kMacrosFolder = "Macros";
inline constexpr const char* kMacrosFile = "macros.db";
inline constexpr const char* kMacrosSeed = "macros.sql";

} // namespace machdata
