// The transformation command's work on the drawing: the copies, their
// layers, the limits, and the new contour it may make.
#include "contour/Contour.h"
#include "contour/ContourTransformation.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs TransformContour on a small picked chain and checks what it leaves in the drawing. The
// fixture builds a drawing with two layers, the tests pick entities into doc.Selection, and Run
// hands that selection and a TTransform to the call. Copies are appended behind the existing
// entities, so a count taken before the run tells them from their sources. The result reports the
// copies, the contour made of them, or that the contour was refused. The enumerators are assigned
// to TTransform::Type as plain numbers, so their order matters.
enum { Rotate, Scale, Offset, Shift, Mirror };

struct Transformation : testing::Test {
    // Starts from limits of x 0 to 20 and y 0 to 10, so a test can tell which sides a run has
    // widened.
    Transformation()
    {
        doc.NewDrawing(1);
        doc.Layers.push_back(std::make_unique<TLayer>());
        other = doc.Layers.back().get();
        other->name = "Other";
        doc.Limits = {0, 20, 0, 10, 0, 0};
    }
    TGeomEntity* Line(double x1, double y1, double x2, double y2, double z = 0)
    {
        return doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, z, x2, y2, z), doc.Layers[0].get(), true);
    }
    // An open chain: a line, a counterclockwise quarter arc, a line stored
    // backwards; picked into the selection.
    void PickChain()
    {
        chain = {Line(0, 0, 10, 0, 5),
                 doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(10, 0, 5), TPointEx(15, 5, 5), TPointEx(10, 5, 5),
                                                            TArcObject::Counterclockwise, TArcObject::PlaneXY),
                               doc.Layers[0].get(), true),
                 Line(15, 15, 15, 5, 5)};
        for (TGeomEntity* e : chain) doc.Selection->AddEntity(e, false, true, true);
    }
    // The 7 is the tool number, which a new contour gives back from GetToolNumber.
    TTransformResult Run(TTransform s) { return TransformContour(*doc.Selection, s, doc, nullptr, 7); }
    // The entities added after the first n.
    std::vector<const TGeomObject*> Added(int n) const
    {
        std::vector<const TGeomObject*> added;
        for (int i = n; i < doc.EntityCount(); ++i) added.push_back(dynamic_cast<const TGeomObject*>(doc.Entity(i)));
        return added;
    }
    static bool Near(const TPointEx& p, double x, double y, double z = 0)
    {
        return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && std::fabs(p.z - z) < 1e-9;
    }

    TDrawDocument doc;
    // Points into doc.Layers, which owns the layer.
    TLayer* other = nullptr;
    // The sources in picking order, owned by the drawing; kept so that a test can check them after
    // the run.
    std::vector<TGeomEntity*> chain;
    testsupport::MessageScript messages;
};

