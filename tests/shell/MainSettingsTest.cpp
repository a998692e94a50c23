/*
 * Checks the functions that read and write the workbench's settings, one group of values at a
 * time. The fixture points the registry at a file in a test's own folder before the test body
 * makes its first Registry object. The tests fill that file with the Write functions, or with raw
 * values where a group has to be partial or wrong, and read it back into structs that often hold
 * other values beforehand. A group comes back either as it was stored or wholly at its defaults,
 * never as a mixture. The readers of single paths have no success flag and return an empty text
 * when there is nothing to give.
 */
#include "shell/MainSettings.h"

#include "platform/Registry.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace shell;

namespace {

const std::string kBase = std::string("\\") + platform::kBaseKey;

class MainSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setenv copies the text, so the local string may end with SetUp. The last argument, 1,
        // lets each test replace the path that the test before it left in the environment.
        const std::string file = dir_.File("registry.reg");
        ::setenv("TORVANE_REGISTRY", file.c_str(), 1);
    }
    // Stores raw values under a key below the base key, past the Write functions, so that a test
    // can leave a value out or give it the wrong type. The callback finds the key already open and
    // must not close it.
    void Put(const std::string& key, const std::function<void(platform::Registry&)>& write)
    {
        platform::Registry reg;
        // A failed ASSERT leaves only Put: the test is marked as failed, but its body runs on
        // without these values.
        ASSERT_TRUE(reg.OpenKey(kBase + "\\" + key, true));
        write(reg);
        reg.CloseKey();
    }
    // Built anew with the fixture object that gtest makes for each test, so values stored by one
    // test cannot reach another.
    testsupport::TempDir dir_;
};

} // namespace

TEST_F(MainSettingsTest, EmptyRegistryGivesEveryDefault)
{
    platform::Registry reg;
    // The fields stand in the order Top, Left, Height, Width, State. They start at values other
    // than the defaults, so the checks below show that a failed read also overwrites what the
    // caller passed in.
    TWindowPlacement placement{1, 2, 3, 4, 2};
    EXPECT_FALSE(ReadWindowPlacement(reg, placement));
    EXPECT_EQ(placement.Left, 0);
    EXPECT_EQ(placement.Top, 0);
    EXPECT_EQ(placement.Width, 800);
    EXPECT_EQ(placement.Height, 600);
    EXPECT_EQ(placement.State, wsNormal);

    TSplineProperties spline;
    spline.Order = 9;
    EXPECT_FALSE(ReadSplineProperties(reg, spline));
    EXPECT_EQ(spline.Type, 1);
    EXPECT_EQ(spline.Factor, 1.0);
    EXPECT_EQ(spline.NumberOfSegments, 100);
    EXPECT_EQ(spline.Order, 3);

    TTransform transform;
    transform.Angle = 5;
    EXPECT_FALSE(ReadContourTransform(reg, transform));
    EXPECT_EQ(transform.Angle, 0.0);
    EXPECT_EQ(transform.ScaleFactor, 1.0);
    EXPECT_EQ(transform.OffsetSide, -1);
    EXPECT_TRUE(transform.UseOriginalLayers);

    // 7 is neither stored nor the default; reading 1.0 afterwards shows that the reader set it
    // although it returned false.
    double chamfer = 7;
    EXPECT_FALSE(ReadChamferFillet(reg, chamfer));
    EXPECT_EQ(chamfer, 1.0);

    TDrawingColors colors;
    colors.DrawingColors[0] = 0x123456;
    EXPECT_FALSE(ReadDrawingColors(reg, colors));
    EXPECT_EQ(colors.DrawingColors[deBackground], 0x000000u);
    EXPECT_EQ(colors.DrawingColors[deInitialPoint], 0x808000u);
    EXPECT_EQ(colors.DrawingLineTypes[deCoordinateGrid], ltDotted);

    TLeftPanelSettings left;
    EXPECT_FALSE(ReadLeftPanel(reg, left));
    EXPECT_EQ(left.Width, 170);
    TAssistantPanelSettings assistant;
    EXPECT_FALSE(ReadAssistantPanel(reg, assistant));
    EXPECT_TRUE(assistant.Visible);
    EXPECT_EQ(assistant.Width, 100);

    EXPECT_EQ(ReadNewestLangDefFile(reg), "");
    EXPECT_EQ(ReadMacroLibraryPath(reg), "");
    std::vector<std::string> shortcuts;
    EXPECT_FALSE(ReadShortcutTexts(reg, 3, shortcuts));
}

