// How many elements a pocket's path may hold. The path is counted before
// any of it is made, element for element as it will be made, so that a
// pocket is refused only where its path truly holds more than the bound:
// a sign's field round hundreds of traced letters is written.
#include "tasks/Pocket.h"

#include "drawing/DrawDocument.h"
#include "tests/support/CentreGouge.h"
#include "tests/support/MessageScript.h"
#include "tests/tasks/BundledToolRun.h"
#include "tests/tasks/GlyphShapes.h"
#include "tests/tasks/LetterGrid.h"
#include "tests/tasks/PlaneShapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using planeshapes::Loop;

struct Shape {
    std::string what;
    Loop outline;
    std::vector<Loop> islands;
    double tool = 3;
    int width = 80;  // percent of the tool's radius
    double allowance = 0;
    double depth = 4;
    double perPass = 2;
    double bottomAllowance = 0;
    bool inch = false;
    double drawingSafetyLevel = 20;  // the pocket's own is 5 (0.2 in)
};

// A drawing and its pocket: the pocket goes first, its contours hold the
// drawing's entities.
struct Pocketed {
    TDrawDocument doc;
    std::unique_ptr<TPocket> pocket;
};

std::unique_ptr<Pocketed> Built(const Shape& s, long long bound)
{
    auto p = std::make_unique<Pocketed>();
    p->doc.Units = s.inch ? 1 : 0;
    p->doc.SafetyLevel = s.drawingSafetyLevel;
    p->pocket = std::make_unique<TPocket>("Pocket1", "", nullptr, &p->doc);
    TPocket& pocket = *p->pocket;
    pocket.tool_num = 1;
    pocket.tool_diam = s.tool;
    pocket.cut_width = s.width;
    pocket.cut_feed = 300;
    pocket.z_feed = 100;
    pocket.fin_all = s.allowance;
    pocket.fin_bot = s.bottomAllowance;
    pocket.safe_level = s.inch ? 0.2 : 5;
    pocket.depth = s.depth;
    pocket.dpp = s.perPass;
    pocket.pathBound = bound;
    pocket.boundary = planeshapes::DrawnContour(p->doc, s.outline);
    for (const Loop& island : s.islands) pocket.islands.push_back(planeshapes::DrawnContour(p->doc, island));
    pocket.BuildPath();
    return p;
}

std::string TooLarge(long long bound)
{
    return "The path of the pocket \"Pocket1\" would have more than " + std::to_string(bound) +
           " elements. No path is built.";
}

Loop InInches(const Loop& loop) { return planeshapes::Scaled(loop, 1 / 25.4); }

std::vector<Shape> Shapes()
{
    std::vector<Shape> shapes;
    const lettergrid::Sign sign = lettergrid::SmallSign(6, 2);
    Shape letters{"a sign of 12 traced letters, 3 mm tool at 80 %, two levels", sign.outline, sign.letters};
    shapes.push_back(letters);

    Shape finished = letters;
    finished.what = "the sign with a finishing allowance of three steps and the floor left 0.5 higher";
    finished.allowance = 3.5;
    finished.bottomAllowance = 0.5;
    finished.depth = 5;
    shapes.push_back(finished);

    Shape lowCrossing = letters;
    lowCrossing.what = "the sign with the drawing's safety level below the pocket's own";
    lowCrossing.drawingSafetyLevel = 2;
    shapes.push_back(lowCrossing);

    Shape inch;
    inch.what = "the sign in inches, 1/8 in tool, passes of 0.08 in";
    inch.outline = InInches(sign.outline);
    for (const Loop& letter : sign.letters) inch.islands.push_back(InInches(letter));
    inch.inch = true;
    inch.tool = 0.125;
    inch.depth = 0.16;
    inch.perPass = 0.08;
    inch.drawingSafetyLevel = 1;
    shapes.push_back(inch);

    // Round islands nearer each other than the tool is wide: their offsets
    // overlap and the finishing passes follow the outline they leave.
    Shape overlapping{"round islands 4 apart with a 6 mm tool, three levels",
                      planeshapes::Polygon({{0, 0}, {90, 0}, {90, 50}, {0, 50}}),
                      {planeshapes::Circle({25, 25}, 10), planeshapes::Circle({49, 25}, 10),
                       planeshapes::Circle({73, 25}, 8, true)}};
    overlapping.tool = 6;
    overlapping.width = 50;
    overlapping.depth = 5;
    shapes.push_back(overlapping);

    // A traced glyph with inlets and small chains in and round it: strips
    // whose zig-zag turns leave the region lift over it.
    const glyphshapes::GlyphDrawing glyph = glyphshapes::Glyph(2, {3, 10});
    Shape traced{"a traced glyph with inlets and marks, 3 mm tool at 50 %", glyph.outline, {glyph.glyph}};
    traced.islands.insert(traced.islands.end(), glyph.marks.begin(), glyph.marks.end());
    traced.width = 50;
    traced.perPass = 4;
    shapes.push_back(traced);

    // A slot hardly wider than the tool: little or no roughing, the
    // finishing pass may be the path's first move.
    Shape slot{"a slot a tenth wider than the 6 mm tool",
               planeshapes::Polygon({{0, 0}, {40, 0}, {40, 6.1}, {0, 6.1}}),
               {}};
    slot.tool = 6;
    slot.width = 50;
    shapes.push_back(slot);
    return shapes;
}

} // namespace

