#pragma once
// Saving a file without ever losing the old one: the bytes go to a temporary
// file beside the target, are flushed to disk, and only then renamed over it.
#include <string>
#include <string_view>

namespace platform {

// Writes bytes to path. When backupPath is not empty and path exists, the
// previous content stays under backupPath (an older backup is replaced); a
// backup that cannot be made does not stop the save. On failure the target is
// untouched, false is returned and error says why.
bool SaveFileSafely(const std::string& path, std::string_view bytes, const std::string& backupPath,
                    std::string& error);

} // namespace platform
