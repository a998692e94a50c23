#pragma once
// The file version of a program: four 16-bit numbers (4.0.3.82) stamped into
// the executable when it is built and read back from its file, so that a
// program can show the version of an installed file.
//
// An executable stamps itself with TORVANE_STAMP_FILE_VERSION(a, b, c, d) in
// one of its source files; the numbers land in the ELF section named by
// kFileVersionSection.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

using FileVersion = std::array<std::uint16_t, 4>;

inline constexpr const char* kFileVersionSection = ".torvane_version";

// The stamped version of the file, or nothing when the file is missing, is not
// an ELF file or carries no stamp.
std::optional<FileVersion> ReadFileVersion(const std::string& path);

// "4.0.3.82"
std::string FormatFileVersion(const FileVersion& version);

} // namespace platform

#define TORVANE_STAMP_FILE_VERSION(...)                                                     \
    extern "C" __attribute__((used, retain, section(".torvane_version")))                         \
    const std::uint16_t torvane_file_version[4] = {__VA_ARGS__}
