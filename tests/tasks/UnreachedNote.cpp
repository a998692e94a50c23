#include "tests/tasks/UnreachedNote.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <utility>

namespace unreachednote {
namespace {

using testsupport::PlanePiece;
using testsupport::PlanePoint;

std::string Text(PlanePoint p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f)", p.x, p.y);
    return text;
}

double Nearest(const cutmeasure::Spot& spot, PlanePoint p)
{
    double nearest = 1e300;
    for (const PlanePoint& c : spot.cells) nearest = std::min(nearest, testsupport::Distance(c, p));
    return nearest;
}

// The spot's box: its lowest and highest corner.
std::pair<PlanePoint, PlanePoint> Box(const cutmeasure::Spot& spot)
{
    PlanePoint low{1e300, 1e300}, high{-1e300, -1e300};
    for (const PlanePoint& c : spot.cells) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low, high};
}

// The longest distance across the spot's box.
double Extent(const cutmeasure::Spot& spot)
{
    const auto [low, high] = Box(spot);
    return testsupport::Distance(low, high);
}

} // namespace

bool IsTheNote(const std::string& message) { return message.find("The floor beside them stays uncut") != std::string::npos; }

std::vector<Stretch> Stretches(const std::string& text, bool* written)
{
    std::vector<Stretch> found;
    static const std::regex stretch(R"(from \((-?[0-9.]+), (-?[0-9.]+)\) to \((-?[0-9.]+), (-?[0-9.]+)\))");
    static const std::regex number(R"(-?[0-9]+(\.[0-9]{1,3})?)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), stretch); it != std::sregex_iterator(); ++it) {
        const std::smatch& s = *it;
        for (int k = 1; k <= 4; ++k)
            if (written && !std::regex_match(s[k].str(), number)) *written = false;
        found.push_back({{std::stod(s[1]), std::stod(s[2])}, {std::stod(s[3]), std::stod(s[4])}});
    }
    return found;
}

std::vector<Stretch> Named(const std::vector<std::string>& messages, const std::string& pocket, bool* written)
{
    std::vector<Stretch> named;
    if (written) *written = true;
    for (const std::string& m : messages) {
        if (!IsTheNote(m) || m.find("\"" + pocket + "\"") == std::string::npos) continue;
        for (const Stretch& s : Stretches(m, written)) named.push_back(s);
    }
    return named;
}

int Unnamed(const std::vector<std::string>& messages, const std::string& pocket)
{
    static const std::regex more(R"(and ([0-9]+) more)");
    int count = 0;
    for (const std::string& m : messages) {
        std::smatch s;
        if (IsTheNote(m) && m.find("\"" + pocket + "\"") != std::string::npos && std::regex_search(m, s, more))
            count += std::stoi(s[1]);
    }
    return count;
}

