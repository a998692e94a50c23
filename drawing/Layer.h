#pragma once
// A drawing layer: a name, the line type and colour its entities are drawn
// in, whether it is shown, and the list of the drawing's entities on it. An
// entity that joins or leaves the layer's list marks the layer dirty, which
// asks the drawing window to rebuild the layer's display list before the
// next paint.
#include "geometry/GeomEntitiesArray.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TLayer {
public:
    std::string name;
    std::uint8_t flags = 0;  // kept for the drawing files; not used by the drawing
    std::string lineTypeName;
    // The layer's own copy of its line type's OpenGL stipple.
    std::uint8_t stippleScale = 1;
    std::uint16_t stipplePattern = 0xFFFF;
    std::uint32_t color = 0xFFFFFF;  // 0x00BBGGRR
    bool visible = true;
    TGeomEntitiesArray entities{10, 0, 10};  // the drawing's entities on this layer, not owned
    // The layer's OpenGL display list at the level of detail last asked
    // for, 0 when none. detailLists holds it and the lists of the other
    // levels that views asked for (level, list), most recent first, so that
    // zooming back and forth compiles nothing. The view that made them frees
    // them; the lists die with the view's context.
    unsigned displayList = 0;
    std::vector<std::pair<int, unsigned>> detailLists;
    bool dirty = false;
};
