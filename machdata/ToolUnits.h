#pragma once
// The tools database holds tool sizes in millimetres; a drawing's program
// reads every length in the drawing's unit.

// A size from the tools database in the unit of a drawing (units 0
// millimetres, 1 inches).
inline double ToolSizeInUnits(double millimetres, int units) { return units != 0 ? millimetres / 25.4 : millimetres; }
