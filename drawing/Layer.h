#pragma once
// A drawing layer: a name, the line type and colour its entities are drawn
// in, whether it is shown, and the list of the drawing's entities on it. An
// entity that joins or leaves the layer's list marks the layer dirty, which
// asks the drawing window to rebuild the layer's display list before the
// next paint.
#include "geometry/GeomEntitiesArray.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TGeomEntity;

// Entities of a layer that lie close together, with the box that holds all
// they draw and their display lists per level of detail (level, list), most
// recent first, so that zooming back and forth compiles nothing.
struct TLayerPiece {
    std::vector<TGeomEntity*> entities;
    double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
    std::vector<std::pair<int, unsigned>> lists;
    // The list that the view being painted draws; 0 when the piece lies
    // outside the view.
    unsigned shown = 0;
};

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
    // The layer's OpenGL display lists, made by the drawing window: its
    // entities in pieces by where they lie, each piece with its lists of the
    // levels of detail that views asked for. displayList is the first
    // piece's list of the level last asked for, 0 when none. The view that
    // made the lists frees them; they die with the view's context.
    unsigned displayList = 0;
    std::vector<TLayerPiece> pieces;
    bool dirty = false;

    // Every list name the layer holds, each once.
    std::vector<unsigned> DisplayLists() const
    {
        std::vector<unsigned> names;
        if (displayList) names.push_back(displayList);
        for (const TLayerPiece& piece : pieces)
            for (const auto& item : piece.lists)
                if (std::find(names.begin(), names.end(), item.second) == names.end()) names.push_back(item.second);
        return names;
    }
    // The layer holds no lists any more (whoever holds the names frees them).
    void ForgetDisplayLists()
    {
        displayList = 0;
        pieces.clear();
    }
};
