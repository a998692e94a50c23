#pragma once
// Block definitions of a DXF file and their insertion: a block keeps the
// entities defined in it, and every INSERT places its own copies of them,
// scaled, turned and moved, in the drawing or in the block being defined.
// A block may place blocks that the file defines after it: the inserts of
// block definitions are placed once the section has defined every block.
#include "drawfiles/DxfImport.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An INSERT record's placement: copy (column, row) of block point p lands
// at insertion + rotation(scale(p) + (column x column spacing, row x row
// spacing)).
struct TInsertParams {
    double x = 0, y = 0, z = 0;
    double scaleX = 1, scaleY = 1, scaleZ = 1;
    double rotation = 0;  // degrees, counter-clockwise
    int columns = 1, rows = 1;
    double columnSpacing = 1.0, rowSpacing = 1.0;
};

// An INSERT inside a block definition, waiting for the blocks to be known.
struct TBlockInsert {
    std::string name;    // of the block it places
    TInsertParams params;
    int line;            // of the INSERT record, for a message
    std::size_t before;  // the block's own entities read before it
};

struct TBlockDescriptor final : TDxfEntitySink {
    TBlockDescriptor();
    ~TBlockDescriptor();

    std::string name;
    // Kept as read; block coordinates are placed about the origin.
    double baseX = 0, baseY = 0, baseZ = 0;
    std::vector<TDxfEntity> entities;  // owned; each on no layer until copied
    TDxfPassedOver passedOver;         // what every placement of the block lacks
    std::vector<TBlockInsert> inserts;  // not yet placed (TBlockArray::PlaceInserts)

    void Add(std::unique_ptr<TGeomEntity> entity, TLayer* layer) override;
    TDxfPassedOver& PassedOver() override { return passedOver; }
};

class TBlockArray {
public:
    void Add(std::unique_ptr<TBlockDescriptor> block);
    // The first block of exactly that name, or null.
    const TBlockDescriptor* Find(std::string_view name) const;
    int Count() const { return int(blocks_.size()); }

    // Places the waiting inserts of every block into it, in the order the
    // block was read, each placed block with its own inserts placed first.
    // An insert of a block that is not defined places nothing, nor does one
    // by which a block would place itself, directly or through others.
    void PlaceInserts(TDxfImport& import);

private:
    std::vector<std::unique_ptr<TBlockDescriptor>> blocks_;
    std::map<std::string, TBlockDescriptor*, std::less<>> byName_;
};

// Places copies of the block's entities into the sink, each with its
// block entity's layer, counting them against the import's limit (line:
// the INSERT record's, for the message). What the block passed over is
// counted into the sink once for each copy.
void InsertBlock(const TBlockDescriptor& block, const TInsertParams& insert, TDxfEntitySink& target,
                 TDxfImport& import, int line);
