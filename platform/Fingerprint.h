#pragma once
// A fingerprint of bytes: 64 bits in which every bit of every byte counts,
// so that texts that differ in any byte have other fingerprints (but for a
// chance of one in 2^64). It tells texts apart; it guards against no one.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

std::uint64_t Fingerprint(std::string_view bytes);

// The value as 16 hexadecimal digits, capitals.
std::string HexDigits16(std::uint64_t value);

} // namespace platform
