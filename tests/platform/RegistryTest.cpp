/*
 * Writes settings through one Registry object and mostly reads them back through another, so that
 * what is checked has passed through the file and not just through memory. SetUp points
 * TORVANE_REGISTRY at a file in the test's own folder, which must happen before a Registry is
 * made. Some tests look at the file's text or write it themselves, and the last one feeds the
 * parser directly without a file. The history functions are checked on top of the same store.
 */
#include "platform/Registry.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace platform;

namespace {

// Each test gets its own settings file.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = dir_.File("registry.reg");
        ::setenv("TORVANE_REGISTRY", file_.c_str(), 1);
    }
    testsupport::TempDir dir_;
    std::string file_;
};

// It has no leading backslash, so it is taken from the root only while no other key is open.
const std::string kKey = std::string(kBaseKey) + "\\Windows\\Main Window";

} // namespace

TEST_F(RegistryTest, ValuesRoundTripWithTheirTypes)
{
    {
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, true));
        // A negative number checks the sign: integers are stored as 32-bit dwords, so -12 is
        // fffffff4 in the file and has to come back signed.
        reg.WriteInteger("Left", -12);
        reg.WriteBool("Maximized", true);
        reg.WriteString("Path", "C:\\Program Files\\\"quoted\" name");
        reg.WriteFloat("Factor", 1.25);
        reg.CloseKey();
    }
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.ReadInteger("Left"), -12);
    EXPECT_TRUE(reg.ReadBool("Maximized"));
    EXPECT_EQ(reg.ReadString("Path"), "C:\\Program Files\\\"quoted\" name");
    EXPECT_DOUBLE_EQ(reg.ReadFloat("Factor"), 1.25);
    // The format has no type for floats, so one is kept as raw bytes and reports itself as binary.
    EXPECT_EQ(reg.GetDataType("Factor"), RegDataType::Binary);
    // Names are case-insensitive, as the programs have always relied on.
    EXPECT_EQ(reg.ReadInteger("left"), -12);
}

TEST_F(RegistryTest, FileIsARegistryExport)
{
    {
        Registry reg;
        reg.OpenKey(kKey, true);
        reg.WriteInteger("Count", 10);
        reg.WriteString("Path", "/opt/torvane");
        reg.WriteFloat("Factor", 1.0);
    }
    const std::string text = testsupport::TempDir::Read(file_);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the header.
    EXPECT_EQ(text.rfind("REGEDIT4\r\n", 0), 0u);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Brevantic\\Torvane\\4.0\\Fennick\\Windows\\Main Window]"),
              std::string::npos);
    // Ten is 0a in hexadecimal, padded to the eight digits of a dword.
    EXPECT_NE(text.find("\"Count\"=dword:0000000a"), std::string::npos);
    EXPECT_NE(text.find("\"Path\"=\"/opt/torvane\""), std::string::npos);
    // 1.0 is 3ff0000000000000 as a double, and its bytes are written lowest first.
    EXPECT_NE(text.find("\"Factor\"=hex:00,00,00,00,00,00,f0,3f"), std::string::npos);
}

TEST_F(RegistryTest, MissingOrMistypedValuesFail)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteString("Name", "x");
    reg.WriteInteger("Number", 3);
    EXPECT_THROW(reg.ReadInteger("Absent"), RegistryError);
    EXPECT_THROW(reg.ReadBool("Absent"), RegistryError);
    EXPECT_THROW(reg.ReadFloat("Absent"), RegistryError);
    EXPECT_THROW(reg.ReadInteger("Name"), RegistryError);
    EXPECT_THROW(reg.ReadString("Number"), RegistryError);
    EXPECT_THROW(reg.ReadFloat("Number"), RegistryError);
    // A missing string reads as empty where the other types throw; a value of the wrong type
    // throws for strings too, as "Number" shows above.
    EXPECT_EQ(reg.ReadString("Absent"), "");
    EXPECT_FALSE(reg.OpenKey(kKey + "\\Nowhere", false));
}

// A float is stored as its eight bytes. Bytes that are no finite number come
// from a tampered file, not from the programs: they read as a missing value
// (so the caller's default applies); every finite value reads as written.
TEST_F(RegistryTest, FloatBytesThatAreNoNumberReadAsMissing)
{
    struct Case {
        const char* bytes;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"00,00,00,00,00,00,f8,7f", false, 0},   // NaN
        {"01,00,00,00,00,00,f0,ff", false, 0},   // a NaN with a payload and a sign
        {"00,00,00,00,00,00,f0,7f", false, 0},   // +infinity
        {"00,00,00,00,00,00,f0,ff", false, 0},   // -infinity
        {"00,00,00,00,00,00,f0,3f", true, 1.0},
        {"00,00,00,00,00,00,00,80", true, -0.0},
        {"ff,ff,ff,ff,ff,ff,ef,7f", true, 1.7976931348623157e308},   // the largest double
        {"01,00,00,00,00,00,00,00", true, 4.9406564584124654e-324},  // the smallest above 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The file is written by hand before the Registry below is made, so that object loads
        // these bytes.
        dir_.Write("registry.reg", std::string("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\") + kKey +
                                                   "]\r\n\"Factor\"=hex:" + c.bytes + "\r\n");
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(kKey, false));
        // The value is there, as binary data ...
        EXPECT_EQ(reg.GetDataType("Factor"), RegDataType::Binary);
        EXPECT_EQ(reg.ReadBinaryData("Factor").size(), 8u);
        // ... but as a float only when it is a number.
        if (c.number) {
            EXPECT_EQ(reg.ReadFloat("Factor"), c.value);
            // -0.0 compares equal to 0.0, so the sign needs a check of its own.
            EXPECT_EQ(std::signbit(reg.ReadFloat("Factor")), std::signbit(c.value));
        } else {
            EXPECT_THROW(reg.ReadFloat("Factor"), RegistryError);
        }
    }
}

