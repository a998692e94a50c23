// The DXF reader's file handling: line ends, strict code and value pairs,
// records recognised only at code 0, the tables (line types as stipples,
// layers, the standard line type and layer), the extents, progress, and
// malformed files that leave the drawing as it was.
#include "DxfTestSupport.h"

#include "drawfiles/DxfTables.h"
#include "drawing/TextString.h"
#include "tasks/Mesh.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace dxftest;

namespace {

// Names are compared exactly, case included. The pointer belongs to the drawing and lasts as long
// as the drawing keeps that line type. A missing name gives nullptr, so the tests assert on it
// before they read any member.
const TLineTypeStruct* LineType(const TDrawDocument& drawing, const std::string& name)
{
    for (const auto& lineType : drawing.LineTypes)
        if (lineType->name == name) return lineType.get();
    return nullptr;
}

// A lookup by name hands back a single layer and would hide a second one of the same name, so the
// duplicates are counted here.
int CountLayers(const TDrawDocument& drawing, const std::string& name)
{
    return int(std::count_if(drawing.Layers.begin(), drawing.Layers.end(),
                             [&](const auto& layer) { return layer->name == name; }));
}

// One line from (1.5, 2, 0) to (4, 6, 0) on layer "Cut". No table declares that layer, so the
// reader has to make it when it meets the name.
const Groups kLine = {{0, "LINE"}, {8, "Cut"}, {10, "1.5"}, {20, "2"}, {30, "0"},
                      {11, "4"},   {21, "6"},  {31, "0"}};

} // namespace

TEST(DxfReader, EveryLineEndReads)
{
    for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
        // PrintToString writes the control characters as escapes, so a failure names the line end
        // that caused it instead of breaking the output.
        SCOPED_TRACE(testing::PrintToString(lineEnd));
        InTempFolder folder;
        // A fresh drawing for each line end, since reading adds to what a drawing holds and the
        // count of one line would fail on the second pass.
        TDrawDocument drawing;
        ASSERT_TRUE(Read(folder.Write("a.dxf", EntitiesDxf(kLine, lineEnd)), drawing));
        const auto lines = All<TLineEntity>(drawing);
        ASSERT_EQ(lines.size(), 1u);
        ExpectPoint(lines[0]->start, 1.5, 2);
        ExpectPoint(lines[0]->end, 4, 6);
        EXPECT_EQ(lines[0]->layer->name, "Cut");
    }
}

TEST(DxfReader, ValuesAreReadInStrictPairs)
{
    InTempFolder folder;
    // Blanks around codes and numbers, an empty text, a text that reads like
    // a keyword and a layer called ENDSEC: none of them moves the pairs.
    const std::string text = "  0\nSECTION\n  2\nENTITIES\n"
                             "  0\nTEXT\n  8\nENDSEC\n  1\n\n 10\n  7.0  \n 20\n8\n"
                             "  0\nTEXT\n  1\nLINE\n 10\n1\n"
                             "  0\nline\n  8\nENDSEC\n 10\n1\n 20\n1\n 11\n2\n 21\n2\n"
                             "  0\nENDSEC\n  0\nEOF\n";
    TDrawDocument drawing;
    ASSERT_TRUE(Read(folder.Write("a.dxf", text), drawing));
    ASSERT_EQ(drawing.Texts.size(), 2u);
    // The empty line after code 1 is the value itself. Were it skipped, " 10" would become the
    // text and each later code would be read as a value.
    EXPECT_EQ(drawing.Texts[0]->text, "");
    EXPECT_EQ(drawing.Texts[0]->x, 7.0f);
    EXPECT_EQ(drawing.Texts[0]->y, 8.0f);
    // "LINE" stands here as the value of code 1, so it starts no record. The same word after a
    // code 0 would.
    EXPECT_EQ(drawing.Texts[1]->text, "LINE");
    // "line" is a LINE record whatever its case.
    ASSERT_EQ(All<TLineEntity>(drawing).size(), 1u);
    // ENDSEC as the value of code 8 is a layer name. Had it closed the section, this line's
    // coordinates would have been lost; the section ends at the pair 0, ENDSEC.
    EXPECT_EQ(All<TLineEntity>(drawing)[0]->layer->name, "ENDSEC");
}

