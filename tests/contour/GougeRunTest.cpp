// Programs that a control runs must still not cut into the part: contours
// translated and run through rs274, the tool's centre held against every
// drawn element wherever it runs at or below the work. The translation
// closes a closed contour's last corner before the tool leaves it, comes
// down only above where the contour's own cut begins, and refuses, naming
// where, a path whose leads cut into the part.
#include "contour/Contour.h"
#include "drawfiles/QrxParser.h"
#include "drawfiles/QrxWriter.h"
#include "tests/contour/CompensatedContours.h"
#include "tests/support/TempDir.h"
#include "tests/support/Rs274.h"
#include "tests/support/Rs274Path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

using Texts = std::vector<std::string>;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

using namespace comprun;

// The radii of tools 1 to 3 of the bundled database.
double RadiusOf(int tool) { return tool == 1 ? 5 : tool == 2 ? 3 : 1.5; }

using GougeRun = CompensatedContours;

} // namespace

TEST_F(GougeRun, TheLastPassTurnsTheClosingCornerBeforeTheToolLeaves)
{
    // Without an escape the control would write the last pass's last move as
    // it stands when compensation goes off: the tool a radius into the wall
    // of the first element. Every escape, in one pass and two.
    const Lead escapes[] = {{}, {Tangent, 8}, {Normal, 8, Left}, {ArcLead, 8, Left}};
    for (int tool : {1, 2, 3})
        for (const Lead& escape : escapes)
            for (double depth : {0.0, 2.0}) {
                SCOPED_TRACE("tool " + std::to_string(tool) + ", escape " + std::to_string(escape.type) +
                             ", depth " + std::to_string(depth));
                contours.clear();
                TContour& c = Finish(SquareHole(), tool, Left, {}, escape, depth, 2);
                ExpectCutsClean(c, RadiusOf(tool));
            }
}

TEST_F(GougeRun, WithoutAnEscapeTheToolLeavesFromTheMiddleOfTheFirstElement)
{
    TContour& c = Finish(SquareHole(), 1, Left, {}, {}, 2, 2);
    const auto run = Run(c);
    ASSERT_TRUE(run.ok) << run;
    // The last move in the plane before the tool rises ends a radius off the
    // middle of the first element.
    const auto moves = testsupport::Rs274Moves(run);
    std::size_t last = moves.size();
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (moves[i].end.z < -1) last = i;
    ASSERT_LT(last, moves.size());
    EXPECT_NEAR(moves[last].end.x, 125, 1e-3);
    EXPECT_NEAR(moves[last].end.y, 528, 1e-3);
}

TEST_F(GougeRun, NoMoveDescendsWhileItCrossesThePlane)
{
    // Far from the initial point at the origin: an open chain of lines and
    // arcs, a closed one, and one whose first element points back at the
    // initial point. No approach, in one pass and two; every pass reaches
    // its start above the work and goes straight down.
    struct Shape {
        const char* name;
        std::vector<TGeomEntity*> chain;
    };
    const Shape shapes[] = {
        {"open chain",
         {Line(560, 125, 600, 125), Arc(600, 125, 620, 145, 600, 145, false), Line(620, 145, 620, 200),
          Line(620, 200, 580, 240)}},
        {"closed chain",
         {Line(300, 300, 340, 300), Line(340, 300, 340, 340), Line(340, 340, 300, 340), Line(300, 340, 300, 300)}},
        {"first element towards the initial point",
         {Line(80, 40, 50, 40), Line(50, 40, 50, 10), Arc(50, 10, 70, -10, 70, 10, false), Line(70, -10, 110, -10)}},
    };
    for (const Shape& shape : shapes)
        for (int8_t side : {Left, Right})
            for (double depth : {0.0, 2.0}) {
                SCOPED_TRACE(std::string(shape.name) + (side == Left ? ", left" : ", right") + ", depth " +
                             std::to_string(depth));
                TContour& c = Finish(shape.chain, 2, side, {}, {}, depth, 2);
                ExpectCutsClean(c, 3);
                const auto run = Run(c);
                double x = 0, y = 0, z = 0;
                for (const testsupport::Rs274Move& move : testsupport::Rs274Moves(run)) {
                    const bool across = std::hypot(move.end.x - x, move.end.y - y) > 1e-4;
                    EXPECT_FALSE(move.end.z < z - 1e-4 && across)
                        << "down from Z" << z << " to Z" << move.end.z << " across to (" << move.end.x << ", "
                        << move.end.y << ")";
                    x = move.end.x;
                    y = move.end.y;
                    z = move.end.z;
                }
            }
}

