#pragma once
// The display set-up of a drawing as records: the range shown, one view's
// settings, and a drawing window's whole set-up (number of views, range and
// four views). The drawing document keeps one TDisplaySettings; the view
// control is handed these records; the drawing file stores them.
#include "drawing/ViewTypes.h"

#include <array>
#include <cstdint>

// Six doubles in the order min X, max X, min Y, max Y, min Z, max Z. Also
// the drawing limits.
struct TViewportRange {
    double MinX = -1.0, MaxX = 1.0;
    double MinY = -1.0, MaxY = 1.0;
    double MinZ = -1.0, MaxZ = 1.0;
    friend bool operator==(const TViewportRange&, const TViewportRange&) = default;
};

// One view's settings (the drawing file's view_data attributes in brackets).
struct TViewSettings {
    bool Solid = false;   // solid
    bool Axes = true;     // axes
    bool Legend = false;  // legend
    bool Grid = false;    // grid
    double GridX = 1.0;   // grid_x, world units
    double GridY = 1.0;   // grid_y
    std::uint8_t ViewType = vtIsometric;  // type
    float RotationX = -45.0f;             // rot_x, degrees
    float RotationY = 0.0f;               // rot_y
    float RotationZ = -45.0f;             // rot_z
    float Scale = 1.0f;                   // scale, 1 = 100 %
    double ShiftX = 0.0;                  // shift_x, world units
    double ShiftY = 0.0;                  // shift_y
    friend bool operator==(const TViewSettings&, const TViewSettings&) = default;
};

struct TDisplaySettings {
    TViewportsNum ViewCount = 1;  // 1, 2 or 4
    TViewportRange Range;
    std::array<TViewSettings, 4> Views;
    friend bool operator==(const TDisplaySettings&, const TDisplaySettings&) = default;
};