TEST_F(Transformation, CopiesOfEachKind)
{
    // Picked once for all cases: the selection goes on holding the sources, so each case
    // transforms the same chain although the drawing grows by three entities a run.
    PickChain();
    struct Case {
        const char* what;
        TTransform settings;
        // The first line's ends, the arc's centre and the third line's end
        // (as stored), with their z.
        double x1, y1, x2, y2, cx, cy, x3, y3, z;
        int8_t arcDir;
    };
    // Starts each case from default settings with no contour asked for, so a case names just the
    // fields it changes.
    auto make = [](auto edit) {
        TTransform s;
        s.NewContour = false;
        edit(s);
        return s;
    };
    // Worked for the far end (15, 15): scaling by 2 about (10, 0) gives 10 + 2 * 5 = 20 and 2 * 15
    // = 30; mirroring both ways about (1, 1) gives 2 - 15 = -13 twice. Two reflections make a half
    // turn, so the arc keeps its direction, while a single one reverses it. Rotation and shift
    // keep z at 5; scale and mirror put it at 0.
    const Case cases[] = {
        {"rotate 90 about the origin: (x, y) to (y, -x)", make([](TTransform& s) { s.Type = Rotate, s.Angle = 90; }),
         0, 0, 0, -10, 5, -10, 15, -15, 5, TArcObject::Counterclockwise},
        {"scale 2 about (10, 0): z to 0",
         make([](TTransform& s) { s.Type = Scale, s.ScaleFactor = 2, s.BasePointX = 10; }), -10, 0, 10, 0, 10, 10, 20,
         30, 0, TArcObject::Counterclockwise},
        {"shift", make([](TTransform& s) { s.Type = Shift, s.DeltaX = 1, s.DeltaY = -2; }), 1, -2, 11, -2, 11, 3, 16,
         13, 5, TArcObject::Counterclockwise},
        {"mirror in both: a point reflection through (1, 1)",
         make([](TTransform& s) { s.Type = Mirror, s.BasePointX = 1, s.BasePointY = 1, s.MirrorX = s.MirrorY = true; }),
         2, 2, -8, 2, -8, -3, -13, -13, 0, TArcObject::Counterclockwise},
        {"mirror in x only turns arcs round", make([](TTransform& s) { s.Type = Mirror, s.MirrorX = true; }), 0, 0,
         -10, 0, -10, 5, -15, 15, 0, TArcObject::Clockwise},
        {"mirror in neither: the copies lie on the originals", make([](TTransform& s) { s.Type = Mirror; }), 0, 0, 10,
         0, 10, 5, 15, 15, 0, TArcObject::Counterclockwise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = doc.EntityCount();
        const TTransformResult result = Run(c.settings);
        EXPECT_EQ(result.copies, 3);
        EXPECT_EQ(result.contour, nullptr);
        EXPECT_FALSE(result.contourRefused);
        const auto added = Added(before);
        ASSERT_EQ(added.size(), 3u);
        EXPECT_TRUE(Near(added[0]->start, c.x1, c.y1, c.z));
        EXPECT_TRUE(Near(added[0]->end, c.x2, c.y2, c.z));
        // The centre's z is compared with itself, so x and y alone decide here.
        EXPECT_TRUE(Near(added[1]->centre, c.cx, c.cy, added[1]->centre.z));
        EXPECT_EQ(dynamic_cast<const TArcObject*>(added[1])->dir, c.arcDir);
        EXPECT_NEAR(dynamic_cast<const TArcObject*>(added[1])->radius, c.settings.Type == Scale ? 10 : 5, 1e-9);
        // The third copy is stored backwards like its source, so its start is the far end of the
        // chain.
        EXPECT_TRUE(Near(added[2]->start, c.x3, c.y3, c.z));
        for (int i = before; i < doc.EntityCount(); ++i) {
            EXPECT_EQ(doc.Entity(i)->layer, doc.Layers[0].get());
            // A copy's start must also be found among the drawing's vertices, not just in the
            // entity.
            EXPECT_TRUE(doc.FindVertex(dynamic_cast<const TGeomObject*>(doc.Entity(i))->start));
        }
    }
    EXPECT_EQ(doc.ContourCounter, 1);  // no new contour was asked for
}

TEST_F(Transformation, LayersOfTheCopies)
{
    PickChain();
    struct Case {
        bool useOriginal;
        std::string name;
        // UseOriginalLayers wins over a layer name that exists, and a name that matches no layer
        // falls back to Layers[0], which is also the layer of the sources.
        TLayer* expected;
    } cases[] = {{true, "Other", doc.Layers[0].get()}, {false, "Other", other}, {false, "Nowhere", doc.Layers[0].get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTransform s;
        s.Type = Shift;
        s.NewContour = false;
        s.UseOriginalLayers = c.useOriginal;
        s.LayerName = c.name;
        const int before = doc.EntityCount();
        // Cleared for each case, since the second one sets it and the third expects it unset.
        other->dirty = false;
        Run(s);
        for (int i = before; i < doc.EntityCount(); ++i) EXPECT_EQ(doc.Entity(i)->layer, c.expected);
        EXPECT_EQ(other->dirty, c.expected == other);
    }
}

TEST_F(Transformation, LimitsTakeTheCopiesIn)
{
    PickChain();
    TTransform s;
    s.Type = Shift;
    s.DeltaX = 100;
    s.NewContour = false;
    Run(s);
    EXPECT_EQ(doc.Limits.MinX, 0);
    // The furthest copy reaches x 15 + 100 = 115, and a side that is passed moves to that
    // coordinate times 1.05, here 120.75. Sides that are not passed, such as MinX and MinY, stay
    // put.
    EXPECT_NEAR(doc.Limits.MaxX, 115 * 1.05, 1e-9);
    EXPECT_NEAR(doc.Limits.MaxY, 15 * 1.05, 1e-9);
    EXPECT_EQ(doc.Limits.MinY, 0);
    // While a task's path is shown the drawing's own limits widen too.
    doc.LimitsExtended = true;
    // Set to the starting box, so any widening found in it comes from the second run. That run
    // again shifts the original chain, whose lowest x goes from 0 to -100.
    doc.SavedLimits = {0, 20, 0, 10, 0, 0};
    s.DeltaX = -100;
    Run(s);
    EXPECT_NEAR(doc.SavedLimits.MinX, -100 * 1.05, 1e-9);
    EXPECT_NEAR(doc.Limits.MinX, -100 * 1.05, 1e-9);
}

TEST_F(Transformation, NewContourOfTheCopies)
{
    PickChain();
    TTransform s;
    s.Type = Rotate;
    s.Angle = 30;
    s.BasePointX = 3;
    s.NewContour = true;
    s.ContourName = "Contour1";
    s.ContourDescription = "Turned";
    TTransformResult result = Run(s);
    ASSERT_NE(result.contour, nullptr);
    TContour& contour = *result.contour;
    EXPECT_EQ(contour.name, "Contour1");
    EXPECT_EQ(contour.description, "Turned");
    EXPECT_EQ(contour.GetToolNumber(), 7);
    EXPECT_TRUE(contour.entitiesRegistered);
    ASSERT_EQ(contour.GetElementCount(), 3);
    // The contour counts as one user of each copy; the sources, which are merely selected, stay at
    // 0 below.
    for (const TGeomEntity* e : contour.Elements()) EXPECT_EQ(e->useCount, 1);
    // The third copy runs backwards, as its source did in the selection.
    EXPECT_EQ(contour.GetElement(2)->GetSwap(&contour), 1);
    // One up from the 1 of a new drawing, as a contour was asked for.
    EXPECT_EQ(doc.ContourCounter, 2);
    for (const TGeomEntity* e : chain) EXPECT_EQ(e->useCount, 0);
}

TEST_F(Transformation, CopiesThatDoNotConnectMakeNoContour)
{
    // Two lines apart: the selection takes them, a contour of copies cannot.
    TGeomEntity* a = Line(0, 0, 10, 0);
    TGeomEntity* b = Line(20, 0, 30, 0);
    doc.Selection->AddEntity(a, false, true, true);
    doc.Selection->AddEntity(b, false, true, true);
    TTransform s;
    s.Type = Shift;
    s.DeltaY = 5;
    s.NewContour = true;
    s.ContourName = "Contour1";
    const TTransformResult result = Run(s);
    EXPECT_TRUE(result.contourRefused);
    EXPECT_EQ(result.contour, nullptr);
    EXPECT_EQ(result.copies, 2);
    // The refusal concerns the contour alone: both copies stay in the drawing beside their two
    // sources.
    EXPECT_EQ(doc.EntityCount(), 4);
    EXPECT_EQ(doc.ContourCounter, 2);  // used up all the same
    // Entities 2 and 3 are the copies. They must carry no use count, owner or swap mark from the
    // refused contour.
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(doc.Entity(i)->useCount, 0);
        EXPECT_TRUE(doc.Entity(i)->ownerCommands.empty());
        EXPECT_EQ(doc.Entity(i)->ownSwap, 0);
    }
}

TEST_F(Transformation, OffsetIntoANewContour)
{
    // The 20 x 10 rectangle, counterclockwise, picked in order.
    for (TGeomEntity* e : {Line(0, 0, 20, 0), Line(20, 0, 20, 10), Line(20, 10, 0, 10), Line(0, 10, 0, 0)})
        doc.Selection->AddEntity(e, false, true, true);
    TTransform s;
    s.Type = Offset;
    s.OffsetValue = 1;
    // On this counterclockwise rectangle side 1 lies outside, as the limits below show: MinX
    // follows an edge at -1 and MaxY one at 11.
    s.OffsetSide = 1;
    s.NewContour = true;
    s.ContourName = "Contour3";
    s.UseOriginalLayers = false;
    s.LayerName = "Other";
    TTransformResult result = Run(s);
    ASSERT_NE(result.contour, nullptr);
    // Four more than the sides picked, which leaves one joining piece for each corner. These too
    // must be on the named layer and belong to the contour.
    EXPECT_EQ(result.copies, 8);
    EXPECT_EQ(result.contour->GetElementCount(), 8);
    for (const TGeomEntity* e : result.contour->Elements()) {
        EXPECT_EQ(e->layer, other);
        EXPECT_EQ(e->useCount, 1);
    }
    EXPECT_TRUE(result.contour->IsClosed());
    EXPECT_NEAR(doc.Limits.MinX, -1.05, 1e-9);
    EXPECT_NEAR(doc.Limits.MaxY, 11 * 1.05, 1e-9);
}

} // namespace
