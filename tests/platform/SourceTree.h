#pragma once
// The program's own source files, for the tests that check the sources
// against the data they name: every top folder of the source tree but the
// tests, tools, data and build folders.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::filesystem::path> ProgramSourceFiles(const std::set<std::string>& alsoSkipped = {})
{
    namespace fs = std::filesystem;
    const std::set<std::string> skipped{"tests", "bench", "fuzz", "data", "scripts", "cmake"};
    std::vector<fs::path> files;
    for (const auto& top : fs::directory_iterator(TORVANE_SOURCE_DIR)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.starts_with(".") || name.starts_with("build") || skipped.contains(name) ||
            alsoSkipped.contains(name))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
        }
    }
    return files;
}

} // namespace testsupport
