/*
 * Checks how two entities are joined end to end, and what the joining does to them for a given
 * owner. Each table row builds a pair of lines or arcs, puts both on a layer, registers them with
 * a contour and makes one CheckConnection call. The answer is then compared, along with both swap
 * marks and the stored start points, so a change to the wrong entity shows up. Mode 0 answers
 * without changing anything, mode 1 records the needed reversal as a swap mark, and mode 2
 * reverses the stored geometry itself.
 */
#include "contour/Contour.h"
#include "drawing/Layer.h"
#include "geometry/ArcEntity.h"
#include "geometry/FaceEntity.h"
#include "geometry/LineEntity.h"

#include "GeomTestUtil.h"

namespace {

// A line, or an arc about a centre in a direction.
struct Shape {
    TPointEx s, e;
    bool arc = false;
    // Centre and direction matter for arcs alone; Make ignores them when arc is false.
    TPointEx c = {};
    int dir = 0;

    std::unique_ptr<TGeomEntity> Make() const
    {
        if (arc) return std::make_unique<TArcEntity>(s, e, c, dir, 3);
        return std::make_unique<TLineEntity>(s, e);
    }
};

Shape Line(TPointEx s, TPointEx e) { return {s, e}; }
Shape Arc(TPointEx s, TPointEx e, TPointEx c, int dir) { return {s, e, true, c, dir}; }

// The cast goes across from the entity interface to the geometry. On a reference a failed cast
// throws std::bad_cast, so the argument must also be a TGeomObject, as lines and arcs are.
const TPointEx& StartOf(const TGeomEntity& e) { return dynamic_cast<const TGeomObject&>(e).start; }

} // namespace