namespace {

// Where a point lies on the walls: the loop, and how far along it.
struct Place {
    std::size_t loop = 0;
    double along = 0;
    double off = 1e300;
};

Place PlaceOn(const std::vector<std::vector<PlanePiece>>& walls, PlanePoint p)
{
    Place best;
    for (std::size_t k = 0; k < walls.size(); ++k) {
        double start = 0;
        for (const PlanePiece& piece : walls[k]) {
            const double length = piece.Length();
            const int n = std::max(1, int(std::ceil(length / 0.01)));
            for (int i = 0; i <= n; ++i) {
                const double d = testsupport::Distance(piece.At(double(i) / n), p);
                if (d < best.off) best = {k, start + length * i / n, d};
            }
            start += length;
        }
    }
    return best;
}

double LoopLength(const std::vector<PlanePiece>& loop)
{
    double length = 0;
    for (const PlanePiece& piece : loop) length += piece.Length();
    return length;
}

PlanePoint AlongLoop(const std::vector<PlanePiece>& loop, double along)
{
    const double total = LoopLength(loop);
    along = std::fmod(along, total);
    if (along < 0) along += total;
    for (const PlanePiece& piece : loop) {
        const double length = piece.Length();
        if (along <= length) return piece.At(length > 0 ? along / length : 0);
        along -= length;
    }
    return loop.back().end;
}

// Whether the loop runs counter-clockwise.
bool Counterclockwise(const std::vector<PlanePiece>& loop)
{
    const double total = LoopLength(loop);
    double area = 0;
    PlanePoint a = AlongLoop(loop, 0);
    for (int i = 1; i <= 720; ++i) {
        const PlanePoint b = AlongLoop(loop, total * i / 720);
        area += a.x * b.y - b.x * a.y;
        a = b;
    }
    return area > 0;
}

// Points along the stretch on the walls, the floor on its left: the outline
// counter-clockwise, an island clockwise. Only its ends where they lie on
// two walls (a stretch round where an island touches the wall).
std::vector<PlanePoint> Along(const Stretch& s, const Pocket& pocket, double spacing)
{
    const Place from = PlaceOn(pocket.walls, s.from), to = PlaceOn(pocket.walls, s.to);
    if (from.loop != to.loop || from.off > 0.01 || to.off > 0.01) return {s.from, s.to};
    const std::vector<PlanePiece>& loop = pocket.walls[from.loop];
    const double total = LoopLength(loop);
    const bool forwards = Counterclockwise(loop) == (from.loop == 0);
    double length = forwards ? to.along - from.along : from.along - to.along;
    if (length < 0) length += total;
    std::vector<PlanePoint> points;
    const int n = std::clamp(int(std::ceil(length / spacing)), 1, 100000);
    for (int i = 0; i <= n; ++i)
        points.push_back(AlongLoop(loop, from.along + (forwards ? 1 : -1) * length * i / n));
    return points;
}

// A piece of the walls as its whole line or circle: the point `s` along it
// back from its end, and the normal there towards the floor.
struct Curve {
    PlanePiece piece;
    double side = 1;  // +1: the floor on the piece's left
    PlanePoint Back(double s) const
    {
        if (!piece.arc) {
            const PlanePoint u = piece.TravelAt(1);
            return {piece.end.x - u.x * s, piece.end.y - u.y * s};
        }
        const double r = testsupport::Distance(piece.end, piece.centre);
        const double a = std::atan2(piece.end.y - piece.centre.y, piece.end.x - piece.centre.x) - piece.turn * s / r;
        return {piece.centre.x + r * std::cos(a), piece.centre.y + r * std::sin(a)};
    }
    // The normal towards the floor at a point of the curve.
    PlanePoint Normal(PlanePoint p) const
    {
        PlanePoint u = piece.TravelAt(0);
        if (piece.arc) {
            const double r = testsupport::Distance(p, piece.centre);
            const double ux = (p.x - piece.centre.x) / r, uy = (p.y - piece.centre.y) / r;
            u = piece.turn > 0 ? PlanePoint{-uy, ux} : PlanePoint{uy, -ux};
        }
        return {-u.y * side, u.x * side};
    }
    double DistanceTo(PlanePoint p) const
    {
        if (piece.arc)
            return std::abs(testsupport::Distance(p, piece.centre) - testsupport::Distance(piece.start, piece.centre));
        const PlanePoint u = piece.TravelAt(0);
        return std::abs((p.x - piece.start.x) * u.y - (p.y - piece.start.y) * u.x);
    }
    PlanePoint Foot(PlanePoint p) const
    {
        if (piece.arc) {
            const double r = testsupport::Distance(piece.start, piece.centre), d = testsupport::Distance(p, piece.centre);
            return {piece.centre.x + (p.x - piece.centre.x) * r / d, piece.centre.y + (p.y - piece.centre.y) * r / d};
        }
        const PlanePoint u = piece.TravelAt(0);
        const double t = (p.x - piece.start.x) * u.x + (p.y - piece.start.y) * u.y;
        return {piece.start.x + u.x * t, piece.start.y + u.y * t};
    }
};

// How far from the corner where `in` ends and `out` begins a tool of the
// radius touching both (as whole lines and circles) touches them: its
// centre a radius off `in`, moved back from the corner until it lies a
// radius off `out`.
double CornerReach(const Curve& in, const Curve& out, double radius)
{
    const PlanePoint corner = in.piece.end;
    const auto centre = [&](double s) {
        const PlanePoint p = in.Back(s), n = in.Normal(p);
        return PlanePoint{p.x + n.x * radius, p.y + n.y * radius};
    };
    const auto clear = [&](double s) { return out.DistanceTo(centre(s)) >= radius; };
    double lo = 0, hi = radius / 64;
    while (!clear(hi) && hi < 1e4 * radius) lo = hi, hi *= 2;
    for (int i = 0; i < 60; ++i) ((clear((lo + hi) / 2)) ? hi : lo) = (lo + hi) / 2;
    const PlanePoint c = centre(hi);
    return std::max(testsupport::Distance(corner, in.Back(hi)), testsupport::Distance(corner, out.Foot(c)));
}

} // namespace

std::vector<Corner> Corners(const Pocket& pocket)
{
    std::vector<Corner> corners;
    for (std::size_t k = 0; k < pocket.walls.size(); ++k) {
        const std::vector<PlanePiece>& loop = pocket.walls[k];
        const double side = Counterclockwise(loop) == (k == 0) ? 1 : -1;
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const Curve in{loop[i], side}, out{loop[(i + 1) % loop.size()], side};
            const PlanePoint u = in.piece.TravelAt(1), v = out.piece.TravelAt(0);
            const double turn = std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y) * side;
            if (turn > 1e-6) corners.push_back({in.piece.end, CornerReach(in, out, pocket.radius)});
        }
    }
    return corners;
}

