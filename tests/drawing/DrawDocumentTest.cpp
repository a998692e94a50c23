// The drawing document: the new drawing, look-ups by name, adding entities
// to layers, deleting entities, the modified mark and the order of release.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/FaceEntity.h"
#include "geometry/LineEntity.h"
#include "tasks/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Compares addresses, not geometry: a copied line with the same ends does not count as listed.
// That is what the tests need, since they ask whether one particular object was linked or
// unlinked.
bool Lists(const TGeomEntitiesArray& list, const TGeomEntity* entity)
{
    return std::find(list.begin(), list.end(), entity) != list.end();
}

// The drawing takes ownership, so the returned pointer holds until the entity is deleted or the
// drawing goes. The cast relies on AddEntity handing back the object it was given. Without a layer
// the line is entered in the drawing alone; with one, the layer is marked dirty as well.
TLineEntity* AddLine(TDrawDocument& doc, double x1, double y1, double x2, double y2, TLayer* layer = nullptr)
{
    return static_cast<TLineEntity*>(doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), layer, true));
}

// Layers are held by unique_ptr, so the pointer returned stays good when a later push_back makes
// the vector grow. Names are not checked for duplicates, which LookupsByExactName uses to add a
// second "Default".
TLayer* AddLayer(TDrawDocument& doc, const char* name)
{
    doc.Layers.push_back(std::make_unique<TLayer>());
    doc.Layers.back()->name = name;
    return doc.Layers.back().get();
}

struct RecordingHost : TDrawingHost {
    void ModifiedChanged(bool modified) override { marks.push_back(modified); }
    std::vector<bool> marks;
};

} // namespace

TEST(DrawDocument, NewDrawingHasItsDefaults)
{
    TDrawDocument doc;
    EXPECT_TRUE(doc.IsModified());  // from construction until opened or saved
    EXPECT_FALSE(doc.Untitled);
    // The number passed ends up in the file name: 3 gives "Drawing3.qrx", checked below.
    doc.NewDrawing(3);

    ASSERT_EQ(doc.LineTypes.size(), 1u);
    EXPECT_EQ(doc.LineTypes[0]->name, "Default");
    EXPECT_EQ(doc.LineTypes[0]->description, "Default linetype");
    EXPECT_EQ(doc.LineTypes[0]->scale, 1);
    EXPECT_EQ(doc.LineTypes[0]->pattern, 0xFFFF);
    ASSERT_EQ(doc.Layers.size(), 1u);
    const TLayer& layer = *doc.Layers[0];
    EXPECT_EQ(layer.name, "Default");
    EXPECT_EQ(layer.lineTypeName, "Default");
    EXPECT_EQ(layer.stippleScale, 1);
    EXPECT_EQ(layer.stipplePattern, 0xFFFF);
    EXPECT_EQ(layer.color, 0xFFFFFFu);
    EXPECT_TRUE(layer.visible);
    EXPECT_EQ(layer.entities.Count(), 0);
    EXPECT_EQ(layer.displayList, 0u);

    EXPECT_EQ(doc.EntityCount(), 0);
    EXPECT_TRUE(doc.Tasks.empty());
    EXPECT_TRUE(doc.Untitled);
    EXPECT_EQ(doc.FileName, "Drawing3.qrx");
    EXPECT_TRUE(doc.IsModified());
    // Both ranges start as the same cube from -1 to 1, so a drawing without entities still has a
    // width, height and depth that are not zero.
    for (const TViewportRange* r : {&doc.Limits, &doc.DisplaySettings.Range}) {
        EXPECT_EQ(r->MinX, -1);
        EXPECT_EQ(r->MaxX, 1);
        EXPECT_EQ(r->MinY, -1);
        EXPECT_EQ(r->MaxY, 1);
        EXPECT_EQ(r->MinZ, -1);
        EXPECT_EQ(r->MaxZ, 1);
    }
    EXPECT_FALSE(doc.LimitsExtended);
    EXPECT_EQ(doc.DisplaySettings.ViewCount, 1);
    // Goes through every entry of Views and not just the first ViewCount of them, so a view that
    // is opened later must already hold these defaults.
    for (const TViewSettings& view : doc.DisplaySettings.Views) {
        EXPECT_EQ(view.ViewType, vtTop);
        EXPECT_TRUE(view.Axes);
        EXPECT_FALSE(view.Solid || view.Legend || view.Grid);
        EXPECT_EQ(view.GridX, 10.0);
        EXPECT_EQ(view.GridY, 10.0);
        EXPECT_EQ(view.RotationX, 0);
        EXPECT_EQ(view.RotationZ, 0);
        EXPECT_EQ(view.Scale, 1);
        EXPECT_EQ(view.ShiftX, 0);
    }
    EXPECT_EQ(doc.InitialPoint.x, 0);
    // Rapid moves clear the top of the workpiece (Z 0) by 5 mm.
    EXPECT_EQ(doc.InitialPoint.z, 5);
    EXPECT_EQ(doc.SafetyLevel, 5);
    EXPECT_EQ(doc.Units, 0);
    for (int counter : {doc.ContourCounter, doc.ProcedureCounter, doc.PocketCounter, doc.CodeBlockCounter,
                        doc.MeshTaskCounter})
        EXPECT_EQ(counter, 1);
    // Index 0 would name a real first element, so "nothing selected" has to be -1 for both
    // indexes.
    EXPECT_EQ(doc.SelectedTaskIndex, -1);
    EXPECT_EQ(doc.LocateIndex, -1);
    EXPECT_EQ(doc.Contour, nullptr);
    // The selection is itself a contour that exists as soon as the drawing is new. It points back
    // to its drawing and is not persistent, which sets it apart from the contours kept as tasks.
    ASSERT_NE(doc.Selection, nullptr);
    EXPECT_EQ(doc.Selection->name, "");
    EXPECT_EQ(doc.Selection->description, "Selection");
    EXPECT_FALSE(doc.Selection->persistent);
    EXPECT_EQ(doc.Selection->drawing, &doc);
}

