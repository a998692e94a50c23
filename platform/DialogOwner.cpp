/*
 * Chooses a parent window from the application's current modal and active windows and the owner
 * passed in.
 */
#include "platform/DialogOwner.h"

#include <QApplication>
#include <QWidget>

namespace platform {

QWidget* DialogOwner(QWidget* owner)
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* active = QApplication::activeWindow();
    QWidget* window = owner ? owner->window() : nullptr;
    // With nothing active, a hidden window is still returned.
    if (!window || !window->isVisible()) return active ? active : window;
    if (active && active != window && active->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return active;
    return window;
}

} // namespace platform
