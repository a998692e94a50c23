/*
 * Appends fixed-width values to a std::string used as a byte buffer, and reads or overwrites them
 * at an offset, low byte first whatever the host's byte order.
 */
#pragma once
// Little-endian values appended to a byte buffer, as every output file of the
// compiler stores them (no padding).
#include <cstdint>
#include <cstring>
#include <string>

namespace GCComp {

inline void PutU8(std::string& out, std::uint8_t v) { out += static_cast<char>(v); }

inline void PutU16(std::string& out, std::uint16_t v)
{
    // 0x1234 is stored as the bytes 34 12.
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.append(b, 2);
}

inline void PutU32(std::string& out, std::uint32_t v)
{
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.append(b, 4);
}

inline void PutF32(std::string& out, float v)
{
    std::uint32_t bits = 0;
    // Copies the float's bit pattern instead of converting its value.
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, bits);
}

// Overwrites four bytes in place; they must already exist, as the string does not grow.
inline void SetU32At(std::string& out, std::size_t offset, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::uint32_t GetU32At(const std::string& in, std::size_t offset)
{
    std::uint32_t v = 0;
    // Starts at the highest byte; the unsigned cast keeps bytes from 0x80 up from sign-extending
    // into the others.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[offset + i]);
    return v;
}

inline std::uint16_t GetU16At(const std::string& in, std::size_t offset)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(in[offset]) |
                                      (static_cast<unsigned char>(in[offset + 1]) << 8));
}

} // namespace GCComp
