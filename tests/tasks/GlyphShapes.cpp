#include "tests/tasks/GlyphShapes.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace glyphshapes {
namespace {

using testsupport::PlanePiece;
using testsupport::PlanePoint;

constexpr double Pi = 3.14159265358979323846;
const PlanePoint Centre{70, 62};
constexpr double BaseRadius = 38;
constexpr int BasePoints = 2600;
constexpr double InletDepth = 12;

class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}
    double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
    int Count(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

private:
    std::mt19937 engine_;
};

PlanePoint Plus(PlanePoint p, PlanePoint v, double k) { return {p.x + v.x * k, p.y + v.y * k}; }
PlanePoint Unit(PlanePoint v)
{
    const double l = std::hypot(v.x, v.y);
    return {v.x / l, v.y / l};
}

// The glyph's smooth outline: a radius about the centre by angle, with two,
// five and eleven lobes.
struct Lobes {
    double a[3], phase[3];
    double Radius(double theta) const
    {
        return BaseRadius * (1 + a[0] * std::sin(2 * theta + phase[0]) + a[1] * std::sin(5 * theta + phase[1]) +
                             a[2] * std::sin(11 * theta + phase[2]));
    }
    PlanePoint At(double theta) const
    {
        const double r = Radius(theta);
        return {Centre.x + r * std::cos(theta), Centre.y + r * std::sin(theta)};
    }
};

// Points from a to b, no two further apart than step, a left out.
void Walk(std::vector<PlanePoint>& points, PlanePoint a, PlanePoint b, double step)
{
    const int n = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / step)));
    for (int i = 1; i <= n; ++i) points.push_back({a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n});
}

// Cuts an inlet of the width into the traced outline towards the glyph's
// centre, its axis through the outline's point `mouth`: the outline runs
// to where it enters the inlet's strip, down the one side, round the
// bottom (half round, or flat where it is a slit), up the other side to
// where the outline leaves the strip, and on. Its sides are straight and
// exactly the width apart.
void CutInlet(std::vector<PlanePoint>& points, PlanePoint mouth, double width)
{
    const PlanePoint in = Unit({Centre.x - mouth.x, Centre.y - mouth.y});
    const PlanePoint e{in.y, -in.x};  // the outline runs counter-clockwise: across the axis along e
    const auto across = [&](PlanePoint p) { return (p.x - mouth.x) * e.x + (p.y - mouth.y) * e.y; };
    const auto near = [&](PlanePoint p) { return std::hypot(p.x - mouth.x, p.y - mouth.y) < width + 2; };
    // The edges on which the outline enters and leaves the strip.
    std::size_t enter = 0, leave = 0;
    while (!(near(points[enter]) && across(points[enter]) < -width / 2 && across(points[enter + 1]) >= -width / 2))
        ++enter;
    leave = enter;
    while (!(across(points[leave + 1]) > width / 2)) ++leave;
    const auto at = [&](std::size_t i, double s) {
        const PlanePoint a = points[i], b = points[i + 1];
        const double t = (s - across(a)) / (across(b) - across(a));
        return PlanePoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    const PlanePoint ml = at(enter, -width / 2), mr = at(leave, width / 2);
    // The bottom's corners lie the depth down the axis from the mouth.
    const PlanePoint bottom = Plus(mouth, in, InletDepth);
    const PlanePoint bl = Plus(bottom, e, -width / 2), br = Plus(bottom, e, width / 2);
    std::vector<PlanePoint> inlet{ml};
    Walk(inlet, ml, bl, 0.3);
    if (width < 0.5) {
        inlet.push_back(br);
    } else {
        const int n = std::max(8, int(std::ceil(Pi * width / 2 / 0.3)));
        for (int i = 1; i <= n; ++i) {
            const double a = Pi * i / n;
            inlet.push_back(Plus(Plus(bottom, e, -std::cos(a) * width / 2), in, std::sin(a) * width / 2));
        }
    }
    Walk(inlet, br, mr, 0.3);
    points.erase(points.begin() + std::ptrdiff_t(enter) + 1, points.begin() + std::ptrdiff_t(leave) + 1);
    points.insert(points.begin() + std::ptrdiff_t(enter) + 1, inlet.begin(), inlet.end());
}

Loop Chain(const std::vector<PlanePoint>& points, PlanePoint closing)
{
    Loop loop;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) loop.push_back(PlanePiece::Line(points[i], points[i + 1]));
    loop.push_back(PlanePiece::Line(points.back(), closing));
    return loop;
}

// A small closed chain round an ellipse of semi-axes a and b turned by
// angle, of n lines, its corners off it by the noise.
Loop Mark(Random& random, PlanePoint c, double a, double b, int n)
{
    const double turn = random.Between(0, Pi);
    std::vector<PlanePoint> points;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * Pi * i / n;
        const double x = a * std::cos(t) + random.Between(-0.002, 0.002), y = b * std::sin(t);
        points.push_back({c.x + x * std::cos(turn) - y * std::sin(turn), c.y + x * std::sin(turn) + y * std::cos(turn)});
    }
    return Chain(points, points.front());
}

