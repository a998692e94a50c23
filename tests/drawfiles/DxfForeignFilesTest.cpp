// DXF files as other CAD programs write them and as they arrive damaged:
// polyface triangles, invisible edges and edge records in every DXF
// version, bytes after the end of file, unusual structure read past,
// objects mirrored through their extrusion direction, and files cut short
// inside an entity, a section or a value.
#include "DxfTestSupport.h"

#include "platform/TextUtil.h"
#include "tasks/Mesh.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

using namespace dxftest;

namespace {

// A polyface mesh of four vertices round the unit square and the given
// face records (codes 71 to 74; a code left out is not written).
Groups Polyface(const std::vector<std::vector<int>>& faces)
{
    Groups groups = {{0, "POLYLINE"}, {70, "64"}, {71, "4"}, {72, std::to_string(faces.size())}};
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        groups.insert(groups.end(),
                      {{0, "VERTEX"}, {10, std::to_string(x)}, {20, std::to_string(y)}, {30, "0"}, {70, "192"}});
    for (const auto& face : faces) {
        groups.insert(groups.end(), {{0, "VERTEX"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "128"}});
        for (std::size_t k = 0; k < face.size(); ++k) groups.push_back({int(71 + k), std::to_string(face[k])});
    }
    groups.push_back({0, "SEQEND"});
    return groups;
}

void ExpectSameArc(const TArcEntity& read, const TArcEntity& expected)
{
    ExpectPoint(read.centre, expected.centre.x, expected.centre.y, expected.centre.z);
    ExpectPoint(read.start, expected.start.x, expected.start.y, expected.start.z);
    ExpectPoint(read.end, expected.end.x, expected.end.y, expected.end.z);
    EXPECT_NEAR(read.radius, expected.radius, 1e-9);
    EXPECT_NEAR(read.sweep, expected.sweep, 1e-9);
    EXPECT_EQ(read.dir, expected.dir);
    EXPECT_EQ(read.GetType(), expected.GetType());
}

// The drawing's entities in order: each arc compared with the one of the
// other drawing at the same place, lines by their ends.
void ExpectSameGeometry(const TDrawDocument& read, const TDrawDocument& expected)
{
    ASSERT_EQ(read.EntityCount(), expected.EntityCount());
    for (int i = 0; i < read.EntityCount(); ++i) {
        SCOPED_TRACE(i);
        const TGeomEntity* a = read.Entity(i);
        const TGeomEntity* b = expected.Entity(i);
        ASSERT_EQ(a->GetType(), b->GetType());
        if (const auto* arc = dynamic_cast<const TArcEntity*>(a)) {
            ExpectSameArc(*arc, *dynamic_cast<const TArcEntity*>(b));
        } else {
            const auto* line = dynamic_cast<const TLineEntity*>(a);
            const auto* other = dynamic_cast<const TLineEntity*>(b);
            ASSERT_TRUE(line && other);
            ExpectPoint(line->start, other->start.x, other->start.y, other->start.z);
            ExpectPoint(line->end, other->end.x, other->end.y, other->end.z);
        }
    }
}

// A drawing as a CAD program of the given DXF version writes it: the
// version in the header, then the entities. From R13 on every entity has a
// handle, an owner and subclass markers, which the reader passes over.
class VersionedDxf {
public:
    explicit VersionedDxf(std::string version) : version_(std::move(version)) {}

    bool R12() const { return version_ == "AC1009"; }

