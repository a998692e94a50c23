// Test entry point of every test executable: a private settings file per
// test (so no test touches the user's settings, and no test sees what another
// one stored, in whatever order they run), a named-object namespace per
// process whose objects go at the end of each test, and a QApplication for
// the tests that need widgets (not while the runner only lists the tests).
// It first removes what test processes that ended without cleaning up left.
#include "tests/support/TestLeftovers.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

// Before each test: a settings file of its own, none there yet. After it:
// none of the named objects it made (an event it set would be seen set by
// the next test).
class FreshStatePerTest : public testing::EmptyTestEventListener {
public:
    FreshStatePerTest(std::filesystem::path dir, std::string ipcNamespace)
        : dir_(std::move(dir)), ipcNamespace_(std::move(ipcNamespace))
    {
    }
    void OnTestStart(const testing::TestInfo&) override
    {
        const std::string file = (dir_ / ("registry-" + std::to_string(++count_) + ".reg")).string();
        std::error_code ec;
        std::filesystem::remove(file, ec);
        ::setenv("TORVANE_REGISTRY", file.c_str(), 1);
    }
    void OnTestEnd(const testing::TestInfo&) override { testsupport::RemoveNamedObjects(ipcNamespace_); }

private:
    std::filesystem::path dir_;
    std::string ipcNamespace_;
    int count_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listing = true;

    testsupport::RemoveLeftoversOfEndedTests();
    // A process of the same number may have ended here before.
    const auto dir = testsupport::ProcessFolder();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const std::string registry = (dir / "registry.reg").string();
    ::setenv("TORVANE_REGISTRY", registry.c_str(), 1);
    ::unsetenv("TORVANE_MESSAGE_LOG");
    ::unsetenv("TORVANE_TRACE_DIR");
    // Named shared memory and events of this process stay apart from the
    // programs' own and from other test processes.
    if (!std::getenv("TORVANE_IPC_NAMESPACE"))
        ::setenv("TORVANE_IPC_NAMESPACE", testsupport::ProcessIpcNamespace().c_str(), 1);
    const std::string ipcNamespace = std::getenv("TORVANE_IPC_NAMESPACE");
    testsupport::RemoveNamedObjects(ipcNamespace);
    ::setenv("TORVANE_MESSAGE_AUTO", "1", 1);
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The window-manager pass of the test command puts the widget tests on
    // its X server too, over the platform their test registration names.
    if (const char* platform = std::getenv("TORVANE_TEST_PLATFORM"); platform && *platform)
        ::setenv("QT_QPA_PLATFORM", platform, 1);

    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest(dir, ipcNamespace));
    std::unique_ptr<QApplication> app;
    if (!listing) app = std::make_unique<QApplication>(argc, argv);
    const int rc = RUN_ALL_TESTS();
    app.reset();
    std::filesystem::remove_all(dir, ec);
    testsupport::RemoveNamedObjects(ipcNamespace);
    return rc;
}
