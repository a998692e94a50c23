// How far the interpreter's tool centre cuts into a drawn chain, measured on
// canonical moves written out here: which moves count, where the walk along
// them may skip, and that a short dip between samples is not missed.
#include "tests/support/CanonText.h"
#include "tests/support/CentreGouge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::PlanePiece;

constexpr double Radius = 1;
constexpr double Step = 0.01;
constexpr double None = -1e300;  // no move ran at or below the top

struct Case {
    const char* name;
    std::vector<std::string> canon;
    std::vector<PlanePiece> drawn;
    testsupport::CutMoves moves;
    double depth;  // None: nothing measured
    int piece;
    const testsupport::PlaneArea* part = nullptr;  // where the part stands
};

using testsupport::CanonRun;
constexpr auto Rapid = testsupport::CanonRapid;
constexpr auto Feed = testsupport::CanonFeed;

const PlanePiece AlongX = PlanePiece::Line({0, 0}, {10, 0});

// An island from (5, 8) to (15, 12), and the part it stands for.
const std::vector<PlanePiece> Island = {PlanePiece::Line({5, 8}, {15, 8}), PlanePiece::Line({15, 8}, {15, 12}),
                                        PlanePiece::Line({15, 12}, {5, 12}), PlanePiece::Line({5, 12}, {5, 8})};
const testsupport::PlaneArea IslandPart({Island});

} // namespace

TEST(DeepestGouge, MeasuresTheMovesThatRunThroughTheWork)
{
    using testsupport::CutMoves;
    const Case cases[] = {
        {"a feed a radius off", {Rapid(0, 1, 5), Feed(0, 1, -1), Feed(10, 1, -1)}, {AlongX}, CutMoves::Feeds, 0, 0},
        {"a feed 0.3 off", {Rapid(0, 0.3, 5), Feed(0, 0.3, -1), Feed(10, 0.3, -1)}, {AlongX}, CutMoves::Feeds, 0.7, 0},
        {"a rapid 0.3 off, rapids left out",
         {Rapid(0, 1, 5), Feed(0, 1, -1), Rapid(10, 0.3, -1)},
         {AlongX},
         CutMoves::Feeds,
         0,
         0},
        {"a rapid 0.3 off, rapids counted",
         {Rapid(0, 1, 5), Feed(0, 1, -1), Rapid(10, 0.3, -1)},
         {AlongX},
         CutMoves::FeedsAndRapids,
         0.7,
         0},
        {"above the top", {Rapid(0, 0.3, 5), Feed(10, 0.3, 0.0002)}, {AlongX}, CutMoves::FeedsAndRapids, None, -1},
        {"on the top, to the canonical output's four decimals",
         {Rapid(0, 0.3, 5), Feed(0, 0.3, 0.0001), Feed(10, 0.3, 0.0001)},
         {AlongX},
         CutMoves::Feeds,
         0.7,
         0},
        // Down from (20, 0.3, 1) to (0, 0.3, -1): over the piece only while
        // above the top.
        {"the part of a descent below the top",
         {Rapid(20, 0.3, 1), Feed(0, 0.3, -1)},
         {PlanePiece::Line({15, 0}, {20, 0})},
         CutMoves::Feeds,
         Radius - std::hypot(5, 0.3),
         0},
        // The interpreter starts at the origin, on the piece; the program
        // never put the tool there.
        {"the interpreter's starting point",
         {Feed(5, 5, -1)},
         {PlanePiece::Line({-1, 0}, {1, 0})},
         CutMoves::Feeds,
         Radius - std::hypot(4, 5),
         0},
        // Inside a circle of 5 on one of 4.2.
        {"an arc",
         {Rapid(4.2, 0, 5), Feed(4.2, 0, -1), "ARC_FEED(4.2000, 0.0000, 0.0000, 0.0000, 1, -1.0000, 0, 0, 0)"},
         {PlanePiece::Arc({5, 0}, {5, 0}, {0, 0}, false)},
         CutMoves::Feeds,
         0.2,
         0},
        // The walk skips far ahead while the centre is well clear, yet
        // samples round x 5.005 no coarser than a step: a shallow gouge and
        // a sharp one, deep only within a step of it.
        {"a shallow dip off the grid of steps",
         {Rapid(0, 0.95, 5), Feed(0, 0.95, -1), Feed(10, 0.95, -1)},
         {PlanePiece::Line({5.005, 0}, {5.005, -3})},
         CutMoves::Feeds,
         0.05,
         0},
        {"a sharp dip off the grid of steps",
         {Rapid(0, 0.05, 5), Feed(0, 0.05, -1), Feed(10, 0.05, -1)},
         {PlanePiece::Line({5.005, 0}, {5.005, -3})},
         CutMoves::Feeds,
         0.95,
         0},
        {"the nearer of two pieces",
         {Rapid(10.3, 20, 5), Feed(10.3, 20, -1), Feed(10.3, 5, -1)},
         {AlongX, PlanePiece::Line({10, 0}, {10, 20})},
         CutMoves::Feeds,
         0.7,
         1},
        // Down in the middle of an island, 2 off its long sides: without the
        // part the centre looks clear of every piece.
        {"a plunge into the part", {Rapid(10, 10, 5), Feed(10, 10, -1)}, Island, CutMoves::Feeds, Radius - 2, 0},
        {"a plunge into the part, the part given",
         {Rapid(10, 10, 5), Feed(10, 10, -1)},
         Island,
         CutMoves::Feeds,
         Radius + 2,
         0,
         &IslandPart},
        {"beside the part, the part given",
         {Rapid(0, 7.5, 5), Feed(0, 7.5, -1), Feed(20, 7.5, -1)},
         Island,
         CutMoves::Feeds,
         0.5,
         0,
         &IslandPart},
    };
    for (const Case& c : cases) {
        const testsupport::Gouge gouge =
            testsupport::DeepestGouge(CanonRun(c.canon), c.drawn, Radius, Step, c.moves, 0, c.part);
        // Sampled no further apart than a step, the depth found falls short
        // by half a step at most.
        if (c.depth == None) {
            EXPECT_EQ(gouge.depth, None) << c.name;
        } else {
            EXPECT_NEAR(gouge.depth, c.depth, Step / 2) << c.name;
        }
        EXPECT_EQ(gouge.piece, c.piece) << c.name;
        if (gouge.piece >= 0) {
            const PlanePiece& piece = c.drawn[std::size_t(gouge.piece)];
            // Outside the part the gouge is the radius less the distance,
            // inside it the two together.
            EXPECT_NEAR(testsupport::DistanceToPiece(gouge.at, piece), std::abs(Radius - gouge.depth), 1e-12) << c.name;
        }
    }
}

