#pragma once
// The macro-program library's database file. The program and the build make
// a missing one the same way: the tables filled from Macros/macros.sql and
// the standard macro-programs given their pictures, both under one root
// folder (an installation folder, or the data folder the build reads).
#include "machdata/db/Database.h"

#include <memory>
#include <string>

namespace machdata {

// Opens filePath, building it from root first when it is missing. Throws
// DatabaseError when it cannot.
std::unique_ptr<Database> OpenMacroLibrary(const std::string& filePath, const std::string& root);

} // namespace machdata
