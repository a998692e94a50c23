// The contour offset: corners trimmed or rounded, short lines and collapsing
// arcs dropped, loops cut out, and what the new entities belong to.
#include "contour/Contour.h"
#include "contour/OffsetChain.h"
#include "polyclip/Containment.h"
#include "polyclip/TriangleStrips.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/Extents.h"
#include "geometry/LineEntity.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Offset : testing::Test {
    Offset() { doc.NewDrawing(1); }

    TGeomEntity* Line(double x1, double y1, double x2, double y2)
    {
        return doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc.Layers[0].get(), true);
    }
    TGeomEntity* Arc(double x1, double y1, double x2, double y2, double cx, double cy, int dir)
    {
        return doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(x1, y1, 0), TPointEx(x2, y2, 0),
                                                          TPointEx(cx, cy, 0), dir, TArcObject::PlaneXY),
                             doc.Layers[0].get(), true);
    }
    // A named contour of the entities in this order.
    std::unique_ptr<TContour> Chain(const std::vector<TGeomEntity*>& entities)
    {
        auto contour = std::make_unique<TContour>("Contour1", "", nullptr, &doc);
        for (TGeomEntity* e : entities) EXPECT_TRUE(contour->AddEntity(e, false, true, true));
        return contour;
    }
    // Counterclockwise 20 x 10 with its corner at the origin; the second
    // and fourth lines stored backwards.
    std::vector<TGeomEntity*> Rectangle()
    {
        return {Line(0, 0, 20, 0), Line(20, 10, 20, 0), Line(20, 10, 0, 10), Line(0, 0, 0, 10)};
    }
    // The offset into a new unnamed contour, entities kept off the drawing.
    std::unique_ptr<TContour> Run(TContour& source, int side, double distance)
    {
        auto result = std::make_unique<TContour>("", "");
        owned = source.Offset(int8_t(side), distance, limits, &doc, result.get(), false, nullptr, false);
        return result;
    }

    static const TGeomObject& G(const TGeomEntity* e) { return *dynamic_cast<const TGeomObject*>(e); }
    static bool IsArc(const TGeomEntity* e) { return e->GetType() == TGeomEntity::TypeArc; }
    static const TArcObject& A(const TGeomEntity* e) { return *dynamic_cast<const TArcObject*>(e); }
    static bool Near(const TPointEx& p, double x, double y) { return std::hypot(p.x - x, p.y - y) < 1e-6; }

    // Each element starts where the one before ends (and the last meets
    // the first when closed), with no swaps.
    static void ExpectRuns(const TContour& c, bool closed)
    {
        const int n = c.GetElementCount();
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(c.GetElement(i)->GetSwap(&c), 0);
            if (i + 1 == n && !closed) break;
            const TGeomObject& a = G(c.GetElement(i));
            const TGeomObject& b = G(c.GetElement((i + 1) % n));
            EXPECT_TRUE(PointsEqual(a.end, b.start)) << "element " << i;
        }
    }

    TDrawDocument doc;
    TExtents limits;
    TIGeomEntitiesArray owned;
    testsupport::MessageScript messages;
};

TEST_F(Offset, RectangleOutwardsGetsCornerArcs)
{
    auto source = Chain(Rectangle());
    auto result = Run(*source, +1, 1);
    ASSERT_EQ(result->GetElementCount(), 8);
    const double lengths[] = {20, 10, 20, 10};
    const double corners[][2] = {{20, 0}, {20, 10}, {0, 10}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TGeomEntity* line = result->GetElement(2 * i);
        const TGeomEntity* arc = result->GetElement(2 * i + 1);
        ASSERT_FALSE(IsArc(line));
        EXPECT_NEAR(G(line).length, lengths[i], 1e-9);
        ASSERT_TRUE(IsArc(arc));
        EXPECT_NEAR(A(arc).radius, 1, 1e-9);
        EXPECT_TRUE(Near(A(arc).centre, corners[i][0], corners[i][1]));
        EXPECT_EQ(A(arc).dir, TArcObject::Counterclockwise);
        EXPECT_NEAR(A(arc).length, Pi / 2, 1e-6);
    }
    EXPECT_TRUE(Near(G(result->GetElement(0)).start, 0, -1));
    ExpectRuns(*result, true);
}

