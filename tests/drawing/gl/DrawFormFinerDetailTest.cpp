// A zoom that needs a level of detail whose lists would take long to compile
// shows the nearest kept level at once, then the exact level once its lists
// are made in later turns of the event loop: the same picture as the window
// draws when it makes that level's lists directly.
#include "DrawFormFixture.h"

#include "geometry/ArcEntity.h"
#include "tests/support/Waits.h"


#include <random>

using namespace drawformtest;

namespace {

class DrawFormFinerDetail : public DrawFormTest {
protected:
    void SetUp() override
    {
        DrawFormTest::SetUp();
        if (IsSkipped()) return;
        Doc().ShowZero = Doc().ShowInitialPoint = false;
        Doc().DisplaySettings.Views[0].Axes = false;
        form->ApplyViewSettings();
    }

    // Small circles all over the range: far more chords than a paint
    // compiles itself.
    void AddRings(TLayer* layer, int count, unsigned seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> x(-95, 95), y(-70, 70), radius(0.5, 4);
        for (int i = 0; i < count; ++i)
            Doc().AddEntity(std::make_unique<TArcEntity>(TPointEx(x(random), y(random), 0), radius(random), 3), layer,
                            true);
    }

    // Runs the event loop until the window has made the lists it waits for.
    bool WaitForExactLevel()
    {
        return testsupport::WaitUntil([this] { return !form->FinerDetailPending(); });
    }

    // What the window draws when it makes the lists of the present views
    // directly: every list dropped and made anew.
    QImage DrawnDirectly()
    {
        form->RebuildDisplayLists(true);
        const QImage image = Grab();
        EXPECT_FALSE(form->FinerDetailPending());
        return image;
    }

    int Lit(const QImage& image) const
    {
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) lit += (image.pixel(x, y) & 0xFFFFFF) != 0;
        return lit;
    }
};

} // namespace

// The first frame at the new scale compiles nothing and shows the kept
// level; the exact level follows without any further call, and zooming back
// and forth afterwards shows kept lists at once.
TEST_F(DrawFormFinerDetail, AZoomShowsAKeptLevelThenTheExactOne)
{
    AddRings(DefaultLayer(), 3000, 11);
    const QImage overview = Grab();
    EXPECT_FALSE(form->FinerDetailPending());
    const int listsOverview = form->GLBox->ListCount();
    ASSERT_GT(listsOverview, 1);

    form->GLBox->SetScale(0, 4, 0, 0);
    const QImage first = Grab();
    EXPECT_TRUE(form->FinerDetailPending());
    EXPECT_EQ(form->GLBox->ListCount(), listsOverview);
    EXPECT_GT(Lit(first), 2000);

    ASSERT_TRUE(WaitForExactLevel());
    EXPECT_GT(form->GLBox->ListCount(), listsOverview);
    const int listsBoth = form->GLBox->ListCount();
    const QImage exact = Grab();
    EXPECT_NE(exact, first);  // the kept level is coarser

    form->GLBox->SetScale(0, 1, 0, 0);
    EXPECT_EQ(Grab(), overview);
    form->GLBox->SetScale(0, 4, 0, 0);
    EXPECT_EQ(Grab(), exact);
    EXPECT_FALSE(form->FinerDetailPending());
    EXPECT_EQ(form->GLBox->ListCount(), listsBoth);

    EXPECT_EQ(DrawnDirectly(), exact);
}

// Two views at scales of their own, zoomed again and a layer changed before
// the lists are made: the views end with the exact levels of their last
// scales, the picture the window gives from lists made anew.
TEST_F(DrawFormFinerDetail, ZoomsAndChangesBeforeTheLevelIsMadeEndAtTheLastScale)
{
    SetViews(2);
    Doc().DisplaySettings.Views[1].Axes = false;
    form->ApplyViewSettings();
    TLayer* second = AddLayer("Second", 0x00FFFF);
    AddRings(DefaultLayer(), 2000, 5);
    AddRings(second, 2000, 6);
    Grab();

    form->GLBox->SetScale(0, 4, 0, 0);
    form->GLBox->SetScale(1, 3, 20, -10);
    Grab();
    EXPECT_TRUE(form->FinerDetailPending());
    form->GLBox->SetScale(0, 6, 10, 5);
    AddLine(-30, -20, 30, 20, second);
    Grab();
    EXPECT_TRUE(form->FinerDetailPending());

    ASSERT_TRUE(WaitForExactLevel());
    const int lists = form->GLBox->ListCount();
    const QImage exact = Grab();
    EXPECT_FALSE(form->FinerDetailPending());
    EXPECT_EQ(form->GLBox->ListCount(), lists);

    form->RebuildDisplayLists(true);
    Grab();
    ASSERT_TRUE(WaitForExactLevel());
    EXPECT_EQ(Grab(), exact);
}

// The window goes while its lists are still being made: nothing is made
// for it afterwards.
TEST_F(DrawFormFinerDetail, AWindowClosedWhileALevelIsMadeLeavesNothingToDo)
{
    AddRings(DefaultLayer(), 3000, 17);
    Grab();
    form->GLBox->SetScale(0, 8, 0, 0);
    Grab();
    ASSERT_TRUE(form->FinerDetailPending());
    delete form.data();
    ASSERT_TRUE(form.isNull());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A zoom whose lists are little work is drawn exactly in its first frame.
TEST_F(DrawFormFinerDetail, LittleWorkIsDoneInTheFirstFrame)
{
    AddRings(DefaultLayer(), 200, 23);
    Grab();
    const int listsOverview = form->GLBox->ListCount();
    form->GLBox->SetScale(0, 4, 0, 0);
    const QImage first = Grab();
    EXPECT_FALSE(form->FinerDetailPending());
    EXPECT_EQ(form->GLBox->ListCount(), listsOverview + 1);
    EXPECT_EQ(DrawnDirectly(), first);
}
