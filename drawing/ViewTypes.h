#pragma once
// Small value types of the OpenGL view control and its viewports, kept free of
// Qt and OpenGL so that the drawing document and the settings records can use
// them too.
#include <cstdint>

// How a viewport looks at the drawing. The rotation that goes with each type
// is GetViewTypeRotation's.
enum TViewType : std::uint8_t { vtTop, vtBottom, vtLeft, vtRight, vtFront, vtBack, vtIsometric, vtCustom3D };

// 0 no axes, 1 axes to 0.9 of the range, 2 axes to 0.65 of the range.
enum TAxesType : std::uint8_t { atNone = 0, atLong = 1, atShort = 2 };

// The OpenGL line stipples offered for axes, grid and drawing elements.
enum TLineType : std::uint8_t { ltSolid, ltDash, ltLongDash, ltDot, ltDashDot, ltLongDashDot };

// Number of viewports of a view control: 1, 2 or 4.
using TViewportsNum = std::uint8_t;

// Keys and buttons held during a mouse event.
using TShiftState = std::uint8_t;
enum : TShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };

// A pixel rectangle, edges included. Client rectangles run y downwards from
// the top of the control; viewport rectangles run y upwards (OpenGL window
// coordinates) and so have top >= bottom.
struct TRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// The standard rotation of a view type, degrees about X, Y and Z.
void GetViewTypeRotation(TViewType type, float& x, float& y, float& z);

// Stipple factor and pattern of a line type; false for a value outside the table.
bool LineTypeStipple(int lineType, int& factor, std::uint16_t& pattern);
