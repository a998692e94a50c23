/*
 * Measures wrapped text to set the height of tree cells and of a status bar. The delegate gives
 * the style the column's width to wrap in; the status bar measures its message anew when the text
 * or its size changes, then paints it with the same rectangle and flags.
 */
#include "shell/WrappingTexts.h"

#include <QPainter>
#include <QTreeView>

#include <algorithm>

namespace {

constexpr int kMessageMargin = 6;
constexpr int kMessageFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

QSize TWrappingItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view asks without a width; the style wraps within the cell only
    // when it is given one.
    QStyleOptionViewItem inColumn(option);
    if (const auto* view = qobject_cast<const QTreeView*>(option.widget))
        inColumn.rect = QRect(0, 0, view->columnWidth(index.column()), option.fontMetrics.height());
    return QStyledItemDelegate::sizeHint(inColumn, index);
}

TWrappingStatusBar::TWrappingStatusBar(QWidget* parent) : QStatusBar(parent)
{
    connect(this, &QStatusBar::messageChanged, this, [this] {
        FitHeight();
        update();
    });
}

QRect TWrappingStatusBar::MessageRect() const
{
    return rect().adjusted(kMessageMargin, 0, -kMessageMargin, 0);
}

void TWrappingStatusBar::FitHeight()
{
    const QFontMetrics metrics = fontMetrics();
    // The width is at least 1 because the two margins make it negative in a bar narrower than 12
    // pixels; the large height leaves the text room to grow.
    const QRect room(0, 0, std::max(1, MessageRect().width()), 10000);
    const int lines = metrics.boundingRect(room, kMessageFlags, currentMessage()).height();
    // Only lines beyond the first add height: with a 16-pixel font, three lines measure 48 and add
    // 32. An empty message adds nothing.
    setMinimumHeight(QStatusBar::sizeHint().height() + std::max(0, lines - metrics.height()));
}

void TWrappingStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    FitHeight();
}

void TWrappingStatusBar::paintEvent(QPaintEvent*)
{
    // The base class is not called, as it would draw the message itself on one line.
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(MessageRect(), kMessageFlags, currentMessage());
}
