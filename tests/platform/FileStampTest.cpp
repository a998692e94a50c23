#include "platform/FileStamp.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace platform;
using testsupport::TempDir;

namespace {

// Writes the file in place, as another program does.
void Overwrite(const std::string& path, const char* bytes) { std::ofstream(path, std::ios::binary) << bytes; }

ContentHash HashOf(const std::vector<std::string>& pieces)
{
    ContentHash hash;
    for (const std::string& piece : pieces) hash.Add(piece);
    return hash;
}

} // namespace

// The pieces the bytes pass in do not change the hash; other bytes, or the
// same bytes with one more at the end, do.
TEST(ContentHash, DependsOnTheBytesNotOnTheirPieces)
{
    const std::string text = "%\r\nG0 X10 Y20\r\nG1 Z-2 F100\r\nM02";
    const ContentHash whole = HashOf({text});
    const std::vector<std::vector<std::string>> splits = {
        {text.substr(0, 1), text.substr(1)},
        {text.substr(0, 7), text.substr(7, 9), text.substr(16)},
        {text.substr(0, 8), text.substr(8, 8), "", text.substr(16)},
        {text.substr(0, 3), text.substr(3, 1), text.substr(4, 13), text.substr(17)},
    };
    for (const auto& pieces : splits) {
        const ContentHash split = HashOf(pieces);
        EXPECT_EQ(split.Value(), whole.Value()) << pieces.size();
        EXPECT_EQ(split.Size(), text.size());
    }
    std::string other = text;
    other[20] = 'Y';
    for (const std::string& differs : {other, text + std::string(1, '\0'), text.substr(1), std::string()})
        EXPECT_NE(HashOf({differs}).Value(), whole.Value()) << differs;
}

// What counts as written since the stamp: other bytes of the same size,
// another size, a file made where there was none; not the same bytes
// written again, nor a file that has gone, nor a stamp of no file.
TEST(FileStamp, WrittenSinceTellsOtherBytesFromTheSame)
{
    struct Case {
        const char* what;
        const char* before;   // null: no file when stamped
        std::function<void(const std::string&)> meanwhile;
        bool written;
    };
    const auto write = [](const char* bytes) {
        return [bytes](const std::string& path) { Overwrite(path, bytes); };
    };
    const Case cases[] = {
        {"untouched", "G0 X1", [](const std::string&) {}, false},
        {"the same bytes again", "G0 X1", write("G0 X1"), false},
        {"other bytes of the same size", "G0 X1", write("G1 Y2"), true},
        {"longer", "G0 X1", write("G0 X10"), true},
        {"emptied", "G0 X1", write(""), true},
        {"removed", "G0 X1", [](const std::string& path) { std::filesystem::remove(path); }, false},
        {"made where there was none", nullptr, write("G0 X1"), true},
        {"still missing", nullptr, [](const std::string&) {}, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.File("part.gcd");
        FileStamp stamp;
        if (c.before) {
            Overwrite(path, c.before);
            ContentHash bytes;
            bytes.Add(c.before);
            stamp = StampOf(path, bytes);
        } else {
            stamp = StampOfMissing(path);
        }
        c.meanwhile(path);
        EXPECT_EQ(WrittenSince(stamp), c.written) << c.what;
    }
    EXPECT_FALSE(WrittenSince(FileStamp{}));
}

TEST(FileStamp, OneKeyForOneFileHoweverItIsNamed)
{
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "sub");
    const std::string file = dir.Write("sub/part.gcd", "G0");
    EXPECT_EQ(SameFileKey(dir.File("sub/../sub/./part.gcd")), SameFileKey(file));
    std::filesystem::create_symlink(file, dir.File("link.gcd"));
    EXPECT_EQ(SameFileKey(dir.File("link.gcd")), SameFileKey(file));
    // A file not there yet has its key too.
    EXPECT_EQ(SameFileKey(dir.File("sub/../new.gcd")), SameFileKey(dir.File("new.gcd")));
    EXPECT_NE(SameFileKey(dir.File("new.gcd")), SameFileKey(file));
}
