// DXF entities and blocks: lines, arcs, circles, 3D faces, polylines with
// bulges (open, closed, 3D), texts, and blocks inserted moved, scaled,
// turned, nested (also in blocks defined after the block placing them) and
// in arrays, each insert with its own entities.
#include "DxfTestSupport.h"

#include "drawing/TextString.h"

#include <cmath>
#include <set>

using namespace dxftest;

namespace {

const TLineEntity* LineFrom(const TDrawDocument& drawing, double x, double y)
{
    for (const TLineEntity* line : All<TLineEntity>(drawing))
        if (std::fabs(line->start.x - x) < 1e-9 && std::fabs(line->start.y - y) < 1e-9) return line;
    return nullptr;
}

const TArcEntity* ArcAround(const TDrawDocument& drawing, double cx, double cy, int type)
{
    for (const TArcEntity* arc : All<TArcEntity>(drawing))
        if (arc->GetType() == type && std::fabs(arc->centre.x - cx) < 1e-9 && std::fabs(arc->centre.y - cy) < 1e-9)
            return arc;
    return nullptr;
}

class DxfPolylines : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Read(DataFile("polylines.dxf"), drawing)); }
    TDrawDocument drawing;
};

class DxfBlocks : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Read(DataFile("blocks.dxf"), drawing)); }
    TDrawDocument drawing;
};

} // namespace

TEST_F(DxfPolylines, BulgeBelongsToTheSegmentFromItsVertex)
{
    // (0,0), (10,0) with bulge 1, (10,10): a line and a half circle.
    const TLineEntity* line = LineFrom(drawing, 0, 0);
    ASSERT_NE(line, nullptr);
    ExpectPoint(line->end, 10, 0);
    const TArcEntity* half = ArcAround(drawing, 10, 5, TGeomEntity::TypeArc);
    ASSERT_NE(half, nullptr);
    ExpectPoint(half->start, 10, 0);
    ExpectPoint(half->end, 10, 10);
    EXPECT_NEAR(half->radius, 5, 1e-9);
    EXPECT_NEAR(std::fabs(half->sweep), Pi, 1e-9);
    EXPECT_EQ(half->dir, TArcObject::Counterclockwise);
    EXPECT_EQ(half->layer->name, "Profile");
}

TEST_F(DxfPolylines, ClosedPolylinesGetTheirClosingSegment)
{
    // The closed LWPOLYLINE square: four sides, the last back to (20,0).
    for (const auto& [x, y, ex, ey] : {std::array<double, 4>{20, 0, 30, 0}, {30, 0, 30, 10}, {30, 10, 20, 10},
                                        {20, 10, 20, 0}}) {
        const TLineEntity* side = LineFrom(drawing, x, y);
        ASSERT_NE(side, nullptr) << x << "," << y;
        ExpectPoint(side->end, ex, ey);
    }
    // The closed POLYLINE: a clockwise arc from its first vertex, a line
    // and the closing line back to (40,0).
    const TArcEntity* arc = ArcAround(drawing, 40, 5, TGeomEntity::TypeArc);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->dir, TArcObject::Clockwise);
    ASSERT_NE(LineFrom(drawing, 40, 10), nullptr);
    const TLineEntity* closing = LineFrom(drawing, 50, 10);
    ASSERT_NE(closing, nullptr);
    ExpectPoint(closing->end, 40, 0);
}

TEST_F(DxfPolylines, ThreeDPolylineKeepsItsHeights)
{
    std::vector<const TLineEntity*> path;
    for (const TLineEntity* line : All<TLineEntity>(drawing))
        if (line->layer->name == "Path") path.push_back(line);
    ASSERT_EQ(path.size(), 2u);
    ExpectPoint(path[0]->start, 0, 0, 0);
    ExpectPoint(path[0]->end, 0, 0, 5);
    ExpectPoint(path[1]->end, 3, 4, 5);
}

TEST_F(DxfPolylines, ArcsAndCirclesLieAtZeroAndOthersArePassedOver)
{
    const TArcEntity* arc = ArcAround(drawing, 0, 0, TGeomEntity::TypeArc);
    ASSERT_NE(arc, nullptr);
    ExpectPoint(arc->start, 2, 0, 0);
    ExpectPoint(arc->end, 0, 2, 0);
    EXPECT_EQ(arc->centre.z, 0);
    const TArcEntity* circle = ArcAround(drawing, 0, 0, TGeomEntity::TypeCircle);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 3);
    EXPECT_EQ(circle->centre.z, 0);
    // Line and arc of the first LWPOLYLINE, four sides, three segments of
    // the closed POLYLINE, two 3D lines, two faces, an arc and a circle;
    // the ELLIPSE is passed over.
    EXPECT_EQ(drawing.EntityCount(), 2 + 4 + 3 + 2 + 2 + 2);
}

