#include "tests/support/KilledSaves.h"

#include "tests/support/DrawingFileBytes.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// A file of its own each time: a killed save may have left two of the names
// on one file (a backup made as a second name of the file it keeps).
void PutBack(const SavedFile& file)
{
    std::error_code ec;
    std::filesystem::remove(file.path, ec);
    if (file.oldBytes) std::ofstream(file.path, std::ios::binary) << *file.oldBytes;
}

std::optional<std::string> ReadIfThere(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    return TempDir::Read(path);
}

// Runs save in a child. The delay counts from the moment the save says its
// writing begins (or it ends); without a delay the child runs to its end.
// Returns how long the save ran from that moment.
std::chrono::microseconds RunChild(const SaveToKill& save, std::optional<std::chrono::microseconds> delay)
{
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        bool told = false;
        const auto writing = [&] {
            if (told) return;
            told = true;
            const char byte = 1;
            (void)!::write(fds[1], &byte, 1);
        };
        save(writing);
        writing();
        ::_exit(0);
    }
    ::close(fds[1]);
    char byte = 0;
    while (::read(fds[0], &byte, 1) < 0 && errno == EINTR) {
    }
    const auto start = Clock::now();
    ::close(fds[0]);
    if (delay) {
        std::this_thread::sleep_for(*delay);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
}

} // namespace

KilledSaves KillSavesAtRandom(const std::vector<SavedFile>& files, const SaveToKill& save, int times,
                              const std::function<void()>& afterKill)
{
    // How long the writing of one whole save takes here.
    for (const auto& file : files) PutBack(file);
    const auto whole = RunChild(save, std::nullopt);

    KilledSaves result;
    std::mt19937 random(12345);
    // Up to a fifth past the whole save, so that some kills come after it.
    std::uniform_int_distribution<long long> share(0, whole.count() * 6 / 5);
    for (const auto& file : files) PutBack(file);
    for (int i = 0; i < times; ++i) {
        RunChild(save, std::chrono::microseconds(share(random)));
        if (afterKill) afterKill();
        int olds = 0, news = 0;
        for (const auto& file : files) {
            // A drawing file's number is each save's own.
            const auto aside = [](const std::optional<std::string>& bytes) {
                return bytes ? std::optional<std::string>(FileNumberAside(*bytes)) : std::nullopt;
            };
            const auto now = aside(ReadIfThere(file.path));
            if (now == aside(file.oldBytes)) ++olds;
            else if (now == aside(file.newBytes)) ++news;
            PutBack(file);
        }
        const int count = static_cast<int>(files.size());
        if (olds == count) ++result.oldFiles;
        else if (news == count) ++result.newFiles;
        else if (olds + news == count) ++result.mixed;
        else ++result.broken;
    }
    return result;
}

KilledSaves KillSavesAtRandom(const std::string& path, const std::string& oldBytes, const std::string& newBytes,
                              const std::function<void()>& save, int times)
{
    const auto whole = [&save](const std::function<void()>& writing) {
        writing();
        save();
    };
    return KillSavesAtRandom({{path, oldBytes, newBytes}}, whole, times);
}

bool KillChildAt(const std::function<void(const std::function<void()>& kill)>& work)
{
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        work([] { ::kill(::getpid(), SIGKILL); });
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace testsupport
