#include "gccomp/GcCompiler.h"
#include "gccomp/OutputList.h"

#include "tests/gccomp/CompileHelpers.h"
#include "tests/gccomp/GeneratedProgram.h"
#include "tests/gccomp/RecordingObserver.h"
#include "tests/gccomp/StackMachine.h"
#include "tests/support/KilledSaves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

using namespace gccomptest;
namespace fs = std::filesystem;

TEST(OutputFiles, EmptyProgramGivesItsCodeRecordAndDebugFiles)
{
    testsupport::TempDir dir;
    const auto r = CompileText(dir, "");
    ASSERT_TRUE(r.ok);
    // "CIC", JMP to .START at 9, END at 8, then .START and a second END at 9
    EXPECT_EQ(r.bin, HexBytes("43 49 43  07 09 00 00 00  11  11"));
    EXPECT_EQ(r.rec, "");
    // no entries, then the count of the two closing ENDs
    EXPECT_EQ(r.dbi, HexBytes("00 00 00 00  02 00"));
    EXPECT_EQ(r.asmText, "[0003]\tJMP\t.START\r\n[0008]\t.END\r\n[0009]\t.START\r\n[0009]\t.END\r\n");
    EXPECT_EQ(r.files, (std::vector<std::string>{".bin", ".rec", ".asm", ".dbi"}));   // no alarm file
}

TEST(OutputFiles, GoldenProgramCompilesByteForByte)
{
    testsupport::TempDir dir;
    const auto r = CompileFile(dir.Write("loops.gcd", DataFile("loops.gcd")));
    ASSERT_TRUE(r.ok) << r.error << " line " << r.line;
    EXPECT_EQ(r.bin, HexBytes(DataFile("loops.bin.hex")));
    EXPECT_EQ(r.dbi, HexBytes(DataFile("loops.dbi.hex")));
    EXPECT_EQ(r.asmText, DataFile("loops.asm"));
    EXPECT_EQ(r.rec, "");
    const auto run = RunCode(r.bin);
    EXPECT_EQ(run.vars.at(2), 16);
    EXPECT_EQ(run.vars.at(3), -4);
}

TEST(OutputFiles, CodeAddressesDoNotDependOnListingOrDebugTable)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("loops.gcd", DataFile("loops.gcd"));
    const auto plain = CompileFile(source, false, false);
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.bin, HexBytes(DataFile("loops.bin.hex")));
    EXPECT_EQ(plain.files, (std::vector<std::string>{".bin", ".rec"}));
}

