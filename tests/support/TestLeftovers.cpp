/*
 * Ties folders and shared objects to a process by the pid in their names, so that a later process
 * can tell whether the owner still runs. ProcessFolder and ProcessIpcNamespace build the names and
 * PidBehind reads the pid back, so both sides must use the same prefixes.
 */
#include "tests/support/TestLeftovers.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <optional>
#include <string_view>

#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

constexpr std::string_view kFolderPrefix = "torvane-test-";
constexpr std::string_view kIpcPrefix = "test";
const char* const kSharedObjectFolder = "/dev/shm";

// Signal 0 is not delivered, it only checks that the process exists. EPERM means that it exists
// but may not be signalled, so it counts as running.
bool Runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The pid at the end of name behind prefix ("torvane-test-123", "x.test123").
std::optional<pid_t> PidBehind(std::string_view name, std::string_view prefix)
{
    const auto at = name.rfind(prefix);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view digits = name.substr(at + prefix.size());
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // The digits must reach the end of the name: "torvane-test-12a" gives nothing. Zero and
    // negative numbers are refused because kill() takes them for groups of processes.
    if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    return pid;
}

bool Remove(const fs::path& path)
{
    std::error_code ec;
    return fs::remove_all(path, ec) > 0;
}

} // namespace

fs::path ProcessFolder() { return fs::temp_directory_path() / (std::string(kFolderPrefix) + std::to_string(::getpid())); }

std::string ProcessIpcNamespace() { return std::string(kIpcPrefix) + std::to_string(::getpid()); }

void RemoveNamedObjects(const std::string& ipcNamespace)
{
    // The dot keeps a namespace from matching the tail of a longer one: "x.test123" does not end
    // in ".test23".
    const std::string suffix = "." + ipcNamespace;
    std::error_code ec;
    for (fs::directory_iterator it(kSharedObjectFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            Remove(it->path());
    }
}

int RemoveLeftoversOfEndedTests()
{
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(fs::temp_directory_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kFolderPrefix, 0) != 0) continue;
        const auto pid = PidBehind(name, kFolderPrefix);
        // The caller's own entries stay, since its pid is running.
        if (pid && !Runs(*pid) && Remove(it->path())) ++removed;
    }
    const std::string marker = "." + std::string(kIpcPrefix);
    // Opening the iterator sets ec anew, so an error in the first loop does not stop this one.
    for (fs::directory_iterator it(kSharedObjectFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto pid = PidBehind(name, marker);
        if (pid && !Runs(*pid) && Remove(it->path())) ++removed;
    }
    return removed;
}

} // namespace testsupport
