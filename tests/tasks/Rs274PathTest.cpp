// The tool-centre helpers the cut checks rely on: distances to lines and
// arcs, and the compensated centre the interpreter reports for a tool of
// a real diameter (its table in inches: 6 mm is D0.23622).
#include "tests/support/PlaneChain.h"
#include "tests/support/Rs274.h"
#include "tests/support/Rs274Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using testsupport::PlanePiece;
using testsupport::PlanePoint;

TEST(PlaneChain, DistancesToLinesAndArcs)
{
    const PlanePiece line = PlanePiece::Line({0, 0}, {10, 0});
    // A quarter counter-clockwise from (10, 0) to (0, 10) about the origin.
    const PlanePiece quarter = PlanePiece::Arc({10, 0}, {0, 10}, {0, 0}, false);
    const PlanePiece circle = PlanePiece::Arc({10, 0}, {10, 0}, {0, 0}, true);
    struct Case {
        PlanePiece piece;
        PlanePoint p;
        double distance;
    } cases[] = {
        {line, {5, 3}, 3},      {line, {-4, 3}, 5},  // beyond an end: to the end
        {quarter, {3, 4}, 5},   {quarter, {6, 8}, 0},
        {quarter, {0, -7}, std::hypot(10, 7)},       // off the span: the nearer end
        {circle, {0, -7}, 3},   {circle, {0, 0}, 10},
    };
    for (const Case& c : cases) EXPECT_NEAR(testsupport::DistanceToPiece(c.p, c.piece), c.distance, 1e-12);
    EXPECT_NEAR(testsupport::DistanceToChain({-4, 3}, {line, quarter}), 5, 1e-12);
    EXPECT_NEAR(quarter.Length(), 5 * M_PI, 1e-12);
    EXPECT_NEAR(circle.Length(), 20 * M_PI, 1e-12);
    // Travel: up at the start of the counter-clockwise quarter, down on the
    // clockwise circle.
    EXPECT_NEAR(quarter.TravelAt(0).y, 1, 1e-12);
    EXPECT_NEAR(circle.TravelAt(0).y, -1, 1e-12);
    const auto points = testsupport::PointsAlong(quarter, 0.5);
    EXPECT_GE(points.size(), 16u);
    EXPECT_NEAR(points.back().x, 0, 1e-12);
    EXPECT_NEAR(points.back().y, 10, 1e-12);
}