TEST(DxfReader, RecordEndsAtTheNextCodeZeroInAnyOrder)
{
    InTempFolder folder;
    TDrawDocument drawing;
    ASSERT_TRUE(Read(DataFile("tables.dxf"), drawing));
    // The third line gives its codes backwards, end z first.
    const auto lines = All<TLineEntity>(drawing);
    ASSERT_EQ(lines.size(), 3u);
    // The last argument is z. Start and end have different z values, 0.5 and 2, so codes 30 and 31
    // mixed up by the reversed order would show.
    ExpectPoint(lines[2]->start, 1, 2, 0.5);
    ExpectPoint(lines[2]->end, 4, 5, 2);
}

TEST(DxfReader, LineTypesBecomeStipples)
{
    TDrawDocument drawing;
    ASSERT_TRUE(Read(DataFile("tables.dxf"), drawing));
    struct Case {
        const char* name;
        unsigned pattern;
        unsigned scale;
    };
    // The lowest bit is the start of the line. 0x07FF is eleven bits set and five clear, 0x00FF
    // eight and eight. 46811 is 0xB6DB, two bits set and one clear over and over until the sixteen
    // bits are full. 0xFFFF has no gap and draws solid.
    for (const Case& c : {Case{"BORDER SHORT", 46811, 1}, Case{"DASHED", 0x07FF, 1}, Case{"DASHDOT", 0x00FF, 1},
                          Case{"NOLENGTH", 0xFFFF, 1}, Case{"Continuous", 0xFFFF, 1}}) {
        SCOPED_TRACE(c.name);
        const TLineTypeStruct* lineType = LineType(drawing, c.name);
        // ASSERT rather than EXPECT, because the next lines read through the pointer.
        ASSERT_NE(lineType, nullptr);
        EXPECT_EQ(lineType->pattern, c.pattern);
        EXPECT_EQ(lineType->scale, c.scale);
    }
    EXPECT_EQ(LineType(drawing, "DASHED")->description, "__ __ __");
}

// The dashes fill sixteen bits from the lowest up: a positive element sets bits, a negative one
// leaves them clear. With {-4, 12} over a length of 16 each bit stands for one unit, so bits 0 to
// 3 stay clear and bits 4 to 15 are set, which gives 0xFFF0.
TEST(DxfReader, StippleRules)
{
    // The pattern's own scale multiplies; a long pattern at its length.
    EXPECT_EQ(StippleFromDashes({12.7, -6.35}, 19.05, 2.0).scale, 2);
    // A pattern shorter than one unit does not shrink the scale: the 3.0 passed in comes back
    // whole, where multiplying by the length would give 2.25.
    EXPECT_EQ(StippleFromDashes({0.5, -0.25}, 0.75, 3.0).scale, 3);
    // A gap first leaves the low bits clear.
    EXPECT_EQ(StippleFromDashes({-4, 12}, 16, 1).pattern, 0xFFF0);
    // No elements, or no positive length, is a solid line; a tiny length
    // does not make the reader run on.
    EXPECT_EQ(StippleFromDashes({}, 10, 1).pattern, 0xFFFF);
    // The length passed in decides here, not the elements: -2 is not positive, so the dash and the
    // gap are ignored.
    EXPECT_EQ(StippleFromDashes({1, -1}, -2, 1).pattern, 0xFFFF);
    // 0x5555 sets every second bit, so dash and gap take one bit each in turn. Spreading the two
    // over the sixteen bits by their share of the length would give 0x00FF instead.
    EXPECT_EQ(StippleFromDashes({1e-12, -1e-12}, 2e-12, 1).pattern, 0x5555);
    // Length times scale is far beyond what an integer holds. The result stops at 255 and does not
    // wrap round to some small factor.
    EXPECT_EQ(StippleFromDashes({1e9, -1e9}, 2e9, 1e9).scale, 255);
}

