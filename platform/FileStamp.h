#pragma once
// What a document knows of its file: which file it is, however it was named,
// and the bytes it last read from it or wrote into it, so that a save can
// tell whether someone else (another window, another program) has written
// the file since.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// One name for one file, however it was reached (relative, through "..",
// through a link); the path as given where it cannot be resolved.
std::string SameFileKey(const std::string& path);

// A running hash of bytes as they pass, in pieces of any size (FNV-1a over
// eight bytes at a time, 64 bits): it tells whether a file still holds the
// same bytes, it guards against no one.
class ContentHash {
public:
    void Add(std::string_view bytes);
    std::uint64_t Value() const;
    std::uintmax_t Size() const { return size_; }

private:
    void AddWord(std::uint64_t word);

    std::uint64_t value_ = 14695981039346656037ull;
    std::uint64_t partial_ = 0;   // the bytes of a word not yet whole
    std::uintmax_t size_ = 0;
};

// Which file on which device a path (or an open file) is, as
// "device:inode": a rename or a move within one file system keeps it, a
// copy has its own. None where the file cannot be looked at.
std::optional<std::string> FileNumberOf(const std::string& path);
std::optional<std::string> FileNumberOfOpen(int fd);
// The file number followed by ":" and the time the file was made, in
// nanoseconds, where its file system keeps that time: a file made after
// another was deleted may be given that one's inode, never its time made.
// A rename or a move within one file system keeps it too.
std::optional<std::string> FileNumberAndBirthOf(const std::string& path);
std::optional<std::string> FileNumberAndBirthOfOpen(int fd);
// Whether two file numbers (either form) are of one file: the device and
// the inode alike, and the times made where both have one.
bool SameFileNumber(const std::string& a, const std::string& b);
// Two file numbers (either form) of one device that are not of one file:
// two files, one copied from the other where they hold the same bytes.
bool OtherFileOnSameDevice(const std::string& a, const std::string& b);

// Whether the file at path has names other than path and backupPath (hard
// links made outside the workbench): a save that puts a new file under
// path leaves the old one under those. False where it cannot be looked at.
bool HasOtherNames(const std::string& path, const std::string& backupPath);

struct FileStamp {
    std::string path;        // empty: the document knows no file
    bool exists = false;     // false: it looked, and there was none
    std::uintmax_t size = 0;
    std::uint64_t hash = 0;
};

// The stamp of bytes read from or written to path.
FileStamp StampOf(const std::string& path, const ContentHash& bytes);
// The stamp of a file that was not there.
FileStamp StampOfMissing(const std::string& path);

// Whether the stamp's file holds other bytes now than the stamp says: it was
// written, or made where there was none. A file that has gone since counts as
// unchanged: a save over it loses nothing. A stamp without a path knows no
// file and sees no change.
bool WrittenSince(const FileStamp& stamp);

} // namespace platform
