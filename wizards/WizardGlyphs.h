#pragma once
// The small pictures of the wizards' own speed buttons.
#include <QIcon>

namespace wizards {

// A pin: upright when the button is down (the window stays), tilted when up.
QIcon PinGlyph();
// A question mark for the help buttons.
QIcon HelpGlyph();

} // namespace wizards
