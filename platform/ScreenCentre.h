#pragma once
// Dialogs that the workbench shows in the middle of the screen, whoever owns
// them.
class QWidget;

namespace platform {

// Moves the window's frame to the centre of its screen's available area.
void CentreOnScreen(QWidget* window);

} // namespace platform
