/*
 * Drives the builder's main window through its actions, its command-line files and its closing,
 * and checks what the user finds afterwards: title, status counts, fields, recent files, messages,
 * the files on disk and the stored settings. Files are prepared in the fixture's temporary folder
 * before a window opens them. A MessageScript answers message boxes and records them, and Answers
 * and Dialogs do the same for file dialogs, so both must be set before the action that needs them.
 * Windows made one after another in a test share the stored settings, which is how placement and
 * recent files carry over.
 */
#include "BuilderFixture.h"

#include "lexwright/LdfWriter.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include <filesystem>

using lwtest::BuilderTest;
using testsupport::MessageScript;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

// Rooted with a leading backslash and without a trailing one; ReadInt and ReadText add the
// separator before the subkey they are given.
const std::string kLexwrightKey = std::string("\\") + platform::kBaseKey + "\\Lexwright";

// Takes the key relative to the Lexwright key. A key that does not open is recorded as a failure
// but does not stop the test, so the value is still read and compared.
int ReadInt(const std::string& key, const char* name)
{
    platform::Registry reg;
    EXPECT_TRUE(reg.OpenKeyReadOnly(kLexwrightKey + "\\" + key)) << key;
    return reg.ReadInteger(name);
}

// Unlike ReadInt, a key that does not open is no failure here: the marker text makes the caller's
// comparison fail and tells a missing key from an empty value.
std::string ReadText(const std::string& key, const char* name)
{
    platform::Registry reg;
    if (!reg.OpenKeyReadOnly(kLexwrightKey + "\\" + key)) return "<no key>";
    return reg.ReadString(name);
}

// The question names the document by the full path it was opened with, not by the short name shown
// in the title.
std::string SaveQuestion(const std::string& file) { return file + " has been changed.\nSave file before closing?"; }

} // namespace

TEST_F(BuilderTest, FirstStartShowsAnUntitledDocumentAtTheDefaultPlace)
{
    auto form = Create();
    EXPECT_EQ(Title(*form), "Torvane Lexwright - untitled.ldf");
    EXPECT_EQ(Status(*form), "0 G-code(s), 0 M-code(s), 0 Keyword set(s)");
    EXPECT_EQ(form->pos(), QPoint(0, 0));   // the frame's place
    // 640 x 480, or what the pages need in the fonts at hand.
    EXPECT_EQ(form->size(), form->FirstStartSize());
    // expandedTo takes the larger value of each dimension, so the two sizes are equal only if the
    // window is at least 640 wide and 480 high.
    EXPECT_EQ(form->size().expandedTo(QSize(640, 480)), form->size());
    EXPECT_FALSE(form->Modified);
    // An untitled document carries this bare name without a folder, so it is relative to the
    // working folder until Save As gives it a real path.
    EXPECT_EQ(form->FileName, "untitled.ldf");
    EXPECT_EQ(form->MaxBlockNumberEdit->text(), "65000");
    EXPECT_EQ(form->DefaultFeedEdit->text(), "1000");
    EXPECT_EQ(form->GCodesTreeView->topLevelItem(0)->text(0), "G-Codes");
    EXPECT_EQ(form->GCodesTreeView->topLevelItem(0)->childCount(), 0);
}

