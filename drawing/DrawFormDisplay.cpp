// The drawing window's display: view settings handed to the view control,
// one display list per layer and level of detail, painting and the pointer
// position.
#include "drawing/DrawForm.h"

#include "drawing/DrawingPainter.h"
#include "drawing/DrawingSettings.h"
#include "drawing/DrawingShell.h"
#include "drawing/GLBox.h"
#include "drawing/GLStyle.h"
#include "geometry/GeomEntity.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <climits>
#include <cmath>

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

// A level of detail L lets a curve's chords stray 2^L drawing units from it.
// A view asks for the coarsest level under a quarter of its pixel: that
// close to the curve, the chords light the same pixels the curve would.
constexpr double kPixelShare = 0.25;
constexpr int kFullDetail = INT_MIN;  // curves as Draw draws them
// Lists a layer keeps for levels other than the one in use.
constexpr std::size_t kKeptDetails = 4;

int DetailLevel(const TViewport* vp)
{
    if (!vp || vp->PixelWidth() <= 0 || vp->PixelHeight() <= 0) return kFullDetail;
    const TOrthoVolume volume = vp->CalcVolume();
    const double pixel = std::min((volume.right - volume.left) / vp->PixelWidth(),
                                  (volume.top - volume.bottom) / vp->PixelHeight());
    if (!(pixel > 0) || !std::isfinite(pixel)) return kFullDetail;
    return std::clamp(int(std::floor(std::log2(kPixelShare * pixel))), -1000, 1000);
}

double DetailTolerance(int detail) { return detail == kFullDetail ? 0.0 : std::ldexp(1.0, detail); }

} // namespace

void TDrawForm::UseLayerList(TLayer& layer, int detail)
{
    auto& kept = layer.detailLists;
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& item) { return item.first == detail; });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
    } else {
        const unsigned list = GLBox->StartList(false);
        if (!list) return;
        ApplyLayerStyle(layer);
        const double tolerance = DetailTolerance(detail);
        for (TGeomEntity* entity : layer.entities)
            if (entity->drawable) entity->DrawOutline(Quadric_, tolerance);
        GLBox->EndList();
        kept.insert(kept.begin(), {detail, list});
        while (kept.size() > kKeptDetails + 1) {
            GLBox->DeleteList(kept.back().second);
            kept.pop_back();
        }
    }
    layer.displayList = kept.front().second;
}

void TDrawForm::DropLayerLists(TLayer& layer)
{
    for (const auto& [detail, list] : layer.detailLists) GLBox->DeleteList(list);
    layer.detailLists.clear();
    layer.displayList = 0;
}

void TDrawForm::RebuildLayerList(TLayer* layer)
{
    if (!layer || !GLBox->MakeCurrent()) return;
    DropLayerLists(*layer);
    UseLayerList(*layer, DetailLevel(GLBox->Viewport(0)));
    GLBox->MakeUncurrent();
}

void TDrawForm::RebuildDisplayLists(bool all)
{
    if (!GLBox->MakeCurrent()) return;  // built when the view has its context
    const int detail = DetailLevel(GLBox->Viewport(0));
    for (const auto& layer : Document.Layers) {
        // A layer that never had a list (a new one) is built too.
        if (!all && !layer->dirty && layer->displayList) continue;
        DropLayerLists(*layer);
        UseLayerList(*layer, detail);
        layer->dirty = false;
    }
    GLBox->MakeUncurrent();
}

void TDrawForm::FreeDisplayLists()
{
    for (const auto& layer : Document.Layers) DropLayerLists(*layer);
}

void TDrawForm::GLBoxContextReset()
{
    // The old context took every list with it.
    for (const auto& layer : Document.Layers) {
        layer->detailLists.clear();
        layer->displayList = 0;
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
    // Layers changed since the last paint are compiled before they are shown
    // (once: the other views find nothing dirty); each view shows the lists
    // of its own level of detail.
    RebuildDisplayLists(false);
    const int detail = DetailLevel(GLBox->Viewport(view));
    for (const auto& layer : Document.Layers)
        if (layer->visible) UseLayerList(*layer, detail);
    painter.Paint(MouseMode_);
}

void TDrawForm::GLBoxMousePosChange(double x, double y, double z)
{
    const char* picture = "#####0.000";
    SetStatusText(0, QString::fromStdString(platform::FormatFloat(picture, x) + ";" +
                                            platform::FormatFloat(picture, y) + ";" +
                                            platform::FormatFloat(picture, z)));
}
