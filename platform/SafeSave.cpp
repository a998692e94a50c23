#include "platform/SafeSave.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The previous content under backupPath: a second name for the same file when
// the file system allows it (nothing is copied, and the rename that follows
// leaves it alone), else a copy.
void KeepBackup(const fs::path& target, const fs::path& backup)
{
    std::error_code ec;
    fs::remove(backup, ec);
    fs::create_hard_link(target, backup, ec);
    if (ec) fs::copy_file(target, backup, fs::copy_options::overwrite_existing, ec);
}

} // namespace

bool SaveFileSafely(const std::string& path, std::string_view bytes, const std::string& backupPath,
                    std::string& error)
{
    std::error_code ec;
    fs::path target(path);
    // Saving through a link writes the file it points to.
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec) target = resolved;
    }
    const bool exists = fs::exists(target, ec);
    if (exists && fs::is_directory(target, ec)) {
        error = Reason(target.string(), EISDIR);
        return false;
    }

    std::string temp = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = Reason(target.string(), errno);
        return false;
    }
    struct stat old {};
    const mode_t mode = exists && ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    (void)::fchmod(fd, mode);   // the old file's permissions; a mode that cannot be set is no reason to fail
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) {
        if (exists && !backupPath.empty()) KeepBackup(target, backupPath);
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            ok = false;
            err = errno;
        }
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = Reason(target.string(), err);
    }
    return ok;
}

} // namespace platform