TEST(DrawDocument, LookupsByExactName)
{
    TDrawDocument doc;
    doc.NewDrawing(1);
    auto dashed = std::make_unique<TLineTypeStruct>();
    dashed->name = "Dashed";
    dashed->scale = 3;
    dashed->pattern = 0x0F0F;
    doc.LineTypes.push_back(std::move(dashed));

    // The match is exact: another case, a trailing space or an empty name all fail. A failed
    // look-up still writes its outputs, giving pattern 0xFFFF and scale 1, so a caller that
    // ignores the result gets the values of the default line type.
    struct Case {
        const char* name;
        bool found;
        std::uint16_t pattern;
        std::uint8_t scale;
    } cases[] = {
        {"Default", true, 0xFFFF, 1},   {"Dashed", true, 0x0F0F, 3}, {"dashed", false, 0xFFFF, 1},
        {"Dashed ", false, 0xFFFF, 1}, {"", false, 0xFFFF, 1},
    };
    for (const Case& c : cases) {
        // Neither 0x1234 nor 9 occurs in the table, so an output that the look-up left untouched
        // would show up as a mismatch.
        std::uint16_t pattern = 0x1234;
        std::uint8_t scale = 9;
        EXPECT_EQ(doc.FindLineType(c.name, pattern, scale), c.found) << c.name;
        EXPECT_EQ(pattern, c.pattern) << c.name;
        EXPECT_EQ(scale, c.scale) << c.name;
    }
    EXPECT_EQ(doc.FindLayer("Default"), doc.Layers[0].get());
    EXPECT_EQ(doc.FindLayer("default"), nullptr);
    EXPECT_EQ(doc.FindLayer(""), nullptr);
    TLayer* second = AddLayer(doc, "Default");
    EXPECT_NE(doc.FindLayer("Default"), second);  // the first of that name
}

