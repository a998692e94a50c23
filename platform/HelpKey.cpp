#include "platform/HelpKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

namespace platform {

namespace {

constexpr const char* kHelpButtonProperty = "torvaneHelpButton";
constexpr const char* kHelpAskedProperty = "torvaneHelpAsked";

} // namespace

void MarkHelpButton(QAbstractButton* button)
{
    button->setProperty(kHelpButtonProperty, true);
    // Connected before the dialog's own handler, so it runs first.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button] { button->window()->setProperty(kHelpAskedProperty, true); });
}

QWidget* TakeHelpAskingWindow()
{
    QWidget* asking = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->property(kHelpAskedProperty).toBool()) continue;
        window->setProperty(kHelpAskedProperty, QVariant());
        if (window->isVisible()) asking = window;
    }
    return asking;
}

QAbstractButton* HelpButtonOf(QWidget* window)
{
    if (!window) return nullptr;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // A window opened from this one holds its own buttons.
        if (button->window() != window || !button->property(kHelpButtonProperty).toBool()) continue;
        if (button->isVisible() && button->isEnabled()) return button;
    }
    return nullptr;
}

HelpKey::HelpKey(QObject* parent) : QObject(parent) { QApplication::instance()->installEventFilter(this); }

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::ShortcutOverride) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || qobject_cast<QMainWindow*>(widget->window())) return false;
    QAbstractButton* help = HelpButtonOf(widget->window());
    if (!help) return false;
    // A tool window shares its main window's shortcuts: claiming the key
    // keeps the main window's F1 from taking it.
    event->accept();
    if (press) help->click();
    return true;
}

} // namespace platform