TEST_F(Offset, RectangleInwardsIsTrimmedAtTheCorners)
{
    auto source = Chain(Rectangle());
    auto result = Run(*source, -1, 1);
    ASSERT_EQ(result->GetElementCount(), 4);
    const double expected[][4] = {{1, 1, 19, 1}, {19, 1, 19, 9}, {19, 9, 1, 9}, {1, 9, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        const TGeomObject& g = G(result->GetElement(i));
        EXPECT_FALSE(IsArc(result->GetElement(i)));
        EXPECT_TRUE(Near(g.start, expected[i][0], expected[i][1])) << i;
        EXPECT_TRUE(Near(g.end, expected[i][2], expected[i][3])) << i;
    }
}

TEST_F(Offset, ShortLineAtAnInsideCornerDisappears)
{
    // The top right corner cut by a line of 0.57.
    auto source = Chain({Line(0, 0, 20, 0), Line(20, 0, 20, 9.6), Line(20, 9.6, 19.6, 10), Line(19.6, 10, 0, 10),
                         Line(0, 10, 0, 0)});
    auto result = Run(*source, -1, 1);
    ASSERT_EQ(result->GetElementCount(), 4);
    EXPECT_TRUE(Near(G(result->GetElement(1)).end, 19, 9));
    EXPECT_TRUE(Near(G(result->GetElement(2)).start, 19, 9));
    ExpectRuns(*result, true);

    // Outwards the same short line stays, with an arc at each of its ends.
    auto outside = Run(*source, +1, 1);
    EXPECT_EQ(outside->GetElementCount(), 10);
    ExpectRuns(*outside, true);
}

TEST_F(Offset, ArcOffsetTowardsItsCentreByItsRadiusIsRemoved)
{
    // Along y 0, round a quarter circle of radius 1 to the left, up x 11.
    auto source = Chain({Line(0, 0, 10, 0), Arc(10, 0, 11, 1, 10, 1, TArcObject::Counterclockwise), Line(11, 1, 11, 11)});
    for (double distance : {1.0, 2.0}) {
        SCOPED_TRACE(distance);
        auto result = Run(*source, -1, distance);
        ASSERT_EQ(result->GetElementCount(), 2);
        for (const TGeomEntity* e : result->Elements()) EXPECT_FALSE(IsArc(e));
        EXPECT_TRUE(Near(G(result->GetElement(0)).start, 0, distance));
        EXPECT_TRUE(Near(G(result->GetElement(0)).end, 11 - distance, distance));
        EXPECT_TRUE(Near(G(result->GetElement(1)).end, 11 - distance, 11));
    }
    // Short of the radius the arc stays, smaller.
    auto result = Run(*source, -1, 0.5);
    ASSERT_EQ(result->GetElementCount(), 3);
    EXPECT_NEAR(A(result->GetElement(1)).radius, 0.5, 1e-9);
    ExpectRuns(*result, false);
}

TEST_F(Offset, TangentLineAndArcStayAsTheyMeet)
{
    auto source = Chain({Line(0, 0, 10, 0), Arc(10, 0, 15, 5, 10, 5, TArcObject::Counterclockwise)});
    auto result = Run(*source, +1, 1);
    ASSERT_EQ(result->GetElementCount(), 2);
    EXPECT_TRUE(Near(G(result->GetElement(0)).start, 0, -1));
    EXPECT_TRUE(Near(G(result->GetElement(0)).end, 10, -1));
    EXPECT_NEAR(A(result->GetElement(1)).radius, 6, 1e-9);
    EXPECT_TRUE(Near(G(result->GetElement(1)).end, 16, 5));
    ExpectRuns(*result, false);
}

TEST_F(Offset, SingleElements)
{
    struct Case {
        const char* what;
        bool arc;
        int side;
        double distance;
        double x1, y1, x2, y2, radius;  // the line's new ends, or the arc's radius
    } cases[] = {
        {"line to the right", false, +1, 2, 0, -2, 10, -2, 0},
        {"line to the left", false, -1, 2, 0, 2, 10, 2, 0},
        {"counterclockwise arc outwards", true, +1, 1, 0, 0, 0, 0, 6},
        {"counterclockwise arc inwards", true, -1, 1, 0, 0, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGeomEntity* e = c.arc ? Arc(5, 0, 0, 5, 0, 0, TArcObject::Counterclockwise) : Line(0, 0, 10, 0);
        auto source = Chain({e});
        auto result = Run(*source, c.side, c.distance);
        ASSERT_EQ(result->GetElementCount(), 1);
        if (c.arc) {
            EXPECT_NEAR(A(result->GetElement(0)).radius, c.radius, 1e-9);
            EXPECT_TRUE(Near(A(result->GetElement(0)).centre, 0, 0));
        } else {
            EXPECT_TRUE(Near(G(result->GetElement(0)).start, c.x1, c.y1));
            EXPECT_TRUE(Near(G(result->GetElement(0)).end, c.x2, c.y2));
        }
    }
    // An arc that would collapse gives nothing, not a copy of itself.
    auto source = Chain({Arc(5, 0, 0, 5, 0, 0, TArcObject::Counterclockwise)});
    auto result = Run(*source, -1, 5);
    EXPECT_EQ(result->GetElementCount(), 0);
    EXPECT_TRUE(owned.empty());
}

TEST_F(Offset, OnlyAClosedChainIsJoinedLastToFirst)
{
    std::vector<TGeomEntity*> sides = Rectangle();
    sides.pop_back();  // three sides of the rectangle
    auto open = Chain(sides);
    auto result = Run(*open, +1, 1);
    ASSERT_EQ(result->GetElementCount(), 5);
    EXPECT_FALSE(IsArc(result->GetElement(4)));
    EXPECT_TRUE(Near(G(result->GetElement(4)).end, 0, 11));
    ExpectRuns(*result, false);
}

TEST_F(Offset, SelfCrossingLoopIsCutOut)
{
    // A rectangle with a notch 2 wide and 5 deep in its top edge: offset
    // outwards by 2 the notch's sides cross, and the loop they make goes,
    // wherever the chain starts.
    const std::vector<TGeomEntity*> sides = {Line(0, 0, 20, 0),  Line(20, 0, 20, 10), Line(20, 10, 11, 10),
                                             Line(11, 10, 11, 5), Line(11, 5, 9, 5),   Line(9, 5, 9, 10),
                                             Line(9, 10, 0, 10),  Line(0, 10, 0, 0)};
    for (std::size_t first : {0u, 4u, 5u}) {
        SCOPED_TRACE(first);
        std::vector<TGeomEntity*> chain;
        for (std::size_t i = 0; i < sides.size(); ++i) chain.push_back(sides[(first + i) % sides.size()]);
        auto source = Chain(chain);
        auto result = Run(*source, +1, 2);
        ExpectRuns(*result, true);
        EXPECT_EQ(result->GetElementCount(), 11);
        for (const TGeomEntity* e : result->Elements()) {
            const TGeomObject& g = G(e);
            for (const TPointEx& p : {g.start, g.end})
                EXPECT_FALSE(p.y < 11 && p.x > 8 && p.x < 12) << p.x << " " << p.y;
        }
        // The notch closes at the point where the two corner arcs cross.
        bool cusp = false;
        for (const TGeomEntity* e : result->Elements()) cusp = cusp || Near(G(e).end, 10, 10 + std::sqrt(3.0));
        EXPECT_TRUE(cusp);
    }
}

TEST_F(Offset, InwardsWiderThanTheShapeGivesNothing)
{
    auto source = Chain(Rectangle());
    auto result = Run(*source, -1, 6);
    EXPECT_EQ(result->GetElementCount(), 0);
}

TEST_F(Offset, DirectionOfTheStoredEntitiesDoesNotMatter)
{
    auto stored = Chain(Rectangle());
    auto forward = Chain({Line(100, 0, 120, 0), Line(120, 0, 120, 10), Line(120, 10, 100, 10), Line(100, 10, 100, 0)});
    auto a = Run(*stored, +1, 1);
    TIGeomEntitiesArray keepA = std::move(owned);
    auto b = Run(*forward, +1, 1);
    ASSERT_EQ(a->GetElementCount(), b->GetElementCount());
    for (int i = 0; i < a->GetElementCount(); ++i) {
        EXPECT_TRUE(Near(G(a->GetElement(i)).start, G(b->GetElement(i)).start.x - 100, G(b->GetElement(i)).start.y));
        EXPECT_EQ(a->GetElement(i)->GetType(), b->GetElement(i)->GetType());
    }
}

// The pocket's use: entities off the drawing, owned by the caller.
TEST_F(Offset, WithoutTheDrawingTheCallerOwnsTheEntities)
{
    auto source = Chain(Rectangle());
    const int before = doc.EntityCount();
    auto result = Run(*source, +1, 1);
    EXPECT_EQ(doc.EntityCount(), before);
    ASSERT_EQ(owned.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(result->GetElement(i), owned[i].get());
        EXPECT_EQ(owned[i]->layer, nullptr);
        EXPECT_EQ(owned[i]->useCount, 0);
    }
    EXPECT_NEAR(limits.minX, -1.05, 1e-9);
    EXPECT_NEAR(limits.maxY, 11.55, 1e-9);
}

// The transformation's use: entities join the drawing on the asked layer,
// the named target holds no records until it registers.
TEST_F(Offset, IntoTheDrawing)
{
    doc.Layers.push_back(std::make_unique<TLayer>());
    TLayer* other = doc.Layers.back().get();
    other->name = "Other";
    auto source = Chain(Rectangle());
    source->RegisterEntities();
    const int before = doc.EntityCount();
    struct Case {
        bool sourceLayers;
        TLayer* layer;
        TLayer* expected;
    } cases[] = {{true, other, doc.Layers[0].get()}, {false, other, other}, {false, nullptr, doc.Layers[0].get()}};
    int added = 0;
    for (const Case& c : cases) {
        TContour target("Contour2", "", nullptr, &doc);
        owned = source->Offset(-1, 1, limits, &doc, &target, c.sourceLayers, c.layer, true);
        EXPECT_TRUE(owned.empty());
        ASSERT_EQ(target.GetElementCount(), 4);
        added += 4;
        for (const TGeomEntity* e : target.Elements()) {
            EXPECT_EQ(e->layer, c.expected);
            EXPECT_EQ(e->useCount, 0);
            EXPECT_TRUE(doc.FindVertex(G(e).start));
        }
        EXPECT_TRUE(c.expected->dirty);
        target.RegisterEntities();
        EXPECT_EQ(target.GetElement(0)->useCount, 1);
    }
    EXPECT_EQ(doc.EntityCount(), before + added);
    for (const TGeomEntity* e : source->Elements()) EXPECT_EQ(e->useCount, 1);
}

} // namespace

namespace {

// Distance from p to the element as drawn.
double DistanceTo(const TGeomEntity* e, const TPointEx& p)
{
    if (const auto* arc = dynamic_cast<const TArcObject*>(e)) {
        // On the circle when the direction from the centre lies within the
        // sweep; else the nearer end.
        const double ends = std::min(Distance2D(p, arc->start), Distance2D(p, arc->end));
        const double a = std::atan2(p.y - arc->centre.y, p.x - arc->centre.x);
        const double s = std::atan2(arc->start.y - arc->centre.y, arc->start.x - arc->centre.x);
        double travelled = arc->dir == TArcObject::Clockwise ? s - a : a - s;
        travelled = std::fmod(travelled, TwoPi);
        if (travelled < 0) travelled += TwoPi;
        if (travelled <= arc->length / arc->radius)
            return std::min(ends, std::fabs(Distance2D(p, arc->centre) - arc->radius));
        return ends;
    }
    const auto* line = dynamic_cast<const TLineObject*>(e);
    const TPointEx d = line->end - line->start;
    const double len2 = d.x * d.x + d.y * d.y;
    double t = len2 > 0 ? ((p.x - line->start.x) * d.x + (p.y - line->start.y) * d.y) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return Distance2D(p, line->start + d * t);
}

// A point part way along the element.
TPointEx Along(const TGeomEntity* e, double f)
{
    if (const auto* arc = dynamic_cast<const TArcObject*>(e)) {
        const double s = std::atan2(arc->start.y - arc->centre.y, arc->start.x - arc->centre.x);
        const double a = s + (arc->dir == TArcObject::Clockwise ? -1 : 1) * f * arc->length / arc->radius;
        return TPointEx(arc->centre.x + arc->radius * std::cos(a), arc->centre.y + arc->radius * std::sin(a), 0);
    }
    const auto* line = dynamic_cast<const TLineObject*>(e);
    return InterpolatePoints(line->start, line->end, f);
}

} // namespace

// Every point of a true offset lies exactly the distance from the nearest
// source element: a loop left in would come closer, a part lost would
// leave the result open.
TEST_F(Offset, RippledOutlinesStayAtTheDistanceEverywhere)
{
    // Lines and arcs in turn round a rippled circle; arcs of bulge 0.1 are
    // small enough for an offset of 3 to turn them inside out, arcs of
    // bulge 0.001 nearly continue their lines.
    struct Outline {
        int count;
        double ripple;
        int waves;
        double bulge;
    } outlines[] = {{600, 1.5, 30, 0.1}, {600, 1.5, 30, 0.001}, {900, 4, 7, 0.001}};
    for (const Outline& o : outlines) {
        std::vector<TGeomEntity*> chain;
        auto at = [&](int i) {
            const double a = TwoPi * i / o.count;
            const double r = 100 + o.ripple * std::sin(o.waves * a);
            return TPointEx(r * std::cos(a), r * std::sin(a), 0);
        };
        for (int i = 0; i < o.count; ++i) {
            const TPointEx p = at(i), q = at((i + 1) % o.count);
            auto e = i % 2 == 0 ? std::unique_ptr<TGeomEntity>(std::make_unique<TLineEntity>(p, q))
                                : std::unique_ptr<TGeomEntity>(
                                      std::make_unique<TArcEntity>(p, q, i % 4 == 1 ? o.bulge : -o.bulge));
            chain.push_back(doc.AddEntity(std::move(e), doc.Layers[0].get(), true));
        }
        auto source = Chain(chain);
        for (int side : {+1, -1}) {
            for (double distance : {0.5, 3.0}) {
                SCOPED_TRACE(testing::Message() << "bulge " << o.bulge << " waves " << o.waves << " side " << side
                                                << " distance " << distance);
                auto result = Run(*source, side, distance);
                ASSERT_GT(result->GetElementCount(), 10);
                ExpectRuns(*result, true);
                double worst = 0;
                for (const TGeomEntity* e : result->Elements()) {
                    for (double f : {0.0, 0.5}) {
                        const TPointEx p = Along(e, f);
                        double nearest = 1e300;
                        for (const TGeomEntity* s : source->Elements()) {
                            // Elements are short: one whose start lies far off cannot be nearest.
                            if (Distance2D(G(s).start, p) > nearest + G(s).length) continue;
                            nearest = std::min(nearest, DistanceTo(s, p));
                        }
                        worst = std::max(worst, std::fabs(nearest - distance));
                    }
                }
                EXPECT_LT(worst, 2e-3);
            }
        }
    }
}

// A circle alone goes to the side of the way the contour runs it: drawn, it
// runs counter-clockwise (+1, the right, is outside); reversed in the
// contour it runs clockwise (+1 is inside), and so does its offset.
TEST_F(Offset, CircleAloneFollowsItsTravel)
{
    TGeomEntity* circle = doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(3, 4, 0), 5.0, TArcObject::PlaneXY),
                                        doc.Layers[0].get(), true);
    auto source = Chain({circle});
    source->RegisterEntities();
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as drawn");
        if (reversed) circle->SetSwap(source.get(), 1);
        for (auto [side, grows] : {std::pair{+1, !reversed}, std::pair{-1, reversed}}) {
            auto result = Run(*source, side, 2);
            ASSERT_EQ(result->GetElementCount(), 1);
            const TGeomEntity* offset = result->GetElement(0);
            EXPECT_EQ(offset->GetType(), TGeomEntity::TypeCircle);
            EXPECT_NEAR(A(offset).radius, grows ? 7.0 : 3.0, 1e-9);
            EXPECT_TRUE(Near(A(offset).centre, 3, 4));
            // The offset runs the way its source is cut.
            EXPECT_EQ(A(offset).IsClockwise(), reversed);
        }
        EXPECT_EQ(Run(*source, reversed ? +1 : -1, 5)->GetElementCount(), 0);
    }
}