TEST_F(BuilderTest, CommandLineFilesAreOpenedInOrderAndTheLastStays)
{
    const std::string a = Copy(lwtest::kBundled, "a.ldf");
    // The two elements are never closed, so the text is not well-formed XML. It stands between two
    // good files to show that a failure does not keep the next file from being opened.
    const std::string bad = Dir.Write("bad.ldf", "<body><g-codes>");
    const std::string b = Copy(lwtest::kData + "/Empty.ldf", "b.ldf");
    // Must exist before Create, because the files are opened in there and the message about
    // bad.ldf appears at that point.
    MessageScript script;
    auto form = Create({QString::fromStdString(a), QString::fromStdString(bad), QString::fromStdString(b)});

    EXPECT_EQ(Title(*form), "Torvane Lexwright - b.ldf");
    EXPECT_EQ(form->FileName, b);
    EXPECT_EQ(Status(*form), "0 G-code(s), 0 M-code(s), 0 Keyword set(s)");
    // The file that cannot be read is reported and stays out of the list.
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].caption, "LDF Parsing Error");
    // The list runs from the newest to the oldest, so b.ldf comes before a.ldf, and a place beyond
    // the last entry reads as an empty text.
    EXPECT_EQ(form->MruList.GetFile(0), b);
    EXPECT_EQ(form->MruList.GetFile(1), a);
    EXPECT_EQ(form->MruList.GetFile(2), "");

    // The signal stands in for the user opening the File menu; the recent-file items are checked
    // only after it.
    emit form->FileMenuItem->aboutToShow();
    EXPECT_TRUE(form->MRUSeparator->isVisible());
    EXPECT_EQ(form->MRUItems[0]->text().toStdString(), "&1 " + b);
    EXPECT_EQ(form->MRUItems[1]->text().toStdString(), "&2 " + a);
    // Two files are in the list, so the third item has nothing to offer and stays hidden.
    EXPECT_FALSE(form->MRUItems[2]->isVisible());

    // A recent-file item opens its file and moves it to the top.
    form->MRUItems[1]->trigger();
    EXPECT_EQ(Title(*form), "Torvane Lexwright - a.ldf");
    // These counts belong to the bundled definition. If that file gains or loses a code, they
    // change, and so does the 42 expected in AFileThatCannotBeReadLeavesTheDocumentAsItWas.
    EXPECT_EQ(Status(*form), "42 G-code(s), 13 M-code(s), 30 Keyword set(s)");
    EXPECT_EQ(form->MruList.GetFile(0), a);
    EXPECT_EQ(form->MruList.GetFile(1), b);
}

// Starts from a filled document, so that the zero counts and empty trees prove a reset and not
// just the state of a fresh window.
TEST_F(BuilderTest, NewGivesAnUntitledEmptyDocument)
{
    auto form = Create({QString::fromStdString(Copy(lwtest::kBundled, "iso.ldf"))});
    ASSERT_EQ(Title(*form), "Torvane Lexwright - iso.ldf");
    form->NewFileAction->trigger();
    EXPECT_EQ(Title(*form), "Torvane Lexwright - untitled.ldf");
    EXPECT_EQ(Status(*form), "0 G-code(s), 0 M-code(s), 0 Keyword set(s)");
    EXPECT_EQ(form->GCodesTreeView->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(form->KeywordsTreeView->topLevelItem(0)->childCount(), 0);
    // Empty does not mean blank: a new document still has a program end, M02.
    EXPECT_EQ(form->ProgEndEdit->text(), "M02");
}

TEST_F(BuilderTest, TitleMarksAModifiedDocument)
{
    auto form = Create();
    form->SetModified(true);
    EXPECT_EQ(Title(*form), "Torvane Lexwright - untitled.ldf *");
    form->SetModified(false);
    EXPECT_EQ(Title(*form), "Torvane Lexwright - untitled.ldf");
}

// The three answers run in an order that lets them share one file: Cancel keeps the edit for No to
// drop, and No leaves the file untouched for Yes to back up.
TEST_F(BuilderTest, UnsavedChangesAreAskedAboutWithYesNoAndCancel)
{
    const std::string file = Copy(lwtest::kBundled, "iso.ldf");
    // Read before anything is changed, to compare with the file after No and with the backup after
    // Yes.
    const std::string original = TempDir::Read(file);
    auto form = Create({QString::fromStdString(file)});

    // Cancel: nothing happens.
    Change(*form);
    {
        // Each answer gets a script of its own, so the count of one request refers to this command
        // alone.
        MessageScript script({platform::IDCANCEL});
        form->NewFileAction->trigger();
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].text, SaveQuestion(file));
        EXPECT_EQ(script.Requests()[0].caption, "Torvane Lexwright");
        EXPECT_EQ(script.Requests()[0].flags, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    }
    EXPECT_EQ(form->FileName, file);
    EXPECT_TRUE(form->Modified);
    // M99 was put there by Change; finding it here shows that the cancelled command left the edit
    // in the document.
    EXPECT_EQ(form->LangDefFile->ProgEnd, "M99");

    // No: the changes are dropped, the file is left alone.
    {
        MessageScript script({platform::IDNO});
        form->NewFileAction->trigger();
        EXPECT_EQ(script.Requests().size(), 1u);
    }
    EXPECT_EQ(form->FileName, "untitled.ldf");
    EXPECT_FALSE(form->Modified);
    EXPECT_EQ(TempDir::Read(file), original);

    // Yes: the document is written, then the command goes on.
    ASSERT_TRUE(form->OpenLangDefFile(file));
    // The answer No dropped the first edit together with the document, so the reopened file has to
    // be changed once more before there is something to save.
    Change(*form);
    {
        MessageScript script({platform::IDYES});
        form->NewFileAction->trigger();
        EXPECT_EQ(script.Requests().size(), 1u);
    }
    EXPECT_EQ(form->FileName, "untitled.ldf");
    EXPECT_NE(TempDir::Read(file).find("<prog_end>M99</prog_end>"), std::string::npos);
    // The backup holds the file as it was just before this save, which is still the text read at
    // the start, since Cancel and No wrote nothing.
    EXPECT_EQ(TempDir::Read(Lexwright::BackupFileName(file)), original);
}

