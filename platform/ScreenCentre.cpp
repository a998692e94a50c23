/*
 * Places the window by its whole frame, title bar included; a null window, or one without a
 * screen, is left alone.
 */
#include "platform/ScreenCentre.h"

#include <QScreen>
#include <QWidget>

namespace platform {

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace platform