namespace {

// The signed area a chain of entities bounds, arcs as arcs.
double AreaOf(const TIGeomEntitiesArray& loop)
{
    std::vector<TOffsetSegment> pieces;
    for (const auto& e : loop) {
        if (const auto* arc = dynamic_cast<const TArcObject*>(e.get()))
            pieces.push_back(ArcSegment(arc->start, arc->end, arc->centre, arc->dir));
        else if (const auto* line = dynamic_cast<const TLineObject*>(e.get()))
            pieces.push_back(LineSegment(line->start, line->end));
    }
    return ChainArea(pieces);
}

} // namespace

// The area of a rectangle grown by d, its corners round.
double Grown(double a, double b, double d) { return a * b + 2 * d * (a + b) + Pi * d * d; }
// What the arcs round both corners of a mouth 2d wide leave of the square
// of it in front of the mouth: the dent in an outline grown by d.
double Dent(double d) { return 2 * d * d - Pi * d * d / 2; }
// What a gap 2w wide in a wall lets an area shrunk by d > w reach past the
// wall's offset: a bump between the arcs round the gap's corners.
double Bump(double d, double w)
{
    return 2 * (d * w - (w / 2 * std::sqrt(d * d - w * w) + d * d / 2 * std::asin(w / d)));
}

// Where the offset's pieces meet end to middle or run along one another,
// as where an island grown by the distance closes a notch exactly twice as
// wide, or an outline shrunk by it turns an arc inside out onto the next
// element, the offset is followed through all the same: one closed chain,
// every point of it the distance from the source.
TEST_F(Offset, PiecesThatMeetEndToMiddleAreFollowedThrough)
{
    struct Case {
        std::string what;
        std::vector<TPointEx> corners;
        int side;
        double distance;
        double area;  // the offset's, where it is known
    };
    const auto P = [](double x, double y) { return TPointEx(x, y, 0); };
    const std::vector<Case> cases = {
        {"a U grown by half its notch's width",
         {P(30, 15), P(60, 15), P(60, 40), P(48, 40), P(48, 25), P(42, 25), P(42, 40), P(30, 40)}, +1, 3,
         Grown(30, 25, 3) - Dent(3)},
        {"an E grown by half its notches' width",
         {P(20, 15), P(40, 15), P(40, 19), P(26, 19), P(26, 22), P(40, 22), P(40, 26), P(26, 26), P(26, 29),
          P(40, 29), P(40, 33), P(20, 33)},
         +1, 1.5, Grown(20, 18, 1.5) - 2 * Dent(1.5)},
        {"a part's outline shrunk past the radius of an arc at its corner",
         {P(50, 2.5), P(76, 2.5), P(78, 4.5), P(78, 6.574032), P(76, 8.574032), P(54, 8.574032), P(53, 9.574032),
          P(53, 10.574032), P(52, 11.574032), P(30.377027, 11.574032), P(2.033954, 8.574032), P(0, 6.57432),
          P(0, 4.5), P(2, 2.5), P(5, 2.5), P(6, 1.5), P(6, 1), P(7, 0), P(48, 0), P(49, 1), P(49, 1.5)},
         -1, 1.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TGeomEntity*> sides;
        for (std::size_t i = 0; i < c.corners.size(); ++i) {
            const TPointEx &a = c.corners[i], &b = c.corners[(i + 1) % c.corners.size()];
            // The part's corner from (6, 1) to (7, 0) is an arc round (7, 1).
            if (a.x == 6 && a.y == 1 && b.x == 7 && b.y == 0)
                sides.push_back(Arc(6, 1, 7, 0, 7, 1, TArcObject::Counterclockwise));
            else
                sides.push_back(Line(a.x, a.y, b.x, b.y));
        }
        auto source = Chain(sides);
        auto result = Run(*source, c.side, c.distance);
        ASSERT_GT(result->GetElementCount(), 4);
        ExpectRuns(*result, true);
        double worst = 0;
        for (const TGeomEntity* e : result->Elements())
            for (double f : {0.0, 0.5}) {
                const TPointEx p = Along(e, f);
                double nearest = 1e300;
                for (const TGeomEntity* s : source->Elements()) nearest = std::min(nearest, DistanceTo(s, p));
                worst = std::max(worst, std::fabs(nearest - c.distance));
            }
        EXPECT_LT(worst, 2e-3);
        if (c.area > 0) {
            EXPECT_NEAR(std::fabs(AreaOf(owned)), c.area, 1e-6 * c.area);
        }
    }
}

// For a pocket every loop of an offset counts: an outline shrunk where it
// narrows below twice the distance falls into pieces, and an island grown
// round a bay whose mouth it closes bounds the bay from inside, running
// the other way round.
TEST_F(Offset, EveryLoopOfAnOffsetIsKept)
{
    const auto polygon = [&](const std::vector<std::pair<double, double>>& c) {
        std::vector<TGeomEntity*> sides;
        for (std::size_t i = 0; i < c.size(); ++i) {
            const auto& a = c[i];
            const auto& b = c[(i + 1) % c.size()];
            sides.push_back(Line(a.first, a.second, b.first, b.second));
        }
        return Chain(sides);
    };
    // The neck: each square shrunk to 20 by 20, with the bump its neck's
    // gap of 4 lets it reach. The ring open by 6: its outline grown, less
    // the dent in front of the opening, round the room inside shrunk, with
    // the bump of the opening's gap, as one area whether the two meet in a
    // loop that touches itself or come as two loops.
    const double room = 400 + Bump(5, 2);
    const double ring = Grown(40, 40, 3) - Dent(3) - (22 * 22 + Bump(3, 3));
    struct Case {
        std::string what;
        std::unique_ptr<TContour> source;
        int side;
        double distance;
        std::vector<double> loops;  // the loops' areas, signed, largest first; or
        double area;                // all of them together
    };
    std::vector<Case> cases;
    cases.push_back({"two squares joined by a neck 4 wide, shrunk by 5",
                     polygon({{0, 0}, {30, 0}, {30, 13}, {45, 13}, {45, 0}, {75, 0}, {75, 30}, {45, 30}, {45, 17},
                              {30, 17}, {30, 30}, {0, 30}}),
                     -1, 5, {room, room}, 2 * room});
    cases.push_back({"a square ring open by 6 on its right, grown by 3",
                     polygon({{30, 10}, {70, 10}, {70, 27}, {64, 27}, {64, 16}, {36, 16}, {36, 44}, {64, 44},
                              {64, 33}, {70, 33}, {70, 50}, {30, 50}}),
                     +1, 3, {}, ring});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TIGeomEntitiesArray> loops;
        EXPECT_TRUE(c.source->OffsetLoops(int8_t(c.side), c.distance, loops));
        std::vector<double> areas;
        double sum = 0;
        for (const TIGeomEntitiesArray& loop : loops) {
            sum += AreaOf(loop);
            if (std::fabs(AreaOf(loop)) > 1e-6) areas.push_back(AreaOf(loop));
        }
        EXPECT_NEAR(sum, c.area, 1e-6 * c.area);
        if (c.loops.empty()) continue;
        std::sort(areas.begin(), areas.end(), std::greater<>());
        ASSERT_EQ(areas.size(), c.loops.size());
        for (std::size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], c.loops[i], 1e-6 * std::fabs(c.loops[i]));
    }
}