// Counted before it is made, the path is refused only where it holds more
// elements than the bound: built at a bound of its very size, refused at
// one less, naming the bound.
TEST(PocketPathBound, APathAsLongAsTheBoundIsBuiltAndOneElementMoreIsRefused)
{
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.what);
        testsupport::MessageScript messages;
        const int size = Built(s, TPocket::MaxPathElements)->pocket->GetElementCount();
        ASSERT_GT(size, 0);
        const auto atBound = Built(s, size);
        EXPECT_TRUE(atBound->pocket->pathBuilt);
        EXPECT_EQ(atBound->pocket->GetElementCount(), size);
        EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();

        const auto past = Built(s, size - 1);
        EXPECT_FALSE(past->pocket->pathBuilt);
        EXPECT_EQ(past->pocket->GetElementCount(), 0);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0], TooLarge(size - 1));
    }
}

// A sign's field round 24 traced letters, its path no longer than the
// bound, is written, and its program cuts round every letter without
// touching one.
TEST(PocketPathBound, ASignWhosePathFitsTheBoundIsWrittenAndCutRoundItsLetters)
{
    const lettergrid::Sign sign = lettergrid::SmallSign(8, 3);
    Shape s{"", sign.outline, sign.letters};
    s.drawingSafetyLevel = 50;  // as the bench's
    const int size = Built(s, TPocket::MaxPathElements)->pocket->GetElementCount();
    ASSERT_GT(size, 0);

    bundledrun::Bench bench;
    auto pocket = std::make_unique<TPocket>("Pocket1", "", &bench.host.lang, &bench.host.drawing);
    pocket->tool_num = 3;
    pocket->tool_diam = bundledrun::Diameter(3);
    pocket->cut_width = s.width;
    pocket->cut_feed = 300;
    pocket->z_feed = 100;
    pocket->safe_level = 5;
    pocket->depth = s.depth;
    pocket->dpp = s.perPass;
    pocket->pathBound = size;
    pocket->boundary = planeshapes::DrawnContour(bench.host.drawing, sign.outline);
    for (const Loop& letter : sign.letters)
        pocket->islands.push_back(planeshapes::DrawnContour(bench.host.drawing, letter));
    bench.list.AddTask(std::move(pocket), -1);
    const testsupport::Rs274Result run = bench.Run();
    ASSERT_TRUE(run.ok);

    std::vector<testsupport::PlanePiece> walls = sign.outline;
    for (const Loop& letter : sign.letters) walls.insert(walls.end(), letter.begin(), letter.end());
    const double radius = bundledrun::Diameter(3) / 2;
    const testsupport::Gouge gouge =
        testsupport::DeepestGouge(run, walls, radius, radius / 20, testsupport::CutMoves::FeedsAndRapids);
    EXPECT_GE(gouge.piece, 0) << "nothing cut";
    EXPECT_LE(gouge.depth, 0.01) << "at " << gouge.at.x << ", " << gouge.at.y << " z " << gouge.z;
}

// A path that truly holds more than the bound is refused with the bound
// named, before any of it is made: one whose roughing alone passes it at
// many thin levels, and one whose passes round a wall traced in thousands
// of lines do.
TEST(PocketPathBound, APathPastTheBoundIsRefusedBeforeAnyOfItIsMade)
{
    Shape roughing{"a 100 x 100 square at 100000 levels",
                   planeshapes::Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}),
                   {}};
    roughing.tool = 10;
    roughing.width = 50;
    roughing.depth = 100;
    roughing.perPass = 0.001;
    Shape finishing{"a circle of 3000 lines at 2000 levels", glyphshapes::Flower(3, {0, 0}, 20, 1, 0, 3000), {}};
    finishing.tool = 10;
    finishing.width = 50;
    finishing.depth = 20;
    finishing.perPass = 0.01;
    for (const Shape& s : {roughing, finishing}) {
        SCOPED_TRACE(s.what);
        testsupport::MessageScript messages;
        const auto p = Built(s, TPocket::MaxPathElements);
        EXPECT_FALSE(p->pocket->pathBuilt);
        EXPECT_EQ(p->pocket->GetElementCount(), 0);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0], TooLarge(TPocket::MaxPathElements));
    }
}
