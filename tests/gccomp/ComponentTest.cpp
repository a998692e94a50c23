/*
 * Drives the compiler component through its public calls and checks what a user and other programs
 * see of each result. A counting presenter takes the place of the dialogs, scripted answers take
 * the place of the message boxes, and a callback counts starts of the main program. A failed
 * compile travels from the component into a named shared-memory record and a named event, which
 * the helpers open by name just as an outside reader would. Taking the event clears it, so tests
 * drain it after a failure before they expect it to stay unset.
 */
#include "gccomp/CompErrorRecord.h"
#include "gccomp/GcCompiler.h"

#include "tests/gccomp/CompileHelpers.h"
#include "tests/support/MessageScript.h"

#include "platform/NamedEvent.h"
#include "platform/SharedMemory.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace gccomptest;
using GCComp::TGcCompiler;
namespace fs = std::filesystem;

namespace {

// Counts what the component shows instead of showing it.
struct CountingPresenter : GCComp::TCompilePresenter {
    int compiles = 0;
    int upToDate = 0;
    void RunCompile(GCComp::TIsoComp& compile) override
    {
        // Execute runs on the calling thread, so Build or Compile has the whole result when this
        // returns and the tests need no waiting.
        ++compiles;
        compile.Execute();
    }
    void ShowUpToDate(const std::string&) override { ++upToDate; }
};

// The member order matters: presenter is made first and then handed to compiler, which owns it.
// The raw pointer is kept only to read the counters, so it must not be deleted here or used after
// the compiler is gone.
struct Component {
    CountingPresenter* presenter = new CountingPresenter;
    TGcCompiler compiler{std::unique_ptr<GCComp::TCompilePresenter>(presenter)};
    int started = 0;
    Component()
    {
        // The callback holds this, so a Component must stay at the address where it was built.
        compiler.SetMainProgramStarter([this] { ++started; });
    }
};

// The shared record as another program reads it.
GCComp::TCompError ReadRecord()
{
    auto record = platform::SharedMemory::Open(GCComp::kCompErrorRecordName);
    // Without a record the caller gets a default-made TCompError, so a test fails on its
    // comparison instead of on a null handle.
    if (!record) return {};
    return GCComp::ReadCompErrorRecord(record->Data());
}

// Counts by consuming: each successful Wait(0) resets the event, which is what ends the loop. The
// event is a flag and not a counter, so two failed builds with no take between them still give 1.
// An event that does not exist gives 0.
int TakeEvents()
{
    auto event = platform::NamedEvent::Open(GCComp::kCompErrorEventName);
    int n = 0;
    while (event && event->Wait(0)) ++n;
    return n;
}

// Positive seconds put the file into the future. This makes a source newer than outputs written a
// moment ago without having to sleep.
void SetAge(const std::string& path, int seconds)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

} // namespace

TEST(Component, ChecksWhetherTheOutputsAreUpToDate)
{
    struct Case {
        const char* name;
        int bin, rec, dbi;   // age against the source in seconds; 99 = no file
        bool debugInfo;
        bool upToDate;
        bool missing;
    };
    // With debug info, the ages of the code and the debug table decide and the record only has to
    // exist: 0, -5, 5 is up to date. Without it, the record's age counts and the debug table is
    // ignored, so the same ages are outdated. Equal times count as up to date.
    const Case cases[] = {
        {"all as new", 0, 0, 0, true, true, false},
        {"all newer", 5, 5, 5, true, true, false},
        {"record older, debug table newer", 0, -5, 5, true, true, false},
        {"record older, no debug info", 0, -5, 5, false, false, false},
        {"debug table older", 5, 5, -5, true, false, false},
        {"no debug table", 5, 5, 99, true, false, true},
        {"no debug table, no debug info", 5, 5, 99, false, true, false},
        {"code older", -5, 5, 5, true, false, false},
        {"no code", 99, 5, 5, true, false, true},
        {"no record", 5, 99, 5, true, false, true},
    };
    testsupport::TempDir dir;
    const std::string source = dir.Write("prog.gcd", "#1=1\r\n");
    for (const auto& c : cases) {
        SetAge(source, 0);
        const std::pair<const char*, int> outputs[] = {{".bin", c.bin}, {".rec", c.rec}, {".dbi", c.dbi}};
        for (const auto& [ext, age] : outputs) {
            const std::string path = platform::ChangeFileExt(source, ext);
            // Clears what the case before left behind, so that an age of 99 really means no file.
            fs::remove(path);
            if (age == 99) continue;
            dir.Write(fs::path(path).filename().string(), "x");
            // Measured from the source's stored time and not from the clock. A second clock
            // reading would differ a little, and age 0 would no longer mean exactly equal.
            fs::last_write_time(path, fs::last_write_time(source) + std::chrono::seconds(age));
        }
        Component comp;
        comp.compiler.SetDebugInfo(c.debugInfo);
        // Starts as true, so an expected false proves that the call writes the flag.
        bool missing = true;
        EXPECT_EQ(comp.compiler.CheckUpToDate(source, missing), c.upToDate) << c.name;
        EXPECT_EQ(missing, c.missing) << c.name;
    }
    Component comp;
    bool missing = true;
    EXPECT_FALSE(comp.compiler.CheckUpToDate(dir.File("none.gcd"), missing));
    // The flag speaks of outputs only: an absent source is not up to date, yet nothing is reported
    // as missing.
    EXPECT_FALSE(missing);
}

