#pragma once
// The small pictures of the standard macro-programs. Each one is drawn from
// the figure of the macro-program's help page (Help/ovra/o<number>.svg), so
// the page and the library dialogs show the same drawing: cropped to what is
// drawn, fitted into the library's picture size, with its letters and lines
// made heavier so that they stay readable at that size. A picture is stored
// as PNG bytes in the record's "SmallPicture", as a loaded picture file is.
#include <QByteArray>
#include <QSize>

#include <string>
#include <vector>

namespace machdata {

class Database;

// The size of every standard picture, and of the boxes that show them.
inline constexpr QSize kLibraryPictureSize{300, 180};

// The figure of macro-program number under root (an installation folder, or
// the data folder the build reads); the path as written when it is missing.
std::string LibraryFigurePath(const std::string& root, int number);

// The picture drawn from an SVG figure, as PNG bytes of kLibraryPictureSize.
// Empty when the figure cannot be drawn: not a figure, or no application
// that can draw text (a QGuiApplication) is running.
QByteArray RenderLibraryPicture(const QByteArray& svg);

// Gives every macro-program of db's Macros table that has no picture the one
// drawn from its figure under root, where it has one. Returns the numbers of
// those left without a picture.
std::vector<int> AddLibraryPictures(Database& db, const std::string& root);

} // namespace machdata
