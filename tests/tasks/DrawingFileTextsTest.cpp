// A drawing's texts in a program it shares follow the drawing, not its
// file: a drawing file copied outside the workbench is another drawing,
// whichever of the two is opened first, and the one whose texts the program
// holds keeps them; a drawing moved with its folder keeps its texts, also
// one whose file an earlier version wrote; a DXF file read again is a new
// drawing, and the drawing saved from the first reading keeps its texts. A
// text belongs to its task, not to its name: the text of a task deleted
// since goes by default, whatever task took its name.
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/CodeBlock.h"
#include "tests/support/MessageScript.h"
#include "tests/tasks/DrawingFileTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using drawingfiletexts::Drawing;
using drawingfiletexts::Lines;
using testsupport::MessageScript;

using drawingfiletexts::DrawingFileTexts;


// Plate.qrx translated and saved, then copied to Copy.qrx outside the
// workbench: opened in either order, the copy is a drawing of its own. Its
// Start of other code asks before it takes Plate's text (No, the default,
// keeps it), its rename leaves Plate's Square alone, its own task's text
// stays when Plate translates, and Plate keeps its texts without a question.
TEST_F(DrawingFileTexts, ACopyOfADrawingFileIsAnotherDrawingWhicheverIsOpenedFirst)
{
    std::string plateIdentity;
    Lines written;
    {
        auto plate = SavedPlate(dir.File("parts/Plate.qrx"));
        plateIdentity = plate->document.Identity();
        written = Text();
    }
    std::filesystem::copy_file(dir.File("parts/Plate.qrx"), dir.File("parts/Copy.qrx"));
    std::string copyIdentity;
    for (const bool copyFirst : {false, true}) {
        SCOPED_TRACE(copyFirst ? "the copy opened first" : "Plate opened first");
        progedit_test::SetLines(program, written);
        std::unique_ptr<Drawing> plate, copy;
        if (copyFirst) copy = Read(dir.File("parts/Copy.qrx"));
        plate = Read(dir.File("parts/Plate.qrx"));
        if (!copyFirst) copy = Read(dir.File("parts/Copy.qrx"));
        EXPECT_EQ(plate->document.Identity(), plateIdentity);
        EXPECT_NE(copy->document.Identity(), plateIdentity);
        if (copyFirst) {
            EXPECT_EQ(copy->document.Identity(), copyIdentity);
        }
        copyIdentity = copy->document.Identity();

        static_cast<TCodeBlock&>(*copy->document.Tasks[0]).lines = {"G90", "M03 S2000"};
        {
            MessageScript defaults;
            copy->list.TranslateAllTasks();
            EXPECT_EQ(defaults.Texts(), Lines{OthersTexts({"Start", "Square", "Pocket1", "Stop"}, "Plate.qrx")});
        }
        EXPECT_EQ(Text(), written);
        EXPECT_EQ(Count("M03 S2000"), 0);
        // The copy's rename leaves Plate's Square where it stands.
        Rename(*copy, 1, "BSquare");
        EXPECT_EQ(Count("(^Task Start: Square^)"), 1);
        EXPECT_EQ(Count("(^Task Start: BSquare^)"), 0);
        // A task of the copy's own: its text stays the copy's.
        copy->Block("Clamp", {"M10"});
        {
            MessageScript none;
            copy->Translate(4);
            copy->Translate(1);
            EXPECT_EQ(none.Texts(), Lines{});
        }
        EXPECT_EQ(Count("(^Task Start: Clamp^)"), 1);
        EXPECT_EQ(Count("(^Task Start: BSquare^)"), 1);
        {
            MessageScript none;
            plate->list.TranslateAllTasks();
            EXPECT_EQ(none.Texts(), Lines{});
        }
        for (const char* name : {"Start", "Square", "Pocket1", "Stop", "Clamp", "BSquare"})
            EXPECT_EQ(Count("(^Task Start: " + std::string(name) + "^)"), 1) << name;
        EXPECT_TRUE(Holds(TextOf("Start", {"G90", "M03 S1000"})));
    }
}

// A drawing moved with its folder is the same drawing: its texts are its
// own, one whose file an earlier version wrote (without an identity) too,
// whose reading went unsaved before the move. Its task renamed and
// translated replaces its old text; nothing asks.
TEST_F(DrawingFileTexts, ADrawingMovedWithItsFolderKeepsItsTexts)
{
    for (const bool earlierFile : {false, true}) {
        SCOPED_TRACE(earlierFile ? "a file of an earlier version" : "a file that keeps its identity");
        progedit_test::SetLines(program, frame);
        const std::string folder = earlierFile ? "old" : "new";
        SavedPlate(dir.File(folder + "/d1/Plate.qrx"));
        if (earlierFile) {
            // The file as an earlier version wrote it, then read, translated
            // and closed unsaved.
            dir.Write(folder + "/d1/Plate.qrx",
                      testsupport::AsAnEarlierVersionWroteIt(testsupport::TempDir::Read(dir.File(folder + "/d1/Plate.qrx"))));
            progedit_test::SetLines(program, frame);
            MessageScript none;
            Read(dir.File(folder + "/d1/Plate.qrx"))->list.TranslateAllTasks();
            EXPECT_EQ(none.Texts(), Lines{});
        }
        const Lines written = Text();
        std::filesystem::rename(dir.File(folder + "/d1"), dir.File(folder + "/d2"));
        auto moved = Read(dir.File(folder + "/d2/Plate.qrx"));
        MessageScript none;
        moved->Translate(1);
        EXPECT_EQ(Text(), written);
        Rename(*moved, 1, "Outline");
        moved->Translate(1);
        EXPECT_EQ(none.Texts(), Lines{});
        EXPECT_EQ(Count("(^Task Start: Square^)"), 0);
        EXPECT_EQ(Count("(^Task Start: Outline^)"), 1);
    }
}