TEST(Component, CompileBuildsOnlyWhatIsOutdated)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("prog.gcd", "#1=1\r\n");
    Component comp;
    // The answers are used in order, No for the first prompt and Yes for the second.
    testsupport::MessageScript script({platform::IDNO, platform::IDYES});

    // no outputs: built without asking
    EXPECT_TRUE(comp.compiler.Compile(source, true));
    EXPECT_EQ(comp.presenter->compiles, 1);
    EXPECT_TRUE(script.Requests().empty());

    // current: quietly nothing, or the "Success" dialog
    EXPECT_TRUE(comp.compiler.Compile(source, true));
    EXPECT_TRUE(comp.compiler.Compile(source, false));
    EXPECT_EQ(comp.presenter->compiles, 1);
    // Two calls found nothing to do but only one was shown, so the prompt argument also decides
    // whether that is reported.
    EXPECT_EQ(comp.presenter->upToDate, 1);

    // outdated: asked; No keeps the old outputs
    SetAge(source, 10);
    // Declining still returns true, because keeping the old outputs is the user's choice and not a
    // failure.
    EXPECT_TRUE(comp.compiler.Compile(source, true));
    EXPECT_EQ(comp.presenter->compiles, 1);
    // Has to be an ASSERT, since the next lines index the first request.
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, "The program's binary files are outdated. Do you want to compile the program.");
    EXPECT_EQ(script.Requests()[0].caption, "Torvane G-Code Compiler");
    EXPECT_EQ(script.Requests()[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    // Yes builds
    EXPECT_TRUE(comp.compiler.Compile(source, true));
    EXPECT_EQ(comp.presenter->compiles, 2);
    // without prompt an outdated program is built without asking
    SetAge(source, 20);
    EXPECT_TRUE(comp.compiler.Compile(source, false));
    EXPECT_EQ(comp.presenter->compiles, 3);
    // Still the two requests from before, so the last build did not ask.
    EXPECT_EQ(script.Requests().size(), 2u);
}

TEST(Component, FailedBuildWritesTheFirstErrorAndSetsTheEventOnce)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("Bad Name.GCD", "#1=1\r\n\r\nGOTO 7\r\nGOTO 8\r\n");
    Component comp;
    EXPECT_FALSE(comp.compiler.Build(source));
    EXPECT_TRUE(comp.compiler.ErrorFound());
    const auto record = ReadRecord();
    EXPECT_EQ(record.Line, 3u);
    EXPECT_EQ(record.Number, 13);
    EXPECT_EQ(record.SourceName, source);   // the path as given, case kept
    // Also empties the event, without which the later check for 0 would see this signal again.
    EXPECT_EQ(TakeEvents(), 1);
    EXPECT_EQ(comp.started, 1);             // the workbench was not active
    EXPECT_TRUE(OutputsBeside(source).empty());

    // a second error of the same compile does not reach the record
    comp.compiler.WriteCompError({9, 20, "other"});
    // Had the second error been written, the number would be 20.
    EXPECT_EQ(ReadRecord().Number, 13);
    EXPECT_EQ(TakeEvents(), 0);
}

TEST(Component, EachBuildStartsClean)
{
    testsupport::TempDir dir;
    Component comp;
    EXPECT_FALSE(comp.compiler.Build(dir.Write("bad.gcd", "END 1\r\n")));
    ASSERT_TRUE(comp.compiler.LastError());
    EXPECT_EQ(comp.compiler.LastError()->Number, 17);
    EXPECT_EQ(TakeEvents(), 1);

    // Uses the same component on purpose: the error state of the build before must be gone, or the
    // later failure would be held back as a second error.
    EXPECT_TRUE(comp.compiler.Build(dir.Write("good.gcd", "#1=1\r\n")));
    EXPECT_FALSE(comp.compiler.ErrorFound());
    EXPECT_FALSE(comp.compiler.LastError());
    EXPECT_EQ(TakeEvents(), 0);
    EXPECT_EQ(comp.started, 1);
    EXPECT_EQ(ReadRecord().Number, 17);   // the record keeps the last error

    // the next failed build overwrites it
    EXPECT_FALSE(comp.compiler.Build(dir.Write("bad2.gcd", "#1=1\r\nGOTO #1\r\n")));
    EXPECT_EQ(ReadRecord().Number, 12);
    EXPECT_EQ(ReadRecord().Line, 2u);
    EXPECT_EQ(TakeEvents(), 1);
}

