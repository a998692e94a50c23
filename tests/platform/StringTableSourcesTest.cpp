// Every numbered string that the workbench's code loads is in its table: a
// missing entry would show an empty message box.
#include "platform/StringTable.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

TEST(StringTableSources, EveryLoadedNumberHasItsText)
{
    // The builder registers its own strings when it starts (lexwright/ProgramStrings.cpp).
    const std::set<std::string> skipped{"tests", "bench", "fuzz", "data", "scripts", "cmake", "lexwright"};
    static const std::regex load(R"re(LoadStr\((\d+)\))re");
    std::set<int> used;
    for (const auto& top : fs::directory_iterator(TORVANE_SOURCE_DIR)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.starts_with(".") || name.starts_with("build") || skipped.contains(name))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string text = testsupport::TempDir::Read(entry.path().string());
            for (std::sregex_iterator it(text.begin(), text.end(), load), end; it != end; ++it)
                used.insert(std::stoi((*it)[1]));
        }
    }
    ASSERT_GT(used.size(), 50u);
    // The contour dialog's refusals were once missing and showed empty boxes.
    EXPECT_TRUE(used.contains(240) && used.contains(265));
    for (int number : used) EXPECT_TRUE(platform::HasStr(number)) << "string " << number << " is not in the table";
}
