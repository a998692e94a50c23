// The installed command-line driver, run as its own process.
#include "gccomp/CompErrorRecord.h"

#include "tests/gccomp/CompileHelpers.h"
#include "tests/gccomp/DriverRun.h"

#include "platform/NamedEvent.h"
#include "platform/SharedMemory.h"

#include <gtest/gtest.h>

using namespace gccomptest;

TEST(Driver, CompilesTheGoldenProgramInThreePasses)
{
    testsupport::TempDir dir;
    dir.Write("loops.gcd", DataFile("loops.gcd"));
    const auto run = RunDriver({"--debug", "--listing", "loops.gcd"}, dir.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The expected bytes are stored as hex text and decoded before the comparison.
    EXPECT_EQ(testsupport::TempDir::Read(dir.File("loops.bin")), HexBytes(DataFile("loops.bin.hex")));
    EXPECT_EQ(testsupport::TempDir::Read(dir.File("loops.rec")), "");
    EXPECT_EQ(testsupport::TempDir::Read(dir.File("loops.dbi")), HexBytes(DataFile("loops.dbi.hex")));
    EXPECT_EQ(testsupport::TempDir::Read(dir.File("loops.asm")), DataFile("loops.asm"));

    // without the options: code and records only
    testsupport::TempDir other;
    // A fresh folder, since the debug table and listing of the first run would otherwise show up
    // among the outputs.
    other.Write("loops.gcd", DataFile("loops.gcd"));
    const auto plain = RunDriver({"loops.gcd"}, other.Path().string());
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_EQ(OutputsBeside(other.File("loops.gcd")), (std::vector<std::string>{".bin", ".rec"}));
    // The same expected bytes as above: the two options add files but do not change the code.
    EXPECT_EQ(testsupport::TempDir::Read(other.File("loops.bin")), HexBytes(DataFile("loops.bin.hex")));
}

TEST(Driver, PrintsTheCompileErrorAndTellsOtherProgramsOnce)
{
    testsupport::TempDir dir;
    dir.Write("good.gcd", "#1=1\r\n");
    dir.Write("bad.gcd", "#1=1\r\n(CHECK)\r\nWHILE [#1 LT 10]\r\n#1=#1+1\r\nEND 1\r\nGOTO 99\r\n");
    const auto run = RunDriver({"good.gcd", "bad.gcd"}, dir.Path().string());
    // One failed file is enough for exit code 1, although good.gcd compiled and keeps its outputs.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "bad.gcd:3: error 15: DO statement expected\n");
    EXPECT_TRUE(OutputsBeside(dir.File("bad.gcd")).empty());
    EXPECT_EQ(OutputsBeside(dir.File("good.gcd")), (std::vector<std::string>{".bin", ".rec"}));

    // what an outside reader sees: the first error only, signalled once
    auto event = platform::NamedEvent::Open(GCComp::kCompErrorEventName);
    // The driver has already ended here, so the event and the record must outlast the process that
    // made them.
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->Wait(0));
    // The first wait took the signal; a second one would mean it was set again or does not reset.
    EXPECT_FALSE(event->Wait(0));
    auto record = platform::SharedMemory::Open(GCComp::kCompErrorRecordName);
    ASSERT_TRUE(record);
    const auto error = GCComp::ReadCompErrorRecord(record->Data());
    EXPECT_EQ(error.Line, 3u);
    EXPECT_EQ(error.Number, 15);
    // The name is the one from the command line, not a full path.
    EXPECT_EQ(error.SourceName, "bad.gcd");
}

TEST(Driver, ReportsFilesItCannotReadAndWrongCommandLines)
{
    testsupport::TempDir dir;
    const auto missing = RunDriver({"none.gcd"}, dir.Path().string());
    EXPECT_EQ(missing.exitCode, 1);
    // There is no line or error number, because no compile took place.
    EXPECT_EQ(missing.err, "none.gcd: error: Cannot open source file.\n");

    EXPECT_EQ(RunDriver({}, dir.Path().string()).exitCode, 2);
    // Exit code 2 and not 1, though x.gcd does not exist either: a wrong option is judged before
    // the files are opened.
    EXPECT_EQ(RunDriver({"--fast", "x.gcd"}, dir.Path().string()).exitCode, 2);
    const auto help = RunDriver({"--help"}, dir.Path().string());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--listing"), std::string::npos);
}

TEST(Driver, ZeroBytesInTheSourceAreIllegalAndEndTheCompileAtOnce)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"letter", "#1=1\r\nX\0"s, 2},
        {"letter before the line end", "G\0\r\n"s, 1},
        {"variable", "#1=1\r\n\r\n#\0\r\n"s, 3},
        {"number", "#1=12\0"s, 1},
        {"quote", "\"\0"s, 1},
        {"remark", "(REMARK\0)\r\n"s, 1},
        {"remark over two lines", "#1=1\r\n(A\r\nB\0"s, 3},
        {"only zero bytes", std::string(64, '\0'), 1},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        dir.Write("zero.gcd", c.text);
        // Ten seconds instead of the default sixty. A compile that hangs on a zero byte is killed
        // and shows up as exit code -1.
        const auto run = RunDriver({"zero.gcd"}, dir.Path().string(), 10000);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        // The whole error output is compared, so even 64 zero bytes may give just one message.
        EXPECT_EQ(run.err, "zero.gcd:" + std::to_string(c.line) + ": error 5: Illegal character\n") << c.what;
        EXPECT_TRUE(OutputsBeside(dir.File("zero.gcd")).empty()) << c.what;
    }
}

TEST(Driver, EachFileOfARunIsACompileOfItsOwn)
{
    // record numbers, the END already written and the M98 before an M99 do
    // not carry over from one file to the next
    testsupport::TempDir dir;
    // M30 closes the main program and M99 the subprogram O1, so state left over from a.gcd would
    // change the output of b.gcd.
    const std::string program = "G01 X1\r\nM98 P1\r\nM30\r\nO1\r\nM99\r\n";
    dir.Write("a.gcd", program);
    dir.Write("b.gcd", program);
    const auto run = RunDriver({"a.gcd", "b.gcd"}, dir.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto read = [&](const char* name) { return testsupport::TempDir::Read(dir.File(name)); };
    EXPECT_EQ(read("b.bin"), read("a.bin"));
    EXPECT_EQ(read("b.rec"), read("a.rec"));
    // Two empty record files would also be equal; the size rules that out.
    EXPECT_EQ(read("a.rec").size(), 32u);
}