// Yes on an untitled document leads into the Save As dialog. An empty answer there counts as
// cancelling, and it stops the New command as well, so the document stays open and modified.
TEST_F(BuilderTest, YesForAnUntitledDocumentAsksForAName)
{
    auto form = Create();
    const fs::path cwd = fs::current_path();
    // untitled.ldf is a bare name, so a mistaken write to it would land in the working folder.
    // Moving that into the temporary folder puts such a file where the checks below look for it.
    fs::current_path(Dir.Path());
    form->SetModified(true);
    {
        // Cancelling the name stops the command: nothing is written, nothing is lost.
        MessageScript script({platform::IDYES});
        Answers = {""};
        form->NewFileAction->trigger();
    }
    EXPECT_FALSE(fs::exists(Dir.File("untitled.ldf")));
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].title, "Save File As");
    EXPECT_EQ(Dialogs[0].proposed, "untitled.ldf");
    EXPECT_TRUE(form->Modified);

    {
        MessageScript script({platform::IDYES});
        Answers = {Dir.File("named.ldf")};
        form->NewFileAction->trigger();
    }
    fs::current_path(cwd);
    EXPECT_TRUE(fs::exists(Dir.File("named.ldf")));
    EXPECT_FALSE(fs::exists(Dir.File("untitled.ldf")));
    // named.ldf was the name of the old document. Once it is saved the New command goes on, and
    // the window holds a fresh untitled one.
    EXPECT_EQ(form->FileName, "untitled.ldf");
    EXPECT_FALSE(form->Modified);
}

// What is written for a new document has to equal Empty.ldf exactly, so a changed default of a new
// definition must be made in that data file too.
TEST_F(BuilderTest, NewThenSaveAsWritesTheEmptyDefinition)
{
    auto form = Create();
    const std::string target = Dir.File("fresh.ldf");
    Answers = {target};
    form->SaveFileAction->trigger();   // an untitled document goes through Save As
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].title, "Save File As");
    EXPECT_EQ(Dialogs[0].proposed, "untitled.ldf");
    EXPECT_EQ(TempDir::Read(target), TempDir::Read(lwtest::kData + "/Empty.ldf"));
    EXPECT_EQ(Title(*form), "Torvane Lexwright - fresh.ldf");
    EXPECT_EQ(form->FileName, target);
    EXPECT_FALSE(form->Modified);
    // Only the folder is stored, without the file name, and it is stored at the save, while the
    // window is still open.
    EXPECT_EQ(ReadText("Folders", "Save File"), Dir.Path().string());
    EXPECT_EQ(form->MruList.GetFile(0), "");   // Save As leaves the recent files alone

    // Save As on a named document proposes its name; the next dialog starts
    // where the last file was saved.
    Answers = {""};
    // The empty answer cancels the dialog; only the name and folder it was offered matter here.
    form->SaveFileAsAction->trigger();
    ASSERT_EQ(Dialogs.size(), 2u);
    EXPECT_EQ(Dialogs[1].proposed, "fresh.ldf");
    EXPECT_EQ(Dialogs[1].folder, Dir.Path().string());
}

