// Real drawings from several CAD programs: every one opens, and what each
// is known to hold arrives in the drawing. Skipped where the sample folder
// is not at hand.
#include "DxfTestSupport.h"

#include "tasks/Mesh.h"

#include <filesystem>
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
