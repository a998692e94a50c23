// Pockets whose islands stand near the wall and near one another, drawn by
// a seeded generator: gaps narrower and wider than the tool, islands that
// touch the wall or one another, round and square, in a rectangle or a
// circle, in millimetres and in inches. Each is translated by Translate All,
// run through rs274 with the bundled tools, and the floor its program
// leaves standing is measured on the tool centre's moves (CutMeasure.h).
// The translation's note on floor the tool cannot reach is held against it
// (UnreachedNote.h): floor stands beside each stretch it names, and each
// spot left standing longer than a square corner's lies beside a stretch it
// names, but where two walls touch.
//
// TORVANE_LAND_POCKETS=N runs N cases (CI runs a share of them);
// TORVANE_LAND_SEED=S runs the case of that seed and prints its program.
#include "tasks/Pocket.h"
#include "tests/support/CasesThisRun.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274Batch.h"
#include "tests/support/Rs274Path.h"
#include "tests/tasks/BundledToolRun.h"
#include "tests/tasks/UnreachedNote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using planeshapes::Loop;
using testsupport::PlanePoint;

constexpr unsigned CiCaseCount = 100;
constexpr unsigned Seeds = 150001;

// An island as drawn: a circle or an upright rectangle, in millimetres.
struct Island {
    bool round = false;
    PlanePoint centre;      // round
    double radius = 0;      // round
    double x0, y0, x1, y1;  // square
};

// The outline: an upright rectangle from the origin, or a circle round it.
struct Outline {
    bool round = false;
    double width = 0, height = 0;  // square
    double radius = 0;             // round
};

double Clamp0(double v) { return std::max(v, 0.0); }

// The gap between an island and the outline it stands in (negative where it
// crosses it).
double GapToOutline(const Island& i, const Outline& o)
{
    if (o.round) {
        if (i.round) return o.radius - std::hypot(i.centre.x, i.centre.y) - i.radius;
        double farthest = 0;
        for (double x : {i.x0, i.x1})
            for (double y : {i.y0, i.y1}) farthest = std::max(farthest, std::hypot(x, y));
        return o.radius - farthest;
    }
    if (i.round)
        return std::min({i.centre.x, o.width - i.centre.x, i.centre.y, o.height - i.centre.y}) - i.radius;
    return std::min({i.x0, o.width - i.x1, i.y0, o.height - i.y1});
}

// The gap between two islands (negative where they overlap, roughly).
double GapBetween(const Island& a, const Island& b)
{
    if (a.round && b.round) return std::hypot(a.centre.x - b.centre.x, a.centre.y - b.centre.y) - a.radius - b.radius;
    if (!a.round && !b.round) {
        const double dx = std::max({a.x0 - b.x1, b.x0 - a.x1, 0.0}), dy = std::max({a.y0 - b.y1, b.y0 - a.y1, 0.0});
        if (dx == 0 && dy == 0) return -std::min({a.x1 - b.x0, b.x1 - a.x0, a.y1 - b.y0, b.y1 - a.y0});
        return std::hypot(dx, dy);
    }
    const Island& c = a.round ? a : b;
    const Island& r = a.round ? b : a;
    const double dx = Clamp0(std::max(r.x0 - c.centre.x, c.centre.x - r.x1));
    const double dy = Clamp0(std::max(r.y0 - c.centre.y, c.centre.y - r.y1));
    return std::hypot(dx, dy) - c.radius;
}

struct LandCase {
    unsigned seed = 0;
    bool inch = false;
    int tool = 0;
    int width = 0;
    Outline outline;
    std::vector<Island> islands;
    std::vector<PlanePoint> contacts;  // mm, where walls touch at no angle
    std::string what;
    // Made and measured:
    std::vector<std::string> messages;
    std::string program;
};

double Unit(const LandCase& c) { return c.inch ? 1 / 25.4 : 1; }

Loop Drawn(const Island& i, double unit)
{
    if (i.round) return planeshapes::Circle({i.centre.x * unit, i.centre.y * unit}, i.radius * unit);
    return planeshapes::Polygon(
        {{i.x0 * unit, i.y0 * unit}, {i.x1 * unit, i.y0 * unit}, {i.x1 * unit, i.y1 * unit}, {i.x0 * unit, i.y1 * unit}});
}

