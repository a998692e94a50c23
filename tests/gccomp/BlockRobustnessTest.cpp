// Block programs cut short or holding a zero byte anywhere compile or fail,
// and never hang: every scan of a block stops where the text stops.
#include "tests/gccomp/CompileHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

using namespace gccomptest;

namespace {

// Compiles on a thread of its own; a compile that does not end in time ends the
// whole test program, since it cannot be stopped from outside.
CompileResult CompileWithinTimeLimit(const std::string& path, const std::string& what)
{
    std::promise<CompileResult> done;
    auto finished = done.get_future();
    std::thread([path, &done] { done.set_value(CompileFile(path, false, false)); }).detach();
    if (finished.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "no end in time: " << what;
        std::fprintf(stderr, "compile did not end: %s\n", what.c_str());
        std::_Exit(1);
    }
    return finished.get();
}

} // namespace

TEST(BlockRobustness, CutOrZeroedProgramsCompileOrFailInTime)
{
    testsupport::TempDir dir;
    for (const char* name : {"motion.gcd", "calls.gcd", "real.gcd", "mixed.gcd"}) {
        const std::string text = DataFile(std::string("blocks/") + name);
        ASSERT_FALSE(text.empty()) << name;
        ASSERT_TRUE(CompileText(dir, text, false, false).ok) << name;
        for (std::size_t at = 0; at < text.size(); ++at) {
            const std::string cut = dir.Write("cut.gcd", text.substr(0, at));
            CompileWithinTimeLimit(cut, std::string(name) + " cut at " + std::to_string(at));
            std::string zeroed = text;
            zeroed[at] = '\0';
            // a zero byte is an illegal character, unless an error stands before it
            const auto r = CompileWithinTimeLimit(dir.Write("zero.gcd", zeroed), std::string(name) + " zero at " + std::to_string(at));
            EXPECT_NE(r.error, 0) << name << " zero at " << at;
            EXPECT_TRUE(r.files.empty()) << name << " zero at " << at;
        }
    }
}
