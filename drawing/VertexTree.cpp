#include "drawing/VertexTree.h"

#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"

#include <algorithm>
#include <cmath>

TVertexTree::TVertexTree() = default;
TVertexTree::~TVertexTree() = default;

std::size_t TVertexTree::CellHash::operator()(const CellKey& cell) const
{
    // splitmix64 of the two indices: neighbouring cells spread over the table.
    std::uint64_t z = std::uint64_t(cell.first) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(cell.second);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return std::size_t(z ^ (z >> 31));
}

TVertexTree::CellKey TVertexTree::CellOf(double x, double y)
{
    auto index = [](double v) {
        const double cell = std::floor(v / GeomTolerance);
        if (!(cell == cell)) return std::int64_t(0);  // not a number
        return std::int64_t(std::clamp(cell, -4e18, 4e18));
    };
    return {index(x), index(y)};
}

int TVertexTree::Find(int slot) const
{
    while (slots_[slot].parent != slot) slot = slots_[slot].parent;
    return slot;
}

void TVertexTree::AddEntity(TGeomEntity* entity)
{
    const auto* geometry = dynamic_cast<const TGeomObject*>(entity);
    if (!geometry || entity->GetType() == TGeomEntity::TypeFace || ends_.count(entity)) return;
    std::array<int, 2> at{};
    at[0] = Enter(geometry->start);
    slots_[at[0]].vertex->entities.Add(entity);
    at[1] = Enter(geometry->end);
    slots_[at[1]].vertex->entities.Add(entity);
    ends_.emplace(entity, at);
}

void TVertexTree::RemoveEntity(TGeomEntity* entity)
{
    const auto found = ends_.find(entity);
    if (found == ends_.end()) return;
    for (int slot : found->second) {
        const int root = Find(slot);
        TVertex* vertex = slots_[root].vertex.get();
        if (!vertex) continue;
        vertex->entities.Detach(entity);
        if (vertex->entities.Count() == 0) Drop(root);
    }
    ends_.erase(found);
    if (deadEntries_ > 1024 && deadEntries_ > int(entries_.size()) - deadEntries_) Compact();
}

TVertex* TVertexTree::FindVertex(const TPointEx& point) const
{
    const auto [cx, cy] = CellOf(point.x, point.y);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            const auto cell = cells_.find({cx + dx, cy + dy});
            if (cell == cells_.end()) continue;
            for (int e = cell->second; e >= 0; e = entries_[e].next) {
                const Entry& entry = entries_[e];
                if (entry.slot >= 0 && PointsEqual(TPointEx(entry.x, entry.y, 0), point))
                    return slots_[Find(entry.slot)].vertex.get();
            }
        }
    return nullptr;
}

void TVertexTree::Clear()
{
    slots_.clear();
    entries_.clear();
    cells_.clear();
    ends_.clear();
    live_ = 0;
    deadEntries_ = 0;
}

int TVertexTree::Enter(const TPointEx& p)
{
    const auto [cx, cy] = CellOf(p.x, p.y);
    int root = -1;
    bool sameEntry = false;  // the point itself is entered already
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            const auto cell = cells_.find({cx + dx, cy + dy});
            if (cell == cells_.end()) continue;
            for (int e = cell->second; e >= 0; e = entries_[e].next) {
                const Entry& entry = entries_[e];
                if (entry.slot < 0 || !PointsEqual(TPointEx(entry.x, entry.y, 0), p)) continue;
                const int other = Find(entry.slot);
                root = root < 0 ? other : root == other ? root : Join(root, other);
                sameEntry = sameEntry || (entry.x == p.x && entry.y == p.y);
            }
        }
    if (root < 0) {
        root = int(slots_.size());
        slots_.push_back({std::make_unique<TVertex>(), root, 1, {}});
        slots_[root].vertex->point = TPointEx::CoordinatesOf(p);
        ++live_;
    }
    if (!sameEntry) AddEntry(p, root);
    return root;
}

int TVertexTree::Join(int a, int b)
{
    if (slots_[a].size < slots_[b].size) std::swap(a, b);
    Slot& keep = slots_[a];
    Slot& gone = slots_[b];
    for (TGeomEntity* entity : gone.vertex->entities) keep.vertex->entities.Add(entity);
    keep.entries.insert(keep.entries.end(), gone.entries.begin(), gone.entries.end());
    keep.size += gone.size;
    gone.entries.clear();
    gone.vertex.reset();
    gone.parent = a;
    --live_;
    return a;
}

void TVertexTree::Drop(int root)
{
    Slot& slot = slots_[root];
    for (int e : slot.entries) entries_[e].slot = -1;
    deadEntries_ += int(slot.entries.size());
    slot.entries.clear();
    slot.vertex.reset();
    --live_;
}

void TVertexTree::AddEntry(const TPointEx& p, int slot)
{
    const int index = int(entries_.size());
    int& head = cells_.try_emplace(CellOf(p.x, p.y), -1).first->second;
    entries_.push_back({p.x, p.y, slot, head});
    head = index;
    slots_[slot].entries.push_back(index);
}

void TVertexTree::Compact()
{
    std::vector<Slot> oldSlots = std::move(slots_);
    std::vector<Entry> oldEntries = std::move(entries_);
    slots_.clear();
    entries_.clear();
    cells_.clear();
    std::vector<int> renumbered(oldSlots.size(), -1);
    for (std::size_t s = 0; s < oldSlots.size(); ++s) {
        Slot& old = oldSlots[s];
        if (!old.vertex) continue;
        const int slot = int(slots_.size());
        renumbered[s] = slot;
        slots_.push_back({std::move(old.vertex), slot, 1, {}});
        for (int e : old.entries) AddEntry(TPointEx(oldEntries[e].x, oldEntries[e].y, 0), slot);
    }
    // Ends entered at slots since joined resolve through their old roots.
    auto oldRoot = [&](int s) {
        while (oldSlots[s].parent != s) s = oldSlots[s].parent;
        return s;
    };
    for (auto& [entity, at] : ends_)
        for (int& s : at) s = renumbered[oldRoot(s)];
    deadEntries_ = 0;
}
