// A drawing file copied outside the workbench together with its program (a
// job folder copied), or whose original is gone, is the owner of the texts
// its original wrote into that program: its renames, deletions and
// translations treat them as its own, and its first translation says so
// once. A copy beside its original, both naming one program, stays another
// drawing. Identical files of an earlier version in two folders are two
// drawings; a file of two names (a hard link) saved under one of them
// leaves the other name the drawing it was, and the saved one a drawing of
// its own.
#include "drawfiles/DrawingFileIdentity.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "tasks/DrawingSavedUnder.h"
#include "tasks/TaskText.h"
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

namespace fs = std::filesystem;

namespace {

class DrawingFileTextsCopies : public drawingfiletexts::DrawingFileTexts {
protected:
    // Plate's tasks as drawing file, translated into program, both saved;
    // the drawing names the program.
    void SaveJob(const std::string& drawing, const std::string& programFile)
    {
        progedit_test::SetLines(program, frame);
        auto plate = SavedPlate(drawing);
        SaveProgramOf(*plate, programFile);
    }
    // The program saved as file, the drawing saved naming it.
    void SaveProgramOf(Drawing& drawing, const std::string& programFile)
    {
        fs::create_directories(fs::path(programFile).parent_path());
        program.FileName = programFile;
        ASSERT_TRUE(program.SaveFile());
        TaskTextsSaved(drawing.document.Tasks);
        drawing.document.ProgramFileName = programFile;
        drawing.Save();
    }
    // The program's window holds the file.
    void OpenProgram(const std::string& programFile) { ASSERT_TRUE(program.OpenFile(programFile, false, true)); }
    // The drawing saved as the workbench saves it, the program's window open.
    void SaveAsTheWorkbenchDoes(Drawing& drawing)
    {
        SplitOffLinkedFile(drawing.document, &program, &lang, {});
        drawing.Save();
    }
    static std::string TakenOver(const std::string& original)
    {
        return platform::Format(platform::LoadStr(1744).c_str(), original.c_str());
    }
    // Every record of the program names the drawing, and a task's record
    // carries its identity.
    void ExpectRecordsOf(const Drawing& drawing)
    {
        for (const TTextRecord& record : TextRecords(program)) {
            SCOPED_TRACE(record.name);
            EXPECT_EQ(record.identity, drawing.document.Identity());
            for (const auto& task : drawing.document.Tasks)
                if (task->name == record.name) {
                    EXPECT_EQ(record.task, std::to_string(task->identity));
                }
        }
    }
    void ExpectEachOnce(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) EXPECT_EQ(Count("(^Task Start: " + name + "^)"), 1) << name;
    }
};

// What became of the original before the copy is worked on.
enum class Original { Left, GoneBeforeTheCopyIsOpened, GoneAfterTheCopyWasSaved };

struct CopyCase {
    const char* what;
    const char* copy;        // where the copy lies
    const char* program;     // the copy's program
    Original original;
};

} // namespace

// mix.qrx and its program in folder A, the folder copied to B; or Plate.qrx
// copied beside itself whose original then goes. In the copy, Square renamed
// Outline and translated: the original's Square becomes Outline, nothing
// asks, the user is told once which drawing's texts the copy takes over; no
// contour is cut twice. The whole list translated then: each task once, no
// question. The records name the copy, with its tasks' identities, and the
// original's program stays as it was.
TEST_F(DrawingFileTextsCopies, ACopyOwnsItsOriginalsTextsWhereTheOriginalDoesNotWriteOrIsGone)
{
    const CopyCase cases[] = {
        {"a job folder copied", "B/mix.qrx", "B/mix.gcd", Original::Left},
        {"a job folder copied naming shared.gcd", "B/mix.qrx", "B/shared.gcd", Original::Left},
        {"a job folder copied, the original folder deleted", "B/mix.qrx", "B/mix.gcd",
         Original::GoneBeforeTheCopyIsOpened},
        {"a copy beside its original, the original deleted", "A/Copy.qrx", "A/mix.gcd",
         Original::GoneBeforeTheCopyIsOpened},
        {"a copy beside its original saved, then the original deleted", "A/Copy.qrx", "A/mix.gcd",
         Original::GoneAfterTheCopyWasSaved},
    };
    int round = 0;
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string root = "case" + std::to_string(++round) + "/";
        const std::string programName = fs::path(c.program).filename().string();
        SaveJob(dir.File(root + "A/mix.qrx"), dir.File(root + "A/" + programName));
        const std::string originalProgram = testsupport::TempDir::Read(dir.File(root + "A/" + programName));
        if (std::string(c.copy).rfind("B/", 0) == 0)
            fs::copy(dir.File(root + "A"), dir.File(root + "B"), fs::copy_options::recursive);
        else
            fs::copy_file(dir.File(root + "A/mix.qrx"), dir.File(root + c.copy));
        const std::string copyFile = dir.File(root + c.copy);
        if (c.original == Original::GoneAfterTheCopyWasSaved) Read(copyFile)->Save();
        if (c.original != Original::Left) fs::remove(dir.File(root + "A/mix.qrx"));
        if (c.original == Original::GoneBeforeTheCopyIsOpened && std::string(c.copy).rfind("B/", 0) == 0)
            fs::remove_all(dir.File(root + "A"));

        OpenProgram(dir.File(root + c.program));
        auto copy = Read(copyFile);
        {
            MessageScript defaults;
            Rename(*copy, 1, "Outline");
            copy->Translate(1);
            EXPECT_EQ(defaults.Texts(), Lines{TakenOver(dir.File(root + "A/mix.qrx"))});
        }
        EXPECT_EQ(Count("(^Task Start: Square^)"), 0);
        EXPECT_EQ(Count("(^Task Start: Outline^)"), 1);
        EXPECT_EQ(Count("G01 X10. Y10."), 1);
        {
            MessageScript none;
            copy->list.TranslateAllTasks();
            EXPECT_EQ(none.Texts(), Lines{});
        }
        ExpectEachOnce({"Start", "Outline", "Pocket1", "Stop"});
        EXPECT_EQ(Count("(^Task Start: Square^)"), 0);
        ExpectRecordsOf(*copy);
        if (c.original == Original::Left) {
            EXPECT_EQ(testsupport::TempDir::Read(dir.File(root + "A/" + programName)), originalProgram);
        }
    }
}

