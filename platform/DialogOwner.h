#pragma once
// The window a message box or dialog opened now stands on. A window that
// stays on top of the others (the macro library, the wizards) covers every
// window of the application that does not, a box of its own included when
// the box belongs to another window: so a box raised while such a window is
// in use belongs to it, whoever raised it.
class QWidget;

namespace platform {

// The active modal dialog when one is open; else the active window when no
// owner is named, when the owner's window is hidden, or when the active
// window stays on top of others; else the owner's window. Null when there
// is neither.
QWidget* DialogOwner(QWidget* owner);

} // namespace platform
