// Compiles generated programs and prints the lines compiled per second, one
// thread on one core: the statement program plain and with the debug table and
// assembler listing, a program of mostly NC blocks and calls, and the
// command-line compiler from start to exit on a program mixing blocks and
// statements.
#include "gccomp/IsoComp.h"

#include "tests/gccomp/GeneratedProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Times construction, Execute and Finish together, with the options prepared outside the interval.
// A failed compile ends the program, so its time cannot enter the statistics.
double CompileSeconds(const std::string& path, bool extras)
{
    GCComp::TCompileOptions options;
    options.DebugInfo = extras;
    options.Listing = extras;
    const auto start = std::chrono::steady_clock::now();
    GCComp::TIsoComp compile(path, options);
    compile.Execute();
    const bool ok = compile.Finish();
    const auto end = std::chrono::steady_clock::now();
    if (!ok) {
        std::fprintf(stderr, "compile of %s failed\n", path.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double>(end - start).count();
}

double DriverSeconds(const std::string& path)
{
    // taskset ties the compiler to core 0. The interval also holds the start of the shell and of
    // both processes, so this figure is not directly comparable with the compiles made inside this
    // program.
    const std::string command = std::string("taskset -c 0 ") + GCCOMP_EXECUTABLE + " '" + path + "'";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto end = std::chrono::steady_clock::now();
    if (status != 0) {
        std::fprintf(stderr, "%s failed\n", command.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double>(end - start).count();
}

void Report(const char* what, int lines, const std::function<double()>& once)
{
    // Runs `once` seven times and sorts the times, so the front is the best and index 7 / 2 = 3
    // the median. A median of 0.25 s for 100,000 lines prints as 250.0 ms and 400,000 lines/s.
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) times.push_back(once());
    std::sort(times.begin(), times.end());
    std::printf("%s, %d lines: best %.1f ms, median %.1f ms, %.0f lines/s (median)\n", what, lines,
                times.front() * 1e3, times[times.size() / 2] * 1e3, lines / times[times.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    // The process id in the name keeps two benchmarks running at once from overwriting each
    // other's programs.
    const auto dir = std::filesystem::temp_directory_path() / ("torvane-bench-gccomp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const std::string& text) {
        const std::string path = (dir / name).string();
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // flushed and closed before a compiler opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    const std::string statements = write("statements.gcd", gccomptest::GeneratedProgram(lines));
    const std::string blocks = write("blocks.gcd", gccomptest::GeneratedBlockProgram(lines));
    const std::string mixed = write("mixed.gcd", gccomptest::GeneratedMixedProgram(lines));

    // All sources are written before the first timing. The rate uses the line count asked of the
    // generators, not one counted in the files.
    Report("statements", lines, [&] { return CompileSeconds(statements, false); });
    Report("statements with debug table and listing", lines, [&] { return CompileSeconds(statements, true); });
    Report("NC blocks and calls", lines, [&] { return CompileSeconds(blocks, false); });
    Report("gccomp start to exit, blocks and statements", lines, [&] { return DriverSeconds(mixed); });
    std::filesystem::remove_all(dir);
    return 0;
}