TEST_F(RegistryTest, KeysNestRelativeToTheOpenKey)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(kBaseKey, true));
    // Without a leading backslash the name is taken below the key now open.
    ASSERT_TRUE(reg.OpenKey("Folders", true));
    EXPECT_EQ(reg.CurrentPath(), std::string(kBaseKey) + "\\Folders");
    reg.WriteString("Open", "/home");
    // The leading backslash starts again from the root. Without it the base key would be looked
    // for below Folders.
    ASSERT_TRUE(reg.OpenKey(std::string("\\") + kBaseKey, false));
    auto names = reg.GetKeyNames();
    EXPECT_EQ(names, std::vector<std::string>{"Folders"});
    EXPECT_TRUE(reg.DeleteKey("Folders"));
    EXPECT_FALSE(reg.KeyExists("Folders"));
}

TEST_F(RegistryTest, CommitKeepsOtherWritersChanges)
{
    // Both objects exist before either one writes. If closing the second wrote back just what it
    // had loaded at the start, the value A of the first would be lost.
    Registry first;
    Registry second;
    first.OpenKey(kKey, true);
    second.OpenKey(std::string(kBaseKey) + "\\Lexwright", true);
    first.WriteInteger("A", 1);
    second.WriteInteger("B", 2);
    first.CloseKey();
    second.CloseKey();
    Registry check;
    ASSERT_TRUE(check.OpenKey(kKey, false));
    EXPECT_EQ(check.ReadInteger("A"), 1);
    ASSERT_TRUE(check.OpenKey(std::string("\\") + kBaseKey + "\\Lexwright", false));
    EXPECT_EQ(check.ReadInteger("B"), 2);
}

TEST_F(RegistryTest, HistoryListRoundTrips)
{
    std::vector<std::string> items;
    // Twelve names go into a list that keeps ten, so file0 and file1 drop out and file11 to file2
    // remain. Adding file5 again moves it ahead of file11 and the length stays ten.
    for (int i = 0; i < 12; ++i) AddToHistory(items, "file" + std::to_string(i) + ".ldf");
    AddToHistory(items, "file5.ldf");   // again: moves to the front, no duplicate
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0], "file5.ldf");
    EXPECT_EQ(items[1], "file11.ldf");
    EXPECT_EQ(std::count(items.begin(), items.end(), "file5.ldf"), 1);

    const std::string key = std::string(kBaseKey) + "\\LDF History";
    {
        Registry reg;
        WriteHistory(reg, key, items);
    }
    Registry reg;
    EXPECT_EQ(ReadHistory(reg, key), items);
    ASSERT_TRUE(reg.OpenKey(key, false));
    EXPECT_EQ(reg.ReadInteger("Count"), 10);
    // The entries are named by their position from 0, newest first, with their number in Count.
    EXPECT_EQ(reg.ReadString("0"), "file5.ldf");

    // A shorter list removes the entries it no longer has.
    WriteHistory(reg, key, {"only.ldf"});
    ASSERT_TRUE(reg.OpenKey(key, false));
    EXPECT_FALSE(reg.ValueExists("1"));
    EXPECT_EQ(ReadHistory(reg, key), std::vector<std::string>{"only.ldf"});
}

TEST_F(RegistryTest, ParserToleratesForeignLines)
{
    // The text has bare line feeds, a comment and a line that is no value; none of them may stop
    // the lines after it from being read.
    const auto data = ParseRegistryText("REGEDIT4\n\n; comment\n[HKEY_CURRENT_USER\\A\\B]\n\"x\"=dword:ffffffff\n"
                                        "garbage line\n\"s\"=\"a\\\\b\"\n@=\"default\"\n\"h\"=hex:01,02\n");
    // Keys are held in lower case and without the name of the root, so HKEY_CURRENT_USER\A\B is
    // found as a\b.
    const auto& key = data.keys.at("a\\b");
    EXPECT_EQ(key.values.at("x").integer, 0xffffffffu);
    EXPECT_EQ(key.values.at("s").text, "a\\b");
    // The default value, written as @, is held under the empty name.
    EXPECT_EQ(key.values.at("").text, "default");
    EXPECT_EQ(key.values.at("h").bytes, (std::vector<std::uint8_t>{1, 2}));
    // Format and parse again: the same store.
    const auto again = ParseRegistryText(FormatRegistryText(data));
    // The four are x, s, h and the default value; the garbage line is not carried along.
    EXPECT_EQ(again.keys.at("a\\b").values.size(), 4u);
}
