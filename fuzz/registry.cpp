// The settings file on any bytes: it is read, and what is read is written
// back in a form that reads the same again (settings never change by being
// saved).
#include "platform/Registry.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string written = platform::FormatRegistryText(platform::ParseRegistryText(text));
    if (platform::FormatRegistryText(platform::ParseRegistryText(written)) != written) std::abort();
    return 0;
}
