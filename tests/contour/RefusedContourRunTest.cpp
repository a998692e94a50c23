// The translate commands with a contour whose depth passes are refused: the
// contour is left out before the program changes, the user is told why, and
// the other tasks of a run are written as ever.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/LineEntity.h"
#include "tasks/TaskList.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/support/MessageScript.h"
#include "tests/tasks/TaskListFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

using tasklisttest::BlockTask;
using tasklisttest::Lines;

namespace {

class RefusedContourRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.drawing.NewDrawing(1);
        list.SetTasks(&host.drawing.Tasks, -1);
        list.AddTask(std::make_unique<BlockTask>("A", 2), -1);
        auto square = std::make_unique<TContour>("Square", "", &host.lang, &host.drawing);
        for (auto [x1, y1, x2, y2] : {std::array{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}})
            EXPECT_TRUE(square->AddEntity(host.drawing.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0),
                                                                 host.drawing.Layers[0].get(), true),
                                          false, true, true));
        square->RegisterEntities();
        square->depth = 10;
        square->depthPerPass = 4;
        contour = square.get();
        list.AddTask(std::move(square), -1);
        list.AddTask(std::make_unique<BlockTask>("C", 1), -1);
    }
    Lines Text() const { return progedit_test::LinesOf(host.editor); }

    tasklisttest::Host host;
    tasklisttest::Rows rows;
    TTaskList list{rows, &host};
    TContour* contour = nullptr;
    testsupport::MessageScript messages;
};

const std::string Refusal = "The contour \"Square\" is not translated: its depth of 10 at 1E-9 per pass makes "
                            "10000000001 depth passes, and its path would have more than 1000000 elements.";

} // namespace

TEST_F(RefusedContourRun, TranslateAllGoesOnWithTheNextTask)
{
    // Written once with sound passes: its text stays through the refusal.
    list.TranslateAllTasks();
    const Lines before = Text();
    ASSERT_NE(std::find(before.begin(), before.end(), "(^Task Start: Square^)"), before.end());
    EXPECT_TRUE(messages.Texts().empty());

    contour->depthPerPass = 1e-9;
    host.progress.clear();
    list.TranslateAllTasks();
    EXPECT_EQ(messages.Texts(), Lines{Refusal});
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(contour->state, TTask::StateTranslated);
    EXPECT_EQ(contour->depthPerPass, 1e-9);
    EXPECT_EQ(host.progress.back(), 100);

    // Marked and refused: the marked task after it is still written.
    messages.Clear();
    contour->state = TTask::StateMarked;
    host.drawing.Tasks[2]->state = TTask::StateMarked;
    list.TranslateMarkedTasks();
    EXPECT_EQ(messages.Texts(), Lines{Refusal});
    EXPECT_EQ(contour->state, TTask::StateMarked);
    EXPECT_EQ(host.drawing.Tasks[2]->state, TTask::StateTranslated);
}

TEST_F(RefusedContourRun, TranslateTaskChangesNothing)
{
    contour->depthPerPass = 1e-9;
    rows.selected = 1;
    list.TranslateTask();
    EXPECT_EQ(messages.Texts(), Lines{Refusal});
    // Not even a program is opened for it.
    EXPECT_EQ(host.translationOpenings, 0);
    EXPECT_EQ(contour->state, TTask::StateNotMarked);

    // With the program open and an earlier translation of it.
    contour->depthPerPass = 4;
    list.TranslateTask();
    ASSERT_EQ(contour->state, TTask::StateTranslated);
    const Lines before = Text();
    messages.Clear();
    contour->depthPerPass = 1e-9;
    list.TranslateTask();
    EXPECT_EQ(messages.Texts(), Lines{Refusal});
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(contour->state, TTask::StateTranslated);
}