// Saves twice to see the backup move on by one step: after the first save it holds the bundled
// text, after the second the text with M99.
TEST_F(BuilderTest, SavingOverAFileKeepsThePreviousOneAsBackup)
{
    const std::string file = Copy(lwtest::kBundled, "iso.ldf");
    const std::string original = TempDir::Read(file);
    auto form = Create({QString::fromStdString(file)});
    Change(*form);
    form->SaveFileAction->trigger();
    EXPECT_TRUE(Dialogs.empty());
    EXPECT_FALSE(form->Modified);
    EXPECT_EQ(Title(*form), "Torvane Lexwright - iso.ldf");
    EXPECT_EQ(TempDir::Read(Dir.File("iso.~ld")), original);
    const std::string second = TempDir::Read(file);
    EXPECT_NE(second.find("<prog_end>M99</prog_end>"), std::string::npos);

    // Nothing has changed since the last save, yet the command still writes and makes a backup;
    // otherwise the backup would still hold the bundled text.
    form->SaveFileAction->trigger();
    EXPECT_EQ(TempDir::Read(Dir.File("iso.~ld")), second);   // the older backup is replaced
}

// Sends the definition through reader and writer and compares the result with the bundled file
// itself, because the save has overwritten the copy. Content lost or formatted differently on the
// way shows up here.
TEST_F(BuilderTest, TheBundledDefinitionSavedUnchangedIsTheSameFile)
{
    const std::string file = Copy(lwtest::kBundled, "iso.ldf");
    auto form = Create({QString::fromStdString(file)});
    form->SaveFileAction->trigger();
    EXPECT_EQ(TempDir::Read(file), TempDir::Read(lwtest::kBundled));
}

TEST_F(BuilderTest, BlockNumbersAreRepairedWhenSaving)
{
    const std::string file = Copy(lwtest::kData + "/Empty.ldf", "blocks.ldf");
    auto form = Create({QString::fromStdString(file)});
    // Both values go straight into the document, past the checks of the fields, so that the checks
    // made while saving have to catch them. -5 is replaced by 1. -7 is below the minimum, whether
    // that is still -5 or already 1, and is replaced by 65535.
    form->LangDefFile->MinBlockNumber = "-5";
    form->LangDefFile->MaxBlockNumber = "-7";
    MessageScript script;
    form->SaveFileAction->trigger();
    EXPECT_EQ(script.Texts(),
              (std::vector<std::string>{"Minimal block number value must be greater than 0.",
                                        "Maximal block number value must be always greater than minimal."}));
    EXPECT_EQ(script.Requests()[0].flags, platform::MB_OK | platform::MB_ICONERROR);
    // The repaired values go back into the fields as well as into the file, so that page and file
    // agree after the save.
    EXPECT_EQ(form->MinBlockNumberEdit->text(), "1");
    EXPECT_EQ(form->MaxBlockNumberEdit->text(), "65535");
    const std::string written = TempDir::Read(file);
    EXPECT_NE(written.find("<min_block_number>1</min_block_number>"), std::string::npos);
    EXPECT_NE(written.find("<max_block_number>65535</max_block_number>"), std::string::npos);
}

