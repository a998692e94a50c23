#pragma once
// Clicks in a drawing window's first (top) view at a drawing point, as the
// user picks there.
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "drawing/Viewport.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

namespace viewclicks {

// The client pixel of a drawing point in the first view.
inline QPoint Pixel(TDrawForm& form, double x, double y)
{
    const TViewport* top = form.GLBox->Viewport(0);
    const TOrthoVolume v = top->CalcVolume();
    const double winX = top->rect.left + (x - v.left) / (v.right - v.left) * top->PixelWidth();
    const double winY = top->rect.bottom + (y - v.bottom) / (v.top - v.bottom) * top->PixelHeight();
    return {int(std::floor(winX)), form.GLBox->DeviceHeight() - 1 - int(std::floor(winY))};
}

inline void Click(TDrawForm& form, double x, double y)
{
    const QPoint at = Pixel(form, x, y);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(form.GLBox->mapToGlobal(at)), Qt::LeftButton, held, {});
        QApplication::sendEvent(form.GLBox, &event);
    }
}

} // namespace viewclicks
