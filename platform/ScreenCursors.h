#pragma once
// The program's table of numbered cursors: the main window loads them at
// start-up, and the drawing views take theirs by number.
#include <QCursor>

namespace platform {

void SetScreenCursor(int number, const QCursor& cursor);
// The arrow for a number that was never set.
QCursor ScreenCursor(int number);

} // namespace platform