namespace {

// The area where the contours wind as their windings say (the clipper's
// region: the first contour's area less the holes').
double RegionArea(const polyclip::Polygon& polygon)
{
    double area = 0;
    for (const polyclip::Strip& s : polyclip::PolygonToStrips(polygon).strips)
        for (std::size_t i = 0; i + 2 < s.size(); ++i)
            area += std::fabs((s[i + 1].x - s[i].x) * (s[i + 2].y - s[i].y) -
                              (s[i + 2].x - s[i].x) * (s[i + 1].y - s[i].y)) /
                    2;
    return area;
}

polyclip::VertexList Vertices(const std::vector<TPointEx>& points)
{
    polyclip::VertexList v;
    for (const TPointEx& p : points) v.push_back({p.x, p.y});
    return v;
}

} // namespace

// A polygon's sweep by a disk, however it loops, winds round the polygon
// grown by the disk; and of a polygon no more is left outside the sweep of
// what lies outside it than the polygon shrunk by the disk: nothing, for a
// polygon smaller than the disk, where its own sweep would still wind
// round a disk of its own.
TEST(OffsetSweep, TheAreaASweepWindsRoundIsTheOffsetArea)
{
    const auto P = [](double x, double y) { return TPointEx(x, y, 0); };
    const int corners = 3000;  // the disk's polygon within 2e-6 of it
    const std::vector<TPointEx> u = {P(30, 15), P(60, 15), P(60, 40), P(48, 40),
                                     P(48, 25), P(42, 25), P(42, 40), P(30, 40)};
    polyclip::Polygon grown(1);
    grown[0].vertices = Vertices(PolygonSweep(u, +1, 3, corners));
    grown[0].winding = 1;
    EXPECT_NEAR(RegionArea(grown), Grown(30, 25, 3) - Dent(3), 1e-3);

    const std::vector<TPointEx> neck = {P(0, 0),   P(30, 0),  P(30, 13), P(45, 13), P(45, 0),  P(75, 0),
                                        P(75, 30), P(45, 30), P(45, 17), P(30, 17), P(30, 30), P(0, 30)};
    std::vector<TPointEx> small;
    for (int i = 0; i < 64; ++i) small.push_back(P(0.4 * std::cos(i * Pi / 32), 0.4 * std::sin(i * Pi / 32)));
    const struct {
        const char* what;
        std::vector<TPointEx> polygon;
        double distance, area;
    } shrunk[] = {
        {"two squares joined by a neck, shrunk by 5", neck, 5, 2 * (400 + Bump(5, 2))},
        {"the neck drawn the other way round", std::vector<TPointEx>(neck.rbegin(), neck.rend()), 5,
         2 * (400 + Bump(5, 2))},
        {"a round pocket 0.8 across, shrunk by 5", small, 5, 0},
    };
    for (const auto& c : shrunk) {
        SCOPED_TRACE(c.what);
        polyclip::Polygon region(2);
        region[0].vertices = Vertices(c.polygon);
        region[1].vertices = Vertices(OutsideSweep(c.polygon, c.distance, corners));
        region[1].hole = true;
        region[1].winding = 1;
        EXPECT_NEAR(RegionArea(region), c.area, 1e-3);
    }
    // Its own sweep winds round the points within the distance of all of
    // it: a disk 4.6 across.
    polyclip::Polygon own(1);
    own[0].vertices = Vertices(PolygonSweep(small, -1, 5, corners));
    own[0].winding = 1;
    EXPECT_GT(RegionArea(own), 60);
}

