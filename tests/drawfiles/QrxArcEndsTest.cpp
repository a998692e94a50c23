// Arcs and circles through the native drawing file: a drawing read from the
// file it was saved to holds the arcs it held, however short, and its
// circles start where they started and run the way they ran; files written
// before read as they always did.
#include "QrxTestDrawing.h"

#include "drawfiles/QrxWriter.h"
#include "tests/support/ElementDifference.h"

#include <cmath>
#include <functional>

using namespace qrxtest;
using testsupport::TempDir;

namespace {

std::unique_ptr<TGeomEntity> Dxf(double cx, double cy, double r, double fromDeg, double toDeg)
{
    return std::make_unique<TArcEntity>(cx, cy, 0.0, r, fromDeg, toDeg, -1, TArcObject::PlaneXY, true, false);
}

} // namespace

TEST(QrxArcEnds, ADrawingReadFromItsFileHoldsTheArcsAndCirclesItHeld)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TGeomEntity>()> make;
    };
    const Case cases[] = {
        {"a DXF arc of radius 0.5 over 0.05 degrees", [] { return Dxf(10, 10, 0.5, 0, 0.05); }},
        {"the same arc ending at 0 degrees", [] { return Dxf(10, 10, 0.5, 359.95, 0); }},
        {"an arc of 359.95 degrees (run clockwise)", [] { return Dxf(10, 10, 0.5, 0.05, 0); }},
        {"a quarter circle", [] { return Dxf(-4, 2, 6, 90, 180); }},
        {"a circle", [] { return std::make_unique<TArcEntity>(TPointEx(10.123456, 20.654321, 0), 4.321, 3); }},
        {"a circle started at 37 degrees",
         [] {
             return std::make_unique<TArcEntity>(TPointEx(4.321 * std::cos(37 * Pi / 180) + 10.123456,
                                                          4.321 * std::sin(37 * Pi / 180) + 20.654321, 0),
                                                 TPointEx(10.123456, 20.654321, 0), 4.321, TwoPi,
                                                 TArcObject::Counterclockwise, true);
         }},
        {"a circle run clockwise from one radian",
         [] {
             return std::make_unique<TArcEntity>(TPointEx(-3 + 2.5 * std::cos(1.0), 7 + 2.5 * std::sin(1.0), 0),
                                                 TPointEx(-3, 7, 0), 2.5, TwoPi, TArcObject::Clockwise, true);
         }},
        {"a circle in the plane of X and Z",
         [] {
             return std::make_unique<TArcEntity>(TPointEx(6, 0, 2), TPointEx(6, 0, 2), TPointEx(4, 0, 2),
                                                 TArcObject::Clockwise, TArcObject::PlaneXZ);
         }},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDrawDocument drawing;
        drawing.NewDrawing(1);
        const TGeomEntity* was = Add(drawing, c.make(), "0");
        TDrawDocument again;
        ASSERT_EQ(ReadInto(again, dir.Write("arc.qrx", FormatQrxDrawing(drawing))), "");
        ASSERT_EQ(again.EntityCount(), 1);
        EXPECT_EQ(testsupport::ElementDifference(*was, *again.Entity(0)), "");
    }
}

