// Every numbered string that the workbench's code loads is in its table: a
// missing entry would show an empty message box.
#include "platform/StringTable.h"

#include "tests/platform/SourceTree.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

TEST(StringTableSources, EveryLoadedNumberHasItsText)
{
    // The builder registers its own strings when it starts (lexwright/ProgramStrings.cpp).
    static const std::regex load(R"re(LoadStr\((\d+)\))re");
    std::set<int> used;
    for (const std::filesystem::path& file : testsupport::ProgramSourceFiles({"lexwright"})) {
        const std::string text = testsupport::TempDir::Read(file.string());
        for (std::sregex_iterator it(text.begin(), text.end(), load), end; it != end; ++it)
            used.insert(std::stoi((*it)[1]));
    }
    ASSERT_GT(used.size(), 50u);
    // The contour dialog's refusals were once missing and showed empty boxes.
    EXPECT_TRUE(used.contains(240) && used.contains(265));
    for (int number : used) EXPECT_TRUE(platform::HasStr(number)) << "string " << number << " is not in the table";
}
