#pragma once
// A 3D four-corner face (a mesh face of an imported drawing). The corners
// live in the base's point fields: p0 in centre, p1 in start, p2 in end,
// p3 in point4.
#include "geometry/GeomObject.h"

class TFaceObject : public TGeomObject {
public:
    TPointEx normal;   // a vector
    int32_t reserved = 0;

    // The corners in their fields; the normal from the first three corners.
    TFaceObject(const TPointEx& p0, const TPointEx& p1, const TPointEx& p2, const TPointEx& p3);
    // Corner triples 1, 2, 3, 4 go to p0, p1, p3, p2 (the mesh reader's
    // order); the normal is taken as given.
    TFaceObject(const double corners[4][3], const double givenNormal[3]);

    const TPointEx& P0() const { return centre; }
    const TPointEx& P1() const { return start; }
    const TPointEx& P2() const { return end; }
    const TPointEx& P3() const { return point4; }

    // (p0 - p1) x (p1 - p2), unit length. Collinear first corners have no
    // plane to speak of and get the zero vector.
    void CalcNormal();

    // Corner by corner in this order only, x and y within the tolerance.
    bool IsSameGeometry(const TGeomObject* other) const override;
};