// A copy joins its source's layer; adding it to another layer moves it.
TEST(DrawDocument, AddingToAnotherLayerMovesTheEntity)
{
    for (bool mark : {false, true}) {
        SCOPED_TRACE(mark);
        TDrawDocument doc;
        TLayer* a = AddLayer(doc, "A");
        TLayer* b = AddLayer(doc, "B");
        TLineEntity* source = AddLine(doc, 0, 0, 1, 0, a);
        // Adding the source has marked layer A. Both flags are cleared so that what is checked
        // below comes from the second AddEntity alone.
        a->dirty = b->dirty = false;

        auto copy = std::make_unique<TLineEntity>(*source);
        TGeomEntity* added = doc.AddEntity(std::move(copy), b, mark);
        EXPECT_FALSE(Lists(a->entities, added));
        EXPECT_TRUE(Lists(b->entities, added));
        EXPECT_EQ(added->layer, b);
        // The layer that loses the entity is marked dirty whatever the flag says, while the
        // receiving layer follows the flag. With mark false, A ends dirty and B does not.
        EXPECT_TRUE(a->dirty);
        EXPECT_EQ(b->dirty, mark);
        EXPECT_EQ(doc.EntityCount(), 2);
        EXPECT_EQ(doc.Entity(1), added);
        // Two entities have the indexes 0 and 1; an index equal to the count gives null instead of
        // reading past the end.
        EXPECT_EQ(doc.Entity(2), nullptr);
    }
}

TEST(DrawDocument, EntityWithoutLayerIsInTheDrawingOnly)
{
    TDrawDocument doc;
    doc.NewDrawing(1);
    TLineEntity* line = AddLine(doc, 0, 0, 5, 5);
    // Set on the first line so that the check of the second one shows that being selected does not
    // spread to an entity added later at the same point.
    line->selected = 1;
    TGeomEntity* again = doc.AddEntity(std::make_unique<TLineEntity>(5, 5, 0, 9, 9, 0), nullptr, true);
    EXPECT_EQ(line->layer, nullptr);
    EXPECT_EQ(doc.Layers[0]->entities.Count(), 0);
    EXPECT_FALSE(doc.Layers[0]->dirty);
    EXPECT_EQ(again->selected, 0);
    ASSERT_NE(doc.FindVertex(TPointEx(5, 5, 0)), nullptr);
    // The vertex tree works without layers: both lines end at (5, 5), so they share one vertex
    // that lists two entities.
    EXPECT_EQ(doc.FindVertex(TPointEx(5, 5, 0))->entities.Count(), 2);
    EXPECT_EQ(doc.AddEntity(nullptr, nullptr, false), nullptr);
}

