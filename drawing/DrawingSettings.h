#pragma once
// Drawing settings that live for the whole run: held by the main window,
// edited in place by the drawing options, spline and fillet/chamfer commands,
// and read by the views when they paint.
#include "drawing/ViewTypes.h"
#include "platform/Colors.h"

#include <array>
#include <cstdint>
#include <string>

// Elements of a drawing with a colour and a line type of their own, in the
// order of the drawing options' element list.
enum TDrawingElement : int {
    deBackground, deCoordinateAxes, deCoordinateGrid, deSelectedEntities, deSelectedContour,
    deSelectedElement, deManualApproach, deAutoApproach, deManualEscape, deAutoEscape,
    deWorkpieceZero, deInitialPoint,
    kDrawingElementCount
};

// Line types of the drawing options' list are the view's TLineType values:
// 0 "Solid" (ltSolid), 1 "Dashed 1", 2 "Dashed 2", 3 "Dotted", 4 "Dash-Dotted 1",
// 5 "Dash-Dotted 2".
enum TDrawingLineType : std::uint8_t {
    ltDashed1 = ltDash, ltDashed2 = ltLongDash, ltDotted = ltDot, ltDashDotted1 = ltDashDot,
    ltDashDotted2 = ltLongDashDot
};

struct TDrawingOptions {
    bool ShowWorkpieceZero = true;
    bool ShowInitialPoint = true;
    bool ShowContourDirection = true;
    bool AutoDisplayInitSettings = true;
};

struct TDrawingColors {
    std::array<platform::TColor, kDrawingElementCount> DrawingColors = {
        0x000000, 0xC0C0C0, 0x808080, 0x00FFFF, 0x00FF00, 0x00FF00,
        0xFFFF00, 0xFFFF00, 0xFF00FF, 0xFF00FF, 0x808080, 0x808000};
    std::array<std::uint8_t, kDrawingElementCount> DrawingLineTypes = {
        ltSolid, ltSolid, ltDotted, ltSolid, ltSolid, ltDotted,
        ltDotted, ltSolid, ltDotted, ltSolid, ltSolid, ltSolid};
};

// The spline command's settings; "Type" is the spline dialog's choice.
struct TSplineProperties {
    std::uint8_t Type = 1;
    double Factor = 1.0;
    int NumberOfSegments = 100;
    int Order = 3;
    bool DeleteOriginal = false;
    bool NewContour = false;
    std::string ContourName;
    std::string ContourDescription;  // for the run only
    std::string LayerName;           // for the run only
};

struct TDrawingSettings {
    TDrawingOptions Options;
    TDrawingColors Colors;
    TSplineProperties SplineProps;
    double ChamferFilletParam = 1.0;
};
