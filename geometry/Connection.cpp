// Whether two entities can follow each other in a contour, and orienting
// them so that they do.
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"

namespace {

// A copy of a line or arc entity as stored, or null for anything else.
std::unique_ptr<TGeomEntity> PlainCopy(const TGeomEntity& entity)
{
    if (const auto* line = dynamic_cast<const TLineEntity*>(&entity)) return std::make_unique<TLineEntity>(*line);
    if (const auto* arc = dynamic_cast<const TArcEntity*>(&entity)) return std::make_unique<TArcEntity>(*arc);
    return nullptr;
}

std::unique_ptr<TGeomEntity> WorkingCopy(const TGeomEntity& entity, int mode, const TTask* owner)
{
    if (mode == 2) return PlainCopy(entity);
    if (entity.GetType() == TGeomEntity::TypeFace) return nullptr;
    return entity.Clone(owner);
}

} // namespace

bool TGeomEntity::CheckConnection(TGeomEntity* a, TGeomEntity* b, int mode, bool flipFirst, const TTask* owner)
{
    if (!a || !b) return false;
    // Copies join their source's layer and leave it when destroyed; b's copy
    // goes first, so each leaves from the back of the layer's list.
    const std::unique_ptr<TGeomEntity> copyA = WorkingCopy(*a, mode, owner);
    const std::unique_ptr<TGeomEntity> copyB = WorkingCopy(*b, mode, owner);
    const auto* ga = dynamic_cast<const TGeomObject*>(copyA.get());
    const auto* gb = dynamic_cast<const TGeomObject*>(copyB.get());
    if (!ga || !gb) return false;

    if (PointsEqual(ga->end, gb->start)) return true;
    if (mode == 0)
        return PointsEqual(ga->start, gb->start) || PointsEqual(ga->start, gb->end) || PointsEqual(ga->end, gb->end);
    if (PointsEqual(ga->start, gb->start)) {
        if (flipFirst) a->SetSwap(owner, mode);
        return true;
    }
    if (PointsEqual(ga->start, gb->end)) {
        if (flipFirst) a->SetSwap(owner, mode);
        b->SetSwap(owner, mode);
        return true;
    }
    if (PointsEqual(ga->end, gb->end)) {
        b->SetSwap(owner, mode);
        return true;
    }
    return false;
}
