/*
 * Copies test files that can serve as fuzzing input into a seed folder, each named by a hash of
 * its content. The folder walk hands every entry to the single-file function, which alone decides
 * by kind, size and content, so both ways in follow the same rules. A file that cannot be read is
 * skipped silently.
 */
#include "tests/support/FuzzSeeds.h"

#include "platform/TextUtil.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace testsupport {

namespace {

// The readers' own inputs are cut at 64 KiB; larger files still show them
// the kinds of content that only large drawings hold.
constexpr std::uintmax_t kLargestSeed = 1024 * 1024;

bool IsSeedKind(const std::filesystem::path& file)
{
    const std::string ext = platform::LowerCase(file.extension().string());
    return ext == ".qrx" || ext == ".gcd" || ext == ".mac" || ext == ".cl" || ext == ".cls";
}

} // namespace

void KeepAsFuzzSeed(const std::filesystem::path& file)
{
    const char* folder = std::getenv("TORVANE_FUZZ_SEEDS");
    if (!folder || !*folder || !IsSeedKind(file)) return;
    std::error_code ec;
    // file_size returns the largest uintmax_t when it fails, so a file that vanished in between is
    // already refused by the size test.
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kLargestSeed || ec)
        return;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return;
    char name[32];
    // Equal bytes give an equal name, so a test run again overwrites its seed instead of adding a
    // copy.
    std::snprintf(name, sizeof name, "%016zx", std::hash<std::string>{}(bytes));
    std::filesystem::create_directories(folder, ec);
    std::ofstream(std::filesystem::path(folder) / (name + file.extension().string()), std::ios::binary) << bytes;
}

void KeepFuzzSeedsIn(const std::filesystem::path& folder)
{
    if (!std::getenv("TORVANE_FUZZ_SEEDS")) return;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        KeepAsFuzzSeed(it->path());
}

} // namespace testsupport
