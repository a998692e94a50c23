/*
 * Converts shortcut texts both ways through Translate, which swaps the few key names that differ
 * and leaves the parsing and writing to QKeySequence's portable format.
 */
#include "shell/ShortcutText.h"

#include <QStringList>

namespace shell {

namespace {

// Key names of the stored texts that the toolkit spells differently.
struct KeyName {
    const char* stored;
    const char* toolkit;
};
constexpr KeyName kKeyNames[] = {{"Enter", "Return"}, {"BkSp", "Backspace"}, {"PgDn", "PgDown"}};

QString Translate(const QString& text, bool toToolkit)
{
    // Only the part after the last plus is a key name: "Ctrl+PgDn" becomes "Ctrl+PgDown". "Ctrl++"
    // ends in an empty part, matches nothing and is joined again unchanged.
    QStringList parts = text.split('+');
    QString& key = parts.last();
    for (const auto& name : kKeyNames) {
        const QString from = QLatin1String(toToolkit ? name.stored : name.toolkit);
        if (key.compare(from, Qt::CaseInsensitive) == 0) key = QLatin1String(toToolkit ? name.toolkit : name.stored);
    }
    return parts.join('+');
}

} // namespace

QKeySequence ShortcutFromText(const std::string& text)
{
    const QString trimmed = QString::fromStdString(text).trimmed();
    if (trimmed.isEmpty()) return {};
    const QKeySequence seq = QKeySequence::fromString(Translate(trimmed, true), QKeySequence::PortableText);
    // Takes exactly one key press; a text of several, or of modifiers without a key, gives no
    // shortcut.
    if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown || seq[0].key() == 0) return {};
    return seq;
}

std::string ShortcutToText(const QKeySequence& shortcut)
{
    if (shortcut.isEmpty()) return {};
    return Translate(QKeySequence(shortcut[0]).toString(QKeySequence::PortableText), false).toStdString();
}

} // namespace shell