    // A polyface mesh over the given vertices and face records (codes 71
    // to 74; a code left out is not written). Returns the line of each
    // face record's VERTEX keyword.
    std::vector<int> Polyface(const std::vector<TPointEx>& vertices, const std::vector<std::vector<int>>& faces)
    {
        const std::string owner = Entity("POLYLINE", "AcDbPolyFaceMesh");
        entities_.insert(entities_.end(), {{66, "1"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {70, "64"},
                                           {71, std::to_string(vertices.size())}, {72, std::to_string(faces.size())}});
        for (const TPointEx& p : vertices) {
            Entity("VERTEX", "AcDbVertex", owner);
            if (!R12()) entities_.push_back({100, "AcDbPolyFaceMeshVertex"});
            entities_.insert(entities_.end(), {{10, std::to_string(p.x)}, {20, std::to_string(p.y)},
                                               {30, std::to_string(p.z)}, {70, "192"}});
        }
        std::vector<int> lines;
        for (const auto& face : faces) {
            lines.push_back(LineOfNext());
            Entity("VERTEX", "AcDbFaceRecord", owner);
            entities_.insert(entities_.end(), {{10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {70, "128"}});
            for (std::size_t k = 0; k < face.size(); ++k) entities_.push_back({int(71 + k), std::to_string(face[k])});
        }
        Entity("SEQEND", "", owner);
        return lines;
    }

    void Line(double x0, double y0, double x1, double y1)
    {
        Entity("LINE", "AcDbLine");
        entities_.insert(entities_.end(), {{10, std::to_string(x0)}, {20, std::to_string(y0)}, {30, "0.0"},
                                           {11, std::to_string(x1)}, {21, std::to_string(y1)}, {31, "0.0"}});
    }

    std::string Text() const
    {
        Groups all = Head();
        all.insert(all.end(), entities_.begin(), entities_.end());
        all.insert(all.end(), {{0, "ENDSEC"}, {0, "EOF"}});
        return DxfText(all);
    }

private:
    Groups Head() const
    {
        return {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, version_}, {0, "ENDSEC"},
                {0, "SECTION"}, {2, "ENTITIES"}};
    }

    // The line on which the next group's code will stand.
    int LineOfNext() const { return int(2 * (Head().size() + entities_.size()) + 1); }

    // Starts an entity record; its handle.
    std::string Entity(const std::string& type, const std::string& subclass, const std::string& owner = "1F")
    {
        const std::string handle = platform::Format("%X", nextHandle_++);
        entities_.push_back({0, type});
        if (!R12()) entities_.insert(entities_.end(), {{5, handle}, {330, owner}, {100, "AcDbEntity"}});
        entities_.push_back({8, "0"});
        if (!R12() && !subclass.empty()) entities_.push_back({100, subclass});
        return handle;
    }

    std::string version_;
    Groups entities_;
    int nextHandle_ = 0x40;
};

// R12, R13, R14, 2000, 2004, 2007, 2010, 2013, 2018.
const char* const kVersions[] = {"AC1009", "AC1012", "AC1014", "AC1015", "AC1018",
                                 "AC1021", "AC1024", "AC1027", "AC1032"};

// Six vertices in two rows of three.
const std::vector<TPointEx> kSixVertices = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {0, 10, 1}, {10, 10, 1}, {20, 10, 1}};

Groups With(Groups groups, const Groups& more)
{
    groups.insert(groups.end(), more.begin(), more.end());
    return groups;
}

const Groups kDown = {{210, "0"}, {220, "0"}, {230, "-1"}};

} // namespace