TEST(DrawDocument, EndsMeetWithinTheTolerance)
{
    // The z is left out of the comparison, so ends 7 apart in height still meet. In the plane
    // 0.001 on both axes is accepted, about 0.0014 in a straight line, while 0.0015 along a single
    // axis is refused.
    struct Case {
        const char* what;
        TPointEx end;
        bool shared;
    } cases[] = {
        {"same point", {10, 0, 0}, true},
        {"0.0005 off in x and y", {10.0005, 0.0005, 0}, true},
        {"only z differs", {10, 0, 7}, true},
        {"0.001 off", {10.001, -0.001, 0}, true},
        {"0.0015 off in x", {10.0015, 0, 0}, false},
        {"0.0015 off in y", {10, -0.0015, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDrawDocument doc;
        TLineEntity* first = AddLine(doc, 0, 0, 10, 0);
        auto* second =
            doc.AddEntity(std::make_unique<TLineEntity>(c.end, TPointEx(20, 5, 0)), nullptr, false);
        const TVertex* atFirst = doc.FindVertex(first->end);
        const TVertex* atSecond = doc.FindVertex(c.end);
        ASSERT_NE(atFirst, nullptr);
        ASSERT_NE(atSecond, nullptr);
        EXPECT_EQ(atFirst == atSecond, c.shared);
        EXPECT_EQ(Lists(atFirst->entities, second), c.shared);
        // Two lines have four ends. When the middle ones meet, the vertices are (0, 0), the shared
        // one and (20, 5), which makes 3; otherwise each end has its own, which makes 4.
        EXPECT_EQ(doc.VertexTree().Count(), c.shared ? 3 : 4);
    }
}

// A reader's entities come with a tree of their ends built beside the
// reading: an empty drawing takes that tree over, a drawing that holds
// entered entities already enters the new ends itself, so that they meet the
// old ones. Either way the entities join their layers, marked.
TEST(DrawDocument, ReaderEntitiesWithTheirOwnTree)
{
    for (const bool holdsOne : {false, true}) {
        SCOPED_TRACE(holdsOne ? "drawing holds a line" : "empty drawing");
        TDrawDocument doc;
        TLayer* layer = AddLayer(doc, "Cut");
        // This line is given no layer, so the layer's count below is 2 in both runs. In the empty
        // run the pointer is null, which no vertex lists.
        TLineEntity* old = holdsOne ? AddLine(doc, -10, 0, 0, 0) : nullptr;
        layer->dirty = false;
        std::vector<TLayeredEntity> made;
        made.push_back({std::make_unique<TLineEntity>(0, 0, 0, 10, 0, 0), layer});
        made.push_back({std::make_unique<TLineEntity>(10, 0, 0, 10, 10, 0), layer});
        // Taken before AddEntities, because the drawing becomes the owner and the pointers in the
        // vector cannot be relied on afterwards.
        const TGeomEntity* first = made[0].entity.get();
        TVertexTree ends;
        // The tree refers to the entities by plain pointer, so they must be the same objects that
        // are handed over with it, not copies.
        for (const auto& entity : made) ends.AddEntity(entity.entity.get());
        doc.AddEntities(made, ends);

        EXPECT_EQ(doc.EntityCount(), holdsOne ? 3 : 2);
        EXPECT_EQ(layer->entities.Count(), 2);
        EXPECT_EQ(first->layer, layer);
        EXPECT_TRUE(layer->dirty);
        const TVertex* atOrigin = doc.FindVertex(TPointEx(0, 0, 0));
        ASSERT_NE(atOrigin, nullptr);
        EXPECT_EQ(atOrigin->entities.Count(), holdsOne ? 2 : 1);
        EXPECT_EQ(Lists(atOrigin->entities, old), holdsOne);
        // The new lines have the ends (0, 0), (10, 0) and (10, 10), which makes 3. The old line
        // adds (-10, 0) and shares (0, 0), which makes 4; a count of 5 would mean the old and new
        // ends had not met.
        EXPECT_EQ(doc.VertexTree().Count(), holdsOne ? 4 : 3);
        ASSERT_NE(doc.FindVertex(TPointEx(10, 0, 0)), nullptr);
        EXPECT_EQ(doc.FindVertex(TPointEx(10, 0, 0))->entities.Count(), 2);
    }
}

TEST(DrawDocument, FullCircleIsListedTwiceAtItsVertex)
{
    TDrawDocument doc;
    TGeomEntity* circle = doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(0, 0, 0), 5, 3), nullptr, false);
    const TVertex* vertex = doc.FindVertex(TPointEx(5, 0, 0));
    ASSERT_NE(vertex, nullptr);
    // The circle starts and ends at (5, 0), and each end is entered separately. Code that follows
    // a chain from vertex to vertex must therefore expect the same entity twice in one list.
    ASSERT_EQ(vertex->entities.Count(), 2);
    EXPECT_EQ(vertex->entities[0], circle);
    EXPECT_EQ(vertex->entities[1], circle);
}

