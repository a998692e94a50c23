/*
 * Indexes places by the entities ending there, as a union-find forest of slots in which each live
 * root holds one vertex. A point entered becomes an entry, linked both into its grid cell's chain,
 * for look-ups, and into its root's list, for joining and dropping. ends_ remembers the slots an
 * entity was entered at, so removal needs no coordinates. Joined and dropped slots stay in place
 * until Compact renumbers them, so slot numbers from ends_ must be resolved to their root before
 * use.
 */
#include "drawing/VertexTree.h"

#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"

#include <algorithm>
#include <cmath>

TVertexTree::TVertexTree() = default;
TVertexTree::~TVertexTree() = default;

TVertexTree::CellKey TVertexTree::KeyOf(std::int64_t cx, std::int64_t cy)
{
    // CellHash passes the key on unchanged, so the bits are mixed here. Multiplying one index
    // first keeps swapped cells apart: a bare exclusive-or would give 3 for both (1,2) and (2,1).
    return MixBits(std::uint64_t(cx) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(cy));
}

std::uint64_t TVertexTree::PointerHash::operator()(const TGeomEntity* entity) const
{
    return MixBits(reinterpret_cast<std::uintptr_t>(entity));
}

namespace {

// Cells wider than the tolerance: the tolerance around a point then mostly
// stays inside one cell along an axis, and a look-up visits fewer cells.
constexpr double kCellWidth = 4 * GeomTolerance;
// A little more than the tolerance. A coordinate that PointsEqual matches
// with v lies above v - kReach and below v + kReach, so the rounded ends of
// that interval still bound it, and CellOf keeps that order.
constexpr double kReach = GeomTolerance * 1.125;

} // namespace

std::int64_t TVertexTree::CellOf(double v)
{
    // Monotonic in v.
    const double cell = std::floor(v / kCellWidth);
    // Casting a NaN to an integer is undefined. The clamp limits fit 64 bits, and so does the
    // difference of two clamped cells, at most 8e18.
    if (!(cell == cell)) return 0;  // not a number
    return std::int64_t(std::clamp(cell, -4e18, 4e18));
}

std::pair<std::int64_t, std::int64_t> TVertexTree::CellsNear(double v)
{
    // The interval is 2.25 tolerances wide against cells of 4, so ordinary coordinates touch one
    // or two cells per axis: at 2 tolerances just cell 0, at 3.5 (2.375 to 4.625) cells 0 and 1.
    return {CellOf(v - kReach), CellOf(v + kReach)};
}

int TVertexTree::Find(int slot) const
{
    while (slots_[slot].parent != slot) slot = slots_[slot].parent;
    return slot;
}

void TVertexTree::AddEntity(TGeomEntity* entity) { EnterEnds(entity, dynamic_cast<const TGeomObject*>(entity)); }

void TVertexTree::AddEntities(TGeomEntity* const* entities, std::size_t count)
{
    // Entering a large drawing waits on memory more than it computes: the
    // entity, then its ends, then the cells and the record it needs are
    // fetched a few steps before they are used.
    constexpr std::size_t kAhead = 8, kRing = 4 * kAhead;
    std::array<const TGeomObject*, kRing> geometry{};
    const auto fetch = [](const void* p) { __builtin_prefetch(p); };
    // Four stages run 8 apart: entity i is fetched, i-8 is cast, i-16 has its cells fetched and
    // i-24 is entered. The extra 24 rounds drain the last ones, and a ring of 32 outlasts the 16
    // rounds between writing a geometry pointer and its last use.
    for (std::size_t i = 0; i < count + 3 * kAhead; ++i) {
        if (i < count) {
            const char* entity = reinterpret_cast<const char*>(entities[i]);
            fetch(entity);
            fetch(entity + 64);
        }
        if (i >= kAhead && i - kAhead < count) {
            const std::size_t k = i - kAhead;
            const TGeomObject* g = dynamic_cast<const TGeomObject*>(entities[k]);
            geometry[k % kRing] = g;
            if (g) {
                fetch(&g->start);
                fetch(&g->end);
            }
        }
        if (i >= 2 * kAhead && i - 2 * kAhead < count) {
            const std::size_t k = i - 2 * kAhead;
            if (const TGeomObject* g = geometry[k % kRing]) {
                for (const TPointEx* p : {&g->start, &g->end}) {
                    const auto [x0, x1] = CellsNear(p->x);
                    const auto [y0, y1] = CellsNear(p->y);
                    if (x1 - x0 > 1 || y1 - y0 > 1) continue;  // odd coordinates: no help needed
                    for (std::int64_t cx = x0; cx <= x1; ++cx)
                        for (std::int64_t cy = y0; cy <= y1; ++cy) cells_.Prefetch(KeyOf(cx, cy));
                }
                ends_.Prefetch(entities[k]);
            }
        }
        if (i >= 3 * kAhead) {
            const std::size_t k = i - 3 * kAhead;
            EnterEnds(entities[k], geometry[k % kRing]);
        }
    }
}

