/*
 * Keeps one, two or four viewports tiled over a client area and turns left-button drags into
 * changes of their rotation, shift and scale. A drag runs through Arm, Press, Move and Release:
 * Press saves the old values in the viewport hit, Move changes them by the pixels moved since the
 * last event, and Release disarms. The same three events drag a selection rectangle when nothing
 * is armed. The viewport being dragged is held as a plain pointer into the owned list, so the drag
 * has to end before that list is rebuilt.
 */
#include "drawing/ViewportSet.h"

#include <cmath>
#include <cstdlib>

void TViewportSet::InitViewports(int n)
{
    if (n != 2 && n != 4) n = 1;
    // Has to come before the clear: it writes saved values back through active_, which points into
    // the list. It leaves Selecting alone, hence the line after it.
    CancelMouseAction();
    Selecting = false;
    viewports_.clear();
    for (int i = 0; i < n; ++i) {
        viewports_.push_back(std::make_unique<TViewport>(i));
        viewports_.back()->decor = &decor;
    }
    Resize(width_, height_);
}

TViewport* TViewportSet::Viewport(int index) const
{
    return index >= 0 && index < Count() ? viewports_[index].get() : nullptr;
}

void TViewportSet::Resize(int width, int height)
{
    width_ = width;
    height_ = height;
    // Halves round down and the right and upper parts take the odd pixel. At 801 × 600 with four
    // viewports, the left ones span x 0 to 399 and the right ones 400 to 801; the lower ones span
    // y 0 to 299 and the upper ones 300 to 600.
    const int W = width, H = height, halfW = W / 2, halfH = H / 2;
    // Rectangles as {left, top, right, bottom}, y upwards; together they
    // tile the client area without a gap.
    switch (Count()) {
    case 1:
        viewports_[0]->SetRect({0, H, W, 0});
        break;
    case 2:
        viewports_[0]->SetRect({0, H, halfW - 1, 0});
        viewports_[1]->SetRect({halfW, H, W, 0});
        break;
    case 4:
        viewports_[0]->SetRect({0, H, halfW - 1, halfH});
        viewports_[1]->SetRect({halfW, H, W, halfH});
        viewports_[2]->SetRect({0, halfH - 1, halfW - 1, 0});
        viewports_[3]->SetRect({halfW, halfH - 1, W, 0});
        break;
    default:
        break;
    }
}

TViewport* TViewportSet::GetViewport(int x, int y) const
{
    for (const auto& vp : viewports_)
        if (vp->Contains(x, WindowY(y))) return vp.get();
    return nullptr;
}

int TViewportSet::GetViewportIndex() const
{
    // Press and Move record this position, Release does not.
    const TViewport* vp = GetViewport(lastX_, lastY_);
    return vp ? vp->index : -1;
}

bool TViewportSet::ScreenToPoint(int x, int y, double& X, double& Y, double& Z) const
{
    const TViewport* vp = GetViewport(x, y);
    if (!vp || !vp->CanPrepare()) return false;
    // The centre of the pixel, in window coordinates.
    const TPointEx p = vp->Unproject(x + 0.5, height_ - y - 0.5);
    X = p.x;
    Y = p.y;
    Z = p.z;
    // A flat view has no depth of its own, so the coordinate along its line of sight is set to 0.
    // Other view types keep all three values as unprojected.
    switch (vp->viewType) {
    case vtTop:
    case vtBottom: Z = 0; break;
    case vtLeft:
    case vtRight: X = 0; break;
    case vtFront:
    case vtBack: Y = 0; break;
    default: break;
    }
    return true;
}

bool TViewportSet::ZoomToRect(TViewport* vp, const TRect& rect)
{
    if (!vp || !vp->CanPrepare()) return false;
    const double rectW = std::abs(rect.right - rect.left), rectH = std::abs(rect.top - rect.bottom);
    if (rectW == 0 || rectH == 0) return false;
    const double fx = std::abs(vp->rect.right - vp->rect.left) / rectW;
    const double fy = std::abs(vp->rect.top - vp->rect.bottom) / rectH;
    // The smaller factor keeps the whole rectangle in view. A 100 × 50 rectangle in a 400 × 300
    // viewport gives factors 4 and 6, so the scale grows by 4.
    const double newScale = vp->scale * std::min(fx, fy);
    // Written as a negation so that NaN is refused too; the cast catches a scale too large for a
    // float.
    if (!(newScale > 0) || !std::isfinite(float(newScale))) return false;

    // Shifts live in the plane of the screen, so the centres are compared
    // in eye coordinates: right for rotated views as well as for top views.
    double ax, ay, bx, by;
    vp->WindowToEye((vp->rect.left + vp->rect.right) / 2.0, (vp->rect.top + vp->rect.bottom) / 2.0, ax, ay);
    vp->WindowToEye((rect.left + rect.right) / 2.0, height_ - (rect.top + rect.bottom) / 2.0, bx, by);
    // The signs differ because shiftY grows as the pointer moves down, as in Move, while window
    // coordinates grow upwards.
    return vp->SetScale(float(newScale), vp->shiftX + (ax - bx), vp->shiftY - (ay - by));
}

