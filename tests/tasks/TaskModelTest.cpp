// The task base: kinds, states and pictures, copies, and the path building
// operations of the kinds that generate their path.
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "tasks/Task.h"

#include <gtest/gtest.h>

namespace {

// A concrete task that produces no output: Translate is empty, so what the tests see comes from
// TTask itself. The kind is set in the constructor body because the base constructor is not given
// one.
class Kind : public TTask {
public:
    Kind(int8_t k, const TLangDefFile* lang, std::string name = "Task1") : TTask(std::move(name), "Outline", lang)
    {
        kind = k;
    }
    void Translate(TNcOutput&, int&, int) override {}
};

// Path elements are handed out as TGeomEntity, so the end points are reached by a cast to
// TGeomObject. The element must be one, as the result is used without a check.
TPointEx Start(const TGeomEntity* e) { return dynamic_cast<const TGeomObject*>(e)->start; }
TPointEx End(const TGeomEntity* e) { return dynamic_cast<const TGeomObject*>(e)->end; }

void ExpectPoint(const TPointEx& p, double x, double y, double z)
{
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
    EXPECT_DOUBLE_EQ(p.z, z);
}

} // namespace

TEST(TaskModel, NewTaskTakesTheLanguageDefaults)
{
    TLangDefFile lang;
    lang.DefaultFeed = 350;
    // A negative speed shows that the sign survives the copy into the task.
    lang.DefaultSpindle = -1200;
    Kind task(TTask::KindPocket, &lang);
    EXPECT_EQ(task.state, TTask::StateNotMarked);
    EXPECT_EQ(task.GetKind(), TTask::KindPocket);
    EXPECT_EQ(task.cutCond.feed, 350);
    EXPECT_EQ(task.cutCond.spindle, -1200);
    EXPECT_EQ(task.GetOutputCount(), 0);
    // A later change of the language leaves existing tasks alone.
    lang.DefaultFeed = 10;
    EXPECT_EQ(task.cutCond.feed, 350);
    // Without a language there are no defaults to take, and the feed starts at 0.
    EXPECT_EQ(Kind(TTask::KindPocket, nullptr).cutCond.feed, 0);
}

TEST(TaskModel, ImageIndexIsKindTimesThreePlusState)
{
    struct Case {
        int8_t kind, state;
        int image;
    };
    // With three pictures per kind, a translated pocket gives 2 * 3 + 2 = 8 and a marked code
    // block 3 * 3 + 1 = 10.
    for (const Case& c : {Case{TTask::KindContour, TTask::StateNotMarked, 0}, Case{TTask::KindPocket, TTask::StateTranslated, 8},
                          Case{TTask::KindCodeBlock, TTask::StateMarked, 10}, Case{TTask::KindMeshTask, TTask::StateTranslated, 14}}) {
        Kind task(c.kind, nullptr);
        task.state = c.state;
        EXPECT_EQ(task.GetImageIndex(), c.image) << int(c.kind) << " " << int(c.state);
    }
}

TEST(TaskModel, AssignCopiesTheBasePart)
{
    TLangDefFile lang;
    Kind source(TTask::KindContour, &lang, "Contour1");
    source.state = TTask::StateTranslated;
    source.cutCond.feed = 220;
    // The source needs a path of its own, or the empty path of the copy would prove nothing.
    source.AddLine(false, 0, 5, 0, 0, 0, true);
    Kind copy(TTask::KindContour, nullptr, "other");
    // The flag asks for the "Copy of " prefix; with false, below, the name is taken over as it is
    // and replaces the prefixed one.
    copy.Assign(source, true);
    EXPECT_EQ(copy.name, "Copy of Contour1");
    EXPECT_EQ(copy.description, "Outline");
    EXPECT_EQ(copy.state, TTask::StateTranslated);
    EXPECT_EQ(copy.cutCond.feed, 220);
    EXPECT_EQ(copy.GetElementCount(), 0);  // the path is not copied
    copy.Assign(source, false);
    EXPECT_EQ(copy.name, "Contour1");
}

