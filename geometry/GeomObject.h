#pragma once
// The common base of the plane geometry objects: lines, arcs and circles, and
// 3D four-corner faces. Each keeps its defining points together with derived
// values that its constructors and editing operations compute eagerly, so
// that the rest of the system reads them directly.
#include "geometry/PointEx.h"

#include <cstdint>

class TGeomObject {
public:
    enum : uint8_t { KindLine = 0, KindArc = 1, KindCircle = 2, KindFace = 3 };

    uint8_t kind = KindLine;
    TPointEx start;   // line/arc start; face corner p1
    TPointEx end;     // line/arc end; face corner p2
    TPointEx centre;  // arc centre; face corner p0
    TPointEx point4;  // face corner p3
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // plane bounding box
    double length = 0;

    virtual ~TGeomObject() = default;

    // Same shape within the point tolerance; each kind says which points count.
    // A null object is never the same geometry.
    virtual bool IsSameGeometry(const TGeomObject* other) const = 0;

protected:
    TGeomObject() = default;
    TGeomObject(const TGeomObject&) = default;
    TGeomObject& operator=(const TGeomObject&) = default;
};