TEST_F(BuilderTest, AFailedSaveSaysSoAndKeepsTheDocumentModified)
{
    fs::create_directory(Dir.File("sub"));
    const std::string file = Copy(lwtest::kBundled, "sub/iso.ldf");
    auto form = Create({QString::fromStdString(file)});
    // The folder goes only after the file was opened: the window still holds the document but has
    // nowhere to write it.
    fs::remove_all(Dir.File("sub"));
    form->SetModified(true);
    {
        MessageScript script;
        form->SaveFileAction->trigger();
        ASSERT_EQ(script.Requests().size(), 1u);
        // rfind with position 0 tests for a prefix: it returns 0 only if the message begins with
        // this sentence, and what follows it is left open.
        EXPECT_EQ(script.Requests()[0].text.rfind("Cannot create specified file.", 0), 0u);
        EXPECT_EQ(script.Requests()[0].flags, platform::MB_OK | platform::MB_ICONERROR);
    }
    EXPECT_TRUE(form->Modified);
    EXPECT_EQ(Title(*form), "Torvane Lexwright - iso.ldf *");

    // Closing with Yes when the write fails keeps the window and the changes.
    {
        MessageScript script({platform::IDYES});
        EXPECT_FALSE(form->close());
        // The first request is the save question, answered with Yes; the second is the error of
        // the failed write.
        EXPECT_EQ(script.Requests().size(), 2u);
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Modified);
}

TEST_F(BuilderTest, AFileThatCannotBeReadLeavesTheDocumentAsItWas)
{
    const std::string good = Copy(lwtest::kBundled, "iso.ldf");
    // The text ends inside g-codes with two elements still open, so it cannot be read to its end.
    const std::string bad = Dir.Write("bad.ldf", "<?xml version=\"1.0\"?>\r\n<body>\r\n<g-codes>\r\n<m id=\"1\"/>\r\n");
    auto form = Create({QString::fromStdString(good)});
    form->SetModified(true);
    // Kept for comparison only: the same address afterwards shows that the window still holds the
    // document object it had.
    TLangDefFile* before = form->LangDefFile.get();
    MessageScript script;
    // Opening by this call does not ask about the unsaved changes: the single request recorded is
    // the parsing error.
    EXPECT_FALSE(form->OpenLangDefFile(bad));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].caption, "LDF Parsing Error");
    EXPECT_EQ(form->LangDefFile.get(), before);
    EXPECT_EQ(form->FileName, good);
    EXPECT_TRUE(form->Modified);
    EXPECT_EQ(Title(*form), "Torvane Lexwright - iso.ldf *");
    EXPECT_EQ(form->GCodesTreeView->topLevelItem(0)->childCount(), 42);
}

// Cancel comes first because it leaves the window open with its edit, ready for the second close,
// which No lets through without writing.
TEST_F(BuilderTest, ClosingAModifiedDocumentAsks)
{
    const std::string file = Copy(lwtest::kBundled, "iso.ldf");
    const std::string original = TempDir::Read(file);
    auto form = Create({QString::fromStdString(file)});
    Change(*form);
    {
        MessageScript script({platform::IDCANCEL});
        EXPECT_FALSE(form->close());
        EXPECT_EQ(script.Texts(), (std::vector<std::string>{SaveQuestion(file)}));
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Modified);
    {
        MessageScript script({platform::IDNO});
        EXPECT_TRUE(form->close());
    }
    EXPECT_EQ(TempDir::Read(file), original);
}

// Three windows in turn, each starting from what the one before it stored when it closed.
TEST_F(BuilderTest, PlacementIsWrittenWhenTheWindowClosesAndReadWhenItIsCreated)
{
    {
        auto form = Create();
        form->move(30, 40);
        form->resize(700, 520);
        EXPECT_TRUE(form->close());
    }
    // move takes x before y, so (30, 40) is stored as Left 30 and Top 40.
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Top"), 40);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Left"), 30);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Height"), 520);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Width"), 700);
    // The stored state is 0 for a normal window and 2 for a maximised one.
    EXPECT_EQ(ReadInt("Windows\\Main Window", "WindowState"), 0);
    {
        auto form = Create();
        EXPECT_EQ(form->pos(), QPoint(30, 40));
        EXPECT_EQ(form->size(), QSize(700, 520));
        form->showMaximized();
        EXPECT_TRUE(form->close());
    }
    EXPECT_EQ(ReadInt("Windows\\Main Window", "WindowState"), 2);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Width"), 700);   // the bounds it returns to
    {
        auto form = Create();
        EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
        // This window opened maximised. It is made normal before it is minimised, so the state to
        // come back to is 0 and not 2.
        form->showNormal();
        form->showMinimized();
        EXPECT_TRUE(form->close());
    }
    // Closed while minimised, it comes back as it was before, not minimised.
    EXPECT_EQ(ReadInt("Windows\\Main Window", "WindowState"), 0);
    EXPECT_EQ(ReadInt("Windows\\Main Window", "Width"), 700);
}

