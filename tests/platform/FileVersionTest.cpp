/*
 * Checks that the version stamp in an executable reads back from its file as formatted text, and
 * that files without one yield no version.
 */
#include "platform/FileVersion.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;

// This test program carries a stamp of its own.
TORVANE_STAMP_FILE_VERSION(4, 0, 3, 82);

TEST(FileVersion, ReadsTheStampOfAnExecutable)
{
    const auto version = ReadFileVersion("/proc/self/exe");
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(FormatFileVersion(*version), "4.0.3.82");
}

TEST(FileVersion, NoVersionForMissingForeignOrUnstampedFiles)
{
    testsupport::TempDir dir;
    EXPECT_FALSE(ReadFileVersion(dir.File("missing")).has_value());
    EXPECT_FALSE(ReadFileVersion(dir.Write("text", "not an executable")).has_value());
    // The literal is split because E is a hex digit and would otherwise join the \x7f escape.
    EXPECT_FALSE(ReadFileVersion(dir.Write("short", "\x7f" "ELF")).has_value());
    EXPECT_FALSE(ReadFileVersion("/bin/sh").has_value());
}
