// The drawing window's display: view settings handed to the view control,
// one display list per layer, painting and the pointer position.
#include "drawing/DrawForm.h"

#include "drawing/DrawingPainter.h"
#include "drawing/DrawingSettings.h"
#include "drawing/DrawingShell.h"
#include "drawing/GLBox.h"
#include "drawing/GLStyle.h"
#include "geometry/GeomEntity.h"
#include "platform/NumberFormat.h"

void TDrawForm::ApplyViewSettings()
{
    const TDisplaySettings& display = Document.DisplaySettings;
    const TDrawingColors& colors = Colors();
    GLBox->InitViewports(display.ViewCount);
    for (int i = 0; i < GLBox->ViewportCount(); ++i) {
        const TViewSettings& view = display.Views[std::size_t(i)];
        GLBox->SetViewportType(i, TViewType(view.ViewType));
        GLBox->SetRange(i, display.Range);
        GLBox->SetRotation(i, view.RotationX, view.RotationY, view.RotationZ);
        GLBox->SetScale(i, view.Scale, view.ShiftX, view.ShiftY);
        // Axes and grid always draw solid and dotted; the elements' own line
        // types are for the drawing options' preview.
        GLBox->SetAxes(i, view.Axes ? atLong : atNone, view.Legend, colors.DrawingColors[deCoordinateAxes], ltSolid);
        GLBox->SetGrid(i, view.Grid, view.GridX, view.GridY, colors.DrawingColors[deCoordinateGrid], ltDot);
    }
}

void TDrawForm::ApplyDrawingColors()
{
    const TDisplaySettings& display = Document.DisplaySettings;
    const TDrawingColors& colors = Colors();
    GLBox->SetBackgroundColor(colors.DrawingColors[deBackground]);
    for (int i = 0; i < GLBox->ViewportCount(); ++i) {
        const TViewSettings& view = display.Views[std::size_t(i)];
        GLBox->SetAxes(i, view.Axes ? atLong : atNone, view.Legend, colors.DrawingColors[deCoordinateAxes], ltSolid);
        GLBox->SetGrid(i, view.Grid, view.GridX, view.GridY, colors.DrawingColors[deCoordinateGrid], ltDot);
    }
    GLBox->Redraw();
}

void TDrawForm::CompileLayer(TLayer& layer)
{
    if (layer.displayList) GLBox->DeleteList(layer.displayList);
    layer.displayList = GLBox->StartList(false);
    if (!layer.displayList) return;
    ApplyLayerStyle(layer);
    for (TGeomEntity* entity : layer.entities)
        if (entity->drawable) entity->Draw(Quadric_, 0.0, false, 1.0, nullptr);
    GLBox->EndList();
}

void TDrawForm::RebuildLayerList(TLayer* layer)
{
    if (!layer || !GLBox->MakeCurrent()) return;
    CompileLayer(*layer);
    GLBox->MakeUncurrent();
}

void TDrawForm::RebuildDisplayLists(bool all)
{
    if (!GLBox->MakeCurrent()) return;  // built when the view has its context
    for (const auto& layer : Document.Layers) {
        // A layer that never had a list (a new one) is built too.
        if (!all && !layer->dirty && layer->displayList) continue;
        CompileLayer(*layer);
        layer->dirty = false;
    }
    GLBox->MakeUncurrent();
}

void TDrawForm::FreeDisplayLists()
{
    for (const auto& layer : Document.Layers) {
        GLBox->DeleteList(layer->displayList);
        layer->displayList = 0;
    }
}

void TDrawForm::GLBoxContextReset()
{
    // The old context took every list with it.
    for (const auto& layer : Document.Layers) {
        layer->displayList = 0;
        layer->dirty = true;
    }
}

void TDrawForm::GLBoxPaint(int)
{
    TDrawingPainter painter(*GLBox, Document, Colors(), Quadric_);
    if (Picking_) {
        painter.PaintForPicking(PickBounds_ ? &*PickBounds_ : nullptr);
        return;
    }
    // Layers changed since the last paint are compiled before they are shown
    // (once: the other views find nothing dirty).
    RebuildDisplayLists(false);
    painter.Paint(MouseMode_);
}

void TDrawForm::GLBoxMousePosChange(double x, double y, double z)
{
    const char* picture = "#####0.000";
    SetStatusText(0, QString::fromStdString(platform::FormatFloat(picture, x) + ";" +
                                            platform::FormatFloat(picture, y) + ";" +
                                            platform::FormatFloat(picture, z)));
}