// Writes each group with values that mostly differ from the defaults, so that a field which was
// not stored or not read shows up as its default.
TEST_F(MainSettingsTest, EveryGroupRoundTrips)
{
    // Top 12, Left 34, Height 456, Width 789: four different numbers, so that two fields swapped
    // between writer and reader cannot go unnoticed.
    TWindowPlacement placement{12, 34, 456, 789, wsMaximized};
    // Type, factor and segment count must be ones the reader accepts, or the whole group would
    // come back as defaults; the last test of the file has examples of refused ones.
    TSplineProperties spline{0, 0.25, 40, 4, true, true, "Spline name", {}, {}};
    TTransform transform;
    transform.Type = 3;
    transform.BasePointX = -1.5;
    transform.OffsetSide = 1;
    transform.MirrorY = true;
    transform.UseOriginalLayers = false;
    transform.ContourName = "Moved";
    TDrawingOptions options{false, true, false, false};
    TTranslateOptions translate{false, false, true, true};
    TDrawingColors colors;
    colors.DrawingColors[deAutoEscape] = 0x010203;
    colors.DrawingLineTypes[deAutoEscape] = ltDashDotted2;
    TLeftPanelSettings left{false, 201, false, 88, true, 99, false, true};
    TAssistantPanelSettings assistant{false, 155};
    {
        // This object ends with the block, so the reads below go through a second Registry and
        // cannot lean on anything the first one held.
        platform::Registry reg;
        WriteWindowPlacement(reg, placement);
        WriteSplineProperties(reg, spline);
        WriteContourTransform(reg, transform);
        WriteChamferFillet(reg, 2.5);
        WriteDrawingOptions(reg, options);
        WriteTranslateOptions(reg, translate);
        WriteDrawingColors(reg, colors);
        // One call stores the left, bottom and assistant panels together under the key Aux
        // Windows; 77 is the bottom panel's height, checked as a raw value at the end of this
        // test.
        WriteAuxWindows(reg, left, {true, 77}, assistant);
        WriteShortcutTexts(reg, {"Ctrl+N", "", "F4"});
    }
    platform::Registry reg;
    TWindowPlacement p;
    ASSERT_TRUE(ReadWindowPlacement(reg, p));
    EXPECT_EQ(p.Top, 12);
    EXPECT_EQ(p.Left, 34);
    EXPECT_EQ(p.Height, 456);
    EXPECT_EQ(p.Width, 789);
    EXPECT_EQ(p.State, wsMaximized);
    TSplineProperties s;
    ASSERT_TRUE(ReadSplineProperties(reg, s));
    EXPECT_EQ(s.Type, 0);
    EXPECT_EQ(s.Factor, 0.25);
    EXPECT_EQ(s.NumberOfSegments, 40);
    EXPECT_TRUE(s.NewContour);
    EXPECT_EQ(s.ContourName, "Spline name");
    TTransform t;
    ASSERT_TRUE(ReadContourTransform(reg, t));
    EXPECT_EQ(t.Type, 3);
    EXPECT_EQ(t.BasePointX, -1.5);
    EXPECT_EQ(t.OffsetSide, 1);
    EXPECT_TRUE(t.MirrorY);
    EXPECT_FALSE(t.UseOriginalLayers);
    EXPECT_EQ(t.ContourName, "Moved");
    double chamfer = 0;
    ASSERT_TRUE(ReadChamferFillet(reg, chamfer));
    EXPECT_EQ(chamfer, 2.5);
    TDrawingOptions o;
    ASSERT_TRUE(ReadDrawingOptions(reg, o));
    EXPECT_FALSE(o.ShowWorkpieceZero);
    EXPECT_TRUE(o.ShowInitialPoint);
    EXPECT_FALSE(o.AutoDisplayInitSettings);
    TTranslateOptions tr;
    ASSERT_TRUE(ReadTranslateOptions(reg, tr));
    EXPECT_FALSE(tr.VerboseOutput);
    EXPECT_TRUE(tr.HighlightSelection);
    TDrawingColors c;
    ASSERT_TRUE(ReadDrawingColors(reg, c));
    EXPECT_EQ(c.DrawingColors[deAutoEscape], 0x010203u);
    EXPECT_EQ(c.DrawingLineTypes[deAutoEscape], ltDashDotted2);
    TLeftPanelSettings l;
    ASSERT_TRUE(ReadLeftPanel(reg, l));
    EXPECT_FALSE(l.Visible);
    EXPECT_EQ(l.Width, 201);
    EXPECT_EQ(l.EntityInspectorHeight, 88);
    EXPECT_FALSE(l.TaskListToolBar);
    TAssistantPanelSettings a;
    ASSERT_TRUE(ReadAssistantPanel(reg, a));
    EXPECT_FALSE(a.Visible);
    EXPECT_EQ(a.Width, 155);
    std::vector<std::string> shortcuts;
    // Asks for one text more than was written. The result has the length asked for: the empty text
    // in the middle keeps its place, so F4 stays at index 2, and the fourth is filled in as empty.
    ASSERT_TRUE(ReadShortcutTexts(reg, 4, shortcuts));
    EXPECT_EQ(shortcuts, (std::vector<std::string>{"Ctrl+N", "", "F4", ""}));

    // Values are stored with the names and types other programs read.
    ASSERT_TRUE(reg.OpenKeyReadOnly(kBase + "\\Translate Options"));
    // The stored name has no t before Selection, unlike the field HighlightSelection. Spelling it
    // like the field would change the name under which the value is kept.
    EXPECT_EQ(reg.GetDataType("HighlighSelection"), platform::RegDataType::Integer);
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKeyReadOnly(kBase + "\\Spline Properties"));
    // Floats are stored as binary data, which is why the tests below can spoil one by writing an
    // integer, a text or other bytes under its name.
    EXPECT_EQ(reg.GetDataType("Factor"), platform::RegDataType::Binary);
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKeyReadOnly(kBase + "\\Drawing Colors\\9"));
    // Subkey 9 holds the entry that was set through deAutoEscape above; each entry has a subkey of
    // its own.
    EXPECT_EQ(reg.ReadInteger("Style"), ltDashDotted2);
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKeyReadOnly(kBase + "\\Aux Windows"));
    EXPECT_EQ(reg.ReadInteger("Bottom Panel Height"), 77);
}

