/*
 * Checks what entities add to bare geometry: owner records with their commands, direction marks,
 * copying, layer membership, equality and limits. Registering an entity with a task creates a
 * record that holds the task's command list and the direction in which that task runs the entity;
 * without a record, the entity's own flag gives the direction. Clone reads that direction and
 * returns a copy that already runs the right way. Layers list entities by plain pointer, and an
 * entity takes itself off its layer when destroyed, so a layer here is declared before the
 * entities placed on it.
 */
#include "contour/Contour.h"
#include "drawing/Layer.h"
#include "geometry/ArcEntity.h"
#include "geometry/Extents.h"
#include "geometry/FaceEntity.h"
#include "geometry/LineEntity.h"
#include "tasks/Task.h"

#include "GeomTestUtil.h"

#include <algorithm>

namespace {

// Feed handed to AddOwner; it comes back as prm2 of the seeded motion command.
constexpr double Feed = 250;

// A task that is not a contour, for use as an owner. Translate is empty because these tests
// produce no output.
struct Procedure : TTask {
    Procedure() : TTask("Procedure1", "") { kind = KindProcedure; }
    void Translate(TNcOutput&, int&, int) override {}
};

// Puts the entity on the layer as the drawing does.
void Place(TGeomEntity& e, TLayer& layer)
{
    // Both links are needed: the list makes the layer see the entity, and the pointer lets the
    // entity's destructor and its copies find the layer.
    e.layer = &layer;
    layer.entities.Add(&e);
}

// Compares addresses, not geometry, so an equal copy does not count as the entity itself.
bool OnLayer(const TLayer& layer, const TGeomEntity* e)
{
    return std::find(layer.entities.begin(), layer.entities.end(), e) != layer.entities.end();
}

} // namespace

TEST(TechCommand, DefaultsAndWords)
{
    const TTechCommand c(Feed);
    EXPECT_EQ(c.type, TTechCommand::Motion);
    EXPECT_EQ(c.prm1, 0);
    // The single constructor argument lands in prm2, while prm1 stays 0.
    EXPECT_EQ(c.prm2, Feed);
    EXPECT_EQ(c.text, "");
    EXPECT_EQ(c.nf, 0);
    // The word table is indexed by the command type, so its order has to follow the enum.
    EXPECT_STREQ(TechCommandWords[TTechCommand::Motion], "motion");
    EXPECT_STREQ(TechCommandWords[TTechCommand::CutComp], "cut_comp");
    EXPECT_STREQ(TechCommandWords[TTechCommand::Custom], "custom");

    TTechCommandArray commands;
    commands.push_back(std::make_unique<TTechCommand>(Feed));
    commands.push_back(std::make_unique<TTechCommand>(Feed));
    commands[1]->type = TTechCommand::Custom;
    commands[1]->text = "M8";
    Procedure p;
    // The source holds unique_ptrs, so the record has to create new commands; sharing them would
    // give two owners to one object.
    const TTechCommandArrayStruct copy(&p, 1, commands);
    ASSERT_EQ(copy.commands.size(), 2u);
    EXPECT_EQ(copy.commands[1]->text, "M8");
    EXPECT_NE(copy.commands[1].get(), commands[1].get());  // its own commands
    EXPECT_EQ(copy.swap, 1);
}

