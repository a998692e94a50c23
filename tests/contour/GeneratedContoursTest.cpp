// The compensation check against the interpreter on contours that nobody
// picked: a seeded generator makes closed and open chains of lines and arcs
// (polygons with concave and convex corners and bulges, rectangles with a
// notch and slots around the tool's width, round and rounded shapes, open
// walks; rectangles and L shapes whose chain starts at a corner the tool
// cannot reach, stars with sharp inner points, keyholes and square-ended
// slots, open loops whose ends nearly meet), in millimetres and inches, cut
// on either side with the bundled tools, every kind of approach and escape
// at sizes around the tool radius from starting points all round the
// chain's start, one or several depth passes. A further set gives one lead
// of each kind, on either side, as approach or as escape, a length or
// radius of 0 or a tiny one: below what the program's decimals write, about
// the least arc a control runs, a little above. Each contour is translated
// as the workbench translates it and run through rs274 with a tool table of
// the same diameters.
//
// The check must let through exactly what the interpreter runs without
// cutting into the part: where the interpreter's tool centre, on any move
// at or below the top of the work (rapids too), comes nearer an element of
// the drawn chain than the radius by more than the tolerance, the contour
// must be refused; a contour the check passes is cut whole: every point of
// the chain that a tool on its side can touch lies within the radius of a
// cut at the bottom (to the same tolerance), but for the corner a normal
// lead leaves at an open chain's end. A lead of a length or radius of 0
// makes no lead and must be refused whatever rs274 makes of the program.
// A failure prints the case's seed, what was generated, the deepest gouge,
// the point left furthest from a cut and the program.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "tests/contour/CompensatedRun.h"
#include "tests/support/CasesThisRun.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274Batch.h"
#include "tests/tasks/NcTestDialect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned CaseCount = 1300;
// The cases of tiny leads: their seeds follow on from the others'; each
// kind of lead, side, end and size comes up this often.
constexpr unsigned TinyLeadRounds = 2;
constexpr double MmPerInch = 25.4;
// How much nearer than the radius the tool centre may come to the drawn
// chain at or below the top of the work, in a millimetre and an inch
// drawing.
constexpr double GougeToleranceMm = 0.05;
constexpr double GougeToleranceInch = 0.002;
// The check models the tool centre's path on samples of its own, this test
// on others: each may fall short of the deepest point. A refusal stands
// where the interpreter's path gouges by this share of the tolerance (our
// samples fall short by an eighth of it at most, SampleStep).
constexpr double RefusalShare = 0.8;

enum Side : int8_t { Left = 0, Right = 1 };

// One element of a generated chain, in the order and direction it is cut.
struct Piece {
    bool arc = false;
    TPointEx a, b, centre;
    bool clockwise = false;
    bool circle = false;
};

using Chain = std::vector<Piece>;

Piece Straight(TPointEx a, TPointEx b) { return {false, a, b, {}, false, false}; }

Piece Round(TPointEx centre, double radius, double from, double sweep)
{
    const TPointEx a(centre.x + radius * std::cos(from), centre.y + radius * std::sin(from), 0);
    const TPointEx b(centre.x + radius * std::cos(from + sweep), centre.y + radius * std::sin(from + sweep), 0);
    return {true, a, b, centre, sweep < 0, false};
}

// Lines from point to point, back to the first with closed.
Chain Polyline(const std::vector<TPointEx>& points, bool closed)
{
    Chain chain;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) chain.push_back(Straight(points[i], points[i + 1]));
    if (closed) chain.push_back(Straight(points.back(), points.front()));
    return chain;
}

// The same closed chain, starting with its element at index.
Chain StartingAt(Chain chain, std::size_t index)
{
    std::rotate(chain.begin(), chain.begin() + std::ptrdiff_t(index % chain.size()), chain.end());
    return chain;
}

testsupport::PlanePiece InPlane(const Piece& piece)
{
    const testsupport::PlanePoint a{piece.a.x, piece.a.y}, b{piece.b.x, piece.b.y};
    if (!piece.arc) return testsupport::PlanePiece::Line(a, b);
    return testsupport::PlanePiece::Arc(a, b, {piece.centre.x, piece.centre.y}, piece.clockwise);
}

double Cross(testsupport::PlanePoint u, testsupport::PlanePoint v) { return u.x * v.y - u.y * v.x; }

// Positive for a closed chain that runs counter-clockwise.
double SignedArea(const Chain& chain)
{
    std::vector<testsupport::PlanePoint> outline;
    for (const Piece& piece : chain) {
        const testsupport::PlanePiece plane = InPlane(piece);
        const auto points = testsupport::PointsAlong(plane, plane.Length() / 16);
        outline.insert(outline.end(), points.begin(), points.end() - 1);
    }
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) twice += Cross(outline[i], outline[(i + 1) % outline.size()]);
    return twice / 2;
}

