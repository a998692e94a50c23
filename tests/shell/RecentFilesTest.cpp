/*
 * Checks the recent-files list both through its own places and through the registry values behind
 * it. Tests that look at what is kept let one list go out of scope first, because the values are
 * written when it is destroyed. They then read the key directly or build a second list on the same
 * key.
 */
#include "platform/Registry.h"
#include "shell/RecentFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list is given only the part after the base key, so the full path is built here to reach the
// same values.
const std::string kKey = std::string("\\") + platform::kBaseKey + "\\Lexwright\\MRU";

std::vector<std::string> Places(const TMruFileList& list)
{
    std::vector<std::string> places;
    for (int i = 0; i < TMruFileList::Capacity; ++i) places.push_back(list.GetFile(i));
    return places;
}

std::vector<std::string> Stored()
{
    platform::Registry reg;
    std::vector<std::string> values;
    if (!reg.OpenKeyReadOnly(kKey)) return values;
    // Values count from 1 and places from 0, so MRU1 is place 0. The marker keeps an absent value
    // distinct from one stored empty.
    for (int i = 1; i <= 5; ++i) values.push_back(reg.ValueExists("MRU" + std::to_string(i))
                                                      ? reg.ReadString("MRU" + std::to_string(i))
                                                      : "<missing>");
    return values;
}

} // namespace

TEST(RecentFiles, FirstRunHasFiveFreePlacesAndWritesThemAtTheEnd)
{
    {
        TMruFileList list("Lexwright\\MRU");
        EXPECT_EQ(Places(list), std::vector<std::string>(5));
        EXPECT_EQ(list.GetFile(-1), "");
        EXPECT_EQ(list.GetFile(5), "");
    }
    EXPECT_EQ(Stored(), std::vector<std::string>(5));
}

TEST(RecentFiles, NewestFirstWithoutDuplicatesAndTheOldestFallsOff)
{
    {
        TMruFileList list("Lexwright\\MRU");
        for (const char* f : {"A", "B", "C", "D", "E", "F"}) list.AddFile(f);
        EXPECT_EQ(Places(list), (std::vector<std::string>{"F", "E", "D", "C", "B"}));
        // B already holds the last place, so it moves to the front and nothing is dropped; the new
        // "b" below pushes out C.
        list.AddFile("B");
        EXPECT_EQ(Places(list), (std::vector<std::string>{"B", "F", "E", "D", "C"}));
        // Paths are compared exactly.
        list.AddFile("b");
        EXPECT_EQ(Places(list), (std::vector<std::string>{"b", "B", "F", "E", "D"}));
    }
    TMruFileList again("Lexwright\\MRU");
    EXPECT_EQ(Places(again), (std::vector<std::string>{"b", "B", "F", "E", "D"}));
    // Each program keeps its own list.
    TMruFileList workbench("MRU");
    EXPECT_EQ(Places(workbench), std::vector<std::string>(5));
}

TEST(RecentFiles, RemovingMovesTheLaterEntriesUpAndFreesTheLastPlace)
{
    TMruFileList list("Lexwright\\MRU");
    for (const char* f : {"E", "D", "C", "B", "A"}) list.AddFile(f);
    list.RemoveFile("C");
    EXPECT_EQ(Places(list), (std::vector<std::string>{"A", "B", "D", "E", ""}));
    list.RemoveFile("not there");
    EXPECT_EQ(Places(list), (std::vector<std::string>{"A", "B", "D", "E", ""}));
}

TEST(RecentFiles, AGapReadFromTheRegistryIsKept)
{
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        reg.WriteString("MRU1", "/x/one.ldf");
        reg.WriteString("MRU3", "/x/three.ldf");
        reg.CloseKey();
    }
    TMruFileList list("Lexwright\\MRU");
    // MRU2 was not written, so place 1 is empty and MRU3 stays at place 2 instead of moving up.
    EXPECT_EQ(Places(list), (std::vector<std::string>{"/x/one.ldf", "", "/x/three.ldf", "", ""}));
}
