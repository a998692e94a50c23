// The native drawing file both ways: the writer against the golden file,
// the reader against it, save, read and save again giving the same bytes,
// the backup of the file a save replaces, saves that fail, the value forms,
// and real DXF drawings saved and read back.
#include "QrxTestDrawing.h"

#include "drawfiles/DxfParser.h"
#include "drawfiles/QrxLines.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/Layer.h"
#include "drawing/LineType.h"
#include "platform/TextUtil.h"
#include "tasks/CodeBlock.h"
#include "tests/support/DrawingFileBytes.h"
#include "tests/support/KilledSaves.h"

#include <filesystem>
#include <fstream>

using namespace qrxtest;
using testsupport::TempDir;

namespace {

std::string Golden() { return TempDir::Read(DataFile("golden.qrx")); }

// Compared line by line, so that a failure names the line.
void ExpectSameText(const std::string& actual, const std::string& expected)
{
    const auto a = platform::SplitLines(actual), e = platform::SplitLines(expected);
    for (std::size_t i = 0; i < std::min(a.size(), e.size()); ++i) EXPECT_EQ(a[i], e[i]) << "line " << i + 1;
    EXPECT_EQ(a.size(), e.size());
    EXPECT_TRUE(actual == expected) << "the bytes differ (line ends?)";
}

const TTechCommandArray& Commands(const TDrawDocument& drawing, int entity, const TTask& task)
{
    const TTechCommandArray* commands = drawing.Entity(entity)->GetTechCommands(&task);
    EXPECT_NE(commands, nullptr);
    static const TTechCommandArray none;
    return commands ? *commands : none;
}

} // namespace

TEST(QrxWriter, WritesTheGoldenFile)
{
    TempDir dir;
    TDrawDocument drawing;
    BuildGoldenDrawing(drawing, dir.Path().string());
    const std::string text = FormatQrxDrawing(drawing);
    EXPECT_NE(text.find("<drawing_path>" + dir.File("part.qrx") + "</drawing_path>"), std::string::npos);
    ExpectSameText(AtPath(text, "/elsewhere/part.qrx"), Golden());
}

