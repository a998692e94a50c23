// Save As of a drawing file makes a variant: once the variant has written its
// texts, it and the file it was saved from are two drawings, neither of
// which removes, replaces or renames the other's texts; until then the
// variant goes on with the drawing's texts, so that a Save As with the
// program closed never cuts a task twice.
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "tasks/CodeBlock.h"
#include "tasks/DrawingSavedUnder.h"
#include "tests/support/MessageScript.h"
#include "tests/tasks/DrawingFileTexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using drawingfiletexts::Drawing;
using drawingfiletexts::Lines;
using testsupport::MessageScript;

namespace {

class DrawingVariantTexts : public drawingfiletexts::DrawingFileTexts {
protected:
    // File > Save As, the program's window open (window) or closed.
    void SaveAs(Drawing& drawing, const std::string& file, bool windowOpen)
    {
        SaveDrawingUnder(drawing.document, file, windowOpen ? &program : nullptr, &lang, {});
        drawing.Save();
    }
    // The program saved into its file, which the drawing names: the
    // drawing's file keeps the names its tasks' texts have there.
    void SaveProgram(Drawing& drawing)
    {
        program.FileName = dir.File("Plate.gcd");
        ASSERT_TRUE(program.SaveFile());
        TaskTextsSaved(drawing.document.Tasks);
        drawing.document.ProgramFileName = program.FileName;
        drawing.Save();
    }
};

} // namespace

// Plate saved as variant.qrx, its Pocket1 renamed VPocket and Start changed,
// translated, everything saved; Plate.qrx opened again: its Pocket1 writes a
// text of its own and leaves VPocket alone, its Start asks before it takes
// the variant's (No, the default, keeps S2000), and its rename of Square
// leaves the variant's Square alone. The same whether the program's window
// was open at the Save As or not.
TEST_F(DrawingVariantTexts, OnceAVariantHasWrittenItsTextsTheOldFileLeavesThemAlone)
{
    for (const bool windowOpen : {true, false}) {
        SCOPED_TRACE(windowOpen ? "Save As with the program open" : "Save As with the program closed");
        progedit_test::SetLines(program, frame);
        const std::string folder = windowOpen ? "open/" : "closed/";
        {
            auto variant = SavedPlate(dir.File(folder + "Plate.qrx"));
            SaveProgram(*variant);
            SaveAs(*variant, dir.File(folder + "variant.qrx"), windowOpen);
            MessageScript none;
            Rename(*variant, 2, "VPocket");
            static_cast<TCodeBlock&>(*variant->document.Tasks[0]).lines = {"G90", "M03 S2000"};
            variant->list.TranslateAllTasks();
            EXPECT_EQ(none.Texts(), Lines{});
            variant->Save();
        }
        const Lines variantText = Text();
        ASSERT_EQ(Count("(^Task Start: VPocket^)"), 1);
        ASSERT_EQ(Count("(^Task Start: Pocket1^)"), 0);
        auto old = Read(dir.File(folder + "Plate.qrx"));
        {
            MessageScript none;
            old->Translate(2);
            EXPECT_EQ(none.Texts(), Lines{});
        }
        EXPECT_EQ(Count("(^Task Start: VPocket^)"), 1);
        EXPECT_EQ(Count("(^Task Start: Pocket1^)"), 1);
        {
            MessageScript defaults;
            old->Translate(0);
            EXPECT_EQ(defaults.Texts(), Lines{OthersTexts({"Start"}, "variant.qrx")});
        }
        EXPECT_TRUE(Holds(TextOf("Start", {"G90", "M03 S2000"})));
        Rename(*old, 1, "Outline");
        EXPECT_EQ(Count("(^Task Start: Square^)"), 1);
        EXPECT_EQ(Count("(^Task Start: Outline^)"), 0);
    }
}

// Saved under another name while its program is closed, a drawing whose
// Square was renamed Outline (the program never kept the rename) goes on
// with its texts: Outline's translation replaces the old Square, nothing
// asks, and no task is cut twice.
TEST_F(DrawingVariantTexts, ASaveAsWithTheProgramClosedNeverCutsATaskTwice)
{
    auto plate = SavedPlate(dir.File("Plate.qrx"));
    SaveProgram(*plate);
    TTask& square = *plate->document.Tasks[1];
    square.name = "Outline";
    ASSERT_EQ(square.writtenName, "Square");
    SaveAs(*plate, dir.File("variant.qrx"), false);
    auto variant = Read(dir.File("variant.qrx"));
    MessageScript none;
    variant->Translate(1);
    variant->list.TranslateAllTasks();
    EXPECT_EQ(none.Texts(), Lines{});
    for (const char* name : {"Start", "Outline", "Pocket1", "Stop"})
        EXPECT_EQ(Count("(^Task Start: " + std::string(name) + "^)"), 1) << name;
    EXPECT_EQ(Count("(^Task Start: Square^)"), 0);
}

// Plate.qrx saved as one.qrx, and Plate.qrx opened again and saved as
// two.qrx: two variants, two drawings, each beside the file they were saved
// from. What one writes the other asks of before it takes it.
TEST_F(DrawingVariantTexts, TwoVariantsOfOneFileAreTwoDrawings)
{
    auto plate = SavedPlate(dir.File("Plate.qrx"));
    SaveProgram(*plate);
    const std::string original = plate->document.Identity();
    plate.reset();
    auto one = Read(dir.File("Plate.qrx"));
    SaveAs(*one, dir.File("one.qrx"), true);
    auto two = Read(dir.File("Plate.qrx"));
    SaveAs(*two, dir.File("two.qrx"), true);
    EXPECT_NE(one->document.Identity(), two->document.Identity());
    EXPECT_NE(one->document.Identity(), original);
    EXPECT_NE(two->document.Identity(), original);
    {
        MessageScript none;
        one->Translate(2);
        EXPECT_EQ(none.Texts(), Lines{});
    }
    MessageScript defaults;
    two->Translate(2);
    EXPECT_EQ(defaults.Texts(), Lines{OthersTexts({"Pocket1"}, "one.qrx")});
    EXPECT_EQ(Count("(^Task Start: Pocket1^)"), 1);
}

// A variant goes on with the drawing's texts only until it writes its own:
// Plate saved as variant.qrx with the program closed, the variant's Start
// translated; Plate.qrx opened again takes Pocket1 over (Yes). Written anew
// from the variant, the program asks of Plate's Pocket1, as it stands as it
// stood at the Save As, before it goes (No, the default, keeps it).
TEST_F(DrawingVariantTexts, AVariantThatHasWrittenAsksOfTheOldFilesTextsBeforeTheProgramIsWrittenAnew)
{
    auto variant = SavedPlate(dir.File("Plate.qrx"));
    SaveProgram(*variant);
    SaveAs(*variant, dir.File("variant.qrx"), false);
    {
        MessageScript none;
        variant->Translate(0);
        EXPECT_EQ(none.Texts(), Lines{});
    }
    auto old = Read(dir.File("Plate.qrx"));
    {
        MessageScript yes({platform::IDYES});
        old->Translate(2);
        EXPECT_EQ(yes.Texts(), Lines{OthersTexts({"Pocket1"}, "variant.qrx")});
    }
    WorkForDrawing(program, &variant->document);
    MessageScript defaults;
    const std::vector<std::string> leftOut = variant->list.AgreeBeforeWritingAnew(program, TTaskList::TRun::All);
    EXPECT_EQ(defaults.Texts(), Lines{OthersTexts({"Pocket1"}, "Plate.qrx")});
    EXPECT_EQ(leftOut, std::vector<std::string>{"Pocket1"});
}
