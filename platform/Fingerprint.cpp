#include "platform/Fingerprint.h"

#include <cstdio>

namespace platform {

std::uint64_t Fingerprint(std::string_view bytes)
{
    // FNV-1a over single bytes carries each byte only upwards through the
    // value; the closing mix folds the high bits back into the low ones, so
    // that each bit of the result depends on every bit of the input.
    std::uint64_t value = 14695981039346656037ull;
    for (const char c : bytes) {
        value ^= static_cast<unsigned char>(c);
        value *= 1099511628211ull;
    }
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDull;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ull;
    value ^= value >> 33;
    return value;
}

std::string HexDigits16(std::uint64_t value)
{
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(value));
    return digits;
}

} // namespace platform
