// The editor options in the registry: defaults, the partial reads that fall
// back to them, and the values written at the end of a run.
#include "platform/Registry.h"
#include "progedit/EditorOptions.h"
#include "progedit/ProgramEditModel.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using ProgEdit::TWordColor;
using ProgEdit::TWordType;

namespace {

// These tests build options objects against a private registry and check what each one reads and
// leaves behind. Constructing a TEditorOptionsStruct reads the stored values and destroying it
// writes them back, so the braces around an object decide when the registry changes. The failure
// cases seed a full set with StoreAll, alter single values through Put, and then construct a
// second object to see which stored values survive. The last test passes an options object on to
// an editor model.
const std::string kKey = std::string("\\") + platform::kBaseKey + "\\ProgEdit\\Editor Options";

std::string CategoryKey(const char* name) { return kKey + "\\Syntax Coloring\\" + name; }

class EditorOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GoogleTest builds a new fixture, and with it a new directory, for each test, so nothing
        // stored by one test reaches the next. The variable has to be set before the first
        // Registry or options object is made.
        file_ = dir_.File("registry.reg");
        ::setenv("TORVANE_REGISTRY", file_.c_str(), 1);
    }
    // Opens or creates the key, runs the callback while it is open, then closes it. A failed
    // ASSERT_TRUE returns from Put only, so the calling test goes on, with the failure recorded.
    static void Put(const std::string& key, const std::function<void(platform::Registry&)>& write)
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKey(key, true));
        write(reg);
        reg.CloseKey();
    }
    // Stores a complete set of options, with Keyword styled italic only.
    static void StoreAll()
    {
        // The registry is still empty here, so the object starts from the defaults; its destructor
        // at the closing brace stores them with the three changes below.
        TEditorOptionsStruct options;
        options.BlockNumberFrom = 100;
        options.TabSize = 5;
        options.Colors[1] = TWordColor{false, true, false, false, 0x0000FF};
    }
    // After StoreAll only BlockNumberFrom (100) and TabSize (5) differ from these defaults, so the
    // checks for 10 and 3 are the ones that tell a fallback from a successful read.
    static void ExpectDefaultScalars(const TEditorOptionsStruct& o)
    {
        EXPECT_EQ(o.BlockNumberFrom, 10);
        EXPECT_EQ(o.BlockNumberStep, 10);
        EXPECT_TRUE(o.AutoBlockNumbers);
        EXPECT_TRUE(o.VisibleRightMargin);
        EXPECT_EQ(o.RightMarginColumn, 80);
        EXPECT_TRUE(o.CreateBackup);
        EXPECT_TRUE(o.UseColoring);
        EXPECT_TRUE(o.UseTabChar);
        EXPECT_EQ(o.TabSize, 3);
        EXPECT_FALSE(o.TrimSpaces);
        EXPECT_TRUE(o.UndoAfterSave);
        EXPECT_TRUE(o.AutoSave);
        EXPECT_FALSE(o.PromptToCompile);
        EXPECT_EQ(o.Font.Name, "Courier New");
        EXPECT_EQ(o.Font.Size, 10);
    }

    testsupport::TempDir dir_;
    std::string file_;
};

} // namespace

TEST_F(EditorOptionsTest, AnEmptyRegistryGivesTheDefaultsAndTheEndWritesThem)
{
    {
        // The inner block ends the object's life before the registry is opened below; without it
        // the keys would not be written yet.
        TEditorOptionsStruct options;
        ExpectDefaultScalars(options);
        for (int i = 0; i < ProgEdit::WordTypeCount; ++i)
            EXPECT_EQ(options.Colors[i], DefaultWordColor(static_cast<TWordType>(i))) << i;
        // Colours hold blue in the high byte and red in the low one: 8388608 is 0x800000,
        // half-strength blue.
        EXPECT_EQ(options.Colors[2], (TWordColor{true, false, true, false, 8388608}));   // G-Code: navy, bold, underline
        EXPECT_EQ(options.Colors[3], (TWordColor{false, true, false, false, 8421376}));  // Comment: teal, italic
        EXPECT_EQ(options.Colors[10].Color, 12632256u);                                  // Selected Contour: silver
    }
    platform::Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(kKey));
    EXPECT_EQ(reg.ReadInteger("BlockNumberFrom"), 10);
    EXPECT_EQ(reg.ReadInteger("RightMarginColumn"), 80);
    EXPECT_EQ(reg.ReadInteger("TabSize"), 3);
    EXPECT_EQ(reg.ReadString("FontName"), "Courier New");
    EXPECT_EQ(reg.ReadInteger("FontSize"), 10);
    EXPECT_EQ(reg.GetDataType("UseColoring"), platform::RegDataType::Integer);
    EXPECT_EQ(reg.ReadInteger("PromptToCompile"), 0);
    // Thirteen numbers and flags plus the font's name and size. The colour categories are subkeys
    // and do not count as values.
    EXPECT_EQ(reg.GetValueNames().size(), 15u);
    reg.CloseKey();
    for (const char* name : {"Regular Text", "Keyword", "G-Code", "Comment", "Number", "Variable", "Label",
                             "MSTB-Code", "Address", "Special Comment", "Selected Contour"})
        EXPECT_TRUE(reg.KeyExists(CategoryKey(name))) << name;
    ASSERT_TRUE(reg.OpenKeyReadOnly(CategoryKey("Label")));
    EXPECT_EQ(reg.ReadInteger("Color"), 32768);
    EXPECT_EQ(reg.ReadInteger("Bold"), 1);
    EXPECT_EQ(reg.ReadInteger("Italic"), 0);
}