TEST(DrawDocument, DeletingKeepsEntitiesInUse)
{
    TDrawDocument doc;
    doc.NewDrawing(1);
    TLayer* layer = doc.Layers[0].get();
    TLineEntity* a = AddLine(doc, 0, 0, 10, 0, layer);
    TLineEntity* b = AddLine(doc, 10, 0, 10, 10, layer);
    TLineEntity* c = AddLine(doc, 10, 10, 0, 10, layer);
    auto contour = std::make_unique<TContour>("Contour1", "", nullptr, &doc);
    contour->AppendEntity(b);
    // Registering is what makes the contour count as a user of b, and that protects b from
    // deletion. Being in the selection gives no such protection, as a and c show below.
    contour->RegisterEntities();
    doc.Tasks.push_back(std::move(contour));
    for (TGeomEntity* e : {a, b, c}) doc.Selection->AddEntity(e, false, true, true);
    doc.CandidateEntity = c;
    layer->dirty = false;

    // A copy of the selection's elements, because DeleteEntities takes the deleted ones out of the
    // selection while it works through the set.
    std::vector<TGeomEntity*> set(doc.Selection->Elements().begin(), doc.Selection->Elements().end());
    // Returns how many were really deleted: of the three passed, b is skipped because the contour
    // uses it.
    EXPECT_EQ(doc.DeleteEntities(set), 2);
    EXPECT_EQ(doc.EntityCount(), 1);
    EXPECT_EQ(doc.Entity(0), b);
    EXPECT_EQ(layer->entities.Count(), 1);
    EXPECT_TRUE(layer->dirty);
    EXPECT_EQ(doc.Selection->GetElementCount(), 1);
    EXPECT_EQ(doc.Selection->GetElement(0), b);
    // The candidate was c, which no longer exists; a pointer left in place would dangle.
    EXPECT_EQ(doc.CandidateEntity, nullptr);
    // Nothing of the deleted entities is left at their ends.
    EXPECT_EQ(doc.FindVertex(TPointEx(0, 0, 0)), nullptr);
    EXPECT_EQ(doc.FindVertex(TPointEx(0, 10, 0)), nullptr);
    ASSERT_NE(doc.FindVertex(TPointEx(10, 10, 0)), nullptr);
    // Lines b and c met here, so the vertex stays for b with one entry. The two vertices above had
    // no other entity and are gone.
    EXPECT_EQ(doc.FindVertex(TPointEx(10, 10, 0))->entities.Count(), 1);

    EXPECT_FALSE(doc.DeleteEntity(b));
    doc.Tasks.clear();  // the contour gives its entity back
    EXPECT_EQ(b->useCount, 0);
    EXPECT_TRUE(doc.DeleteEntity(b));
    EXPECT_EQ(doc.EntityCount(), 0);
    EXPECT_EQ(doc.VertexTree().Count(), 0);

    // An entity of another drawing is not ours to delete.
    TDrawDocument other;
    TLineEntity* foreign = AddLine(other, 0, 0, 1, 1);
    EXPECT_FALSE(doc.DeleteEntity(foreign));
    EXPECT_EQ(other.EntityCount(), 1);
    EXPECT_FALSE(doc.DeleteEntity(nullptr));
}

TEST(DrawDocument, DeletingAFaceTakesItOffItsMesh)
{
    TDrawDocument doc;
    doc.Meshes.push_back(std::make_unique<TMesh>());
    TMesh* mesh = doc.Meshes[0].get();
    auto face = std::make_unique<TFaceEntity>(TPointEx(0, 0, 0), TPointEx(1, 0, 0), TPointEx(1, 1, 0),
                                              TPointEx(0, 1, 0));
    // The link runs both ways: the face names its mesh and the mesh lists the face. The mesh
    // outlives the face, so deletion must clear the mesh's side or its list would keep a dangling
    // pointer.
    face->mesh = mesh;
    TGeomEntity* added = doc.AddEntity(std::move(face), nullptr, false);
    mesh->faces.Add(added);
    EXPECT_EQ(doc.VertexTree().Count(), 0);  // faces do not chain
    EXPECT_TRUE(doc.DeleteEntity(added));
    EXPECT_EQ(mesh->faces.Count(), 0);
}