TEST_F(GougeRun, ALeadThatCrossesThePartIsRefusedWhereItCuts)
{
    // A U open to the left, its upper leg the longer, cut from its lower
    // left end with the tool on its outside: a normal lead-in from above its
    // start runs down through the upper leg.
    const std::vector<TGeomEntity*> u = {Line(0, 0, 30, 0), Line(30, 0, 30, 10), Line(30, 10, -10, 10)};
    TContour& c = Finish(u, 2, Right, {Normal, 15, Left}, {});
    EXPECT_THAT(Refusal(c), StartsWith("The contour \"Contour1\" is not translated: on its way in, the tool (radius 3) "
                                       "would cut 3 deep into its element 3, the line from (30, 10) to (-10, 10), at "
                                       "(-3, 10) at Z 0."));
    const auto run = Run(c);
    ASSERT_TRUE(run.ok) << run;
    EXPECT_GT(GougeDepth(run, c, 3), 0.05);

    // From below its start, on the tool's side, it cuts clean.
    Set(c, 2, Right, {Normal, 15, Right}, {});
    ExpectCutsClean(c, 3);
}

TEST_F(GougeRun, TheAdviceForAKeyholeCutsClean)
{
    // A slot 8 wide ending square at x 0 and opening into a hole of radius 7
    // round (36, 0), cut on its inside with tool 2 from the slot's square end.
    const double meet = 36 - std::sqrt(49.0 - 16.0);
    const std::vector<TGeomEntity*> keyhole = {Line(0, -4, meet, -4), Arc(meet, -4, meet, 4, 36, 0, false),
                                               Line(meet, 4, 0, 4), Line(0, 4, 0, -4)};
    // A normal lead from outside the slot's end: the tool's round-off at the
    // slot's corner runs along the end wall. A tangent lead comes through
    // the end wall.
    TContour& c = Finish(keyhole, 2, Left, {Normal, 5, Right}, {Normal, 5, Right}, 2, 2);
    EXPECT_EQ(Refusal(c),
              "The contour \"Contour1\" is not translated: on its way in, the tool (radius 3) would cut 3 deep into its "
              "element 4, the line from (0, 4) to (0, -4), at (0, -1) at Z 0. The tool cuts this contour on its "
              "inside: please choose \"Arc to contour\" on the contour's inside, with an arc radius larger than the "
              "tool radius, or a smaller tool. With these settings it fits: Approach side Left, Approach normal length "
              "4.5, Escape type \"Arc to contour\", Escape side Left, Escape arc radius 3.3.");
    auto run = Run(c);
    ASSERT_TRUE(run.ok) << run;
    EXPECT_GT(GougeDepth(run, c, 3), 0.05);
    Set(c, 2, Left, {Tangent, 6}, {Tangent, 6});
    EXPECT_THAT(Refusal(c), StartsWith("The contour \"Contour1\" is not translated: on its way in, the tool (radius 3) "
                                       "would cut 3 deep into its element 4"));
    run = Run(c);
    ASSERT_TRUE(run.ok) << run;
    EXPECT_GT(GougeDepth(run, c, 3), 0.05);

    // As the advice says: in square to the slot's bottom from inside, out on
    // an arc into the slot.
    Set(c, 2, Left, {Normal, 4.5, Left}, {ArcLead, 3.3, Left});
    ExpectCutsClean(c, 3);
}

