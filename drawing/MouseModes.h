#pragma once
// The mouse modes of a drawing window: what a click or a rectangle in the
// view does, the cursor the view shows for it and the status-bar text.
#include <cstdint>
#include <string>

enum TMouseMode : std::uint8_t {
    mmReady = 0,          // rectangles select entities
    mmZoomWindow = 1,
    mmRotate = 2,
    mmScale = 3,
    mmShift = 4,
    mmContour = 5,        // rectangles add entities to the contour being formed
    mmLocateEntityPoint = 6,  // a point for the Add Entity window
    mmLocateApproach = 7,     // a manual approach point for the contour properties
    mmLocateEscape = 8,       // a manual escape point
};

// The screen cursor number of the mode (1 select, 2 cross, 3 rotate,
// 4 shift, 5 scale); 0 for the standard arrow.
int MouseModeCursor(std::uint8_t mode);

// The status-bar text of the mode.
std::string MouseModeText(std::uint8_t mode);

// A point is being located for a dialog: the window may not close.
inline bool IsLocatingMode(std::uint8_t mode) { return mode >= mmLocateEntityPoint && mode <= mmLocateEscape; }

// A view mouse action (zoom window, rotate, scale, shift) is armed.
inline bool IsViewActionMode(std::uint8_t mode) { return mode >= mmZoomWindow && mode <= mmShift; }