// A line drawn out and back again, as a hair on an island or a slit into a
// pocket, is swept round its far end like any end of a line, whichever way
// it runs: an island grown takes in the disk round the hair's end, and a
// pocket shrunk keeps the disk's distance from the slit's end.
TEST(OffsetSweep, ALineDrawnThereAndBackIsSweptRoundItsEnd)
{
    const auto P = [](double x, double y) { return TPointEx(x, y, 0); };
    const int corners = 3000;  // the disk's polygon within 2e-6 of it
    // Round the line's 7 beyond the square grown by 3, and round its end.
    const double hair = Grown(20, 20, 3) + 6 * 7 + Pi * 9 / 2;
    struct Swept {
        const char* what;
        std::vector<TPointEx> polygon;
        double area;
    };
    const Swept grown[] = {
        {"a square with a hair up from its top",
         {P(0, 0), P(20, 0), P(20, 20), P(10, 20), P(10, 30), P(10, 20), P(0, 20)}, hair},
        {"a square with a hair to the left of its left side",
         {P(0, 0), P(20, 0), P(20, 20), P(0, 20), P(0, 10), P(-10, 10), P(0, 10)}, hair},
    };
    for (const auto& c : grown) {
        SCOPED_TRACE(c.what);
        polyclip::Polygon region(1);
        region[0].vertices = Vertices(PolygonSweep(c.polygon, +1, 3, corners));
        region[0].winding = 1;
        EXPECT_NEAR(RegionArea(region), c.area, 1e-3);
    }
    // The rectangle shrunk to 90 by 50, less 10 by 25 along the slit and
    // the half disk round its end.
    const double slit = 90 * 50 - 10 * 25 - Pi * 25 / 2;
    const Swept shrunk[] = {
        {"a rectangle with a slit up from its bottom",
         {P(0, 0), P(50, 0), P(50, 30), P(50, 0), P(100, 0), P(100, 60), P(0, 60)}, slit},
        {"a rectangle with a slit down from its top",
         {P(0, 0), P(100, 0), P(100, 60), P(50, 60), P(50, 30), P(50, 60), P(0, 60)}, slit},
    };
    for (const auto& c : shrunk) {
        SCOPED_TRACE(c.what);
        polyclip::Polygon region(2);
        region[0].vertices = Vertices(c.polygon);
        region[1].vertices = Vertices(OutsideSweep(c.polygon, 5, corners));
        region[1].hole = true;
        region[1].winding = 1;
        EXPECT_NEAR(RegionArea(region), c.area, 1e-3);
    }
}

