/*
 * Reads the folder from the environment on each call and joins the name to it, creating nothing.
 */
#include "platform/TraceFiles.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

std::string TraceFilePath(const std::string& name)
{
    const char* folder = std::getenv("TORVANE_TRACE_DIR");
    if (!folder || !*folder) return {};
    return (std::filesystem::path(folder) / name).string();
}

} // namespace platform