TEST_F(EditorOptionsTest, StoredValuesComeBack)
{
    StoreAll();
    TEditorOptionsStruct options;
    EXPECT_EQ(options.BlockNumberFrom, 100);
    EXPECT_EQ(options.TabSize, 5);
    EXPECT_EQ(options.Colors[1], (TWordColor{false, true, false, false, 0x0000FF}));
    EXPECT_EQ(options.Colors[2], DefaultWordColor(TWordType::GCode));
}

TEST_F(EditorOptionsTest, OneMissingValueBringsBackEveryDefault)
{
    StoreAll();
    Put(kKey, [](platform::Registry& r) {
        r.DeleteValue("PromptToCompile");
        // TrimSpaces is stored as true, the opposite of its default, so finding it false
        // afterwards shows that a value which could be read is dropped too.
        r.WriteBool("TrimSpaces", true);
    });
    TEditorOptionsStruct options;
    ExpectDefaultScalars(options);
    // Keyword has its default colour, and its default styles join the ones it had.
    EXPECT_EQ(options.Colors[1], (TWordColor{true, false, true, false, 0}));
}

TEST_F(EditorOptionsTest, StyleFlagsReadBeforeAFailureStay)
{
    StoreAll();
    Put(CategoryKey("Number"), [](platform::Registry& r) {
        // Bold and Italic are stored and Underline is missing, so reading Number fails after two
        // flags. Those two stay set in Colors[4], while the scalars, all readable, still go back
        // to their defaults.
        r.WriteBool("Bold", true);
        r.WriteBool("Italic", true);
        r.DeleteValue("Underline");
    });
    Put(CategoryKey("Variable"), [](platform::Registry& r) { r.WriteBool("Underline", true); });
    TEditorOptionsStruct options;
    ExpectDefaultScalars(options);
    // Keyword: italic as stored, plus its default bold and underline.
    EXPECT_EQ(options.Colors[1], (TWordColor{true, true, true, false, 0}));
    EXPECT_EQ(options.Colors[4], (TWordColor{true, true, false, false, 16711680}));
    // Variable comes after the failure: not read.
    EXPECT_EQ(options.Colors[5], DefaultWordColor(TWordType::Variable));
}

TEST_F(EditorOptionsTest, TabSizeIsSixteenBitsAndAMissingFontNameIsNoFailure)
{
    StoreAll();
    Put(kKey, [](platform::Registry& r) {
        // 65539 is 65536 + 3, so the low sixteen bits leave 3.
        r.WriteInteger("TabSize", 65539);
        r.DeleteValue("FontName");
    });
    TEditorOptionsStruct options;
    EXPECT_EQ(options.TabSize, 3);
    EXPECT_EQ(options.Font.Name, "");
    // A tab size of 3 is also the default, so it is this stored 100 that proves the missing font
    // name caused no fallback.
    EXPECT_EQ(options.BlockNumberFrom, 100);
}

TEST_F(EditorOptionsTest, AnEditorTakesTheOptions)
{
    TEditorOptionsStruct options;
    // The changes are made on the object alone and reach the editor without a trip through the
    // registry; fields left untouched, such as BlockNumberFrom, arrive with their defaults.
    options.UseColoring = false;
    options.RightMarginColumn = 72;
    options.TabSize = 4;
    options.Colors[3].Color = 0x123456;
    ProgEdit::TProgramEditModel editor;
    ApplyEditorOptions(options, false, editor);
    EXPECT_FALSE(editor.SyntaxColoring);
    EXPECT_EQ(editor.RightMargin, 72);
    EXPECT_EQ(editor.TabSize, 4);
    EXPECT_EQ(editor.BlockNumberFrom, 10);
    EXPECT_TRUE(editor.AutoBlockNumbers);
    EXPECT_FALSE(editor.AddSpaces);
    EXPECT_EQ(editor.Colors[3].Color, 0x123456u);
}
