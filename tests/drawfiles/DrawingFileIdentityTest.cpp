// Who a drawing read from a file is to the programs it writes into. A drawing
// file is its drawing where it lies and wherever it is moved; a copy of it
// made outside the workbench is a drawing of its own, the same one every time it is opened and
// after it is saved. A file of an earlier version, which keeps no identity,
// is one drawing wherever its folder goes. Each reading of a DXF file is a
// new drawing.
#include "QrxTestDrawing.h"

#include "drawfiles/DxfParser.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawDocument.h"
#include "platform/FileStamp.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using qrxtest::IdentityRead;
using qrxtest::ReadInto;
using testsupport::TempDir;

namespace {

namespace fs = std::filesystem;

// A new drawing saved as file.
std::string Saved(const TempDir& dir, const std::string& file)
{
    fs::create_directories(fs::path(dir.File(file)).parent_path());
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    drawing.FileName = dir.File(file);
    drawing.Untitled = false;
    std::string error;
    EXPECT_TRUE(SaveQrxDrawing(drawing, error)) << error;
    return drawing.Identity();
}

// The file read and saved again where it lies.
void ReadAndSave(const std::string& file)
{
    TDrawDocument drawing;
    drawing.FileName = file;
    drawing.Untitled = false;
    ASSERT_EQ(ReadInto(drawing, file), "");
    std::string error;
    ASSERT_TRUE(SaveQrxDrawing(drawing, error)) << error;
}

} // namespace

TEST(DrawingFileIdentity, ACopyIsADrawingOfItsOwnAndAMovedFileTheSameDrawing)
{
    TempDir dir;
    const std::string plate = Saved(dir, "d1/Plate.qrx");
    EXPECT_EQ(IdentityRead(dir.File("d1/Plate.qrx")), plate);
    // Copies beside it and in another folder, under its name too.
    fs::create_directories(dir.File("d2"));
    for (const char* copy : {"d1/Copy.qrx", "d2/Plate.qrx", "d2/Other.qrx"})
        fs::copy_file(dir.File("d1/Plate.qrx"), dir.File(copy));
    std::set<std::string> identities = {plate};
    for (const char* copy : {"d1/Copy.qrx", "d2/Plate.qrx", "d2/Other.qrx"}) {
        SCOPED_TRACE(copy);
        const std::string first = IdentityRead(dir.File(copy));
        EXPECT_TRUE(identities.insert(first).second);
        // The same whenever it is opened, and once it is saved.
        EXPECT_EQ(IdentityRead(dir.File(copy)), first);
        ReadAndSave(dir.File(copy));
        EXPECT_EQ(IdentityRead(dir.File(copy)), first);
    }
    EXPECT_EQ(IdentityRead(dir.File("d1/Plate.qrx")), plate);
    // The folder moved: every file in it is the drawing it was.
    const std::string copy = IdentityRead(dir.File("d1/Copy.qrx"));
    fs::rename(dir.File("d1"), dir.File("d3"));
    EXPECT_EQ(IdentityRead(dir.File("d3/Plate.qrx")), plate);
    EXPECT_EQ(IdentityRead(dir.File("d3/Copy.qrx")), copy);
    // A file moved alone, renamed on the way.
    fs::rename(dir.File("d3/Plate.qrx"), dir.File("d2/Moved.qrx"));
    EXPECT_EQ(IdentityRead(dir.File("d2/Moved.qrx")), plate);
}

// A copy made before its original moved, or went, is still a copy, opened
// before the original or after it, beside it or in another folder; the
// original moved is the drawing. The file says which file it was saved as.
TEST(DrawingFileIdentity, ACopyWhoseOriginalMovedOrWentIsStillACopy)
{
    TempDir dir;
    const std::string plate = Saved(dir, "d1/Plate.qrx");
    const std::string bytes = TempDir::Read(dir.File("d1/Plate.qrx"));
    EXPECT_NE(bytes.find("<drawing_file>" + platform::FileNumberAndBirthOf(dir.File("d1/Plate.qrx")).value_or("?") +
                         "</drawing_file>"),
              std::string::npos);
    fs::create_directories(dir.File("c1"));
    fs::copy_file(dir.File("d1/Plate.qrx"), dir.File("d1/Copy1.qrx"));
    fs::copy_file(dir.File("d1/Copy1.qrx"), dir.File("d1/Copy2.qrx"));
    fs::copy_file(dir.File("d1/Plate.qrx"), dir.File("c1/Plate.qrx"));
    const std::string copy1 = IdentityRead(dir.File("d1/Copy1.qrx"));
    fs::rename(dir.File("d1"), dir.File("d2"));
    // The copies first, then the original.
    for (const char* copy : {"d2/Copy2.qrx", "c1/Plate.qrx"}) {
        SCOPED_TRACE(copy);
        EXPECT_NE(IdentityRead(dir.File(copy)), plate);
    }
    EXPECT_EQ(IdentityRead(dir.File("d2/Copy1.qrx")), copy1);
    EXPECT_EQ(IdentityRead(dir.File("d2/Plate.qrx")), plate);
    // The original gone: a copy is not the drawing.
    fs::remove(dir.File("d2/Plate.qrx"));
    EXPECT_NE(IdentityRead(dir.File("c1/Plate.qrx")), plate);
    // A file that says no file number is taken for the file moved.
    std::string older = TempDir::Read(dir.File("c1/Plate.qrx"));
    const std::size_t from = older.find("<drawing_file>");
    older.erase(from, older.find("\r\n", from) + 2 - from);
    {
        std::ofstream out(dir.File("c1/Older.qrx"), std::ios::binary);
        out << older;
    }
    EXPECT_EQ(IdentityRead(dir.File("c1/Older.qrx")), plate);
}

