#pragma once
// Starting outside programs without waiting for them. Arguments are passed as
// a list, so a path with blanks stays one argument.
#include <string>
#include <vector>

namespace platform {

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments = {},
                  const std::string& workingDir = {});

// Opens a web page or document with the desktop's default program.
bool OpenDocument(const std::string& urlOrPath);

} // namespace platform
