// Called programs from the macro library, through the installed compiler with
// a settings file of each test's own (the library folder "OvraPath").
#include "gccomp/ByteWriter.h"
#include "gccomp/CompErrorRecord.h"

#include "tests/gccomp/CompileHelpers.h"
#include "tests/gccomp/DriverRun.h"
#include "tests/gccomp/StackMachine.h"

#include "platform/Registry.h"
#include "platform/SharedMemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <unistd.h>

using namespace gccomptest;

namespace {

// A settings file that holds only the macro-library folder.
std::string RegistryWithLibrary(const testsupport::TempDir& dir, const std::string& folder)
{
    platform::RegistryData data;
    auto& key = data.keys["software\\brevantic\\torvane\\4.0"];
    key.path = "Software\\Brevantic\\Torvane\\4.0";
    platform::RegValue value;
    value.name = "OvraPath";
    value.type = platform::RegDataType::String;
    value.text = folder;
    key.values["ovrapath"] = value;
    return dir.Write("settings.reg", platform::FormatRegistryText(data));
}

struct LibraryRun {
    DriverRun run;
    CompileResult outputs;
};

LibraryRun CompileWithLibrary(const testsupport::TempDir& dir, const std::string& program, const std::string& folder,
                              const QStringList& options = {})
{
    const std::string source = dir.Write("prog.gcd", program);
    LibraryRun r;
    r.run = RunDriver(QStringList(options) << "prog.gcd", dir.Path().string(), 60000, RegistryWithLibrary(dir, folder));
    const auto read = [&](const char* ext) {
        const std::string p = platform::ChangeFileExt(source, ext);
        return std::filesystem::exists(p) ? testsupport::TempDir::Read(p) : std::string();
    };
    r.outputs.bin = read(".bin");
    r.outputs.rec = read(".rec");
    r.outputs.dbi = read(".dbi");
    r.outputs.asmText = read(".asm");
    r.outputs.files = OutputsBeside(source);
    return r;
}

std::string ErrorLine(int line, int number, const std::string& text)
{
    return "prog.gcd:" + std::to_string(line) + ": error " + std::to_string(number) + ": " + text + "\n";
}

const char* const kMissing = "Undefined label or macro-program missing";

} // namespace

TEST(MacroLibrary, InstalledProgramIsAppendedBehindTheSource)
{
    testsupport::TempDir dir;
    const auto r = CompileWithLibrary(dir, "G65 P9010 X0 Y0 D20 H4 R2 Z-1 F50\r\nM30\r\n", TORVANE_INSTALL_DIR,
                                      {"--debug", "--listing"});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    // the library's code comes after the main program's END
    const auto end = r.outputs.asmText.find("]\t.END\r\n");
    const auto body = r.outputs.asmText.find("O9010:\r\n");
    ASSERT_NE(end, std::string::npos);
    ASSERT_NE(body, std::string::npos);
    EXPECT_LT(end, body);
    // its lines are echoed as they stand in the library file
    EXPECT_NE(r.outputs.asmText.find(";#103 = #25 + #7 / 2 * SIN[#101]\r\n"), std::string::npos);
    // the debug table ends with the loaded program's 8-byte name
    ASSERT_GE(r.outputs.dbi.size(), 8u);
    EXPECT_EQ(r.outputs.dbi.substr(r.outputs.dbi.size() - 8), std::string("O9010\0\0\0", 8));
}

TEST(MacroLibrary, FoldersAndFileNamesAreFoundWhateverTheirCase)
{
    testsupport::TempDir dir;
    // a library of the test's own, names in mixed case; program 12 stored unpadded
    dir.Write("lib/MACROS/sources/o0123.MAC", "O123\r\n#1 = #1 + 1\r\nM99\r\n");
    dir.Write("lib/MACROS/sources/O12.Mac", "O12\r\n#2 = 5\r\nM99\r\n");
    const auto r = CompileWithLibrary(dir, "G65 P123 A4\r\nM98 P12\r\n", dir.File("lib"), {"--debug"});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    EXPECT_EQ(r.outputs.dbi.substr(r.outputs.dbi.size() - 16), std::string("O0123\0\0\0O0012\0\0\0", 16));
    const auto run = RunCode(r.outputs.bin);
    EXPECT_EQ(run.vars.at(2), 5);
}