void TVertexTree::EnterEnds(TGeomEntity* entity, const TGeomObject* geometry)
{
    if (!geometry || entity->GetType() == TGeomEntity::TypeFace || ends_.Find(entity)) return;
    std::array<int, 2> at{};
    at[0] = Enter(geometry->start);
    // The entity is listed before the end point is entered, while at[0] is sure to be a root:
    // entering the end may join that vertex into another, and Join then carries the entity along.
    slots_[at[0]].vertex.entities.Add(entity);
    at[1] = Enter(geometry->end);
    slots_[at[1]].vertex.entities.Add(entity);
    ends_.FindOrInsert(entity, at);
}

void TVertexTree::RemoveEntity(TGeomEntity* entity)
{
    const std::array<int, 2>* found = ends_.Find(entity);
    if (!found) return;
    const std::array<int, 2> at = *found;
    ends_.Erase(entity);
    for (int slot : at) {
        const int root = Find(slot);
        // Both ends may resolve to one vertex; if the first pass dropped it, a second Drop would
        // count live_ down twice.
        if (!slots_[root].live) continue;
        TVertex& vertex = slots_[root].vertex;
        vertex.entities.Detach(entity);
        if (vertex.entities.Count() == 0) Drop(root);
    }
    // Waits for the loop to end, as Compact renumbers the slots held in at. Dead entries must
    // outnumber live ones: of 3000, 1500 dead do nothing and 1501 start the rebuild, which spreads
    // its cost over many removals.
    if (deadEntries_ > 1024 && deadEntries_ > int(entries_.size()) - deadEntries_) Compact();
}

TVertex* TVertexTree::FindVertex(const TPointEx& point) const
{
    const auto [x0, x1] = CellsNear(point.x);
    const auto [y0, y1] = CellsNear(point.y);
    for (std::int64_t cx = x0; cx <= x1; ++cx)
        for (std::int64_t cy = y0; cy <= y1; ++cy) {
            const int* head = cells_.Find(KeyOf(cx, cy));
            for (int e = head ? *head : -1; e >= 0; e = entries_[e].nextInCell) {
                const Entry& entry = entries_[e];
                if (entry.slot >= 0 && PointsEqual(TPointEx(entry.x, entry.y, 0), point))
                    return const_cast<TVertex*>(&slots_[Find(entry.slot)].vertex);
            }
        }
    return nullptr;
}

void TVertexTree::Clear()
{
    slots_.clear();
    entries_.clear();
    cells_.Clear();
    ends_.Clear();
    live_ = 0;
    deadEntries_ = 0;
}

void TVertexTree::Swap(TVertexTree& other)
{
    std::swap(slots_, other.slots_);
    std::swap(entries_, other.entries_);
    std::swap(cells_, other.cells_);
    std::swap(ends_, other.ends_);
    std::swap(live_, other.live_);
    std::swap(deadEntries_, other.deadEntries_);
}

void TVertexTree::Reserve(std::size_t entities)
{
    ReserveLists(entities);
    cells_.Reserve(cells_.Size() + 2 * entities);
    ends_.Reserve(ends_.Size() + entities);
}

void TVertexTree::ReserveLists(std::size_t entities)
{
    // Between one vertex per entity (chained ends) and two (loose lines).
    slots_.reserve(slots_.size() + 2 * entities);
    entries_.reserve(entries_.size() + 2 * entities);
}