// A face's fourth index 0 leaves the corner out (a triangle); a negative
// index names its vertex with the edge from it hidden. Both are valid.
TEST(DxfForeignFiles, PolyfaceTrianglesAndInvisibleEdges)
{
    struct Case {
        const char* what;
        std::vector<int> face;
        std::vector<double> cornerX;  // of the face's four corners, as built
    };
    const Case cases[] = {
        {"triangle with 0 fourth index", {1, 2, 3, 0}, {0, 1, 1, 1}},
        {"triangle without fourth index", {1, 2, 3}, {0, 1, 1, 1}},
        {"invisible edges", {1, -2, 3, -4}, {0, 1, 0, 1}},
        {"triangle with an invisible edge", {-1, 2, -3, 0}, {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InTempFolder folder;
        TDrawDocument drawing;
        std::string error;
        ASSERT_TRUE(Read(folder.Write("a.dxf", EntitiesDxf(Polyface({c.face}))), drawing, &error)) << error;
        ASSERT_EQ(drawing.Meshes.size(), 1u);
        ASSERT_EQ(drawing.Meshes[0]->faceList.size(), 1u);
        const auto& corners = drawing.Meshes[0]->faceList[0].record.corners;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(corners[k].x, c.cornerX[k]) << k;
    }
}

// CAD programs write the visible edges of a polyface mesh as face records
// of two corners (codes 71 and 72 only) or one. Such a record is no face:
// the mesh keeps its faces of three and four corners, and a mesh whose
// every record is an edge keeps its vertices and no face, as a polyface
// mesh without face records does. The reading goes on past the meshes.
TEST(DxfForeignFiles, PolyfaceEdgeAndPointRecordsMakeNoFaceInEveryVersion)
{
    for (const char* version : kVersions) {
        SCOPED_TRACE(version);
        VersionedDxf file(version);
        // A quad, a triangle, an edge, a point, an edge with its third and
        // fourth corners written as 0, a hidden edge.
        file.Polyface(kSixVertices, {{1, 2, 5, 4}, {2, 3, 6}, {1, 2}, {4}, {5, 6, 0, 0}, {-3, -6}});
        file.Polyface(kSixVertices, {{1, 2}, {2, 3}, {3, 6}, {-6, 5}, {5, 4}, {4, 1}});
        file.Line(0, 20, 20, 20);
        InTempFolder folder;
        TDrawDocument drawing;
        std::string error;
        ASSERT_TRUE(Read(folder.Write("edges.dxf", file.Text()), drawing, &error)) << error;

        ASSERT_EQ(drawing.Meshes.size(), 2u);
        const TMesh& mesh = *drawing.Meshes[0];
        EXPECT_EQ(mesh.topCount, 6);
        ASSERT_EQ(mesh.faceList.size(), 2u);
        const auto& quad = mesh.faceList[0];
        EXPECT_EQ(std::vector<int>(quad.tops.begin(), quad.tops.end()), (std::vector<int>{1, 2, 4, 5}));
        const auto& triangle = mesh.faceList[1];
        EXPECT_EQ(triangle.number, 2);
        EXPECT_EQ(std::vector<int>(triangle.tops.begin(), triangle.tops.end()), (std::vector<int>{2, 3, 6, 6}));
        // The edges give their vertices no face.
        EXPECT_EQ(mesh.Top(1).faceCount, 1);
        EXPECT_EQ(mesh.Top(4).faceCount, 1);
        EXPECT_EQ(mesh.Top(5).faceCount, 1);
        EXPECT_EQ(mesh.Top(6).faceCount, 1);

        const TMesh& edgesOnly = *drawing.Meshes[1];
        EXPECT_EQ(edgesOnly.topCount, 6);
        EXPECT_TRUE(edgesOnly.faceList.empty());
        EXPECT_EQ(edgesOnly.faces.Count(), 0);
        for (const TTopData& top : edgesOnly.tops) EXPECT_EQ(top.faceCount, 0);

        // The two faces are the drawing's faces; the line after the meshes
        // is read.
        const auto faces = All<TFaceEntity>(drawing);
        ASSERT_EQ(faces.size(), 2u);
        for (const TFaceEntity* face : faces) EXPECT_EQ(face->mesh, &mesh);
        ASSERT_EQ(All<TLineEntity>(drawing).size(), 1u);
    }
}

// A record, of any number of corners, that names a vertex past the mesh's
// vertices is refused at its line, and the drawing stays as it was.
TEST(DxfForeignFiles, PolyfaceCornerBeyondTheVerticesIsRefusedAtItsLine)
{
    for (const char* version : kVersions) {
        for (const std::vector<int>& bad : {std::vector<int>{1, 9}, std::vector<int>{-7}, std::vector<int>{1, 2, 3, 8}}) {
            SCOPED_TRACE(std::string(version) + " " + std::to_string(bad.back()));
            VersionedDxf file(version);
            const std::vector<int> lines = file.Polyface(kSixVertices, {{1, 2, 5, 4}, {2, 3}, bad, {4, 5}});
            InTempFolder folder;
            TDrawDocument drawing;
            std::string error;
            EXPECT_FALSE(Read(folder.Write("bad.dxf", file.Text()), drawing, &error));
            EXPECT_NE(error.find(platform::Format("Line %d: the face uses vertex %d, but the mesh has 6 vertices.",
                                                  lines[2], bad.back())),
                      std::string::npos)
                << error;
            EXPECT_TRUE(drawing.Meshes.empty());
            EXPECT_EQ(drawing.EntityCount(), 0);
        }
    }
}

// A face of three or four corners that names no vertex at its first or
// second corner, or one past the vertices, stays an error.
TEST(DxfForeignFiles, PolyfaceFacesOutsideTheVerticesAreRefused)
{
    for (const std::vector<int>& face : {std::vector<int>{1, 0, 3, 4}, std::vector<int>{0, 2, 3},
                                         std::vector<int>{1, 2, -5, 0}, std::vector<int>{INT_MIN, 2, 3}}) {
        InTempFolder folder;
        TDrawDocument drawing;
        std::string error;
        EXPECT_FALSE(Read(folder.Write("a.dxf", EntitiesDxf(Polyface({face}))), drawing, &error));
        EXPECT_NE(error.find("the face uses vertex"), std::string::npos) << error;
        EXPECT_TRUE(drawing.Meshes.empty());
    }
}

// What is merely unusual is read past: a section whose ENDSEC is missing
// ends where the next section or the end of file begins, and a
// section-plane entity, whose record type is that of a section's start but
// which has no section name, is passed over like any entity the reader does
// not know.
TEST(DxfForeignFiles, UnusualStructureIsReadPast)
{
    InTempFolder folder;
    const Groups line = {{0, "LINE"}, {8, "Early"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "5"}};
    const Groups tables = {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"},
                           {0, "LAYER"},   {2, "Early"},  {62, "3"},    {0, "ENDTAB"}};
    const Groups sectionPlane = {{0, "SECTION"}, {5, "4A"}, {100, "AcDbEntity"}, {8, "0"},
                                 {100, "AcDbSection"}, {1, "Section plane"}, {90, "1"}, {11, "0"}, {21, "0"}};
    struct Case {
        const char* what;
        std::string path;
        bool declared;  // the layer comes from the tables
    };
    const Case cases[] = {
        {"end of file for ENDSEC", DataFile("no_endsec.dxf"), false},
        {"next section for ENDSEC",
         folder.Write("next.dxf", DxfText(With(With(tables, {{0, "SECTION"}, {2, "ENTITIES"}}),
                                               With(line, {{0, "ENDSEC"}, {0, "EOF"}})))),
         true},
        {"both missing",
         folder.Write("both.dxf", DxfText(With(With(tables, {{0, "SECTION"}, {2, "ENTITIES"}}),
                                               With(line, {{0, "EOF"}})))),
         true},
        {"section plane entity", folder.Write("plane.dxf", EntitiesDxf(With(sectionPlane, line))), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDrawDocument drawing;
        std::string error;
        ASSERT_TRUE(Read(c.path, drawing, &error)) << error;
        ASSERT_EQ(drawing.EntityCount(), 1);
        ASSERT_NE(drawing.Entity(0)->layer, nullptr);
        if (c.declared) {
            EXPECT_EQ(drawing.Entity(0)->layer->name, "Early");
            EXPECT_EQ(drawing.Entity(0)->layer->color, 0x00FF00u);
        }
    }
}

// The file ends at its EOF record: whatever follows is not read.
TEST(DxfForeignFiles, BytesAfterEndOfFileAreIgnored)
{
    const std::string body = EntitiesDxf({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "5"}});
    const std::string tails[] = {
        "not a group code\r\n",
        std::string("\0\0\x1a\xff\xfe", 5),
        "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n",  // a section without its end
        "  0\r\n",                                         // a code without its value
    };
    for (const std::string& tail : tails) {
        InTempFolder folder;
        TDrawDocument drawing;
        std::string error;
        EXPECT_TRUE(Read(folder.Write("a.dxf", body + tail), drawing, &error)) << error;
        EXPECT_EQ(drawing.EntityCount(), 1);
    }
}

// An arc, a circle and a lightweight polyline drawn with the extrusion
// direction (0, 0, -1), as mirrored parts are written, land where the same
// part written with drawing coordinates has them: X turned round, angles
// a -> 180 - a, bends the other way.
TEST(DxfForeignFiles, ObjectsExtrudedDownwardsAreMirroredInX)
{
    struct Case {
        const char* what;
        Groups mirrored;  // as written with the extrusion (0, 0, -1)
        Groups plain;     // the same part in drawing coordinates
    };
    const Case cases[] = {
        {"quarter arc",
         With({{0, "ARC"}, {10, "10"}, {20, "5"}, {40, "5"}, {50, "0"}, {51, "90"}}, kDown),
         {{0, "ARC"}, {10, "-10"}, {20, "5"}, {40, "5"}, {50, "90"}, {51, "180"}}},
        {"three-quarter arc",
         With({{0, "ARC"}, {10, "10"}, {20, "5"}, {40, "5"}, {50, "0"}, {51, "270"}}, kDown),
         {{0, "ARC"}, {10, "-10"}, {20, "5"}, {40, "5"}, {50, "270"}, {51, "180"}}},
        {"arc across zero degrees",
         With({{0, "ARC"}, {10, "1"}, {20, "2"}, {40, "3"}, {50, "300"}, {51, "30"}}, kDown),
         {{0, "ARC"}, {10, "-1"}, {20, "2"}, {40, "3"}, {50, "150"}, {51, "240"}}},
        {"circle", With({{0, "CIRCLE"}, {10, "10"}, {20, "5"}, {40, "3"}}, kDown),
         {{0, "CIRCLE"}, {10, "-10"}, {20, "5"}, {40, "3"}}},
        {"polyline with bulges",
         With({{0, "LWPOLYLINE"}, {90, "3"}, {70, "1"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"},
               {10, "10"}, {20, "10"}, {42, "-0.5"}},
              kDown),
         {{0, "LWPOLYLINE"}, {90, "3"}, {70, "1"}, {10, "0"}, {20, "0"}, {42, "-1"}, {10, "-10"}, {20, "0"},
          {10, "-10"}, {20, "10"}, {42, "0.5"}}},
        // Only a direction along Z is taken; any other keeps the drawing's
        // coordinates.
        {"tilted extrusion", With({{0, "ARC"}, {10, "10"}, {20, "5"}, {40, "5"}, {50, "0"}, {51, "90"}},
                                  {{210, "0"}, {220, "1"}, {230, "0"}}),
         {{0, "ARC"}, {10, "10"}, {20, "5"}, {40, "5"}, {50, "0"}, {51, "90"}}},
        {"upward extrusion", With({{0, "CIRCLE"}, {10, "10"}, {20, "5"}, {40, "3"}}, {{230, "1"}}),
         {{0, "CIRCLE"}, {10, "10"}, {20, "5"}, {40, "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InTempFolder folder;
        TDrawDocument mirrored, plain;
        ASSERT_TRUE(Read(folder.Write("m.dxf", EntitiesDxf(c.mirrored)), mirrored));
        ASSERT_TRUE(Read(folder.Write("p.dxf", EntitiesDxf(c.plain)), plain));
        ASSERT_GT(plain.EntityCount(), 0);
        ExpectSameGeometry(mirrored, plain);
    }

    // Where the quarter arc lands, spelled out: centre (-10, 5), from
    // (-15, 5) to (-10, 10) round the upper left quarter.
    InTempFolder folder;
    TDrawDocument drawing;
    ASSERT_TRUE(Read(folder.Write("a.dxf", EntitiesDxf(cases[0].mirrored)), drawing));
    const auto* arc = dynamic_cast<const TArcEntity*>(drawing.Entity(0));
    ASSERT_NE(arc, nullptr);
    ExpectPoint(arc->centre, -10, 5);
    const bool forward = std::fabs(arc->start.x + 15) < 1e-9;
    ExpectPoint(forward ? arc->start : arc->end, -15, 5);
    ExpectPoint(forward ? arc->end : arc->start, -10, 10);
    EXPECT_NEAR(std::fabs(arc->sweep), Pi / 2, 1e-9);
}

// A file cut short anywhere says so with a line and leaves the drawing as
// it was.
TEST(DxfForeignFiles, FilesCutShortAreRefusedWithTheirLine)
{
    const std::string whole = DxfText({{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, "0"}, {20, "0"},
                                       {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "A"},
                                       {10, "1.25"}, {20, "2"}, {11, "30.5"}, {21, "4"}, {0, "ENDSEC"}, {0, "EOF"}},
                                      "\n");
    struct Case {
        const char* what;
        std::string cutAfter;  // the file ends right after the first place of this text
        const char* says;
    };
    const Case cases[] = {
        {"inside the header", "$EXTMIN\n10\n0\n", "Line 1: the file ends inside the HEADER section"},
        {"inside an entity", "LINE\n8\nA\n", "Line 13: the file ends inside the ENTITIES section"},
        {"inside a value", "11\n30", "Line 13: the file ends inside the ENTITIES section"},
        {"inside a group code", "21\n4\n0", "Line 29: the file ends after group code 0, before its value"},
        {"after the section name", "ENTITIES\n", "Line 13: the file ends inside the ENTITIES section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InTempFolder folder;
        const std::size_t at = whole.find(c.cutAfter);
        ASSERT_NE(at, std::string::npos);
        const std::string cut = whole.substr(0, at + std::string(c.cutAfter).size());
        TDrawDocument drawing;
        drawing.Limits = {-1, 1, -2, 2, -3, 3};
        const TViewportRange limits = drawing.Limits;
        std::string error;
        EXPECT_FALSE(Read(folder.Write("a.dxf", cut), drawing, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(drawing.EntityCount(), 0);
        EXPECT_TRUE(drawing.Layers.empty());
        EXPECT_EQ(drawing.Limits, limits);
    }
}
