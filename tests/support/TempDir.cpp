#include "tests/support/TempDir.h"

#include "tests/support/FuzzSeeds.h"
#include "tests/support/TestLeftovers.h"

#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

TempDir::TempDir()
{
    // Inside the process's own folder, so that what a test process that
    // aborted left is found and removed with that folder.
    const std::filesystem::path parent = ProcessFolder();
    std::filesystem::create_directories(parent);
    std::random_device rd;
    for (;;) {
        path_ = parent / ("dir-" + std::to_string(rd()));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir()
{
    KeepFuzzSeedsIn(path_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    const auto p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // A test may write several programs under one name in turn.
    KeepAsFuzzSeed(p);
    return p.string();
}

std::string TempDir::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace testsupport
