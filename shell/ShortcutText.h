#pragma once
// Shortcut texts as the settings keep them ("Ctrl+Alt+C", "Shift+F8",
// "Alt+Enter") to and from key sequences.
#include <QKeySequence>

#include <string>

namespace shell {

// An empty sequence for "" and for a text that names no key.
QKeySequence ShortcutFromText(const std::string& text);
// "" for no shortcut.
std::string ShortcutToText(const QKeySequence& shortcut);

} // namespace shell