TEST(QrxReader, ReadsTheGoldenFileBack)
{
    TDrawDocument drawing;
    ASSERT_EQ(ReadInto(drawing, DataFile("golden.qrx")), "");

    EXPECT_EQ(drawing.ProgramFileName, "part.gcd");
    EXPECT_EQ(drawing.KeptIdentity, "3F09A6C2D41E7B58");
    EXPECT_EQ(drawing.ContourCounter, 3);
    EXPECT_EQ(drawing.MeshTaskCounter, 2);
    EXPECT_EQ(drawing.Limits, (TViewportRange{-3, 12.5, 0, 10, -1, 1}));
    EXPECT_FALSE(drawing.ShowInitialPoint);
    EXPECT_EQ(drawing.DisplaySettings.ViewCount, 2);
    EXPECT_EQ(drawing.DisplaySettings.Views[1].Scale, 1.2f);
    EXPECT_EQ(drawing.DisplaySettings.Views[1].ViewType, vtIsometric);
    EXPECT_EQ(drawing.InitialPoint.z, 50);
    EXPECT_EQ(drawing.SafetyLevel, 5);

    ASSERT_EQ(drawing.LineTypes.size(), 2u);
    EXPECT_EQ(drawing.LineTypes[1]->description, "- - <dash> & \"gap\"");
    ASSERT_EQ(drawing.Layers.size(), 2u);
    const TLayer& holes = *drawing.Layers[1];
    EXPECT_EQ(holes.name, "Holes & Slots");
    EXPECT_EQ(holes.stipplePattern, 0x0F0F);  // taken from its line type
    EXPECT_EQ(holes.stippleScale, 2);
    EXPECT_EQ(holes.color, 255u);
    EXPECT_FALSE(holes.visible);

    ASSERT_EQ(drawing.EntityCount(), 7);
    const std::uint8_t kinds[] = {0, 1, 0, 0, 2, 4, 4};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(drawing.Entity(i)->GetType(), kinds[i]) << i;
    EXPECT_EQ(drawing.Entity(4)->layer, &holes);
    EXPECT_EQ(holes.entities.Count(), 1);
    EXPECT_EQ(dynamic_cast<const TArcObject&>(*drawing.Entity(1)).dir, -1);

    ASSERT_EQ(drawing.Meshes.size(), 1u);
    const TMesh& mesh = *drawing.Meshes[0];
    ASSERT_EQ(mesh.faces.Count(), 2);
    EXPECT_EQ(mesh.faces[0], drawing.Entity(5));
    EXPECT_EQ(dynamic_cast<TFaceEntity&>(*drawing.Entity(6)).mesh, &mesh);
    EXPECT_EQ(mesh.topCount, 4);
    EXPECT_EQ(mesh.Top(2).faces, (std::array<std::int32_t, 4>{1, 2, -1, -1}));
    EXPECT_EQ(mesh.Top(3).faceCount, 5);

    ASSERT_EQ(drawing.Tasks.size(), 2u);
    const auto& outline = static_cast<const TContour&>(*drawing.Tasks[0]);
    EXPECT_EQ(outline.name, "Outline");
    EXPECT_EQ(outline.description, "Outer <edge> & \"rim\"");
    EXPECT_EQ(outline.state, TTask::StateMarked);
    EXPECT_EQ(outline.GetElementCount(), 4);
    EXPECT_TRUE(outline.entitiesRegistered);
    EXPECT_EQ(drawing.Entity(0)->useCount, 1);
    EXPECT_EQ(drawing.Entity(1)->GetSwap(&outline), 1);
    const TTechCommandArray& arc = Commands(drawing, 1, outline);
    ASSERT_EQ(arc.size(), 2u);
    EXPECT_EQ(arc[1]->type, TTechCommand::Custom);
    EXPECT_EQ(arc[1]->text, "(A<B & \"C\")");
    EXPECT_EQ(Commands(drawing, 3, outline)[1]->type, 12);
    ASSERT_EQ(outline.manualApproach.size(), 2u);
    EXPECT_FALSE(outline.manualApproach[1].rapid);
    EXPECT_EQ(outline.manualApproach[1].feedRate, 100);
    EXPECT_EQ(outline.autoApproach.tool_num, 4);
    EXPECT_EQ(outline.autoApproach.normal_dir, 1);
    // The automatic paths were rebuilt from what was read.
    EXPECT_FALSE(outline.autoApproachPath.empty());
    EXPECT_FALSE(outline.autoEscapePath.empty());
    const auto& hole = static_cast<const TContour&>(*drawing.Tasks[1]);
    EXPECT_EQ(hole.cutCond.spindle, -3000);
    EXPECT_EQ(hole.autoEscape.param, 0.000001);
    // Without an approach path the contour keeps its tool and work level.
    EXPECT_EQ(hole.autoApproach.type, 0);
    EXPECT_EQ(hole.GetToolNumber(), 7);
    EXPECT_EQ(hole.autoApproach.z_work, -2);
    EXPECT_FALSE(drawing.Entity(5)->useCount);
}

// Saved, read and saved again: the same bytes.
TEST(QrxReader, ReadingAndWritingAgainGivesTheSameBytes)
{
    TDrawDocument drawing;
    ASSERT_EQ(ReadInto(drawing, DataFile("golden.qrx")), "");
    drawing.FileName = "/elsewhere/part.qrx";
    ExpectSameText(FormatQrxDrawing(drawing), Golden());
}

