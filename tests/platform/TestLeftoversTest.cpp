// What a test process that aborts leaves behind is removed by the next one.
#include "platform/NamedEvent.h"
#include "platform/SharedMemory.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestLeftovers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(TestLeftovers, FoldersAndNamedObjectsOfAnAbortedTestProcessGo)
{
    // A child that makes what a test process makes, then aborts.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::setenv("TORVANE_IPC_NAMESPACE", testsupport::ProcessIpcNamespace().c_str(), 1);
        testsupport::TempDir dir;
        std::ofstream(dir.File("left.txt")) << "x";
        auto record = platform::SharedMemory::OpenOrCreate("LeftRecord", 16);
        auto event = platform::NamedEvent::OpenOrCreate("LeftEvent");
        const char made = record && event ? 1 : 0;
        (void)!::write(fds[1], &made, 1);
        ::kill(::getpid(), SIGKILL);   // as a crash ends it, without a core file
    }
    ::close(fds[1]);
    char made = 0;
    ASSERT_EQ(::read(fds[0], &made, 1), 1);
    ::close(fds[0]);
    ASSERT_EQ(made, 1);

    // Looked at before the child is reaped: until then it counts as running,
    // so the test processes that start meanwhile leave its things alone.
    const fs::path folder = fs::temp_directory_path() / ("torvane-test-" + std::to_string(child));
    const std::string ns = "test" + std::to_string(child);
    EXPECT_TRUE(fs::exists(folder));
    EXPECT_TRUE(fs::exists("/dev/shm/LeftRecord." + ns));
    EXPECT_TRUE(fs::exists("/dev/shm/sem.LeftEvent." + ns));
    int status = 0;
    ::waitpid(child, &status, 0);

    // This process's own (it runs) stay.
    auto own = platform::SharedMemory::OpenOrCreate("OwnRecord", 16);
    ASSERT_TRUE(own);
    testsupport::TempDir mine;

    // Another test process starting now may be removing some of them at
    // the same moment, and a removal that meets the other's gives up: each
    // call takes what is left, until a generous deadline.
    testsupport::RemoveLeftoversOfEndedTests();
    for (int round = 0; round < 250 && fs::exists(folder); ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        testsupport::RemoveLeftoversOfEndedTests();
    }
    // A test process started since may have been given the child's number:
    // its things are then a running process's, rightly left.
    if (::kill(child, 0) == 0) GTEST_SKIP() << "process number " << child << " taken again meanwhile";
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists("/dev/shm/LeftRecord." + ns));
    EXPECT_FALSE(fs::exists("/dev/shm/sem.LeftEvent." + ns));
    EXPECT_TRUE(fs::exists(mine.Path()));
    EXPECT_TRUE(platform::SharedMemory::Open("OwnRecord"));
}