TEST(DrawDocument, MovedEndsAreReentered)
{
    TDrawDocument doc;
    TLineEntity* line = AddLine(doc, 0, 0, 10, 0);
    line->SetEndPoint(TPointEx(20, 0, 0));
    // Has to follow any change of an end. It finds the line's old entry without being told the old
    // point, drops the vertex at (10, 0) once it is empty, and enters the line at (20, 0).
    doc.UpdateEntityEnds(line);
    EXPECT_EQ(doc.FindVertex(TPointEx(10, 0, 0)), nullptr);
    ASSERT_NE(doc.FindVertex(TPointEx(20, 0, 0)), nullptr);
    EXPECT_EQ(doc.FindVertex(TPointEx(20, 0, 0))->entities[0], line);
}

TEST(DrawDocument, ModifiedMarkReachesTheHost)
{
    TDrawDocument doc;
    RecordingHost host;
    doc.SetHost(&host);
    doc.SetModified(false);
    EXPECT_FALSE(doc.IsModified());
    doc.SetModified(true);
    EXPECT_TRUE(doc.IsModified());
    // Two calls give two entries in order, so attaching the host reports nothing by itself,
    // although the drawing was already marked modified by then.
    EXPECT_EQ(host.marks, (std::vector<bool>{false, true}));
}

TEST(DrawDocument, SavedLimitsExchange)
{
    TDrawDocument doc;
    doc.Limits = {0, 10, 0, 5, 0, 1};
    doc.SavedLimits = {-3, 3, -2, 2, -1, 1};
    doc.ExchangeSavedLimits();
    EXPECT_EQ(doc.Limits, (TViewportRange{-3, 3, -2, 2, -1, 1}));
    EXPECT_EQ(doc.SavedLimits, (TViewportRange{0, 10, 0, 5, 0, 1}));
}

namespace {

// Notes, when destroyed, whether its layer still lists it, and whether the
// tasks of the drawing were released before it.
struct ProbeLine : TLineEntity {
    // Keeps its own pointer to the layer, so the destructor can look into the layer's list even
    // after the entity has been taken off it. The layer and the log must both still exist at that
    // moment.
    ProbeLine(TLayer* home, std::vector<std::string>* log) : TLineEntity(0, 0, 0, 1, 0, 0), home(home), log(log) {}
    ~ProbeLine() override { log->push_back(Lists(home->entities, this) ? "entity still listed" : "entity"); }
    TLayer* home;
    std::vector<std::string>* log;
};

struct ProbeTask : TTask {
    ProbeTask(TGeomEntity* used, std::vector<std::string>* log) : TTask("Probe", ""), used(used), log(log)
    {
        kind = KindProcedure;
        // Counts as one use of the entity, which the destructor has to give back.
        used->AddOwner(this, false, 0);
    }
    void Translate(TNcOutput&, int&, int) override {}
    ~ProbeTask() override
    {
        // The entity it uses is still whole and on its layer.
        log->push_back(used->layer && Lists(used->layer->entities, used) ? "task" : "task after its entity");
        // Undoes the constructor in two steps: RemoveOwner drops the link, and the use count is
        // lowered by hand.
        used->RemoveOwner(this);
        --used->useCount;
    }
    TGeomEntity* used;
    std::vector<std::string>* log;
};

} // namespace

