/*
 * Turns stored paths into real ones under a root folder and finds the install folder, each against
 * a temporary folder of the test.
 */
#include "platform/Paths.h"
#include "platform/Registry.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;

TEST(Paths, ResolverMatchesNamesWhateverTheirCase)
{
    testsupport::TempDir dir;
    dir.Write("Macros/Sources/O12.Mac", "%");
    dir.Write("Bin/Preview.GCD", "");
    const std::string root = dir.Path().string();
    EXPECT_EQ(ResolvePath(root, "macros\\sources\\o12.mac"), root + "/Macros/Sources/O12.Mac");
    // The folder is found as Bin, but no such file exists, so the last part stays as it was asked
    // for.
    EXPECT_EQ(ResolvePath(root, "\\bin\\clipboard.tmp"), root + "/Bin/clipboard.tmp");
    EXPECT_EQ(ResolvePath(root, "Help/none/x.chm"), root + "/Help/none/x.chm");
}

TEST(Paths, InstallDirFromSettingsOrExecutable)
{
    testsupport::TempDir dir;
    ::setenv("TORVANE_REGISTRY", dir.File("r.reg").c_str(), 1);
    EXPECT_EQ(InstallDir(), std::filesystem::path(ExecutableDir()).parent_path().string());
    {
        // The block ends before InstallDir looks again, so the value is in the file by then.
        Registry reg;
        reg.OpenKey(kBaseKey, true);
        reg.WriteString("Path", "/opt/torvane/");
    }
    EXPECT_EQ(InstallDir(), "/opt/torvane");
}
