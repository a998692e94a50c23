// Fillets and chamfers at a corner of a working contour: which pair is
// chosen, what the lines become, and what joins the chain.
#include "contour/Contour.h"
#include "contour/ContourCorner.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Fixture for picking a corner with FindCornerPair and cutting it with BuildCorner. Every test
// starts with a fresh drawing. The document takes ownership of what Line adds, so tests keep plain
// pointers to it. The index from FindCornerPair names the first line of the pair and goes straight
// into BuildCorner; -1 means there is no pair.
struct Corner : testing::Test {
    Corner() { doc.NewDrawing(1); }
    TLineEntity* Line(double x1, double y1, double x2, double y2)
    {
        return static_cast<TLineEntity*>(
            doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc.Layers[0].get(), true));
    }
    // A registered contour task of the entities in order.
    std::unique_ptr<TContour> Task(const std::vector<TGeomEntity*>& entities, const char* name = "Contour1")
    {
        auto contour = std::make_unique<TContour>(name, "", nullptr, &doc);
        for (TGeomEntity* e : entities) EXPECT_TRUE(contour->AddEntity(e, false, true, true));
        // Registering is what raises each entity's useCount, which the useCount check and the rule
        // about lines in use depend on.
        contour->RegisterEntities();
        return contour;
    }
    // Compares x and y only; a wrong z would pass.
    static bool Near(const TPointEx& p, double x, double y) { return std::hypot(p.x - x, p.y - y) < 1e-9; }

    TDrawDocument doc;
    testsupport::MessageScript messages;
};

TEST_F(Corner, FilletAndChamferOnAContourTask)
{
    // Both passes share one document. The first leaves no vertex at (20, 0), having trimmed both
    // lines there, so that check still holds in the second.
    for (bool fillet : {true, false}) {
        SCOPED_TRACE(fillet ? "fillet" : "chamfer");
        TLineEntity* a = Line(0, 0, 20, 0);
        TLineEntity* b = Line(20, 0, 20, 20);
        auto task = Task({a, b});
        ASSERT_EQ(FindCornerPair(*task, 1), 0);
        TGeomEntity* made = nullptr;
        ASSERT_EQ(BuildCorner(doc, *task, 0, fillet, 3, nullptr, &made), TCornerOutcome::Built);
        // At a right angle a fillet of radius 3 takes 3 * tan(45°) = 3 off each line, just as a
        // chamfer of 3 does, so both passes expect the same ends.
        EXPECT_TRUE(Near(a->end, 17, 0));
        EXPECT_TRUE(Near(b->start, 20, 3));
        ASSERT_EQ(task->GetElementCount(), 3);
        EXPECT_EQ(task->GetElement(1), made);
        EXPECT_EQ(made->layer, doc.Layers[0].get());
        EXPECT_EQ(made->useCount, 1);  // the task's own now
        const auto& g = dynamic_cast<const TGeomObject&>(*made);
        EXPECT_TRUE(Near(g.start, 17, 0));
        EXPECT_TRUE(Near(g.end, 20, 3));
        if (fillet) {
            ASSERT_EQ(made->GetType(), TGeomEntity::TypeArc);
            // The centre lies 3 from both lines: 3 above y = 0 and 20 - 3 = 17 along x.
            EXPECT_TRUE(Near(g.centre, 17, 3));
            EXPECT_NEAR(dynamic_cast<const TArcObject&>(*made).radius, 3, 1e-9);
        } else {
            EXPECT_EQ(made->GetType(), TGeomEntity::TypeLine);
        }
        // The moved ends are found where they are now.
        EXPECT_TRUE(doc.FindVertex(TPointEx(17, 0, 0)));
        EXPECT_FALSE(doc.FindVertex(TPointEx(20, 0, 0)));
        EXPECT_TRUE(task->IsConnected(false));
    }
}

TEST_F(Corner, ValuesThatDoNotFitChangeNothing)
{
    TLineEntity* a = Line(0, 0, 20, 0);
    TLineEntity* b = Line(20, 0, 20, 3);
    auto task = Task({a, b});
    ASSERT_EQ(FindCornerPair(*task, 1), 0);
    // The limit is inclusive: cutting 3 off b would leave a line of no length.
    EXPECT_EQ(BuildCorner(doc, *task, 0, false, 3, nullptr), TCornerOutcome::ChamferTooLong);  // b is 3 long
    // A radius of 50 at a right angle needs 50 of each line, and a has only 20.
    EXPECT_EQ(BuildCorner(doc, *task, 0, true, 50, nullptr), TCornerOutcome::FilletTooLarge);
    // A refusal must come before either line is moved or anything is added to the chain or the
    // drawing.
    EXPECT_TRUE(Near(a->end, 20, 0));
    EXPECT_TRUE(Near(b->start, 20, 0));
    EXPECT_EQ(task->GetElementCount(), 2);
    EXPECT_EQ(doc.EntityCount(), 2);
}

