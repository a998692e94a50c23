#pragma once
// Points and directions in the plane that the procedure builders work in.
#include "tasks/CalcException.h"

namespace Plenwork {

struct TVec2 {
    double x = 0, y = 0;
};

inline TVec2 operator+(TVec2 a, TVec2 b) { return {a.x + b.x, a.y + b.y}; }
inline TVec2 operator-(TVec2 a, TVec2 b) { return {a.x - b.x, a.y - b.y}; }
inline TVec2 operator*(double k, TVec2 a) { return {k * a.x, k * a.y}; }
// The unit vector at angle (radians).
inline TVec2 Direction(double angle) { return {calc::Cos(angle), calc::Sin(angle)}; }
// from + distance along angle.
inline TVec2 Along(TVec2 from, double distance, double angle) { return from + distance * Direction(angle); }

} // namespace Plenwork
