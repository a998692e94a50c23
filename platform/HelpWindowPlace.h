#pragma once
// Where the help window goes on the screen: beside the window it explains,
// and where there is no room beside it, where it covers the least of that
// window and none of its buttons. Other tool windows that keep clear of a
// window use the same rule.
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class QWidget;

namespace platform {

// The help window's size, frame excluded, until the user sizes it.
inline constexpr QSize kHelpWindowSize(780, 640);

// The help window's frame rectangle of the wanted size (frame included)
// beside the frame rectangle `explained` within `screen`:
// - to its right where there is room, else to its left, else on the side
//   with more room, narrowed to it (never below a readable width); as high
//   as the screen allows, its top at the explained window's top;
// - where even the narrowed window does not fit beside, in the place that
//   covers the least of the explained window, and none of `buttons`;
// - where no place of that height leaves the buttons uncovered, lowered to
//   fit between them (never below a readable height).
QRect HelpPlaceBeside(const QRect& explained, const std::vector<QRect>& buttons, const QSize& wanted,
                      const QRect& screen);

// The screen rectangles of the window's shown buttons (OK, Cancel, Help, its
// tool buttons and the like), which the help window leaves uncovered.
std::vector<QRect> ButtonsOnScreen(const QWidget& window);

// The place of a window of the size within `screen` that covers none of the
// buttons and the least of the `explained` window: beside it where there is
// room (its right side first), else against the screen's edges; among equals
// the one whose top is nearest to the explained window's. Nothing when every
// place covers a button.
std::optional<QRect> PlaceCoveringLeast(const QRect& explained, const std::vector<QRect>& buttons, const QSize& size,
                                        const QRect& screen);

// Whether the rectangle covers any of the buttons.
bool CoversButtons(const QRect& place, const std::vector<QRect>& buttons);

} // namespace platform