TEST_F(GougeRun, AChainClosedToTheToleranceGoesDownWhereItsLastElementEnds)
{
    // A square whose last side ends 0.0006 short of where the first begins,
    // closed to the drawing's tolerance, cut round its outside in two
    // passes. The program writes three decimals: going down at the first
    // side's start would add a move of 0.001 in the plane, whose direction
    // the control takes for the next corner.
    const std::vector<TGeomEntity*> square = {Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30),
                                              Line(0, 30, 0.0006, 0)};
    TContour& c = Finish(square, 2, Right, {Tangent, 8}, {Tangent, 8}, 2, 2);
    ASSERT_TRUE(c.IsClosed());
    ExpectCutsClean(c, 3);
    const std::string program = Program(c, bench.iso);
    // Straight down where the last side ended.
    EXPECT_NE(program.find("X0.001 Y0. \nZ-2. \nX40. \n"), std::string::npos) << program;
}

TEST_F(GougeRun, AnArcIntoTheClosingCornerIsFollowedAboveTheWork)
{
    // A pocket whose last element, an arc of radius 8 with the tool on its
    // inside, runs down into the corner at (0, 0) where the first begins.
    // Coming in along the arc's tangent instead of the arc, the control
    // would take the 6 mm tool down 0.8 into the arc's wall.
    const std::vector<TGeomEntity*> pocket = {Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 8, 30),
                                              Line(8, 30, 8, 8), Arc(8, 8, 0, 0, 8, 0, false)};
    for (double depth : {0.0, 2.0}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        contours.clear();
        TContour& c = Finish(pocket, 2, Left, {}, {}, depth, 2);
        ExpectCutsClean(c, 3);
    }
}

TEST_F(GougeRun, AContourReadWithoutItsApproachChangesPassesAboveTheWork)
{
    // A drawing file whose open contour holds no automatic approach or
    // escape (written by hand, or by another program): read, the contour
    // has no approach path, and between its two passes the tool goes up at
    // rapid where the first ended, across above the work, and down at the
    // plunge feed where the chain starts.
    TContour& written = Finish({Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30)}, 2, Left, {}, {}, 4, 2);
    written.autoApproach.z_feed = 80;
    doc.Tasks.push_back(std::move(contours.back()));
    contours.pop_back();
    static const std::regex automatic(R"(<auto_(approach|escape)>[\s\S]*?</auto_\1>)");
    testsupport::TempDir dir;
    const std::string path =
        dir.Write("part.qrx", std::regex_replace(FormatQrxDrawing(doc), automatic, ""));
    TDrawDocument read;
    TQrxParser parser(read, path, &bench.iso);
    ASSERT_TRUE(parser.Parse());
    ASSERT_EQ(read.Tasks.size(), 1u);
    auto& c = static_cast<TContour&>(*read.Tasks[0]);
    ASSERT_TRUE(c.autoApproachPath.empty());
    ASSERT_EQ(c.GetElementCount(), 3);

    const auto run = testsupport::RunRs274(Program(c, bench.iso), testsupport::BundledEndMills());
    ASSERT_TRUE(run.ok) << run;
    const auto moves = testsupport::Rs274Moves(run);
    // From the end of the first pass at Z-2 to the start of the second.
    std::size_t first = moves.size();
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (std::abs(moves[i].end.z + 2) < 1e-6 && std::hypot(moves[i].end.x, moves[i].end.y - 30) < 1e-6) {
            first = i;
            break;
        }
    ASSERT_LT(first + 3, moves.size()) << run;
    const auto& up = moves[first + 1];
    const auto& across = moves[first + 2];
    const auto& down = moves[first + 3];
    EXPECT_EQ(up.kind, testsupport::Rs274Move::Kind::Traverse);
    EXPECT_NEAR(up.end.x, 0, 1e-6);
    EXPECT_NEAR(up.end.y, 30, 1e-6);
    EXPECT_GT(up.end.z, 0);
    EXPECT_EQ(across.kind, testsupport::Rs274Move::Kind::Traverse);
    EXPECT_NEAR(across.end.x, 0, 1e-6);
    EXPECT_NEAR(across.end.y, 0, 1e-6);
    EXPECT_GT(across.end.z, 0);
    EXPECT_EQ(down.kind, testsupport::Rs274Move::Kind::Feed);
    EXPECT_NEAR(down.end.x, 0, 1e-6);
    EXPECT_NEAR(down.end.y, 0, 1e-6);
    EXPECT_NEAR(down.end.z, -4, 1e-6);
}
