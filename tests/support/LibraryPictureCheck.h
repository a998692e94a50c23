#pragma once
// For tests of the macro library's pictures: a folder that builds the library
// with its pictures as the program does, and what a window shows in one of
// its picture boxes.
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <filesystem>
#include <set>

namespace testsupport {

// Puts the library's SQL text (Macros/macros.sql) and the figures of its help
// pages (Help/ovra) under root, as an installation holds them: a library
// module opened on root builds its file with the pictures.
inline void CopyLibrarySources(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    const fs::path data = fs::path(TORVANE_SOURCE_DIR) / "data";
    fs::create_directories(root / "Macros");
    fs::create_directories(root / "Help");
    fs::copy_file(data / "Macros/macros.sql", root / "Macros/macros.sql");
    fs::copy(data / "Help/ovra", root / "Help/ovra", fs::copy_options::recursive);
}

// The number of colours in rect of image, counted up to limit.
inline int CountColours(const QImage& image, const QRect& rect, int limit = 16)
{
    std::set<QRgb> colours;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            colours.insert(image.pixel(x, y) | 0xff000000u);
            if (int(colours.size()) >= limit) return limit;
        }
    return int(colours.size());
}

// What the window draws where the box shows its picture (the box's area
// inside its frame), from a grab of the whole window as it is on screen.
inline QImage ShownPicture(QWidget& window, QLabel& box)
{
    const QImage shot = window.grab().toImage();
    const QRect area(box.mapTo(&window, box.contentsRect().topLeft()), box.contentsRect().size());
    return shot.copy(area);
}

// True when the box is large enough to show all of its picture.
inline bool HoldsWholePicture(const QLabel& box)
{
    const QSize picture = box.pixmap().deviceIndependentSize().toSize();
    return box.contentsRect().width() >= picture.width() && box.contentsRect().height() >= picture.height();
}

} // namespace testsupport
