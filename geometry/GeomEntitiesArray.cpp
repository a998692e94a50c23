/*
 * Edits an ordered list of borrowed entity pointers, in which duplicates may stand.
 */
#include "geometry/GeomEntitiesArray.h"

#include <algorithm>
#include <new>

bool TGeomEntitiesArray::Add(TGeomEntity* entity)
{
    try {
        items_.push_back(entity);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void TGeomEntitiesArray::Detach(TGeomEntity* entity)
{
    const auto found = std::find(items_.rbegin(), items_.rend(), entity);
    // Stepping once before base() gives the forward iterator of the found element itself; base()
    // alone points one past it.
    if (found != items_.rend()) items_.erase(std::next(found).base());
}

void TGeomEntitiesArray::Insert(int index, TGeomEntity* entity)
{
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, entity);
}
