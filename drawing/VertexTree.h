#pragma once
// The end points of a drawing's entities: each vertex is a place in the
// plane with the entities that have an end there. Chain building finds the
// entities that meet at a point through it.
//
// Two points are one place when x and y each differ by at most the geometric
// tolerance (PointsEqual; z is ignored). A point that lies within the
// tolerance of two vertices joins them into one, so points within the
// tolerance of each other share one vertex whatever order they arrive in.
// Points are found through a hashed grid of cells four tolerances wide,
// checking only the cells that the tolerance around a point touches (one to
// four, and fewer than three on average): constant time per point on
// average.
#include "drawing/FlatHashMap.h"
#include "geometry/GeomEntitiesArray.h"
#include "geometry/PointEx.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class TGeomEntity;
class TGeomObject;

struct TVertex {
    // The entities with an end here, in the order entered; an entity whose
    // ends coincide (a full circle) is listed twice.
    TGeomEntitiesArray entities;
};

class TVertexTree {
public:
    TVertexTree();
    ~TVertexTree();
    TVertexTree(const TVertexTree&) = delete;
    TVertexTree& operator=(const TVertexTree&) = delete;

    // Enters the start and then the end point of a line or arc entity. Faces
    // have no ends that chain and are not entered.
    void AddEntity(TGeomEntity* entity);
    // The same for many in a row, in that order; faster for a large drawing.
    void AddEntities(TGeomEntity* const* entities, std::size_t count);
    // Takes the entity off the vertices it was entered at, wherever its ends
    // lie now. A vertex left without entities is dropped.
    void RemoveEntity(TGeomEntity* entity);
    // The vertex at the point within the tolerance, or null. A pointer stays
    // valid until the tree next changes.
    TVertex* FindVertex(const TPointEx& point) const;
    // Vertices that list at least one entity.
    int Count() const { return live_; }
    void Clear();
    // Exchanges the whole index with another.
    void Swap(TVertexTree& other);
    // Whether any entity is entered.
    bool Empty() const { return ends_.Size() == 0; }
    // Room for that many more entities, so that entering a large drawing
    // does not grow the tables step by step.
    void Reserve(std::size_t entities);
    // The same for the lists alone, whose room costs address space but no
    // memory until it is used: for a count that is only an estimate.
    void ReserveLists(std::size_t entities);

private:
    // A drawing of a few hundred thousand entities holds as many slots, so
    // a slot keeps only what chaining and joining need.
    struct Slot {
        TVertex vertex;     // on live roots only
        int parent;         // union-find: itself on roots
        int size = 1;       // slots in the tree, for joining
        int firstEntry = -1, lastEntry = -1;  // the tree's points, on roots only
        bool live = true;   // a root whose vertex lists entities
    };
    struct Entry {
        double x, y;
        int slot;         // -1 once the vertex was dropped
        int nextInCell;   // -1 at the end
        int nextInSlot;   // -1 at the end
    };
    // A cell's grid indices folded into one word. Two cells that happen to
    // fold alike share a chain of entries; that is harmless, as every entry
    // is compared by its own coordinates.
    using CellKey = std::uint64_t;
    struct CellHash {
        std::uint64_t operator()(CellKey cell) const { return cell; }
    };
    struct PointerHash {
        std::uint64_t operator()(const TGeomEntity* entity) const;
    };

    // The cell a coordinate lies in, along one axis; and the first and last
    // cell that a coordinate within the tolerance of v may lie in.
    static std::int64_t CellOf(double v);
    static std::pair<std::int64_t, std::int64_t> CellsNear(double v);
    static CellKey KeyOf(std::int64_t cx, std::int64_t cy);
    int Find(int slot) const;
    // Enters an entity's ends; geometry is the entity seen as a TGeomObject.
    void EnterEnds(TGeomEntity* entity, const TGeomObject* geometry);
    // The slot (a root) of the vertex at p, joining every vertex within the
    // tolerance; a new one when there is none.
    int Enter(const TPointEx& p);
    int Join(int a, int b);
    void Drop(int root);
    void AddEntry(double x, double y, int slot);
    // Rebuilds grid and slots from the live vertices once dropped points
    // outnumber the live ones.
    void Compact();

    std::vector<Slot> slots_;
    std::vector<Entry> entries_;                              // points entered
    TFlatHashMap<CellKey, int, CellHash> cells_;              // first entry of each cell
    TFlatHashMap<const TGeomEntity*, std::array<int, 2>, PointerHash> ends_;  // slots entered at
    int live_ = 0;
    int deadEntries_ = 0;
};
