#pragma once
// Keys as a user presses them, sent straight to a widget.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace testsupport {

inline void Key(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

// Replaces the edit's text by typing.
inline void Type(QWidget* edit, const QString& text)
{
    edit->setFocus();
    Key(edit, Qt::Key_A, Qt::ControlModifier);
    Key(edit, Qt::Key_Backspace);
    for (const QChar c : text) Key(edit, 0, Qt::NoModifier, QString(c));
}

} // namespace testsupport