TEST(DeepestGouge, NearestCutStillLeavesRapidsOut)
{
    const auto run = CanonRun({Rapid(0, 1, 5), Feed(0, 1, -1), Rapid(10, 0.3, -1)});
    EXPECT_NEAR(testsupport::NearestCut(run, {AlongX}, Step), 1, 1e-12);
}

// How far the drawn chain lies from every cut at the bottom: the points a
// tool on its side could touch count, those of an inside corner or a gap
// narrower than the tool do not (nor, where asked, one as wide as the tool,
// nor a side the stock does not lie against), and a square lead may leave
// its corner, on a line or an arc, and no more.
TEST(FarthestUncut, MeasuresThePointsOfTheChainThatTheToolCanTouch)
{
    using testsupport::CanonArc;
    using testsupport::ToolSide;
    struct UncutCase {
        const char* name;
        std::vector<std::string> canon;
        std::vector<PlanePiece> drawn;
        ToolSide side;
        double beyond;  // None: no point counts
        bool squareLeads = false;
        const testsupport::PlaneArea* stock = nullptr;
        double room = 0;
    };
    // Along X from 0 to 10, the tool on its left.
    const std::vector<std::string> alongAll = {Rapid(0, 1, 5), Feed(0, 1, -1), Feed(10, 1, -1)};
    const std::vector<std::string> alongHalf = {Rapid(0, 1, 5), Feed(0, 1, -1), Feed(5, 1, -1)};
    // An inside corner at (10, 0): the chain turns up there, the tool on
    // its left cut along both sides a radius off; the corner itself no
    // tool touches.
    const std::vector<PlanePiece> corner = {AlongX, PlanePiece::Line({10, 0}, {10, 10})};
    // A whole circle of 5 cut inside on one of 4 from (4, 0) in two halves,
    // and a sliver of it, the far side 9 from the cut.
    const PlanePiece circle = PlanePiece::Arc({5, 0}, {5, 0}, {0, 0}, false);
    // The control's turn round the inside corner between a square lead
    // coming down the Y axis and the chain: its centre a radius up and
    // along.
    const std::vector<std::string> squareLead = {Rapid(1, 5, 5), Feed(1, 5, -1), Feed(1, 1, -1), Feed(10, 1, -1)};
    // A square lead out of the quarter circle of 5 round the origin, the
    // tool on its inside: the lead runs along the X axis a radius up, and
    // meets the circle the tool's centre runs on, of 4, at (root 15, 1),
    // further along than a radius.
    const PlanePiece quarter = PlanePiece::Arc({5, 0}, {0, 5}, {0, 0}, false);
    const double meet = std::sqrt(15.0);
    const std::vector<std::string> squareLeadOnArc = {Rapid(2, 1, 5), Feed(2, 1, -1), Feed(meet, 1, -1),
                                                      CanonArc(0, 4, 0, 0, 1, -1)};
    // A slot's wall along X, the stock against it on the tool's side; the
    // far side of the block it is cut in, further up, faces away from it.
    const std::vector<PlanePiece> slotWall = {AlongX, PlanePiece::Line({10, 5}, {20, 5})};
    const testsupport::PlaneArea slotStock({{PlanePiece::Line({0, 0}, {10, 0}), PlanePiece::Line({10, 0}, {10, 3}),
                                             PlanePiece::Line({10, 3}, {0, 3}), PlanePiece::Line({0, 3}, {0, 0})}});
    // Along X and back above it, a gap as wide as the tool (and a little
    // wider), cut along half of it.
    const std::vector<PlanePiece> toolWideGap = {AlongX, PlanePiece::Line({10, 2}, {0, 2})};
    const std::vector<PlanePiece> widerGap = {AlongX, PlanePiece::Line({10, 2.2}, {0, 2.2})};
    // Along X and back to (0, 0.8): the tool on the left stands in the
    // narrow wedge between them, where it cannot go, and a centre a radius
    // off either beside the tip lies across the other.
    const std::vector<PlanePiece> hairpin = {AlongX, PlanePiece::Line({10, 0}, {0, 0.8})};
    const UncutCase cases[] = {
        {"cut along all of it", alongAll, {AlongX}, ToolSide::Left, 0},
        {"cut along half of it", alongHalf, {AlongX}, ToolSide::Left, std::hypot(5, 1) - Radius},
        {"above the bottom", {Rapid(0, 1, 5), Feed(0, 1, 0), Feed(10, 1, 0)}, {AlongX}, ToolSide::Left, 1e300},
        {"an inside corner",
         {Rapid(0, 1, 5), Feed(0, 1, -1), Feed(9, 1, -1), Feed(9, 10, -1)},
         corner,
         ToolSide::Left,
         0},
        {"a whole circle",
         {Rapid(4, 0, 5), Feed(4, 0, -1), CanonArc(-4, 0, 0, 0, 1, -1), CanonArc(4, 0, 0, 0, 1, -1)},
         {circle},
         ToolSide::Left,
         0},
        {"a sliver of the circle",
         {Rapid(4, 0, 5), Feed(4, 0, -1), CanonArc(3.9998, 0.04, 0, 0, 1, -1)},
         {circle},
         ToolSide::Left,
         9 - Radius},
        {"a square lead's corner, allowed", squareLead, {AlongX}, ToolSide::Left, 0, true},
        {"a square lead's corner, not allowed", squareLead, {AlongX}, ToolSide::Left, std::sqrt(2.0) - Radius},
        {"a square lead's corner on an arc's inside, allowed", squareLeadOnArc, {quarter}, ToolSide::Left, 0, true},
        {"a square lead's corner on an arc's inside, not allowed", squareLeadOnArc, {quarter}, ToolSide::Left,
         std::hypot(5 - meet, 1) - Radius},
        {"a side the stock does not lie against", alongAll, slotWall, ToolSide::Left, 0, false, &slotStock},
        {"a side with no stock given", alongAll, slotWall, ToolSide::Left, std::hypot(10, 4) - Radius},
        {"a gap as wide as the tool, room asked", alongHalf, toolWideGap, ToolSide::Left, None, false, nullptr, 0.1},
        {"a gap as wide as the tool", alongHalf, toolWideGap, ToolSide::Left, std::hypot(5, 1) - Radius},
        {"beside the tip of a corner sharper than the tool", alongHalf, hairpin, ToolSide::Left, None},
        {"a gap wider than the tool, room asked", alongHalf, widerGap, ToolSide::Left, std::hypot(5, 1.2) - Radius,
         false, nullptr, 0.1},
    };
    for (const UncutCase& c : cases) {
        testsupport::ChainCut how;
        how.radius = Radius;
        how.step = Step;
        how.tolerance = 0.05;
        how.bottom = -1 + 1e-3;
        how.side = c.side;
        how.squareLeadAtStart = how.squareLeadAtEnd = c.squareLeads;
        how.stock = c.stock;
        how.room = c.room;
        const testsupport::Uncut uncut = testsupport::FarthestUncut(CanonRun(c.canon), c.drawn, how);
        // A point the tool just touches beside an inside corner lies a
        // hair further from the cut round it.
        if (c.beyond >= 1e300) {
            EXPECT_GT(uncut.beyond, 1e299) << c.name;
        } else if (c.beyond == None) {
            EXPECT_LT(uncut.beyond, -1e299) << c.name;
        } else {
            EXPECT_NEAR(uncut.beyond, c.beyond, 2e-3) << c.name;
        }
    }
}
