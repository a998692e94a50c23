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
    // A copy of the other: the same curve, run either way (a doubled
    // element of a drawing).
    virtual bool IsCopyOf(const TGeomObject* other) const { return IsSameGeometry(other); }
    // Whether it runs nowhere in the plane: its ends are one point within
    // the tolerance and it does not go round (a circle has a length).
    virtual bool HasNoLength() const { return false; }

protected:
    TGeomObject() = default;
    TGeomObject(const TGeomObject&) = default;
    TGeomObject& operator=(const TGeomObject&) = default;
};