TEST(DxfReader, LayersTakeLineTypeAndColour)
{
    TDrawDocument drawing;
    ASSERT_TRUE(Read(DataFile("tables.dxf"), drawing));
    const TLayer* walls = drawing.FindLayer("Walls");
    ASSERT_NE(walls, nullptr);
    // Colours keep red in the lowest byte, so 0x0000FF is red and not blue.
    EXPECT_EQ(walls->color, 0x0000FFu);
    EXPECT_EQ(walls->lineTypeName, "DASHED");
    // The layer carries a copy of the stipple beside the name of its line type: 0x07FF is what the
    // DASHED line type holds.
    EXPECT_EQ(walls->stipplePattern, 0x07FF);
    // A name with a blank is kept whole, and entities find the layer.
    const TLayer* hidden = drawing.FindLayer("Hidden parts");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->color, 0xFFFFFFu);
    EXPECT_TRUE(hidden->visible);
    EXPECT_EQ(hidden->stipplePattern, 46811);
    // The count shows that the entity's layer name, blank included, led to the declared layer and
    // not to a second one made for it.
    EXPECT_EQ(hidden->entities.Count(), 1);
    const TLayer* plain = drawing.FindLayer("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->color, 0xFFFFFFu);
    EXPECT_EQ(plain->stipplePattern, 0xFFFF);
    EXPECT_EQ(plain->stippleScale, 1);
    // The standard layer, and one for the entity on an undeclared layer.
    const TLayer* zero = drawing.FindLayer("0");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->lineTypeName, "Continuous");
    EXPECT_EQ(zero->color, 0xFFFFFFu);
    const TLayer* undeclared = drawing.FindLayer("Undeclared");
    ASSERT_NE(undeclared, nullptr);
    EXPECT_EQ(undeclared->entities.Count(), 1);
    // The text keeps all its words and its layer's colour.
    ASSERT_EQ(drawing.Texts.size(), 1u);
    EXPECT_EQ(drawing.Texts[0]->text, "Two words");
    // The same red as the layer "Walls" has.
    EXPECT_EQ(drawing.Texts[0]->color, 0x0000FFu);
    // 2.5 and 30 have exact float values, so plain equality will do here.
    EXPECT_EQ(drawing.Texts[0]->height, 2.5f);
    EXPECT_EQ(drawing.Texts[0]->rotation, 30.0f);
}

TEST(DxfReader, DxfColours)
{
    // The place in the list is the DXF colour number. The values are blue, green, red from the
    // high byte down: number 1 is red as 0x0000FF, number 5 is blue as 0xFF0000.
    const std::vector<std::uint32_t> expected = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                                 0xFF0000, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(DxfColor(i), expected[i]);
    // 10 is the first number past the ten listed and -1 the last one before them. Numbers outside
    // the list come out white, so no number may be used as an index unchecked.
    EXPECT_EQ(DxfColor(10), 0xFFFFFFu);
    EXPECT_EQ(DxfColor(-1), 0xFFFFFFu);
    EXPECT_EQ(DxfColor(256), 0xFFFFFFu);
}

TEST(DxfReader, StandardTablesAreNotDoubled)
{
    InTempFolder folder;
    // The file declares by itself both things the reader otherwise supplies: the line type
    // "Continuous" and the layer "0".
    const std::string text = DxfText({{0, "SECTION"}, {2, "TABLES"},       {0, "TABLE"},  {2, "LTYPE"},
                                      {0, "LTYPE"},   {2, "Continuous"},   {3, "Solid"},  {72, "65"},
                                      {73, "0"},      {40, "0.0"},         {0, "ENDTAB"}, {0, "TABLE"},
                                      {2, "LAYER"},   {0, "LAYER"},        {2, "0"},      {62, "3"},
                                      {6, "Continuous"}, {0, "ENDTAB"},    {0, "ENDSEC"}, {0, "EOF"}});
    TDrawDocument drawing;
    ASSERT_TRUE(Read(folder.Write("a.dxf", text), drawing));
    ASSERT_EQ(drawing.LineTypes.size(), 1u);
    // The description comes from the file's own record, so that record is the one kept.
    EXPECT_EQ(drawing.LineTypes[0]->description, "Solid");
    ASSERT_EQ(CountLayers(drawing, "0"), 1);
    // Colour 3 is green. White, as layer "0" has in tables.dxf, would mean that the standard layer
    // had displaced the declared one.
    EXPECT_EQ(drawing.FindLayer("0")->color, 0x00FF00u);
}