TEST_F(DxfPolylines, ThreeDFacesAreOnePerRecord)
{
    const auto faces = All<TFaceEntity>(drawing);
    ASSERT_EQ(faces.size(), 2u);
    ExpectPoint(faces[0]->P0(), 0, 0, 0);
    ExpectPoint(faces[0]->P2(), 1, 1, 1);
    ExpectPoint(faces[0]->P3(), 0, 1, 1);
    ExpectPoint(faces[1]->P0(), 5, 5, 0);
    EXPECT_EQ(faces[1]->mesh, nullptr);
    EXPECT_EQ(faces[0]->layer->name, "Faces");
}

TEST(DxfEntities, TriangleFaceRepeatsItsThirdCorner)
{
    InTempFolder folder;
    TDrawDocument drawing;
    ASSERT_TRUE(Read(folder.Write("a.dxf", EntitiesDxf({{0, "3DFACE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                                                        {12, "1"}, {22, "1"}, {32, "2"}})),
                     drawing));
    const auto faces = All<TFaceEntity>(drawing);
    ASSERT_EQ(faces.size(), 1u);
    ExpectPoint(faces[0]->P3(), 1, 1, 2);
    EXPECT_EQ(faces[0]->layer->name, "0");
}

TEST(DxfEntities, ZeroLengthSegmentsAreLeftOut)
{
    InTempFolder folder;
    TDrawDocument drawing;
    // A repeated vertex and a closed outline that already ends at its start.
    ASSERT_TRUE(Read(folder.Write("a.dxf", EntitiesDxf({{0, "LWPOLYLINE"}, {70, "1"}, {10, "0"}, {20, "0"},
                                                        {10, "5"}, {20, "0"}, {10, "5"}, {20, "0"}, {10, "5"},
                                                        {20, "5"}, {10, "0"}, {20, "0"}})),
                     drawing));
    EXPECT_EQ(drawing.EntityCount(), 3);
}

TEST(DxfEntities, SplineFrameIsNotPartOfThePolyline)
{
    InTempFolder folder;
    TDrawDocument drawing;
    ASSERT_TRUE(Read(folder.Write("a.dxf",
                                  EntitiesDxf({{0, "POLYLINE"}, {66, "1"}, {70, "4"}, {0, "VERTEX"}, {10, "0"},
                                               {20, "9"}, {70, "16"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {70, "8"},
                                               {0, "VERTEX"}, {10, "1"}, {20, "1"}, {70, "8"}, {0, "SEQEND"}})),
                     drawing));
    const auto lines = All<TLineEntity>(drawing);
    ASSERT_EQ(lines.size(), 1u);
    ExpectPoint(lines[0]->start, 0, 0);
}

TEST(DxfEntities, PolylineWithoutSeqendEndsAtTheNextRecord)
{
    InTempFolder folder;
    TDrawDocument drawing;
    ASSERT_TRUE(Read(folder.Write("a.dxf", EntitiesDxf({{0, "POLYLINE"}, {0, "VERTEX"}, {10, "0"}, {0, "VERTEX"},
                                                        {10, "1"}, {0, "LINE"}, {10, "7"}, {11, "8"}})),
                     drawing));
    EXPECT_EQ(All<TLineEntity>(drawing).size(), 2u);
    EXPECT_NE(LineFrom(drawing, 7, 0), nullptr);
}

TEST_F(DxfBlocks, InsertScalesAboutItsPoint)
{
    // Block line (0,0)-(1,1) of a POLYLINE, inserted at (10,10) with scale
    // (2,3,1).
    const TLineEntity* line = LineFrom(drawing, 10, 10);
    ASSERT_NE(line, nullptr);
    ExpectPoint(line->end, 12, 13);
}

TEST_F(DxfBlocks, InsertTurnsAboutItsPoint)
{
    // Block line (1,0)-(2,0) inserted at (0,0) with rotation 90.
    const TLineEntity* line = LineFrom(drawing, 0, 1);
    ASSERT_NE(line, nullptr);
    ExpectPoint(line->end, 0, 2);
}

TEST_F(DxfBlocks, EveryInsertHasItsOwnEntities)
{
    // ROUND is inserted twice: at (100,0) scaled by 2 and at (200,0).
    const TArcEntity* big = ArcAround(drawing, 102, 0, TGeomEntity::TypeArc);
    const TArcEntity* small = ArcAround(drawing, 201, 0, TGeomEntity::TypeArc);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_NEAR(big->radius, 2, 1e-9);
    ExpectPoint(big->start, 104, 0);
    ExpectPoint(big->end, 102, 2);
    EXPECT_NEAR(small->radius, 1, 1e-9);
    const TArcEntity* bigCircle = ArcAround(drawing, 100, 0, TGeomEntity::TypeCircle);
    ASSERT_NE(bigCircle, nullptr);
    EXPECT_NEAR(bigCircle->radius, 1, 1e-9);
    ASSERT_NE(ArcAround(drawing, 200, 0, TGeomEntity::TypeCircle), nullptr);

    std::set<const TGeomEntity*> distinct;
    for (const auto& entity : drawing.Entities()) distinct.insert(entity.get());
    EXPECT_EQ(distinct.size(), std::size_t(drawing.EntityCount()));
    // Layers list exactly the drawing's entities on them: the block
    // definitions themselves are on no layer.
    EXPECT_EQ(drawing.FindLayer("Circles")->entities.Count(), 4);
    EXPECT_EQ(drawing.FindLayer("Outline")->entities.Count(), 3);
    // Block texts are not kept; an undefined block places nothing.
    EXPECT_TRUE(drawing.Texts.empty());
    EXPECT_EQ(drawing.EntityCount(), 1 + 1 + 2 + 2 + 1);
    // The limits take in the inserted copies.
    EXPECT_GE(drawing.Limits.MaxX, 201);
}

TEST_F(DxfBlocks, NestedInsertsPlaceThroughBothLevels)
{
    // NESTED holds BAR turned by 90 at (5,5); NESTED sits at (0,-20).
    const TLineEntity* line = LineFrom(drawing, 5, -14);
    ASSERT_NE(line, nullptr);
    ExpectPoint(line->end, 5, -13);
}

TEST(DxfEntities, ArrayInsertPlacesEveryCopy)
{
    InTempFolder folder;
    const std::string text =
        DxfText({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "TICK"}, {0, "LINE"}, {8, "Marks"}, {10, "0"},
                 {20, "0"}, {11, "1"}, {21, "0"}, {0, "ENDBLK"}, {0, "ENDSEC"}}) +
        EntitiesDxf({{0, "INSERT"}, {2, "TICK"}, {10, "100"}, {20, "0"}, {50, "90"}, {70, "3"}, {71, "2"},
                     {44, "10"}, {45, "5"}});
    TDrawDocument drawing;
    ASSERT_TRUE(Read(folder.Write("a.dxf", text), drawing));
    ASSERT_EQ(drawing.EntityCount(), 6);
    // Turned by 90: columns run up +y, rows towards -x.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            const TLineEntity* tick = LineFrom(drawing, 100 - 5.0 * row, 10.0 * column);
            ASSERT_NE(tick, nullptr) << row << "," << column;
            ExpectPoint(tick->end, 100 - 5.0 * row, 10.0 * column + 1);
        }
}

TEST(DxfEntities, InsertRaisesByItsZ)
{
    InTempFolder folder;
    const std::string text =
        DxfText({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "LINE"}, {11, "1"}, {0, "CIRCLE"},
                 {40, "1"}, {0, "3DFACE"}, {11, "1"}, {12, "1"}, {22, "1"}, {13, "0"}, {23, "1"}, {0, "ENDBLK"},
                 {0, "ENDSEC"}}) +
        EntitiesDxf({{0, "INSERT"}, {2, "B"}, {10, "1"}, {20, "2"}, {30, "3"}, {41, "2"}, {42, "2"}, {43, "2"}});
    TDrawDocument drawing;
    ASSERT_TRUE(Read(folder.Write("a.dxf", text), drawing));
    const TLineEntity* line = LineFrom(drawing, 1, 2);
    ASSERT_NE(line, nullptr);
    ExpectPoint(line->end, 3, 2, 3);
    const TArcEntity* circle = ArcAround(drawing, 1, 2, TGeomEntity::TypeCircle);
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->radius, 2, 1e-9);
    EXPECT_EQ(circle->centre.z, 3);
    // A face of a block is placed like the rest.
    const auto faces = All<TFaceEntity>(drawing);
    ASSERT_EQ(faces.size(), 1u);
    ExpectPoint(faces[0]->P0(), 1, 2, 3);
    ExpectPoint(faces[0]->P2(), 3, 4, 3);
}

// A block may place blocks that the file defines after it, nested as deep as
// the file likes, their copies standing among the block's own entities in
// file order. An insert by which a block would place itself, directly or
// through others, places nothing: of a ring of blocks, the insert that
// closes it as the blocks are read.
TEST(DxfEntities, BlocksPlaceBlocksDefinedAfterThem)
{
    const auto line = [](double x1, double y1, double x2, double y2) {
        return Groups{{0, "LINE"}, {10, std::to_string(x1)}, {20, std::to_string(y1)},
                      {11, std::to_string(x2)}, {21, std::to_string(y2)}};
    };
    const auto insert = [](const char* name, double x, double y) {
        return Groups{{0, "INSERT"}, {2, name}, {10, std::to_string(x)}, {20, std::to_string(y)}};
    };
    Groups blocks{{0, "SECTION"}, {2, "BLOCKS"}};
    for (const Groups& part : {Groups{{0, "BLOCK"}, {2, "Outer"}}, line(0, 0, 1, 0), insert("Inner", 10, 0),
                               line(0, 5, 1, 5), Groups{{0, "ENDBLK"}, {0, "BLOCK"}, {2, "Inner"}},
                               insert("Leaf", 0, 10), line(2, 0, 3, 0), Groups{{0, "ENDBLK"}, {0, "BLOCK"}, {2, "Leaf"}},
                               line(4, 0, 5, 0), insert("Outer", 50, 50),
                               Groups{{0, "ENDBLK"}, {0, "BLOCK"}, {2, "Self"}}, line(7, 7, 8, 8),
                               insert("Self", 1, 1), Groups{{0, "ENDBLK"}, {0, "ENDSEC"}}})
        blocks.insert(blocks.end(), part.begin(), part.end());
    Groups entities = insert("Outer", 100, 0);
    for (const Groups& part : {insert("Self", 0, 100), insert("Leaf", 0, -100)})
        entities.insert(entities.end(), part.begin(), part.end());
    InTempFolder folder;
    TDrawDocument drawing;
    std::string error;
    ASSERT_TRUE(Read(folder.Write("nested.dxf", DxfText(blocks) + EntitiesDxf(entities)), drawing, &error)) << error;

    std::vector<std::pair<double, double>> starts;
    for (const TLineEntity* placed : All<TLineEntity>(drawing)) starts.push_back({placed->start.x, placed->start.y});
    const std::vector<std::pair<double, double>> expected{
        // Outer at (100, 0): its line, Inner at (10, 0) with Leaf at (0, 10) first, its second line.
        {100, 0}, {114, 10}, {112, 0}, {100, 5},
        // Self at (0, 100): its line alone.
        {7, 107},
        // Leaf at (0, -100): its line; its Outer would place Leaf again.
        {4, -100}};
    EXPECT_EQ(starts, expected);
}

namespace {

// The point halfway along an arc, from its own start, centre, direction and sweep.
TPointEx HalfwayAlong(const TArcEntity& arc)
{
    const double from = std::atan2(arc.start.y - arc.centre.y, arc.start.x - arc.centre.x);
    const double half = (arc.IsClockwise() ? -1 : 1) * std::fabs(arc.sweep) / 2;
    return {arc.centre.x + arc.radius * std::cos(from + half), arc.centre.y + arc.radius * std::sin(from + half), 0};
}

// A hole of a connector: a circle of 1.9 round the block's origin and a
// quarter arc of radius 2 from (2, 0) counter-clockwise to (0, 2).
Groups HoleBlock(const char* name)
{
    return {{0, "BLOCK"},  {2, name},     {0, "CIRCLE"}, {10, "0"},  {20, "0"},  {40, "0.95"}, {0, "ARC"},
            {10, "0"},     {20, "0"},     {40, "2"},     {50, "0"},  {51, "90"}, {0, "ENDBLK"}};
}

Groups Insert(const char* name, double x, double y, double sx, double sy, double rotation)
{
    return {{0, "INSERT"}, {2, name}, {10, std::to_string(x)}, {20, std::to_string(y)}, {41, std::to_string(sx)},
            {42, std::to_string(sy)}, {50, std::to_string(rotation)}};
}

} // namespace

// A DXF circle has no direction: every circle the reader makes runs
// counter-clockwise, whether its block is placed mirrored or not, so that
// the tool on the left of a new contour cuts a hole on its inside. An arc
// keeps the direction the mirror gives it: that is where it lies.
TEST(DxfEntities, CirclesOfMirroredInsertsRunCounterClockwiseAndArcsFollowTheMirror)
{
    struct Case {
        const char* what;
        double sx, sy, rotation;
    };
    const Case cases[] = {
        {"placed as drawn", 1, 1, 0},
        {"mirrored in Y and turned by 180", 1, -1, 180},
        {"mirrored in X", -1, 1, 0},
        {"mirrored in both, a half turn", -1, -1, 0},
        {"mirrored and scaled by 2, turned by 30", 2, -2, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Groups blocks{{0, "SECTION"}, {2, "BLOCKS"}};
        for (const Groups& part : {HoleBlock("Hole"), Groups{{0, "ENDSEC"}}})
            blocks.insert(blocks.end(), part.begin(), part.end());
        InTempFolder folder;
        TDrawDocument drawing;
        ASSERT_TRUE(Read(folder.Write("panel.dxf", DxfText(blocks) +
                                                       EntitiesDxf(Insert("Hole", 24.7, 7.6, c.sx, c.sy, c.rotation))),
                         drawing));
        // Where a point of the block lands: scaled, turned, moved.
        const double turn = c.rotation * Pi / 180;
        const auto place = [&](double x, double y) {
            const double px = x * c.sx, py = y * c.sy;
            return TPointEx(24.7 + px * std::cos(turn) - py * std::sin(turn),
                            7.6 + px * std::sin(turn) + py * std::cos(turn), 0);
        };
        const TArcEntity* circle = ArcAround(drawing, 24.7, 7.6, TGeomEntity::TypeCircle);
        ASSERT_NE(circle, nullptr);
        EXPECT_NEAR(circle->radius, 0.95 * std::fabs(c.sx), 1e-9);
        EXPECT_EQ(int(circle->dir), int(TArcObject::Counterclockwise));

        const TArcEntity* arc = ArcAround(drawing, 24.7, 7.6, TGeomEntity::TypeArc);
        ASSERT_NE(arc, nullptr);
        const TPointEx from = place(2, 0), to = place(0, 2), halfway = place(std::sqrt(2.0), std::sqrt(2.0));
        const bool forward = std::fabs(arc->start.x - from.x) < 1e-9 && std::fabs(arc->start.y - from.y) < 1e-9;
        ExpectPoint(forward ? arc->start : arc->end, from.x, from.y);
        ExpectPoint(forward ? arc->end : arc->start, to.x, to.y);
        ExpectPoint(HalfwayAlong(*arc), halfway.x, halfway.y);
        EXPECT_NEAR(std::fabs(arc->sweep), Pi / 2, 1e-9);
    }

    // Through two levels of blocks: a panel holding the hole mirrored,
    // placed mirrored (the arc as drawn again) and placed as drawn (the arc
    // mirrored once); the circles run counter-clockwise in both.
    Groups blocks{{0, "SECTION"}, {2, "BLOCKS"}};
    for (const Groups& part : {HoleBlock("Hole"), Groups{{0, "BLOCK"}, {2, "Panel"}}, Insert("Hole", 0, 0, 1, -1, 0),
                               Groups{{0, "ENDBLK"}, {0, "ENDSEC"}}})
        blocks.insert(blocks.end(), part.begin(), part.end());
    Groups entities = Insert("Panel", 100, 0, 1, -1, 0);
    const Groups plain = Insert("Panel", 200, 0, 1, 1, 0);
    entities.insert(entities.end(), plain.begin(), plain.end());
    InTempFolder folder;
    TDrawDocument drawing;
    ASSERT_TRUE(Read(folder.Write("panels.dxf", DxfText(blocks) + EntitiesDxf(entities)), drawing));
    for (double x : {100.0, 200.0}) {
        SCOPED_TRACE(x);
        const TArcEntity* circle = ArcAround(drawing, x, 0, TGeomEntity::TypeCircle);
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(int(circle->dir), int(TArcObject::Counterclockwise));
        const TArcEntity* arc = ArcAround(drawing, x, 0, TGeomEntity::TypeArc);
        ASSERT_NE(arc, nullptr);
        ExpectPoint(HalfwayAlong(*arc), x + std::sqrt(2.0), x == 100 ? std::sqrt(2.0) : -std::sqrt(2.0));
    }
}
