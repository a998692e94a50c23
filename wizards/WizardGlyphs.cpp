/*
 * Paints the pin in code and takes the question mark from the application's style, so the
 * application object must exist before either is called.
 */
#include "wizards/WizardGlyphs.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace wizards {

namespace {

QPixmap Pin(bool down)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (!down) {
        // Turns about the picture's centre: the needle's tip at (8, 15) lands at (15, 8), pointing
        // right.
        p.translate(8, 8);
        p.rotate(-90);
        p.translate(-8, -8);
    }
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.drawLine(QPointF(8, 9), QPointF(8, 15));                  // the needle
    p.setBrush(QColor(0xd0, 0x30, 0x30));
    p.drawRect(QRectF(5.5, 2, 5, 5));                            // the head
    p.drawLine(QPointF(3.5, 8.5), QPointF(12.5, 8.5));           // the plate
    return picture;
}

} // namespace

QIcon PinGlyph()
{
    QIcon icon;
    // Qt picks On for a checked button, so one icon serves both states.
    icon.addPixmap(Pin(true), QIcon::Normal, QIcon::On);
    icon.addPixmap(Pin(false), QIcon::Normal, QIcon::Off);
    return icon;
}

QIcon HelpGlyph() { return QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion); }

} // namespace wizards
