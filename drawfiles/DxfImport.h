#pragma once
// What a DXF file adds to a drawing, gathered while the file is read and
// handed to the drawing in one step once the whole file has been read: a
// file that turns out to be unreadable leaves the drawing as it was. Names
// are looked up in the drawing and in what the file has added so far.
#include "drawfiles/DxfPassedOver.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcObject.h"
#include "geometry/Extents.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <vector>

class TMesh;
class TVertexTreeBuilder;
struct TLineTypeStruct;
struct TTextString;

// An entity on its way into the drawing or into a block, with the layer it
// will join. The entity itself stays on no layer until then.
using TDxfEntity = TLayeredEntity;

// A DXF circle has no direction. Every full circle the reader makes runs
// this way, from the file or from a block placed mirrored, so that a hole
// is a hole to the contours made on it.
inline constexpr std::int8_t kDxfCircleDirection = TArcObject::Counterclockwise;

// Where the record readers put the entities they make: the drawing, or the
// block being defined. Each also counts the entities of part geometry that
// were passed over on their way there.
class TDxfEntitySink {
public:
    virtual void Add(std::unique_ptr<TGeomEntity> entity, TLayer* layer) = 0;
    virtual TDxfPassedOver& PassedOver() = 0;

protected:
    ~TDxfEntitySink() = default;
};

class TDxfImport : public TDxfEntitySink {
public:
    // More entities than this, counting those kept in blocks, stop the
    // reading: nested block inserts could otherwise multiply without end.
    static constexpr std::int64_t kMaxEntities = 5'000'000;

    // fileBytes: the size of the file, which tells about how many entities
    // to make room for.
    explicit TDxfImport(const TDrawDocument& drawing, std::uint64_t fileBytes = 0);
    ~TDxfImport();
    TDxfImport(const TDxfImport&) = delete;
    TDxfImport& operator=(const TDxfImport&) = delete;

    // Counts entities about to be made for the drawing or a block; an
    // error (naming the record's line) when there would be too many.
    void CountEntity(int line, std::int64_t count = 1);

    void AddLineType(std::unique_ptr<TLineTypeStruct> lineType);
    // The first line type of that exact name, in the drawing or added.
    const TLineTypeStruct* FindLineType(std::string_view name) const;

    void AddLayer(std::unique_ptr<TLayer> layer);
    // The first layer of that exact name, in the drawing or added; null
    // when there is none.
    TLayer* FindLayer(std::string_view name) const;
    // The layer an entity names: an existing one, or a new layer of that
    // name in line type "Continuous" when the file did not declare it.
    TLayer* LayerFor(std::string_view name);

    // After the tables: line type "Continuous" and layer "0" where missing.
    void AddStandardTables();

    // Takes an entity for the drawing, widening the extents: lines and arcs
    // as they widen limits, faces by their corners.
    void Add(std::unique_ptr<TGeomEntity> entity, TLayer* layer) override;
    TDxfPassedOver& PassedOver() override { return passedOver_; }
    void AddText(std::unique_ptr<TTextString> text);
    void AddMesh(std::unique_ptr<TMesh> mesh);

    // The file's own extents from its header, each corner taken on its own
    // (null where the header lacks it). Where both are given, an axis whose
    // minimum lies above its maximum (an empty drawing's marker) is not taken.
    void SetHeaderExtents(const double* min, const double* max);

    // Hands everything over to the drawing: line types, layers, entities
    // in the order made, texts, meshes, then the limits.
    void CommitTo(TDrawDocument& drawing);

    std::size_t EntityCount() const { return entities_.size(); }
    const TExtents& Extents() const { return extents_; }

private:
    const TDrawDocument& drawing_;
    std::int64_t entitiesMade_ = 0;
    std::vector<std::unique_ptr<TLineTypeStruct>> lineTypes_;
    std::vector<std::unique_ptr<TLayer>> layers_;
    std::map<std::string, TLayer*, std::less<>> layersByName_;  // first of each name
    std::vector<TDxfEntity> entities_;
    // Enters the ends of entities_ while the file is read; null when the
    // drawing holds entered entities already, which the ends must join.
    std::unique_ptr<TVertexTreeBuilder> ends_;
    std::vector<std::unique_ptr<TTextString>> texts_;
    std::vector<std::unique_ptr<TMesh>> meshes_;
    TDxfPassedOver passedOver_;  // in the drawing's own entities and the blocks placed there
    TExtents extents_;
    bool headerHasMin_[3] = {false, false, false};
    bool headerHasMax_[3] = {false, false, false};
    double headerMin_[3] = {0, 0, 0}, headerMax_[3] = {0, 0, 0};
};