// In the copy of a job folder (its original left, or deleted), Square
// deleted, its text taken out while the program's changes went unsaved; a
// copy of Start named Square; the drawing saved and opened again: the
// program's Square is the deleted task's, and the translation of Start
// removes it by default, so that its tool change is not cut.
TEST_F(DrawingFileTextsCopies, ACopiedJobsDeletedTaskLeavesNoTextBehind)
{
    for (const bool originalGone : {false, true}) {
        SCOPED_TRACE(originalGone ? "the original folder deleted" : "the original folder left");
        const std::string root = originalGone ? "gone/" : "left/";
        SaveJob(dir.File(root + "A/mix.qrx"), dir.File(root + "A/mix.gcd"));
        fs::copy(dir.File(root + "A"), dir.File(root + "B"), fs::copy_options::recursive);
        if (originalGone) fs::remove_all(dir.File(root + "A"));
        OpenProgram(dir.File(root + "B/mix.gcd"));
        const Lines saved = Text();
        {
            auto copy = Read(dir.File(root + "B/mix.qrx"));
            MessageScript yes({platform::IDYES, platform::IDYES});
            copy->rows.selected = 1;
            copy->list.DeleteTask();
            EXPECT_EQ(Count("(^Task Start: Square^)"), 0);
            copy->rows.selected = 0;
            copy->list.CopyTask();
            Rename(*copy, 1, "Square");
            progedit_test::SetLines(program, saved);
            copy->Save();
        }
        auto copy = Read(dir.File(root + "B/mix.qrx"));
        ASSERT_EQ(copy->document.Tasks[1]->name, "Square");
        {
            MessageScript defaults;
            copy->Translate(0);
            EXPECT_EQ(defaults.Texts(), (Lines{TakenOver(dir.File(root + "A/mix.qrx")),
                                               platform::Format(platform::LoadStr(1743).c_str(), "\"Square\"")}));
        }
        EXPECT_EQ(Count("(^Task Start: Square^)"), 0);
        EXPECT_EQ(Count("G01 X10. Y10."), 0);
        MessageScript none;
        copy->list.TranslateAllTasks();
        EXPECT_EQ(none.Texts(), Lines{});
        ExpectEachOnce({"Start", "Square", "Pocket1", "Stop"});
        EXPECT_TRUE(Holds(TextOf("Square", {"G90", "M03 S1000"})));
        ExpectRecordsOf(*copy);
    }
}

