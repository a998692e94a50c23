#pragma once
// Dialog buttons of a standard kind (OK, Cancel, Help) carry a small picture
// beside their caption, unless the user switched pictures off: the boolean
// "BitmapButtons" of the base key. When it is false or cannot be read, each
// such button becomes a plain button: no picture, 2 pixels lower.
#include <initializer_list>
#include <optional>

class QHBoxLayout;
class QPushButton;
class QString;
class QWidget;

namespace platform {

enum class ButtonKind { Ok, Cancel, Help };

// Height of a dialog button as designed, before the plain-button rule.
inline constexpr int kDialogButtonHeight = 25;

// A button of that kind: its picture, a fixed height of kDialogButtonHeight;
// OK is the default button, and F1 presses a Help button (HelpKey.h).
QPushButton* NewKindButton(ButtonKind kind, const QString& caption, QWidget* parent);

// The registry value "BitmapButtons"; nothing when it is missing or unreadable.
std::optional<bool> BitmapButtonsSetting();
// The registry value "BitmapButtons"; false when it is missing or unreadable.
bool BitmapButtonsWanted();

// Applies the rule to the buttons when pictures are not wanted.
void ApplyPlainButtonRule(std::initializer_list<QPushButton*> buttons);
// The buttons lose their pictures and stand 2 pixels lower.
void MakePlainButtons(std::initializer_list<QPushButton*> buttons);

// The row of dialog buttons at the foot of a dialog, kept to the right.
QHBoxLayout* NewButtonRow(std::initializer_list<QPushButton*> buttons);

} // namespace platform
