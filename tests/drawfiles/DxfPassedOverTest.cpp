// Entities of part geometry that the reader does not read (splines,
// ellipses, solids and the like) are counted by type as the file names
// them, in the drawing's own entities and in every placement of a block;
// annotations are passed over without a count; what the reader reads
// arrives as before.
#include "DxfTestSupport.h"

#include "drawfiles/DxfPassedOver.h"

#include <limits>

using namespace dxftest;

namespace {

using Types = std::vector<std::pair<std::string, std::int64_t>>;

Types TypesOf(const TDxfPassedOver& passedOver)
{
    Types types;
    for (const auto& type : passedOver.Types()) types.push_back({type.name, type.count});
    return types;
}

Groups Line(double x1, double y1, double x2, double y2)
{
    return {{0, "LINE"},
            {8, "0"},
            {10, std::to_string(x1)},
            {20, std::to_string(y1)},
            {11, std::to_string(x2)},
            {21, std::to_string(y2)}};
}

// A record of the type with a few groups of its kind, which the reader
// must not take for anything else.
Groups Record(const std::string& type)
{
    return {{0, type}, {8, "0"}, {100, "AcDbEntity"}, {70, "8"}, {10, "5.5"}, {20, "7"}, {30, "0"}, {40, "2.5"}};
}

// A 2D solid or trace as drawing programs write it: its four corners (a
// triangle repeats the third), filled.
Groups Filled(const std::string& type)
{
    return {{0, type},  {8, "0"},  {10, "0"}, {20, "0"},  {30, "0"}, {11, "10"}, {21, "0"},
            {31, "0"},  {12, "0"}, {22, "5"}, {32, "0"},  {13, "10"}, {23, "5"}, {33, "0"}};
}

Groups Join(std::initializer_list<Groups> parts)
{
    Groups all;
    for (const Groups& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST(DxfPassedOver, UnreadGeometryIsCountedAndEverythingElseReadAsBefore)
{
    struct Case {
        const char* what;
        Groups entities;
        Types passedOver;
        int lines;
    };
    const Case cases[] = {
        {"two splines and an ellipse among lines",
         Join({Line(0, 0, 10, 0), Record("SPLINE"), Line(10, 0, 10, 10), Record("ELLIPSE"), Record("SPLINE"),
               Line(10, 10, 0, 10)}),
         {{"SPLINE", 2}, {"ELLIPSE", 1}},
         3},
        {"annotations, hatches, points and construction lines",
         Join({Line(0, 0, 10, 0), Record("DIMENSION"), Record("MTEXT"), Record("HATCH"), Record("LEADER"),
               Record("MULTILEADER"), Record("WIPEOUT"), Record("POINT"), Record("XLINE"), Record("ATTDEF"),
               Record("VIEWPORT")}),
         {},
         1},
        {"2D solids and traces, which draw a part's edges filled",
         Join({Line(0, 0, 10, 0), Filled("SOLID"), Filled("TRACE"), Line(10, 0, 10, 5), Filled("SOLID")}),
         {{"SOLID", 2}, {"TRACE", 1}},
         2},
        {"each type as the file first names it, whatever its case",
         Join({Record("Spline"), Record("SPLINE"), Record("ellipse"), Line(0, 0, 1, 1)}),
         {{"Spline", 2}, {"ellipse", 1}},
         1},
        {"multilines, regions, solids, surfaces and meshes",
         Join({Record("MLINE"), Record("REGION"), Record("3DSOLID"), Record("BODY"), Record("EXTRUDEDSURFACE"),
               Record("MESH"), Record("HELIX"), Record("3DSOLID")}),
         {{"MLINE", 1}, {"REGION", 1}, {"3DSOLID", 2}, {"BODY", 1}, {"EXTRUDEDSURFACE", 1}, {"MESH", 1}, {"HELIX", 1}},
         0},
        {"nothing but lines", Join({Line(0, 0, 1, 0), Line(1, 0, 1, 1)}), {}, 2},
    };
    InTempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDrawDocument drawing;
        TDxfPassedOver passedOver;
        std::string error;
        ASSERT_TRUE(ReadDxf(folder.Write("part.dxf", EntitiesDxf(c.entities)), drawing, {}, error, &passedOver))
            << error;
        EXPECT_EQ(TypesOf(passedOver), c.passedOver);
        EXPECT_EQ(int(All<TLineEntity>(drawing).size()), c.lines);
        EXPECT_EQ(drawing.EntityCount(), c.lines);
    }
}

// A block's passed-over entities count once for each copy placed, nested
// inserts and arrays included; a block that is never placed counts nothing.
TEST(DxfPassedOver, BlocksCountOncePerPlacement)
{
    const Groups blocks = Join({
        {{0, "SECTION"}, {2, "BLOCKS"}},
        {{0, "BLOCK"}, {2, "Hole"}, {10, "0"}, {20, "0"}},
        Line(0, 0, 1, 0),
        Record("SPLINE"),
        {{0, "ENDBLK"}},
        {{0, "BLOCK"}, {2, "Unused"}},
        Record("ELLIPSE"),
        {{0, "ENDBLK"}},
        {{0, "BLOCK"}, {2, "Plate"}},
        Record("ELLIPSE"),
        {{0, "INSERT"}, {2, "Hole"}, {10, "5"}, {20, "5"}},
        {{0, "ENDBLK"}},
        {{0, "ENDSEC"}},
        {{0, "SECTION"}, {2, "ENTITIES"}},
        {{0, "INSERT"}, {2, "Hole"}, {10, "20"}, {20, "0"}},
        {{0, "INSERT"}, {2, "Plate"}, {10, "40"}, {20, "0"}},
        // Two columns and three rows of holes.
        {{0, "INSERT"}, {2, "Hole"}, {10, "0"}, {20, "40"}, {70, "2"}, {71, "3"}, {44, "10"}, {45, "10"}},
        {{0, "ENDSEC"}, {0, "EOF"}},
    });
    InTempFolder folder;
    TDrawDocument drawing;
    TDxfPassedOver passedOver;
    std::string error;
    ASSERT_TRUE(ReadDxf(folder.Write("plate.dxf", DxfText(blocks)), drawing, {}, error, &passedOver)) << error;
    EXPECT_EQ(TypesOf(passedOver), (Types{{"SPLINE", 1 + 1 + 6}, {"ELLIPSE", 1}}));
    EXPECT_EQ(drawing.EntityCount(), 1 + 1 + 6);
}

TEST(DxfPassedOver, TheMessageNamesTheFileEachTypeAndItsCount)
{
    TDxfPassedOver passedOver;
    EXPECT_EQ(PassedOverMessage("/parts/m6x6.dxf", passedOver), "");
    passedOver.Add("SPLINE");
    passedOver.Add("ELLIPSE");
    passedOver.Add("spline");
    const std::string message = PassedOverMessage("/parts/m6x6.dxf", passedOver);
    EXPECT_EQ(message.rfind("m6x6.dxf holds entities that the workbench cannot read, and the drawing lacks them:\n"
                            "SPLINE: 2 passed over\nELLIPSE: 1 passed over\n\n",
                            0),
              0u)
        << message;
    EXPECT_EQ(message.find("/parts"), std::string::npos);

    // Counts of a hostile file stop at the largest number they hold.
    TDxfPassedOver many;
    many.Add("SPLINE", std::numeric_limits<std::int64_t>::max() / 2);
    TDxfPassedOver placed;
    placed.Add(many, 4);
    placed.Add(many, 1);
    ASSERT_EQ(placed.Types().size(), 1u);
    EXPECT_EQ(placed.Types()[0].count, std::numeric_limits<std::int64_t>::max());
}