// Which side of the chain the tool is to run on.
enum class CutSide {
    Either,
    ConcaveStart,  // where the chain's first point is a corner the tool cannot reach
    Inside,        // of a closed chain
};

// A generated chain and how it is to be cut.
struct Shape {
    Chain chain;
    std::string what;
    bool closed = true;
    CutSide side = CutSide::Either;
    bool passes = false;  // always in several depth passes
};

class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    double Unit() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    template <typename T> T Of(std::initializer_list<T> values) { return *(values.begin() + Pick(int(values.size()))); }

    // Corners round a centre at random distances: concave and convex
    // corners, some edges bulging in or out.
    Shape Polygon(double r)
    {
        const int corners = 3 + Pick(5);
        std::vector<double> angles;
        for (int i = 0; i < corners; ++i) angles.push_back(TwoPi * Unit());
        std::sort(angles.begin(), angles.end());
        std::vector<TPointEx> points;
        for (double angle : angles) {
            const double distance = r * (3 + 9 * Unit());
            points.emplace_back(distance * std::cos(angle), distance * std::sin(angle), 0);
        }
        Chain chain;
        for (int i = 0; i < corners; ++i) {
            const TPointEx a = points[i], b = points[(i + 1) % corners];
            const double chord = Distance2D(a, b);
            if (chord < 1e-6) continue;
            if (Unit() < 0.3) {
                const double radius = chord / 2 * (1.05 + 2 * Unit());
                const double rise = std::sqrt(radius * radius - chord * chord / 4);
                const TPointEx along = (b - a) / chord, left(-along.y, along.x, 0);
                const bool centreLeft = Unit() < 0.5;
                const TPointEx centre = (a + b) / 2 + left * (centreLeft ? rise : -rise);
                chain.push_back({true, a, b, centre, !centreLeft, false});
            } else {
                chain.push_back(Straight(a, b));
            }
        }
        return {chain, "polygon of " + std::to_string(corners)};
    }

    // A rectangle with a notch in its bottom edge, square or round, around
    // the tool's width.
    Shape Notched(double r)
    {
        const double width = r * (10 + 10 * Unit()), height = r * (8 + 8 * Unit());
        const double notch = 2 * r * Of({0.6, 0.9, 1.0, 1.05, 1.2, 1.6, 2.5});
        const double depth = r * (1.5 + 3 * Unit());
        const double x0 = 2 * r + (width - 4 * r - notch) * Unit();
        const bool round = Unit() < 0.4;
        Chain chain{Straight({0, 0, 0}, {x0, 0, 0})};
        if (round) {
            const double half = notch / 2;
            chain.push_back(Straight({x0, 0, 0}, {x0, depth - half, 0}));
            chain.push_back(Round({x0 + half, depth - half, 0}, half, Pi, -Pi));
            chain.push_back(Straight({x0 + notch, depth - half, 0}, {x0 + notch, 0, 0}));
        } else {
            chain.push_back(Straight({x0, 0, 0}, {x0, depth, 0}));
            chain.push_back(Straight({x0, depth, 0}, {x0 + notch, depth, 0}));
            chain.push_back(Straight({x0 + notch, depth, 0}, {x0 + notch, 0, 0}));
        }
        chain.push_back(Straight({x0 + notch, 0, 0}, {width, 0, 0}));
        chain.push_back(Straight({width, 0, 0}, {width, height, 0}));
        chain.push_back(Straight({width, height, 0}, {0, height, 0}));
        chain.push_back(Straight({0, height, 0}, {0, 0, 0}));
        return {chain, std::string(round ? "round" : "square") + " notch " + std::to_string(notch / (2 * r)) +
                           " tools wide"};
    }

    // A slot with round ends around the tool's width.
    Shape Slot(double r)
    {
        const double width = 2 * r * Of({0.8, 0.99, 1.0, 1.01, 1.2, 2.0, 3.0});
        const double length = r * (2 + 8 * Unit());
        const double half = width / 2;
        return {{Straight({0, 0, 0}, {length, 0, 0}), Round({length, half, 0}, half, -Pi / 2, Pi),
                 Straight({length, width, 0}, {0, width, 0}), Round({0, half, 0}, half, Pi / 2, Pi)},
                "slot " + std::to_string(width / (2 * r)) + " tools wide"};
    }

    Shape Circle(double r)
    {
        const double radius = r * Of({0.8, 1.0, 1.01, 1.2, 2.0, 4.0});
        const Piece circle{true, {radius, 0, 0}, {radius, 0, 0}, {0, 0, 0}, false, true};
        return {{circle}, "circle " + std::to_string(radius / r) + " tool radii"};
    }

    // A rectangle with rounded corners around the tool's radius.
    Shape Rounded(double r)
    {
        const double width = r * (6 + 10 * Unit()), height = r * (6 + 10 * Unit());
        const double c = r * Of({0.5, 0.99, 1.0, 1.01, 1.5, 2.5});
        return {{Straight({c, 0, 0}, {width - c, 0, 0}), Round({width - c, c, 0}, c, -Pi / 2, Pi / 2),
                 Straight({width, c, 0}, {width, height - c, 0}), Round({width - c, height - c, 0}, c, 0, Pi / 2),
                 Straight({width - c, height, 0}, {c, height, 0}), Round({c, height - c, 0}, c, Pi / 2, Pi / 2),
                 Straight({0, height - c, 0}, {0, c, 0}), Round({c, c, 0}, c, Pi, Pi / 2)},
                "rounded rectangle, corners " + std::to_string(c / r) + " tool radii"};
    }

    // An open walk of lines and arcs that goes on straight or turns either
    // way at each joint.
    Shape Walk(double r)
    {
        const int count = 2 + Pick(5);
        Chain chain;
        TPointEx at(0, 0, 0);
        double heading = TwoPi * Unit();
        for (int i = 0; i < count; ++i) {
            if (i > 0 && Unit() < 0.6) heading += (Unit() - 0.5) * 5;
            if (Unit() < 0.45) {
                const double radius = r * (0.8 + 5 * Unit());
                const bool clockwise = Unit() < 0.5;
                const double sweep = (0.3 + 2.2 * Unit()) * (clockwise ? -1 : 1);
                const double toCentre = heading + (clockwise ? -Pi / 2 : Pi / 2);
                const TPointEx centre = at + TPointEx(std::cos(toCentre), std::sin(toCentre), 0) * radius;
                const Piece arc = Round(centre, radius, toCentre + Pi, sweep);
                chain.push_back(arc);
                at = arc.b;
                heading += sweep;
            } else {
                const TPointEx end = at + TPointEx(std::cos(heading), std::sin(heading), 0) * (r * (1 + 6 * Unit()));
                chain.push_back(Straight(at, end));
                at = end;
            }
        }
        return {chain, "open walk of " + std::to_string(count), false};
    }

    // The chain of a later pass that the first check refused: line, arc,
    // line, arc, line, at a size of its own.
    Shape Steps(double r)
    {
        const double s = r / 3 * (0.6 + 0.8 * Unit());
        return {{Straight({0, 10 * s, 0}, {30 * s, 10 * s, 0}), Round({30 * s, 30 * s, 0}, 20 * s, -Pi / 2, Pi / 2),
                 Straight({50 * s, 30 * s, 0}, {70 * s, 30 * s, 0}), Round({90 * s, 30 * s, 0}, 20 * s, Pi, -Pi / 2),
                 Straight({90 * s, 50 * s, 0}, {90 * s, 90 * s, 0})},
                "steps", false};
    }

    // A rectangle or an L whose chain starts at a corner the tool cannot
    // reach on the side it cuts: inside at a right angle, outside at the
    // L's inner corner. The control enters and leaves the chain there.
    Shape CornerStart(double r)
    {
        std::vector<TPointEx> corners;
        std::string what;
        if (Unit() < 0.4) {
            const double width = r * (2.5 + 10 * Unit()), height = r * (2.5 + 10 * Unit());
            corners = {{0, 0, 0}, {width, 0, 0}, {width, height, 0}, {0, height, 0}};
            what = "rectangle";
        } else {
            const double width = r * (5.5 + 9 * Unit()), height = r * (5.5 + 9 * Unit());
            const double armX = r * (1.6 + 3.4 * Unit()), armY = r * (1.6 + 3.4 * Unit());
            corners = {{0, 0, 0}, {width, 0, 0}, {width, armY, 0}, {armX, armY, 0}, {armX, height, 0}, {0, height, 0}};
            what = "L shape (inner corner 3)";
        }
        const int start = Pick(int(corners.size()));
        return {StartingAt(Polyline(corners, true), std::size_t(start)),
                what + " starting at its corner " + std::to_string(start) + ", cut where that corner is concave", true,
                CutSide::ConcaveStart, Unit() < 0.5};
    }

    // A star whose inner points are sharp, starting at a tip or an inner
    // point.
    Shape Star(double r)
    {
        const int points = 5 + Pick(4);
        const double outer = r * (3 + 6 * Unit()), inner = outer * (0.3 + 0.3 * Unit());
        std::vector<TPointEx> corners;
        for (int i = 0; i < 2 * points; ++i) {
            const double angle = Pi * i / points, distance = i % 2 ? inner : outer;
            corners.emplace_back(distance * std::cos(angle), distance * std::sin(angle), 0);
        }
        const int start = Pick(2 * points);
        const bool concave = Unit() < 0.6;
        return {StartingAt(Polyline(corners, true), std::size_t(start)),
                "star of " + std::to_string(points) + ", inner radius " + std::to_string(inner / outer) +
                    " of the outer, starting at " + (start % 2 ? "an inner point" : "a tip") +
                    (concave ? ", cut where that is concave" : ""),
                true, concave ? CutSide::ConcaveStart : CutSide::Either, Unit() < 0.4};
    }

    // A slot around the tool's width that ends square at one end and, at
    // the other, square too, in a half circle or in a round hole wider than
    // the slot (a keyhole); starting at any of its elements.
    Shape Keyhole(double r)
    {
        const double width = 2 * r * Of({0.8, 0.99, 1.0, 1.01, 1.2, 1.5, 2.0, 3.0});
        const double length = r * (2 + 8 * Unit());
        const double half = width / 2;
        const int end = Pick(3);
        Chain chain;
        std::string what;
        if (end == 0) {
            chain = Polyline({{0, 0, 0}, {length, 0, 0}, {length, width, 0}, {0, width, 0}}, true);
            what = "slot with square ends";
        } else {
            const double hole = end == 1 ? half : half * Of({1.2, 1.5, 2.0, 3.0});
            // From the hole's centre back to where the slot's sides meet it.
            const double reach = std::sqrt(hole * hole - half * half);
            const double opening = std::atan2(half, reach);
            const Piece round = Round({length + reach, half, 0}, hole, -Pi + opening, TwoPi - 2 * opening);
            chain = {Straight({0, 0, 0}, round.a), round, Straight(round.b, {0, width, 0}),
                     Straight({0, width, 0}, {0, 0, 0})};
            what = end == 1 ? "slot with a square and a round end"
                            : "keyhole, hole " + std::to_string(hole / half) + " slots wide";
        }
        const int start = Pick(int(chain.size()));
        const bool inside = Unit() < 0.75;
        return {StartingAt(chain, std::size_t(start)),
                what + ", " + std::to_string(width / (2 * r)) + " tools wide, starting at its element " +
                    std::to_string(start) + (inside ? ", cut inside" : ""),
                true, inside ? CutSide::Inside : CutSide::Either};
    }

    // An open loop whose ends come close, half a tool radius to three
    // apart: a polygon stopping short of its start, a circle with a gap,
    // or a square whose last side runs back alongside its first.
    Shape NearlyClosed(double r)
    {
        const double gap = r * (0.5 + 2.5 * Unit()), size = r * (4 + 8 * Unit());
        const std::string apart = ", ends " + std::to_string(gap / r) + " tool radii apart";
        switch (Pick(3)) {
        case 0: {
            const int corners = 3 + Pick(4);
            std::vector<TPointEx> points;
            for (int i = 0; i < corners; ++i) {
                const double angle = TwoPi * (i + 0.3 * (Unit() - 0.5)) / corners;
                const double distance = size * (0.7 + 0.3 * Unit());
                points.emplace_back(distance * std::cos(angle), distance * std::sin(angle), 0);
            }
            const TPointEx first = points.front(), last = points.back();
            const double edge = Distance2D(first, last);
            points.push_back(first + (last - first) / edge * std::min(gap, 0.8 * edge));
            return {Polyline(points, false), "polygon of " + std::to_string(corners) + " stopping short" + apart,
                    false, CutSide::Either, true};
        }
        case 1: {
            const double open = 2 * std::asin(std::min(1.0, gap / (2 * size)));
            return {{Round({0, 0, 0}, size, 0, TwoPi - open)}, "circle with a gap" + apart, false, CutSide::Either,
                    true};
        }
        default: {
            const double back = size * (0.3 + 0.5 * Unit());
            return {Polyline({{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}, {0, gap, 0}, {back, gap, 0}},
                             false),
                    "square whose last side runs back alongside its first" + apart, false, CutSide::Either, true};
        }
        }
    }

