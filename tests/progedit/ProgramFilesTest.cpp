#include "ModelFixture.h"

#include "platform/FileStamp.h"
#include "platform/MessageService.h"
#include "tests/support/KilledSaves.h"
#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace ProgEdit;
using progedit_test::LinesOf;
using testsupport::MessageScript;
using testsupport::TempDir;

namespace {

struct LoadCase {
    const char* bytes;
    std::vector<std::string> lines;
    const char* savedBytes;  // what saving writes back
};

} // namespace

TEST(ProgramFiles, LinesLoadAndSaveByteForByte)
{
    const std::string longLine(1000, 'X');
    const LoadCase cases[] = {
        {"A\r\nB", {"A", "B"}, "A\r\nB"},
        {"A\r\nB\r\n", {"A", "B", ""}, "A\r\nB\r\n"},
        {"\r\n", {"", ""}, "\r\n"},
        {"G01 X10\r\n\r\nM30", {"G01 X10", "", "M30"}, "G01 X10\r\n\r\nM30"},
        // Other line ends load line by line and are written as CR LF.
        {"A\nB\n", {"A", "B", ""}, "A\r\nB\r\n"},
        {"A\rB", {"A", "B"}, "A\r\nB"},
        {"A\r\n\nB", {"A", "", "B"}, "A\r\n\r\nB"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        TProgramEditModel m;
        m.CreateBackup = false;
        const std::string path = dir.Write("PART.GCD", c.bytes);
        ASSERT_TRUE(m.OpenFile(path, false, false)) << c.bytes;
        EXPECT_EQ(LinesOf(m), c.lines) << c.bytes;
        EXPECT_EQ(m.FileName, path);
        ASSERT_TRUE(m.SaveFile());
        EXPECT_EQ(TempDir::Read(path), c.savedBytes);
    }
}

TEST(ProgramFiles, LongLinesAndTabsAreKeptWhole)
{
    TempDir dir;
    const std::string bytes = std::string(1000, 'X') + "\r\nG01\tX1\r\n" + std::string(300, 'Y');
    TProgramEditModel m;
    m.CreateBackup = false;
    const std::string path = dir.Write("LONG.GCD", bytes);
    ASSERT_TRUE(m.OpenFile(path, false, true));
    ASSERT_EQ(m.LineCount(), 3u);
    EXPECT_EQ(m.LineText(0).size(), 1000u);
    EXPECT_EQ(m.LineText(1), "G01\tX1");
    ASSERT_TRUE(m.SaveFile());
    EXPECT_EQ(TempDir::Read(path), bytes);
}

TEST(ProgramFiles, BackupNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/p/PART.GCD", "/p/PART.~GC"}, {"/p/PROG.NC", "/p/PROG.~N"}, {"/p/A.TXT", "/p/A.~TX"},
        {"/p/PART", "/p/PART.~"},       {"/p/A.X", "/p/A.~"},          {"/p.d/PART", "/p.d/PART.~"},
    };
    for (const auto& [file, backup] : cases) EXPECT_EQ(BackupFileName(file), backup) << file;
}

TEST(ProgramFiles, SaveKeepsTheOldFileAsBackup)
{
    TempDir dir;
    const std::string path = dir.Write("PART.GCD", "OLD");
    dir.Write("PART.~GC", "OLDER");
    TProgramEditModel m;
    ASSERT_TRUE(m.OpenFile(path, false, false));
    m.InsertString("NEW ", true);
    ASSERT_TRUE(m.SaveFile());
    EXPECT_EQ(TempDir::Read(path), "NEW OLD");
    EXPECT_EQ(TempDir::Read(dir.File("PART.~GC")), "OLD");
    EXPECT_EQ(m.Caption, "Program - " + path);

    // A file whose backup name is its own name is not removed to make the backup.
    const std::string odd = dir.Write("ODD.~", "X");
    TProgramEditModel n;
    ASSERT_TRUE(n.OpenFile(odd, false, false));
    ASSERT_TRUE(n.SaveFile());
    EXPECT_EQ(TempDir::Read(odd), "X");
}

TEST(ProgramFiles, MissingFileIsReported)
{
    MessageScript script;
    TProgramEditModel m;
    m.InsertString("KEEP", true);
    EXPECT_FALSE(m.OpenFile("/nonexistent/PART.GCD", false, false));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, "Requested file is not found at specified location.");
    EXPECT_EQ(script.Requests()[0].caption, "Torvane Plenwork");
    EXPECT_EQ(script.Requests()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(LinesOf(m), std::vector<std::string>{"KEEP"});

    // Quiet: no message; a folder is no file.
    TempDir dir;
    EXPECT_FALSE(m.OpenFile("/nonexistent/PART.GCD", false, true));
    EXPECT_FALSE(m.OpenFile(dir.Path().string(), false, true));
    EXPECT_EQ(script.Requests().size(), 1u);
}

