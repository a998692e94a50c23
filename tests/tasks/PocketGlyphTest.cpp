// Pockets of drawings like a plasma user's: a glyph traced in thousands of
// short lines and smaller chains in and round it, all islands of a
// rectangle. Every chain stays an island, whatever its tracing holds: the
// tool centre keeps its radius from all of them on every move below the
// top, and never comes down inside one.
#include "tasks/Pocket.h"
#include "tests/support/CentreGouge.h"
#include "tests/tasks/BundledToolRun.h"
#include "tests/tasks/CutMeasure.h"
#include "tests/tasks/GlyphShapes.h"
#include "tests/tasks/UnreachedNote.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using glyphshapes::Loop;
using testsupport::PlanePiece;

struct Translation {
    testsupport::Rs274Result run;
    std::vector<std::string> messages;
};

Translation Pocketed(const glyphshapes::GlyphDrawing& d, int tool)
{
    bundledrun::Bench bench;
    auto p = std::make_unique<TPocket>("Pocket1", "", &bench.host.lang, &bench.host.drawing);
    p->tool_num = tool;
    p->tool_diam = bundledrun::Diameter(tool);
    p->cut_width = 50;
    p->cut_feed = 400;
    p->z_feed = 100;
    p->safe_level = 5;
    p->depth = 4;
    p->dpp = 2;
    p->boundary = planeshapes::DrawnContour(bench.host.drawing, d.outline);
    if (!d.glyph.empty()) p->islands.push_back(planeshapes::DrawnContour(bench.host.drawing, d.glyph));
    for (const Loop& mark : d.marks) p->islands.push_back(planeshapes::DrawnContour(bench.host.drawing, mark));
    bench.list.AddTask(std::move(p), -1);
    Translation t;
    testsupport::MessageScript messages;
    bench.list.TranslateAllTasks();
    t.messages = messages.Texts();
    const std::string program = bench.Program();
    t.run = testsupport::RunRs274(program, testsupport::BundledEndMills());
    EXPECT_TRUE(t.run.ok) << t.run;
    return t;
}

// The chain with each line starting where the line before ends: the area
// a chain whose lines meet within the tolerance only stands for.
Loop Joined(Loop loop)
{
    for (std::size_t i = 0; i < loop.size(); ++i) loop[i].start = loop[(i + loop.size() - 1) % loop.size()].end;
    return loop;
}

// The drawing pocketed with the tool: nothing said but the note on the
// floor beside inlets and gaps the tool does not enter; the tool centre its
// radius off every chain on every move below the top, and down into the
// work only outside every island.
void ExpectEveryChainKept(const glyphshapes::GlyphDrawing& d, int tool)
{
    SCOPED_TRACE(d.what + ", tool " + std::to_string(tool));
    std::vector<PlanePiece> walls = d.outline;
    walls.insert(walls.end(), d.glyph.begin(), d.glyph.end());
    std::vector<testsupport::PlaneArea> islands = {testsupport::PlaneArea({Joined(d.glyph)})};
    for (const Loop& mark : d.marks) {
        walls.insert(walls.end(), mark.begin(), mark.end());
        islands.push_back(testsupport::PlaneArea({Joined(mark)}));
    }
    const Translation t = Pocketed(d, tool);
    for (const std::string& m : t.messages) EXPECT_TRUE(unreachednote::IsTheNote(m)) << m;
    const double radius = bundledrun::Diameter(tool) / 2;
    const testsupport::Gouge gouge =
        testsupport::DeepestGouge(t.run, walls, radius, radius / 20, testsupport::CutMoves::FeedsAndRapids);
    EXPECT_GE(gouge.piece, 0) << "nothing cut";
    EXPECT_LE(gouge.depth, 0.05) << "at " << gouge.at.x << ", " << gouge.at.y << " z " << gouge.z;
    int inside = 0;
    for (const auto& m : testsupport::Rs274CentrePath(t.run))
        if (m.piece.Length() == 0 && m.zEnd < 0)
            for (const testsupport::PlaneArea& island : islands) inside += island.Contains(m.piece.end);
    EXPECT_EQ(inside, 0);
}

} // namespace

