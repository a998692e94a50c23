#pragma once
// An ordered list of entity pointers that does not own the entities: a
// layer's entities, a task's chain or path, the entities meeting at a vertex.
#include <vector>

class TGeomEntity;

class TGeomEntitiesArray {
public:
    TGeomEntitiesArray() = default;
    // Room for `capacity` entries; growth is the container's.
    TGeomEntitiesArray(int capacity, int lowerBound, int growBy) { items_.reserve(capacity > 0 ? capacity : 0); }

    int Count() const { return int(items_.size()); }
    TGeomEntity* operator[](int index) const { return items_[index]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Appends after the last element; false, appending nothing, when the
    // list cannot grow.
    bool Add(TGeomEntity* entity);
    // Puts the entity before the one at index (at the end for the count).
    void Insert(int index, TGeomEntity* entity);
    // Takes the pointer out, closing the gap, without deleting the entity;
    // nothing when it is not in the list. Searches from the back, where a
    // short-lived copy that just joined the list sits.
    void Detach(TGeomEntity* entity);

private:
    std::vector<TGeomEntity*> items_;
};