TEST(MacroLibrary, SourceNamedMacFileHoldsTheProgramsTheLibraryLacks)
{
    testsupport::TempDir dir;
    dir.Write("lib/Macros/Sources/.keep", "");
    dir.Write("prog.mac", "O500\r\n#5 = 1\r\nM99\r\nO501\r\n#6 = 1\r\nM99\r\n");
    // no M30: the main program ends where the source ends, not in O500
    const auto r = CompileWithLibrary(dir, "M98 P500\r\nM98 P501\r\n", dir.File("lib"));
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const auto run = RunCode(r.outputs.bin);
    EXPECT_EQ(run.vars.at(5), 1);
    EXPECT_EQ(run.vars.at(6), 1);
}

TEST(MacroLibrary, MissingLibraryOrProgramIsAnErrorAtTheCall)
{
    struct Case {
        const char* name;
        std::string folder;         // relative to the test folder; "" for none
        std::string besideSource;   // text of prog.mac; "" for no file
        std::string program;
        std::string error;
    };
    const Case cases[] = {
        {"no library folder, even with a .mac beside", "", "O7\r\nM99\r\n", "#1=1\r\nG65 P7\r\n",
         ErrorLine(2, 25, kMissing)},
        {"neither file", "lib", "", "#1=1\r\n\r\nM98 P7\r\n", ErrorLine(3, 25, kMissing)},
        {".mac without the called program", "lib", "O8\r\nM99\r\n", "#1=1\r\nG65 P7\r\n",
         ErrorLine(2, 13, "Undefined label")},
        // a file is appended once: the next program it lacks is missing, not a second label
        {"second call of a program the .mac lacks", "lib", "O8\r\nM99\r\n", "G65 P8\r\nG65 P9\r\n",
         ErrorLine(2, 13, "Undefined label")},
        // the error stands on line 3 of the called program's file
        {"undefined GOTO inside a library program", "lib", "O8\r\n#1=1\r\nGOTO 99\r\nM99\r\n", "G65 P8\r\nM30\r\n",
         "prog.mac:3: error 13: Undefined label\n"},
        {"library file that is a folder", "lib", "", "G65 P6\r\n", ErrorLine(1, 25, kMissing)},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        dir.Write("lib/Macros/Sources/O0006.mac/.keep", "");
        if (!c.besideSource.empty()) dir.Write("prog.mac", c.besideSource);
        const auto r = CompileWithLibrary(dir, c.program, c.folder.empty() ? "" : dir.File(c.folder));
        EXPECT_EQ(r.run.exitCode, 1) << c.name;
        EXPECT_EQ(r.run.err, c.error) << c.name;
        EXPECT_TRUE(r.outputs.files.empty()) << c.name;
    }
}

