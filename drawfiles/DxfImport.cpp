#include "drawfiles/DxfImport.h"

#include "drawfiles/DxfGroupReader.h"
#include "drawing/DrawDocument.h"
#include "drawing/VertexTreeBuilder.h"
#include "geometry/FaceObject.h"
#include "geometry/GeomEntity.h"
#include "platform/TextUtil.h"
#include "tasks/Mesh.h"

#include <algorithm>

namespace {

// Fewer bytes than a short LINE record takes with its groups: a file rarely
// holds more entities than its size over this.
constexpr std::uint64_t kFewestBytesPerEntity = 64;
// Entities of a plain drawing take about this much and more. Room in the
// end-point index's hash tables for the file size over this costs at most
// about 0.6 times the file's size in memory, what a drawing that dense needs.
constexpr std::uint64_t kLikelyBytesPerEntity = 256;

} // namespace

TDxfImport::TDxfImport(const TDrawDocument& drawing, std::uint64_t fileBytes) : drawing_(drawing)
{
    for (const auto& layer : drawing.Layers) layersByName_.emplace(layer->name, layer.get());
    const auto most = std::size_t(std::min<std::uint64_t>(fileBytes / kFewestBytesPerEntity, kMaxEntities));
    const auto likely = std::size_t(std::min<std::uint64_t>(fileBytes / kLikelyBytesPerEntity, kMaxEntities));
    if (drawing.VertexTree().Empty()) ends_ = std::make_unique<TVertexTreeBuilder>(most, likely);
    // Room that is not used costs address space only.
    entities_.reserve(most);
}

TDxfImport::~TDxfImport()
{
    // The builder's worker reads the entities: it stops before they go.
    ends_.reset();
}

void TDxfImport::CountEntity(int line, std::int64_t count)
{
    if (count > kMaxEntities - entitiesMade_)
        throw TDxfError(line, platform::Format("Line %d: the drawing would hold more than %lld entities.", line,
                                               (long long)kMaxEntities));
    entitiesMade_ += count;
}

void TDxfImport::AddLineType(std::unique_ptr<TLineTypeStruct> lineType) { lineTypes_.push_back(std::move(lineType)); }

const TLineTypeStruct* TDxfImport::FindLineType(std::string_view name) const
{
    for (const auto* list : {&drawing_.LineTypes, &lineTypes_})
        for (const auto& lineType : *list)
            if (lineType->name == name) return lineType.get();
    return nullptr;
}

void TDxfImport::AddLayer(std::unique_ptr<TLayer> layer)
{
    layersByName_.emplace(layer->name, layer.get());
    layers_.push_back(std::move(layer));
}

TLayer* TDxfImport::FindLayer(std::string_view name) const
{
    const auto found = layersByName_.find(name);
    return found == layersByName_.end() ? nullptr : found->second;
}

TLayer* TDxfImport::LayerFor(std::string_view name)
{
    if (TLayer* layer = FindLayer(name)) return layer;
    auto layer = std::make_unique<TLayer>();
    layer->name = std::string(name);
    layer->lineTypeName = "Continuous";
    TLayer* made = layer.get();
    AddLayer(std::move(layer));
    return made;
}

void TDxfImport::AddStandardTables()
{
    if (!FindLineType("Continuous")) {
        auto lineType = std::make_unique<TLineTypeStruct>();
        lineType->name = "Continuous";
        lineType->description = "Continuous";
        lineType->scale = 1;
        lineType->pattern = 0xFFFF;
        AddLineType(std::move(lineType));
    }
    if (!FindLayer("0")) {
        auto layer = std::make_unique<TLayer>();
        layer->name = "0";
        layer->lineTypeName = "Continuous";
        AddLayer(std::move(layer));
    }
}

void TDxfImport::Add(std::unique_ptr<TGeomEntity> entity, TLayer* layer)
{
    const auto* face =
        entity->GetType() == TGeomEntity::TypeFace ? dynamic_cast<const TFaceObject*>(entity.get()) : nullptr;
    if (face) {
        // Faces do not widen a drawing's limits by themselves; a drawing
        // of faces alone would open on a view that misses them.
        for (const TPointEx* p : {&face->P0(), &face->P1(), &face->P2(), &face->P3()}) {
            extents_.minX = std::min(extents_.minX, p->x);
            extents_.maxX = std::max(extents_.maxX, p->x);
            extents_.minY = std::min(extents_.minY, p->y);
            extents_.maxY = std::max(extents_.maxY, p->y);
            extents_.minZ = std::min(extents_.minZ, p->z);
            extents_.maxZ = std::max(extents_.maxZ, p->z);
        }
    } else {
        entity->GetLimits(extents_);
    }
    entities_.push_back({std::move(entity), layer});
    if (ends_) ends_->Add(entities_.back().entity.get());
}

void TDxfImport::AddText(std::unique_ptr<TTextString> text) { texts_.push_back(std::move(text)); }

void TDxfImport::AddMesh(std::unique_ptr<TMesh> mesh) { meshes_.push_back(std::move(mesh)); }

void TDxfImport::SetHeaderExtents(const double* min, const double* max)
{
    for (int axis = 0; axis < 3; ++axis) {
        const bool inverted = min && max && min[axis] > max[axis];
        headerHasMin_[axis] = min && !inverted;
        headerHasMax_[axis] = max && !inverted;
        if (min) headerMin_[axis] = min[axis];
        if (max) headerMax_[axis] = max[axis];
    }
}

void TDxfImport::CommitTo(TDrawDocument& drawing)
{
    // The worker's failure (out of memory) must come before the drawing
    // changes at all.
    TVertexTree* ends = ends_ ? &ends_->Finish() : nullptr;
    for (auto& lineType : lineTypes_) drawing.LineTypes.push_back(std::move(lineType));
    for (auto& layer : layers_) drawing.Layers.push_back(std::move(layer));
    if (ends) {
        drawing.AddEntities(entities_, *ends);
        ends_.reset();
    } else {
        drawing.ReserveEntities(entities_.size());
        for (auto& [entity, layer] : entities_) drawing.AddEntity(std::move(entity), layer, true);
    }
    for (auto& text : texts_) drawing.Texts.push_back(std::move(text));
    for (auto& mesh : meshes_) drawing.Meshes.push_back(std::move(mesh));
    lineTypes_.clear();
    layers_.clear();
    entities_.clear();
    texts_.clear();
    meshes_.clear();

    TViewportRange& limits = drawing.Limits;
    double* mins[3] = {&limits.MinX, &limits.MinY, &limits.MinZ};
    double* maxs[3] = {&limits.MaxX, &limits.MaxY, &limits.MaxZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (headerHasMin_[axis]) *mins[axis] = headerMin_[axis];
        if (headerHasMax_[axis]) *maxs[axis] = headerMax_[axis];
    }
    // What the entities cover widens the limits; an empty box changes nothing.
    const double boxMin[3] = {extents_.minX, extents_.minY, extents_.minZ};
    const double boxMax[3] = {extents_.maxX, extents_.maxY, extents_.maxZ};
    for (int axis = 0; axis < 3; ++axis) {
        *mins[axis] = std::min(*mins[axis], boxMin[axis]);
        *maxs[axis] = std::max(*maxs[axis], boxMax[axis]);
    }
}