TEST(PocketGlyph, EveryChainOfATracedDrawingStaysAnIsland)
{
    // Tool 1 is 10 mm, tool 3 is 3 mm: inlets and gaps as wide as each.
    const std::vector<double> widths = {3, 10};
    for (unsigned seed : {1u, 2u, 3u})
        for (int tool : {3, 1}) ExpectEveryChainKept(glyphshapes::Glyph(seed, widths), tool);
}

// Chains whose lines meet within the drawing's tolerance only, as tracing
// programs write them: each line starts a little off the end of the line
// before. Every one is still an island, and is kept.
TEST(PocketGlyph, ChainsWhoseLinesMeetWithinTheToleranceOnlyStayIslands)
{
    const std::vector<double> widths = {3, 10};
    // Glyphs, and bars traced in lines of 0.04 from a corner: there the
    // first line starts off the last one's end.
    glyphshapes::GlyphDrawing strokes;
    strokes.what = "two bars traced in lines of 0.04 from a corner, each line's start off the end before";
    strokes.outline = glyphshapes::TracedRectangle(0, 0, 80, 60, 5);
    strokes.glyph = glyphshapes::Loosened(glyphshapes::TracedRectangle(12.5, 10, 14.42, 40, 0.04), 1);
    strokes.marks.push_back(glyphshapes::Loosened(glyphshapes::TracedRectangle(40, 10, 60, 12, 0.04), 2));
    std::vector<glyphshapes::GlyphDrawing> drawings = {strokes};
    for (unsigned seed : {4u, 5u}) drawings.push_back(glyphshapes::Glyph(seed, widths, true));
    for (const glyphshapes::GlyphDrawing& d : drawings)
        for (int tool : {3, 1}) ExpectEveryChainKept(d, tool);
}

// An outline traced in hundreds to thousands of short lines is cut inside
// it and nowhere else, its floor cleared: the finishing pass round it turns
// at every corner of the tracing by an arc too short for the program's
// numbers to tell its ends apart, and writes it as the line it all but is.
// Its corners are corners: no note says the tool cannot enter them.
TEST(PocketGlyph, AnOutlineTracedInShortLinesIsCutInsideIt)
{
    struct Case {
        std::string what;
        Loop outline;
        int tool;
    };
    const std::vector<Case> cases = {
        {"a flower of 1519 lines, tool 2", glyphshapes::Flower(45, {22, -18.5}, 32.5, 5, 2.8, 1519), 2},
        {"a flower of 2800 lines, tool 2", glyphshapes::Flower(115, {-19, -7}, 29.5, 6, 4.5, 2800), 2},
        {"a flower of 700 lines, tool 1", glyphshapes::Flower(7, {0, 0}, 25, 7, 3, 700), 1},
        {"a rectangle traced in lines of 0.3, tool 1", glyphshapes::TracedRectangle(0, 0, 62.5, 43, 0.3), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glyphshapes::GlyphDrawing d;
        d.outline = c.outline;
        const Translation t = Pocketed(d, c.tool);
        EXPECT_TRUE(t.messages.empty()) << (t.messages.empty() ? "" : t.messages.front());
        cutmeasure::Work work;
        work.part = testsupport::PlaneArea({c.outline}, true);
        work.stock = testsupport::PlaneArea({c.outline});
        work.floor = -4;
        work.radius = bundledrun::Diameter(c.tool) / 2;
        const cutmeasure::Report report = cutmeasure::Measure(work, t.run);
        EXPECT_LE(report.gouge.depth, cutmeasure::GougeTolerance(work))
            << "at " << report.gouge.at.x << ", " << report.gouge.at.y << " z " << report.gouge.z;
        EXPECT_LE(report.uncut.beyond, cutmeasure::GougeTolerance(work))
            << "wall left uncut at " << report.uncut.at.x << ", " << report.uncut.at.y;
        EXPECT_LE(report.uncovered.widest, 0.1)
            << report.uncovered.area << " left, at " << report.uncovered.at.x << ", " << report.uncovered.at.y;
    }
}