private:
    std::mt19937 random_;
};

// The families, the new ones that provoke gouges picked more often.
Shape PickShape(Generator& g, double r)
{
    switch (g.Pick(12)) {
    case 0: return g.Polygon(r);
    case 1: return g.Notched(r);
    case 2: return g.Slot(r);
    case 3: return g.Circle(r);
    case 4: return g.Rounded(r);
    case 5: return g.Walk(r);
    case 6: return g.Steps(r);
    case 7:
    case 8: return g.CornerStart(r);
    case 9: return g.Star(r);
    case 10: return g.Keyhole(r);
    default: return g.NearlyClosed(r);
    }
}

Chain Reversed(Chain chain)
{
    std::reverse(chain.begin(), chain.end());
    for (Piece& piece : chain) {
        std::swap(piece.a, piece.b);
        piece.clockwise = !piece.clockwise;
    }
    return chain;
}

Chain Placed(Chain chain, double turn, TPointEx shift, double scale)
{
    auto place = [&](TPointEx p) {
        return TPointEx((p.x * std::cos(turn) - p.y * std::sin(turn) + shift.x) * scale,
                        (p.x * std::sin(turn) + p.y * std::cos(turn) + shift.y) * scale, 0);
    };
    for (Piece& piece : chain) {
        piece.a = place(piece.a);
        piece.b = place(piece.b);
        piece.centre = place(piece.centre);
    }
    return chain;
}