TEST(Component, ActiveWorkbenchIsNotStartedAgain)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("bad.gcd", "END\r\n");
    // The handle lives to the end of the test, so the event exists during both builds. It is
    // created unset.
    auto active = platform::NamedEvent::OpenOrCreate(GCComp::kPlenworkActiveEventName);
    ASSERT_TRUE(active);
    Component comp;
    EXPECT_FALSE(comp.compiler.Build(source));
    EXPECT_EQ(comp.started, 1);   // the event exists but is not set
    active->Set();
    EXPECT_FALSE(comp.compiler.Build(source));
    EXPECT_EQ(comp.started, 1);
    // A check made with Wait would have reset the event and hidden the active workbench from the
    // next one.
    EXPECT_TRUE(active->IsSet());   // looked at, not taken
    EXPECT_EQ(TakeEvents(), 1);     // still set for each failed build, taken once
}

TEST(Component, MissingSourceIsReportedAndTheProcessGoesOn)
{
    testsupport::TempDir dir;
    Component comp;
    testsupport::MessageScript script;
    EXPECT_FALSE(comp.compiler.Build(dir.File("none.gcd")));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, "Cannot open source file.");
    EXPECT_EQ(script.Requests()[0].caption, "Torvane G-Code Compiler");
    // Only the icon bits are compared; the button flags are left open.
    EXPECT_EQ(script.Requests()[0].flags & platform::MB_ICONMASK, platform::MB_ICONSTOP);
    EXPECT_EQ(comp.compiler.LastFailure(), "Cannot open source file.");
    EXPECT_EQ(comp.presenter->compiles, 0);
    EXPECT_EQ(TakeEvents(), 0);
    // a CL file is no different
    EXPECT_FALSE(comp.compiler.Build(dir.File("none.cl")));
    EXPECT_EQ(script.Requests().size(), 2u);
}

TEST(Component, RecordHoldsAtMostTwoHundredSixtyCharactersOfThePath)
{
    Component comp;
    // 300 characters in all, 40 more than the record takes.
    const std::string path = "/" + std::string(299, 'p');
    comp.compiler.WriteCompError({12, 3, path});
    auto record = platform::SharedMemory::Open(GCComp::kCompErrorRecordName);
    ASSERT_TRUE(record);
    // Checked first because the following lines read at fixed offsets.
    ASSERT_EQ(record->Size(), GCComp::kCompErrorRecordSize);
    // The path starts at byte 8 and takes 260 bytes, so the terminating zero stands at 8 + 260 =
    // 268, outside the path's own space.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record->Data()) + 8, 260), path.substr(0, 260));
    EXPECT_EQ(record->Data()[268], 0);
    EXPECT_EQ(GCComp::ReadCompErrorRecord(record->Data()).SourceName, path.substr(0, 260));
    EXPECT_EQ(GCComp::ReadCompErrorRecord(record->Data()).Line, 12u);
    EXPECT_EQ(GCComp::ReadCompErrorRecord(record->Data()).Number, 3);
}

TEST(Component, SecondComponentOpensTheExistingRecordAndEvent)
{
    Component first;
    first.compiler.WriteCompError({7, 5, "/tmp/a.gcd"});
    // Never used again: its construction between the write and the read is the point, as it must
    // not clear the record.
    Component second;   // opens, does not create anew
    EXPECT_EQ(ReadRecord().Line, 7u);
    EXPECT_EQ(ReadRecord().SourceName, "/tmp/a.gcd");
}

TEST(Component, CancelledBuildFailsAndLeavesNoOutputs)
{
    struct CancellingPresenter : GCComp::TCompilePresenter {
        void RunCompile(GCComp::TIsoComp& compile) override
        {
            // Cancelling before the start needs no second thread and makes the outcome the same on
            // every run.
            compile.Terminate();
            compile.Execute();
        }
        void ShowUpToDate(const std::string&) override {}
    };
    testsupport::TempDir dir;
    const std::string source = dir.Write("prog.gcd", "#1=1\r\n");
    // Built directly, because Component brings its own presenter.
    TGcCompiler compiler(std::make_unique<CancellingPresenter>());
    int started = 0;
    compiler.SetMainProgramStarter([&] { ++started; });
    EXPECT_FALSE(compiler.Build(source));
    EXPECT_FALSE(compiler.ErrorFound());   // not a compile error: nobody is told
    EXPECT_EQ(started, 0);
    EXPECT_EQ(TakeEvents(), 0);
    EXPECT_TRUE(OutputsBeside(source).empty());
}
