// Test entry point of every test executable: a private settings file per
// test (so no test touches the user's settings, and no test sees what another
// one stored, in whatever order they run), a named-object namespace per
// process, and a QApplication for the tests that need widgets (not while the
// runner only lists the tests).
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

// Before each test: a settings file of its own, none there yet.
class FreshSettingsPerTest : public testing::EmptyTestEventListener {
public:
    explicit FreshSettingsPerTest(std::filesystem::path dir) : dir_(std::move(dir)) {}
    void OnTestStart(const testing::TestInfo&) override
    {
        const std::string file = (dir_ / ("registry-" + std::to_string(++count_) + ".reg")).string();
        std::error_code ec;
        std::filesystem::remove(file, ec);
        ::setenv("TORVANE_REGISTRY", file.c_str(), 1);
    }

private:
    std::filesystem::path dir_;
    int count_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listing = true;

    const auto dir = std::filesystem::temp_directory_path() / ("torvane-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string registry = (dir / "registry.reg").string();
    ::setenv("TORVANE_REGISTRY", registry.c_str(), 1);
    ::unsetenv("TORVANE_MESSAGE_LOG");
    ::unsetenv("TORVANE_TRACE_DIR");
    // Named shared memory and events of this process stay apart from the
    // programs' own and from other test processes.
    if (!std::getenv("TORVANE_IPC_NAMESPACE"))
        ::setenv("TORVANE_IPC_NAMESPACE", ("test" + std::to_string(::getpid())).c_str(), 1);
    const std::string ipcSuffix = std::string(".") + std::getenv("TORVANE_IPC_NAMESPACE");
    ::setenv("TORVANE_MESSAGE_AUTO", "1", 1);
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsPerTest(dir));
    std::unique_ptr<QApplication> app;
    if (!listing) app = std::make_unique<QApplication>(argc, argv);
    const int rc = RUN_ALL_TESTS();
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    // Named objects live in /dev/shm until removed: take this process's away.
    const std::string& suffix = ipcSuffix;
    for (std::filesystem::directory_iterator it("/dev/shm", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            std::filesystem::remove(it->path(), ec);
    }
    return rc;
}