namespace {

// The unit normal to the right of travel at the share f along the element.
TPointEx RightNormal(const TGeomEntity* e, double f)
{
    if (const auto* arc = dynamic_cast<const TArcObject*>(e)) {
        const TPointEx p = Along(e, f);
        const double sign = arc->IsClockwise() ? -1 : 1;
        return TPointEx(sign * (p.x - arc->centre.x) / arc->radius, sign * (p.y - arc->centre.y) / arc->radius, 0);
    }
    const auto* line = dynamic_cast<const TLineObject*>(e);
    const double length = Distance2D(line->start, line->end);
    return TPointEx((line->end.y - line->start.y) / length, -(line->end.x - line->start.x) / length, 0);
}

// Points of the true offset of a closed chain of entities (drawn as the
// chain runs them, counter-clockwise) by the distance to its right, the
// outside: each element moved along its normal, and round each corner
// where the normals part.
std::vector<TPointEx> TrueOffsetPoints(const std::vector<TGeomEntity*>& chain, double distance)
{
    std::vector<TPointEx> points;
    constexpr int Steps = 2000;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const TGeomEntity* e = chain[i];
        for (int k = 0; k < Steps; ++k) {
            const TPointEx on = Along(e, double(k) / Steps), n = RightNormal(e, double(k) / Steps);
            points.emplace_back(on.x + distance * n.x, on.y + distance * n.y, 0);
        }
        const TPointEx corner = Along(e, 1);
        const TPointEx from = RightNormal(e, 1), to = RightNormal(chain[(i + 1) % chain.size()], 0);
        const double a = std::atan2(from.y, from.x);
        double turn = std::atan2(to.y, to.x) - a;
        turn = std::remainder(turn, TwoPi);
        for (int k = 1; k < Steps && turn > 0; ++k) {
            const double b = a + turn * k / Steps;
            points.emplace_back(corner.x + distance * std::cos(b), corner.y + distance * std::sin(b), 0);
        }
    }
    return points;
}

} // namespace