// Both entities are registered on the contour; a's record may already say
// that the contour runs it backwards.
TEST(Connection, ModesOverLineAndArcPairs)
{
    const TPointEx o(0, 0, 0), x10(10, 0, 0);
    const Shape east = Line(o, x10);
    struct Case {
        const char* what;
        Shape a, b;
        // Swap mark put into a's record before the call, as if an earlier join had already
        // reversed it.
        int aSwapBefore;
        int mode;
        // Allows a to be changed too, which suits the first pair of a contour. When false, a stays
        // as it is and the answer can still be true: in "start meets start" nothing is marked.
        bool flipFirst;
        bool result;
        int aSwap, bSwap;       // GetSwap(owner) afterwards
        bool aTurned, bTurned;  // stored geometry reversed afterwards
    } cases[] = {
        {"end meets start", east, Line(x10, {10, 5, 0}), 0, 0, false, true, 0, 0, false, false},
        {"end meets start, mode 1", east, Line(x10, {10, 5, 0}), 0, 1, true, true, 0, 0, false, false},
        {"end meets start, mode 2", east, Line(x10, {10, 5, 0}), 0, 2, true, true, 0, 0, false, false},
        {"end meets end, mode 0 only answers", east, Line({10, 5, 0}, x10), 0, 0, true, true, 0, 0, false, false},
        {"end meets end, mode 1 marks b", east, Line({10, 5, 0}, x10), 0, 1, true, true, 0, 1, false, false},
        {"end meets end, mode 2 turns b", east, Line({10, 5, 0}, x10), 0, 2, true, true, 0, 0, false, true},
        {"start meets start", east, Line(o, {0, 5, 0}), 0, 1, false, true, 0, 0, false, false},
        {"start meets start, first pair", east, Line(o, {0, 5, 0}), 0, 1, true, true, 1, 0, false, false},
        {"start meets start, first pair, mode 2", east, Line(o, {0, 5, 0}), 0, 2, true, true, 0, 0, true, false},
        {"start meets end", east, Line({0, 5, 0}, o), 0, 1, false, true, 0, 1, false, false},
        {"start meets end, first pair", east, Line({0, 5, 0}, o), 0, 1, true, true, 1, 1, false, false},
        {"start meets end, first pair, mode 2", east, Line({0, 5, 0}, o), 0, 2, true, true, 0, 0, true, true},
        {"start meets end, mode 0", east, Line({0, 5, 0}, o), 0, 0, true, true, 0, 0, false, false},
        {"within the tolerance", east, Line({10.001, -0.001, 0}, {20, 0, 0}), 0, 1, true, true, 0, 0, false, false},
        {"beyond the tolerance", east, Line({10.0011, 0, 0}, {20, 0, 0}), 0, 0, true, false, 0, 0, false, false},
        {"beyond, mode 1", east, Line({10, 0.0011, 0}, {20, 0, 0}), 0, 1, true, false, 0, 0, false, false},
        {"apart", east, Line({3, 3, 0}, {4, 4, 0}), 0, 2, true, false, 0, 0, false, false},
        // a already runs backwards in the contour: its copy ends at the origin.
        {"a runs backwards", east, Line(o, {0, 5, 0}), 1, 1, true, true, 1, 0, false, false},
        {"a runs backwards, mode 2 ignores it", east, Line(o, {0, 5, 0}), 1, 2, true, true, 0, 0, true, false},
        // Arcs.
        {"line then arc", east, Arc(x10, {15, 5, 0}, {10, 5, 0}, -1), 0, 1, true, true, 0, 0, false, false},
        {"line then reversed arc", east, Arc({15, 5, 0}, x10, {10, 5, 0}, 1), 0, 1, true, true, 0, 1, false, false},
        {"line then reversed arc, mode 2", east, Arc({15, 5, 0}, x10, {10, 5, 0}, 1), 0, 2, true, true, 0, 0, false,
         true},
        {"arc then line", Arc({5, -5, 0}, o, {5, 0, 0}, 1), Line(o, {0, 5, 0}), 0, 1, true, true, 0, 0, false, false},
        {"arc then arc, start meets end", Arc(o, {5, 5, 0}, {5, 0, 0}, -1), Arc({-5, 5, 0}, o, {-5, 0, 0}, 1), 0, 1,
         true, true, 1, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Layer and contour are declared before the entities and so are destroyed after them; an
        // entity takes itself off its layer when it is destroyed.
        TLayer layer;
        TContour contour("Contour1", "");
        auto a = c.a.Make();
        auto b = c.b.Make();
        for (TGeomEntity* e : {a.get(), b.get()}) {
            e->layer = &layer;
            layer.entities.Add(e);
            e->AddOwner(&contour, true, 100);
        }
        // Set after AddOwner, which fills the record's swap from the entity's own flag. The
        // contour must be one that AddOwner registers, or there would be no record to write to.
        a->FindOwnerStruct(&contour)->swap = uint8_t(c.aSwapBefore);

        // The tolerance applies to each axis: a gap of (0.001, 0.001) connects although its length
        // is about 0.0014, while 0.0011 along one axis does not. In mode 2 a mark already on a is
        // ignored and cleared, and the stored geometry decides.
        EXPECT_EQ(TGeomEntity::CheckConnection(a.get(), b.get(), c.mode, c.flipFirst, &contour), c.result);
        EXPECT_EQ(a->GetSwap(&contour), c.aSwap);
        EXPECT_EQ(b->GetSwap(&contour), c.bSwap);
        // A turned entity now starts at its former end; a swap mark alone leaves the start in
        // place.
        EXPECT_TRUE(Near(StartOf(*a), c.aTurned ? c.a.e : c.a.s));
        EXPECT_TRUE(Near(StartOf(*b), c.bTurned ? c.b.e : c.b.s));
        // The working copies have gone again.
        EXPECT_EQ(layer.entities.Count(), 2);
        EXPECT_EQ(layer.entities[0], a.get());
        EXPECT_EQ(layer.entities[1], b.get());
    }
}

// The selection contour has no name and no records: its marks go to the
// entities' own flags.
TEST(Connection, UnregisteredOwnerMarksTheEntitiesOwnFlag)
{
    TContour selection("", "");
    // Both lines end at (10, 0), so b has to run backwards and a can stay.
    TLineEntity a(0, 0, 0, 10, 0, 0), b(10, 5, 0, 10, 0, 0);
    EXPECT_TRUE(TGeomEntity::CheckConnection(&a, &b, 1, true, &selection));
    EXPECT_EQ(a.ownSwap, 0);
    EXPECT_EQ(b.ownSwap, 1);
    // Now b's clone runs from (10, 0): the pair follows without change.
    EXPECT_TRUE(TGeomEntity::CheckConnection(&a, &b, 1, true, &selection));
    // The mark is not toggled back: a second check of a joined pair must leave it joined.
    EXPECT_EQ(b.ownSwap, 1);
}

TEST(Connection, FacesAndMissingEntitiesNeverConnect)
{
    // The line ends on a corner of the face, so it is the type of the entity, not a gap, that
    // makes the answer false.
    TLineEntity line(0, 0, 0, 1, 0, 0);
    TFaceEntity face(TPointEx(1, 0, 0), TPointEx(2, 0, 0), TPointEx(2, 1, 0), TPointEx(1, 1, 0));
    for (int mode : {0, 1, 2}) {
        EXPECT_FALSE(TGeomEntity::CheckConnection(&line, &face, mode, true, nullptr));
        EXPECT_FALSE(TGeomEntity::CheckConnection(&face, &line, mode, true, nullptr));
        EXPECT_FALSE(TGeomEntity::CheckConnection(&line, nullptr, mode, true, nullptr));
    }
}