TEST(DrawDocument, ReleasesTasksBeforeEntitiesAndEntitiesBeforeLayers)
{
    // Declared outside the inner block so that it outlives the drawing, whose destruction at the
    // end of that block writes the entries.
    std::vector<std::string> log;
    {
        TDrawDocument doc;
        doc.NewDrawing(1);
        TLayer* layer = doc.Layers[0].get();
        TGeomEntity* probe = doc.AddEntity(std::make_unique<ProbeLine>(layer, &log), layer, true);
        doc.AddEntity(std::make_unique<ProbeLine>(layer, &log), layer, true);
        doc.Tasks.push_back(std::make_unique<ProbeTask>(probe, &log));
        auto contour = std::make_unique<TContour>("Contour1", "", nullptr, &doc);
        contour->AppendEntity(probe);
        contour->RegisterEntities();
        doc.Tasks.push_back(std::move(contour));
        // One use comes from the probe task and one from the contour. The second ProbeLine has
        // none, so both a used and an unused entity are released.
        EXPECT_EQ(probe->useCount, 2);
    }
    // The contour logs nothing, hence one "task" for two tasks. Plain "entity" means that each
    // line was already off its layer's list when destroyed, and that the layer was still there to
    // be asked.
    EXPECT_EQ(log, (std::vector<std::string>{"task", "entity", "entity"}));
}

// A drawing is one drawing to the programs it writes into whatever its file
// is called: a new drawing has an identity of its own, which a rename (Save
// As) keeps; one read from a file that keeps none is known by its file's
// path, however that path is written, until it takes another name.
TEST(DrawDocument, ADrawingKeepsItsIdentityWhateverItsFileIsCalled)
{
    TDrawDocument first, second;
    first.NewDrawing(1);
    second.NewDrawing(1);
    EXPECT_TRUE(IsDrawingIdentity(first.Identity()));
    EXPECT_NE(first.Identity(), second.Identity());
    const std::string made = first.Identity();
    first.Rename("/parts/Plate.qrx");
    first.Rename("/other/Part.qrx");
    EXPECT_EQ(first.Identity(), made);

    TDrawDocument read;
    read.FileName = "/d1/Plate.qrx";
    // FileName is set directly, without NewDrawing, so the identity is derived from the path. The
    // value is kept for comparison with the other spellings and with the identity after a rename.
    const std::string byPath = read.Identity();
    EXPECT_TRUE(IsDrawingIdentity(byPath));
    for (const char* same : {"/d1/Plate.qrx", "/d1/../d1/Plate.qrx", "/d1/./Plate.qrx"}) {
        TDrawDocument again;
        again.FileName = same;
        EXPECT_EQ(again.Identity(), byPath) << same;
    }
    // Folder, upper or lower case and extension all count: a difference in any one of them gives
    // another identity.
    for (const char* another : {"/d2/Plate.qrx", "/d1/PLATE.QRX", "/d1/Plate.dxf"}) {
        TDrawDocument other;
        other.FileName = another;
        EXPECT_NE(other.Identity(), byPath) << another;
    }
    read.Rename("/d3/New.qrx");
    // The rename does not derive the identity again from the new path; TakeNewIdentity is what
    // replaces it.
    EXPECT_EQ(read.Identity(), byPath);
    read.TakeNewIdentity();
    EXPECT_NE(read.Identity(), byPath);
    EXPECT_TRUE(IsDrawingIdentity(read.Identity()));

    // An identity is exactly sixteen hexadecimal digits in either case. Fifteen or seventeen
    // digits, a letter beyond F, a leading space in place of a digit and an empty text are
    // refused.
    const std::pair<const char*, bool> texts[] = {{"3F09A6C2D41E7B58", true}, {"3f09a6c2d41e7b58", true},
                                                  {"3F09A6C2D41E7B5", false}, {"3F09A6C2D41E7B580", false},
                                                  {"3F09A6C2D41E7B5G", false}, {" 3F09A6C2D41E7B5", false},
                                                  {"", false}};
    for (const auto& [text, identity] : texts) EXPECT_EQ(IsDrawingIdentity(text), identity) << text;
}