// A group with one missing or mistyped value falls back to its defaults as a
// whole, also for the values that were read before the failure.
TEST_F(MainSettingsTest, OneBadValueResetsItsWholeGroup)
{
    Put("Windows\\Main Window", [](platform::Registry& r) {
        r.WriteInteger("Top", 50);
        r.WriteInteger("Left", 60);
        r.WriteInteger("Height", 700);   // "Width" is missing
        r.WriteInteger("Window State", 2);
    });
    // The only value stored of this group, and the opposite of its default: VerboseOutput reading
    // true below shows that the 0 was dropped with the rest.
    Put("Translate Options", [](platform::Registry& r) { r.WriteInteger("Verbose Output", 0); });
    Put("Spline Properties", [](platform::Registry& r) {
        r.WriteInteger("Type", 4);
        r.WriteInteger("Factor", 2);   // an integer where a float belongs
        r.WriteInteger("Number of Segments", 5);
        r.WriteInteger("Order", 2);
        r.WriteInteger("Delete Original", 1);
        r.WriteInteger("New Contour", 1);
    });
    // A text that looks like a number is still of the wrong type and is not converted: the result
    // below is 1.0, not 2.0.
    Put("ChamferFillet", [](platform::Registry& r) { r.WriteString("Param", "2.0"); });
    // Another group of the same key is not affected.
    Put("Aux Windows", [](platform::Registry& r) {
        r.WriteInteger("Assistant Panel Visible", 0);
        r.WriteInteger("Assistant Panel Width", 120);
        r.WriteInteger("Left Panel Visible", 1);
    });

    platform::Registry reg;
    TWindowPlacement p;
    EXPECT_FALSE(ReadWindowPlacement(reg, p));
    EXPECT_EQ(p.Top, 0);
    EXPECT_EQ(p.Left, 0);
    EXPECT_EQ(p.Height, 600);
    EXPECT_EQ(p.Width, 800);
    EXPECT_EQ(p.State, wsNormal);

    // Each field starts as the opposite of its default, so all four checks below depend on the
    // reader resetting them.
    TTranslateOptions t{false, false, false, true};
    EXPECT_FALSE(ReadTranslateOptions(reg, t));
    EXPECT_TRUE(t.VerboseOutput);
    EXPECT_TRUE(t.PromptDeleteTranslation);
    EXPECT_TRUE(t.PromptDeleteTask);
    EXPECT_FALSE(t.HighlightSelection);

    TSplineProperties s;
    EXPECT_FALSE(ReadSplineProperties(reg, s));
    EXPECT_EQ(s.Type, 1);
    EXPECT_FALSE(s.DeleteOriginal);

    double chamfer = 0;
    EXPECT_FALSE(ReadChamferFillet(reg, chamfer));
    EXPECT_EQ(chamfer, 1.0);

    TAssistantPanelSettings a;
    // Both of the assistant panel's values are there, so it reads well, while the left panel, in
    // the same key, has only its visibility and fails.
    EXPECT_TRUE(ReadAssistantPanel(reg, a));
    EXPECT_FALSE(a.Visible);
    EXPECT_EQ(a.Width, 120);
    TLeftPanelSettings l;
    EXPECT_FALSE(ReadLeftPanel(reg, l));
    EXPECT_TRUE(l.Visible);
}

