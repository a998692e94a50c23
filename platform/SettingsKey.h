#pragma once
// Where the program keeps its settings: every key lies under the base key
// (platform::kBaseKey).
#include <string>
#include <string_view>

namespace platform {

// The absolute path of subKey under the base key
// ("\Software\Brevantic\...\Fennick\" + subKey); the base key itself for none.
std::string SettingsKey(std::string_view subKey = {});

} // namespace platform