TEST(Entity, AddOwnerRegistersNamedContoursAndOtherTasks)
{
    TLineEntity e(0, 0, 0, 10, 0, 0);
    // Set before registering, to show that AddOwner moves the mark into the new record and clears
    // it here.
    e.ownSwap = 1;
    TContour named("Contour1", "");
    e.AddOwner(&named, true, Feed);
    EXPECT_EQ(e.useCount, 1);
    ASSERT_EQ(e.ownerCommands.size(), 1u);
    const TTechCommandArrayStruct* record = e.FindOwnerStruct(&named);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->owner, &named);
    EXPECT_EQ(record->swap, 1);  // the direction moves into the record
    EXPECT_EQ(e.ownSwap, 0);
    ASSERT_EQ(record->commands.size(), 1u);
    EXPECT_EQ(record->commands[0]->type, TTechCommand::Motion);
    EXPECT_EQ(record->commands[0]->nf, 1);
    EXPECT_EQ(record->commands[0]->prm2, Feed);
    // The returned pointer is the record's own list, not a copy, so edits made through it reach
    // the record.
    EXPECT_EQ(e.GetTechCommands(&named), &record->commands);

    // A working copy without a name never registers.
    TContour working("", "");
    EXPECT_FALSE(working.persistent);
    // Set again so that a refused registration can be seen to leave the flag, the count and the
    // records alone.
    e.ownSwap = 1;
    e.AddOwner(&working, true, Feed);
    EXPECT_EQ(e.useCount, 1);
    EXPECT_EQ(e.ownerCommands.size(), 1u);
    EXPECT_EQ(e.ownSwap, 1);
    EXPECT_EQ(e.FindOwnerStruct(&working), nullptr);
    EXPECT_EQ(e.GetTechCommands(&working), nullptr);

    // Any other kind registers; without seed its list is empty.
    Procedure p;
    e.AddOwner(&p, false, Feed);
    EXPECT_EQ(e.useCount, 2);
    ASSERT_NE(e.GetTechCommands(&p), nullptr);
    // An empty list differs from null: empty means registered without commands, null means no
    // record for that owner.
    EXPECT_TRUE(e.GetTechCommands(&p)->empty());
    // The flag left at 1 by the refused working copy passes to this record, the next one created.
    EXPECT_EQ(e.FindOwnerStruct(&p)->swap, 1);
    EXPECT_EQ(e.ownSwap, 0);
}

TEST(Entity, RemoveOwnerTakesTheFirstRecordOnly)
{
    TArcEntity e(TPointEx(0, 0, 0), 5, 3);
    TContour c("C", "");
    Procedure other;
    e.RemoveOwner(&c);  // no record: nothing happens
    EXPECT_TRUE(e.ownerCommands.empty());

    e.ownSwap = 1;
    // The first registration uses up ownSwap, so the third gets swap 0. That difference tells the
    // two records of c apart after the removal.
    e.AddOwner(&c, true, Feed);  // record with swap 1
    e.AddOwner(&other, true, Feed);
    e.AddOwner(&c, false, Feed);  // second record of c, swap 0
    ASSERT_EQ(e.ownerCommands.size(), 3u);
    e.RemoveOwner(&c);
    ASSERT_EQ(e.ownerCommands.size(), 2u);
    // The records behind the removed one move up and keep their order.
    EXPECT_EQ(e.ownerCommands[0]->owner, &other);
    EXPECT_EQ(e.FindOwnerStruct(&c)->swap, 0);  // the later record is left
    EXPECT_EQ(e.useCount, 3);                   // the caller lowers it
}

TEST(Entity, SwapLivesInTheOwnersRecord)
{
    TLineEntity e(0, 0, 0, 10, 0, 0);
    TContour c("C", "");
    e.AddOwner(&c, true, Feed);
    e.ownSwap = 1;
    EXPECT_EQ(e.GetSwap(nullptr), 1);  // no owner: the entity's own flag, records or not
    EXPECT_EQ(e.GetSwap(&c), 0);

    e.SetSwap(&c, 1);
    // Repeating the call shows that 1 sets the mark and does not toggle it.
    e.SetSwap(&c, 1);
    EXPECT_EQ(e.GetSwap(&c), 1);
    EXPECT_TRUE(Near(e.start, TPointEx(0, 0, 0)));  // marking leaves the geometry

    // Both 2 and 0 reverse the stored line and leave the mark at 0. The start goes from x = 0 to
    // 10 with the 2, back to 0 with the 0 below, and to 10 again with the unregistered owner.
    e.SetSwap(&c, 2);  // turn the geometry for good
    EXPECT_EQ(e.GetSwap(&c), 0);
    EXPECT_TRUE(Near(e.start, TPointEx(10, 0, 0)));
    e.SetSwap(&c, 0);  // reverses even though the record says 0
    EXPECT_TRUE(Near(e.start, TPointEx(0, 0, 0)));
    // Calls for a registered owner leave the entity's own flag alone; it still holds the 1 set at
    // the top.
    EXPECT_EQ(e.ownSwap, 1);

    TContour unregistered("", "");
    e.SetSwap(&unregistered, 0);  // no record: the entity's own flag
    EXPECT_EQ(e.ownSwap, 0);
    EXPECT_TRUE(Near(e.start, TPointEx(10, 0, 0)));
}

