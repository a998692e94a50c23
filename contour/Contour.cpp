#include "contour/Contour.h"

#include "drawing/DrawDocument.h"
#include "drawing/VertexTree.h"
#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"
#include "langdef/LangDefFile.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

TContour::TContour(std::string name, std::string description, const TLangDefFile* langDef, TDrawDocument* drawing)
    : TTask(std::move(name), std::move(description), langDef, UnitsOf(drawing)),
      drawing(drawing),
      persistent(!this->name.empty())
{
    kind = KindContour;
    for (TAutoApproachData* record : {&autoApproach, &autoEscape}) {
        record->z_feed = record->feed = defaultFeed;
        if (drawing) record->z_safe = drawing->SafetyLevel;
    }
    // The compensation takes the tool's own offset number from the tools
    // database at translation: offset 0, the register that is always empty,
    // would cut on the drawn line. A file's own number replaces this.
    autoApproach.offset_num = -1;
}

TContour::~TContour()
{
    // Only a contour that put records on its entities touches them: the
    // entities of a working contour may be gone by now.
    if (!entitiesRegistered && !holdsRecords_) return;
    for (TGeomEntity* entity : elements)
        if (Unregister(entity)) entity->ownSwap = 0;
}

int TContour::GetToolNumber() const { return autoApproach.tool_num; }

int TContour::GetOutputCount() const
{
    const int count = elements.Count();
    if (depth <= 0 || depthPerPass <= 0 || count == 0) return count;
    const double passes = std::ceil(depth / depthPerPass);
    const double limit = double(std::numeric_limits<int>::max() / count);
    return count * int(passes < limit ? passes : limit);
}

// Picking adds with connect false and noOwner true, the automatic selection
// with connect and noOwner true, the offset with quiet set and noOwner false.
bool TContour::AddEntity(TGeomEntity* entity, bool connect, bool quiet, bool noOwner)
{
    if (!entity) return false;
    if (Contains(entity)) {
        // A second click on an entity of the drawing's selection deselects it.
        if (!persistent && !connect)
            TakeOff(entity);
        else if (!quiet)
            Warn(201);
        return false;
    }
    // A named contour, and any automatic selection, is a chain: what runs
    // nowhere or runs again where the chain runs already is passed over (a
    // click takes every element under it).
    if ((persistent || connect) && !Takes(entity)) return false;
    // A chain must stay connected: the new entity follows the last one (the
    // first two may both turn round).
    const int count = elements.Count();
    if ((persistent || connect) && count > 0 &&
        !TGeomEntity::CheckConnection(elements[count - 1], entity, 1, count == 1, this)) {
        Warn(202);
        return false;
    }
    elements.Add(entity);
    members_.insert(entity);
    if (!noOwner && persistent) {
        entity->AddOwner(this, true, defaultFeed);
        holdsRecords_ = true;
    }
    if (!quiet && drawing && drawing->Host()) drawing->Host()->ShowEntity(entity);
    return true;
}

bool TContour::SelectNextEntity(const TVertexTree& tree, bool quiet)
{
    const int count = elements.Count();
    if (count < 2) {
        Warn(212);
        return false;
    }
    // The selection has no order of its own: its last two entities must
    // connect, which also orients them.
    if (!persistent && !TGeomEntity::CheckConnection(elements[count - 2], elements[count - 1], 1, true, this)) {
        Warn(213);
        return false;
    }
    TGeomEntity* last = elements[count - 1];
    const auto* geometry = dynamic_cast<const TGeomObject*>(last);
    const TVertex* vertex = nullptr;
    if (geometry) vertex = tree.FindVertex(last->GetSwap(this) ? geometry->start : geometry->end);
    // What cannot be seen cannot be picked, and is not taken here either.
    // A copy of another candidate is no choice of its own: the first of them
    // stands for all.
    std::vector<TGeomEntity*> candidates;
    const auto copyOfCandidate = [&](const TGeomEntity* entity) {
        const auto* g = dynamic_cast<const TGeomObject*>(entity);
        for (const TGeomEntity* candidate : candidates)
            if (candidate == entity || g->IsCopyOf(dynamic_cast<const TGeomObject*>(candidate))) return true;
        return false;
    };
    if (vertex)
        for (TGeomEntity* entity : vertex->entities)
            if (IsEntityShown(*entity) && Takes(entity) && !copyOfCandidate(entity)) candidates.push_back(entity);
    if (candidates.empty()) {
        if (!quiet) Warn(205);
        return false;
    }
    if (candidates.size() == 1) return AddEntity(candidates.front(), true, quiet, true);
    TDrawingHost* host = drawing ? drawing->Host() : nullptr;
    const int chosen = host ? host->ChooseNextEntity(candidates) : -1;
    if (chosen < 0 || std::size_t(chosen) >= candidates.size()) return false;
    return AddEntity(candidates[std::size_t(chosen)], true, quiet, true);
}

bool TContour::Takes(const TGeomEntity* entity) const
{
    const auto* geometry = dynamic_cast<const TGeomObject*>(entity);
    return geometry && !geometry->HasNoLength() && !Contains(entity) && !HoldsCopyOf(*entity);
}

