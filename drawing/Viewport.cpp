// The view maths of a viewport: range, volume, grid steps and unprojection.
#include "drawing/Viewport.h"

#include <algorithm>
#include <cmath>

namespace {

// Right-handed rotation of p about one axis by deg degrees, as glRotate turns.
TPointEx RotateAboutX(const TPointEx& p, double deg)
{
    const double a = deg * Pi / 180, c = std::cos(a), s = std::sin(a);
    return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

// The sine signs are the reverse of the other two, because a right-handed turn about Y leads from
// Z to X: (0, 0, 1) turned by 90 degrees becomes (1, 0, 0).
TPointEx RotateAboutY(const TPointEx& p, double deg)
{
    const double a = deg * Pi / 180, c = std::cos(a), s = std::sin(a);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

TPointEx RotateAboutZ(const TPointEx& p, double deg)
{
    const double a = deg * Pi / 180, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

} // namespace

// Derives half extents of 1 and centres of 0 from the default range; they would otherwise stay 0
// and CanPrepare would refuse the view.
TViewport::TViewport(int index) : index(index) { SetRange(range); }

// A range of 2 to 10 gives half width 4 and centre 6. Writing to the range member directly would
// leave these derived values stale.
void TViewport::SetRange(double minX, double maxX, double minY, double maxY, double minZ, double maxZ)
{
    range = {minX, maxX, minY, maxY, minZ, maxZ};
    halfWidthX_ = (maxX - minX) * 0.5;
    centreX_ = minX + halfWidthX_;
    halfHeightY_ = (maxY - minY) * 0.5;
    centreY_ = minY + halfHeightY_;
}

void TViewport::SetRange(const TViewportRange& r) { SetRange(r.MinX, r.MaxX, r.MinY, r.MaxY, r.MinZ, r.MaxZ); }

void TViewport::GetRangeInfo(double& halfWidthX, double& centreX, double& halfHeightY, double& centreY) const
{
    halfWidthX = halfWidthX_;
    centreX = centreX_;
    halfHeightY = halfHeightY_;
    centreY = centreY_;
}

void TViewport::SetRotation(float x, float y, float z)
{
    rotationX = x;
    rotationY = y;
    rotationZ = z;
}

void TViewport::GetRotation(float& x, float& y, float& z) const
{
    x = rotationX;
    y = rotationY;
    z = rotationZ;
}

bool TViewport::SetScale(float newScale, double newShiftX, double newShiftY)
{
    // The negated comparison also catches a scale that is not a number, and a shift that is not
    // finite is refused as well.
    if (!(newScale > 0) || !std::isfinite(newScale) || !std::isfinite(newShiftX) || !std::isfinite(newShiftY))
        return false;
    scale = newScale;
    shiftX = newShiftX;
    shiftY = newShiftY;
    return true;
}

void TViewport::GetScale(float& outScale, double& outShiftX, double& outShiftY) const
{
    outScale = scale;
    outShiftX = shiftX;
    outShiftY = shiftY;
}

// Steps are stored unchecked; GridSteps replaces zero or negative ones when drawing.
void TViewport::SetGrid(bool show, double stepX, double stepY)
{
    grid = show;
    gridStepX = stepX;
    gridStepY = stepY;
}

double TViewport::GetPixelWeight() const
{
    const int w = PixelWidth();
    return w > 0 ? 2 * halfWidthX_ / w : 0.0;
}

bool TViewport::Contains(int x, int y) const
{
    return rect.left <= x && x <= rect.right && rect.bottom <= y && y <= rect.top;
}

// AspectFactor, CalcVolume, GridSteps and WindowToEye divide by these values without testing them,
// so this must hold before they are called.
bool TViewport::CanPrepare() const
{
    return PixelWidth() > 0 && PixelHeight() > 0 && halfWidthX_ > 0 && halfHeightY_ > 0 &&
           std::isfinite(halfWidthX_) && std::isfinite(halfHeightY_) && std::isfinite(centreX_) &&
           std::isfinite(centreY_) && scale > 0 && std::isfinite(scale);
}

double TViewport::AspectFactor() const
{
    // The cast comes before the division; in whole numbers 300 / 200 would give 1.
    return double(PixelWidth()) / PixelHeight() * (halfHeightY_ / halfWidthX_);
}

TOrthoVolume TViewport::CalcVolume() const
{
    const double hx = halfWidthX_, hy = halfHeightY_, cx = centreX_, cy = centreY_;
    const double aspect = AspectFactor();
    TOrthoVolume v;
    // Depth also takes in three half extents of X and Y, since a rotation turns them into depth: a
    // range of -1 to 1 gives -3 to 3.
    v.nearZ = std::min({cx - 3 * hx, cy - 3 * hy, range.MinZ});
    v.farZ = std::max({cx + 3 * hx, cy + 3 * hy, range.MaxZ});
    double halfW, halfH;
    // The side with room to spare is widened so that a unit is equally long both ways. For a range
    // of -1 to 1 on 400 x 200 pixels, the factor 2 gives half sizes 2.5 and 1.25.
    if (aspect > 1) {
        halfW = 1.25 * aspect * hx / scale;
        halfH = 1.25 * hy / scale;
    } else {
        halfW = 1.25 * hx / scale;
        halfH = 1.25 * hy / (scale * aspect);
    }
    // The 3D views leave room for the parts that the rotation turns out of
    // the range rectangle.
    if (Is3D()) {
        halfW += hx / scale;
        halfH += hy / scale;
    }
    // Moving the volume left moves the drawing right, so a positive shiftX goes right and a
    // positive shiftY goes down.
    const double ox = cx - shiftX, oy = cy + shiftY;
    v.left = ox - halfW;
    v.right = ox + halfW;
    v.bottom = oy - halfH;
    v.top = oy + halfH;
    return v;
}

void TViewport::GridSteps(double& stepX, double& stepY) const
{
    const int w = PixelWidth(), h = PixelHeight();
    stepX = gridStepX;
    // At 400 pixels for a range width of 2, a step of 0.01 would be 2 pixels and is widened to
    // 0.05.
    if (!(stepX > 0) || w * stepX / (2 * halfWidthX_) < 10) stepX = 10 * 2 * halfWidthX_ / w;
    stepY = gridStepY;
    if (!(stepY > 0) || h * stepY / (2 * halfHeightY_) < 10) stepY = 10 * 2 * halfHeightY_ / h;
}

void TViewport::WindowToEye(double winX, double winY, double& eyeX, double& eyeY) const
{
    const TOrthoVolume v = CalcVolume();
    eyeX = v.left + (winX - rect.left) / PixelWidth() * (v.right - v.left);
    eyeY = v.bottom + (winY - rect.bottom) / PixelHeight() * (v.top - v.bottom);
}

TPointEx TViewport::ToEye(const TPointEx& p) const
{
    return RotateAboutX(RotateAboutY(RotateAboutZ(p, rotationZ), rotationY), rotationX);
}

TPointEx TViewport::Unproject(double winX, double winY) const
{
    const TOrthoVolume v = CalcVolume();
    TPointEx eye;
    WindowToEye(winX, winY, eye.x, eye.y);
    // An orthographic projection puts the planes at -nearZ and -farZ in eye coordinates; depth 0.5
    // lies midway.
    eye.z = -(v.nearZ + v.farZ) / 2;
    // The model-view matrix is Rx · Ry · Rz; undo it in reverse.
    return RotateAboutZ(RotateAboutY(RotateAboutX(eye, -rotationX), -rotationY), -rotationZ);
}
