#pragma once
// Where a dialog was left: the integers "Top" and "Left" of its key under
// the base key (e.g. "Windows\Contour Properties"); a window the user sizes
// keeps "Width" and "Height" beside them.
#include <QPoint>
#include <QRect>

#include <optional>
#include <string>

class QWidget;

namespace platform {

// The stored place as (Left, Top); (150, 150) when either value cannot be
// read.
QPoint ReadFormPlacement(const std::string& subKey);
// Puts the window's frame at the stored place (ReadFormPlacement).
void ApplyFormPlacement(const std::string& subKey, QWidget& window);
// Stores the window's place; a settings file that cannot be written loses it.
void WriteFormPlacement(const std::string& subKey, const QWidget& window);

// The stored rectangle inside the window's frame (QWidget::geometry), or
// nothing when any of the four values cannot be read.
std::optional<QRect> ReadFormGeometry(const std::string& subKey);
void WriteFormGeometry(const std::string& subKey, const QWidget& window);

} // namespace platform
