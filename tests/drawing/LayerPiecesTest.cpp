// What a drawing window decides about a layer's pieces without OpenGL: the
// kept level of detail that stands in for a missing one, and how much work
// compiling a piece's list is.
#include "drawing/Layer.h"
#include "drawing/LayerPieces.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TLayerPiece Kept(const std::vector<int>& levels)
{
    TLayerPiece piece;
    unsigned name = 1;
    for (int level : levels) piece.lists.push_back({level, name++});
    return piece;
}

} // namespace

// The nearest level stands in; of two as near, the finer one (the lower
// level), which strays less from the curves.
TEST(LayerPieces, NearestKeptLevel)
{
    struct Case {
        std::vector<int> kept;
        int wanted;
        int expected;
    };
    const Case cases[] = {
        {{-6}, -2, -6},
        {{-6, -4, -2}, -3, -4},
        {{-2, -4, -6}, -3, -4},
        {{-6, 2}, -1, 2},
        {{3, 1, -1}, 7, 3},
        {{3, 1, -1}, -9, -1},
        {{5, -3}, FullDetail, -3},
    };
    for (const Case& c : cases) {
        const TLayerPiece piece = Kept(c.kept);
        EXPECT_EQ(piece.lists[NearestKeptLevel(piece, c.wanted)].first, c.expected) << c.wanted;
    }
}

// Lines take two vertices, a curve its chords and one, and what is not
// drawn nothing; the count stops at the limit.
TEST(LayerPieces, OutlineVerticesCountTheWorkOfAList)
{
    std::vector<std::unique_ptr<TGeomEntity>> made;
    TLayerPiece piece;
    auto add = [&](std::unique_ptr<TGeomEntity> entity) {
        piece.entities.push_back(entity.get());
        made.push_back(std::move(entity));
    };
    add(std::make_unique<TLineEntity>(0, 0, 0, 10, 0, 0));
    add(std::make_unique<TLineEntity>(0, 0, 0, 0, 10, 0));
    auto circle = std::make_unique<TArcEntity>(TPointEx(5, 5, 0), 20, 3);
    const TArcEntity& ring = *circle;
    add(std::move(circle));
    auto hidden = std::make_unique<TLineEntity>(1, 1, 0, 2, 2, 0);
    hidden->drawable = 0;
    add(std::move(hidden));

    for (double tolerance : {0.0, 0.01, 0.5, 50.0}) {
        const std::size_t chords = std::size_t(ring.OutlineSlices(tolerance));
        EXPECT_EQ(OutlineVertices(piece, tolerance, 100000), 2 + 2 + chords + 1) << tolerance;
        EXPECT_EQ(OutlineVertices(piece, tolerance, 3), 3u);
    }
    // A finer tolerance takes more chords, up to those of the whole circle.
    EXPECT_EQ(ring.OutlineSlices(0), 256);
    EXPECT_GT(ring.OutlineSlices(0.01), ring.OutlineSlices(0.5));
    EXPECT_EQ(ring.OutlineSlices(50), 3);
}