Loop Loose(Loop loop, Random& random)
{
    // The first line too: the chain closes within the tolerance only.
    for (std::size_t i = 0; i < loop.size(); ++i)
        loop[i].start = {loop[i].start.x + random.Between(-0.0006, 0.0006),
                         loop[i].start.y + random.Between(-0.0006, 0.0006)};
    return loop;
}

std::string Text(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

} // namespace

GlyphDrawing Glyph(unsigned seed, const std::vector<double>& widths, bool loose)
{
    Random random(seed);
    GlyphDrawing d;
    Lobes lobes{{random.Between(0.05, 0.15), random.Between(0.03, 0.08), random.Between(0.01, 0.03)},
                {random.Between(0, 2 * Pi), random.Between(0, 2 * Pi), random.Between(0, 2 * Pi)}};
    // Three inlets a third of a turn apart: a slit, and two as wide as tools.
    // Away from the chain's first point, where it closes.
    const double first = random.Between(0.3, 2 * Pi / 3 - 0.3);
    const double inletAt[3] = {first, first + 2 * Pi / 3, first + 4 * Pi / 3};
    const double inletWidth[3] = {0.0005, widths[0], widths[widths.size() > 1 ? 1 : 0]};
    d.what = "glyph " + std::to_string(seed) + ": inlets " + Text(inletWidth[0]) + ", " + Text(inletWidth[1]) + ", " +
             Text(inletWidth[2]) + " wide";

    std::vector<PlanePoint> points;
    for (int i = 0; i < BasePoints; ++i) {
        const double theta = 2 * Pi * i / BasePoints;
        // Digitising noise across the outline.
        const double r = lobes.Radius(theta) + random.Between(-0.004, 0.004);
        const PlanePoint p{Centre.x + r * std::cos(theta), Centre.y + r * std::sin(theta)};
        // Now and then a line a ten-thousandth long.
        if (!points.empty() && random.Between(0, 1) < 0.01) {
            const PlanePoint q = points.back();
            const PlanePoint u = Unit({p.x - q.x, p.y - q.y});
            points.push_back(Plus(q, u, 1e-4));
        }
        points.push_back(p);
    }
    // From the last inlet to the first, so that the points before each
    // stay where they are.
    for (int k = 2; k >= 0; --k) CutInlet(points, lobes.At(inletAt[k]), inletWidth[k]);
    // The last line ends within the tolerance of the first point, not on it.
    d.glyph = Chain(points, {points.front().x + 0.0004, points.front().y - 0.0003});

    d.outline = Chain({{0, 0}, {140, 0}, {140, 125}, {0, 125}}, {0, 0});

    // Three marks inside the glyph, two across its outline, two a tool's
    // width off it, two by themselves near the corners.
    auto size = [&] { return std::pair(random.Between(2.5, 5), random.Between(2, 4)); };
    for (int k = 0; k < 3; ++k) {
        const double phi = 2 * Pi * k / 3 + random.Between(0, 1), rho = random.Between(6, 12);
        const auto [a, b] = size();
        d.marks.push_back(Mark(random, {Centre.x + rho * std::cos(phi), Centre.y + rho * std::sin(phi)}, a, b,
                               random.Count(116, 224)));
    }
    for (int k = 0; k < 2; ++k) {
        const double phi = inletAt[k] + Pi / 3;
        const auto [a, b] = size();
        d.marks.push_back(Mark(random, lobes.At(phi), a, b, random.Count(116, 224)));
    }
    for (int k = 0; k < 2; ++k) {
        const double phi = inletAt[k + 1] + Pi / 5;
        const double a = random.Between(2.5, 4);
        const double off = lobes.Radius(phi) + widths[std::size_t(k) % widths.size()] + a;
        d.marks.push_back(Mark(random, {Centre.x + off * std::cos(phi), Centre.y + off * std::sin(phi)}, a, a,
                               random.Count(116, 224)));
    }
    d.marks.push_back(Mark(random, {11, 11}, 4, 3, random.Count(116, 224)));
    d.marks.push_back(Mark(random, {129, 114}, 4, 3, random.Count(116, 224)));
    if (loose) {
        d.what += ", each line's start within the tolerance of the end before";
        d.glyph = Loose(d.glyph, random);
        for (Loop& mark : d.marks) mark = Loose(mark, random);
    }
    return d;
}

Loop Loosened(Loop loop, unsigned seed)
{
    Random random(seed);
    return Loose(std::move(loop), random);
}

Loop Flower(unsigned seed, PlanePoint centre, double radius, int lobes, double depth, int lines)
{
    Random random(seed);
    const double phase = random.Between(0, 2 * Pi);
    std::vector<PlanePoint> points;
    for (int i = 0; i < lines; ++i) {
        const double t = 2 * Pi * i / lines;
        const double r = radius - depth / 2 * (1 - std::cos(lobes * t + phase)) + random.Between(-0.003, 0.003);
        points.push_back({centre.x + r * std::cos(t), centre.y + r * std::sin(t)});
    }
    return Chain(points, points.front());
}

Loop TracedRectangle(double x0, double y0, double x1, double y1, double step)
{
    std::vector<PlanePoint> points{{x0, y0}};
    for (const PlanePoint& to : std::initializer_list<PlanePoint>{{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}})
        Walk(points, points.back(), to, step);
    points.pop_back();
    return Chain(points, points.front());
}

} // namespace glyphshapes
