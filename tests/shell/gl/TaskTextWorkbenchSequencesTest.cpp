// Seeded task-text sequences on the workbench itself (tests/shell/
// TaskTextSequencesTest.cpp runs many more of them without windows): the
// same checks after every translation, and the same sequence run without
// windows must end with the same program, the same fault or none, so that
// the flow the many sequences take is the workbench's. The properties
// dialogs of each kind are the workbench's own here. Each program ends its
// sequence through rs274.
#include "tests/shell/TaskTextSequence.h"
#include "tests/shell/gl/QtWarnings.h"
#include "tests/shell/gl/TaskTextWorkbenchBench.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "machdata/ParamsDataModule.h"
#include "tests/support/Rs274Batch.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace tasktextseq;

namespace {

class TaskTextWorkbenchSequences : public TaskWorkbenchTest {
protected:
    void SetUp() override
    {
        TaskWorkbenchTest::SetUp();
        InstallProcedurePatterns();
    }

    // The line with the identity of the drawing a record names left out:
    // the two runs are two drawings, each of its own identity.
    static std::string WithoutIdentity(const std::string& line)
    {
        const std::size_t head = line.find("^Written by ");
        const std::size_t mark = head == std::string::npos ? head : line.find('^', head + 1);
        const std::size_t colon = mark == std::string::npos ? mark : line.find(": ", mark);
        if (colon == std::string::npos || colon - mark != 17) return line;
        return line.substr(0, mark + 1) + line.substr(colon);
    }

    // Where the workbench's program and the one without windows part; ""
    // where they do not.
    static std::string FirstDifference(const Lines& shown, const Lines& model)
    {
        for (std::size_t i = 0; i < std::max(shown.size(), model.size()); ++i) {
            const std::string a = i < shown.size() ? shown[i] : "(none)", b = i < model.size() ? model[i] : "(none)";
            if (WithoutIdentity(a) != WithoutIdentity(b))
                return "line " + std::to_string(i + 1) + ": the workbench's \"" + a + "\", without windows \"" + b +
                       "\"\nthe workbench's program:\n" + Joined(shown);
        }
        return {};
    }

    static int Length(Rng& rng) { return 6 + rng.Below(15); }

    // The sequence without windows, as the many others run.
    Outcome WithoutWindows(std::uint64_t seed, bool traced = false)
    {
        Rng rng(seed);
        ModelBench bench(rng, *Main().LangDefFile(), Main().EditorOptions(), [](int tCode, float& d, float& l) {
            d = l = 0;
            if (ParamsDataModule) ParamsDataModule->GetToolSize(tCode, d, l);
        });
        Runner runner(bench);
        if (traced) runner.trace = PrintedTrace();
        return runner.Run(&rng, Length(rng), nullptr);
    }

    Outcome OnTheWorkbench(std::uint64_t seed, const std::vector<Step>& steps, bool traced = false)
    {
        Rng rng(seed);
        testsupport::TempDir folder;
        WorkbenchBench bench(Main(), rng, folder, [] { Settle(); });
        Length(rng);
        Runner runner(bench);
        if (traced) runner.trace = PrintedTrace();
        return runner.Run(&rng, 0, &steps);
    }
};

} // namespace

TEST_F(TaskTextWorkbenchSequences, TheWorkbenchLeavesEachTaskOneTextUnderItsNameAsTheModelFlowDoes)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    Settle();
    testsupport::QtWarnings warnings;
    if (const char* only = std::getenv("TORVANE_TASKTEXT_SEED")) {
        const std::uint64_t seed = std::strtoull(only, nullptr, 10);
        std::cout << "--- without windows:\n";
        const Outcome model = WithoutWindows(seed, true);
        std::cout << "--- on the workbench:\n";
        const Outcome shown = OnTheWorkbench(seed, model.steps, true);
        std::cout << "without windows: " << (model.failed ? model.fault : "sound") << "\non the workbench: "
                  << (shown.failed ? shown.fault : "sound") << "\n";
        return;
    }
    const char* count = std::getenv("TORVANE_TASKTEXT_COUNT");
    const std::uint64_t Sequences = count ? std::strtoull(count, nullptr, 10) : 12;
    std::vector<testsupport::Rs274Job> jobs;
    std::vector<std::uint64_t> jobSeeds;
    for (std::uint64_t seed = 1; seed <= Sequences; ++seed) {
        const Outcome model = WithoutWindows(seed);
        const Outcome shown = OnTheWorkbench(seed, model.steps);
        const std::string told = "seed " + std::to_string(seed) + "\nsteps:\n" + Listing(model.steps);
        EXPECT_FALSE(shown.failed) << shown.fault << "\n" << told << "program:\n" << Joined(shown.program);
        EXPECT_EQ(shown.failed, model.failed) << "without windows: " << model.fault << "\n" << told;
        EXPECT_EQ(FirstDifference(shown.program, model.program), "") << told;
        if (!shown.failed) {
            jobs.push_back({Joined(shown.program)});
            jobSeeds.push_back(seed);
        }
    }
    const auto runs = testsupport::RunRs274Jobs(jobs);
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_TRUE(runs[i].ok) << "seed " << jobSeeds[i] << ": " << runs[i] << "\n" << jobs[i].program;
    EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Joined();
}
