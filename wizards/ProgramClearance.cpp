/*
 * Moves a wizard window off the active program, prompted by the window's own show events and by
 * notices that the active program changed. Both paths end in StepAside, which records the program
 * area it handled, so a later notice for the same area leaves the window where the user put it.
 */
#include "wizards/ProgramClearance.h"

#include "platform/HelpWindowPlace.h"
#include "wizards/WizardHost.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace wizards {

TProgramClearance::TProgramClearance(QWidget& window, TWizardHost& host)
    : QObject(&window), window_(window), host_(host)
{
    setObjectName("ProgramClearance");
    window.installEventFilter(this);
}

bool TProgramClearance::eventFilter(QObject* watched, QEvent* event)
{
    // Shown by the program, not restored by the window system.
    if (watched == &window_ && event->type() == QEvent::Show && !event->spontaneous()) StepAside();
    return QObject::eventFilter(watched, event);
}

void TProgramClearance::ActiveProgramChanged()
{
    if (!window_.isVisible()) return;
    if (host_.WizardProgramArea() != clearOf_) StepAside();
}

void TProgramClearance::StepAside()
{
    const QRect program = host_.WizardProgramArea();
    // Recorded before the early return, so a program the window did not cover also counts as
    // handled.
    clearOf_ = program;
    const QRect frame = window_.frameGeometry();
    if (program.isEmpty() || !frame.intersects(program)) return;
    const QScreen* shown = QGuiApplication::screenAt(program.center());
    if (!shown) shown = window_.screen();
    const QRect screen = shown->availableGeometry();
    // The caret's line is kept in view where the screen leaves room for that.
    std::vector<QRect> keepClear;
    if (const QRect caretLine = host_.WizardCaretLineArea(); !caretLine.isEmpty()) keepClear.push_back(caretLine);
    auto place = platform::PlaceCoveringLeast(program, keepClear, frame.size(), screen);
    // No place may satisfy the caret line too; this second try drops it, and if that also fails
    // the window stays put.
    if (!place && !keepClear.empty()) place = platform::PlaceCoveringLeast(program, {}, frame.size(), screen);
    if (place) window_.move(place->topLeft());
}

} // namespace wizards