TEST(OutputFiles, DebugTableLeavesOutEmptyAndCommentLines)
{
    testsupport::TempDir dir;
    const auto r = CompileText(dir, "%\r\n(ONLY A COMMENT)\r\n\r\n#1=2\r\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.dbi, HexBytes("01 00 00 00  03 00 00 00 08 00 00 00  03 00"));
    // "%" is echoed, but has no code and no entry
    EXPECT_NE(r.asmText.find("\r\n;%\r\n\r\n;#1=2\r\n[0008]\t.START\r\n"), std::string::npos);
}

TEST(OutputFiles, AlarmFileHoldsTheAlarmsOfThreeThousandAssignments)
{
    struct Case {
        const char* program;
        std::string alarms;   // empty: no alarm file
    };
    const Case cases[] = {
        {"#3000 = 12 (TOOL BROKEN)\r\n", HexBytes("0C 00 0B") + "TOOL BROKEN"},
        {"#3000 = 1000 (TOO BIG)\r\n", ""},
        {"#3000 = 0 (NONE)\r\n", ""},
        // without a comment the alarm has an empty message, and counts
        {"#3000 = 5\r\n", HexBytes("05 00 00")},
        {"#3000 = 5 + 1 (ADDED)\r\n", HexBytes("05 00 05") + "ADDED"},
        // a message needs a number before it
        {"#3000 = #5 (MSG)\r\n", ""},
        {"#3000 = 7\r\n#1 = 2 (NOT AN ALARM)\r\n#3000 = 999 (LAST)\r\n", HexBytes("07 00 00 E7 03 04") + "LAST"},
        {"#3000 = 3 #3000 = 4 (FOUR)\r\n", HexBytes("03 00 00 04 00 04") + "FOUR"},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        const auto r = CompileText(dir, c.program);
        ASSERT_TRUE(r.ok) << c.program;
        EXPECT_EQ(r.alm, c.alarms) << c.program;
        EXPECT_EQ(std::count(r.files.begin(), r.files.end(), ".alm"), c.alarms.empty() ? 0 : 1) << c.program;
    }
}

namespace {

// The outputs beside a source, each with its bytes.
std::map<std::string, std::string> OutputBytes(const std::string& source)
{
    std::map<std::string, std::string> bytes;
    for (const auto& ext : OutputsBeside(source))
        bytes[ext] = testsupport::TempDir::Read(platform::ChangeFileExt(source, ext));
    return bytes;
}

} // namespace

TEST(OutputFiles, FailedOrCancelledCompileLeavesTheOutputsOfTheLastGoodOne)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("prog.gcd", "#3000 = 1 (ALARM)\r\n#1=1\r\n");
    dir.Write("prog.dba", "left by others");
    ASSERT_TRUE(CompileFile(source).ok);
    const auto good = OutputBytes(source);
    ASSERT_EQ(good.size(), 6u);   // code, records, alarms, listing, debug table and the other's file

    dir.Write("prog.gcd", "#1=2\r\nGOTO 5\r\n");
    const auto failed = CompileFile(source);
    EXPECT_EQ(failed.error, 13);
    EXPECT_EQ(OutputBytes(source), good);

    dir.Write("prog.gcd", "#1=2\r\n");
    {
        GCComp::TIsoComp cancelled(source, {true, true, {}});
        cancelled.Terminate();
        cancelled.Execute();
        EXPECT_EQ(cancelled.Status(), GCComp::TCompileStatus::Cancelled);
        EXPECT_FALSE(cancelled.Finish());
    }
    EXPECT_EQ(OutputBytes(source), good);
    // nothing else is left beside them
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 7);

    // a source that never compiled has none
    const auto none = CompileFile(dir.Write("bad.gcd", "GOTO 5\r\n"));
    EXPECT_TRUE(none.files.empty());
}

// A compile killed while it writes its outputs (a crash, a power cut) leaves
// every output as the last good compile left it, or as the new one writes
// it, whole: never a cut file that looks like a result. Once the next comer
// has finished what a kill left, the outputs are all old or all new.
TEST(OutputFiles, ACompileKilledWhileWritingLeavesEachOutputOldOrNewAndWhole)
{
    struct Writing : RecordingObserver {
        std::function<void()> begins;
        void ShowStatus(const std::string& text) override
        {
            if (text == "Creating output files...") begins();
        }
    };
    testsupport::TempDir dir;
    const GCComp::TCompileOptions options{true, true, {}};
    const std::string source = dir.Write("prog.gcd", GeneratedProgram(500));
    ASSERT_TRUE(CompileFile(source).ok);
    const auto old = OutputBytes(source);
    // An alarm and a block record more: every output changes.
    dir.Write("prog.gcd", "#3000 = 7 (NEW ALARM)\r\nG01 X1.\r\n" + GeneratedProgram(20000));
    ASSERT_TRUE(CompileFile(source).ok);
    const auto fresh = OutputBytes(source);
    ASSERT_EQ(fresh.count(".alm"), 1u);
    ASSERT_EQ(old.count(".alm"), 0u);
    ASSERT_NE(fresh.at(".rec"), old.at(".rec"));

    std::vector<testsupport::SavedFile> files;
    for (const auto& [ext, bytes] : fresh) {
        const auto before = old.find(ext);
        files.push_back({platform::ChangeFileExt(source, ext),
                         before == old.end() ? std::nullopt : std::optional<std::string>(before->second), bytes});
    }
    const auto compile = [&](const std::function<void()>& writing) {
        Writing observer;
        observer.begins = writing;
        GCComp::TIsoComp run(source, options);
        run.SetObserver(&observer);
        run.Execute();
        run.Finish();
    };
    // The next comer finishes what a kill between two renames left.
    const auto nextComer = [&] { GCComp::FinishOutputList(source); };
    const testsupport::KilledSaves outcome = testsupport::KillSavesAtRandom(files, compile, 40, nextComer);
    EXPECT_EQ(outcome.broken, 0);
    EXPECT_EQ(outcome.mixed, 0);
    EXPECT_EQ(outcome.oldFiles + outcome.newFiles, 40);
    EXPECT_GT(outcome.oldFiles, 0);

    // the next compile clears what the killed ones left
    ASSERT_TRUE(CompileFile(source).ok);
    EXPECT_EQ(OutputBytes(source), fresh);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 6);
}