// An error names the file and the line where its text stands: a called
// program's file, a library program, the CL line whose statement gave the
// G-code; the command line's listing says so, and so does the error record
// that the compile dialog and outside programs show.
TEST(MacroLibrary, AnErrorNamesTheFileAndLineWhereItsTextStands)
{
    std::string twelveLines;
    for (int i = 1; i <= 11; ++i) twelveLines += "#" + std::to_string(i) + "=1\r\n";
    struct Case {
        const char* name;
        std::string source;                                  // file compiled, in the test folder
        std::vector<std::pair<std::string, std::string>> files;   // written first
        std::string errorFile;                               // relative to the test folder
        std::uint32_t line;
        int error;
        const char* text;
    };
    const Case cases[] = {
        {"called program's file beside the source", "main.gcd",
         {{"main.gcd", twelveLines + "M98 P500\r\n"}, {"main.mac", "O500\r\n#1=2\r\n#2 5\r\nM99\r\n"}},
         "main.mac", 3, 23, "Operator = expected"},
        {"library program", "calllib.gcd",
         {{"calllib.gcd", "#1=1\r\n#2=2\r\nG65 P2100\r\nM30\r\n"},
          {"lib/Macros/Sources/O2100.Mac", "O2100\r\n#1=#1+1\r\nGOTO 99\r\nM99\r\n"}},
         "lib/Macros/Sources/O2100.Mac", 3, 13, "Undefined label"},
        // a scan-pass error in the library program
        {"library program's second O word", "scan.gcd",
         {{"scan.gcd", "G65 P2100\r\n"}, {"lib/Macros/Sources/O2100.Mac", "O2100\r\n\r\nO2101\r\nM99\r\n"}},
         "lib/Macros/Sources/O2100.Mac", 3, 2, "Subprogram inside subprogram is defined"},
        // remarks, comments and empty lines give no G-code: the G-code's line 4 comes from CL line 8
        {"CL statement", "lineno.cl",
         {{"lineno.cl", "PARTNO P\nREMARK one\n$$ two\nRAPID\nGOTO/0,0,5\n\nREMARK three\nINSERT/G65\nGOTO/1,1,5\n"}},
         "lineno.cl", 8, 24, "P address expected"},
        {"WHILE without END", "loop.gcd", {{"loop.gcd", "#1=1\r\nWHILE [#1 LT 3] DO 1\r\n#1=#1+1\r\n"}},
         "loop.gcd", 2, 31, "END statement missing"},
        // loops pair by nesting: the outer one lacks its END
        {"outer WHILE without END", "nested.gcd",
         {{"nested.gcd", "#1=1\r\nWHILE [#1 LT 3] DO 1\r\nWHILE [#2 LT 3] DO 2\r\n#2=#2+1\r\nEND 2\r\n"}},
         "nested.gcd", 2, 31, "END statement missing"},
        {"DO without END", "do.gcd", {{"do.gcd", "#1=1\r\n\r\nDO 1\r\n#1=#1+1\r\n"}}, "do.gcd", 3, 31,
         "END statement missing"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        for (const auto& [name, text] : c.files) dir.Write(name, text);
        const std::string errorFile = c.errorFile.rfind("lib/", 0) == 0 ? dir.File(c.errorFile) : c.errorFile;

        const auto run = RunDriver({QString::fromStdString(c.source)}, dir.Path().string(), 60000,
                                   RegistryWithLibrary(dir, dir.File("lib")));
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.err, errorFile + ":" + std::to_string(c.line) + ": error " + std::to_string(c.error) + ": " +
                               c.text + "\n")
            << c.name;
        auto shared = platform::SharedMemory::Open(GCComp::kCompErrorRecordName);
        ASSERT_TRUE(shared) << c.name;
        const auto record = GCComp::ReadCompErrorRecord(shared->Data());
        EXPECT_EQ(record.SourceName, errorFile) << c.name;
        EXPECT_EQ(record.Line, c.line) << c.name;
        EXPECT_EQ(record.Number, c.error) << c.name;
        EXPECT_TRUE(OutputsBeside(dir.File(c.source)).empty()) << c.name;
    }
}

TEST(MacroLibrary, BoltHoleCircleOfTheInstalledLibraryDrillsItsHoles)
{
    testsupport::TempDir dir;
    const std::string source = dir.Write("holes.gcd", "G90\r\nG65 P9010 X50 Y40 D60 H6 A15 R2 Z-5 F100\r\nM30\r\n");
    const auto r = CompileFile(source, false, false, TORVANE_INSTALL_DIR);
    ASSERT_TRUE(r.ok) << r.error << " line " << r.line;
    const auto run = RunCode(r.bin);
    std::vector<std::pair<double, double>> holes;
    std::vector<double> depths;
    for (const auto& block : run.blocks) {
        if (block.addresses.count('X')) holes.emplace_back(block.addresses.at('X'), block.addresses.at('Y'));
        if (block.addresses.count('Z') && block.addresses.at('Z') < 0) depths.push_back(block.addresses.at('Z'));
    }
    ASSERT_EQ(holes.size(), 6u);
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 6; ++i) {
        const double angle = (15 + 60.0 * i) * pi / 180;
        EXPECT_NEAR(holes[i].first, 50 + 30 * std::cos(angle), 1e-3) << i;
        EXPECT_NEAR(holes[i].second, 40 + 30 * std::sin(angle), 1e-3) << i;
    }
    EXPECT_EQ(depths, std::vector<double>(6, -5.0));
    EXPECT_EQ(run.blocks.back().addresses, (std::map<char, double>{{'M', 30}}));
}

TEST(MacroLibrary, SourceThatIsAFolderCannotBeOpened)
{
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.File("folder.gcd"));
    const auto run = RunDriver({"folder.gcd"}, dir.Path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "folder.gcd: error: Cannot open source file.\n");
}

TEST(MacroLibrary, SourceThatCannotBeReadCannotBeOpened)
{
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for the superuser";
    testsupport::TempDir dir;
    dir.Write("locked.gcd", "G01 X1\r\n");
    std::filesystem::permissions(dir.File("locked.gcd"), std::filesystem::perms::none);
    const auto locked = RunDriver({"locked.gcd"}, dir.Path().string());
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_EQ(locked.err, "locked.gcd: error: Cannot open source file.\n");
}