// The copy is the entity as the task runs it.
TEST(Entity, CloneReversesExactlyWhenTheTaskRunsItBackwards)
{
    struct Case {
        bool registered;
        int recordSwap, ownSwap;
        bool reversed;
    } cases[] = {
        {true, 0, 0, false}, {true, 1, 0, true}, {true, 0, 1, false},  // the record decides
        {true, 1, 1, true},  {false, 0, 0, false}, {false, 0, 1, true},  // no record: ownSwap decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "registered " << c.registered << " record " << c.recordSwap << " own "
                                        << c.ownSwap);
        TContour task("C", "");
        TLineEntity line(0, 0, 0, 10, 0, 0);
        TArcEntity arc(TPointEx(10, 0, 0), TPointEx(0, 10, 0), TPointEx(0, 0, 0), -1, 3);
        // The casts give both pointers one type, without which the braced list could not be
        // deduced.
        for (TGeomEntity* e : {static_cast<TGeomEntity*>(&line), static_cast<TGeomEntity*>(&arc)}) {
            if (c.registered) {
                e->AddOwner(&task, true, Feed);
                // Both flags are set after AddOwner, since registering would move ownSwap into the
                // record and spoil the combination under test.
                e->FindOwnerStruct(&task)->swap = uint8_t(c.recordSwap);
            }
            e->ownSwap = uint8_t(c.ownSwap);
        }
        const auto lineCopy = line.Clone(&task);
        // Clone returns the entity base; the geometry is reached through the concrete type.
        const auto* l = dynamic_cast<const TLineEntity*>(lineCopy.get());
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(Near(l->start, c.reversed ? TPointEx(10, 0, 0) : TPointEx(0, 0, 0)));

        const auto arcCopy = arc.Clone(&task);
        const auto* a = dynamic_cast<const TArcEntity*>(arcCopy.get());
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(Near(a->start, c.reversed ? TPointEx(0, 10, 0) : TPointEx(10, 0, 0)));
        // A reversed arc changes as a whole: the quarter from angle 0 to Pi/2 with sweep Pi/2
        // becomes one from Pi/2 back to 0, with direction 1 and sweep -Pi/2. Changing the start
        // and end alone would describe the other three quarters of the circle.
        EXPECT_EQ(a->dir, c.reversed ? 1 : -1);
        EXPECT_NEAR(a->startAngle, c.reversed ? Pi / 2 : 0, 1e-12);
        EXPECT_NEAR(a->sweep, c.reversed ? -Pi / 2 : Pi / 2, 1e-12);
    }
}

TEST(Entity, CopiesStartWithoutOwnersAndJoinTheLayer)
{
    TLayer layer;
    TLineEntity e(0, 0, 0, 10, 0, 0);
    Place(e, layer);
    TContour c("C", "");
    e.AddOwner(&c, true, Feed);
    // From here each field gets a value unlike that of a fresh entity, so the checks can tell what
    // a copy takes over from what it resets.
    e.crossPoints.push_back(TCrossPoint{});
    e.value1 = 7;
    e.value2 = 8;
    e.selected = 1;
    e.highlighted = 1;
    e.ownSwap = 1;
    e.drawable = 0;

    // Cleared so that the flag seen later comes from the copy joining the layer, not from the
    // setup.
    layer.dirty = false;
    {
        const auto copy = e.Clone(nullptr);
        EXPECT_EQ(copy->layer, &layer);
        EXPECT_TRUE(OnLayer(layer, copy.get()));
        EXPECT_EQ(layer.entities.Count(), 2);
        EXPECT_TRUE(layer.dirty);
        // Ties to tasks and to other entities are not copied: a copy claiming owners that do not
        // know it would corrupt their bookkeeping. Values and selection are carried over,
        // highlighting is not.
        EXPECT_TRUE(copy->ownerCommands.empty());
        EXPECT_TRUE(copy->crossPoints.empty());
        EXPECT_EQ(copy->useCount, 0);
        EXPECT_EQ(copy->ownSwap, 0);
        EXPECT_EQ(copy->highlighted, 0);
        EXPECT_EQ(copy->value1, 7);
        EXPECT_EQ(copy->value2, 8);
        EXPECT_EQ(copy->selected, 1);
        EXPECT_EQ(copy->drawable, 1);  // valid geometry is drawable
        layer.dirty = false;
    }
    EXPECT_EQ(layer.entities.Count(), 1);  // the copy left again
    EXPECT_TRUE(layer.dirty);
    EXPECT_TRUE(OnLayer(layer, &e));

    // At 0.0001 long the line is too short to be valid, so the copy has no reason to turn drawable
    // on.
    TLineEntity tiny(0, 0, 0, 0.0001, 0, 0);
    tiny.drawable = 0;
    const TLineEntity tinyCopy(tiny);
    EXPECT_EQ(tinyCopy.drawable, 0);  // invalid geometry keeps the source's flag
    EXPECT_EQ(tinyCopy.layer, nullptr);

    // From bare geometry: on no layer, drawable.
    const TLineEntity fromGeometry(static_cast<const TLineObject&>(e));
    // The cast to TLineObject picks the constructor from geometry, not the copy constructor, so
    // the layer of e is not taken over and the count below stays at 1.
    EXPECT_EQ(fromGeometry.layer, nullptr);
    EXPECT_EQ(fromGeometry.drawable, 1);
    EXPECT_EQ(layer.entities.Count(), 1);
}

