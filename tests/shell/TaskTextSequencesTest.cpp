// Seeded sequences of what a user does to a drawing's tasks and its program
// (renames in place and through dialogs, names swapped, case commands and
// block numbers, saves, windows closed and files opened again, deletes,
// moves, marks, translations and the answers to their questions), run on the
// task list and the program without windows as the workbench carries them
// out, each translation held to what the user may expect of the program
// (tests/shell/TaskTextSequence.h), and the program each sequence ends with
// run by rs274. A failing sequence is told by its seed, its steps, fewer
// steps that fail the same way, and its program.
// TORVANE_TASKTEXT_SEED=N runs that one sequence and tells its steps.
#include "langdef/LangDefFile.h"
#include "progedit/EditorOptions.h"
#include "tests/shell/TaskTextModelBench.h"
#include "tests/shell/TaskTextSequence.h"
#include "tests/support/CasesThisRun.h"
#include "tests/support/Rs274Batch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace tasktextseq;

namespace {

class TaskTextSequences : public testing::Test {
protected:
    TaskTextSequences() { lang.Load(nullptr); }

    // The sequence of the seed, or the steps given in its place.
    Outcome Run(std::uint64_t seed, const std::vector<Step>* steps = nullptr, bool traced = false)
    {
        Rng rng(seed);
        ModelBench bench(rng, lang, editorOptions);
        Runner runner(bench);
        if (traced) runner.trace = PrintedTrace();
        return runner.Run(&rng, 8 + rng.Below(23), steps);
    }

    static std::string Told(std::uint64_t seed, const Outcome& o)
    {
        return "seed " + std::to_string(seed) + ": " + o.fault + "\nsteps:\n" + Listing(o.steps) +
               "program:\n" + Joined(o.program);
    }

    TLangDefFile lang{BundledDefinition()};
    TEditorOptionsStruct editorOptions;
};

} // namespace

TEST_F(TaskTextSequences, EveryTranslationLeavesEachTaskOneTextUnderItsName)
{
    if (const char* only = std::getenv("TORVANE_TASKTEXT_SEED")) {
        const std::uint64_t seed = std::strtoull(only, nullptr, 10);
        Outcome o = Run(seed);
        if (const char* kept = std::getenv("TORVANE_TASKTEXT_STEPS")) {
            const std::vector<Step> steps = StepsAt(o.steps, PositionsFrom(kept));
            o = Run(seed, &steps, true);
        } else {
            o = Run(seed, nullptr, true);
        }
        std::cout << Told(seed, o);
        EXPECT_FALSE(o.failed);
        return;
    }
    const char* count = std::getenv("TORVANE_TASKTEXT_COUNT");
    const int Sequences = count ? std::atoi(count) : int(testsupport::CasesThisRun(2000));
    std::map<std::string, std::vector<std::uint64_t>> failedByKind;
    std::map<std::string, Outcome> firstByKind;
    std::vector<testsupport::Rs274Job> jobs;
    std::vector<std::uint64_t> jobSeeds;
    std::vector<std::vector<Step>> jobSteps;
    std::set<std::string> readAlike;
    const auto started = std::chrono::steady_clock::now();
    for (std::uint64_t seed = 1; seed <= std::uint64_t(Sequences); ++seed) {
        const Outcome o = Run(seed);
        if (o.failed) {
            failedByKind[o.kind].push_back(seed);
            firstByKind.emplace(o.kind, o);
            continue;
        }
        const std::string program = Joined(o.program);
        if (!readAlike.insert(ReadAlike(program)).second) continue;
        jobs.push_back({program});
        jobSeeds.push_back(seed);
        jobSteps.push_back(o.steps);
    }
    const auto sequencesDone = std::chrono::steady_clock::now();
    for (const auto& [kind, seeds] : failedByKind) {
        const std::uint64_t seed = seeds.front();
        const Outcome& first = firstByKind.at(kind);
        const Outcome fewest = Shrink(first, [&](const std::vector<Step>& steps) { return Run(seed, &steps); });
        std::string others;
        for (std::size_t i = 1; i < seeds.size() && i < 12; ++i) others += " " + std::to_string(seeds[i]);
        ADD_FAILURE() << kind << ": " << seeds.size() << " of " << Sequences << " sequences (seeds " << seed << others
                      << (seeds.size() > 12 ? " ..." : "") << ")\n"
                      << Told(seed, first) << "fewest steps that fail so (TORVANE_TASKTEXT_SEED=" << seed
                      << " TORVANE_TASKTEXT_STEPS=" << Positions(fewest.steps, first.steps) << "):\n"
                      << Listing(fewest.steps) << "  (" << fewest.fault << ")\nprogram:\n"
                      << Joined(fewest.program);
    }
    // The programs a control would run: whatever the user did, rs274 reads
    // each of them through (once each that reads differently to it).
    const auto shrunk = std::chrono::steady_clock::now();
    const auto runs = testsupport::RunRs274Together(jobs);
    const auto ran = std::chrono::steady_clock::now();
    const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
    std::cout << Sequences << " sequences in " << seconds(started, sequencesDone) << " s, failures shrunk in "
              << seconds(sequencesDone, shrunk) << " s, " << jobs.size() << " programs through rs274 in "
              << seconds(shrunk, ran) << " s\n";
    int refused = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].ok) continue;
        if (++refused <= 3)
            ADD_FAILURE() << "seed " << jobSeeds[i] << ": " << runs[i] << "\nsteps:\n"
                          << Listing(jobSteps[i]) << "program:\n"
                          << jobs[i].program;
    }
    EXPECT_EQ(refused, 0) << "programs rs274 refused";
}