TEST_F(Corner, WhichPairIsChosen)
{
    // Fewer than two elements, or no two lines: none.
    TLineEntity* lone = Line(100, 0, 110, 0);
    doc.Selection->AddEntity(lone, false, true, true);
    EXPECT_EQ(FindCornerPair(*doc.Selection, 0), -1);
    doc.Selection->ClearEntities(true);
    // The arc starts where lone ends, so the two do meet; the pair fails only because one of them
    // is no line.
    TGeomEntity* arc = doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(110, 0, 0), TPointEx(115, 5, 0),
                                                                  TPointEx(110, 5, 0), TArcObject::Counterclockwise,
                                                                  TArcObject::PlaneXY),
                                     doc.Layers[0].get(), true);
    doc.Selection->AddEntity(lone, false, true, true);
    doc.Selection->AddEntity(arc, false, true, true);
    EXPECT_EQ(FindCornerPair(*doc.Selection, 0), -1);
    doc.Selection->ClearEntities(true);

    // Lines meeting end to end: the second is turned round for good.
    TLineEntity* a = Line(0, 0, 20, 0);
    TLineEntity* b = Line(20, 20, 20, 0);
    doc.Selection->AddEntity(a, false, true, true);
    doc.Selection->AddEntity(b, false, true, true);
    EXPECT_EQ(FindCornerPair(*doc.Selection, 0), 0);
    // The stored points themselves are exchanged, and the swap kept for the selection stays 0.
    EXPECT_TRUE(Near(b->start, 20, 0));
    EXPECT_EQ(b->GetSwap(doc.Selection.get()), 0);
    doc.Selection->ClearEntities(true);

    // On the selection, lines that a contour uses are never chosen, nor
    // turned round.
    TLineEntity* c = Line(50, 0, 70, 0);
    TLineEntity* d = Line(70, 20, 70, 0);
    TLineEntity* e = Line(70, 20, 50, 20);
    // Both meeting pairs hold a used line: c and d are both in Other, while d and e share (70, 20)
    // with only e free. One used line is enough to refuse a pair.
    auto other = Task({c, d}, "Other");
    const TPointEx dStart = d->start;
    doc.Selection->AddEntity(c, false, true, true);
    doc.Selection->AddEntity(d, false, true, true);
    doc.Selection->AddEntity(e, false, true, true);
    EXPECT_EQ(FindCornerPair(*doc.Selection, 0), -1);
    EXPECT_TRUE(Near(d->start, dStart.x, dStart.y));
    EXPECT_TRUE(other->IsConnected(false));
    doc.Selection->ClearEntities(true);
}

TEST_F(Corner, ClosingPairGoesToTheFrontOfTheChain)
{
    // A triangle whose first two elements are a line and an arc: only the
    // closing pair (last line, first line) is two lines.
    TLineEntity* first = Line(0, 0, 20, 0);
    TGeomEntity* arc = doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(20, 0, 0), TPointEx(20, 20, 0),
                                                                  TPointEx(20, 10, 0), TArcObject::Counterclockwise,
                                                                  TArcObject::PlaneXY),
                                     doc.Layers[0].get(), true);
    TLineEntity* last = Line(20, 20, 0, 0);
    auto task = Task({first, arc, last});
    // Index 2 is the last element, so its partner wraps round to element 0.
    ASSERT_EQ(FindCornerPair(*task, 1), 2);
    TGeomEntity* made = nullptr;
    ASSERT_EQ(BuildCorner(doc, *task, 2, false, 2, nullptr, &made), TCornerOutcome::Built);
    ASSERT_EQ(task->GetElementCount(), 4);
    // The chamfer joins last's trimmed end, about (1.41, 1.41), to (2, 0), where first now starts.
    // It therefore precedes first as element 0 and the old elements move up by one.
    EXPECT_EQ(task->GetElement(0), made);
    EXPECT_EQ(task->GetElement(1), first);
    EXPECT_TRUE(Near(first->start, 2, 0));
    EXPECT_TRUE(task->IsConnected(true));
}

} // namespace