// The side the tool cuts on, as the shape asks.
Side SideFor(const Shape& shape, Generator& g)
{
    if (shape.side == CutSide::ConcaveStart) {
        // The chain turns left at its start: a tool on the left stands
        // inside the turn.
        const double turn = Cross(InPlane(shape.chain.back()).TravelAt(1), InPlane(shape.chain.front()).TravelAt(0));
        if (std::abs(turn) > 1e-9) return turn > 0 ? Left : Right;
    }
    if (shape.side == CutSide::Inside) return SignedArea(shape.chain) > 0 ? Left : Right;
    return Side(g.Pick(2));
}

// Where the tool starts: far off the shape, somewhere over it, or a few
// tool radii off the first point of the chain as the contour runs it: on
// its left or right, behind it, or ahead of it, where the first element
// runs back towards the tool.
TPointEx InitialPoint(Generator& g, const Chain& chain, const testsupport::PlanePiece& first, double radius,
                      double height, std::string& what)
{
    const int where = g.Pick(6);
    if (where >= 2) {
        const testsupport::PlanePoint along = first.TravelAt(0);
        const TPointEx ahead(along.x, along.y, 0), left(-along.y, along.x, 0);
        const TPointEx offsets[] = {left, left * -1, ahead * -1, ahead};
        const char* const names[] = {"left of", "right of", "behind", "ahead of"};
        const double distance = radius * g.Of({0.5, 1.0, 1.5, 2.5, 4.0});
        what = "from " + std::to_string(distance / radius) + " tool radii " + names[where - 2] + " its start";
        const TPointEx p = TPointEx(first.start.x, first.start.y, 0) + offsets[where - 2] * distance;
        return {p.x, p.y, height};
    }
    TPointEx low(1e9, 1e9, 0), high(-1e9, -1e9, 0);
    for (const Piece& piece : chain)
        for (const TPointEx& p : {piece.a, piece.b}) {
            low = TPointEx(std::min(low.x, p.x), std::min(low.y, p.y), 0);
            high = TPointEx(std::max(high.x, p.x), std::max(high.y, p.y), 0);
        }
    const bool far = where == 0;
    const double margin = far ? 6 * radius : 0;
    what = far ? "from far off" : "from over the shape";
    return {low.x - margin + (high.x - low.x + 2 * margin) * (far ? g.Pick(2) : g.Unit()),
            low.y - margin + (high.y - low.y + 2 * margin) * (far ? g.Pick(2) : g.Unit()), height};
}

