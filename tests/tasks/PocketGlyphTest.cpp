// Pockets of drawings like a plasma user's: a glyph traced in thousands of
// short lines and smaller chains in and round it, all islands of a
// rectangle. Every chain stays an island, whatever its tracing holds: the
// tool centre keeps its radius from all of them on every move below the
// top, and never comes down inside one.
#include "tasks/Pocket.h"
#include "tests/support/CentreGouge.h"
#include "tests/tasks/BundledToolRun.h"
#include "tests/tasks/GlyphShapes.h"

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
    p->islands.push_back(planeshapes::DrawnContour(bench.host.drawing, d.glyph));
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

} // namespace

TEST(PocketGlyph, EveryChainOfATracedDrawingStaysAnIsland)
{
    // Tool 1 is 10 mm, tool 3 is 3 mm: inlets and gaps as wide as each.
    const std::vector<double> widths = {3, 10};
    for (unsigned seed : {1u, 2u, 3u}) {
        const glyphshapes::GlyphDrawing d = glyphshapes::Glyph(seed, widths);
        std::vector<PlanePiece> walls = d.outline;
        walls.insert(walls.end(), d.glyph.begin(), d.glyph.end());
        std::vector<testsupport::PlaneArea> islands = {testsupport::PlaneArea({d.glyph})};
        for (const Loop& mark : d.marks) {
            walls.insert(walls.end(), mark.begin(), mark.end());
            islands.push_back(testsupport::PlaneArea({mark}));
        }
        for (int tool : {3, 1}) {
            SCOPED_TRACE(d.what + ", tool " + std::to_string(tool));
            const Translation t = Pocketed(d, tool);
            EXPECT_TRUE(t.messages.empty()) << (t.messages.empty() ? "" : t.messages.front());
            const double radius = bundledrun::Diameter(tool) / 2;
            const testsupport::Gouge gouge = testsupport::DeepestGouge(
                t.run, walls, radius, radius / 20, testsupport::CutMoves::FeedsAndRapids);
            EXPECT_GE(gouge.piece, 0) << "nothing cut";
            EXPECT_LE(gouge.depth, 0.05) << "at " << gouge.at.x << ", " << gouge.at.y << " z " << gouge.z;
            // Down into the work only outside every island.
            int inside = 0;
            for (const auto& m : testsupport::Rs274CentrePath(t.run))
                if (m.piece.Length() == 0 && m.zEnd < 0)
                    for (const testsupport::PlaneArea& island : islands) inside += island.Contains(m.piece.end);
            EXPECT_EQ(inside, 0);
        }
    }
}
