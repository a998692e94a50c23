#include "gccomp/OutputList.h"

#include "platform/TextUtil.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace GCComp {

namespace {

// Names are kept relative to the list's folder, so that a folder moved after
// a kill still finds its files; each name ends with a zero byte, which no
// file name holds.
std::string Encode(const fs::path& folder, const std::vector<TOutputStep>& steps)
{
    std::string bytes;
    for (const auto& step : steps) {
        for (const std::string* name : {&step.Temp, &step.Output}) {
            if (!name->empty()) {
                const fs::path file = fs::absolute(*name).lexically_normal();
                const fs::path relative = file.lexically_relative(folder);
                bytes += (relative.empty() ? file : relative).string();
            }
            bytes += '\0';
        }
    }
    return bytes;
}

std::vector<TOutputStep> Decode(const fs::path& folder, const std::string& bytes)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        names.push_back(bytes.substr(start, end - start));
    std::vector<TOutputStep> steps;
    if (start != bytes.size() || names.size() % 2 != 0) return steps;   // not a list this program wrote
    for (std::size_t i = 0; i < names.size(); i += 2) {
        if (names[i + 1].empty()) return {};
        steps.push_back({names[i].empty() ? std::string() : (folder / names[i]).string(),
                         (folder / names[i + 1]).string()});
    }
    return steps;
}

std::string ReadAll(int fd)
{
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// Still the list under its name: the compile that held it may have ended and
// removed it while this waited.
bool StillNamed(int fd, const std::string& path)
{
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

} // namespace

std::string OutputListPath(const std::string& sourceOrOutput)
{
    return platform::ExtractFilePath(sourceOrOutput) + "." +
           platform::ExtractFileName(platform::ChangeFileExt(sourceOrOutput, ".outputs"));
}

bool TOutputList::Write(const std::string& path, const std::vector<TOutputStep>& steps, std::string& error)
{
    const fs::path folder = fs::absolute(path).lexically_normal().parent_path();
    if (!file_.Open(path, error)) return false;
    file_.Write(Encode(folder, steps));   // a failed write is reported by the commit
    if (!file_.CommitAndHold(error)) return false;
    path_ = path;
    return true;
}

void TOutputList::Remove()
{
    if (path_.empty()) return;
    ::unlink(path_.c_str());
    platform::SyncFolderOf(path_);
    path_.clear();
    file_.Discard();   // the lock goes last: a waiting reader then finds no list
}

void FinishOutputList(const std::string& sourceOrOutput)
{
    const std::string path = OutputListPath(sourceOrOutput);
    // A list cut short by a kill was never in place: only its temporary file goes.
    platform::RemoveStaleSaves(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    int locked;
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked == 0 && StillNamed(fd, path)) {
        const fs::path folder = fs::absolute(path).lexically_normal().parent_path();
        for (const auto& step : Decode(folder, ReadAll(fd))) {
            if (step.Temp.empty()) {
                std::remove(step.Output.c_str());
                continue;
            }
            // A temporary file that is gone was put in place before the kill.
            if (::access(step.Temp.c_str(), F_OK) != 0) continue;
            // As in the compile: what cannot be put in place stops the rest,
            // and the next compile removes the temporary files left.
            if (::rename(step.Temp.c_str(), step.Output.c_str()) != 0) break;
        }
        platform::SyncFolderOf(path);
        ::unlink(path.c_str());
        platform::SyncFolderOf(path);
    }
    ::close(fd);
}

} // namespace GCComp
