// The drawing window's display: view settings handed to the view control,
// the layers cut into pieces and their display lists rebuilt, painting and
// the pointer position.
#include "drawing/DrawForm.h"

#include "drawing/DrawingPainter.h"
#include "drawing/DrawingSettings.h"
#include "drawing/DrawingShell.h"
#include "drawing/GLBox.h"
#include "drawing/GLStyle.h"
#include "drawing/LayerPieces.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <vector>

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

namespace {

// Layers are cut into pieces of about this many entities.
constexpr std::size_t kPieceSize = 1024;

} // namespace

void TDrawForm::DropLayerLists(TLayer& layer)
{
    for (unsigned list : layer.DisplayLists()) GLBox->DeleteList(list);
    layer.ForgetDisplayLists();
}

void TDrawForm::RebuildLayerList(TLayer* layer)
{
    if (!layer || !GLBox->MakeCurrent()) return;
    DropLayerLists(*layer);
    CutIntoPieces(*layer, kPieceSize);
    ShowLayer(*layer, GLBox->Viewport(0));
    GLBox->MakeUncurrent();
}

void TDrawForm::RebuildDisplayLists(bool all, const std::function<void(int)>& progress)
{
    if (!GLBox->MakeCurrent()) return;  // built when the view has its context
    std::vector<TLayer*> rebuilt;
    for (const auto& layer : Document.Layers) {
        // A layer that never had lists (a new one) is built too.
        if (!all && !layer->dirty && !layer->pieces.empty()) continue;
        DropLayerLists(*layer);
        CutIntoPieces(*layer, kPieceSize);
        layer->dirty = false;
        rebuilt.push_back(layer.get());
    }
    // Compiling takes the time: progress goes by pieces.
    std::size_t pieces = 0, done = 0;
    for (const TLayer* layer : rebuilt) pieces += layer->pieces.size();
    int reported = -1;
    std::function<void()> pieceDone;
    if (progress)
        pieceDone = [&] {
            const int percent = int(std::min<std::size_t>(99, ++done * 100 / std::max<std::size_t>(pieces, 1)));
            if (percent != reported) progress(reported = percent);
        };
    BuildingLists_ = bool(progress);
    for (TLayer* layer : rebuilt) ShowLayer(*layer, GLBox->Viewport(0), pieceDone);
    BuildingLists_ = false;
    GLBox->MakeUncurrent();
    if (progress) {
        progress(100);
        GLBox->Redraw();
    }
}

void TDrawForm::FreeDisplayLists()
{
    for (const auto& layer : Document.Layers) DropLayerLists(*layer);
}

void TDrawForm::GLBoxContextReset()
{
    // The old context took every list with it.
    for (const auto& layer : Document.Layers) {
        layer->ForgetDisplayLists();
        layer->dirty = true;
    }
}

void TDrawForm::GLBoxPaint(int view)
{
    TDrawingPainter painter(*GLBox, Document, Colors(), Quadric_);
    if (Picking_) {
        painter.PaintForPicking(PickBounds_ ? &*PickBounds_ : nullptr);
        return;
    }
    if (BuildingLists_) {
        GLBox->Redraw();  // the picture comes when the lists are made
        return;
    }
    // Layers changed since the last paint are cut and compiled before they
    // are shown (once: the other views find nothing dirty); each view shows
    // the pieces it can see, at its own level of detail, or at the nearest
    // kept one while the lists of its own are being made.
    RebuildDisplayLists(false);
    ShowLayers(GLBox->Viewport(view));
    painter.Paint(MouseMode_);
}

void TDrawForm::GLBoxMousePosChange(double x, double y, double z)
{
    const char* picture = "#####0.000";
    SetStatusText(0, QString::fromStdString(platform::FormatFloat(picture, x) + ";" +
                                            platform::FormatFloat(picture, y) + ";" +
                                            platform::FormatFloat(picture, z)));
}
