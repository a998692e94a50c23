/*
 * Settles a key shared by several enabled commands by triggering the first enabled one in table
 * order, and leaves all other events to QAction.
 */
#include "shell/CommandAction.h"

#include <QShortcutEvent>

bool TCommandAction::event(QEvent* e)
{
    if (e->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(e);
        if (shortcut->isAmbiguous()) {
            for (QAction* action : table_) {
                if (action->isEnabled() && action->shortcuts().contains(shortcut->key())) {
                    action->trigger();
                    return true;
                }
            }
            // Counts as handled even when nothing matched, so QAction::event never gets an
            // ambiguous shortcut.
            return true;
        }
    }
    return QAction::event(e);
}