std::vector<std::string> Faults(const std::vector<Stretch>& named, const std::vector<cutmeasure::Spot>& standing,
                                const Pocket& pocket, int more)
{
    std::vector<std::string> faults;
    const double radius = pocket.radius, cell = pocket.cell;
    // Where the tool last touches a wall the floor it leaves is a hair
    // thick, and a cell stands only where it is half a cell thick: within
    // the radius times a cell, rooted, of the touch.
    const double near = 0.3 * radius + std::sqrt(radius * cell) + 2 * cell;
    std::vector<const cutmeasure::Spot*> spots;
    for (const cutmeasure::Spot& s : standing)
        if (s.width > pocket.grain) spots.push_back(&s);
    const auto standsWithin = [&](PlanePoint p, double d) {
        return std::any_of(spots.begin(), spots.end(), [&](const cutmeasure::Spot* s) { return Nearest(*s, p) <= d; });
    };
    // A sliver along the wall, thinner than the grid sees: a point of the
    // stretch that the tool's edge, on every cut at the floor, stays half a
    // grain or more off. Looked at finely, as the sliver may be short.
    const auto sliverWithin = [&](const std::vector<PlanePoint>& fine, PlanePoint p, double d) {
        if (pocket.floorCuts.empty()) return false;
        return std::any_of(fine.begin(), fine.end(), [&](PlanePoint q) {
            return testsupport::Distance(q, p) <= d &&
                   testsupport::DistanceToChain(q, pocket.floorCuts) - radius >= pocket.grain / 2;
        });
    };
    std::vector<std::vector<PlanePoint>> paths;
    for (const Stretch& s : named) {
        paths.push_back(Along(s, pocket, radius / 4));
        const std::vector<PlanePoint>& path = paths.back();
        const double ends = radius + near;
        const std::vector<PlanePoint> fine =
            pocket.floorCuts.empty() ? std::vector<PlanePoint>{} : Along(s, pocket, std::max(cell, radius / 64));
        const auto floorNear = [&](PlanePoint p, double d) { return standsWithin(p, d) || sliverWithin(fine, p, d); };
        const bool besideIt =
            std::any_of(path.begin(), path.end(), [&](PlanePoint p) { return standsWithin(p, near); }) ||
            sliverWithin(fine, s.from, 1e300);
        if (!besideIt || !floorNear(s.from, ends) || !floorNear(s.to, ends))
            faults.push_back("named from " + Text(s.from) + " to " + Text(s.to) + ", no floor standing beside " +
                             (!besideIt ? "it" : floorNear(s.from, ends) ? "its end" : "its start"));
    }
    // A square corner leaves a spot reaching a radius along each wall.
    const double corner = 1.6 * radius;
    const std::vector<Corner> corners = pocket.strictly ? Corners(pocket) : std::vector<Corner>{};
    const auto inACorner = [&](const cutmeasure::Spot& spot) {
        return std::any_of(corners.begin(), corners.end(), [&](const Corner& c) {
            return std::all_of(spot.cells.begin(), spot.cells.end(), [&](PlanePoint p) {
                return testsupport::Distance(p, c.at) <= c.reach + 2 * cell;
            });
        });
    };
    std::vector<std::string> unnamed;
    for (const cutmeasure::Spot* spot : spots) {
        if (pocket.strictly ? inACorner(*spot) : Extent(*spot) <= corner) continue;
        const bool atContact = std::any_of(pocket.contacts.begin(), pocket.contacts.end(),
                                           [&](PlanePoint c) { return Nearest(*spot, c) <= 2 * radius; });
        if (atContact) continue;
        const bool said = std::any_of(paths.begin(), paths.end(), [&](const std::vector<PlanePoint>& path) {
            return std::any_of(path.begin(), path.end(), [&](PlanePoint p) { return Nearest(*spot, p) <= near; });
        });
        if (!said) {
            const auto [low, high] = Box(*spot);
            unnamed.push_back("floor standing from " + Text(low) + " to " + Text(high) + ", " +
                              std::to_string(spot->area) + " square units, beside no stretch named" +
                              (spot->reachable ? " (the tool could reach part of it)" : ""));
        }
    }
    if (int(unnamed.size()) > more) faults.insert(faults.end(), unnamed.begin(), unnamed.end());
    return faults;
}

} // namespace unreachednote