TEST_F(BuilderTest, OpenStartsInTheFolderOfTheLastOpenedFile)
{
    const std::string file = Copy(lwtest::kBundled, "iso.ldf");
    fs::create_directories(Dir.Path() / "install" / "LangDef");
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKey(std::string("\\") + platform::kBaseKey, true));
        // Has to be stored before the window is made, since InstallPath is expected to hold it
        // right after Create.
        reg.WriteString("Path", Dir.File("install"));
    }
    auto form = Create();
    EXPECT_EQ(form->InstallPath, Dir.File("install"));
    Answers = {file};
    form->OpenFileAction->trigger();
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].title, "Open File");
    EXPECT_EQ(Dialogs[0].folder, Dir.File("install/LangDef"));   // first time: the bundled definitions
    EXPECT_EQ(Title(*form), "Torvane Lexwright - iso.ldf");
    EXPECT_EQ(form->MruList.GetFile(0), file);
    // The folder of the chosen file is remembered, not the one in which the dialog started.
    EXPECT_EQ(ReadText("Folders", "Open File"), Dir.Path().string());

    // Cancelled this time: the dialog's starting folder is what counts, and the open document must
    // stay as it is.
    Answers = {""};
    form->OpenFileAction->trigger();
    ASSERT_EQ(Dialogs.size(), 2u);
    EXPECT_EQ(Dialogs[1].folder, Dir.Path().string());
    EXPECT_EQ(Title(*form), "Torvane Lexwright - iso.ldf");
}

// The first window is closed before the second is made without files, so the entry in the second
// one's menu comes from what the first left behind.
TEST_F(BuilderTest, RecentFilesOfTheLastRunAreShownInTheFileMenu)
{
    const std::string file = Copy(lwtest::kBundled, "iso.ldf");
    {
        auto form = Create({QString::fromStdString(file)});
        EXPECT_TRUE(form->close());
    }
    auto form = Create();
    emit form->FileMenuItem->aboutToShow();
    EXPECT_EQ(form->MRUItems[0]->text().toStdString(), "&1 " + file);
    EXPECT_TRUE(form->MRUItems[0]->isVisible());
}

// A builder closed while minimised stores the state to return to, and a
// stored minimised state opens normal: a minimised start looks like a failed one.
TEST_F(BuilderTest, ClosedWhileMinimisedReopensNormal)
{
    // The full path is needed because the key is also opened for writing further down, which
    // ReadInt does not do.
    const std::string key = std::string("\\") + platform::kBaseKey + "\\Lexwright\\Windows\\Main Window";
    {
        auto form = Create();
        form->showMinimized();
        // Lets pending window events be handled, so that the window is minimised before it is
        // closed.
        QApplication::processEvents();
        form->close();
    }
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly(key));
        EXPECT_EQ(reg.ReadInteger("WindowState"), 0);
    }
    auto again = Create();
    // The window state is a set of flags, so only the minimised bit is tested.
    EXPECT_FALSE(again->windowState() & Qt::WindowMinimized);
    again->close();

    // An older settings file that says minimised.
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKey(key, true));
        // 1 is the minimised state. It is written by hand because closing a minimised builder
        // stores 0, as checked above.
        reg.WriteInteger("WindowState", 1);
        reg.CloseKey();
    }
    auto third = Create();
    EXPECT_FALSE(third->windowState() & Qt::WindowMinimized);
    // None of these windows was resized, so the normal size to open at is still that of the first
    // start.
    EXPECT_EQ(third->size(), third->FirstStartSize());
}
