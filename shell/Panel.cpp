/*
 * Offers the last size stored while visible as the size hint.
 */
#include "shell/Panel.h"

#include <QResizeEvent>

QSize TPanel::sizeHint() const { return {PreferredWidth, PreferredHeight}; }

void TPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize while hidden must not overwrite the stored size.
    if (isVisible()) {
        PreferredWidth = width();
        PreferredHeight = height();
    }
}
