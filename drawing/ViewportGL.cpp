// The OpenGL set-up of a viewport: projection, rotation and decorations.
#include "drawing/GLStyle.h"
#include "drawing/Viewport.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Lines at the multiples of step within [from, to]. Anchored at the origin,
// so that the grid does not move when the range does.
template <class DrawLine>
void DrawMultiples(double from, double to, double step, DrawLine drawLine)
{
    // From -1.3 to 1 with step 0.5 the multiples run from -2 to 2, giving lines at -1, -0.5, 0,
    // 0.5 and 1.
    const double first = std::ceil(from / step), last = std::floor(to / step);
    // The step keeps lines 10 pixels apart; anything else is not a grid.
    if (!(last - first < 100000)) return;
    // Multiplying each time keeps rounding errors from adding up along the grid.
    for (double i = first; i <= last; ++i) drawLine(i * step);
}

} // namespace

// Draws the decorations first, some with matrices of their own, and sets the view's projection and
// rotation last, so that they are in force for whatever is drawn after the call.
bool TViewport::Prepare(bool matricesOnly)
{
    if (!CanPrepare()) return false;
    const int w = PixelWidth(), h = PixelHeight();
    glViewport(rect.left, rect.bottom, w, h);
    k = AspectFactor();

    if (!matricesOnly) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // DrawSeparators works in a square of -1 to 1 over the whole view, independent of range
        // and rotation.
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        DrawSeparators();

        if (grid) {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            // The grid lies in the drawing, so it needs the view's real volume and rotation.
            SetProjection();
            ApplyRotation();
            DrawGrid();
        }
        if (legend) {
            // A small axes cross in the view's lower-left corner.
            const int side = int(std::min(w, h) * 0.15);
            // On a 400 x 300 view the legend gets 45 x 45 pixels. Its projection is the unit cube,
            // which matches the fixed 0.9 axis ends that DrawAxes uses in legend mode.
            glViewport(rect.left, rect.bottom, side, side);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-1, 1, -1, 1, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            ApplyRotation();
            DrawAxes(true);
            // Axes and drawing need the full pixel area again.
            glViewport(rect.left, rect.bottom, w, h);
        }
    }

    // Set up again in every case, because separators, grid and legend have changed the matrices.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    SetProjection();
    ApplyRotation();
    if (!matricesOnly && (axesType == atLong || axesType == atShort)) DrawAxes(false);
    return true;
}

void TViewport::SetProjection()
{
    // Kept in the member as the volume of the last set-up. glOrtho multiplies onto the current
    // matrix, so the caller must have loaded the identity or a pick matrix first.
    volume = CalcVolume();
    glOrtho(volume.left, volume.right, volume.bottom, volume.top, volume.nearZ, volume.farZ);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Expects the model-view matrix to be current, as SetProjection leaves it. Each call multiplies
// from the right, so a point is turned about Z first, then Y, then X; ToEye and Unproject must
// keep the same order.
void TViewport::ApplyRotation() const
{
    glRotatef(rotationX, 1, 0, 0);
    glRotatef(rotationY, 0, 1, 0);
    glRotatef(rotationZ, 0, 0, 1);
}

void TViewport::DrawSeparators() const
{
    // Lines between neighbouring views: each view but the first draws its
    // left and/or top edge, half a pixel inside so that it is not clipped.
    if (!decor || index == 0) return;
    // The width spans 2 units, so half a pixel is 1 / width: at 200 pixels the left line stands at
    // -0.995.
    const double left = -1 + 1.0 / PixelWidth(), top = 1 - 1.0 / PixelHeight();
    GLSetColor(decor->axesColor);
    GLSetLineType(ltDot);
    glBegin(GL_LINE_STRIP);
    switch (index) {
    case 1:
        glVertex2d(left, 1);
        glVertex2d(left, -1);
        break;
    case 2:
        glVertex2d(-1, top);
        glVertex2d(1, top);
        break;
    default:
        glVertex2d(1, top);
        glVertex2d(left, top);
        glVertex2d(left, -1);
        break;
    }
    glEnd();
    GLSetLineType(ltSolid);
}

void TViewport::DrawAxes(bool legendMode) const
{
    if (!decor) return;
    // The factor shortens the range's own limits: a range of 0 to 100 gives an axis up to 90, or
    // 65 with short axes.
    const double f = axesType == atShort ? 0.65 : 0.9;
    double minX = -0.9, maxX = 0.9, minY = -0.9, maxY = 0.9, minZ = -0.9, maxZ = 0.9;
    if (!legendMode) {
        minX = f * range.MinX;
        maxX = f * range.MaxX;
        minY = f * range.MinY;
        maxY = f * range.MaxY;
        minZ = f * range.MinZ;
        maxZ = f * range.MaxZ;
    }
    GLSetColor(decor->axesColor);
    GLSetLineType(decor->axesLineType);
    glBegin(GL_LINES);
    // A 3D view draws each axis from the origin to its positive end; the flat views draw it from
    // the lower end to the upper.
    if (Is3D()) {
        glVertex3d(0, 0, 0);
        glVertex3d(maxX, 0, 0);
        glVertex3d(0, 0, 0);
        glVertex3d(0, maxY, 0);
        glVertex3d(0, 0, 0);
        glVertex3d(0, 0, maxZ);
    } else {
        glVertex3d(minX, 0, 0);
        glVertex3d(maxX, 0, 0);
        glVertex3d(0, minY, 0);
        glVertex3d(0, maxY, 0);
        glVertex3d(0, 0, minZ);
        glVertex3d(0, 0, maxZ);
    }
    glEnd();
    GLSetLineType(ltSolid);

    if (!decor->fontBase) return;
    // glCallLists adds this base to each byte of the text, so "X", code 88, runs list fontBase +
    // 88.
    glListBase(decor->fontBase);
    auto letter = [](double x, double y, double z, const char* text) {
        glRasterPos3d(x, y, z);
        glCallLists(1, GL_UNSIGNED_BYTE, text);
    };
    // The axis that points along the line of sight gets no letter, as it shows only as a point: X
    // in the left and right views, Y in front and back, Z in top and bottom.
    if (viewType != vtLeft && viewType != vtRight) letter(maxX + 0.01, 0, 0, "X");
    if (viewType != vtFront && viewType != vtBack) letter(0, maxY + 0.01, 0, "Y");
    if (viewType != vtTop && viewType != vtBottom) letter(0, 0, maxZ + 0.01, "Z");
}

void TViewport::DrawGrid() const
{
    if (!decor) return;
    GLSetColor(decor->gridColor);
    GLSetLineType(decor->gridLineType);
    glLineWidth(1.0f);
    double stepX, stepY;
    // The widened steps are used, not the stored ones, so a very fine grid stays readable.
    GridSteps(stepX, stepY);
    // The grid covers the range rectangle in the plane Z = 0.
    const double x0 = centreX_ - halfWidthX_, x1 = centreX_ + halfWidthX_;
    const double y0 = centreY_ - halfHeightY_, y1 = centreY_ + halfHeightY_;
    DrawMultiples(x0, x1, stepX, [&](double x) {
        glBegin(GL_LINES);
        glVertex3d(x, y0, 0);
        glVertex3d(x, y1, 0);
        glEnd();
    });
    DrawMultiples(y0, y1, stepY, [&](double y) {
        glBegin(GL_LINES);
        glVertex3d(x0, y, 0);
        glVertex3d(x1, y, 0);
        glEnd();
    });
    // The line type is OpenGL state that outlasts this call; without the reset, later lines would
    // take the grid's pattern.
    GLSetLineType(ltSolid);
}