// A float whose bytes are no number (a tampered settings file) is read as
// missing: its group falls back to the defaults instead of passing a NaN or
// an infinity on to the dialogs that start from it.
TEST_F(MainSettingsTest, AFloatThatIsNoNumberResetsItsGroup)
{
    // Both arrays have the eight bytes of a double, so the value is present, binary and of full
    // length, and only what it holds can make the reader refuse it.
    const std::vector<std::uint8_t> nan = {0, 0, 0, 0, 0, 0, 0xf8, 0x7f};
    const std::vector<std::uint8_t> infinity = {0, 0, 0, 0, 0, 0, 0xf0, 0x7f};
    {
        // Complete groups are written first and one value in each is replaced afterwards, so that
        // the replaced value alone can cause the reset.
        platform::Registry reg;
        TTransform transform;
        transform.Angle = 30;
        WriteContourTransform(reg, transform);
        WriteChamferFillet(reg, 2.5);
    }
    Put("Contour Transformation", [&](platform::Registry& r) { r.WriteBinaryData("Scale Factor", nan); });
    Put("ChamferFillet", [&](platform::Registry& r) { r.WriteBinaryData("Param", infinity); });

    platform::Registry reg;
    TTransform t;
    // Three angles are told apart here: 30 is stored, 5 is the caller's, and the expected 0 is the
    // default.
    t.Angle = 5;
    EXPECT_FALSE(ReadContourTransform(reg, t));
    EXPECT_EQ(t.Angle, 0.0);
    EXPECT_EQ(t.ScaleFactor, 1.0);
    double chamfer = 7;
    EXPECT_FALSE(ReadChamferFillet(reg, chamfer));
    EXPECT_EQ(chamfer, 1.0);
}

TEST_F(MainSettingsTest, OneMissingColourValueResetsAllTwelve)
{
    {
        platform::Registry reg;
        TDrawingColors colors;
        colors.DrawingColors.fill(0x0000FF);
        WriteDrawingColors(reg, colors);
        // Opened without creating it: the key has to exist already from WriteDrawingColors, or the
        // test stops here.
        ASSERT_TRUE(reg.OpenKey(kBase + "\\Drawing Colors\\7", false));
        reg.DeleteValue("Style");
        reg.CloseKey();
    }
    platform::Registry reg;
    TDrawingColors c;
    // The same colour as the stored one, so an entry that was either kept from the caller or read
    // from the registry would differ from the defaults.
    c.DrawingColors.fill(0x0000FF);
    EXPECT_FALSE(ReadDrawingColors(reg, c));
    EXPECT_EQ(c.DrawingColors, TDrawingColors{}.DrawingColors);
    EXPECT_EQ(c.DrawingLineTypes, TDrawingColors{}.DrawingLineTypes);
}

