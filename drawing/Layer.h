#pragma once
// A drawing layer: what its entities need of it so far. An entity that joins
// or leaves the layer's list marks the layer dirty, which asks the drawing
// window to rebuild the layer's display list before the next paint.
#include "geometry/GeomEntitiesArray.h"

class TLayer {
public:
    TGeomEntitiesArray entities{10, 0, 10};  // the drawing's entities on this layer, not owned
    bool dirty = false;
};
