/*
 * Keeps an entity's ties to its layer and to the tasks that use it. Direction is held per task: a
 * task's first record decides, and ownSwap stands in when there is none, so AddOwner hands ownSwap
 * over to the record it creates. Layer changes mark the layer dirty.
 */
#include "geometry/GeomEntity.h"

#include "drawing/Layer.h"
#include "geometry/Extents.h"
#include "geometry/PointEx.h"
#include "tasks/Task.h"

#include <GL/gl.h>

#include <algorithm>

TGeomEntity::TGeomEntity(const TGeomEntity& source)
    : drawable(source.drawable), value1(source.value1), value2(source.value2), selected(source.selected),
      feed(source.feed)
{
}

TGeomEntity::~TGeomEntity()
{
    // Each deletion erases from the layer's list, so a loop over that list must not delete its
    // entities directly, and the layer must still exist here.
    if (layer) {
        layer->entities.Detach(this);
        layer->dirty = true;
        layer = nullptr;
    }
}

void TGeomEntity::JoinLayer(TLayer* target)
{
    layer = target;
    if (layer) {
        layer->entities.Add(this);
        layer->dirty = true;
    }
}

TTechCommandArrayStruct* TGeomEntity::FindOwnerStruct(const TTask* owner) const
{
    for (const auto& record : ownerCommands)
        if (record->owner == owner) return record.get();
    return nullptr;
}

TTechCommandArray* TGeomEntity::GetTechCommands(const TTask* owner) const
{
    TTechCommandArrayStruct* record = FindOwnerStruct(owner);
    return record ? &record->commands : nullptr;
}

void TGeomEntity::AddOwner(TTask* task, bool seed, double defaultFeed)
{
    if (!task) return;
    // The task says whether it keeps records on its entities; the kernel
    // knows no task kind.
    if (!task->KeepsEntityRecords()) return;
    ++useCount;
    ownerCommands.push_back(std::make_unique<TTechCommandArrayStruct>(task, ownSwap, seed, defaultFeed));
    // Cleared only after the record has taken it, so the next task to register starts unswapped.
    ownSwap = 0;
}

void TGeomEntity::RemoveOwner(const TTask* task)
{
    const auto found = std::find_if(ownerCommands.begin(), ownerCommands.end(),
                                    [&](const auto& record) { return record->owner == task; });
    if (found != ownerCommands.end()) ownerCommands.erase(found);
}

uint8_t TGeomEntity::GetSwap(const TTask* owner) const
{
    const TTechCommandArrayStruct* record = owner ? FindOwnerStruct(owner) : nullptr;
    return record ? record->swap : ownSwap;
}

void TGeomEntity::SetSwap(const TTask* owner, int swap)
{
    TTechCommandArrayStruct* record = owner ? FindOwnerStruct(owner) : nullptr;
    uint8_t& flag = record ? record->swap : ownSwap;
    if (swap == 1) {
        flag = 1;
    } else {
        // Reversing a marked entity and clearing the mark leaves this owner's running direction as
        // it was, but other records keep their flags and now run the entity the other way.
        Reverse();
        flag = 0;
    }
}

void TGeomEntity::DrawArrow(const TPointEx& p, double angleDeg, double size)
{
    glPushMatrix();
    glTranslated(p.x, p.y, p.z);
    // The turn acts before the translation, so the tip at the local origin lands on p; angle 0
    // points along +y and 90 along -x.
    glRotated(angleDeg, 0, 0, 1);
    glBegin(GL_TRIANGLES);
    glVertex3d(-4 * size, -8 * size, 0);
    glVertex3d(0, 0, 0);
    glVertex3d(4 * size, -8 * size, 0);
    glEnd();
    glPopMatrix();
}

void TGeomEntity::WidenLimits(TExtents& limits, double minX, double minY, double maxX, double maxY)
{
    // The factor depends on the sign so that the box grows outwards: a lower bound of 100 becomes
    // 95, and -100 becomes -105. A bound of 0 gets no margin.
    auto lower = [](double m) { return m >= 0 ? m * 0.95 : m * 1.05; };
    auto upper = [](double m) { return m <= 0 ? m * 0.95 : m * 1.05; };
    limits.minX = std::min(limits.minX, lower(minX));
    limits.minY = std::min(limits.minY, lower(minY));
    limits.maxX = std::max(limits.maxX, upper(maxX));
    limits.maxY = std::max(limits.maxY, upper(maxY));
}
