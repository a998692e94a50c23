#include "platform/FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

std::string SameFileKey(const std::string& path)
{
    std::error_code ec;
    const auto canonical = fs::weakly_canonical(path, ec);
    return ec ? path : canonical.string();
}

namespace {

std::string Numbered(const struct stat& st)
{
    return std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
           std::to_string(static_cast<unsigned long long>(st.st_ino));
}

} // namespace

std::optional<std::string> FileNumberOf(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Numbered(st);
}

std::optional<std::string> FileNumberOfOpen(int fd)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return std::nullopt;
    return Numbered(st);
}

namespace {

// The time made, in nanoseconds, appended to the file number; the number
// alone where the file system keeps no such time.
std::string WithBirth(std::string number, const struct statx& sx)
{
    if ((sx.stx_mask & STATX_BTIME) == 0 || sx.stx_btime.tv_sec < 0) return number;
    const unsigned long long nanoseconds =
        static_cast<unsigned long long>(sx.stx_btime.tv_sec) * 1000000000ull + sx.stx_btime.tv_nsec;
    return number + ":" + std::to_string(nanoseconds);
}

// The parts of a file number: device, inode, and the time made if any.
std::vector<std::string_view> NumberParts(std::string_view number)
{
    std::vector<std::string_view> parts;
    // Each round takes one part off the front; at most three are looked at.
    while (parts.size() < 3) {
        const std::size_t colon = number.find(':');
        parts.push_back(number.substr(0, colon));
        if (colon == std::string_view::npos) break;
        number.remove_prefix(colon + 1);
    }
    return parts;
}

} // namespace

std::optional<std::string> FileNumberAndBirthOf(const std::string& path)
{
    const std::optional<std::string> number = FileNumberOf(path);
    struct statx sx {};
    if (!number || ::statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_BTIME, &sx) != 0) return number;
    return WithBirth(*number, sx);
}

std::optional<std::string> FileNumberAndBirthOfOpen(int fd)
{
    const std::optional<std::string> number = FileNumberOfOpen(fd);
    struct statx sx {};
    if (!number || ::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &sx) != 0) return number;
    return WithBirth(*number, sx);
}

bool SameFileNumber(const std::string& a, const std::string& b)
{
    const std::vector<std::string_view> partsA = NumberParts(a), partsB = NumberParts(b);
    if (partsA.size() < 2 || partsB.size() < 2 || partsA[0] != partsB[0] || partsA[1] != partsB[1]) return false;
    return partsA.size() < 3 || partsB.size() < 3 || partsA[2] == partsB[2];
}

bool OtherFileOnSameDevice(const std::string& a, const std::string& b)
{
    const std::vector<std::string_view> partsA = NumberParts(a), partsB = NumberParts(b);
    if (partsA.size() < 2 || partsB.size() < 2) return false;
    return partsA[0] == partsB[0] && !SameFileNumber(a, b);
}

bool HasOtherNames(const std::string& path, const std::string& backupPath)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2) return false;
    // A save killed after its backup was made leaves the backup a name of
    // the file too.
    struct stat backup {};
    const bool backupIsIt = !backupPath.empty() && ::stat(backupPath.c_str(), &backup) == 0 &&
                            backup.st_dev == st.st_dev && backup.st_ino == st.st_ino;
    return st.st_nlink > (backupIsIt ? 2u : 1u);
}

void ContentHash::AddWord(std::uint64_t word)
{
    value_ ^= word;
    value_ *= 1099511628211ull;
}

void ContentHash::Add(std::string_view bytes)
{
    std::size_t i = 0;
    // The bytes go into words as they stand in the whole stream, so that
    // the pieces it came in do not change the hash.
    while (i < bytes.size() && (size_ + i) % 8 != 0) {
        partial_ |= std::uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * ((size_ + i) % 8));
        if ((size_ + ++i) % 8 == 0) {
            AddWord(partial_);
            partial_ = 0;
        }
    }
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        for (unsigned k = 0; k < 8; ++k)
            word |= std::uint64_t(static_cast<unsigned char>(bytes[i + k])) << (8 * k);
        AddWord(word);
    }
    for (; i < bytes.size(); ++i)
        partial_ |= std::uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * ((size_ + i) % 8));
    size_ += bytes.size();
}

std::uint64_t ContentHash::Value() const
{
    // The last bytes of a word, and the length: "A" and "A\0" differ.
    return (value_ ^ partial_ ^ size_) * 1099511628211ull;
}

FileStamp StampOf(const std::string& path, const ContentHash& bytes) { return {path, true, bytes.Size(), bytes.Value()}; }

FileStamp StampOfMissing(const std::string& path) { return {path, false, 0, 0}; }

bool WrittenSince(const FileStamp& stamp)
{
    if (stamp.path.empty()) return false;
    std::error_code ec;
    if (!fs::exists(stamp.path, ec)) return false;
    if (!stamp.exists) return true;
    const std::uintmax_t size = fs::file_size(stamp.path, ec);
    // What cannot be measured or read is not the file the stamp knows.
    if (ec || size != stamp.size) return true;
    std::ifstream in(stamp.path, std::ios::binary);
    if (!in) return true;
    // Same size: the bytes tell; a time stamp would miss a write within its
    // resolution.
    ContentHash now;
    std::vector<char> buffer(std::size_t(1) << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        now.Add(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    return in.bad() || now.Size() != stamp.size || now.Value() != stamp.hash;
}

} // namespace platform
