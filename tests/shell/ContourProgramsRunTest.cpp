// Programs of small contour drawings, framed as the workbench frames a
// drawing's program and written in the bundled ISO definition, run on the
// stand-alone interpreter: closed and open chains, arcs both ways and a full
// circle, every approach and escape, compensation left, right and off, one
// and several depth passes.
#include "langdef/LangDefFile.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/FramedProgram.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace contourdrawings;
using testsupport::Rs274Move;

namespace {

// Contours made in a test are handed pointers to lang and doc, so both stay members, which outlive
// the contours local to a test body.
class ContourPrograms : public testing::Test {
protected:
    ContourPrograms()
    {
        lang.Load(nullptr);
        doc.NewDrawing(1);
        doc.InitialPoint = TPointEx(-20, -10, 30);
        doc.SafetyLevel = 50;
    }

    std::string Program(TContour& contour) { return framedprogram::Program(lang, contour); }

    TLangDefFile lang{framedprogram::Bundled};
    TDrawDocument doc;
    // Builder keeps a reference to doc, so doc must be declared, and thus built, before it.
    Builder drawings{doc};
    testsupport::MessageScript messages;
};

} // namespace

TEST_F(ContourPrograms, EveryProgramRunsOnTheInterpreter)
{
    // The last two numbers are the depth and the depth per pass. Pairs that do not divide evenly,
    // such as 10 by 4, leave a smaller last step: 4, 8, then 10.
    const Case cases[] = {
        {"closed square, tangent, right, passes", Shape::Square, Tangent, CompRight, 10, 4},
        {"closed square, normal, left, one pass", Shape::Square, Normal, CompLeft, 0, 0},
        {"closed square, arc, off", Shape::Square, Arc, CompOff, 3, 0},
        {"closed square, none, right", Shape::Square, None, CompRight, 2, 0},
        {"arcs both ways, tangent, left, passes", Shape::ArcsBothWays, Tangent, CompLeft, 6, 2},
        {"arcs both ways, normal, right", Shape::ArcsBothWays, Normal, CompRight, 2, 0},
        {"arcs both ways, arc, left", Shape::ArcsBothWays, Arc, CompLeft, 2, 0},
        {"arcs both ways, arc, off, passes", Shape::ArcsBothWays, Arc, CompOff, 5, 2},
        {"full circle, tangent, left", Shape::FullCircle, Tangent, CompLeft, 2, 0},
        {"full circle, arc, right, passes", Shape::FullCircle, Arc, CompRight, 4, 2},
        {"full circle, normal, off", Shape::FullCircle, Normal, CompOff, 1, 0},
        {"open chain, tangent, right, passes", Shape::OpenChain, Tangent, CompRight, 6, 3},
        {"open chain, normal, left", Shape::OpenChain, Normal, CompLeft, 1, 0},
        {"open chain, arc, off", Shape::OpenChain, Arc, CompOff, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case draws into the same drawing, so entities pile up over the loop, but the
        // contour takes in just the chain drawn for it.
        const auto contour = drawings.Make(c, &lang);
        const std::string program = Program(*contour);
        EXPECT_TRUE(testsupport::Rs274Accepts(program));
        // Arcs in centre form only.
        for (const char* code : {"G2 ", "G3 "})
            for (std::size_t at = program.find(code); at != std::string::npos; at = program.find(code, at + 1)) {
                // Program ends each line with a carriage return and line feed, so the block is the
                // text from the G word up to the return. The space in the searched codes keeps a
                // word such as G28 from matching.
                const std::string block = program.substr(at, program.find('\r', at) - at);
                EXPECT_NE(block.find(" I"), std::string::npos) << block;
                // find_first_of looks for either letter, not the pair, so a radius word R or an
                // offset K, which an arc in the XY plane does not need, fails the block.
                EXPECT_EQ(block.find_first_of("RK"), std::string::npos) << block;
            }
    }
}

TEST_F(ContourPrograms, TheInterpretersMovesFollowTheDrawing)
{
    // Without compensation the tool centre runs on the contour itself.
    const auto contour = drawings.Make({"arcs both ways", Shape::ArcsBothWays, Tangent, CompOff, 5, 2}, &lang);
    const auto run = testsupport::RunRs274(Program(*contour));
    ASSERT_TRUE(run.ok) << run;

    auto near = [](double a, double b) { return std::abs(a - b) <= 0.001; };
    int arcs = 0;
    double deepest = 0;
    for (const Rs274Move& m : testsupport::Rs274Moves(run)) {
        deepest = std::min(deepest, m.end.z);
        // Every move counts towards the deepest Z, but only arcs go on to the comparison with the
        // drawing.
        if (m.kind != Rs274Move::Kind::Arc) continue;
        ++arcs;
        // Centre and end must fit the same drawn arc. Either drawn end will do, as the running
        // direction is left open: the notch about (15, 20) may finish at (10, 20) or (20, 20).
        bool onContour = false;
        for (const DrawnArc& d : ArcsOfArcsBothWays)
            onContour = onContour || (near(m.centreFirst, d.centre.x) && near(m.centreSecond, d.centre.y) &&
                                      ((near(m.end.x, d.end.x) && near(m.end.y, d.end.y)) ||
                                       (near(m.end.x, d.start.x) && near(m.end.y, d.start.y))));
        EXPECT_TRUE(onContour) << "arc to " << m.end.x << ", " << m.end.y << " about " << m.centreFirst << ", "
                               << m.centreSecond;
    }
    EXPECT_EQ(arcs, 2 * 4);   // two drawn arcs, four passes (at the work level, 2, 4 and 5 deep)
    EXPECT_NEAR(deepest, -5, 0.001);
}
