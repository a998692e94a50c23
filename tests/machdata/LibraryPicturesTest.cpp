// The standard macro-programs' pictures: drawn from the figures of their help
// pages at the library's picture size, with letters that can be read there;
// the installed library carries one for every macro-program, and a library
// the program builds for itself carries the same ones.
#include "machdata/LibraryPictures.h"
#include "machdata/MacrosDataModule.h"

#include "tests/support/LibraryPictureCheck.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;
using machdata::Blob;
using machdata::kLibraryPictureSize;
using machdata::RenderLibraryPicture;

namespace {

QImage Decoded(const QByteArray& bytes) { return QImage::fromData(bytes); }

QImage Decoded(const Blob& bytes) { return QImage::fromData(bytes.data(), int(bytes.size())); }

// The pixels close to colour.
QRect InkOf(const QImage& image, QColor colour)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) < 120)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

QByteArray Figure(const std::string& viewBox, const std::string& body)
{
    return QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
                                     "viewBox=\"" + viewBox + "\">\n" + body + "\n</svg>\n");
}

std::string Letter(double x, double y, const char* colour, const char* anchor, const char* text)
{
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"12\" font-weight=\"bold\" fill=\"" + colour +
           "\" text-anchor=\"" + anchor + "\">" + text + "</text>";
}

// Number -> picture bytes of every macro-program of the library at root.
std::map<int, Blob> PicturesOf(const fs::path& root)
{
    TMacrosDataModule library(nullptr, root.string());
    std::map<int, Blob> pictures;
    machdata::Table& macros = *library.MacrosTable;
    for (macros.First(); !macros.Eof(); macros.Next())
        pictures[library.MacrosTableNumber->AsInteger()] = library.MacrosTableSmallPicture->AsBlob();
    return pictures;
}

const fs::path kInstalledLibrary = fs::path(TORVANE_INSTALL_DIR) / "Macros/macros.db";

// The pictures of a copy of the installed library (the installed file stays
// as it is); none when nothing is installed.
std::map<int, Blob> InstalledPictures()
{
    if (!fs::exists(kInstalledLibrary)) return {};
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "Macros");
    fs::copy_file(kInstalledLibrary, dir.Path() / "Macros/macros.db");
    return PicturesOf(dir.Path());
}

void ExpectAPicture(const Blob& bytes)
{
    const QImage picture = Decoded(bytes);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), kLibraryPictureSize);
    // White ground, black outlines, red letters at least.
    EXPECT_GE(testsupport::CountColours(picture, picture.rect()), 3);
}

} // namespace

TEST(LibraryPictures, LettersOfALargeFigureStayReadableAndWhole)
{
    // Four times the picture's width: drawn as it is, a letter would come
    // out three pixels high, and one at the figure's right edge would be cut.
    const QByteArray figure =
        Figure("0 0 1200 720", "<rect x=\"0\" y=\"0\" width=\"1200\" height=\"720\" fill=\"#ffffff\"/>"
                               "<line x1=\"0\" y1=\"700\" x2=\"1200\" y2=\"700\" stroke=\"#000000\" stroke-width=\"4\"/>" +
                                   Letter(600, 360, "#ff0000", "middle", "Q") +
                                   Letter(1195, 20, "#0000ff", "start", "W"));
    const QImage picture = Decoded(RenderLibraryPicture(figure));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), kLibraryPictureSize);
    const QRect q = InkOf(picture, Qt::red);
    EXPECT_GE(q.height(), 8) << "letter Q too small to read";
    const QRect w = InkOf(picture, Qt::blue);
    ASSERT_FALSE(w.isEmpty());
    EXPECT_GE(w.width(), 8) << "letter W cut or too small";
    EXPECT_LT(w.right(), picture.width() - 1) << "letter W reaches the picture's edge";
    EXPECT_GT(w.left(), q.right());
    EXPECT_FALSE(InkOf(picture, Qt::black).isEmpty()) << "the line is lost";
}

TEST(LibraryPictures, ASmallFigureIsNotBlownUp)
{
    // A figure smaller than the picture keeps the size its help page shows.
    const QByteArray figure = Figure("0 0 60 30", Letter(30, 20, "#ff0000", "middle", "H"));
    const QImage picture = Decoded(RenderLibraryPicture(figure));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), kLibraryPictureSize);
    const QRect h = InkOf(picture, Qt::red);
    EXPECT_GE(h.height(), 7);
    EXPECT_LE(h.height(), 11);
}

TEST(LibraryPictures, WhatIsNoFigureGivesNoPicture)
{
    const QByteArray cases[] = {
        "",
        "not a figure",
        "<html><body/></html>",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100",
        Figure("0 0 0 100", Letter(0, 0, "#ff0000", "start", "A")),
        Figure("0 0 nan 100", Letter(0, 0, "#ff0000", "start", "A")),
        Figure("0 0 inf 100", Letter(0, 0, "#ff0000", "start", "A")),
        Figure("0 0 -10 100", Letter(0, 0, "#ff0000", "start", "A")),
        Figure("0 0 1e300 1e300", Letter(0, 0, "#ff0000", "start", "A")),
        Figure("0 0 100 100", ""),   // draws nothing
    };
    for (const QByteArray& svg : cases) {
        SCOPED_TRACE(svg.left(80).toStdString());
        EXPECT_TRUE(RenderLibraryPicture(svg).isEmpty());
    }
}

TEST(InstalledLibrary, EveryMacroProgramHasAPictureThatLoads)
{
    if (!fs::exists(kInstalledLibrary)) GTEST_SKIP() << "not installed: " << kInstalledLibrary;
    const auto pictures = InstalledPictures();
    ASSERT_GE(pictures.size(), 36u);
    for (const auto& [number, bytes] : pictures) {
        SCOPED_TRACE(number);
        ExpectAPicture(bytes);
    }
}

TEST(LibraryPictures, ALibraryTheProgramBuildsHasTheBuildsPictures)
{
    testsupport::TempDir dir;
    testsupport::CopyLibrarySources(dir.Path());
    // A figure that cannot be drawn leaves its macro-program without a
    // picture and the others as they are.
    std::ofstream(dir.Path() / "Help/ovra/o9090.svg", std::ios::trunc) << "<svg";
    const auto built = PicturesOf(dir.Path());
    ASSERT_GE(built.size(), 36u);
    for (const auto& [number, bytes] : built) {
        SCOPED_TRACE(number);
        if (number == 9090)
            EXPECT_TRUE(bytes.empty());
        else
            ExpectAPicture(bytes);
    }

    // The build draws the installed library's pictures with the same code.
    const auto shipped = InstalledPictures();
    if (shipped.empty()) return;
    for (const auto& [number, bytes] : built) {
        if (number == 9090) continue;
        ASSERT_EQ(shipped.count(number), 1u) << number;
        EXPECT_TRUE(bytes == shipped.at(number)) << number;
    }
}

TEST(LibraryPictures, FigureOfAMacroProgramIsFoundInTheHelpFolder)
{
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "help/OVRA");
    EXPECT_EQ(machdata::LibraryFigurePath(dir.Path().string(), 9103), (dir.Path() / "help/OVRA/o9103.svg").string());
}
