/*
 * Stores a four-cornered face in the point fields of the geometry base and gives it a normal,
 * either computed or supplied.
 */
#include "geometry/FaceObject.h"

TFaceObject::TFaceObject(const TPointEx& p0, const TPointEx& p1, const TPointEx& p2, const TPointEx& p3)
{
    kind = KindFace;
    normal = TPointEx(0, 0, 0);
    centre = p0;
    start = p1;
    end = p2;
    point4 = p3;
    CalcNormal();
}

TFaceObject::TFaceObject(const double corners[4][3], const double givenNormal[3])
{
    kind = KindFace;
    auto corner = [&](int i) { return TPointEx(corners[i][0], corners[i][1], corners[i][2]); };
    centre = corner(0);
    start = corner(1);
    point4 = corner(2);
    end = corner(3);
    normal = TPointEx(givenNormal[0], givenNormal[1], givenNormal[2]);
}

// Needs centre, start and end filled in first. Corners (0,0,0), (1,0,0), (1,1,0) give (0,0,1), so
// the normal points to the side from which they run counterclockwise.
void TFaceObject::CalcNormal()
{
    const TPointEx u = centre - start, w = start - end;
    const TPointEx n(u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x);
    const double len = TPointEx::Length(n);
    normal = len > 0 ? n / len : TPointEx(0, 0, 0);
}

bool TFaceObject::IsSameGeometry(const TGeomObject* other) const
{
    if (!other || other->kind != KindFace) return false;
    return PointsEqual(centre, other->centre) && PointsEqual(start, other->start) && PointsEqual(end, other->end)
        && PointsEqual(point4, other->point4);
}
