// The commands on the view of the active drawing window: mouse-driven zoom
// window, rotate, shift and scale, zoom all, the number of views, expanding a
// viewport, axes, legend and grid; and deleting and selecting entities.
#include "shell/MainForm.h"

#include "drawing/DisplaySettings.h"
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "drawing/MouseModes.h"

#include <QAction>

using shell::ActionId;

namespace {

// A view mouse action: its mode and how the view control arms it.
struct TViewAction {
    ActionId command;
    std::uint8_t mode;
    void (TGLBox::*start)();
};

} // namespace

void TMainForm::ConnectViewCommands()
{
    using A = ActionId;
    for (const TViewAction& action : {TViewAction{A::ZoomWindowAction, mmZoomWindow, &TGLBox::StartZooming},
                                      TViewAction{A::DrawingViewRotateAction, mmRotate, &TGLBox::StartRotation},
                                      TViewAction{A::DrawingViewScaleAction, mmScale, &TGLBox::StartScaling},
                                      TViewAction{A::DrawingViewShiftAction, mmShift, &TGLBox::StartShifting}})
        Handle(action.command, [this, action] { ToggleViewAction(action.command, action.mode, action.start); });
    Handle(A::ZoomAllAction, [this] {
        if (TDrawForm* drawing = ActiveDrawing()) drawing->ZoomAll();
    });
    Handle(A::SingleViewAction, [this] { SetViewCount(1); });
    Handle(A::TwoViewsAction, [this] { SetViewCount(2); });
    Handle(A::FourViewsAction, [this] { SetViewCount(4); });
    Handle(A::ExpandViewportAction, &TMainForm::ExpandViewportActionExecute);
    Handle(A::ShowAxesAction, [this] { ToggleFirstViewFlag(A::ShowAxesAction, &TViewSettings::Axes); });
    Handle(A::ShowLegendAction, [this] { ToggleFirstViewFlag(A::ShowLegendAction, &TViewSettings::Legend); });
    Handle(A::ShowGridAction, [this] { ToggleFirstViewFlag(A::ShowGridAction, &TViewSettings::Grid); });
    Handle(A::SelectAllEntitiesAction, [this] {
        if (TDrawForm* drawing = ActiveDrawing()) {
            drawing->SelectAllEntities();
            drawing->GLBox->Redraw();
        }
    });
    // Asks before it deletes (the drawing's own question).
    Handle(A::DeleteEntityAction, [this] {
        if (TDrawForm* drawing = ActiveDrawing()) drawing->DeleteSelectedEntities(nullptr, false);
    });
}

void TMainForm::ToggleViewAction(ActionId command, std::uint8_t mode, void (TGLBox::*start)())
{
    TDrawForm* drawing = ActiveDrawing();
    if (!drawing) return;
    // Setting the mode gives the view its cursor (the arrow for mode 0) and
    // recomputes the commands' ticks.
    if (drawing->GetMouseMode() == mode) {
        drawing->GLBox->CancelMouseAction();
        drawing->SetMouseMode(mmReady);
        Action(command)->setChecked(false);
    } else {
        drawing->SetMouseMode(mode);
        (drawing->GLBox->*start)();
        Action(command)->setChecked(true);
    }
}

void TMainForm::ApplyDisplay(TDrawForm& drawing)
{
    drawing.ApplyViewSettings();
    drawing.GLBox->Redraw();
    UpdateCommandState();
}

void TMainForm::SetViewCount(int count)
{
    if (TDrawForm* drawing = ActiveDrawing()) {
        drawing->Document.DisplaySettings.ViewCount = static_cast<std::uint8_t>(count);
        ApplyDisplay(*drawing);
    }
}

void TMainForm::ExpandViewportActionExecute()
{
    TDrawForm* drawing = ActiveDrawing();
    if (!drawing) return;
    TDisplaySettings& display = drawing->Document.DisplaySettings;
    const int view = drawing->GLBox->GetViewport();
    if (view > 0 && view < 4) display.Views[0] = display.Views[std::size_t(view)];
    display.ViewCount = 1;
    ApplyDisplay(*drawing);
}

void TMainForm::ToggleFirstViewFlag(ActionId command, bool TViewSettings::*flag)
{
    TDrawForm* drawing = ActiveDrawing();
    if (!drawing) return;
    // Only the first view's flag, whatever the number of views.
    QAction* action = Action(command);
    if (!action->isCheckable()) action->setChecked(!action->isChecked());
    drawing->Document.DisplaySettings.Views[0].*flag = action->isChecked();
    drawing->ApplyViewSettings();
    drawing->GLBox->Redraw();
}