TEST(DxfReader, WithoutTablesOnlyUsedLayersAreMade)
{
    InTempFolder folder;
    TDrawDocument drawing;
    ASSERT_TRUE(Read(folder.Write("a.dxf", EntitiesDxf(kLine)), drawing));
    EXPECT_TRUE(drawing.LineTypes.empty());
    // Not even layer "0" is added: without a TABLES section the standard line type and layer are
    // left out, and the one layer comes from the line's code 8.
    ASSERT_EQ(drawing.Layers.size(), 1u);
    EXPECT_EQ(drawing.Layers[0]->name, "Cut");
}

TEST(DxfReader, LimitsComeFromHeaderAndEntities)
{
    TDrawDocument drawing;
    ASSERT_TRUE(Read(DataFile("tables.dxf"), drawing));
    // The header box (-5 ... 20, -2.5 ... 15, 0 ... 1) holds every line.
    EXPECT_EQ(drawing.Limits.MinX, -5);
    EXPECT_EQ(drawing.Limits.MaxX, 20);
    EXPECT_EQ(drawing.Limits.MinY, -2.5);
    EXPECT_EQ(drawing.Limits.MaxY, 15);
    // The header's box replaces the limits of a new drawing and does not merely widen them. Those
    // start at a MinZ of -1, as the second drawing below shows, and a union with the header's 0
    // would have stayed at -1.
    EXPECT_EQ(drawing.Limits.MinZ, 0);
    EXPECT_EQ(drawing.Limits.MaxZ, 1);

    // An empty drawing's inverted header box is no box; the entities widen
    // what the drawing had.
    InTempFolder folder;
    // Minimum 1e20 above maximum -1e20 on each axis. Taken as they stand, these corners would
    // leave limits turned inside out.
    Groups header = {{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, "1e20"}, {20, "1e20"}, {30, "1e20"},
                     {9, "$EXTMAX"}, {10, "-1e20"}, {20, "-1e20"}, {30, "-1e20"}, {0, "ENDSEC"}};
    const std::string text = DxfText(header) + EntitiesDxf({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "40"}, {21, "0"}});
    TDrawDocument other;
    ASSERT_TRUE(Read(folder.Write("b.dxf", text), other));
    // The line runs from x = 0 to 40 at y = 0, so the -1 here and the -1 and 1 in y are the new
    // drawing's own limits; x alone is widened, at its upper end.
    EXPECT_EQ(other.Limits.MinX, -1);
    EXPECT_GE(other.Limits.MaxX, 40);
    EXPECT_EQ(other.Limits.MinY, -1);
    EXPECT_EQ(other.Limits.MaxY, 1);
    EXPECT_EQ(other.Limits.MinZ, -1);
}