TEST(Entity, DestructionLeavesTheLayer)
{
    TLayer layer;
    auto a = std::make_unique<TLineEntity>(0, 0, 0, 1, 0, 0);
    auto b = std::make_unique<TArcEntity>(TPointEx(0, 0, 0), 1, 3);
    auto c = std::make_unique<TFaceEntity>(TPointEx(0, 0, 0), TPointEx(1, 0, 0), TPointEx(1, 1, 0), TPointEx(0, 1, 0));
    Place(*a, layer);
    Place(*b, layer);
    Place(*c, layer);
    layer.dirty = false;
    // The middle entity goes first, to show that the gap closes and the others keep their order.
    b.reset();
    EXPECT_TRUE(layer.dirty);
    ASSERT_EQ(layer.entities.Count(), 2);
    EXPECT_EQ(layer.entities[0], a.get());
    EXPECT_EQ(layer.entities[1], c.get());
    c.reset();
    a.reset();
    EXPECT_EQ(layer.entities.Count(), 0);

    // A bare list, apart from any layer: detaching an absent entity does nothing, and Add reports
    // success.
    TGeomEntitiesArray list;
    TLineEntity x(0, 0, 0, 1, 0, 0);
    list.Detach(&x);  // not in the list: nothing
    EXPECT_TRUE(list.Add(&x));
    EXPECT_EQ(list.Count(), 1);
}

// A face's clone is a new face that the caller may delete.
TEST(Entity, FaceCloneIsANewFace)
{
    TLayer layer;
    TFaceEntity face(TPointEx(0, 0, 0), TPointEx(1, 0, 0), TPointEx(1, 1, 0), TPointEx(0, 1, 0));
    Place(face, layer);
    {
        const auto copy = face.Clone(nullptr);
        // The clone must be another object, because the returned smart pointer deletes it at the
        // end of the block; handing back the face itself would destroy a local variable.
        ASSERT_NE(copy.get(), &face);
        EXPECT_TRUE(copy->IsEqual(&face));
        EXPECT_EQ(copy->GetType(), TGeomEntity::TypeFace);
        EXPECT_EQ(layer.entities.Count(), 2);
    }
    EXPECT_EQ(layer.entities.Count(), 1);
    EXPECT_TRUE(OnLayer(layer, &face));
    // The corners run counterclockwise seen from above, which gives a normal along +z.
    EXPECT_TRUE(Near(face.normal, TPointEx(0, 0, 1)));

    face.Reverse();  // faces have no direction
    // The start is the second corner passed to the constructor, not the first.
    EXPECT_TRUE(Near(face.start, TPointEx(1, 0, 0)));
}