void TViewportSet::Arm(TMouseAction action)
{
    armed_ = action;
    inProgress_ = false;
}

void TViewportSet::CancelMouseAction()
{
    // An action that is armed but not yet pressed has saved nothing, so there is nothing to
    // restore.
    if (inProgress_ && active_) {
        switch (armed_) {
        case maRotate:
            active_->rotationX = active_->savedRotationX;
            active_->rotationZ = active_->savedRotationZ;
            break;
        case maShift:
            active_->shiftX = active_->savedShiftX;
            active_->shiftY = active_->savedShiftY;
            break;
        case maScale:
        case maZoom: active_->scale = active_->savedScale; break;
        default: break;
        }
    }
    armed_ = maNone;
    inProgress_ = false;
    active_ = nullptr;
}

TViewportSet::TMouseOutcome TViewportSet::Press(int x, int y)
{
    TViewport* vp = GetViewport(x, y);
    lastX_ = x;
    lastY_ = y;
    if (!vp) return {};
    if (armed_ == maNone) {
        // Only a top view shows the plane in which entities are picked.
        if (AllowSelection && vp->viewType == vtTop) {
            active_ = vp;
            Selecting = true;
            // Starts as a single point, so a release without movement still reports a selection,
            // with all edges on the pressed pixel.
            band_ = {x, y, x, y};
        }
        return {};
    }
    inProgress_ = true;
    active_ = vp;
    switch (armed_) {
    case maRotate:
        vp->savedRotationX = vp->rotationX;
        vp->savedRotationZ = vp->rotationZ;
        // From here on ScreenToPoint no longer zeroes a coordinate for this viewport.
        vp->viewType = vtCustom3D;
        break;
    case maShift:
        vp->savedShiftX = vp->shiftX;
        vp->savedShiftY = vp->shiftY;
        break;
    case maScale: vp->savedScale = vp->scale; break;
    case maZoom:
        band_ = {x, y, x, y};
        vp->savedScale = vp->scale;
        break;
    default: break;
    }
    return {};
}

TViewportSet::TMouseOutcome TViewportSet::Move(int x, int y)
{
    TMouseOutcome out;
    if (inProgress_ && active_) {
        const int dx = x - lastX_, dy = y - lastY_;
        switch (armed_) {
        case maRotate: {
            // Takes off one full turn past either end: 350 plus 80 pixels at a quarter degree is
            // 370, which becomes 10.
            auto wrap = [](float a) { return a > 360 ? a - 360 : a < -360 ? a + 360 : a; };
            active_->rotationX = wrap(active_->rotationX + dy * 0.25f);
            active_->rotationZ = wrap(active_->rotationZ - dx * 0.25f);
            out.redraw = true;
            break;
        }
        case maShift: {
            const double weight = active_->GetPixelWeight();
            active_->shiftX += dx * weight;
            active_->shiftY += dy * weight;
            out.redraw = true;
            break;
        }
        case maScale: {
            // Moving up enlarges; the scale never reaches 0.
            const float scale = active_->scale - dy * 0.0025f;
            // A step that would reach 0 or below is dropped and the old scale stays: at 0.1,
            // moving 60 pixels down would give -0.05.
            if (scale > 0) active_->scale = scale;
            out.redraw = true;
            break;
        }
        case maZoom: UpdateRubberBand(x, y); break;
        default: break;
        }
    } else if (Selecting) {
        UpdateRubberBand(x, y);
    }
    lastX_ = x;
    lastY_ = y;
    return out;
}

TViewportSet::TMouseOutcome TViewportSet::Release(int x, int y)
{
    TMouseOutcome out;
    if (inProgress_) {
        // Needs active_, so it runs before the reset below. A box without width or height is
        // refused, yet the action still ends and is reported.
        if (armed_ == maZoom && ZoomToRect(active_, band_)) out.redraw = true;
        out.actionFinished = active_ ? active_->index : -1;
        armed_ = maNone;
        inProgress_ = false;
        active_ = nullptr;
    } else if (Selecting) {
        Selecting = false;
        if (band_.right >= band_.left && band_.bottom >= band_.top) {
            out.selectFinished = true;
            out.selectViewport = active_ ? active_->index : -1;
            out.selectRect = band_;
        }
        active_ = nullptr;
    }
    return out;
}

// Keeps left <= right and top <= bottom whichever way the pointer goes. Pressed at x 100 and moved
// to 80, the band spans 80 to 100; moved back to 90, it spans 80 to 90.
void TViewportSet::UpdateRubberBand(int x, int y)
{
    if (x == band_.left && x == band_.right && y == band_.top && y == band_.bottom) return;
    // Once an edge has moved the press point is no anchor: moving back
    // shrinks the rectangle from the far edge.
    if (band_.left >= x)
        band_.left = x;
    else
        band_.right = x;
    if (y <= band_.top)
        band_.top = y;
    else
        band_.bottom = y;
}
