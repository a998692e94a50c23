#pragma once
// The installation folder and the case-insensitive path resolver.
// The programs name their files with backslashes and in varying case
// ("\bin\clipboard.tmp", "Macros\Sources\O12.Mac"); under the installation
// folder they are found whatever the case of the stored names.
#include <string>

namespace platform {

// Folder holding the running executable.
std::string ExecutableDir();

// The value "Path" of the base key; where it is missing or empty, the folder
// above the running executable's folder. No trailing separator.
std::string InstallDir();

// base joined with relative ('\' or '/' separated, leading separators ignored);
// each part that does not exist as written is matched case-insensitively among
// the existing entries. Parts that match nothing are kept as written.
std::string ResolvePath(const std::string& base, const std::string& relative);

// ResolvePath(InstallDir(), relative).
std::string InstallPath(const std::string& relative);

} // namespace platform