int TVertexTree::Enter(const TPointEx& p)
{
    const auto [x0, x1] = CellsNear(p.x);
    const auto [y0, y1] = CellsNear(p.y);
    int root = -1;
    bool sameEntry = false;  // the point itself is entered already
    for (std::int64_t cx = x0; cx <= x1; ++cx)
        for (std::int64_t cy = y0; cy <= y1; ++cy) {
            const int* head = cells_.Find(KeyOf(cx, cy));
            for (int e = head ? *head : -1; e >= 0; e = entries_[e].nextInCell) {
                const Entry& entry = entries_[e];
                if (entry.slot < 0 || !PointsEqual(TPointEx(entry.x, entry.y, 0), p)) continue;
                const int other = Find(entry.slot);
                // Join relinks only the slot lists, so this walk along the cell chain stays valid.
                // With vertices at 0 and 1.5 tolerances along x, a point at 0.75 matches both and
                // merges them.
                root = root < 0 ? other : root == other ? root : Join(root, other);
                sameEntry = sameEntry || (entry.x == p.x && entry.y == p.y);
            }
        }
    if (root < 0) {
        root = int(slots_.size());
        slots_.push_back({TVertex{TGeomEntitiesArray(2, 0, 2)}, root});
        ++live_;
    }
    // A near match still gets its own entry, since later points are measured against it: with 0,
    // 0.8 and 1.6 tolerances entered in turn, the third joins only through the second. An exact
    // repeat adds nothing.
    if (!sameEntry) AddEntry(p.x, p.y, root);
    return root;
}

int TVertexTree::Join(int a, int b)
{
    if (slots_[a].size < slots_[b].size) std::swap(a, b);
    Slot& keep = slots_[a];
    Slot& gone = slots_[b];
    for (TGeomEntity* entity : gone.vertex.entities) keep.vertex.entities.Add(entity);
    // The points of both now find the kept vertex.
    entries_[keep.lastEntry].nextInSlot = gone.firstEntry;
    keep.lastEntry = gone.lastEntry;
    keep.size += gone.size;
    gone.vertex = TVertex();
    gone.firstEntry = gone.lastEntry = -1;
    gone.live = false;
    gone.parent = a;
    --live_;
    return a;
}

void TVertexTree::Drop(int root)
{
    Slot& slot = slots_[root];
    // The entries stay linked in their cells, whose chains run one way; -1 makes look-ups pass
    // over them until Compact.
    for (int e = slot.firstEntry; e >= 0; e = entries_[e].nextInSlot) {
        entries_[e].slot = -1;
        ++deadEntries_;
    }
    slot.vertex = TVertex();
    slot.firstEntry = slot.lastEntry = -1;
    slot.live = false;
    --live_;
}

void TVertexTree::AddEntry(double x, double y, int slot)
{
    const int index = int(entries_.size());
    int& head = cells_.FindOrInsert(KeyOf(CellOf(x), CellOf(y)), -1);
    entries_.push_back({x, y, slot, head, -1});
    head = index;
    Slot& owner = slots_[slot];
    if (owner.lastEntry >= 0)
        entries_[owner.lastEntry].nextInSlot = index;
    else
        owner.firstEntry = index;
    owner.lastEntry = index;
}

void TVertexTree::Compact()
{
    std::vector<Slot> oldSlots = std::move(slots_);
    const std::vector<Entry> oldEntries = std::move(entries_);
    slots_.clear();
    entries_.clear();
    cells_.Clear();
    std::vector<int> renumbered(oldSlots.size(), -1);
    for (std::size_t s = 0; s < oldSlots.size(); ++s) {
        Slot& old = oldSlots[s];
        // Skips joined and dropped slots, which keep -1. If 1 was joined into 0, 2 was dropped and
        // 3 is live, renumbered is 0, -1, -1, 1, and an end entered at 1 resolves through 0 to 0.
        if (!old.live) continue;
        const int slot = int(slots_.size());
        renumbered[s] = slot;
        slots_.push_back({std::move(old.vertex), slot});
        for (int e = old.firstEntry; e >= 0; e = oldEntries[e].nextInSlot)
            AddEntry(oldEntries[e].x, oldEntries[e].y, slot);
    }
    // Ends entered at slots since joined resolve through their old roots.
    auto oldRoot = [&](int s) {
        while (oldSlots[s].parent != s) s = oldSlots[s].parent;
        return s;
    };
    // An entity still in ends_ keeps its vertices live, so no end maps to -1; that is why
    // RemoveEntity erases the entity before it gets here.
    ends_.ForEach([&](const TGeomEntity*, std::array<int, 2>& at) {
        for (int& s : at) s = renumbered[oldRoot(s)];
    });
    deadEntries_ = 0;
}
