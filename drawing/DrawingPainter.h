#pragma once
// Paints a drawing into the view control's current viewport: the layers'
// display lists, then, drawn directly, the highlights (the contour being
// formed, the task selected in the task list with its approach and escape
// moves and its depth passes, or the selection) and the workpiece markers.
// For picking it instead draws every entity on a visible layer with its
// index in the drawing as its OpenGL name.
#include <cstdint>

class GLUquadric;
class TContour;
class TDrawDocument;
class TGLBox;
class TGeomEntity;
class TTask;
struct TDrawingColors;

// The plane rectangle that holds everything a pick region can hit.
struct TPickBounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

class TDrawingPainter {
public:
    // Sizes on screen (markers, direction marks) follow view 0's pixel weight.
    TDrawingPainter(TGLBox& box, const TDrawDocument& drawing, const TDrawingColors& colors, GLUquadric* quadric);

    // The most depth passes of the selected contour that are drawn.
    static constexpr int MaxShownPasses = 100;

    void Paint(std::uint8_t mouseMode);
    // Entities wholly outside bounds (when given) cannot be hit and are left
    // out, so that a click costs little in a large drawing.
    void PaintForPicking(const TPickBounds* bounds);
    // A circle with two opposite filled quarters, 8 pixels in radius.
    void DrawPointMarker(double x, double y, double z);

private:
    // The colour and line type of a drawing element (TDrawingElement).
    void UseElement(int element);
    void DrawPlain(TGeomEntity* entity);
    void DrawTaskElements(const TTask& task);
    void DrawContour(const TContour& contour);
    void DrawContourPasses(const TContour& contour);
    void DrawManualApproach(const TContour& contour);
    void DrawManualEscape(const TContour& contour);

    TGLBox& box_;
    const TDrawDocument& drawing_;
    const TDrawingColors& colors_;
    GLUquadric* quadric_;
    double pixelWeight_;
};
