#include "drawfiles/DxfBlocks.h"

#include "geometry/ArcObject.h"
#include "geometry/FaceEntity.h"
#include "geometry/GeomEntity.h"
#include "geometry/LineObject.h"
#include "geometry/TransMatrix.h"

#include <algorithm>
#include <unordered_set>

TBlockDescriptor::TBlockDescriptor() = default;
TBlockDescriptor::~TBlockDescriptor() = default;

void TBlockDescriptor::Add(std::unique_ptr<TGeomEntity> entity, TLayer* layer)
{
    entities.push_back({std::move(entity), layer});
}

void TBlockArray::Add(std::unique_ptr<TBlockDescriptor> block)
{
    byName_.emplace(block->name, block.get());
    blocks_.push_back(std::move(block));
}

const TBlockDescriptor* TBlockArray::Find(std::string_view name) const
{
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

void TBlockArray::PlaceInserts(TDxfImport& import)
{
    // Depth first without recursion: blocks may nest as deep as a file
    // likes. A frame is a block whose inserts are being placed, with its own
    // entities taken out and put back between the copies in file order.
    struct TFrame {
        TBlockDescriptor* block;
        std::vector<TBlockInsert> inserts;
        std::size_t next = 0;
        std::vector<TDxfEntity> own;
        std::size_t ownPut = 0;

        void PutOwnUpTo(std::size_t count)
        {
            for (; ownPut < count && ownPut < own.size(); ++ownPut) block->entities.push_back(std::move(own[ownPut]));
        }
    };
    std::vector<TFrame> stack;
    std::unordered_set<const TBlockDescriptor*> placing;  // the blocks of the stack
    const auto open = [&](TBlockDescriptor& block) {
        stack.push_back({&block, std::move(block.inserts), 0, std::move(block.entities), 0});
        placing.insert(&block);
        block.inserts.clear();
        block.entities.clear();
    };
    for (const auto& root : blocks_) {
        if (root->inserts.empty()) continue;
        open(*root);
        while (!stack.empty()) {
            TFrame& frame = stack.back();
            if (frame.next == frame.inserts.size()) {
                frame.PutOwnUpTo(frame.own.size());
                placing.erase(frame.block);
                stack.pop_back();
                continue;
            }
            const TBlockInsert& insert = frame.inserts[frame.next];
            const auto found = byName_.find(insert.name);
            TBlockDescriptor* named = found == byName_.end() ? nullptr : found->second;
            if (named && placing.count(named)) named = nullptr;
            if (named && !named->inserts.empty()) {
                open(*named);  // its own inserts first; this one comes back after
                continue;
            }
            frame.PutOwnUpTo(insert.before);
            if (named) InsertBlock(*named, insert.params, *frame.block, import, insert.line);
            ++frame.next;
        }
    }
}

namespace {

// How one copy is placed: scaled about the origin, then turned and moved
// in the plane by the matrix, then lifted by dz.
struct TPlacement {
    bool scaled;
    double sx, sy, sz;
    bool moved;
    TTransMatrix matrix;
    double dz;

    TPointEx Place(const TPointEx& p) const
    {
        TPointEx q = TransformPoint(TPointEx(p.x * sx, p.y * sy, p.z * sz), matrix);
        q.z += dz;
        return q;
    }
};

std::unique_ptr<TGeomEntity> PlacedCopy(const TGeomEntity& source, const TPlacement& placement)
{
    const TPointEx origin(0, 0, 0);
    if (const auto* face = dynamic_cast<const TFaceObject*>(&source))
        return std::make_unique<TFaceEntity>(placement.Place(face->P0()), placement.Place(face->P1()),
                                             placement.Place(face->P2()), placement.Place(face->P3()));
    std::unique_ptr<TGeomEntity> copy = source.Clone(nullptr);
    if (auto* line = dynamic_cast<TLineObject*>(copy.get())) {
        if (placement.scaled) line->Scale(origin, placement.sx, placement.sy, placement.sz);
        if (placement.moved) line->Transform(placement.matrix);
        if (placement.dz != 0) {
            TPointEx start = line->start, end = line->end;
            start.z += placement.dz;
            end.z += placement.dz;
            line->SetPoints(start, end);
        }
    } else if (auto* arc = dynamic_cast<TArcObject*>(copy.get())) {
        if (placement.scaled) arc->Scale(origin, placement.sx, placement.sy, placement.sz);
        // A mirror turns an arc round, as it lies; a circle keeps the
        // direction every circle read has.
        if (arc->kind == TGeomObject::KindCircle) arc->dir = kDxfCircleDirection;
        if (placement.moved) arc->Transform(placement.matrix);
        for (TPointEx* p : {&arc->start, &arc->end, &arc->centre}) p->z += placement.dz;
    }
    return copy;
}

} // namespace

void InsertBlock(const TBlockDescriptor& block, const TInsertParams& insert, TDxfEntitySink& target,
                 TDxfImport& import, int line)
{
    const int columns = std::max(insert.columns, 1), rows = std::max(insert.rows, 1);
    target.PassedOver().Add(block.passedOver, std::int64_t(columns) * rows);
    if (block.entities.empty()) return;
    TPlacement placement;
    placement.sx = insert.scaleX;
    placement.sy = insert.scaleY;
    placement.sz = insert.scaleZ;
    placement.scaled = insert.scaleX != 1 || insert.scaleY != 1 || insert.scaleZ != 1;
    placement.dz = insert.z;
    // Counted before any is made: an array of huge counts stops at once.
    const double copies = double(block.entities.size()) * columns * rows;
    import.CountEntity(line, copies > double(TDxfImport::kMaxEntities) ? TDxfImport::kMaxEntities + 1
                                                                       : std::int64_t(copies));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // An array copy's offset lies in the turned frame of the insert.
            TTransMatrix& matrix = placement.matrix;
            matrix.SetIdentity();
            matrix.SetRotation(0, 0, insert.rotation);
            const TPointEx offset =
                TransformPoint(TPointEx(column * insert.columnSpacing, row * insert.rowSpacing, 0), matrix);
            matrix.m[0][2] = insert.x + offset.x;
            matrix.m[1][2] = insert.y + offset.y;
            placement.moved = insert.rotation != 0 || matrix.m[0][2] != 0 || matrix.m[1][2] != 0;
            for (const TDxfEntity& entity : block.entities)
                target.Add(PlacedCopy(*entity.entity, placement), entity.layer);
        }
}
