#include "platform/SafeSave.h"
#include "tests/support/KilledSaves.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;
using testsupport::TempDir;

TEST(SafeSave, WritesANewFileWithoutBackupAndLeavesNoTemporaryFile)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(platform::SaveFileSafely(dir.File("a.txt"), "one\r\n", dir.File("a.bak"), error)) << error;
    EXPECT_EQ(TempDir::Read(dir.File("a.txt")), "one\r\n");
    EXPECT_FALSE(fs::exists(dir.File("a.bak")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(SafeSave, OverwritingKeepsThePreviousContentAsBackupReplacingAnOlderOne)
{
    TempDir dir;
    dir.Write("a.txt", "first");
    dir.Write("a.bak", "ancient");
    std::string error;
    ASSERT_TRUE(platform::SaveFileSafely(dir.File("a.txt"), "second", dir.File("a.bak"), error)) << error;
    EXPECT_EQ(TempDir::Read(dir.File("a.txt")), "second");
    EXPECT_EQ(TempDir::Read(dir.File("a.bak")), "first");
    ASSERT_TRUE(platform::SaveFileSafely(dir.File("a.txt"), "third", dir.File("a.bak"), error)) << error;
    EXPECT_EQ(TempDir::Read(dir.File("a.txt")), "third");
    EXPECT_EQ(TempDir::Read(dir.File("a.bak")), "second");
}

TEST(SafeSave, KeepsThePermissionsOfTheFileItReplaces)
{
    TempDir dir;
    const std::string path = dir.Write("a.txt", "first");
    ::chmod(path.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(platform::SaveFileSafely(path, "second", {}, error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(SafeSave, SavingThroughALinkReplacesTheFileItPointsTo)
{
    TempDir dir;
    const std::string real = dir.Write("real.txt", "first");
    fs::create_symlink(real, dir.File("link.txt"));
    std::string error;
    ASSERT_TRUE(platform::SaveFileSafely(dir.File("link.txt"), "second", {}, error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir.File("link.txt")));
    EXPECT_EQ(TempDir::Read(real), "second");
}

TEST(SafeSave, FailureSaysWhyAndLeavesTheTargetAsItWas)
{
    TempDir dir;
    std::string error;
    EXPECT_FALSE(platform::SaveFileSafely(dir.File("missing/a.txt"), "x", {}, error));
    EXPECT_NE(error.find("missing/a.txt"), std::string::npos) << error;

    fs::create_directory(dir.File("folder"));
    error.clear();
    EXPECT_FALSE(platform::SaveFileSafely(dir.File("folder"), "x", dir.File("folder.bak"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir.File("folder")));
    EXPECT_FALSE(fs::exists(dir.File("folder.bak")));

    // Nor is a pipe or a device replaced by a file, also not through a link.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    fs::create_symlink(dir.File("pipe"), dir.File("to-pipe"));
    for (const char* name : {"pipe", "to-pipe"}) {
        error.clear();
        EXPECT_FALSE(platform::SaveFileSafely(dir.File(name), "x", {}, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_TRUE(fs::is_fifo(dir.File("pipe")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 3);
}

// The temporary file of a save that was killed is removed by the next save
// of the same file; one that a save under way holds (locked), and files
// that merely look alike, stay.
TEST(SafeSave, TheNextSaveRemovesTemporaryFilesOfKilledSaves)
{
    TempDir dir;
    const std::string stale = dir.Write(".a.txt.saving-Ab12Cd", "half of a killed save");
    const std::string alike[] = {dir.Write(".a.txt.saving-toolong", "x"), dir.Write("a.txt.saving-Ab12Cd", "x"),
                                 dir.Write(".b.txt.saving-Ab12Cd", "x")};
    platform::SafeFileWriter running;
    std::string error;
    ASSERT_TRUE(running.Open(dir.File("a.txt"), error)) << error;
    std::vector<fs::path> held;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind(".a.txt.saving-", 0) == 0 && entry.path() != fs::path(stale) &&
            entry.path() != fs::path(alike[0]))
            held.push_back(entry.path());
    ASSERT_EQ(held.size(), 1u);
    // The running save's own open removed the stale one already; put one
    // back and save again beside the running save.
    dir.Write(".a.txt.saving-Ab12Cd", "half of a killed save");
    ASSERT_TRUE(platform::SaveFileSafely(dir.File("a.txt"), "new", {}, error)) << error;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(held[0]));
    for (const std::string& path : alike) EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(TempDir::Read(dir.File("a.txt")), "new");

    // The running save ends; its file replaces the target and nothing of it stays.
    running.Write("running");
    ASSERT_TRUE(running.Commit({}, error)) << error;
    EXPECT_EQ(TempDir::Read(dir.File("a.txt")), "running");
    EXPECT_FALSE(fs::exists(held[0]));
}

// A save given up before its commit leaves nothing behind.
TEST(SafeSave, AnAbandonedSaveLeavesNothing)
{
    TempDir dir;
    dir.Write("a.txt", "old");
    {
        platform::SafeFileWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(dir.File("a.txt"), error)) << error;
        writer.Write("half");
    }
    EXPECT_EQ(TempDir::Read(dir.File("a.txt")), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

// A save killed at any step of its commit leaves the old file or the new
// one, and a backup at every moment: the older backup until the new one has
// replaced it under its own name. The next save removes what the kill left.
TEST(SafeSave, ASaveKilledBetweenItsRenamesLeavesABackupAtEveryStep)
{
    struct Case {
        int steps;           // the steps done before the kill
        const char* file;    // what the file then holds
        const char* backup;  // ... and its backup
    };
    const Case cases[] = {
        {1, "first", "ancient"},  // the new backup made under its temporary name
        {2, "first", "first"},    // ... and renamed over the older one
        {3, "second", "first"},   // the file in place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("killed after step " + std::to_string(c.steps));
        TempDir dir;
        const std::string file = dir.Write("a.txt", "first");
        const std::string backup = dir.Write("a.bak", "ancient");
        const bool killed = testsupport::KillChildAt([&](const std::function<void()>& kill) {
            int left = c.steps;
            platform::SafeFileWriter writer;
            std::string error;
            writer.Open(file, error);
            writer.Write("second");
            writer.Commit(backup, error, [&] {
                if (--left == 0) kill();
            });
        });
        ASSERT_TRUE(killed);
        EXPECT_EQ(TempDir::Read(file), c.file);
        EXPECT_EQ(TempDir::Read(backup), c.backup);

        std::string error;
        ASSERT_TRUE(platform::SaveFileSafely(file, "third", backup, error)) << error;
        EXPECT_EQ(TempDir::Read(file), "third");
        EXPECT_EQ(TempDir::Read(backup), c.file);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 2);
    }
}
