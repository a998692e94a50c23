#pragma once
// One of the one, two or four views into which the OpenGL view control
// divides its client area: the view's display range, rotation, scale and
// shift, its pixel rectangle, and the OpenGL set-up of the view (orthographic
// projection, rotation, separator lines, grid, legend and axes). The view
// maths (volume, grid steps, unprojection) are plain computations that need
// no OpenGL context; Prepare and the Draw steps issue the OpenGL calls.
#include "drawing/ViewSettings.h"
#include "geometry/PointEx.h"

#include <cstdint>

// What the viewports of one control share: the colours and line types of
// axes and grid, and the display lists of the axis letters.
struct TViewDecor {
    std::uint32_t axesColor = 0xC0C0C0;  // 0x00BBGGRR
    std::uint32_t gridColor = 0x808080;
    TLineType axesLineType = ltSolid;
    TLineType gridLineType = ltDot;
    unsigned fontBase = 0;  // display list of character 0; 0 draws no letters
};

// An orthographic viewing volume as glOrtho takes it.
struct TOrthoVolume {
    double left = -1, right = 1, bottom = -1, top = 1, nearZ = -1, farZ = 1;
};

class TViewport {
public:
    explicit TViewport(int index);

    // Stores the range and derives half extents and centres from it.
    void SetRange(double minX, double maxX, double minY, double maxY, double minZ, double maxZ);
    void SetRange(const TViewportRange& r);
    void GetRangeInfo(double& halfWidthX, double& centreX, double& halfHeightY, double& centreY) const;
    void SetRotation(float x, float y, float z);
    void GetRotation(float& x, float& y, float& z) const;
    // A scale of 0 or below (or not a number) is refused: nothing changes
    // and the result is false.
    bool SetScale(float newScale, double newShiftX, double newShiftY);
    void GetScale(float& outScale, double& outShiftX, double& outShiftY) const;
    void SetGrid(bool show, double stepX, double stepY);
    // World units per pixel of the viewport's width at scale 1.
    double GetPixelWeight() const;
    void SetRect(const TRect& r) { rect = r; }
    // (x, y) in OpenGL window coordinates, edges included.
    bool Contains(int x, int y) const;
    int PixelWidth() const { return rect.right - rect.left; }
    int PixelHeight() const { return rect.top - rect.bottom; }

    // --- View maths ---------------------------------------------------------
    // A view with a pixel area, a range with room in X and Y and a positive
    // scale; any other is not set up (nothing is drawn in it and no point is
    // unprojected), so the projection stays finite.
    bool CanPrepare() const;
    // (w / h) × (range height / range width): above 1 the viewport is
    // relatively wider than the range.
    double AspectFactor() const;
    // The orthographic volume of the view as it stands.
    TOrthoVolume CalcVolume() const;
    // A drawing point in eye coordinates: turned as the view turns the
    // drawing, so that it compares with the volume's sides.
    TPointEx ToEye(const TPointEx& p) const;
    // The grid steps drawn: the set steps, widened so that lines stand at
    // least 10 pixels apart across the range.
    void GridSteps(double& stepX, double& stepY) const;
    // Window coordinates (OpenGL, y up, pixel units) to eye coordinates of
    // the view's plane (after rotation), as the projection maps them.
    void WindowToEye(double winX, double winY, double& eyeX, double& eyeY) const;
    // The world point at window position (winX, winY) halfway between near
    // and far, as gluUnProject at depth 0.5 gives it.
    TPointEx Unproject(double winX, double winY) const;

    // --- OpenGL ---------------------------------------------------------------
    // Sets the GL viewport, the projection and the rotation, and unless
    // matricesOnly draws separator lines, grid, legend and axes. The
    // projection holds the volume and the model-view matrix the rotation
    // afterwards. False, changing nothing, when the view cannot be set up.
    bool Prepare(bool matricesOnly);
    // Multiplies the volume onto the current (projection) matrix, then
    // selects the model-view matrix and loads the identity. Picking calls it
    // on a projection that holds a pick matrix.
    void SetProjection();
    void ApplyRotation() const;
    void DrawAxes(bool legendMode) const;
    void DrawGrid() const;

    const int index;
    TViewportRange range;
    TOrthoVolume volume;  // of the last set-up
    TRect rect;           // OpenGL window coordinates: top >= bottom
    TViewType viewType = vtTop;
    TAxesType axesType = atNone;
    bool grid = false;
    bool legend = false;
    double gridStepX = 1.0, gridStepY = 1.0;
    double k = 1.0;  // aspect factor of the last set-up
    float rotationX = 0, rotationY = 0, rotationZ = 0;
    float savedRotationX = 0, savedRotationZ = 0;
    double shiftX = 0, shiftY = 0;
    double savedShiftX = 0, savedShiftY = 0;
    float scale = 1.0f, savedScale = 1.0f;
    const TViewDecor* decor = nullptr;  // the control's; null draws no decoration

private:
    void DrawSeparators() const;
    bool Is3D() const { return viewType == vtIsometric || viewType == vtCustom3D; }

    double halfWidthX_ = 0, centreX_ = 0, halfHeightY_ = 0, centreY_ = 0;
};