bool TContour::HoldsCopyOf(const TGeomEntity& entity) const
{
    const auto& geometry = dynamic_cast<const TGeomObject&>(entity);
    const auto copy = [&](const TGeomEntity* held) {
        return held != &entity && geometry.IsCopyOf(dynamic_cast<const TGeomObject*>(held));
    };
    // A copy starts or ends where the entity starts, so the drawing's end
    // point index lists it there; a whole turn may start anywhere on its
    // circle.
    const auto* arc = dynamic_cast<const TArcObject*>(&entity);
    const TVertex* vertex = drawing && !(arc && arc->IsWholeTurn()) ? drawing->FindVertex(geometry.start) : nullptr;
    if (!vertex) return std::any_of(elements.begin(), elements.end(), copy);
    return std::any_of(vertex->entities.begin(), vertex->entities.end(),
                       [&](const TGeomEntity* listed) { return Contains(listed) && copy(listed); });
}

void TContour::RemoveLastEntity()
{
    if (elements.Count() == 0) {
        Warn(206);
        return;
    }
    TakeOff(elements[elements.Count() - 1]);
}

void TContour::ClearEntities(bool resetOwnSwap)
{
    for (TGeomEntity* entity : elements) {
        Unregister(entity);
        if (resetOwnSwap) entity->ownSwap = 0;
    }
    elements = TGeomEntitiesArray();
    members_.clear();
}

void TContour::AppendEntity(TGeomEntity* entity)
{
    if (!entity || Contains(entity)) return;
    elements.Add(entity);
    members_.insert(entity);
}

void TContour::InsertEntity(int index, TGeomEntity* entity)
{
    if (!entity || Contains(entity)) return;
    elements.Insert(index, entity);
    members_.insert(entity);
    if (entitiesRegistered && persistent) {
        entity->AddOwner(this, true, defaultFeed);
        holdsRecords_ = true;
    }
}

void TContour::DetachEntities(const std::unordered_set<const TGeomEntity*>& gone)
{
    TGeomEntitiesArray kept(elements.Count(), 0, 10);
    for (TGeomEntity* entity : elements) {
        if (gone.count(entity))
            members_.erase(entity);
        else
            kept.Add(entity);
    }
    elements = std::move(kept);
}

void TContour::RegisterEntities()
{
    for (TGeomEntity* entity : elements)
        if (!entity->FindOwnerStruct(this)) entity->AddOwner(this, true, defaultFeed);
    holdsRecords_ = holdsRecords_ || persistent;
    entitiesRegistered = true;
}

bool TContour::IsConnected(bool closed)
{
    const int count = elements.Count();
    if (count == 0) return false;
    for (int i = 0; i + 1 < count; ++i)
        if (!TGeomEntity::CheckConnection(elements[i], elements[i + 1], 1, i == 0, this)) return false;
    if (closed && (count == 1 || !TGeomEntity::CheckConnection(elements[0], elements[count - 1], 0, false, this)))
        return false;
    return true;
}

bool TContour::IsClosed()
{
    const int count = elements.Count();
    return count > 2 && TGeomEntity::CheckConnection(elements[count - 1], elements[0], 0, false, this);
}

bool TContour::IsEqual(const TContour& other) const
{
    if (elements.Count() != other.elements.Count()) return false;
    for (int i = 0; i < elements.Count(); ++i)
        if (!elements[i]->IsEqual(other.elements[i])) return false;
    return true;
}

void TContour::Assign(const TContour& source, bool copyFlag)
{
    if (&source == this) return;
    pocketMember = source.pocketMember;
    entitiesRegistered = source.entitiesRegistered;
    TTask::Assign(source, copyFlag);
    // A working copy of a named contour counts as a user of the entities
    // while it exists, and gives the counts back when it goes.
    persistent = source.persistent;
    depth = source.depth;
    depthPerPass = source.depthPerPass;
    drawing = source.drawing;
    defaultFeed = source.defaultFeed;
    AssignEntities(source, true);
    AssignManualApproach(source);
    AssignManualEscape(source);
    AssignAutoApproach(source);
    AssignAutoEscape(source);
}

void TContour::AssignEntities(const TContour& source, bool withOwners)
{
    if (&source == this) return;
    ClearEntities(false);
    for (TGeomEntity* entity : source.elements) {
        // The copy runs each entity the source's way, with its own copy of
        // the source's commands. An entity the source never registered on
        // gets no record.
        if (const TTechCommandArrayStruct* record = withOwners ? entity->FindOwnerStruct(&source) : nullptr) {
            entity->ownerCommands.push_back(std::make_unique<TTechCommandArrayStruct>(this, record->swap, record->commands));
            ++entity->useCount;
            holdsRecords_ = true;
        }
        elements.Add(entity);
        members_.insert(entity);
    }
    // Each contour keeps its own cross points, so none is freed twice.
    crossPoints = source.crossPoints;
}

void TContour::AssignManualApproach(const TContour& source) { manualApproach = source.manualApproach; }

void TContour::AssignManualEscape(const TContour& source) { manualEscape = source.manualEscape; }

void TContour::AssignAutoApproach(const TContour& source)
{
    autoApproach = source.autoApproach;
    CalcApproach();
}

void TContour::AssignAutoEscape(const TContour& source)
{
    autoEscape = source.autoEscape;
    CalcEscape();
}

bool TContour::Unregister(TGeomEntity* entity)
{
    if (!entity->FindOwnerStruct(this)) return false;
    entity->RemoveOwner(this);
    --entity->useCount;
    return true;
}

void TContour::TakeOff(TGeomEntity* entity)
{
    elements.Detach(entity);
    members_.erase(entity);
    Unregister(entity);
    entity->ownSwap = 0;
}

void TContour::Warn(int message) const
{
    platform::ShowMessage(platform::LoadStr(message), {}, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}
