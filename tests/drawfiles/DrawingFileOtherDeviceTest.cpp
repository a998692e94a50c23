// A drawing file moved onto another file system is the drawing moved: the
// move gives it a file number of another device (and mostly another inode),
// which no copy made beside the original could have. A test cannot mount a
// second file system; the file is moved within this one and the number it
// keeps is then written as a save on another device would have left it.
#include "QrxTestDrawing.h"

#include "drawfiles/QrxWriter.h"
#include "drawing/DrawDocument.h"
#include "platform/FileStamp.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using qrxtest::IdentityRead;
using testsupport::TempDir;

namespace {

namespace fs = std::filesystem;

// The file's kept number replaced, the file itself (its inode) left as it is.
void KeepNumber(const std::string& file, const std::string& number)
{
    std::string bytes = TempDir::Read(file);
    const std::string open = "<drawing_file>", close = "</drawing_file>";
    const std::size_t from = bytes.find(open), to = bytes.find(close);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    bytes.replace(from + open.size(), to - from - open.size(), number);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A new drawing saved as d1/Plate.qrx, with an empty d2 beside; its
// identity, none where it could not be saved.
std::string SavedInFirstFolder(const TempDir& dir)
{
    fs::create_directories(dir.File("d1"));
    fs::create_directories(dir.File("d2"));
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    drawing.FileName = dir.File("d1/Plate.qrx");
    drawing.Untitled = false;
    std::string error;
    if (!SaveQrxDrawing(drawing, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    return drawing.Identity();
}

} // namespace

TEST(DrawingFileOtherDevice, AFileMovedOntoAnotherFileSystemIsTheDrawingMoved)
{
    struct Case {
        const char* what;
        bool otherDevice, otherInode;
    };
    const Case cases[] = {
        {"saved on another device as another inode", true, true},
        {"saved on another device under the same inode", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string plate = SavedInFirstFolder(dir);
        ASSERT_FALSE(plate.empty());
        fs::rename(dir.File("d1/Plate.qrx"), dir.File("d2/Plate.qrx"));
        const std::string number = platform::FileNumberOf(dir.File("d2/Plate.qrx")).value_or("");
        const std::size_t colon = number.find(':');
        ASSERT_NE(colon, std::string::npos);
        const unsigned long long device = std::stoull(number.substr(0, colon));
        const unsigned long long inode = std::stoull(number.substr(colon + 1));
        KeepNumber(dir.File("d2/Plate.qrx"), std::to_string(c.otherDevice ? device + 1 : device) + ":" +
                                                 std::to_string(c.otherInode ? inode + 1 : inode));
        EXPECT_EQ(IdentityRead(dir.File("d2/Plate.qrx")), plate);
        // Whether its original lies where it was saved tells a copy still.
        fs::copy_file(dir.File("d2/Plate.qrx"), dir.File("d1/Plate.qrx"));
        EXPECT_NE(IdentityRead(dir.File("d2/Plate.qrx")), plate);
    }
}

// A file made after the saved one was deleted may be given its inode: where
// the file system keeps the time a file was made, that copy is no move of
// the saved file. A number kept without that time (a file saved before it
// was kept) is still the file it names.
TEST(DrawingFileOtherDevice, ACopyGivenTheInodeOfTheDeletedOriginalIsACopy)
{
    TempDir dir;
    const std::string plate = SavedInFirstFolder(dir);
    ASSERT_FALSE(plate.empty());
    fs::copy_file(dir.File("d1/Plate.qrx"), dir.File("d2/Plate.qrx"));
    fs::remove(dir.File("d1/Plate.qrx"));
    const std::string copy = platform::FileNumberAndBirthOf(dir.File("d2/Plate.qrx")).value_or("");
    const std::string number = platform::FileNumberOf(dir.File("d2/Plate.qrx")).value_or("");
    if (copy == number) GTEST_SKIP() << "the file system keeps no time a file was made";
    // As the deleted original would have kept it, had the copy been given
    // its inode: the same device and inode, made a second earlier.
    const std::size_t colon = copy.rfind(':');
    const unsigned long long made = std::stoull(copy.substr(colon + 1));
    KeepNumber(dir.File("d2/Plate.qrx"), number + ":" + std::to_string(made - 1000000000ull));
    EXPECT_NE(IdentityRead(dir.File("d2/Plate.qrx")), plate);
    KeepNumber(dir.File("d2/Plate.qrx"), number);
    EXPECT_EQ(IdentityRead(dir.File("d2/Plate.qrx")), plate);
}