TEST(Entity, TypesAndEquality)
{
    const TLineEntity line(0, 0, 0, 10, 0, 0);
    // Differs by 0.001 in x and y and by 3 in z: the tolerance includes its limit, and height is
    // not compared.
    const TLineEntity sameLine(0.001, 0, 3, 10, 0.001, 0);
    const TLineEntity reversedLine(10, 0, 0, 0, 0, 0);
    const TArcEntity arc(TPointEx(10, 0, 0), TPointEx(0, 10, 0), TPointEx(0, 0, 0), -1, 3);
    const TArcEntity sameArc(TPointEx(10, 0, 0), TPointEx(0, 10, 0), TPointEx(0, 0, 0), -1, 3);
    const TArcEntity otherDir(TPointEx(10, 0, 0), TPointEx(0, 10, 0), TPointEx(0, 0, 0), 1, 3);
    const TArcEntity circle(TPointEx(0, 0, 0), 10, 3);
    const TArcEntity sameCircle(TPointEx(0, 0, 0), 10, 3);
    const TFaceEntity face(TPointEx(0, 0, 0), TPointEx(1, 0, 0), TPointEx(1, 1, 0), TPointEx(0, 1, 0));
    const TFaceEntity higherFace(TPointEx(0, 0, 2), TPointEx(1, 0, 2), TPointEx(1, 1, 2), TPointEx(0, 1, 2));
    // The same four corners listed one step further on; corners are compared in order, so this
    // face counts as different.
    const TFaceEntity turnedFace(TPointEx(1, 0, 0), TPointEx(1, 1, 0), TPointEx(0, 1, 0), TPointEx(0, 0, 0));

    // The type numbers are spelled out, so renumbering the constants makes the test fail.
    EXPECT_EQ(line.GetType(), 0);
    EXPECT_EQ(arc.GetType(), 1);
    EXPECT_EQ(circle.GetType(), 2);
    EXPECT_EQ(face.GetType(), 4);

    // References keep the entities from being copied or sliced to their base.
    struct Case {
        const TGeomEntity& a;
        const TGeomEntity& b;
        bool equal;
        const char* what;
    } cases[] = {
        {line, sameLine, true, "lines within the tolerance"},
        {line, reversedLine, false, "a line and the same line reversed"},
        {line, arc, false, "a line and an arc"},
        {arc, sameArc, true, "equal arcs"},
        {arc, otherDir, false, "arcs of opposite direction"},
        {circle, sameCircle, false, "equal circles (type 2 is not an arc)"},
        {face, higherFace, true, "faces apart in z only"},
        {face, turnedFace, false, "faces listed from another corner"},
        {face, line, false, "a face and a line"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a.IsEqual(&c.b), c.equal) << c.what;
    EXPECT_FALSE(line.IsEqual(nullptr));
}

TEST(Entity, LimitsWidenOutwardsByFivePercent)
{
    struct Case {
        const char* what;
        std::unique_ptr<TGeomEntity> entity;
        double minX, minY, maxX, maxY;
    };
    // Each bound moves outwards by 5% of its own absolute value, not of the entity's size: -10
    // becomes -10.5, 4 becomes 3.8 and 20 becomes 21. The circle spans 90 to 110 and gets 85.5 to
    // 115.5, while a bound at 0, as in the quarter arc, gets no margin.
    Case cases[] = {
        {"line", std::make_unique<TLineEntity>(-10, 4, 0, 20, 8, 0), -10.5, 3.8, 21, 8.4},
        {"line below zero", std::make_unique<TLineEntity>(-20, -8, 0, -10, -4, 0), -21, -8.4, -9.5, -3.8},
        {"circle", std::make_unique<TArcEntity>(TPointEx(100, 100, 0), 10, 3), 85.5, 85.5, 115.5, 115.5},
        {"quarter arc", std::make_unique<TArcEntity>(TPointEx(10, 0, 0), TPointEx(0, 10, 0), TPointEx(0, 0, 0), -1, 3),
         0, 0, 10.5, 10.5},
    };
    for (auto& c : cases) {
        TExtents limits;
        // Marker values for z, to show that GetLimits leaves it as it was.
        limits.minZ = 1;
        limits.maxZ = 2;
        c.entity->GetLimits(limits);
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(limits.minX, c.minX);
        EXPECT_DOUBLE_EQ(limits.minY, c.minY);
        EXPECT_DOUBLE_EQ(limits.maxX, c.maxX);
        EXPECT_DOUBLE_EQ(limits.maxY, c.maxY);
        EXPECT_EQ(limits.minZ, 1);  // z untouched
        EXPECT_EQ(limits.maxZ, 2);
    }

    // Limits only grow.
    TExtents limits;
    // The first line gives x from 0 to 1.05, the second 4.75 to 6.3. The union keeps the minimum 0
    // and takes the maximum 6.3.
    TLineEntity(0, 0, 0, 1, 1, 0).GetLimits(limits);
    TLineEntity(5, 5, 0, 6, 6, 0).GetLimits(limits);
    EXPECT_DOUBLE_EQ(limits.minX, 0);
    EXPECT_DOUBLE_EQ(limits.maxY, 6.3);

    // Faces add nothing.
    TExtents empty;
    TFaceEntity(TPointEx(0, 0, 0), TPointEx(1, 0, 0), TPointEx(1, 1, 0), TPointEx(0, 1, 0)).GetLimits(empty);
    // Compared with a fresh TExtents, so the test does not depend on what the starting values are.
    EXPECT_EQ(empty.minX, TExtents().minX);
    EXPECT_EQ(empty.maxY, TExtents().maxY);
}