// The sweep of a closed chain by the disk winds round all of the chain's
// true offset: the chain's arcs and the disk, taken as polygons, err
// outwards by no more than their tolerances, never inwards.
TEST_F(Offset, TheOffsetAreaHoldsTheTrueOffset)
{
    constexpr double tolerance = 0.01;
    const std::vector<TGeomEntity*> circle = {doc.AddEntity(
        std::make_unique<TArcEntity>(TPointEx(0, 0, 0), 10.0, TArcObject::PlaneXY), doc.Layers[0].get(), true)};
    // A rectangle 20 by 10 with a round end of radius 5 on its right.
    const std::vector<TGeomEntity*> slot = {Line(0, 0, 20, 0), Arc(20, 0, 20, 10, 20, 5, TArcObject::Counterclockwise),
                                            Line(20, 10, 0, 10), Line(0, 10, 0, 0)};
    struct Case {
        std::string what;
        const std::vector<TGeomEntity*>& chain;
        double distance;
    };
    // Both run counter-clockwise: their right, side +1, is outside.
    const Case cases[] = {
        {"a circle of radius 10 grown by 5", circle, 5},
        {"a circle of radius 10 grown by 0.3", circle, 0.3},
        {"a slot with a round end grown by 5", slot, 5},
        {"a slot with a round end grown by 2", slot, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto source = Chain(c.chain);
        const TIGeomEntitiesArray area = source->OffsetArea(+1, c.distance, tolerance);
        ASSERT_GT(area.size(), 8u);
        polyclip::Contour sweep;
        double farthest = 0;
        for (const auto& e : area) {
            const TPointEx& p = G(e.get()).start;
            sweep.vertices.push_back({p.x, p.y});
            double nearest = 1e300;
            for (const TGeomEntity* s : c.chain) nearest = std::min(nearest, DistanceTo(s, p));
            farthest = std::max(farthest, nearest - c.distance);
        }
        int outside = 0;
        TPointEx where;
        for (const TPointEx& p : TrueOffsetPoints(c.chain, c.distance))
            if (!polyclip::PointInRegion({sweep}, p.x, p.y, 1e-9)) ++outside, where = p;
        EXPECT_EQ(outside, 0) << "at " << where.x << ", " << where.y;
        EXPECT_LE(farthest, 2 * tolerance);
    }
}

// Stars of many corners, offset either way: where the offsets of corners
// meet one another near the ends of their pieces, the offset goes on in
// whatever direction in the plane it leads, and is followed all round; its
// loops bound the area its sweep by the disk does.
TEST_F(Offset, AStarOfManyCornersIsFollowedRound)
{
    struct Star {
        int corners;
        double outer, inner;
        // Each corner's radius longer by a hundredth times (its index times
        // this, modulo 11): up to a tenth. 0: a regular star.
        int uneven;
        int side;  // +1 grown, -1 shrunk (the star runs counter-clockwise)
        double distance;
    };
    const Star stars[] = {
        {60, 50, 40, 0, +1, 3},  {60, 50, 40, 0, -1, 3},  {120, 50, 45, 0, +1, 3}, {120, 50, 30, 0, -1, 3},
        {60, 50, 30, 7, -1, 3.5}, {60, 50, 30, 37, -1, 3.5}, {60, 20, 18, 13, -1, 4},
    };
    for (const Star& s : stars)
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(testing::Message() << s.corners << " corners from radius " << s.inner << " to " << s.outer
                                            << ", uneven by " << s.uneven << (s.side > 0 ? ", grown" : ", shrunk")
                                            << " by " << s.distance << (mirrored ? ", mirrored" : ""));
            // Drawn to a thousandth; mirrored in x, and run backwards so
            // that it still runs counter-clockwise.
            std::vector<TPointEx> corners;
            for (int i = 0; i < s.corners; ++i) {
                const double a = i * TwoPi / s.corners;
                const double r = (i % 2 == 0 ? s.outer : s.inner) * (1 + 0.01 * ((i * s.uneven) % 11));
                corners.emplace_back((mirrored ? -1 : 1) * std::round(r * std::cos(a) * 1000) / 1000,
                                     std::round(r * std::sin(a) * 1000) / 1000, 0);
            }
            if (mirrored) std::reverse(corners.begin(), corners.end());
            std::vector<TGeomEntity*> sides;
            for (std::size_t i = 0; i < corners.size(); ++i) {
                const TPointEx &a = corners[i], &b = corners[(i + 1) % corners.size()];
                sides.push_back(Line(a.x, a.y, b.x, b.y));
            }
            const auto source = Chain(sides);
            std::vector<TIGeomEntitiesArray> loops;
            EXPECT_TRUE(source->OffsetLoops(int8_t(s.side), s.distance, loops));
            double area = 0;
            for (const TIGeomEntitiesArray& loop : loops) area += AreaOf(loop);
            const int disk = 3000;  // within 2e-6 of the circle
            polyclip::Polygon region(s.side > 0 ? 1 : 2);
            if (s.side > 0) {
                region[0].vertices = Vertices(PolygonSweep(corners, +1, s.distance, disk));
                region[0].winding = 1;
            } else {
                region[0].vertices = Vertices(corners);
                region[1].vertices = Vertices(OutsideSweep(corners, s.distance, disk));
                region[1].hole = true;
                region[1].winding = 1;
            }
            // The sweep's disk is a polygon within 2e-6 of the circle.
            EXPECT_NEAR(area, RegionArea(region), 1e-2);
        }
}