TEST_F(MainSettingsTest, MissingStringsReadEmptyAndFoldersComeFromTheirKeys)
{
    // Stores every number of the group but no contour name. A missing text does not fail the
    // group, as a missing number does; it reads as empty.
    Put("Contour Transformation", [](platform::Registry& r) {
        for (const char* name : {"Base Point X", "Base Point Y", "Angle", "Scale Factor", "Offset Value", "Delta X",
                                 "Delta Y"})
            r.WriteFloat(name, 2.0);
        for (const char* name : {"Type", "Mirror X", "Mirror Y", "Offset Side", "Delete Original",
                                 "Use Original Layers", "New Contour"})
            r.WriteInteger(name, 1);
    });
    Put("LDF History", [](platform::Registry& r) {
        // Entry 0 is the newest file, so the reader returns fanuc.ldf and not the later-numbered
        // older.ldf.
        r.WriteInteger("Count", 2);
        r.WriteString("0", "/data/fanuc.ldf");
        r.WriteString("1", "/data/older.ldf");
    });
    // The macro library lives under the family key, not under the base key.
    Put("", [](platform::Registry& r) { r.WriteString("OvraPath", "/wrong/place"); });
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\Brevantic\\Torvane\\4.0", true));
        reg.WriteString("OvraPath", "/opt/ovra");
        reg.CloseKey();
    }

    platform::Registry reg;
    TTransform t;
    ASSERT_TRUE(ReadContourTransform(reg, t));
    EXPECT_EQ(t.Angle, 2.0);
    EXPECT_EQ(t.ContourName, "");
    EXPECT_EQ(ReadNewestLangDefFile(reg), "/data/fanuc.ldf");
    // The base key holds a value of the same name with another path, so this result shows which of
    // the two keys was read.
    EXPECT_EQ(ReadMacroLibraryPath(reg), "/opt/ovra");
}

// Count decides whether there is a history: with 0 the entry still stored under the name 0 is
// ignored.
TEST_F(MainSettingsTest, LangDefHistoryWithoutEntriesGivesNoFile)
{
    Put("LDF History", [](platform::Registry& r) {
        r.WriteInteger("Count", 0);
        r.WriteString("0", "/data/stale.ldf");
    });
    platform::Registry reg;
    EXPECT_EQ(ReadNewestLangDefFile(reg), "");
}

// Spline settings the command cannot use (a type other than NURBS or
// tension, no segment, no tension) are read as the defaults, whole.
TEST_F(MainSettingsTest, UnusableSplineSettingsGiveTheDefaults)
{
    platform::Registry reg;
    // Each row breaks one rule and keeps the other two values usable: type 2, then 0 segments,
    // then a factor of 0.
    struct Case {
        std::uint8_t type;
        int segments;
        double factor;
    } cases[] = {{2, 40, 0.5}, {0, 0, 0.5}, {1, 40, 0}};
    for (const Case& c : cases) {
        // The factor comes before the segments here, the other way round than in Case. The flags
        // and the name are usable, and must be dropped all the same.
        WriteSplineProperties(reg, TSplineProperties{c.type, c.factor, c.segments, 3, true, true, "Kept?", {}, {}});
        TSplineProperties s;
        ReadSplineProperties(reg, s);
        EXPECT_EQ(s.Type, 1);
        EXPECT_EQ(s.NumberOfSegments, 100);
        EXPECT_EQ(s.Factor, 1.0);
        EXPECT_FALSE(s.NewContour);
        EXPECT_EQ(s.ContourName, "");
    }
    // The counterpart: usable settings replace the refused ones of the last case and are read as
    // stored, 7 segments and not the default 100.
    WriteSplineProperties(reg, TSplineProperties{0, 0.5, 7, 3, false, false, "", {}, {}});
    TSplineProperties fine;
    ReadSplineProperties(reg, fine);
    EXPECT_EQ(fine.NumberOfSegments, 7);
}