namespace {

// Puts exactly these outputs beside source.
void PutOutputs(const std::string& source, const std::map<std::string, std::string>& outputs)
{
    for (int f = 0; f < GCComp::TOutputFiles::fCount; ++f)
        fs::remove(platform::ChangeFileExt(source, GCComp::TOutputFiles::Extension(GCComp::TOutputFiles::TFile(f))));
    for (const auto& [ext, bytes] : outputs)
        std::ofstream(platform::ChangeFileExt(source, ext), std::ios::binary) << bytes;
}

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// A compile killed between two of the renames that put its outputs in place
// leaves old and new outputs side by side, and the list of the renames still
// to do. The next comer (a compile of the source starting, the check whether
// its outputs are current) finishes the list first: then every output is the
// new one, an alarm file that the new compile has none for is gone, and
// nothing else is left beside them.
TEST(OutputFiles, ACompileKilledBetweenTwoRenamesIsFinishedByTheNextComer)
{
    const std::string alarms = "#3000 = 7 (ALARM)\r\n#1=1\r\n", none = "#1=2\r\n#2=3\r\n";
    // The old outputs and the new: the alarm file comes, or goes.
    const std::pair<std::string, std::string> changes[] = {{none, alarms}, {alarms, none}};
    using Comer = std::function<void(const std::string& source)>;
    const std::pair<const char*, Comer> comers[] = {
        {"compile start", [](const std::string& source) { GCComp::TIsoComp next(source, {true, true, {}}); }},
        {"up-to-date check",
         [](const std::string& source) {
             GCComp::TGcCompiler compiler;
             bool missing = true;
             EXPECT_TRUE(compiler.CheckUpToDate(source, missing));
             EXPECT_FALSE(missing);
         }},
    };
    // The order of the renames; the code file is the last.
    const char* const order[] = {".rec", ".alm", ".asm", ".dbi", ".bin"};

    testsupport::TempDir dir;
    const std::string source = dir.File("prog.gcd");
    const std::string list = dir.File(".prog.outputs");
    for (const auto& [before, after] : changes) {
        dir.Write("prog.gcd", before);
        ASSERT_TRUE(CompileFile(source).ok);
        const auto old = OutputBytes(source);
        dir.Write("prog.gcd", after);
        ASSERT_TRUE(CompileFile(source).ok);
        const auto fresh = OutputBytes(source);
        ASSERT_NE(old.count(".alm"), fresh.count(".alm"));

        for (int placed = 1; placed <= 5; ++placed) {
            for (const auto& [comer, finish] : comers) {
                SCOPED_TRACE(std::string(comer) + ", killed after " + std::to_string(placed) + " renames, " +
                             (fresh.count(".alm") ? "alarm file new" : "alarm file gone"));
                PutOutputs(source, old);
                const bool killed = testsupport::KillChildAt([&](const std::function<void()>& kill) {
                    struct Killer : RecordingObserver {
                        int left = 0;
                        std::function<void()> kill;
                        void OutputPlaced(const std::string&) override
                        {
                            if (--left == 0) kill();
                        }
                    } observer;
                    observer.left = placed;
                    observer.kill = kill;
                    GCComp::TIsoComp compile(source, {true, true, {}});
                    compile.SetObserver(&observer);
                    compile.Execute();
                });
                ASSERT_TRUE(killed);
                // What the kill left: the first outputs new, the others old.
                ASSERT_TRUE(fs::exists(list));
                for (int i = 0; i < 5; ++i) {
                    const auto& expected = i < placed ? fresh : old;
                    const auto now = OutputBytes(source);
                    EXPECT_EQ(now.count(order[i]) ? now.at(order[i]) : "-",
                              expected.count(order[i]) ? expected.at(order[i]) : "-")
                        << order[i];
                }

                finish(source);
                EXPECT_EQ(OutputBytes(source), fresh);
                std::vector<std::string> names = {"prog.gcd"};
                for (const auto& output : fresh) names.push_back("prog" + output.first);
                std::sort(names.begin(), names.end());
                EXPECT_EQ(NamesIn(dir.Path()), names);
            }
        }
    }
}

// A list cut short by a kill was never renamed into place: the next comer
// never follows it, and removes it with the temporary files it names.
TEST(OutputFiles, AListCutShortByAKillIsNeverFollowed)
{
    using namespace std::string_literals;
    testsupport::TempDir dir;
    const std::string source = dir.Write("prog.gcd", "#1=1\r\n");
    ASSERT_TRUE(CompileFile(source).ok);
    const auto good = OutputBytes(source);
    dir.Write(".prog.bin.saving-Ab12Cd", "not a code file");
    dir.Write("..prog.outputs.saving-Ef34Gh", ".prog.bin.saving-Ab12Cd\0prog.bin\0"s);
    {
        GCComp::TIsoComp next(source, {true, true, {}});
    }
    EXPECT_EQ(OutputBytes(source), good);
    EXPECT_EQ(NamesIn(dir.Path()).size(), 1 + good.size());
}

TEST(OutputFiles, OldOutputsAreReplaced)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("prog.gcd", "#1=1\r\n");
    dir.Write("prog.bin", std::string(1000, 'x'));
    dir.Write("prog.alm", "old alarms");
    const auto r = CompileFile(source, false, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.bin.size(), 17u);
    EXPECT_EQ(r.files, (std::vector<std::string>{".bin", ".rec"}));
}