void AddChain(TDrawDocument& doc, TContour& contour, const Chain& chain, unsigned seed)
{
    for (const Piece& piece : chain) {
        std::unique_ptr<TGeomEntity> entity;
        if (piece.circle) {
            auto circle = std::make_unique<TArcEntity>(piece.centre, Distance2D(piece.a, piece.centre),
                                                       TArcObject::PlaneXY);
            if (piece.clockwise) circle->Reverse();
            entity = std::move(circle);
        } else if (piece.arc) {
            const int dir = piece.clockwise ? TArcObject::Clockwise : TArcObject::Counterclockwise;
            entity = std::make_unique<TArcEntity>(piece.a, piece.b, piece.centre, dir, TArcObject::PlaneXY);
        } else {
            entity = std::make_unique<TLineEntity>(piece.a, piece.b);
        }
        TGeomEntity* added = doc.AddEntity(std::move(entity), doc.Layers[0].get(), true);
        EXPECT_TRUE(contour.AddEntity(added, false, true, true)) << "seed " << seed;
    }
    contour.RegisterEntities();
}

// The side is chosen for the chain as generated: the contour runs it from
// the same start the same way (a full circle starts where it will).
void ExpectRunAsGenerated(const std::vector<testsupport::PlanePiece>& drawn, const Chain& chain, double scale,
                          unsigned seed)
{
    ASSERT_EQ(drawn.size(), chain.size()) << "seed " << seed;
    if (chain.front().circle) return;
    const testsupport::PlanePiece first = InPlane(chain.front());
    EXPECT_LT(testsupport::Distance(drawn.front().start, first.start), 1e-6 * scale) << "seed " << seed;
    EXPECT_LT(testsupport::Distance(drawn.front().end, first.end), 1e-6 * scale) << "seed " << seed;
}