TEST(ProgramFiles, EmptyFileChangesNothing)
{
    TempDir dir;
    TProgramEditModel m;
    m.FileName = "/before.gcd";
    m.InsertString("TEXT", true);
    EXPECT_TRUE(m.OpenFile(dir.Write("EMPTY.GCD", ""), false, false));
    EXPECT_EQ(LinesOf(m), std::vector<std::string>{"TEXT"});
    EXPECT_EQ(m.FileName, "/before.gcd");
}

TEST(ProgramFiles, AppendAddsLinesAndKeepsTheName)
{
    TempDir dir;
    TProgramEditModel m;
    ASSERT_TRUE(m.OpenFile(dir.Write("MAIN.GCD", "%\r\nM30"), false, false));
    m.InsertString("X", true);  // a record before the appended lines stays undoable
    ASSERT_TRUE(m.OpenFile(dir.Write("MACRO.MAC", "O100\r\nM99"), true, false));
    EXPECT_EQ(LinesOf(m), (std::vector<std::string>{"X%", "M30", "O100", "M99"}));
    EXPECT_EQ(m.FileName, dir.File("MAIN.GCD"));
    m.Undo();
    EXPECT_EQ(LinesOf(m), (std::vector<std::string>{"%", "M30", "O100", "M99"}));
}

TEST(ProgramFiles, TrimSpacesDropsTrailingBlanks)
{
    TempDir dir;
    TProgramEditModel m;
    m.TrimSpaces = true;
    ASSERT_TRUE(m.OpenFile(dir.Write("T.GCD", "G01   \r\n  X1 \r\n"), false, false));
    EXPECT_EQ(LinesOf(m), (std::vector<std::string>{"G01", "  X1", ""}));
}

TEST(ProgramFiles, FailedSaveReportsAndKeepsTheOldFile)
{
    TempDir dir;
    const std::string path = dir.Write("RO.GCD", "OLD");
    TProgramEditModel m;
    ASSERT_TRUE(m.OpenFile(path, false, false));
    m.InsertString("NEW", true);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);

    MessageScript script;
    EXPECT_FALSE(m.SaveFile());
    ASSERT_EQ(script.Texts().size(), 1u);
    EXPECT_EQ(script.Texts()[0], "Cannot save the file because it is marked as read-only or used by another program.");
    EXPECT_FALSE(m.Saved);
    EXPECT_EQ(TempDir::Read(path), "OLD");
    EXPECT_FALSE(std::filesystem::exists(dir.File("RO.~GC")));
    // Nothing but the program is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // A folder that does not exist.
    m.FileName = dir.File("missing/PART.GCD");
    EXPECT_FALSE(m.SaveFile());
    EXPECT_EQ(script.Texts().size(), 2u);
}

TEST(ProgramFiles, ModifiedStateIsReportedOncePerSave)
{
    TempDir dir;
    TProgramEditModel m;
    ASSERT_TRUE(m.OpenFile(dir.Write("P.GCD", "A"), false, false));
    std::vector<TStatusChange> changes;
    m.OnStatusChange = [&](const TStatusChange& c) {
        if (c.Change & StatusModified) changes.push_back(c);
    };
    m.InsertString("1", true);
    m.InsertString("2", true);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].Modified);
    EXPECT_FALSE(m.Saved);
    ASSERT_TRUE(m.SaveFile());
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(changes[1].Modified);
    EXPECT_TRUE(m.Saved);
    m.InsertString("3", true);
    EXPECT_EQ(changes.size(), 3u);
}

TEST(ProgramFiles, UndoAfterSaveDecidesWhetherRecordsSurvive)
{
    TempDir dir;
    for (bool keep : {true, false}) {
        TProgramEditModel m;
        m.UndoAfterSave = keep;
        m.FileName = dir.File("U.GCD");
        m.InsertString("A", true);
        ASSERT_TRUE(m.SaveFile());
        EXPECT_EQ(m.UndoStack.Empty(), !keep);
    }
}

