/*
 * Pins down how text is split into lines and file names into parts, with Windows and Unix forms
 * side by side.
 */
#include "platform/TextUtil.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(TextUtil, LinesSplitOnEveryLineEnd)
{
    EXPECT_EQ(SplitLines("A\r\nB"), (std::vector<std::string>{"A", "B"}));
    // A line end at the very end opens one more, empty line.
    EXPECT_EQ(SplitLines("A\r\nB\r\n"), (std::vector<std::string>{"A", "B", ""}));
    EXPECT_EQ(SplitLines("A\nB\rC"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(SplitLines(""), (std::vector<std::string>{""}));
}

TEST(TextUtil, FileNameParts)
{
    EXPECT_EQ(ExtractFileName("C:\\dir\\PART.GCD"), "PART.GCD");
    EXPECT_EQ(ExtractFileName("/a/b.qrx"), "b.qrx");
    // The dot belongs to the folder, so the file has no extension.
    EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
    EXPECT_EQ(ExtractFileExt("/a/c.Dxf"), ".Dxf");
    EXPECT_EQ(ExtractFilePath("/a/c.dxf"), "/a/");
    EXPECT_EQ(ChangeFileExt("/a/PART.GCD", ".~GC"), "/a/PART.~GC");
    EXPECT_EQ(Format("%s:%d", "x", 5), "x:5");
}