// The one lead of a case of tiny leads.
struct TinyLead {
    bool approach = true;
    int8_t type = 1;
    Side side = Left;
    int size = 0;  // the index into TinySizes

    std::string What() const
    {
        return std::string(approach ? "approach" : "escape") + " of type " + std::to_string(type) + ", side " +
               std::to_string(side) + ", tiny size " + std::to_string(size);
    }
};

// The tiny sizes, in the drawing's unit: none, below the last decimal the
// program writes, about the least arc radius of a control (0.00005 in), a
// little above.
double TinySize(int index, bool inch)
{
    static const double mm[] = {0, 0.0004, 0.0012, 0.0014, 0.002, 0.01, 0.05};
    static const double in[] = {0, 0.00003, 0.0004, 0.0006, 0.001, 0.002, 0.01};
    return inch ? in[index] : mm[index];
}
constexpr int TinySizes = 7;

// Every kind of lead on either side, as approach and as escape, at every
// tiny size, in the order the cases take them.
std::vector<TinyLead> TinyLeads()
{
    std::vector<TinyLead> leads;
    for (unsigned round = 0; round < TinyLeadRounds; ++round)
        for (int size = 0; size < TinySizes; ++size)
            for (bool approach : {true, false})
                for (int8_t type = 1; type <= 3; ++type)
                    for (Side side : {Left, Right}) leads.push_back({approach, type, side, size});
    return leads;
}

// One generated contour, translated, with what the check says of it.
struct Case {
    unsigned seed = 0;
    std::string what;
    double toolRadius = 0;  // in the drawing's unit
    bool inch = false;
    std::string program;
    bool refused = false;
    bool sizeless = false;  // a lead of no length or radius
    // The check refuses a tiny lead's arc that is of no radius as the
    // control would take it, or no larger than the tool: the writer puts a
    // line in place of an arc it cannot write, or leaves out one that goes
    // nowhere in its digits, which runs, but not as the lead asked for, so
    // the refusal stands.
    bool tinyArc = false;
    // A lead of the tool's radius as the program prints it: the check
    // refuses its arc or entry as no larger than the tool, though a control
    // that reads the rounded digits may run it.
    bool leadAtRadius = false;
    // A notch or slot drawn as wide as the tool: its width as the program
    // prints it is the tool's, and the check refuses its corners, though a
    // control that reads the rounded digits may run it.
    bool notchAtTool = false;
    std::vector<testsupport::PlanePiece> drawn;  // the chain as cut
    testsupport::ChainCut cut;                   // how it is to be cut whole
};

double GougeTolerance(const Case& c) { return c.inch ? GougeToleranceInch : GougeToleranceMm; }

// The centre's distance to the chain changes no faster than the centre
// moves, so at this step the sampled depth of a gouge falls short of the
// true one by an eighth of the tolerance at most.
double SampleStep(const Case& c) { return std::min(c.toolRadius / 20, GougeTolerance(c) / 4); }

