// Real drawings from several CAD programs: every one opens, and what each
// is known to hold arrives in the drawing. Skipped where the sample folder
// is not at hand.
#include "DxfTestSupport.h"

#include "drawfiles/DxfPassedOver.h"
#include "tasks/Mesh.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

using namespace dxftest;

namespace {

std::filesystem::path SamplesFolder() { return std::filesystem::path(TORVANE_SAMPLES_DIR) / "dxf"; }

class DxfSamples : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::is_directory(SamplesFolder())) GTEST_SKIP() << "no samples at " << SamplesFolder();
    }

    // Reads a sample, in a folder of its own for the traces.
    static void ReadSample(const std::string& name, TDrawDocument& into)
    {
        std::string error;
        ASSERT_TRUE(Read((SamplesFolder() / name).string(), into, &error)) << name << ": " << error;
    }

    static std::map<int, int> CountByType(const TDrawDocument& drawing)
    {
        std::map<int, int> counts;
        for (const auto& entity : drawing.Entities()) ++counts[entity->GetType()];
        return counts;
    }

    InTempFolder folder;
    TDrawDocument drawing;
};

// The sample's text with each polyface face record (a VERTEX record with
// the subclass marker AcDbFaceRecord) edited: its groups, and its place
// among the face records.
std::string WithFaceRecords(const std::string& name, const std::function<void(Groups&, int)>& edit)
{
    std::string text = testsupport::TempDir::Read((SamplesFolder() / name).string());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    Groups all, record;
    int faceRecords = 0;
    const auto flush = [&] {
        const bool face = !record.empty() && record.front().second == "VERTEX" &&
                          std::find(record.begin(), record.end(), Groups::value_type{100, "AcDbFaceRecord"}) !=
                              record.end();
        if (face) edit(record, faceRecords++);
        all.insert(all.end(), record.begin(), record.end());
        record.clear();
    };
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::stoi(lines[i]);
        if (code == 0) flush();
        std::string value = lines[i + 1];
        if (code == 0 || code == 100) value.erase(0, value.find_first_not_of(' '));
        record.push_back({code, value});
    }
    flush();
    return DxfText(all);
}

// Leaves the record the corners given by codes 71 ... 70 + corners.
void KeepCorners(Groups& record, int corners)
{
    std::erase_if(record, [&](const auto& group) { return group.first > 70 + corners && group.first <= 74; });
}

std::size_t MeshFaces(const TDrawDocument& drawing)
{
    std::size_t faces = 0;
    for (const auto& mesh : drawing.Meshes) faces += mesh->faceList.size();
    return faces;
}

} // namespace

TEST_F(DxfSamples, EverySampleOpens)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SamplesFolder())) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".dxf" && ext != ".DXF") continue;
        SCOPED_TRACE(entry.path().filename().string());
        TDrawDocument one;
        std::string error;
        EXPECT_TRUE(Read(entry.path().string(), one, &error)) << error;
        EXPECT_GT(one.EntityCount() + int(one.Texts.size()), 0);
        // Every entity is on a layer of the drawing and listed there.
        for (const auto& entity : one.Entities()) ASSERT_NE(entity->layer, nullptr);
        int listed = 0;
        for (const auto& layer : one.Layers) listed += layer->entities.Count();
        EXPECT_EQ(listed, one.EntityCount());
        ++files;
    }
    EXPECT_GE(files, 13);
}

TEST_F(DxfSamples, PolyfaceMeshesLoad)
{
    ReadSample("uncommon.dxf", drawing);
    // The first polyface lists eight vertices and no face, the second three
    // faces over its eight.
    ASSERT_EQ(drawing.Meshes.size(), 2u);
    EXPECT_EQ(drawing.Meshes[0]->topCount, 8);
    EXPECT_EQ(drawing.Meshes[0]->faceList.size(), 0u);
    EXPECT_EQ(drawing.Meshes[1]->topCount, 8);
    EXPECT_EQ(drawing.Meshes[1]->faceList.size(), 3u);
    EXPECT_EQ(drawing.Meshes[1]->faces.Count(), 3);

    TDrawDocument other;
    ReadSample("issue_2229.dxf", other);
    ASSERT_EQ(other.Meshes.size(), 4u);
    std::size_t faces = 0;
    for (const auto& mesh : other.Meshes) faces += mesh->faceList.size();
    EXPECT_GT(faces, 0u);
    EXPECT_EQ(CountByType(other)[TGeomEntity::TypeFace], int(faces));
}

TEST_F(DxfSamples, ThreeDFacesLoad)
{
    ReadSample("threeDFaces.dxf", drawing);
    EXPECT_EQ(CountByType(drawing)[TGeomEntity::TypeFace], 12);
}

