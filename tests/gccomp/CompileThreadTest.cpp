#include "tests/gccomp/CompileHelpers.h"
#include "tests/gccomp/GeneratedProgram.h"
#include "tests/gccomp/RecordingObserver.h"

#include <gtest/gtest.h>

#include <thread>

using namespace gccomptest;

namespace {

// Compiles a source with an observer; returns whether it succeeded and the
// line the compile stood at when it ended.
std::pair<bool, std::uint32_t> CompileWatched(const std::string& source, RecordingObserver& seen)
{
    GCComp::TIsoComp compile(source, {});
    compile.SetObserver(&seen);
    compile.Execute();
    return {compile.Finish(), compile.SourceLine()};
}

} // namespace

TEST(CompileThread, ShowsPhasesLinesAndProgress)
{
    testsupport::TempDir dir;
    RecordingObserver seen;
    // two lines ending in CR LF: the count starts at 1 and the added line feed counts
    EXPECT_TRUE(CompileWatched(dir.Write("two.gcd", "#1=1\r\n#2=2\r\n"), seen).first);
    EXPECT_EQ(seen.totalLines, 4u);
    EXPECT_EQ(seen.statuses,
              (std::vector<std::string>{"Scanning...", "Compiling...", "Creating output files...", "Success"}));
    EXPECT_EQ(seen.lastPercent, 100);
    EXPECT_TRUE(seen.finished);

    RecordingObserver big;
    EXPECT_TRUE(CompileWatched(dir.Write("big.gcd", GeneratedProgram(20000)), big).first);
    // about one update per percent, however long the program
    EXPECT_LE(big.progressUpdates, 101);
    EXPECT_GE(big.progressUpdates, 99);
    EXPECT_EQ(big.lastPercent, 100);
}

TEST(CompileThread, ShowsTheErrorAndItsLine)
{
    testsupport::TempDir dir;
    RecordingObserver seen;
    EXPECT_EQ(CompileWatched(dir.Write("bad.gcd", "#1=1\r\n\r\nO1\r\nO2\r\n"), seen), std::make_pair(false, 4u));
    EXPECT_EQ(seen.statuses, (std::vector<std::string>{"Scanning...", "Error"}));
    EXPECT_EQ(seen.errorLine, 4u);
    EXPECT_TRUE(seen.finished);
}

TEST(CompileThread, CancelStopsALongCompileAtOnce)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("long.gcd", GeneratedProgram(300000));
    RecordingObserver seen;
    GCComp::TCompileOptions options;
    options.DebugInfo = options.Listing = true;
    GCComp::TIsoComp compile(source, options);
    compile.SetObserver(&seen);
    seen.HoldAt(5, compile);
    std::thread worker([&] { compile.Execute(); });
    const bool held = seen.WaitUntilHeld();
    compile.Terminate();
    worker.join();
    ASSERT_TRUE(held);
    // stopped at its next statement, where it was told
    EXPECT_LE(seen.lastPercent, seen.heldPercent + 1);
    EXPECT_EQ(compile.Status(), GCComp::TCompileStatus::Cancelled);
    EXPECT_EQ(seen.statuses.back(), "Cancelled");
    EXPECT_TRUE(seen.finished);
    EXPECT_FALSE(compile.Finish());
    EXPECT_TRUE(OutputsBeside(source).empty());
}
