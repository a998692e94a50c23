// Pockets of chains as drawings exported point by point hold them: curves
// and letters of hundreds to thousands of short lines, some of whose ends
// meet within the drawing's tolerance only; letters as islands and as the
// outline round their counters; islands that cross one another; chains
// that nearly touch themselves (an island closed but for a hair, an
// outline with a slit). In millimetres or inches, with the bundled tools 1
// to 3, somewhere in the plane.
#include "tests/tasks/PocketFamily.h"

#include <cmath>
#include <string>
#include <vector>

namespace machining {
namespace {

using planeshapes::PlanePiece;
using planeshapes::PlanePoint;
using planeshapes::Polygon;

double Perimeter(const Loop& loop)
{
    double length = 0;
    for (const PlanePiece& piece : loop) length += piece.Length();
    return length;
}

PlanePoint On(PlanePoint centre, double radius, double degrees) { return planeshapes::Along(centre, degrees, radius); }

// A letter `high` tall with strokes `stroke` thick, its lowest left corner
// at the origin: strokes round a path (C, S, U, J) or corners (L, T, E, H,
// V).
Loop Letter(char letter, double high, double stroke)
{
    const double s = stroke, half = s / 2, wide = 0.8 * high;
    switch (letter) {
    case 'C': {
        const double q = (high - s) / 2;
        const PlanePoint centre{q + half, q + half};
        return planeshapes::Stroke({PlanePiece::Arc(On(centre, q, 45), On(centre, q, 315), centre, false)}, half);
    }
    case 'S': {
        const double q = (high - s) / 4;
        const PlanePoint top{q + half, half + 3 * q}, bottom{q + half, half + q};
        return planeshapes::Stroke({PlanePiece::Arc(On(top, q, 30), On(top, q, 270), top, false),
                                    PlanePiece::Arc(On(bottom, q, 90), On(bottom, q, 210), bottom, true)},
                                   half);
    }
    case 'U':
    case 'J': {
        const double q = (wide - s) / 2;
        const PlanePoint centre{q + half, q + half};
        const PlanePoint left{half, q + half}, right{wide - half, q + half};
        if (letter == 'J')
            return planeshapes::Stroke({PlanePiece::Line({right.x, high - half}, right),
                                        PlanePiece::Arc(right, left, centre, true)},
                                       half);
        return planeshapes::Stroke({PlanePiece::Line({left.x, high - half}, left),
                                    PlanePiece::Arc(left, right, centre, false),
                                    PlanePiece::Line(right, {right.x, high - half})},
                                   half);
    }
    case 'L':
        return Polygon({{0, 0}, {wide, 0}, {wide, s}, {s, s}, {s, high}, {0, high}});
    case 'T':
        return Polygon({{wide / 2 - half, 0}, {wide / 2 + half, 0}, {wide / 2 + half, high - s}, {wide, high - s},
                        {wide, high}, {0, high}, {0, high - s}, {wide / 2 - half, high - s}});
    case 'E': {
        const double m = high / 2;
        return Polygon({{0, 0}, {wide, 0}, {wide, s}, {s, s}, {s, m - half}, {0.8 * wide, m - half},
                        {0.8 * wide, m + half}, {s, m + half}, {s, high - s}, {wide, high - s}, {wide, high},
                        {0, high}});
    }
    case 'H': {
        const double m = high / 2;
        return Polygon({{0, 0}, {s, 0}, {s, m - half}, {wide - s, m - half}, {wide - s, 0}, {wide, 0}, {wide, high},
                        {wide - s, high}, {wide - s, m + half}, {s, m + half}, {s, high}, {0, high}});
    }
    default: {
        // V: its inner corner sharper than its outer ones.
        const double foot = 0.6 * s;
        return Polygon({{wide / 2 - foot, 0}, {wide / 2 + foot, 0}, {wide, high}, {wide - 1.2 * s, high},
                        {wide / 2, 2 * s}, {1.2 * s, high}, {0, high}});
    }
    }
}

constexpr char Letters[] = "CSUJLTEHV";

// Letters with counters, as the outline round its islands: O, D, and an
// 8 of a slot with two round counters.
std::vector<Loop> Countered(char letter, double high, double stroke)
{
    const double wide = 0.8 * high;
    switch (letter) {
    case 'O':
        return {planeshapes::Ellipse({wide / 2, high / 2}, wide / 2, high / 2, 0, 720),
                planeshapes::Ellipse({wide / 2, high / 2}, wide / 2 - stroke, high / 2 - stroke, 0, 600)};
    case 'D': {
        const double q = high / 2, back = wide - q;
        return {{PlanePiece::Line({0, 0}, {back, 0}), PlanePiece::Arc({back, 0}, {back, high}, {back, q}, false),
                 PlanePiece::Line({back, high}, {0, high}), PlanePiece::Line({0, high}, {0, 0})},
                {PlanePiece::Line({stroke, stroke}, {back, stroke}),
                 PlanePiece::Arc({back, stroke}, {back, high - stroke}, {back, q}, false),
                 PlanePiece::Line({back, high - stroke}, {stroke, high - stroke}),
                 PlanePiece::Line({stroke, high - stroke}, {stroke, stroke})}};
    }
    default: {
        const double r = wide / 2, inner = r - stroke;
        const PlanePoint low{r, r}, up{r, high - r};
        const double counter = std::min(inner, (high - 2 * stroke) / 4 - stroke / 4);
        return {planeshapes::Stadium(low, up, r), planeshapes::Circle({r, stroke + counter}, counter),
                planeshapes::Circle({r, high - stroke - counter}, counter)};
    }
    }
}

// Every loop as lines about `lines` of them to the longest, the ends of
// each meeting within the tolerance only where `loose`.
std::vector<Loop> AsLines(Generator& g, const std::vector<Loop>& loops, int lines, bool loose, double tolerance)
{
    double longest = 0;
    for (const Loop& loop : loops) longest = std::max(longest, Perimeter(loop));
    std::vector<Loop> drawn;
    for (const Loop& loop : loops) {
        Loop chorded = planeshapes::Chorded(loop, longest / lines);
        drawn.push_back(loose ? Loosened(chorded, g, 0.9 * tolerance) : chorded);
    }
    return drawn;
}

// Round the islands with room for the tool: a rectangle, or a rounded one
// of many lines.
Loop Round(Generator& g, const std::vector<Loop>& islands, const Sizes& size, std::string& what)
{
    const Bounds b = BoundsOf(islands);
    const double margin = size.Of(1.5, 4);
    const double x0 = b.x0 - margin, y0 = b.y0 - margin, x1 = b.x1 + margin, y1 = b.y1 + margin;
    if (g.Chance(0.5)) {
        what = "a rectangle";
        return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    }
    // A superellipse through the rectangle's side middles takes its
    // corners off: it is made larger by the share that keeps them in.
    const double power = g.Of({4.0, 6.0, 10.0}), grow = std::pow(2.0, 1 / power);
    const int lines = 200 + g.Pick(1800);
    what = "a rounded rectangle of " + std::to_string(lines) + " lines, power " + Text(power);
    return planeshapes::Superellipse({(x0 + x1) / 2, (y0 + y1) / 2}, (x1 - x0) / 2 * grow, (y1 - y0) / 2 * grow, power,
                                     lines);
}

// Whether the island lies inside the outline, `clear` off its wall.
bool Within(const Loop& outline, const Loop& island, double clear)
{
    const testsupport::PlaneArea inside({outline});
    for (const PlanePiece& piece : island)
        for (const PlanePoint& p : testsupport::PointsAlong(piece, piece.Length() / 4 + 1e-9))
            if (!inside.Contains(p) || testsupport::DistanceToChain(p, outline) < clear) return false;
    return true;
}

// Islands along a row, `gap` apart.
std::vector<Loop> InARow(std::vector<Loop> islands, double gap)
{
    double x = 0;
    for (Loop& island : islands) {
        const Bounds b = BoundsOf({island});
        island = planeshapes::Shifted(island, x - b.x0, -b.y0);
        x += b.x1 - b.x0 + gap;
    }
    return islands;
}

} // namespace

Case ChainPocketCase(unsigned seed)
{
    Generator g(seed);
    auto [c, v, unit, d] = BeginCase(g, seed, "pocket of many short lines");
    const Sizes size(g, c.inch, d);
    const bool loose = g.Chance(0.4);
    constexpr double Tolerance = 0.001;  // of the drawing, in its unit
    auto letterHigh = [&, d = d] { return Rounded(d * g.Between(2.5, 6), size.grain / 5); };
    auto strokeOf = [&](double high) { return Rounded(high * g.Between(0.12, 0.25), size.grain / 50); };

    // The shapes as meant; drawn as lines below.
    std::vector<Loop> exact;
    std::string what, outlineWhat;
    switch (seed % 5) {
    case 0: {
        // A curve as the outline, round islands of a few hundred lines or
        // a letter.
        const double radius = size.Of(3, 6);
        const int lines = 200 + g.Pick(2800);
        switch (g.Pick(3)) {
        case 0: {
            const double b = Rounded(radius * g.Between(0.6, 1), size.grain);
            exact = {planeshapes::Ellipse({0, 0}, radius, b, Rounded(g.Between(0, 90), 1), lines)};
            outlineWhat = "an ellipse of half axes " + Text(radius) + " and " + Text(b);
            break;
        }
        case 1: {
            const int lobes = 3 + g.Pick(6);
            const double swing = Rounded(radius * g.Between(0.05, 0.25), size.grain / 5);
            exact = {planeshapes::Flower({0, 0}, radius, swing, lobes, lines)};
            outlineWhat = "a flower of radius " + Text(radius) + ", " + std::to_string(lobes) + " lobes " +
                          Text(swing) + " deep";
            break;
        }
        default:
            exact = {planeshapes::Superellipse({0, 0}, radius, radius * 0.7, g.Of({2.5, 4.0, 8.0}), lines)};
            outlineWhat = "a rounded rectangle of half sides " + Text(radius) + " and " + Text(radius * 0.7);
        }
        outlineWhat += " round the origin, " + std::to_string(lines) + " lines";
        const int islands = g.Pick(3);
        for (int k = 0; k < islands; ++k) {
            const double angle = 360.0 * k / std::max(1, islands) + g.Between(0, 30);
            const PlanePoint at = planeshapes::Along({0, 0}, angle, islands == 1 ? 0 : radius * 0.45);
            const double r = std::min(radius * 0.2, size.Of(0.4, 1.2));
            const int count = 116 + g.Pick(109);
            const Loop island = planeshapes::Ellipse(at, r, r, 0, count);
            if (!Within(exact.front(), island, 0.5 * d)) continue;
            exact.push_back(island);
            what += "; a round island of " + std::to_string(count) + " lines, radius " + Text(r) + ", round " +
                    PointText(at);
        }
        break;
    }
    case 1: {
        // Letters as islands, in a row.
        const int count = 1 + g.Pick(3);
        std::vector<Loop> letters;
        std::string word;
        const double high = letterHigh(), stroke = strokeOf(high);
        for (int k = 0; k < count; ++k) {
            const char letter = Letters[g.Pick(int(sizeof(Letters)) - 1)];
            letters.push_back(Letter(letter, high, stroke));
            word += letter;
        }
        const double gap = size.Of(1.2, 3);
        letters = InARow(letters, gap);
        exact = {Round(g, letters, size, outlineWhat)};
        exact.insert(exact.end(), letters.begin(), letters.end());
        what = "; the islands \"" + word + "\" " + Text(high) + " high, strokes " + Text(stroke) + ", " + Text(gap) +
               " apart";
        break;
    }
    case 2: {
        // A letter as the outline round its counters, or a stroke letter.
        // Strokes wider than the tool, no wider than a quarter of the
        // letter's height.
        const double high = Rounded(d * g.Between(7, 10), size.grain / 5);
        const double stroke = std::max(1.6 * d, Rounded(high * g.Between(0.15, 0.25), size.grain / 50));
        const char letter = "ODBCSU"[g.Pick(6)];
        exact = letter == 'C' || letter == 'S' || letter == 'U' ? std::vector<Loop>{Letter(letter, high, stroke)}
                                                               : Countered(letter, high, stroke);
        outlineWhat = "the letter " + std::string(1, letter) + " " + Text(high) + " high, strokes " + Text(stroke);
        break;
    }
    case 3: {
        // Two islands that cross: a letter or an oval and another oval
        // or a bar through it.
        const double high = letterHigh(), stroke = strokeOf(high);
        const char letter = Letters[g.Pick(int(sizeof(Letters)) - 1)];
        const bool oval = g.Chance(0.5);
        const Loop first = oval ? planeshapes::Ellipse({high * 0.4, high / 2}, high * 0.4, high / 2, 0, 300)
                                : Letter(letter, high, stroke);
        const double degrees = Rounded(g.Between(0, 180), 1);
        const Loop second = g.Chance(0.5) ? planeshapes::Ellipse({high * 0.4, high / 2}, high * 0.6, high * 0.15,
                                                                 degrees, 150 + g.Pick(300))
                                          : planeshapes::Rectangle(planeshapes::Along({high * 0.4, high / 2},
                                                                                      degrees + 180, high * 0.6),
                                                                   high * 1.2, stroke, degrees);
        exact = {Round(g, {first, second}, size, outlineWhat), first, second};
        what = "; two islands crossing: " +
               (oval ? "an oval of 300 lines " : "the letter " + std::string(1, letter) + " ") + Text(high) +
               " high, " + LoopText(first) + ", and " + LoopText(second) + ", turned " + Text(degrees);
        break;
    }
    default: {
        // Chains that nearly touch themselves: an island round a room,
        // closed but for a hair, or an outline with a slit.
        const double hair = g.Of({0.002, 0.005, 0.05}) + (g.Chance(0.25) ? 0.25 * unit : 0);
        if (g.Chance(0.5)) {
            const double inner = Rounded(d * g.Between(0.7, 1.5), size.grain / 5);
            const double half = Rounded(d * g.Between(0.3, 0.8), size.grain / 5), middle = inner + half;
            const double open = 2 * std::asin((hair + 2 * half) / (2 * middle)) * 180 / planeshapes::Pi;
            const Loop island = planeshapes::ArcSlot({0, 0}, middle, 90 + open / 2, 450 - open / 2, half);
            exact = {Round(g, {island}, size, outlineWhat), island};
            what = "; a round island of radii " + Text(inner) + " to " + Text(inner + 2 * half) +
                   " closed but for a mouth " + Text(hair) + " wide at the top";
        } else {
            const double wide = size.Of(5, 10), high = size.Of(4, 8);
            const double deep = Rounded(high * g.Between(0.3, 0.8), size.grain);
            const double x = Rounded(g.Between(d, wide - d), size.grain);
            exact = {Polygon({{0, 0}, {wide, 0}, {wide, high}, {x + hair, high}, {x + hair, high - deep},
                              {x, high - deep}, {x, high}, {0, high}})};
            outlineWhat = "a rectangle " + Text(wide) + " by " + Text(high) + " with a slit " + Text(hair) +
                          " wide and " + Text(deep) + " deep from (" + Text(x) + ", " + Text(high) + ")";
        }
        break;
    }
    }
    // Placed anywhere; then drawn as lines.
    const double dx = Rounded(g.Between(-60, 60) * unit, size.grain);
    const double dy = Rounded(g.Between(-60, 60) * unit, size.grain);
    for (Loop& loop : exact) {
        if (g.Chance(0.5)) loop = planeshapes::Reversed(loop);
        loop = planeshapes::Shifted(loop, dx, dy);
    }
    const int lines = 200 + g.Pick(2800);
    Drawn pocket;
    pocket.drawn = AsLines(g, exact, lines, loose, Tolerance);
    // The measure holds the lines as drawn, their ends joined.
    pocket.exact = AsLines(g, exact, lines, false, Tolerance);
    pocket.what = "outline " + outlineWhat + what + "; moved by " + PointText({dx, dy}) + "; drawn as lines, about " +
                  std::to_string(lines) + " to the longest chain" +
                  (loose ? ", each line's start up to 0.0009 off the end before" : "");
    return DrawnPocketCase(c, pocket, v);
}

} // namespace machining
