/*
 * Prepares one view of a box for display without selection, over a range of -1 to 1 on three axes.
 * The set-up leaves type and rotation alone; the second function takes them from the settings.
 */
#include "drawing/ViewPreview.h"

#include "drawing/GLBox.h"

namespace {
constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kWhite = 0xFFFFFF;
} // namespace

void SetUpPreviewView(TGLBox& box, int view)
{
    box.SetAllowSelection(false);
    box.SetBackgroundColor(0);
    box.SetRange(view, -1, 1, -1, 1, -1, 1);
    box.SetScale(view, 1, 0, 0);
    box.SetAxes(view, atShort, false, kSilver, ltSolid);
    box.SetGrid(view, false, 0, 0, kWhite, ltDot);
}

void ShowPreviewDirection(TGLBox& box, int view, const TViewSettings& settings)
{
    box.SetViewportType(view, TViewType(settings.ViewType));
    box.SetRotation(view, settings.RotationX, settings.RotationY, settings.RotationZ);
}
