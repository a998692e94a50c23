#pragma once
// A 3D surface of a drawing made of face entities. The drawing owns the
// faces like its other entities; the mesh lists them.
#include "geometry/GeomEntitiesArray.h"

class TMesh {
public:
    virtual ~TMesh() = default;

    TGeomEntitiesArray faces;  // not owned
};
