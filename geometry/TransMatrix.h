#pragma once
// The 4 x 4 transformation matrix of contour rotation and block insertion.
// Row-major m[row][column]; only the upper-left 2 x 3 block is ever applied.
#include "geometry/PointEx.h"

struct TTransMatrix {
    double m[4][4];

    TTransMatrix() { SetIdentity(); }

    // 1 on the diagonal, 0 elsewhere.
    void SetIdentity();

    // Counterclockwise rotation by `angle` degrees about (cx, cy). Writes only
    // m00, m01, m02, m10, m11, m12; the others keep their values.
    void SetRotation(double cx, double cy, double angle);
};

// (m00 x + m01 y + m02, m10 x + m11 y + m12, z) as a new point.
TPointEx TransformPoint(const TPointEx& p, const TTransMatrix& M);