TEST(DrawingFileIdentity, AFileOfAnEarlierVersionIsOneDrawingWhereverItsFolderGoes)
{
    TempDir dir;
    fs::create_directories(dir.File("d1"));
    const std::string earlier =
        dir.Write("d1/Plate.qrx", "<?xml version=\"1.0\"?>\r\n<body>\r\n<version>4.0</version>\r\n"
                                  "<prog_name>Plate.gcd</prog_name>\r\n<tasks>\r\n</tasks>\r\n</body>\r\n");
    const std::string identity = IdentityRead(earlier);
    EXPECT_TRUE(IsDrawingIdentity(identity));
    EXPECT_EQ(IdentityRead(earlier), identity);
    fs::copy_file(earlier, dir.File("d1/Copy.qrx"));
    EXPECT_NE(IdentityRead(dir.File("d1/Copy.qrx")), identity);
    fs::rename(dir.File("d1"), dir.File("d2"));
    EXPECT_EQ(IdentityRead(dir.File("d2/Plate.qrx")), identity);
    // Saved, it keeps that identity.
    ReadAndSave(dir.File("d2/Plate.qrx"));
    EXPECT_EQ(IdentityRead(dir.File("d2/Plate.qrx")), identity);
}

// Identical files of an earlier version in two folders, under one name: two
// drawings, each the same at every reading, also once either is saved, and
// either moved with its folder stays the drawing it was.
TEST(DrawingFileIdentity, IdenticalFilesOfAnEarlierVersionInTwoFoldersAreTwoDrawings)
{
    TempDir dir;
    fs::create_directories(dir.File("d1"));
    fs::create_directories(dir.File("d2"));
    const std::string earlier =
        dir.Write("d1/Plate.qrx", "<?xml version=\"1.0\"?>\r\n<body>\r\n<version>4.0</version>\r\n"
                                  "<prog_name>../shared.gcd</prog_name>\r\n<tasks>\r\n</tasks>\r\n</body>\r\n");
    fs::copy_file(earlier, dir.File("d2/Plate.qrx"));
    const std::string first = IdentityRead(dir.File("d1/Plate.qrx"));
    const std::string second = IdentityRead(dir.File("d2/Plate.qrx"));
    EXPECT_NE(first, second);
    EXPECT_EQ(IdentityRead(dir.File("d2/Plate.qrx")), second);
    ReadAndSave(dir.File("d1/Plate.qrx"));
    EXPECT_EQ(IdentityRead(dir.File("d1/Plate.qrx")), first);
    EXPECT_EQ(IdentityRead(dir.File("d2/Plate.qrx")), second);
    fs::rename(dir.File("d2"), dir.File("d3"));
    EXPECT_EQ(IdentityRead(dir.File("d3/Plate.qrx")), second);
    ReadAndSave(dir.File("d3/Plate.qrx"));
    EXPECT_EQ(IdentityRead(dir.File("d3/Plate.qrx")), second);
}

TEST(DrawingFileIdentity, EachReadingOfADxfFileIsANewDrawing)
{
    TempDir dir;
    const std::string dxf = dir.Write("part.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n60\n21\n0\n"
                                                  "0\nENDSEC\n0\nEOF\n");
    std::set<std::string> identities;
    for (int reading = 0; reading < 3; ++reading) {
        TDrawDocument drawing;
        drawing.FileName = dxf;
        drawing.Untitled = false;
        TDxfParser parser(drawing, dxf);
        ASSERT_EQ(parser.ReadFile(), 0);
        EXPECT_TRUE(IsDrawingIdentity(drawing.Identity()));
        EXPECT_TRUE(identities.insert(drawing.Identity()).second);
    }
}
