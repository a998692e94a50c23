/*
 * Builds the path with a leading backslash and adds a separator only before a non-empty subkey.
 */
#include "platform/SettingsKey.h"

#include "platform/Registry.h"

namespace platform {

std::string SettingsKey(std::string_view subKey)
{
    std::string key = "\\";
    key += kBaseKey;
    if (!subKey.empty()) {
        key += '\\';
        key += subKey;
    }
    return key;
}

} // namespace platform