Loop Drawn(const Outline& o, double unit)
{
    if (o.round) return planeshapes::Circle({0, 0}, o.radius * unit);
    return planeshapes::Polygon({{0, 0}, {o.width * unit, 0}, {o.width * unit, o.height * unit}, {0, o.height * unit}});
}

// A gap: now and then none (the island touches), mostly narrower than the
// tool, at times wider.
double Gap(machining::Generator& g, double d) { return g.Chance(0.15) ? 0 : g.Between(0.1, 1.3) * d; }

// An island of random size beside the outline's wall, `gap` off it.
Island BesideTheWall(machining::Generator& g, const Outline& o, double d, double gap, std::vector<PlanePoint>& touch)
{
    Island i;
    i.round = o.round || g.Chance(0.5);
    const double size = g.Between(0.5, 1.5) * d;
    if (o.round) {
        const double a = g.Between(0, 2 * 3.141592653589793);
        i.radius = size;
        const double at = o.radius - gap - size;
        i.centre = {at * std::cos(a), at * std::sin(a)};
        if (gap == 0) touch.push_back({o.radius * std::cos(a), o.radius * std::sin(a)});
        return i;
    }
    const int side = g.Pick(4);  // bottom, right, top, left
    const double along = g.Between(0.15, 0.85);
    const double w = i.round ? 2 * size : g.Between(1, 3) * d, h = i.round ? 2 * size : g.Between(1, 3) * d;
    double cx = along * o.width, cy = along * o.height;
    if (side == 0) cy = gap + h / 2;
    if (side == 1) cx = o.width - gap - w / 2;
    if (side == 2) cy = o.height - gap - h / 2;
    if (side == 3) cx = gap + w / 2;
    if (i.round) {
        i.centre = {cx, cy};
        i.radius = size;
        if (gap == 0)
            touch.push_back(side == 0   ? PlanePoint{cx, 0}
                            : side == 1 ? PlanePoint{o.width, cy}
                            : side == 2 ? PlanePoint{cx, o.height}
                                        : PlanePoint{0, cy});
    } else {
        i.x0 = cx - w / 2, i.x1 = cx + w / 2, i.y0 = cy - h / 2, i.y1 = cy + h / 2;
    }
    return i;
}

// An island of random size beside another, `gap` off it, on one side.
Island BesideAnIsland(machining::Generator& g, const Island& near, double d, double gap, std::vector<PlanePoint>& touch)
{
    Island i;
    i.round = g.Chance(0.5);
    const double size = g.Between(0.5, 1.5) * d;
    if (near.round && i.round) {
        const double a = g.Between(0, 2 * 3.141592653589793), at = near.radius + gap + size;
        i.centre = {near.centre.x + at * std::cos(a), near.centre.y + at * std::sin(a)};
        i.radius = size;
        if (gap == 0)
            touch.push_back({near.centre.x + near.radius * std::cos(a), near.centre.y + near.radius * std::sin(a)});
        return i;
    }
    // Beside a side of the one that is square, or of the round one's box.
    const double nx0 = near.round ? near.centre.x - near.radius : near.x0;
    const double nx1 = near.round ? near.centre.x + near.radius : near.x1;
    const double ny0 = near.round ? near.centre.y - near.radius : near.y0;
    const double ny1 = near.round ? near.centre.y + near.radius : near.y1;
    const int side = g.Pick(4);
    const double w = i.round ? 2 * size : g.Between(1, 3) * d, h = i.round ? 2 * size : g.Between(1, 3) * d;
    // A round island or one beside a round one faces it straight on.
    const bool straight = i.round || near.round;
    double cx = straight ? (nx0 + nx1) / 2 : g.Between(nx0, nx1), cy = straight ? (ny0 + ny1) / 2 : g.Between(ny0, ny1);
    if (side == 0) cy = ny0 - gap - h / 2;
    if (side == 1) cx = nx1 + gap + w / 2;
    if (side == 2) cy = ny1 + gap + h / 2;
    if (side == 3) cx = nx0 - gap - w / 2;
    if (i.round) {
        i.centre = {cx, cy};
        i.radius = size;
    } else {
        i.x0 = cx - w / 2, i.x1 = cx + w / 2, i.y0 = cy - h / 2, i.y1 = cy + h / 2;
    }
    if (gap == 0 && (i.round || near.round))
        touch.push_back(side == 0   ? PlanePoint{cx, ny0}
                        : side == 1 ? PlanePoint{nx1, cy}
                        : side == 2 ? PlanePoint{cx, ny1}
                                    : PlanePoint{nx0, cy});
    return i;
}

