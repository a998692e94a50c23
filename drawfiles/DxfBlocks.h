#pragma once
// Block definitions of a DXF file and their insertion: a block keeps the
// entities defined in it, and every INSERT places its own copies of them,
// scaled, turned and moved, in the drawing or in the block being defined.
#include "drawfiles/DxfImport.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TBlockDescriptor final : TDxfEntitySink {
    TBlockDescriptor();
    ~TBlockDescriptor();

    std::string name;
    // Kept as read; block coordinates are placed about the origin.
    double baseX = 0, baseY = 0, baseZ = 0;
    std::vector<TDxfEntity> entities;  // owned; each on no layer until copied

    void Add(std::unique_ptr<TGeomEntity> entity, TLayer* layer) override;
};

class TBlockArray {
public:
    void Add(std::unique_ptr<TBlockDescriptor> block);
    // The first block of exactly that name, or null.
    const TBlockDescriptor* Find(std::string_view name) const;
    int Count() const { return int(blocks_.size()); }

private:
    std::vector<std::unique_ptr<TBlockDescriptor>> blocks_;
    std::map<std::string, const TBlockDescriptor*, std::less<>> byName_;
};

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

// Places copies of the block's entities into the sink, each with its
// block entity's layer, counting them against the import's limit (line:
// the INSERT record's, for the message).
void InsertBlock(const TBlockDescriptor& block, const TInsertParams& insert, TDxfEntitySink& target,
                 TDxfImport& import, int line);