Case Generate(unsigned seed, const TLangDefFile& iso, const TLangDefFile& threeDecimals,
              const TinyLead* tiny = nullptr)
{
    Generator g(seed);
    Case c;
    c.seed = seed;
    c.inch = g.Unit() < 0.3;
    const std::vector<testsupport::Rs274Tool>& tools = testsupport::BundledEndMills();
    const testsupport::Rs274Tool tool = tools[std::size_t(g.Pick(int(tools.size())))];
    const double r = tool.diameterMm / 2;  // shapes are made in millimetres
    Shape shape = PickShape(g, r);
    const bool reversed = g.Unit() < 0.5;
    if (reversed) shape.chain = Reversed(shape.chain);
    const double scale = c.inch ? 1 / MmPerInch : 1;
    const double turn = g.Unit() < 0.5 ? 0 : TwoPi * g.Unit();
    shape.chain = Placed(shape.chain, turn, {r * (20 * g.Unit() - 10), r * (20 * g.Unit() - 10), 0}, scale);
    c.toolRadius = r * scale;

    TDrawDocument doc;
    doc.NewDrawing(1);
    doc.Units = c.inch ? 1 : 0;
    doc.SafetyLevel = 10 * scale;
    const bool rounded = !c.inch && g.Unit() < 0.4;
    const TLangDefFile& lang = rounded ? threeDecimals : iso;
    TContour contour("Generated", "", &lang, &doc);
    AddChain(doc, contour, shape.chain, seed);
    c.drawn = comprun::Drawn(contour);
    ExpectRunAsGenerated(c.drawn, shape.chain, scale, seed);
    std::string start;
    doc.InitialPoint = InitialPoint(g, shape.chain, c.drawn.front(), c.toolRadius, 10 * scale, start);

    const Side side = SideFor(shape, g);
    auto lead = [&](TAutoApproachData& record) {
        record.type = static_cast<int8_t>(g.Pick(4));
        record.param = c.toolRadius * g.Of({0.5, 0.9, 1.0, 1.1, 1.5, 2.5, 4.0});
        record.normal_dir = static_cast<int8_t>(g.Pick(2));
        record.z_safe = 5 * scale;
    };
    lead(contour.autoApproach);
    lead(contour.autoEscape);
    if (tiny) {
        TAutoApproachData& record = tiny->approach ? contour.autoApproach : contour.autoEscape;
        record.type = tiny->type;
        record.normal_dir = tiny->side;
        record.param = TinySize(tiny->size, c.inch);
    }
    for (const TAutoApproachData* record : {&contour.autoApproach, &contour.autoEscape})
        c.sizeless = c.sizeless || (record->type != 0 && record->param <= 0);
    contour.autoApproach.offset_side = side;
    contour.autoApproach.tool_num = tool.number;
    contour.autoApproach.z_work = 0;
    contour.depthPerPass = 2 * scale;
    contour.depth = (shape.passes ? g.Of({3.0, 5.0}) : g.Of({0.0, 2.0, 3.0, 5.0})) * scale;
    contour.CalcApproach();
    contour.CalcEscape();

    std::ostringstream what;
    what << shape.what << (shape.closed ? ", closed" : ", open") << (reversed ? ", reversed" : "") << ", "
         << (c.inch ? "inch" : "mm") << (rounded ? " (3 decimals)" : "") << ", tool " << tool.number << " ("
         << tool.diameterMm << " mm), tool " << (side == Left ? "left" : "right") << ", " << start << ", approach "
         << int(contour.autoApproach.type) << " (" << contour.autoApproach.param << ", side "
         << int(contour.autoApproach.normal_dir) << "), escape " << int(contour.autoEscape.type) << " ("
         << contour.autoEscape.param << ", side " << int(contour.autoEscape.normal_dir) << "), depth " << contour.depth;
    c.what = what.str();

    contour.PrepareTranslation(lang);
    const auto check = contour.CheckCompensation(contour.CompensationRadius());
    c.refused = !check.Fits();
    c.tinyArc = tiny && (check.verdict.fault == TCompensationFault::ZeroArc ||
                         check.verdict.fault == TCompensationFault::SmallArc);

    const double lastDigit = c.inch ? 0.0001 : 0.001;
    for (const TAutoApproachData* record : {&contour.autoApproach, &contour.autoEscape})
        c.leadAtRadius = c.leadAtRadius ||
                         (record->type != 0 && std::abs(record->param - c.toolRadius) <= 0.51 * lastDigit &&
                          (check.verdict.fault == TCompensationFault::ShortEntry ||
                           check.verdict.fault == TCompensationFault::SmallArc));
    // So is an entry from an initial point the tool's radius from the
    // chain: its length, from ends each written to the last digit, is the
    // radius as printed.
    c.leadAtRadius = c.leadAtRadius || (check.verdict.fault == TCompensationFault::ShortEntry &&
                                        std::abs(check.verdict.length - c.toolRadius) <= 0.51 * lastDigit);

    c.notchAtTool = shape.what.find(" " + std::to_string(1.0) + " tools wide") != std::string::npos &&
                    check.verdict.fault == TCompensationFault::Corner;

    c.program = comprun::Program(contour, lang, c.inch);
    c.cut = comprun::CutOf(contour, c.toolRadius, SampleStep(c), GougeTolerance(c));
    return c;
}

testsupport::Gouge DeepestGouge(const Case& c, const testsupport::Rs274Result& run)
{
    return testsupport::DeepestGouge(run, c.drawn, c.toolRadius, SampleStep(c), testsupport::CutMoves::FeedsAndRapids);
}

// What the test makes of a case: the check and the interpreter agree, the
// check refuses what rs274 refuses or what cuts into the part, or a fault.
enum class Verdict { Agreed, RefusedNotRun, RefusedGouging, RefusedSizeless, Fault };

Verdict Judge(const Case& c, const testsupport::Rs274Result& run, const testsupport::Gouge& gouge,
              const testsupport::Uncut& uncut)
{
    if (c.sizeless) return c.refused ? Verdict::RefusedSizeless : Verdict::Fault;
    if (c.refused && !run.ok) return Verdict::RefusedNotRun;
    if (c.refused && (c.tinyArc || c.leadAtRadius || c.notchAtTool)) return Verdict::RefusedSizeless;
    if (c.refused) return gouge.depth > RefusalShare * GougeTolerance(c) ? Verdict::RefusedGouging : Verdict::Fault;
    return run.ok && gouge.depth <= GougeTolerance(c) && uncut.beyond <= GougeTolerance(c) ? Verdict::Agreed
                                                                                           : Verdict::Fault;
}

