/*
 * Passes program text to and from Qt's clipboard. Without a GUI application SetText answers false,
 * GetText nullopt, and Clear does nothing.
 */
#include "progedit/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace ProgEdit {

namespace {

// Null under a plain QCoreApplication or with no application object, as
// QGuiApplication::clipboard() needs a GUI application.
QClipboard* SystemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

bool TQtClipboard::SetText(const std::string& text)
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard) return false;
    // Latin-1 turns each byte into one character, so no byte sequence is malformed.
    QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clipboard->setText(s);
    return true;
}

std::optional<std::string> TQtClipboard::GetText()
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard) return std::nullopt;
    const QMimeData* data = clipboard->mimeData();
    if (!data || !data->hasText()) return std::nullopt;
    // Whether it fits a program is the paste's question.
    return clipboard->text().toStdString();
}

void TQtClipboard::Clear()
{
    if (QClipboard* clipboard = SystemClipboard()) clipboard->clear();
}

} // namespace ProgEdit