std::string Describe(const LandCase& c)
{
    std::ostringstream what;
    what << (c.inch ? "inches" : "mm") << ", tool " << c.tool << ", width " << c.width << " %, ";
    if (c.outline.round) what << "circle of radius " << c.outline.radius;
    else what << c.outline.width << " by " << c.outline.height;
    for (const Island& i : c.islands) {
        if (i.round) what << "; circle (" << i.centre.x << ", " << i.centre.y << ") r " << i.radius;
        else what << "; square (" << i.x0 << ", " << i.y0 << ") - (" << i.x1 << ", " << i.y1 << ")";
    }
    what << " (mm)";
    return what.str();
}

LandCase Generate(unsigned seed)
{
    machining::Generator g(seed);
    LandCase c;
    c.seed = seed;
    c.inch = g.Chance(0.25);
    c.tool = g.Of({1, 2, 3});
    c.width = int(g.Between(30, 90));
    const double d = bundledrun::Diameter(c.tool);
    c.outline.round = g.Chance(0.25);
    if (c.outline.round) {
        c.outline.radius = g.Between(3, 5) * d;
    } else {
        c.outline.width = g.Between(6, 10) * d;
        c.outline.height = g.Between(5, 8) * d;
    }
    const int wanted = 1 + g.Pick(3);
    for (int tries = 0; tries < 40 && int(c.islands.size()) < wanted; ++tries) {
        std::vector<PlanePoint> touch;
        const double gap = Gap(g, d);
        const Island i = c.islands.empty() || g.Chance(0.3)
                             ? BesideTheWall(g, c.outline, d, gap, touch)
                             : BesideAnIsland(g, c.islands[std::size_t(g.Pick(int(c.islands.size())))], d, gap, touch);
        // Only the gap asked for may be none; every other is a clear one.
        const double clear = 0.05;
        const double wall = GapToOutline(i, c.outline);
        bool fits = wall >= clear || (wall >= -1e-9 && std::abs(wall - gap) < 1e-9 && gap == 0);
        for (const Island& other : c.islands) {
            const double between = GapBetween(i, other);
            if (!(between >= clear || (gap == 0 && std::abs(between) < 1e-9))) fits = false;
        }
        if (!fits) continue;
        c.islands.push_back(i);
        c.contacts.insert(c.contacts.end(), touch.begin(), touch.end());
    }
    c.what = Describe(c);
    return c;
}

// Translated as a new user would: a pocket of the drawing, 1 deep in one
// pass (0.04 in), its note and the program.
void Translate(LandCase& c)
{
    const double unit = Unit(c);
    bundledrun::Bench bench(c.inch);
    auto p = std::make_unique<TPocket>("Pocket1", "", &bench.host.lang, &bench.host.drawing);
    p->tool_num = c.tool;
    p->tool_diam = bundledrun::Diameter(c.tool) * unit;
    p->cut_width = c.width;
    p->cut_feed = 400 * unit;
    p->z_feed = 100 * unit;
    p->safe_level = c.inch ? 0.2 : 5;
    p->depth = c.inch ? 0.04 : 1;
    p->dpp = p->depth;
    p->boundary = planeshapes::DrawnContour(bench.host.drawing, Drawn(c.outline, unit));
    for (const Island& i : c.islands) p->islands.push_back(planeshapes::DrawnContour(bench.host.drawing, Drawn(i, unit)));
    bench.list.AddTask(std::move(p), -1);
    testsupport::MessageScript messages;
    bench.list.TranslateAllTasks();
    c.messages = messages.Texts();
    c.program = bench.Program();
}

