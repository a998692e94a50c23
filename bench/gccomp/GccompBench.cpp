// Compiles a generated program of 100,000 lines (numbered blocks, variables,
// loops, conditional jumps) and prints the lines compiled per second, plain
// and with the debug table and assembler listing. One thread, one core.
#include "gccomp/IsoComp.h"

#include "tests/gccomp/GeneratedProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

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
        std::fprintf(stderr, "compile failed\n");
        std::exit(1);
    }
    return std::chrono::duration<double>(end - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    const auto dir = std::filesystem::temp_directory_path() / ("torvane-bench-gccomp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bench.gcd").string();
    std::ofstream(path, std::ios::binary) << gccomptest::GeneratedProgram(lines);

    for (const bool extras : {false, true}) {
        std::vector<double> times;
        for (int run = 0; run < 7; ++run) times.push_back(CompileSeconds(path, extras));
        std::sort(times.begin(), times.end());
        std::printf("gccomp %d lines%s: best %.1f ms, median %.1f ms, %.0f lines/s (median)\n", lines,
                    extras ? " with debug table and listing" : "", times.front() * 1e3, times[times.size() / 2] * 1e3,
                    lines / times[times.size() / 2]);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
