/*
 * Fills rotation matrices and applies their planar part to points, passing z through unchanged.
 */
#include "geometry/TransMatrix.h"

#include <cmath>

void TTransMatrix::SetIdentity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1 : 0;
}

void TTransMatrix::SetRotation(double cx, double cy, double angle)
{
    const double r = Pi * angle / 180;
    const double cs = std::cos(r), sn = std::sin(r);
    m[0][0] = cs;
    m[0][1] = -sn;
    m[1][0] = sn;
    m[1][1] = cs;
    // This offset keeps the centre fixed: 90 degrees about (1, 0) gives m02 = 1, m12 = -1, so (2,
    // 0) lands on (1, 1).
    m[0][2] = cx - cx * cs + cy * sn;
    m[1][2] = cy - cx * sn - cy * cs;
}

TPointEx TransformPoint(const TPointEx& p, const TTransMatrix& M)
{
    return {M.m[0][0] * p.x + M.m[0][1] * p.y + M.m[0][2], M.m[1][0] * p.x + M.m[1][1] * p.y + M.m[1][2], p.z};
}
