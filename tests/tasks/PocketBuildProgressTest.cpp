// A pocket round many islands takes long to build: the translation shows
// how far the build is on the progress bar, then puts the bar away for the
// writing to show its own.
#include "tasks/Pocket.h"

#include "tests/tasks/BundledToolRun.h"
#include "tests/tasks/LetterGrid.h"
#include "tests/tasks/PlaneShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

// A sign's field round 15 letters traced in short lines.
std::unique_ptr<TPocket> SignPocket(bundledrun::Bench& bench)
{
    const lettergrid::Sign sign = lettergrid::SmallSign(5, 3);
    auto pocket = std::make_unique<TPocket>("Pocket1", "", &bench.host.lang, &bench.host.drawing);
    pocket->tool_num = 3;
    pocket->tool_diam = 3;
    pocket->cut_width = 80;
    pocket->cut_feed = 300;
    pocket->fin_all = 1;
    pocket->safe_level = 5;
    pocket->depth = 4;
    pocket->dpp = 2;
    pocket->boundary = planeshapes::DrawnContour(bench.host.drawing, sign.outline);
    for (const planeshapes::Loop& letter : sign.letters)
        pocket->islands.push_back(planeshapes::DrawnContour(bench.host.drawing, letter));
    return pocket;
}

} // namespace

// The build tells its stages as it goes, each further than the one before,
// never 100 (which puts the bar away).
TEST(PocketBuildProgress, TheBuildTellsHowFarItIs)
{
    bundledrun::Bench bench;
    const std::unique_ptr<TPocket> pocket = SignPocket(bench);
    std::vector<int> told;
    pocket->buildProgress = [&told](int percent) { told.push_back(percent); };
    pocket->BuildPath();
    ASSERT_TRUE(pocket->pathBuilt);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(std::set<int>(told.begin(), told.end()).size(), told.size()) << "a percent told twice";
    EXPECT_EQ(told.front(), 0);
    EXPECT_GE(told.back(), 90);
    EXPECT_LE(told.back(), 99);
    EXPECT_GE(told.size(), 10u);
}

// Translated from the task list, the build's progress comes before the
// writing's, and the bar is put away between them.
TEST(PocketBuildProgress, TheTranslationShowsTheBuildThenTheWriting)
{
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "Translate All" : "Translate");
        bundledrun::Bench bench;
        bench.list.AddTask(SignPocket(bench), -1);
        bench.host.progress.clear();
        if (all)
            bench.list.TranslateAllTasks();
        else
            bench.TranslateTask(0);
        const std::vector<int>& shown = bench.host.progress;
        const auto away = std::find(shown.begin(), shown.end(), 100);
        ASSERT_NE(away, shown.end());
        EXPECT_GE(away - shown.begin(), 10) << "the build showed too little";
        EXPECT_TRUE(std::is_sorted(shown.begin(), away));
        // The writing's own, from its start.
        ASSERT_NE(away + 1, shown.end()) << "the writing showed nothing";
        EXPECT_LT(*(away + 1), 10);
        EXPECT_EQ(shown.back(), 100);
    }
}