// Each corner of the header's extents is taken on its own; where both are
// given, an axis whose minimum lies above its maximum is left alone. The
// entities widen what results.
TEST(DxfReader, HeaderExtentCornersAreTakenOneByOne)
{
    // Each axis has a number of its own, so a value that lands on the wrong axis shows in the
    // comparison.
    const Groups extMin = {{9, "$EXTMIN"}, {10, "-5"}, {20, "-6"}, {30, "-7"}};
    const Groups extMax = {{9, "$EXTMAX"}, {10, "10"}, {20, "20"}, {30, "30"}};
    const Groups invertedY = {{9, "$EXTMIN"}, {10, "-5"}, {20, "9"}, {30, "-7"},
                              {9, "$EXTMAX"}, {10, "10"}, {20, "8"}, {30, "30"}};
    // The first list is taken by value and extended as a copy, so extMin and extMax stay as they
    // are for the other cases.
    const auto join = [](Groups a, const Groups& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        Groups variables;
        TViewportRange limits;  // MinX, MaxX, MinY, MaxY, MinZ, MaxZ
    };
    // The drawing held (-1 ... 1, -2 ... 2, -3 ... 3); the line, from
    // (0, 0, 0) to (0.5, 0.5, 0), lies inside.
    const Case cases[] = {
        {"neither", {}, {-1, 1, -2, 2, -3, 3}},
        {"only $EXTMIN", extMin, {-5, 1, -6, 2, -7, 3}},
        {"only $EXTMAX", extMax, {-1, 10, -2, 20, -3, 30}},
        {"both", join(extMin, extMax), {-5, 10, -6, 20, -7, 30}},
        {"both, $EXTMAX first", join(extMax, extMin), {-5, 10, -6, 20, -7, 30}},
        {"both, y inverted", invertedY, {-5, 10, -2, 2, -7, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InTempFolder folder;
        Groups header = {{0, "SECTION"}, {2, "HEADER"}};
        header.insert(header.end(), c.variables.begin(), c.variables.end());
        header.push_back({0, "ENDSEC"});
        // The line gives codes 11 and 21 alone; the coordinates left out count as 0. It lies
        // inside the limits in each case, so the header alone explains any change.
        const std::string text = DxfText(header) + EntitiesDxf({{0, "LINE"}, {11, "0.5"}, {21, "0.5"}});
        TDrawDocument drawing;
        // Set before reading and anew for each case, since the limits of one reading would carry
        // over into the next.
        drawing.Limits = {-1, 1, -2, 2, -3, 3};
        ASSERT_TRUE(Read(folder.Write("a.dxf", text), drawing));
        EXPECT_EQ(drawing.Limits, c.limits);
    }
}

TEST(DxfReader, FacesWidenTheLimits)
{
    // A drawing of faces alone opens on a view that takes them in.
    InTempFolder folder;
    TDrawDocument drawing;
    ASSERT_TRUE(Read(folder.Write("a.dxf", EntitiesDxf({{0, "3DFACE"}, {10, "-10"}, {20, "-10"}, {30, "-10"},
                                                        {11, "10"},    {21, "-10"}, {31, "0"},   {12, "10"},
                                                        {22, "10"},    {32, "10"},  {13, "-10"}, {23, "10"},
                                                        {33, "0"}})),
                     drawing));
    // The z range needs two corners: the first one lies at -10 and the third at 10, while the
    // other two lie at 0. Stopping short of the third corner would leave MaxZ too low.
    EXPECT_EQ(drawing.Limits, (TViewportRange{-10, 10, -10, 10, -10, 10}));
}

TEST(DxfReader, ReadingAddsToWhatTheDrawingHeld)
{
    InTempFolder folder;
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    // The layer pointer comes from the drawing itself, so NewDrawing has to run first for
    // "Default" to be found.
    drawing.AddEntity(std::make_unique<TLineEntity>(0, 0, 0, 1, 1, 0), drawing.FindLayer("Default"), true);
    drawing.Limits = {-100, 100, -100, 100, -1, 1};
    ASSERT_TRUE(Read(folder.Write("a.dxf", EntitiesDxf(kLine)), drawing));
    EXPECT_EQ(drawing.EntityCount(), 2);
    EXPECT_NE(drawing.FindLayer("Default"), nullptr);
    // The line read ends at (4, 6), well inside the box set above, and the file has no header. The
    // limits must neither shrink to fit the new line nor be reset.
    EXPECT_EQ(drawing.Limits, (TViewportRange{-100, 100, -100, 100, -1, 1}));
}

// The ends of what was read meet where they lie within the tolerance: among
// the entities read (a chain far longer than a few of them, so that their
// ends are entered while the reading goes on), and with the ends of what the
// drawing held before.
TEST(DxfReader, EndsOfTheEntitiesReadMeet)
{
    InTempFolder folder;
    Groups chain;
    const int count = 12000;
    for (int i = 0; i < count; ++i) {
        // Every other joint lies 0.0004 apart.
        const std::string x0 = std::to_string(i), x1 = std::to_string(i + 1) + (i % 2 ? ".0004" : "");
        chain.insert(chain.end(), {{0, "LINE"}, {8, "0"}, {10, x0}, {20, "0"}, {11, x1}, {21, "0"}});
    }
    const std::string path = folder.Write("chain.dxf", EntitiesDxf(chain));
    for (const bool holdsOne : {false, true}) {
        SCOPED_TRACE(holdsOne ? "drawing holds a line" : "empty drawing");
        TDrawDocument drawing;
        // This line ends at (0, 0, 0), just where the chain begins, so the chain's first end has
        // to join a vertex that was there before the reading.
        if (holdsOne) drawing.AddEntity(std::make_unique<TLineEntity>(-5, 0, 0, 0, 0, 0), nullptr, true);
        ASSERT_TRUE(Read(path, drawing));
        EXPECT_EQ(drawing.EntityCount(), count + (holdsOne ? 1 : 0));
        // 12000 lines have 24000 ends but 12001 different places. The line held before adds one
        // vertex, at x = -5, because its other end is shared.
        EXPECT_EQ(drawing.VertexTree().Count(), count + 1 + (holdsOne ? 1 : 0));
        // The odd step visits both kinds of joint: 7 is an exact one, at 14 the two ends lie
        // 0.0004 apart.
        for (int i = 0; i <= count; i += 7) {
            const TVertex* vertex = drawing.FindVertex(TPointEx(i, 0, 0));
            ASSERT_NE(vertex, nullptr) << i;
            // A joint lists two lines. The start of the chain lists one in the empty drawing, and
            // two when the line held before ends there.
            EXPECT_EQ(vertex->entities.Count(), i == count || (i == 0 && !holdsOne) ? 1 : 2) << i;
        }
    }
}

TEST(DxfReader, ProgressIsReportedWhenItChanges)
{
    InTempFolder folder;
    Groups lines;
    for (int i = 0; i < 2000; ++i) {
        const std::string x = std::to_string(i);
        lines.insert(lines.end(), {{0, "LINE"}, {8, "0"}, {10, x}, {20, "0"}, {11, x}, {21, "5"}});
    }
    const std::string path = folder.Write("a.dxf", EntitiesDxf(lines));
    std::vector<int> reported;
    TDrawDocument drawing;
    std::string error;
    ASSERT_TRUE(ReadDxf(path, drawing, [&](int percent) { reported.push_back(percent); }, error));
    // The file is long enough for the percentage to move in small steps; a reader that reported
    // just the start and the end would fail here.
    ASSERT_GE(reported.size(), 50u);
    EXPECT_EQ(reported.front(), 0);
    EXPECT_EQ(reported.back(), 100);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    // Sorted and without equal neighbours means strictly rising: a percentage is not reported a
    // second time while it stays the same.
    EXPECT_EQ(std::adjacent_find(reported.begin(), reported.end()), reported.end());
    EXPECT_EQ(drawing.EntityCount(), 2000);
}

TEST(DxfReader, FileThatCannotBeOpened)
{
    InTempFolder folder;
    for (const std::string& path : {folder.File("missing.dxf"), folder.File("")}) {
        TDrawDocument drawing;
        std::string error;
        std::vector<int> reported;
        EXPECT_FALSE(ReadDxf(path, drawing, [&](int percent) { reported.push_back(percent); }, error));
        // The whole message is compared. It lacks the "Invalid file format." line that opens the
        // messages about malformed content.
        EXPECT_EQ(error, "Cannot open file");
        // The 100 comes even though nothing was read, and it comes once, so a caller that waits
        // for it to close a progress display is not left hanging.
        EXPECT_EQ(reported, std::vector<int>{100});
    }
}

TEST(DxfReader, EmptyFileGivesAnEmptyDrawing)
{
    InTempFolder folder;
    TDrawDocument drawing;
    EXPECT_TRUE(Read(folder.Write("empty.dxf", ""), drawing));
    // Blank lines alone count as an empty file. A blank line where a group code is due after real
    // records is an error, as the case "empty code line" further down shows.
    EXPECT_TRUE(Read(folder.Write("blank.dxf", "\n\n  \n"), drawing));
    EXPECT_EQ(drawing.EntityCount(), 0);
}

TEST(DxfReader, MalformedFilesChangeNothing)
{
    InTempFolder folder;
    // The section is left open on purpose, so that a case can append a faulty record that is still
    // read as an entity.
    const std::string goodLines = DxfText({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "Kept"}, {10, "0"},
                                           {20, "0"}, {11, "5"}, {21, "5"}});
    // The layer "Early" is complete before the fault comes. It must not reach the drawing all the
    // same.
    const std::string header = DxfText({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"},
                                        {2, "Early"}, {0, "ENDTAB"}, {0, "ENDSEC"}});
    // 3 << 20 is 3145728 characters without a line end.
    std::string longLine(3 << 20, 'x');
    // Enough entities that their ends are being entered while the fault is read.
    std::string manyLines = goodLines;
    for (int i = 0; i < 20000; ++i)
        manyLines += DxfText({{0, "LINE"}, {10, std::to_string(i)}, {20, "0"}, {11, std::to_string(i + 1)}, {21, "0"}});
    struct Case {
        const char* what;
        // The files are written while the list is built, so the folder has to outlive the loop
        // that reads them.
        std::string path;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"cut short", DataFile("truncated.dxf"), "Line 23: the file ends after group code 20"},
        {"code not a number", DataFile("bad_code.dxf"), "Line 9: \"1O\" is not a group code."},
        {"fault after many entities", folder.Write("many.dxf", header + manyLines + DxfText({{0, "LINE"}, {10, "x"}})),
         "\"x\" is not a number (group code 10)"},
        {"value not a number", DataFile("bad_number.dxf"), "Line 22: \"1,5\" is not a number (group code 10)."},
        {"ends in a section", folder.Write("cut.dxf", header + goodLines), "the file ends inside the ENTITIES section"},
        {"not a whole number", folder.Write("flags.dxf", header + goodLines + DxfText({{0, "LWPOLYLINE"}, {70, "one"}})),
         "\"one\" is not a whole number (group code 70)"},
        {"infinite number", folder.Write("inf.dxf", header + goodLines + DxfText({{0, "CIRCLE"}, {40, "inf"}})),
         "Line 36: \"inf\" is not a number (group code 40)."},
        {"nan for a number", folder.Write("nan.dxf", header + goodLines + DxfText({{0, "LINE"}, {10, "NaN"}})),
         "Line 36: \"NaN\" is not a number (group code 10)."},
        {"number beyond a double",
         folder.Write("huge.dxf", header + goodLines + DxfText({{0, "LINE"}, {10, "0"}, {20, "-1e999"}})),
         "Line 38: \"-1e999\" is not a number (group code 20)."},
        {"infinite whole number",
         folder.Write("infflags.dxf", header + goodLines + DxfText({{0, "LWPOLYLINE"}, {70, "Infinity"}})),
         "Line 36: \"Infinity\" is not a whole number (group code 70)."},
        {"code without value", folder.Write("novalue.dxf", header + goodLines + "  0"),
         "ends after group code 0, before its value"},
        {"empty code line", folder.Write("nocode.dxf", header + goodLines + "\n0\nENDSEC\n"),
         "a group code is expected, but the line is empty"},
        {"binary", folder.Write("binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24)),
         "binary DXF file"},
        {"no line ends", folder.Write("long.dxf", header + "0\n" + longLine), "is longer than"},
        {"huge array insert",
         folder.Write("array.dxf", header +
                                       DxfText({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "LINE"},
                                                {11, "1"}, {0, "ENDBLK"}, {0, "ENDSEC"}}) +
                                       goodLines +
                                       DxfText({{0, "INSERT"}, {2, "B"}, {70, "2000000000"}, {71, "2000000000"},
                                                {0, "ENDSEC"}, {0, "EOF"}})),
         "the drawing would hold more than 5000000 entities"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDrawDocument drawing;
        // Kept before the reading, because a new drawing's limits are not zero and the comparison
        // below needs what they were.
        const TViewportRange limits = drawing.Limits;
        std::string error;
        std::vector<int> reported;
        EXPECT_FALSE(ReadDxf(c.path, drawing, [&](int percent) { reported.push_back(percent); }, error));
        // rfind from position 0 can match at the very start alone, so this tests that the message
        // begins with that line.
        EXPECT_EQ(error.rfind("Invalid file format.\n", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(drawing.EntityCount(), 0);
        // In several cases the layer table was read in full before the fault, so what is read may
        // be handed to the drawing only once the whole file has proved good.
        EXPECT_TRUE(drawing.Layers.empty());
        EXPECT_TRUE(drawing.LineTypes.empty());
        EXPECT_TRUE(drawing.Meshes.empty());
        EXPECT_EQ(drawing.Limits, limits);
        ASSERT_FALSE(reported.empty());
        // A failed reading also ends its progress at 100.
        EXPECT_EQ(reported.back(), 100);
    }
}

TEST(DxfReader, HugeDashCountIsHarmless)
{
    InTempFolder folder;
    // Code 73 announces 2000000000 dashes where two follow. The number must not be used to reserve
    // memory or to count a loop.
    const std::string text = DxfText({{0, "SECTION"}, {2, "TABLES"}, {0, "LTYPE"}, {2, "Big"}, {73, "2000000000"},
                                      {40, "2"}, {49, "1"}, {49, "-1"}, {0, "ENDSEC"}, {0, "EOF"}});
    TDrawDocument drawing;
    ASSERT_TRUE(Read(folder.Write("a.dxf", text), drawing));
    const TLineTypeStruct* big = LineType(drawing, "Big");
    ASSERT_NE(big, nullptr);
    // Four bits set and four clear, twice over: the pattern comes from the two elements present, 1
    // and -1, which take equal shares.
    EXPECT_EQ(big->pattern, 0x0F0F);
}

TEST(DxfReader, EveryCutOrDamageGivesADrawingOrAnError)
{
    // Each fixture cut after every line, and with single lines damaged:
    // either it reads, or it says why and the drawing stays empty.
    InTempFolder folder;
    for (const char* name : {"tables.dxf", "blocks.dxf", "polylines.dxf", "mesh3x4.dxf", "polyface.dxf"}) {
        const std::string text = testsupport::TempDir::Read(DataFile(name));
        std::vector<std::size_t> ends;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') ends.push_back(i + 1);
        std::vector<std::string> variants;
        // Each cut keeps its line end. Cuts after a code line leave a code without a value, cuts
        // after a value line leave whole pairs but perhaps an open section.
        for (std::size_t end : ends) variants.push_back(text.substr(0, end));
        // Codes and values alternate by line, so the odd step damages both kinds. k = 0 puts "x"
        // on the second line, a value; k = 3 puts "-1e999" on the fifth, a code. The bound leaves
        // room for ends[k + 1].
        for (std::size_t k = 0; k + 1 < ends.size(); k += 3) {
            std::string damaged = text;
            // The replaced length stops one short of the next line's start, which keeps the "\n"
            // and with it the number of lines.
            damaged.replace(ends[k], ends[k + 1] - ends[k] - 1, k % 2 ? "-1e999" : "x");
            variants.push_back(damaged);
        }
        for (const std::string& variant : variants) {
            TDrawDocument drawing;
            std::string error;
            // A variant that still reads is accepted without a look at its content: an "x" in
            // place of a name, for instance, is a good value. The empty braces pass no progress
            // function.
            if (ReadDxf(folder.Write("v.dxf", variant), drawing, {}, error)) continue;
            ASSERT_EQ(error.rfind("Invalid file format.\n", 0), 0u) << name << ": " << error;
            // ASSERT ends the test at the first variant that fails, so that one fault does not
            // repeat itself through the many variants of a fixture.
            ASSERT_EQ(drawing.EntityCount(), 0) << name;
            ASSERT_TRUE(drawing.Meshes.empty()) << name;
        }
    }
}