TEST(TaskModel, AddLineMovesTheNamedAxes)
{
    Kind task(TTask::KindProcedure, nullptr);
    task.position = TPointEx(10, 20, 0);
    // With false the coordinates are offsets from the current position. Axis code 2 moves z alone,
    // so (10, 20, 0) becomes (10, 20, -5).
    task.AddLine(false, 2, 0, 0, -5, 0, false);
    ASSERT_EQ(task.GetElementCount(), 1);
    ExpectPoint(Start(task.GetElement(0)), 10, 20, 0);
    ExpectPoint(End(task.GetElement(0)), 10, 20, -5);
    ExpectPoint(task.position, 10, 20, -5);
    EXPECT_EQ(task.GetElement(0)->feed, 0);
    EXPECT_EQ(task.GetElement(0)->rapid, 0);

    // x and y absolute: z stays whatever is passed.
    task.AddLine(true, 3, 1, 2, 99, 250, true);
    // The 99 passed for z is ignored because axis code 3 names only x and y.
    ExpectPoint(End(task.GetElement(1)), 1, 2, -5);
    EXPECT_EQ(task.GetElement(1)->rapid, 1);
    EXPECT_EQ(task.GetElement(1)->feed, 250);

    // The position expected for each axis code: 0 moves x, 1 y, 2 z, 3 x and y, 4 all three.
    struct Case {
        uint8_t axes;
        double x, y, z;
    };
    // From (1, 2, -5), adding (1, 1, 1) on the named axes only.
    for (const Case& c : {Case{0, 2, 2, -5}, Case{1, 1, 3, -5}, Case{2, 1, 2, -4}, Case{3, 2, 3, -5}, Case{4, 2, 3, -4}}) {
        // A fresh task for each code keeps one move from shifting the start of the next.
        Kind t(TTask::KindProcedure, nullptr);
        t.position = TPointEx(1, 2, -5);
        t.AddLine(false, c.axes, 1, 1, 1, 0, false);
        ExpectPoint(t.position, c.x, c.y, c.z);
    }
}

TEST(TaskModel, PathElementsCarryTheirOwnMotionCommand)
{
    TLangDefFile lang;
    lang.DefaultFeed = 480;
    Kind task(TTask::KindProcedure, &lang);
    task.AddLine(false, 0, 10, 0, 0, 100, true);
    const TGeomEntity* line = task.GetElement(0);
    EXPECT_EQ(line->useCount, 1);
    const TTechCommandArray* commands = line->GetTechCommands(&task);
    ASSERT_NE(commands, nullptr);
    ASSERT_EQ(commands->size(), 1u);
    EXPECT_EQ((*commands)[0]->type, TTechCommand::Motion);
    EXPECT_EQ((*commands)[0]->nf, 1);
    // The command carries the language's default feed, not the 100 given to AddLine.
    EXPECT_EQ((*commands)[0]->prm2, 480);
    task.ClearPath();
    EXPECT_EQ(task.GetElementCount(), 0);
    // Clearing the path leaves the position at the end of the removed line.
    ExpectPoint(task.position, 10, 0, 0);
}

TEST(TaskModel, ArcsStayInThePlaneOfTheCurrentZ)
{
    Kind task(TTask::KindProcedure, nullptr);
    task.position = TPointEx(10, 0, -3);
    // The centre is given relative to the start: (10, 0) plus (-10, 0) puts it at the origin, and
    // the arc ends at (0, 10). No z is passed, so -3 carries through. Each later arc starts where
    // the one before ended, so the order of these calls matters.
    task.AddArcByCentreOffset(4, 0, 10, -10, 0, 0);
    task.AddArcByRadius(3, 10, 0, 10, 75);
    task.AddArc(7, 0, -10, 0, 0, 0);
    ASSERT_EQ(task.GetElementCount(), 3);
    const auto* ccw = dynamic_cast<const TArcObject*>(task.GetElement(0));
    EXPECT_EQ(ccw->dir, -1);
    ExpectPoint(ccw->centre, 0, 0, -3);
    ExpectPoint(ccw->start, 10, 0, -3);
    ExpectPoint(ccw->end, 0, 10, -3);
    const auto* cw = dynamic_cast<const TArcObject*>(task.GetElement(1));
    EXPECT_EQ(cw->dir, 1);
    ExpectPoint(cw->end, 10, 0, -3);
    // The radius is compared with a tolerance, unlike the end points, to allow for rounding.
    EXPECT_NEAR(cw->radius, 10, 1e-9);
    EXPECT_EQ(task.GetElement(1)->feed, 75);
    // Any code but 3 turns counter-clockwise.
    EXPECT_EQ(dynamic_cast<const TArcObject*>(task.GetElement(2))->dir, -1);
    ExpectPoint(task.position, 0, -10, -3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(task.GetElement(i)->rapid, 0);
}