// Closed chains as areas: a ring of two circles run either way, its
// complement, and a square whose top bulges as an arc; a row through the
// top or the bottom of a circle only touches it.
TEST(PlaneChain, AreasOfClosedChains)
{
    const std::vector<PlanePiece> outer = {PlanePiece::Arc({10, 0}, {10, 0}, {0, 0}, false)};
    const std::vector<PlanePiece> inner = {PlanePiece::Arc({4, 0}, {4, 0}, {0, 0}, true)};
    const testsupport::PlaneArea ring({outer, inner}), part({outer, inner}, true);
    const std::vector<PlanePiece> bulging = {PlanePiece::Line({0, 0}, {10, 0}), PlanePiece::Line({10, 0}, {10, 10}),
                                             PlanePiece::Arc({10, 10}, {0, 10}, {5, 5}, false),
                                             PlanePiece::Line({0, 10}, {0, 0})};
    const testsupport::PlaneArea square({bulging});
    struct Case {
        const testsupport::PlaneArea* area;
        PlanePoint p;
        bool inside;
    } cases[] = {
        {&ring, {0, 0}, false},    {&ring, {7, 0}, true},      {&ring, {0, -7}, true},    {&ring, {11, 0}, false},
        {&ring, {-20, 10}, false}, {&ring, {-20, -10}, false}, {&part, {0, 0}, true},     {&part, {7, 0}, false},
        {&part, {30, 0}, true},    {&square, {5, 11.5}, true}, {&square, {5, 12.5}, false},
        // The arc stands at 10.454 above x 0.5: above its chord, below it.
        {&square, {0.5, 10.4}, true}, {&square, {0.5, 10.5}, false}, {&square, {-0.5, 5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.area->Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    const std::vector<double> across = ring.CrossingsAt(0);
    ASSERT_EQ(across.size(), 4u);
    EXPECT_NEAR(across[0], -10, 1e-12);
    EXPECT_NEAR(across[1], -4, 1e-12);
    EXPECT_NEAR(across[2], 4, 1e-12);
    EXPECT_NEAR(across[3], 10, 1e-12);
    EXPECT_EQ(ring.Pieces().size(), 2u);
}

TEST(PlaneChain, APocketsIslandsStandAsOneWhereTheyCrossOrNest)
{
    // Two islands crossing, a third inside the first: read one by one they
    // would leave their overlap and the inner one as pocket.
    const auto square = [](double x0, double y0, double x1, double y1) {
        return std::vector<PlanePiece>{PlanePiece::Line({x0, y0}, {x1, y0}), PlanePiece::Line({x1, y0}, {x1, y1}),
                                       PlanePiece::Line({x1, y1}, {x0, y1}), PlanePiece::Line({x0, y1}, {x0, y0})};
    };
    const std::vector<std::vector<PlanePiece>> islands = {
        square(2, 2, 10, 10), square(14, 14, 6, 6), {PlanePiece::Arc({5, 4}, {5, 4}, {4, 4}, false)}};
    const auto pocket = testsupport::PlaneArea::Pocket(square(0, 0, 20, 20), islands);
    const auto part = testsupport::PlaneArea::Pocket(square(0, 0, 20, 20), islands, true);
    struct Case {
        PlanePoint p;
        bool inPocket;
    } cases[] = {{{8, 8}, false}, {{4, 4}, false}, {{3, 9}, false}, {{12, 12}, false},
                 {{16, 4}, true}, {{1, 1}, true},  {{12, 4}, true}, {{21, 4}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(pocket.Contains(c.p), c.inPocket) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(part.Contains(c.p), !c.inPocket) << c.p.x << ", " << c.p.y;
    }
    EXPECT_EQ(pocket.CrossingsAt(8), (std::vector<double>{0, 2, 14, 20}));
    EXPECT_EQ(pocket.CrossingsAt(4), (std::vector<double>{0, 2, 10, 20}));
    EXPECT_EQ(pocket.Pieces().size(), 13u);
}

TEST(PlaneChain, TheIndexFindsTheNearestPieceAsALookAtEveryPieceDoes)
{
    // A wavy ring of 600 short lines, arcs of a few sizes and a long line
    // across, and points inside, outside and far off: the same distance
    // and the same piece (the first of equally near ones) as every piece
    // looked at.
    std::vector<PlanePiece> pieces;
    PlanePoint from{30, 0};
    for (int i = 1; i <= 600; ++i) {
        const double a = 6.283185307179586 * i / 600, r = 30 + 2 * std::cos(7 * a);
        const PlanePoint to{r * std::cos(a), r * std::sin(a)};
        pieces.push_back(PlanePiece::Line(from, to));
        from = to;
    }
    pieces.push_back(PlanePiece::Arc({5, 0}, {5, 0}, {0, 0}, false));
    pieces.push_back(PlanePiece::Arc({-10, 10}, {10, 10}, {0, 10}, true));
    pieces.push_back(PlanePiece::Arc({200, 0}, {0, 200}, {0, 0}, false));
    pieces.push_back(PlanePiece::Line({-50, -40}, {50, -40}));
    pieces.push_back(PlanePiece::Line({-50, -40}, {50, -40}));  // the same again
    const testsupport::PieceIndex index(pieces);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> near(-60, 60), far(-1000, 1000);
    for (int k = 0; k < 3000; ++k) {
        const PlanePoint p = k % 5 == 0 ? PlanePoint{far(random), far(random)} : PlanePoint{near(random), near(random)};
        double best = 1e300;
        int which = -1;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const double d = testsupport::DistanceToPiece(p, pieces[i]);
            if (d < best) best = d, which = int(i);
        }
        const testsupport::PieceIndex::Nearest found = index.NearestTo(p);
        ASSERT_EQ(found.distance, best) << p.x << ", " << p.y;
        ASSERT_EQ(found.index, which) << p.x << ", " << p.y;
    }
    EXPECT_EQ(testsupport::PieceIndex(std::vector<PlanePiece>{}).NearestTo({1, 2}).index, -1);

    // The ring's rows, found through bands of height, cross it where its
    // lines do.
    const testsupport::PlaneArea ring({std::vector<PlanePiece>(pieces.begin(), pieces.begin() + 600)});
    for (double y = -33; y <= 33; y += 0.37) {
        std::vector<double> xs;
        for (std::size_t i = 0; i < 600; ++i) {
            const PlanePiece& line = pieces[i];
            if ((line.start.y <= y && y < line.end.y) || (line.end.y <= y && y < line.start.y))
                xs.push_back(line.start.x +
                             (line.end.x - line.start.x) * (y - line.start.y) / (line.end.y - line.start.y));
        }
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(ring.CrossingsAt(y), xs) << y;
    }
}

TEST(PlaneChain, ACircleWhoseEndIsARoundingOffItsStartIsWhole)
{
    // As a drawing's circle may come: its end a hair above or below its
    // start, the row through them still crosses it twice.
    for (const double off : {1e-12, -1e-12, 1e-7, -1e-7}) {
        const std::vector<PlanePiece> circle = {PlanePiece::Arc({60, 30}, {60, 30 + off}, {20, 30}, off > 0)};
        const auto pocket = testsupport::PlaneArea::Pocket(circle, {}), part = testsupport::PlaneArea({circle}, true);
        for (const double y : {30 - 2e-7, 30.0, 30 + 2e-7}) {
            EXPECT_TRUE(pocket.Contains({55, y})) << off << " at y " << y;
            EXPECT_FALSE(part.Contains({55, y})) << off << " at y " << y;
            EXPECT_EQ(pocket.CrossingsAt(y).size(), 2u) << off << " at y " << y;
        }
    }
}

TEST(Rs274Path, ASixMillimetreToolRunsThreeOffTheLine)
{
    const std::string program = "G21 G17\nG0 X-10 Y-10 Z5\nG1 Z-1 F100\nG41 D1\nG1 X0 Y0\nG1 X20\n"
                                "G3 X30 Y10 I0 J10\nG1 Z5\nG40\nG0 X-10 Y-10\nM30\n";
    const auto run = testsupport::RunRs274(program, {{1, 6.0}});
    ASSERT_TRUE(run.ok) << run;
    const auto path = testsupport::Rs274CentrePath(run);
    const auto cut = testsupport::Rs274PlaneAt(path, -1);
    ASSERT_GE(cut.size(), 2u);
    // Left of the line along X and inside the arc about (20, 10): 3 off both.
    const std::vector<PlanePiece> drawn = {PlanePiece::Line({0, 0}, {20, 0}),
                                           PlanePiece::Arc({20, 0}, {30, 10}, {20, 10}, false)};
    // After the entry move, every piece at depth.
    for (std::size_t i = 1; i < cut.size(); ++i)
        for (const PlanePoint& p : testsupport::PointsAlong(cut[i], 0.1))
            EXPECT_NEAR(testsupport::DistanceToChain(p, drawn), 3, 1e-3) << p.x << ", " << p.y;
    EXPECT_TRUE(cut.back().arc);
    EXPECT_NEAR(testsupport::Distance(cut.back().end, {20, 10}), 7, 1e-4);
    // The rapids are at the heights they were written at.
    EXPECT_TRUE(path.front().rapid);
    EXPECT_DOUBLE_EQ(path.front().zEnd, 5);
}