// Plate.qrx copied beside itself, or into a folder beside its own where
// both name one program file; the original left, or moved (alone, with its
// folder, saved again where it went): the copy is another drawing there.
// Its Start of other code asks before it takes Plate's text, and No, the
// default, keeps it; nothing is taken over, nobody is told so.
TEST_F(DrawingFileTextsCopies, ACopyStaysAnotherDrawingInTheProgramItsOriginalNamesWhereverThatWent)
{
    struct Case {
        const char* what;
        const char* original;  // where the original is saved
        const char* program;
        const char* copy;
        const char* movedFrom;  // a folder renamed after the copy was made, or none
        const char* movedTo;
        bool savedAgain;        // the original opened where it went and saved
    };
    const Case cases[] = {
        {"a copy beside it, the original left", "A/Plate.qrx", "A/Plate.gcd", "A/Copy.qrx", "", "", false},
        {"a copy beside it, their folder moved", "A/Plate.qrx", "A/Plate.gcd", "A/Copy.qrx", "A", "C", false},
        {"a copy in a folder beside its own, the original's folder renamed", "d1/Plate.qrx", "shared.gcd",
         "d2/Plate.qrx", "d1", "d3", false},
        {"the same, the original saved again where it went", "d1/Plate.qrx", "shared.gcd", "d2/Plate.qrx", "d1", "d3",
         true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string root = "beside" + std::to_string(++round) + "/";
        SaveJob(dir.File(root + c.original), dir.File(root + c.program));
        fs::create_directories(fs::path(dir.File(root + c.copy)).parent_path());
        fs::copy_file(dir.File(root + c.original), dir.File(root + c.copy));
        const auto moved = [&](const std::string& path) {
            const std::string from = std::string(c.movedFrom) + "/";
            return *c.movedFrom && path.rfind(from, 0) == 0 ? c.movedTo + path.substr(from.size() - 1) : path;
        };
        if (*c.movedFrom) fs::rename(dir.File(root + c.movedFrom), dir.File(root + c.movedTo));
        if (c.savedAgain) Read(dir.File(root + moved(c.original)))->Save();
        OpenProgram(dir.File(root + moved(c.program)));
        const Lines written = Text();
        auto copy = Read(dir.File(root + moved(c.copy)));
        static_cast<TCodeBlock&>(*copy->document.Tasks[0]).lines = {"G90", "M03 S2000"};
        MessageScript defaults;
        copy->Translate(0);
        EXPECT_EQ(defaults.Texts(), Lines{OthersTexts({"Start"}, "Plate.qrx")});
        EXPECT_EQ(Text(), written);
    }
}

// A/mix.qrx copied beside itself; the program saved under another name
// while mix.qrx is open, its window naming that program and its file still
// the old one; the copy names it too and is saved under a name of its own,
// the program's window open: mix.qrx writes into that program, so the copy
// takes none of its texts over. Its Start of other code asks before it
// takes mix.qrx's, and No, the default, keeps it.
TEST_F(DrawingFileTextsCopies, ACopySavedUnderANameOfItsOwnLeavesTheTextsOfItsOriginalOpenAndWriting)
{
    SaveJob(dir.File("A/mix.qrx"), dir.File("A/mix.gcd"));
    fs::copy_file(dir.File("A/mix.qrx"), dir.File("A/Copy.qrx"));
    OpenProgram(dir.File("A/mix.gcd"));
    auto original = Read(dir.File("A/mix.qrx"));
    program.FileName = dir.File("A/other.gcd");
    ASSERT_TRUE(program.SaveFile());
    original->document.ProgramFileName = program.FileName;
    auto copy = Read(dir.File("A/Copy.qrx"));
    copy->document.ProgramFileName = program.FileName;
    copy->openDrawings = {&original->document, &copy->document};

    SaveDrawingUnder(copy->document, dir.File("A/Copy2.qrx"), &program, &lang, copy->openDrawings);
    const Lines written = Text();
    static_cast<TCodeBlock&>(*copy->document.Tasks[0]).lines = {"G90", "M03 S2000"};
    MessageScript defaults;
    copy->Translate(0);
    EXPECT_EQ(defaults.Texts(), Lines{OthersTexts({"Start"}, "mix.qrx")});
    EXPECT_EQ(Text(), written);
    ExpectRecordsOf(*original);
}

// d1/Plate.qrx as an earlier version wrote it (no identity), copied to
// d2/Plate.qrx, both naming ../shared.gcd. d1 translated and saved; d2's
// translation asks before it takes d1's texts (No keeps them); d2's Square
// renamed BSquare leaves d1's Square alone; d1's Pocket1 renamed APocket
// and translated neither asks of BSquare nor removes it.
TEST_F(DrawingFileTextsCopies, IdenticalFilesOfAnEarlierVersionInTwoFoldersAreTwoDrawings)
{
    SaveJob(dir.File("d1/Plate.qrx"), dir.File("shared.gcd"));
    dir.Write("d1/Plate.qrx", testsupport::AsAnEarlierVersionWroteIt(testsupport::TempDir::Read(dir.File("d1/Plate.qrx"))));
    fs::create_directories(dir.File("d2"));
    fs::copy_file(dir.File("d1/Plate.qrx"), dir.File("d2/Plate.qrx"));
    progedit_test::SetLines(program, frame);
    program.FileName = dir.File("shared.gcd");
    auto d1 = Read(dir.File("d1/Plate.qrx"));
    auto d2 = Read(dir.File("d2/Plate.qrx"));
    EXPECT_NE(d1->document.Identity(), d2->document.Identity());
    {
        MessageScript none;
        d1->list.TranslateAllTasks();
        EXPECT_EQ(none.Texts(), Lines{});
    }
    d1->Save();
    d2 = Read(dir.File("d2/Plate.qrx"));
    const Lines written = Text();
    {
        MessageScript defaults;
        d2->list.TranslateAllTasks();
        EXPECT_EQ(defaults.Texts(), Lines{OthersTexts({"Start", "Square", "Pocket1", "Stop"}, "Plate.qrx")});
    }
    EXPECT_EQ(Text(), written);
    {
        MessageScript none;
        Rename(*d2, 1, "BSquare");
        d2->Translate(1);
        EXPECT_EQ(none.Texts(), Lines{});
    }
    ExpectEachOnce({"Square", "BSquare"});
    {
        MessageScript defaults;
        Rename(*d1, 2, "APocket");
        d1->Translate(2);
        EXPECT_EQ(defaults.Texts(), Lines{});
    }
    ExpectEachOnce({"Square", "BSquare", "APocket"});
    EXPECT_EQ(Count("(^Task Start: Pocket1^)"), 0);
    d2->Save();
    EXPECT_NE(IdentityKeptIn(dir.File("d1/Plate.qrx")), IdentityKeptIn(dir.File("d2/Plate.qrx")));
}

// Plate.qrx and Link.qrx, two names of one file (ln): read from either, one
// drawing. In Link, Square renamed Outline, translated, and saved (with the
// program's window open, or closed after it was saved): the save leaves
// Plate.qrx the drawing it was and makes Link.qrx a drawing of its own,
// which goes on with its texts. Each then translated in turn, twice, Enter
// at every question: neither removes or renames the other's text; Plate's
// Square and Link's Outline stay once each. (With the program closed at the
// save, Link's texts become its own at its next translation, which comes
// first here.)
TEST_F(DrawingFileTextsCopies, AFileOfTwoNamesSavedUnderOneIsSplitIntoTwoDrawings)
{
    for (const bool windowOpen : {true, false}) {
        SCOPED_TRACE(windowOpen ? "the program's window open at the save" : "the program closed at the save");
        const std::string root = windowOpen ? "open/" : "closed/";
        SaveJob(dir.File(root + "Plate.qrx"), dir.File(root + "Plate.gcd"));
        fs::create_hard_link(dir.File(root + "Plate.qrx"), dir.File(root + "Link.qrx"));
        ASSERT_EQ(IdentityKeptIn(dir.File(root + "Plate.qrx")), IdentityKeptIn(dir.File(root + "Link.qrx")));
        {
            auto link = Read(dir.File(root + "Link.qrx"));
            link->document.ProgramFileName = dir.File(root + "Plate.gcd");
            EXPECT_EQ(link->document.Identity(), IdentityKeptIn(dir.File(root + "Plate.qrx")));
            MessageScript none;
            Rename(*link, 1, "Outline");
            link->Translate(1);
            EXPECT_EQ(none.Texts(), Lines{});
            if (windowOpen) {
                SaveAsTheWorkbenchDoes(*link);
                ASSERT_TRUE(program.SaveFile());
            } else {
                ASSERT_TRUE(program.SaveFile());
                TaskTextsSaved(link->document.Tasks);
                SplitOffLinkedFile(link->document, nullptr, &lang, {});
                link->Save();
            }
        }
        EXPECT_NE(IdentityKeptIn(dir.File(root + "Plate.qrx")), IdentityKeptIn(dir.File(root + "Link.qrx")));
        OpenProgram(dir.File(root + "Plate.gcd"));
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            const std::vector<std::string> order =
                windowOpen ? std::vector<std::string>{"Plate.qrx", "Link.qrx"}
                           : std::vector<std::string>{"Link.qrx", "Plate.qrx"};
            for (const std::string& file : order) {
                SCOPED_TRACE(file);
                MessageScript defaults;
                Read(dir.File(root + file))->list.TranslateAllTasks();
                // Each text once; Plate's Square stands once Plate wrote it.
                EXPECT_EQ(Count("(^Task Start: Outline^)"), 1);
                EXPECT_LE(Count("(^Task Start: Square^)"), 1);
            }
            ExpectEachOnce({"Square", "Outline"});
            EXPECT_EQ(Count("G01 X10. Y10."), 2);
        }
    }
}
