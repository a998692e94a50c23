#pragma once
// Debugging trace files. They are written only when the environment
// variable TORVANE_TRACE_DIR names a folder, and then into that folder, so
// that a user's own files of the same names are never overwritten.
#include <string>

namespace platform {

// The path of the trace file of that name in the folder the variable names;
// empty when no folder is named (nothing is to be written).
std::string TraceFilePath(const std::string& name);

} // namespace platform