TEST(OutputFiles, SourceThatCannotBeReadIsReportedBeforeAnythingIsWritten)
{
    testsupport::TempDir dir;
    GCComp::TIsoComp missing(dir.File("none.gcd"), {});
    EXPECT_FALSE(missing.Ready());
    EXPECT_EQ(missing.SetupMessage(), "Cannot open source file.");
    missing.Execute();
    EXPECT_FALSE(missing.Finish());
    EXPECT_TRUE(OutputsBeside(dir.File("none.gcd")).empty());

    // a source named like an output is never overwritten
    const std::string odd = dir.Write("prog.bin", "#1=1\r\n");
    GCComp::TIsoComp self(odd, {});
    EXPECT_FALSE(self.Ready());
    EXPECT_EQ(self.SetupMessage(), "Cannot write output file " + odd + ".");
    self.Finish();
    EXPECT_EQ(testsupport::TempDir::Read(odd), "#1=1\r\n");
}

TEST(OutputFiles, WriteFailuresAreErrorsAndLeaveNothing)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("prog.gcd", "#1=1\r\n");
    // an output that cannot be created
    fs::create_directory(dir.File("prog.rec"));
    {
        GCComp::TIsoComp compile(source, {});
        EXPECT_EQ(compile.SetupMessage(), "Cannot write output file " + dir.File("prog.rec") + ".");
        EXPECT_FALSE(compile.Finish());
    }
    fs::remove(dir.File("prog.rec"));
    // an output that cannot be put in place: a folder took its name meanwhile
    {
        GCComp::TIsoComp compile(source, {});
        ASSERT_TRUE(compile.Ready());
        fs::create_directory(dir.File("prog.rec"));
        compile.Execute();
        EXPECT_EQ(compile.Status(), GCComp::TCompileStatus::Failed);
        EXPECT_EQ(compile.FailureMessage(), "Cannot write output file " + dir.File("prog.rec") + ".");
        EXPECT_FALSE(compile.Finish());
    }
    EXPECT_EQ(OutputsBeside(source), std::vector<std::string>{".rec"});
    EXPECT_TRUE(fs::is_directory(dir.File("prog.rec")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 2);
}

TEST(OutputFiles, LinesCountTheSameForEveryLineEnd)
{
    testsupport::TempDir dir;
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        const std::string text = std::string("#1=1") + eol + "#2=2" + eol + "GOTO 9" + eol;
        const auto r = CompileText(dir, text);
        EXPECT_EQ(r.error, 13);
        EXPECT_EQ(r.line, 3u) << "line end " << int(eol[0]) << " " << int(eol[1]);
    }
}