TEST(ProgramFiles, LoadingReportsProgress)
{
    TempDir dir;
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "G01 X" + std::to_string(i) + "\r\n";
    TProgramEditModel m;
    std::vector<int> progress;
    m.OnStatusChange = [&](const TStatusChange& c) {
        if (c.Change == StatusProgress) progress.push_back(c.Progress);
    };
    ASSERT_TRUE(m.OpenFile(dir.Write("P.GCD", text), false, false));
    ASSERT_GE(progress.size(), 10u);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

// A program of several megabytes, read in pieces: progress comes every five
// percent of the file, each step once, and 100 at the end; lines of many
// lengths, ending in every way, are read whole.
TEST(ProgramFiles, ALargeFileReportsEveryFifthPercentOnce)
{
    TempDir dir;
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; text.size() < 3500000; ++i) {
        std::string line = "N" + std::to_string(i) + " G01 X" + std::string(std::size_t(i % 37), '7');
        text += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        expected.push_back(std::move(line));
    }
    expected.emplace_back();
    TProgramEditModel m;
    std::vector<int> progress;
    m.OnStatusChange = [&](const TStatusChange& c) {
        if (c.Change == StatusProgress) progress.push_back(c.Progress);
    };
    ASSERT_TRUE(m.OpenFile(dir.Write("LARGE.GCD", text), false, false));
    // The file's last byte ends a line: it reaches 100 before the end does.
    std::vector<int> steps;
    for (int percent = 5; percent <= 100; percent += 5) steps.push_back(percent);
    steps.push_back(100);
    EXPECT_EQ(progress, steps);
    ASSERT_EQ(m.LineCount(), expected.size());
    for (unsigned i = 0; i < m.LineCount(); i += 997) EXPECT_EQ(m.LineText(i), expected[i]) << i;
    EXPECT_EQ(m.LineText(m.LineCount() - 2), expected[expected.size() - 2]);
}

// A save killed at any moment leaves the old program or the new one, whole,
// and the next save leaves no temporary file of the killed ones behind.
TEST(ProgramFiles, KilledSavesLeaveTheOldOrTheNewFileWhole)
{
    TempDir source, target;
    std::string oldBytes, newBytes;
    for (int i = 0; i < 300000; ++i) {
        const std::string number = std::to_string(i);
        oldBytes += "N" + number + " G00 X0. Y0.\r\n";
        newBytes += "N" + number + " G01 X" + number + ".125 Y-" + number + ".5 F1200.\r\n";
    }
    TProgramEditModel m;
    m.CreateBackup = false;
    ASSERT_TRUE(m.OpenFile(source.Write("NEW.GCD", newBytes), false, false));
    m.FileName = target.File("PART.GCD");

    const testsupport::KilledSaves outcome =
        testsupport::KillSavesAtRandom(m.FileName, oldBytes, newBytes, [&] { m.SaveFile(); }, 50);
    EXPECT_EQ(outcome.broken, 0);
    EXPECT_EQ(outcome.oldFiles + outcome.newFiles, 50);
    EXPECT_GT(outcome.oldFiles, 0);

    ASSERT_TRUE(m.SaveFile());
    EXPECT_EQ(TempDir::Read(m.FileName), newBytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.Path()), {}), 1);
}

// Large files are read in pieces of a megabyte: a line end split between
// two pieces, and a line longer than a piece, load as in a small file.
TEST(ProgramFiles, LineEndsAcrossTheReadPiecesLoadWhole)
{
    const std::size_t piece = std::size_t(1) << 20;
    const std::string filler(piece - 1, 'A');
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {filler + "\r\nB", {filler, "B"}},         // CR ends the first piece, LF starts the second
        {filler + "\r\rB", {filler, "", "B"}},     // two lone CRs
        {filler + "\n\r\nB", {filler, "", "B"}},   // LF last, CR LF across
        {filler + "BB\r\nC", {filler + "BB", "C"}},  // a line longer than a piece
    };
    for (const auto& c : cases) {
        TempDir dir;
        TProgramEditModel m;
        ASSERT_TRUE(m.OpenFile(dir.Write("BIG.GCD", c.bytes), false, false));
        EXPECT_EQ(LinesOf(m), c.lines);
    }
}

// The editor knows its file as it last read or wrote it: a save can tell
// whether someone else wrote it since (another window, another program), in
// place or by a file made where the editor found none. Appending another
// file changes nothing of it.
TEST(ProgramFiles, TheFileIsKnownAsLastReadOrWritten)
{
    TempDir dir;
    TProgramEditModel m;
    m.CreateBackup = false;
    const std::string path = dir.Write("PART.GCD", "G0 X1\r\nM02");
    ASSERT_TRUE(m.OpenFile(path, false, true));
    EXPECT_EQ(m.DiskCopy.path, path);
    EXPECT_FALSE(platform::WrittenSince(m.DiskCopy));
    ASSERT_TRUE(m.OpenFile(dir.Write("MACRO.MAC", "O100"), true, true));
    EXPECT_EQ(m.DiskCopy.path, path);

    std::ofstream(path, std::ios::binary) << "G1 Y2\r\nM02";   // in place, the same size
    EXPECT_TRUE(platform::WrittenSince(m.DiskCopy));
    ASSERT_TRUE(m.SaveFile());
    EXPECT_FALSE(platform::WrittenSince(m.DiskCopy));

    const std::string missing = dir.File("NEW.GCD");
    TProgramEditModel fresh;
    EXPECT_FALSE(fresh.OpenFile(missing, false, true));
    EXPECT_EQ(fresh.DiskCopy.path, missing);
    EXPECT_FALSE(platform::WrittenSince(fresh.DiskCopy));
    dir.Write("NEW.GCD", "G0");
    EXPECT_TRUE(platform::WrittenSince(fresh.DiskCopy));
}
