#include "tests/support/KilledSaves.h"

#include "tests/support/TempDir.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

void WritePlain(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs save in a child; kills it after delay unless it has ended by then.
void RunChild(const std::function<void()>& save, std::chrono::microseconds delay, bool kill)
{
    const pid_t child = ::fork();
    if (child == 0) {
        save();
        ::_exit(0);
    }
    if (kill) {
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace

KilledSaves KillSavesAtRandom(const std::string& path, const std::string& oldBytes, const std::string& newBytes,
                              const std::function<void()>& save, int times)
{
    // How long one whole save takes here.
    WritePlain(path, oldBytes);
    const auto start = std::chrono::steady_clock::now();
    RunChild(save, {}, false);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    KilledSaves result;
    std::mt19937 random(12345);
    // Up to a fifth past the whole save, so that some kills come after it.
    std::uniform_int_distribution<long long> share(0, whole.count() * 6 / 5);
    WritePlain(path, oldBytes);
    for (int i = 0; i < times; ++i) {
        RunChild(save, std::chrono::microseconds(share(random)), true);
        const std::string now = TempDir::Read(path);
        if (now == oldBytes) {
            ++result.oldFiles;
        } else if (now == newBytes) {
            ++result.newFiles;
            WritePlain(path, oldBytes);
        } else {
            ++result.broken;
            WritePlain(path, oldBytes);
        }
    }
    return result;
}

} // namespace testsupport