TEST_F(DxfSamples, BulgedPolylinesGiveArcs)
{
    ReadSample("issue39.dxf", drawing);
    const auto counts = CountByType(drawing);
    EXPECT_GT(counts.count(TGeomEntity::TypeArc), 0u);
    EXPECT_GT(counts.count(TGeomEntity::TypeLine), 0u);
    // Its header marks an empty box; the limits come from the entities.
    EXPECT_LT(drawing.Limits.MaxX, 1e19);
}

TEST_F(DxfSamples, BlocksAreInserted)
{
    ReadSample("blocks1.dxf", drawing);
    EXPECT_GT(drawing.EntityCount(), 0);
}

// The real polyface meshes with their face records turned into the edge
// and point records other CAD programs write: the records of one or two
// corners make no face, and the file opens with every other face and
// entity as before.
TEST_F(DxfSamples, PolyfaceEdgeRecordsMakeNoFace)
{
    for (const char* name : {"uncommon.dxf", "issue_2229.dxf"}) {
        SCOPED_TRACE(name);
        TDrawDocument original;
        ReadSample(name, original);
        const std::size_t faces = MeshFaces(original);
        ASSERT_GT(faces, 0u);

        // Every face record of two corners: the meshes keep their vertices
        // and no face.
        TDrawDocument edges;
        std::string error;
        ASSERT_TRUE(Read(folder.Write("edges.dxf", WithFaceRecords(name, [](Groups& r, int) { KeepCorners(r, 2); })),
                         edges, &error))
            << error;
        ASSERT_EQ(edges.Meshes.size(), original.Meshes.size());
        for (std::size_t i = 0; i < edges.Meshes.size(); ++i) {
            EXPECT_EQ(edges.Meshes[i]->topCount, original.Meshes[i]->topCount);
            EXPECT_TRUE(edges.Meshes[i]->faceList.empty());
            EXPECT_EQ(edges.Meshes[i]->faces.Count(), 0);
        }
        EXPECT_EQ(edges.EntityCount(), original.EntityCount() - int(faces));
        EXPECT_EQ(CountByType(edges)[TGeomEntity::TypeFace], CountByType(original)[TGeomEntity::TypeFace] - int(faces));

        // Records of four, three, two and one corners in turn: the first
        // two kinds stay faces.
        TDrawDocument mixed;
        int kept = 0;
        const std::string text = WithFaceRecords(name, [&](Groups& record, int place) {
            const int corners = 4 - place % 4;
            if (corners < 4) KeepCorners(record, corners);
            if (corners >= 3) ++kept;
        });
        ASSERT_TRUE(Read(folder.Write("mixed.dxf", text), mixed, &error)) << error;
        EXPECT_EQ(MeshFaces(mixed), std::size_t(kept));
        EXPECT_EQ(mixed.EntityCount(), original.EntityCount() - int(faces) + kept);
    }
}

// The samples whose drawings lack part geometry say what: each type as the
// file names it, with its count; every other sample opens without a word.
TEST_F(DxfSamples, PartGeometryPassedOverIsCounted)
{
    using Types = std::vector<std::pair<std::string, std::int64_t>>;
    const std::map<std::string, Types> lacking{
        {"circlesellipsesarcs.dxf", {{"ELLIPSE", 2}}},
        {"blocks2.dxf", {{"ELLIPSE", 1}}},
        {"uncommon.dxf", {{"SPLINE", 1}, {"MESH", 1}, {"SOLID", 1}, {"3DSOLID", 1}}},
    };
    int silent = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SamplesFolder())) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (ext != ".dxf" && ext != ".DXF") continue;
        SCOPED_TRACE(name);
        TDrawDocument one;
        TDxfPassedOver passedOver;
        std::string error;
        ASSERT_TRUE(ReadDxf(entry.path().string(), one, {}, error, &passedOver)) << error;
        Types types;
        for (const auto& type : passedOver.Types()) types.push_back({type.name, type.count});
        const auto expected = lacking.find(name);
        EXPECT_EQ(types, expected == lacking.end() ? Types{} : expected->second);
        silent += expected == lacking.end();
    }
    EXPECT_GE(silent, 10);
}

// A block that places blocks the file defines after it: the nested shapes
// arrive, the half ellipse of one of them is told of.
TEST_F(DxfSamples, NestedBlocksDefinedLaterArrive)
{
    ReadSample("blocks2.dxf", drawing);
    // The framed box (a closed polyline of four sides and a line), then the
    // two shapes the placed block places: four lines and an arc, three lines.
    EXPECT_EQ(drawing.EntityCount(), 5 + 5 + 3);
    EXPECT_EQ(CountByType(drawing)[TGeomEntity::TypeArc], 1);
}