void PrintPiece(std::ostream& out, const testsupport::PlanePiece& piece)
{
    out << (piece.arc ? "arc" : "line") << " from (" << piece.start.x << ", " << piece.start.y << ") to ("
        << piece.end.x << ", " << piece.end.y << ")";
    if (piece.arc) {
        out << " round (" << piece.centre.x << ", " << piece.centre.y << ")"
            << (piece.turn < 0 ? " clockwise" : " counter-clockwise");
    }
}

std::string GougeText(const Case& c, const testsupport::Gouge& gouge)
{
    if (gouge.piece < 0) return "no move at or below the top of the work";
    std::ostringstream out;
    out << "deepest gouge " << gouge.depth << " (tolerance " << GougeTolerance(c) << ") at (" << gouge.at.x << ", "
        << gouge.at.y << ", " << gouge.z << ") against element " << gouge.piece << ", the ";
    PrintPiece(out, c.drawn[std::size_t(gouge.piece)]);
    return out.str();
}

std::string UncutText(const Case& c, const testsupport::Uncut& uncut)
{
    if (uncut.piece < 0) return "no point of the chain the tool can touch";
    std::ostringstream out;
    out << "drawn point furthest from a cut at the bottom " << uncut.beyond << " beyond the radius (tolerance "
        << GougeTolerance(c) << ") at (" << uncut.at.x << ", " << uncut.at.y << ") on element " << uncut.piece;
    return out.str();
}

class GeneratedContours : public testing::Test {
protected:
    comprun::Bench bench;
    std::unique_ptr<TLangDefFile> threeDecimals = nctest::Dialect();
    testsupport::MessageScript messages;
};

} // namespace

TEST_F(GeneratedContours, TheCompensationCheckLetsThroughWhatTheInterpreterRunsWithoutGouging)
{
    const auto begun = std::chrono::steady_clock::now();
    std::vector<Case> cases;
    std::vector<testsupport::Rs274Job> jobs;
    for (unsigned seed = 1; seed <= testsupport::CasesThisRun(CaseCount); ++seed) {
        cases.push_back(Generate(seed, bench.iso, *threeDecimals));
        jobs.push_back({cases.back().program, testsupport::BundledEndMills()});
    }
    const std::vector<TinyLead> tiny = TinyLeads();
    for (std::size_t i = 0; i < tiny.size(); ++i) {
        cases.push_back(Generate(CaseCount + 1 + unsigned(i), bench.iso, *threeDecimals, &tiny[i]));
        cases.back().what += ", " + tiny[i].What();
        jobs.push_back({cases.back().program, testsupport::BundledEndMills()});
    }
    const std::vector<testsupport::Rs274Result> runs = testsupport::RunRs274Jobs(jobs);
    std::vector<testsupport::Gouge> deepest(cases.size());
    std::vector<testsupport::Uncut> uncut(cases.size());
    testsupport::ForEachInParallel(cases.size(), [&](std::size_t i) {
        deepest[i] = DeepestGouge(cases[i], runs[i]);
        uncut[i] = testsupport::FarthestUncut(runs[i], cases[i].drawn, cases[i].cut);
    });

    std::size_t refused = 0, run = 0, refusedAndNotRun = 0, refusedForGouging = 0, refusedSizeless = 0,
                passedGouging = 0, passedUncut = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        refused += c.refused;
        run += runs[i].ok;
        const Verdict verdict = Judge(c, runs[i], deepest[i], uncut[i]);
        refusedAndNotRun += verdict == Verdict::RefusedNotRun;
        refusedForGouging += verdict == Verdict::RefusedGouging;
        refusedSizeless += verdict == Verdict::RefusedSizeless;
        if (verdict != Verdict::Fault) continue;
        passedGouging += !c.refused && runs[i].ok && deepest[i].depth > GougeTolerance(c);
        passedUncut += !c.refused && runs[i].ok && uncut[i].beyond > GougeTolerance(c);
        ADD_FAILURE() << "seed " << c.seed << ": " << c.what << "\nthe check " << (c.refused ? "refuses" : "passes")
                      << " it, " << runs[i] << ", " << GougeText(c, deepest[i]) << ", " << UncutText(c, uncut[i])
                      << "\n"
                      << c.program;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    std::printf("%zu generated contours in %.1f s: %zu refused by the check, %zu run by rs274; refusals justified "
                "by rs274 %zu, by a gouge %zu, by a lead of no size %zu; %zu passed by the check though rs274's "
                "path gouges, %zu though it leaves the chain uncut\n",
                cases.size(), seconds, refused, run, refusedAndNotRun, refusedForGouging, refusedSizeless,
                passedGouging, passedUncut);
    // Both verdicts come up often enough to mean something.
    EXPECT_GT(refused, cases.size() / 5);
    EXPECT_GT(run, cases.size() / 5);
}