TEST(QrxWriter, SavingKeepsTheReplacedFileAsBackup)
{
    TempDir dir;
    TDrawDocument drawing;
    BuildGoldenDrawing(drawing, dir.Path().string());
    const std::string path = dir.File("part.qrx"), backup = dir.File("part.~qr");
    std::string error;
    ASSERT_TRUE(SaveQrxDrawing(drawing, error)) << error;
    EXPECT_FALSE(drawing.IsModified());
    // The file says where it lies; the golden file keeps a folder elsewhere.
    const std::string golden = AtPath(Golden(), path);
    EXPECT_EQ(AtPath(TempDir::Read(path), path), golden);
    EXPECT_FALSE(std::filesystem::exists(backup));

    // Saving while the view shows a task's range stores the drawing's own
    // limits and leaves the range shown.
    drawing.LimitsExtended = true;
    drawing.SavedLimits = drawing.Limits;
    drawing.SavedLimits.MaxX = 20;
    drawing.Limits = {0, 1, 0, 1, 0, 1};
    drawing.SetModified(true);
    ASSERT_TRUE(SaveQrxDrawing(drawing, error)) << error;
    EXPECT_NE(TempDir::Read(path).find("<max_x>20.000</max_x>"), std::string::npos);
    EXPECT_EQ(drawing.Limits, (TViewportRange{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(AtPath(TempDir::Read(backup), path), golden);

    // The next save replaces the older backup; the file read back and saved
    // again is the same.
    const std::string second = TempDir::Read(path);
    TDrawDocument reread;
    ASSERT_EQ(ReadInto(reread, path), "");
    reread.FileName = path;
    ASSERT_TRUE(SaveQrxDrawing(reread, error)) << error;
    EXPECT_EQ(testsupport::FileNumberAside(TempDir::Read(path)), testsupport::FileNumberAside(second));
    EXPECT_EQ(TempDir::Read(backup), second);
}

TEST(QrxWriter, AFailedSaveKeepsTheFileAndTheModifiedMark)
{
    TempDir dir;
    TDrawDocument drawing;
    BuildGoldenDrawing(drawing, dir.Path().string());
    std::string error;

    const std::string locked = dir.Write("part.qrx", "old");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    EXPECT_FALSE(SaveQrxDrawing(drawing, error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_TRUE(drawing.IsModified());
    EXPECT_EQ(TempDir::Read(locked), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.File("part.~qr")));

    drawing.FileName = dir.File("missing/part.qrx");
    error.clear();
    EXPECT_FALSE(SaveQrxDrawing(drawing, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(drawing.IsModified());
}

TEST(QrxWriter, ValueForms)
{
    EXPECT_EQ(QrxFixed(12.5), "12.500");
    EXPECT_EQ(QrxFixed(-3), "-3.000");
    EXPECT_EQ(QrxFixed(0), "0.000");
    EXPECT_EQ(QrxFixed(1234567.8915), "1234567.892");
    const std::pair<double, const char*> reals[] = {
        {10, "10"},       {-2.25, "-2.25"}, {0.5, "0.5"}, {2.5, "2.5"}, {0.000001, "1E-6"}, {1.5e20, "1.5E20"},
        {double(1.2f), "1.20000004768372"}, {double(0.1f), "0.100000001490116"}, {double(45.0f), "45"},
        {1.0 / 3, "0.333333333333333"},
    };
    for (const auto& [value, text] : reals) EXPECT_EQ(QrxReal(value), text);
}

TEST(QrxWriter, TextsAreEscapedAndUtf8)
{
    EXPECT_EQ(QrxText("a<b & c>\"d\""), "a&lt;b &amp; c&gt;\"d\"");
    EXPECT_EQ(QrxAttribute("a<b & \"d\"\tx"), "a&lt;b &amp; &quot;d&quot;&#9;x");
    // A Latin-1 byte from an older DXF file becomes its UTF-8 character;
    // control characters XML cannot carry are left out; UTF-8 stays.
    EXPECT_EQ(QrxText("Caf\xE9\x01 \xC3\xA9"), "Caf\xC3\xA9 \xC3\xA9");

    // Such names read back, and are saved the same again.
    TempDir dir;
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    drawing.Layers[0]->name = "Caf\xE9 <1>";
    drawing.FileName = dir.File("names.qrx");
    std::string error;
    ASSERT_TRUE(SaveQrxDrawing(drawing, error)) << error;
    TDrawDocument reread;
    ASSERT_EQ(ReadInto(reread, drawing.FileName), "");
    ASSERT_EQ(reread.Layers.size(), 1u);
    EXPECT_EQ(reread.Layers[0]->name, "Caf\xC3\xA9 <1>");
    reread.FileName = drawing.FileName;
    EXPECT_EQ(FormatQrxDrawing(reread), TempDir::Read(drawing.FileName));
}

// The file keeps the drawing's identity: one that a file of an earlier
// version gave by its path is the drawing's wherever its file goes next.
TEST(QrxWriter, TheFileKeepsTheDrawingsIdentity)
{
    TempDir dir;
    TDrawDocument drawing;
    drawing.FileName = dir.File("old.qrx");
    const std::string identity = drawing.Identity();
    std::string error;
    ASSERT_TRUE(SaveQrxDrawing(drawing, error)) << error;
    EXPECT_NE(TempDir::Read(drawing.FileName).find("\r\n<drawing_id>" + identity + "</drawing_id>\r\n"),
              std::string::npos);
    std::filesystem::create_directories(dir.File("moved"));
    std::filesystem::rename(drawing.FileName, dir.File("moved/new.qrx"));
    TDrawDocument moved;
    moved.FileName = dir.File("moved/new.qrx");
    ASSERT_EQ(ReadInto(moved, moved.FileName), "");
    EXPECT_EQ(moved.Identity(), identity);
}

// The file keeps where it lies, the drawings whose texts it goes on with
// (every text of one, those of some prints of another, none of a third) and
// each task's identity with the next one to give; read back, they are as
// they were. Tasks of one identity (a file a hand changed) and tasks without
// one (a file of an earlier version) each take one of their own, after
// every identity the file gives.
TEST(QrxWriter, TheFileKeepsItsPathWhatItContinuesAndItsTasksIdentities)
{
    TempDir dir;
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    drawing.FileName = dir.File("Plate.qrx");
    drawing.Untitled = false;
    drawing.Continues = {{"0123456789ABCDEF", "Old.qrx", true, {}},
                         {"FEDCBA9876543210", "Part & <1>.qrx", false, {"9E0C4D2B7A61F385", "5D41402A"}},
                         {"1111111111111111", "Empty.qrx", false, {}}};
    for (const std::uint32_t identity : {4u, 9u}) {
        drawing.Tasks.push_back(std::make_unique<TCodeBlock>("Block" + std::to_string(identity), "", nullptr));
        drawing.Tasks.back()->identity = identity;
    }
    drawing.NextTaskIdentity = 12;
    std::string error;
    ASSERT_TRUE(SaveQrxDrawing(drawing, error)) << error;
    const std::string text = TempDir::Read(drawing.FileName);
    EXPECT_NE(text.find("\r\n<drawing_path>" + dir.File("Plate.qrx") + "</drawing_path>\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n<continues drawing_id=\"0123456789ABCDEF\" file=\"Old.qrx\"/>\r\n"), std::string::npos);
    EXPECT_NE(text.find(" task=\"12\"/>\r\n"), std::string::npos);
    EXPECT_EQ(drawing.KeptPath, dir.File("Plate.qrx"));

    TDrawDocument read;
    read.FileName = drawing.FileName;
    ASSERT_EQ(ReadInto(read, read.FileName), "");
    EXPECT_EQ(read.Identity(), drawing.Identity());
    EXPECT_EQ(read.KeptPath, dir.File("Plate.qrx"));
    EXPECT_EQ(read.Continues, drawing.Continues);
    ASSERT_EQ(read.Tasks.size(), 2u);
    EXPECT_EQ(read.Tasks[0]->identity, 4u);
    EXPECT_EQ(read.Tasks[1]->identity, 9u);
    EXPECT_EQ(read.NextTaskIdentity, 12u);

    std::string twice = text;
    twice.replace(twice.find("<task_id>9</task_id>"), 20, "<task_id>4</task_id>");
    twice.replace(twice.find(" task=\"12\""), 10, " task=\"2\"");
    std::string none = testsupport::AsAnEarlierVersionWroteIt(text);
    const std::pair<const char*, std::string> files[] = {{"twice.qrx", twice}, {"earlier.qrx", none}};
    const std::vector<std::uint32_t> identities[] = {{4, 5}, {1, 2}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(files[i].first);
        TDrawDocument changed;
        changed.FileName = dir.Write(files[i].first, files[i].second);
        ASSERT_EQ(ReadInto(changed, changed.FileName), "");
        std::vector<std::uint32_t> given;
        for (const auto& task : changed.Tasks) given.push_back(task->identity);
        EXPECT_EQ(given, identities[i]);
        EXPECT_EQ(changed.NextTaskIdentity, identities[i].back() + 1);
    }
}

TEST(QrxWriter, AnEmptyDrawingKeepsEverySection)
{
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    const std::string text = FormatQrxDrawing(drawing);
    for (const char* pair : {"<entities>\r\n</entities>\r\n", "<meshes>\r\n</meshes>\r\n", "<tasks>\r\n</tasks>\r\n",
                             "<prog_name></prog_name>\r\n", "<display views=\"1\">\r\n"})
        EXPECT_NE(text.find(pair), std::string::npos) << pair;
    std::size_t views = 0;
    for (std::size_t at = text.find("<view_data "); at != std::string::npos; at = text.find("<view_data ", at + 1))
        ++views;
    EXPECT_EQ(views, 4u);
    EXPECT_EQ(text.substr(text.size() - 9), "</body>\r\n");
}

TEST(QrxWriter, ProgramNamesAreRelativeToTheDrawing)
{
    EXPECT_EQ(QrxProgramName("/work/parts/a.qrx", "/work/parts/a.gcd"), "a.gcd");
    EXPECT_EQ(QrxProgramName("/work/parts/a.qrx", "/work/parts/nc/a.gcd"), "nc/a.gcd");
    EXPECT_EQ(QrxProgramName("/work/parts/a.qrx", "/work/nc/a.gcd"), "../nc/a.gcd");
    EXPECT_EQ(QrxProgramName("/work/parts/a.qrx", "nc/./a.gcd"), "nc/a.gcd");
    EXPECT_EQ(QrxProgramName("/work/parts/a.qrx", ""), "");
}

// Real drawings: what a DXF file gave is saved, read back whole, and saved
// again to the same bytes.
TEST(QrxReader, DxfSamplesSurviveTheNativeFormat)
{
    const std::filesystem::path samples = std::filesystem::path(TORVANE_SAMPLES_DIR) / "dxf";
    if (!std::filesystem::is_directory(samples)) GTEST_SKIP() << "no samples at " << samples;
    TempDir dir;
    const std::string previous = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.Path());  // the DXF mesh trace files go here
    int meshes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(samples)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        TDrawDocument drawing;
        std::string error;
        ASSERT_TRUE(ReadDxf((samples / name).string(), drawing, {}, error)) << error;
        drawing.FileName = dir.File("sample.qrx");
        ASSERT_TRUE(SaveQrxDrawing(drawing, error)) << error;
        const std::string saved = TempDir::Read(drawing.FileName);

        TDrawDocument reread;
        ASSERT_EQ(ReadInto(reread, drawing.FileName), "");
        EXPECT_EQ(reread.EntityCount(), drawing.EntityCount());
        EXPECT_EQ(reread.Layers.size(), drawing.Layers.size());
        EXPECT_EQ(reread.Meshes.size(), drawing.Meshes.size());
        for (int i = 0; i < drawing.EntityCount(); ++i)
            ASSERT_EQ(reread.Entity(i)->GetType(), drawing.Entity(i)->GetType()) << i;
        reread.FileName = drawing.FileName;
        EXPECT_TRUE(FormatQrxDrawing(reread) == saved);
        meshes += int(reread.Meshes.size());
    }
    std::filesystem::current_path(previous);
    EXPECT_GT(meshes, 0);
}

// A drawing save killed at any moment leaves the old file or the new one,
// whole, and a backup: the older one or the file it replaces. The next save
// leaves no temporary file of the killed ones.
TEST(QrxWriter, KilledSavesLeaveTheOldOrTheNewFileWholeAndABackup)
{
    TempDir dir;
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    drawing.FileName = dir.File("large.qrx");
    TLayer* layer = drawing.FindLayer("Default");
    for (int i = 0; i < 60000; ++i)
        drawing.AddEntity(std::make_unique<TLineEntity>(i, 0, 0, i + 0.5, 1, 0), layer, true);
    const std::string newBytes = FormatQrxDrawing(drawing);
    const std::string oldBytes = FormatQrxDrawing(TDrawDocument());

    const std::string backup = dir.File("large.~qr");

    std::string error;
    const auto save = [&](const std::function<void()>& writing) {
        writing();
        SaveQrxDrawing(drawing, error);
    };
    const testsupport::KilledSaves outcome = testsupport::KillSavesAtRandom(
        {{drawing.FileName, oldBytes, newBytes}, {backup, std::string("an older drawing"), oldBytes}}, save, 50);
    EXPECT_EQ(outcome.broken, 0);
    // mixed: the new backup was in place, the new file not yet
    EXPECT_EQ(outcome.oldFiles + outcome.newFiles + outcome.mixed, 50);
    EXPECT_GT(outcome.oldFiles, 0);

    ASSERT_TRUE(SaveQrxDrawing(drawing, error)) << error;
    EXPECT_EQ(testsupport::FileNumberAside(TempDir::Read(drawing.FileName)), newBytes);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"large.qrx", "large.~qr"}));
}