// part.dxf read, its code block written and the drawing saved as part.qrx;
// part.dxf read again is a new drawing: its translation leaves the first
// reading's text alone, and part.qrx keeps it as its own.
TEST_F(DrawingFileTexts, ADxfFileReadAgainIsANewDrawing)
{
    const std::string dxf = dir.Write("part.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n60\n21\n0\n"
                                                  "0\nENDSEC\n0\nEOF\n");
    {
        auto first = Read(dxf);
        first->Block("Side1", {"M08"});
        first->list.TranslateAllTasks();
        first->document.Rename(dir.File("part.qrx"));
        first->Save();
    }
    auto again = Read(dxf);
    again->Block("Side2", {"M09"});
    {
        MessageScript none;
        again->list.TranslateAllTasks();
        EXPECT_EQ(none.Texts(), Lines{});
    }
    EXPECT_EQ(Count("(^Task Start: Side1^)"), 1);
    EXPECT_EQ(Count("(^Task Start: Side2^)"), 1);
    auto saved = Read(dir.File("part.qrx"));
    MessageScript none;
    saved->list.TranslateAllTasks();
    EXPECT_EQ(none.Texts(), Lines{});
    EXPECT_EQ(Count("(^Task Start: Side1^)"), 1);
    EXPECT_EQ(Count("(^Task Start: Side2^)"), 1);
}

// Square deleted while the program's changes went unsaved; a copy of Start
// named Square, never translated; the drawing saved and opened again: the
// program's Square is the deleted task's text. The translation says so and
// removes it by default; the new Square then writes a text of its own.
TEST_F(DrawingFileTexts, ATextWhoseTaskIsGoneGoesByDefaultWhateverTaskTookItsName)
{
    Lines saved;
    {
        auto plate = SavedPlate(dir.File("Plate.qrx"));
        saved = Text();
        MessageScript yes({platform::IDYES, platform::IDYES});
        plate->rows.selected = 1;
        plate->list.DeleteTask();
        ASSERT_EQ(Count("(^Task Start: Square^)"), 0);
        plate->rows.selected = 0;
        plate->list.CopyTask();
        Rename(*plate, 1, "Square");
        // The program's window closed without saving: its file holds Square.
        progedit_test::SetLines(program, saved);
        plate->Save();
    }
    auto plate = Read(dir.File("Plate.qrx"));
    ASSERT_EQ(plate->document.Tasks[1]->name, "Square");
    {
        MessageScript defaults;
        plate->Translate(0);
        ASSERT_EQ(defaults.Texts().size(), 1u);
        EXPECT_EQ(defaults.Texts().front(), platform::Format(platform::LoadStr(1743).c_str(), "\"Square\""));
        EXPECT_EQ(platform::DefaultButton(defaults.Requests().front().flags), platform::IDYES);
    }
    EXPECT_EQ(Count("(^Task Start: Square^)"), 0);
    EXPECT_EQ(Count("G01 X10. Y10."), 0);
    MessageScript none;
    plate->Translate(1);
    EXPECT_EQ(none.Texts(), Lines{});
    EXPECT_TRUE(Holds(TextOf("Square", {"G90", "M03 S1000"})));
    EXPECT_EQ(Count("(^Task Start: Start^)"), 1);
}

// A record written before drawings had identities names a drawing by its
// file name alone, which a drawing of that name in another folder has too:
// a text so recorded that no task claims is no proof of being this
// drawing's stale text, and the question keeps it by default.
TEST_F(DrawingFileTexts, AnOlderRecordNamingTheFileOnlyDoesNotMakeATextThisDrawingsStaleOne)
{
    const Lines clamp = {"M10", "G04 P1."};
    ProgEdit::TProgramEditModel scratch;
    scratch.SetLangDefFile(&lang);
    progedit_test::SetLines(scratch, TextOf("Clamp", clamp));
    const unsigned end = static_cast<unsigned>(clamp.size()) + 2;
    Lines lines = {frame[0], "(^Written by Plate.qrx: Clamp^" + TextPrint(scratch, 0, end) + "^)"};
    lines.insert(lines.end(), frame.begin() + 1, frame.end() - 1);
    for (const std::string& line : TextOf("Clamp", clamp)) lines.push_back(line);
    lines.push_back("M30");
    progedit_test::SetLines(program, lines);
    Drawing plate(dir.File("d2/Plate.qrx"), program, lang);
    plate.document.NewDrawing(1);
    plate.document.FileName = dir.File("d2/Plate.qrx");
    plate.Block("Start", {"G90"});
    MessageScript defaults;
    plate.list.TranslateAllTasks();
    ASSERT_EQ(defaults.Texts(), Lines{platform::Format(platform::LoadStr(1540).c_str(), "\"Clamp\"")});
    EXPECT_EQ(platform::DefaultButton(defaults.Requests().front().flags), platform::IDNO);
    EXPECT_TRUE(Holds(TextOf("Clamp", clamp)));
}
