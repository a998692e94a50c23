// The settings file on any bytes: it is read, and what is read is written
// back in a form that reads the same again (settings never change by being
// saved). Every float the programs read from it is a finite number, or
// missing.
#include "FuzzFile.h"

#include "platform/Registry.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::RegistryData parsed = platform::ParseRegistryText(text);
    const std::string written = platform::FormatRegistryText(parsed);
    if (platform::FormatRegistryText(platform::ParseRegistryText(written)) != written) std::abort();

    ::setenv("TORVANE_REGISTRY", fuzzfile::Write("registry.reg", data, size).c_str(), 1);
    platform::Registry reg;
    for (const auto& [id, key] : parsed.keys) {
        if (!reg.OpenKeyReadOnly("\\" + key.path)) continue;
        for (const auto& [name, value] : key.values) {
            if (value.type != platform::RegDataType::Binary) continue;
            try {
                if (!std::isfinite(reg.ReadFloat(value.name))) std::abort();
            } catch (const platform::RegistryError&) {
            }
        }
    }
    reg.CloseKey();
    return 0;
}