// Ends a noise apart, as a whole turn's computed end lies off its start, are
// one point to the file: the arc is written and read as the circle it is. An
// arc whose ends meet without a turn is written as the line of no length a
// program cuts of it.
TEST(QrxArcEnds, ArcsWhoseEndsMeetAreCirclesOrLinesOfNoLength)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TGeomEntity>()> make;
        std::uint8_t read;  // the kind read back
    };
    const Case cases[] = {
        {"a DXF arc from 0 to 360 degrees round (3, 0)", [] { return Dxf(3, 0, 2, 0, 360); },
         TGeomEntity::TypeCircle},
        {"an arc of a hair's sweep",
         [] {
             return std::make_unique<TArcEntity>(TPointEx(1, 0, 0), TPointEx(0, 0, 0), 1.0, 1e-15,
                                                 TArcObject::Counterclockwise, true);
         },
         TGeomEntity::TypeLine},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDrawDocument drawing;
        drawing.NewDrawing(1);
        const auto* was = dynamic_cast<const TArcObject*>(Add(drawing, c.make(), "0"));
        TDrawDocument again;
        ASSERT_EQ(ReadInto(again, dir.Write("arc.qrx", FormatQrxDrawing(drawing))), "");
        ASSERT_EQ(again.EntityCount(), 1);
        const TGeomEntity* read = again.Entity(0);
        ASSERT_EQ(read->GetType(), c.read);
        const auto& g = dynamic_cast<const TGeomObject&>(*read);
        EXPECT_LE(Distance2D(g.start, was->start), 1e-9);
        if (const auto* circle = dynamic_cast<const TArcObject*>(read)) {
            EXPECT_LE(Distance2D(circle->centre, was->centre), 1e-9);
            EXPECT_NEAR(circle->radius, was->radius, 1e-9);
            EXPECT_EQ(circle->IsClockwise(), was->IsClockwise());
        } else {
            EXPECT_LE(Distance2D(g.end, was->end), 1e-9);
        }
    }
}

// Files of earlier saves: an arc whose ends are written as one point is a
// full circle starting there, the circle element one starting at angle 0,
// and an arc whose ends lie a hair apart the arc between them.
TEST(QrxArcEnds, FilesWrittenBeforeReadAsWritten)
{
    const std::string text =
        "<?xml version=\"1.0\"?>\n<body>\n<entities>\n"
        "<entity type=\"arc\">\n<p1 x=\"10.5\" y=\"10\" z=\"0\"/>\n<p2 x=\"10.4999999809615\" y=\"10.0004363323\" "
        "z=\"0\"/>\n<p0 x=\"10\" y=\"10\" z=\"0\"/>\n<dir>-1</dir>\n<plane>3</plane>\n</entity>\n"
        "<entity type=\"arc\">\n<p1 x=\"0\" y=\"-5\" z=\"0\"/>\n<p2 x=\"0\" y=\"-5\" z=\"0\"/>\n"
        "<p0 x=\"0\" y=\"0\" z=\"0\"/>\n<dir>1</dir>\n<plane>3</plane>\n</entity>\n"
        "<entity type=\"circle\">\n<p0 x=\"5\" y=\"5\" z=\"0\"/>\n<rad>2.5</rad>\n</entity>\n"
        "</entities>\n</body>\n";
    TempDir dir;
    TDrawDocument drawing;
    ASSERT_EQ(ReadInto(drawing, dir.Write("old.qrx", text)), "");
    ASSERT_EQ(drawing.EntityCount(), 3);

    const auto& sliver = dynamic_cast<const TArcObject&>(*drawing.Entity(0));
    EXPECT_EQ(drawing.Entity(0)->GetType(), TGeomEntity::TypeArc);
    EXPECT_NEAR(std::fabs(sliver.sweep), 0.05 * Pi / 180, 1e-9);
    EXPECT_NEAR(sliver.length, 0.5 * 0.05 * Pi / 180, 1e-9);
    EXPECT_FALSE(sliver.IsClockwise());

    const auto& hole = dynamic_cast<const TArcObject&>(*drawing.Entity(1));
    EXPECT_EQ(drawing.Entity(1)->GetType(), TGeomEntity::TypeCircle);
    EXPECT_LE(Distance2D(hole.start, TPointEx(0, -5, 0)), 1e-12);
    EXPECT_NEAR(hole.radius, 5, 1e-12);
    EXPECT_TRUE(hole.IsClockwise());

    const auto& circle = dynamic_cast<const TArcObject&>(*drawing.Entity(2));
    EXPECT_EQ(drawing.Entity(2)->GetType(), TGeomEntity::TypeCircle);
    EXPECT_LE(Distance2D(circle.start, TPointEx(7.5, 5, 0)), 1e-12);
    EXPECT_FALSE(circle.IsClockwise());
}
