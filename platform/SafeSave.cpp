#include "platform/SafeSave.h"

#include "platform/FileStamp.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// Temporary files are named ".<name>.saving-XXXXXX" beside the target: hidden,
// and never of the document's own extension.
std::string TempPrefix(const fs::path& target) { return "." + target.filename().string() + ".saving-"; }
constexpr std::size_t kTempSuffixLength = 6;

// The temporary name beside path, made unique by mkstemp.
std::string TempTemplate(const fs::path& path)
{
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return (folder / TempPrefix(path)).string() + std::string(kTempSuffixLength, 'X');
}

// The previous content under backupPath: a second name for the same file when
// the file system allows it (nothing is copied, and the rename that follows
// leaves it alone), else a copy. It is made under a temporary name and then
// renamed over the older backup, so that at every moment one backup or the
// other is there. A backup that cannot be made leaves the older one.
void KeepBackup(const fs::path& target, const fs::path& backup, const SafeFileWriter::CommitStep& afterStep)
{
    RemoveStaleSaves(backup.string());
    std::string temp = TempTemplate(backup);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return;
    ::close(fd);
    std::error_code ec;
    // The name is ours now; a link needs it free.
    fs::remove(temp, ec);
    fs::create_hard_link(target, temp, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(target, temp, fs::copy_options::overwrite_existing, ec);
        const int copy = ec ? -1 : ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
        if (copy >= 0) {
            if (::fsync(copy) != 0) ec = std::error_code(errno, std::generic_category());
            ::close(copy);
        }
    }
    if (!ec && afterStep) afterStep();
    const bool renamed = !ec && ::rename(temp.c_str(), backup.c_str()) == 0;
    // A rename between two names of one file (a save killed after its backup
    // was made) leaves both names: the temporary one goes either way.
    ::unlink(temp.c_str());
    if (!renamed) return;
    SyncFolderOf(backup.string());
    if (afterStep) afterStep();
}

// Saving through a link writes the file it points to.
fs::path ResolvedTarget(const std::string& path)
{
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec) target = resolved;
    }
    return target;
}

} // namespace

void SyncFolderOf(const std::string& path)
{
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

void RemoveStaleSaves(const std::string& path)
{
    const fs::path target = ResolvedTarget(path);
    const std::string prefix = TempPrefix(target);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kTempSuffixLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        // A save under way holds a lock on its temporary file; one that was
        // killed holds none any more.
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code removed;
            fs::remove(it->path(), removed);
        }
        ::close(fd);
    }
}

SafeFileWriter::~SafeFileWriter() { Discard(); }

void SafeFileWriter::Discard()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool SafeFileWriter::Open(const std::string& path, std::string& error)
{
    Discard();
    error_ = 0;
    std::error_code ec;
    const fs::path target = ResolvedTarget(path);
    target_ = target.string();
    const fs::file_status status = fs::status(target, ec);
    exists_ = fs::exists(status);
    // A rename would put a file in place of a folder, a device or a pipe.
    if (exists_ && !fs::is_regular_file(status)) {
        error = Reason(target_, fs::is_directory(status) ? EISDIR : EINVAL);
        return false;
    }
    RemoveStaleSaves(target_);

    std::string temp = TempTemplate(target);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = Reason(target_, errno);
        return false;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Held until the file is renamed or removed: the mark of a save under way.
    ::flock(fd, LOCK_EX);
    fd_ = fd;
    temp_ = temp;
    struct stat old {};
    const mode_t mode = exists_ && ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    (void)::fchmod(fd, mode);  // the old file's permissions; a mode that cannot be set is no reason to fail
    return true;
}

bool SafeFileWriter::Write(std::string_view bytes)
{
    if (fd_ < 0) return false;
    while (!bytes.empty() && error_ == 0) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno != EINTR) error_ = errno;
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return error_ == 0;
}

bool SafeFileWriter::Flush(std::string& error)
{
    if (fd_ < 0) {
        error = Reason(target_, EBADF);
        return false;
    }
    if (error_ == 0 && ::fsync(fd_) != 0) error_ = errno;
    if (error_ != 0) error = Reason(target_, error_);
    return error_ == 0;
}

bool SafeFileWriter::Commit(const std::string& backupPath, std::string& error, const CommitStep& afterStep)
{
    if (!PutInPlace(backupPath, error, afterStep)) return false;
    ::close(fd_);
    fd_ = -1;
    return true;
}

bool SafeFileWriter::CommitAndHold(std::string& error) { return PutInPlace({}, error, {}); }

bool SafeFileWriter::PutInPlace(const std::string& backupPath, std::string& error, const CommitStep& afterStep)
{
    if (fd_ < 0 || temp_.empty()) {
        error = Reason(target_, EBADF);
        return false;
    }
    int err = error_;
    if (err == 0 && ::fsync(fd_) != 0) err = errno;
    if (err == 0 && exists_ && !backupPath.empty()) KeepBackup(target_, backupPath, afterStep);
    if (err == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
    if (err != 0) {
        Discard();
        error = Reason(target_, err);
        return false;
    }
    SyncFolderOf(target_);
    temp_.clear();  // renamed: nothing to remove
    if (afterStep) afterStep();
    return true;
}

std::optional<std::string> SafeFileWriter::FileNumber() const { return FileNumberAndBirthOfOpen(fd_); }

bool SaveFileSafely(const std::string& path, std::string_view bytes, const std::string& backupPath,
                    std::string& error)
{
    SafeFileWriter writer;
    if (!writer.Open(path, error)) return false;
    writer.Write(bytes);  // a failed write is reported by Commit
    return writer.Commit(backupPath, error);
}

} // namespace platform
