#pragma once
// Where a macro-program's G-code source lies: the installation folder's
// Macros/Sources folder, file "O" + number in decimal + ".Mac" (number 1234
// gives O1234.Mac, number 12 gives O12.Mac).
#include <string>

namespace machdata {

std::string MacroSourceFileName(int number);
// Folder names are matched without regard to case where they exist.
std::string MacroSourcePath(const std::string& installDir, int number);

} // namespace machdata