std::vector<std::string> Faults(const LandCase& c, const testsupport::Rs274Result& run)
{
    std::ostringstream interpreter;
    interpreter << run;
    if (!run.ok) return {interpreter.str()};
    std::vector<std::string> faults;
    for (const std::string& m : c.messages)
        if (!unreachednote::IsTheNote(m)) faults.push_back("message: " + m);
    const double unit = Unit(c);
    cutmeasure::Work work;
    std::vector<Loop> islands;
    for (const Island& i : c.islands) islands.push_back(Drawn(i, unit));
    work.part = testsupport::PlaneArea::Pocket(Drawn(c.outline, unit), islands, true);
    work.stock = testsupport::PlaneArea::Pocket(Drawn(c.outline, unit), islands);
    work.floor = c.inch ? -0.04 : -1;
    work.radius = bundledrun::Diameter(c.tool) / 2 * unit;
    work.inch = c.inch;
    work.standing = true;
    const cutmeasure::Report report = cutmeasure::Measure(work, run);
    unreachednote::Pocket pocket;
    pocket.walls = {Drawn(c.outline, unit)};
    pocket.walls.insert(pocket.walls.end(), islands.begin(), islands.end());
    pocket.radius = work.radius;
    pocket.cell = report.cell;
    pocket.grain = cutmeasure::PieceWidth(work);
    pocket.floorCuts =
        testsupport::Rs274PlaneAt(testsupport::Rs274CentrePath(run), work.floor + cutmeasure::LevelTolerance(work));
    for (const PlanePoint& p : c.contacts) pocket.contacts.push_back({p.x * unit, p.y * unit});
    bool written = false;
    const std::vector<unreachednote::Stretch> named = unreachednote::Named(c.messages, "Pocket1", &written);
    if (!written) faults.push_back("a point of the note written with more than three decimals");
    for (const std::string& f :
         unreachednote::Faults(named, report.standing, pocket, unreachednote::Unnamed(c.messages, "Pocket1")))
        faults.push_back(f);
    return faults;
}

unsigned Count()
{
    if (const char* all = std::getenv("TORVANE_LAND_POCKETS")) return unsigned(std::max(1, std::atoi(all)));
    return testsupport::CasesThisRun(CiCaseCount);
}

} // namespace

TEST(GeneratedLandPockets, TheNoteNamesTheFloorTheProgramLeavesStanding)
{
    std::vector<LandCase> cases;
    if (const char* one = std::getenv("TORVANE_LAND_SEED")) {
        cases.push_back(Generate(unsigned(std::strtoul(one, nullptr, 10))));
    } else {
        for (unsigned i = 0; i < Count(); ++i) cases.push_back(Generate(Seeds + i));
    }
    std::vector<testsupport::Rs274Job> jobs;
    for (LandCase& c : cases) {
        Translate(c);
        jobs.push_back({c.program, testsupport::BundledEndMills()});
    }
    const auto runs = testsupport::RunRs274Together(jobs);
    std::vector<std::vector<std::string>> faults(cases.size());
    testsupport::ForEachInParallel(cases.size(), [&](std::size_t k) { faults[k] = Faults(cases[k], runs[k]); });

    unsigned failed = 0, noted = 0;
    std::map<std::string, unsigned> byKind;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const LandCase& c = cases[k];
        if (!unreachednote::Named(c.messages, "Pocket1").empty()) ++noted;
        if (cases.size() == 1) std::printf("%s\n%s\n", c.what.c_str(), c.program.c_str());
        if (faults[k].empty()) continue;
        ++failed;
        std::string text;
        for (const std::string& f : faults[k]) {
            text += "\n    " + f;
            ++byKind[f.substr(0, f.find(' ', f.find(' ') + 1))];
        }
        for (const std::string& m : c.messages) text += "\n    said: " + m;
        ADD_FAILURE() << "seed " << c.seed << ": " << c.what << text;
    }
    std::printf("%zu pockets, %u with a note, %u failed", cases.size(), noted, failed);
    for (const auto& [kind, count] : byKind) std::printf("; %s: %u", kind.c_str(), count);
    std::printf("\n");
}
