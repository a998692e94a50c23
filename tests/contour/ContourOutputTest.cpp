// A contour's NC text, line for line, written into an editor model whose
// view counts the repaints.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/LineEntity.h"
#include "platform/NumberFormat.h"
#include "tests/support/MessageScript.h"
#include "tests/tasks/NcTestDialect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

TManualApproachElement Move(double x, double y, double z, bool rapid = true, double feed = 0)
{
    TManualApproachElement move;
    move.x = x;
    move.y = y;
    move.z = z;
    move.rapid = rapid;
    move.feedRate = feed;
    return move;
}

struct Output : testing::Test {
    Output() : lang(nctest::Dialect()), target(*lang)
    {
        doc.NewDrawing(1);
        doc.InitialPoint = TPointEx(-20, -10, 30);
        doc.SafetyLevel = 50;
    }
    TGeomEntity* Line(double x1, double y1, double x2, double y2)
    {
        return doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc.Layers[0].get(), true);
    }
    // The closed square (0,0) (10,0) (10,10) (0,10), its second line stored
    // backwards; tool 3, offset 7 on the right; tangent approach and escape
    // of 5 between the safe level 10 and the work level 0 at plunge feed 80
    // and lead feed 200; depth 10 at 4 per pass; spindle 1200.
    TContour& Square(std::vector<TGeomEntity*> chain = {})
    {
        if (chain.empty()) chain = {Line(0, 0, 10, 0), Line(10, 10, 10, 0), Line(10, 10, 0, 10), Line(0, 10, 0, 0)};
        contour = std::make_unique<TContour>("Square", "", lang.get(), &doc);
        for (TGeomEntity* e : chain) EXPECT_TRUE(contour->AddEntity(e, false, true, true));
        contour->RegisterEntities();
        for (TAutoApproachData* r : {&contour->autoApproach, &contour->autoEscape}) {
            r->type = 1;
            r->z_safe = 10;
            r->z_work = 0;
            r->z_feed = 80;
            r->param = 5;
            r->feed = 200;
            r->offset_side = 1;
            r->tool_num = 3;
            r->offset_num = 7;
        }
        contour->depth = 10;
        contour->depthPerPass = 4;
        contour->CalcApproach();
        contour->CalcEscape();
        return *contour;
    }
    Lines Translate(int total = 1)
    {
        int done = 0;
        contour->Translate(target.out, done, total);
        lastDone = done;
        return target.Lines();
    }

    std::unique_ptr<TLangDefFile> lang;
    TDrawDocument doc;
    nctest::Target target;
    std::unique_ptr<TContour> contour;
    int lastDone = 0;
    testsupport::MessageScript messages;
};

const Lines SquareBody = {"X10. F500. ", "Y10. ", "X0. ", "Y0. "};

Lines SquareText()
{
    Lines lines = {
        "(^Task Start: Square^)",
        // To the initial point: safety level, x and y, the initial z.
        "G00 Z50. ", "G00 X-20. Y-10. ", "G00 Z30. ",
        // The tool, then the spindle.
        "M06 T3. ", "M03 S1200. ",
        // Up, across with compensation coming on, down, the lead-in.
        "G00 Z10. ", "G42 D7. ", "X-10. Y0. ", "X-5. ", "Z5. ", "G01 Z0. F80. ", "X0. F200. "};
    lines.insert(lines.end(), SquareBody.begin(), SquareBody.end());
    for (const char* level : {"Z-4. F80. ", "Z-8. F80. ", "Z-10. F80. "}) {
        lines.push_back(level);
        lines.insert(lines.end(), SquareBody.begin(), SquareBody.end());
    }
    // The lead-out along the last line and up, compensation off.
    for (const char* line : {"Y-5. F200. ", "Z10. F80. ", "G40 ", "(^Task End: Square^)"}) lines.push_back(line);
    return lines;
}

} // namespace

TEST_F(Output, ClosedSquareInDepthPasses)
{
    Square();
    EXPECT_EQ(Translate(), SquareText());
    EXPECT_EQ(contour->state, TTask::StateTranslated);
    EXPECT_EQ(contour->autoApproach.z_work, 0);
    EXPECT_EQ(contour->depthPerPass, 4);
    EXPECT_EQ(lastDone, 16);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(target.view.redraws, 1);
    EXPECT_TRUE(target.editor.RepaintAll);
}

TEST_F(Output, VerboseRemarksAndManualMoves)
{
    Square();
    contour->manualApproach = {Move(-20, -10, 20), Move(-15, -10, 20, false, 300)};
    contour->manualEscape = {Move(0, -5, 30), Move(-20, -10, 30)};
    contour->CalcApproach();
    target.out.verboseOutput = true;
    Lines expected = {"(^Task Start: Square^)", "G00 Z50. ", "G00 X-20. Y-10. ", "G00 Z30. ",
                      "(Manual Approach)", "G00 Z20. ", "G01 X-15. F300. ", "M06 T3. ", "M03 S1200. ",
                      "(Auto Approach)", "G00 Z10. ", "G42 D7. ", "X-10. Y0. ", "X-5. ", "Z5. ",
                      "G01 Z0. F80. ", "X0. F200. ", "(Contour Body)"};
    expected.insert(expected.end(), SquareBody.begin(), SquareBody.end());
    for (const char* level : {"Z-4. F80. ", "Z-8. F80. ", "Z-10. F80. "}) {
        expected.push_back(level);
        expected.insert(expected.end(), SquareBody.begin(), SquareBody.end());
    }
    for (const char* line : {"(Auto Escape)", "Y-5. F200. ", "Z10. F80. ", "G40 ", "(Manual Escape)", "G00 Z30. ",
                             "G00 X-20. Y-10. ", "(^Task End: Square^)"})
        expected.push_back(line);
    EXPECT_EQ(Translate(), expected);
}

TEST_F(Output, BlockNumbersOnBlocksNotOnRemarks)
{
    Square();
    target.out.verboseOutput = true;
    target.out.autoBlockNumbers = true;
    target.editor.BlockNumberFrom = 10;
    target.editor.BlockNumberStep = 5;
    const Lines lines = Translate();
    ASSERT_EQ(lines.size(), SquareText().size() + 3);
    int number = 10;
    for (const std::string& line : lines) {
        if (line.front() == '(') continue;
        EXPECT_EQ(line.substr(0, line.find(' ') + 1), "N" + std::to_string(number) + " ") << line;
        number += 5;
    }
    EXPECT_EQ(lines[1], "N10 G00 Z50. ");
    EXPECT_EQ(lines[6], "(Auto Approach)");
    EXPECT_EQ(lines[7], "N35 G00 Z10. ");
}

TEST_F(Output, InitialPointAtTheSafetyLevelTakesTwoBlocks)
{
    doc.InitialPoint.z = 50;
    Square();
    const Lines lines = Translate();
    EXPECT_EQ((Lines{lines.begin() + 1, lines.begin() + 5}), (Lines{"G00 Z50. ", "G00 X-20. Y-10. ", "M06 T3. ", "M03 S1200. "}));
}

// Compensation cannot turn back along an open chain: between two passes
// the tool leaves the cut as the escape does, compensation off, and comes
// in again as the approach did, compensation on before the chain.
TEST_F(Output, OpenChainLeavesAndComesBackBetweenPasses)
{
    Square({Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10)});
    contour->depth = 4;
    contour->CalcEscape();
    EXPECT_EQ(Translate(), (Lines{"(^Task Start: Square^)", "G00 Z50. ", "G00 X-20. Y-10. ", "G00 Z30. ", "M06 T3. ",
                                  "M03 S1200. ", "G00 Z10. ", "G42 D7. ", "X-10. Y0. ", "X-5. ", "Z5. ",
                                  "G01 Z0. F80. ", "X0. F200. ", "X10. F500. ", "Y10. ", "X0. ",
                                  // Out along the lead-out and up, compensation off.
                                  "X-5. F200. ", "Z10. F80. ", "G40 ",
                                  // Back at the safe level and in again, as the approach came.
                                  "G42 D7. ", "G00 X-10. Y0. ", "X-5. ", "Z5. ", "G01 Z-4. ", "X0. F200. ",
                                  "X10. F500. ", "Y10. ", "X0. ", "X-5. F200. ", "Z10. F80. ", "G40 ",
                                  "(^Task End: Square^)"}));
}

// Without a lead the same: straight up and off, and in again as the
// approach came: at the safe level to behind the start, along the first
// element to above it, and straight down.
TEST_F(Output, OpenChainWithoutLeadsComesBackTheApproachesWay)
{
    Square({Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10)});
    contour->autoApproach.type = 0;
    contour->autoEscape.type = 0;
    contour->depth = 4;
    contour->CalcApproach();
    contour->CalcEscape();
    // Down at rapid to half way between the safe level and the work, the
    // feed only from there.
    EXPECT_EQ(Translate(), (Lines{"(^Task Start: Square^)", "G00 Z50. ", "G00 X-20. Y-10. ", "G00 Z30. ", "M06 T3. ",
                                  "M03 S1200. ", "G00 Z10. ", "X-5. Y0. ", "G42 D7. ", "X0. ", "Z5. ", "G01 Z0. F80. ",
                                  "X10. F500. ", "Y10. ", "X0. ", "G00 Z10. ", "G40 ", "X-5. Y0. ", "G42 D7. ", "X0. ",
                                  "Z5. ", "G01 Z-4. F80. ", "X10. F500. ", "Y10. ", "X0. ", "G00 Z10. ", "G40 ",
                                  "(^Task End: Square^)"}));
}

TEST_F(Output, DepthPasses)
{
    struct Case {
        double depth, perPass;
        Lines plunges;
        double perPassAfter;
    };
    const Case cases[] = {
        {10, 4, {"Z-4. F80. ", "Z-8. F80. ", "Z-10. F80. "}, 4},
        {8, 4, {"Z-4. F80. ", "Z-8. F80. "}, 4},
        // 0.14 / 0.02 comes out a last bit above 7: the depth once.
        {0.14, 0.02,
         {"Z-0.02 F80. ", "Z-0.04 F80. ", "Z-0.06 F80. ", "Z-0.08 F80. ", "Z-0.1 F80. ", "Z-0.12 F80. ",
          "Z-0.14 F80. "},
         0.02},
        {5, 0, {"Z-5. F80. "}, 5},
        {0, 4, {}, 4},
        {-3, 0, {}, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        nctest::Target fresh(*lang);
        Square();
        contour->depth = c.depth;
        contour->depthPerPass = c.perPass;
        contour->CalcEscape();
        int done = 0;
        contour->Translate(fresh.out, done, 1);
        Lines plunges;
        for (const std::string& line : fresh.Lines())
            if (line.rfind("Z-", 0) == 0) plunges.push_back(line);
        EXPECT_EQ(plunges, c.plunges);
        EXPECT_EQ(done, 4 * int(c.plunges.size() + 1));
        EXPECT_EQ(contour->depthPerPass, c.perPassAfter);
        EXPECT_EQ(contour->autoApproach.z_work, 0);
    }
}

TEST_F(Output, SpindleBlockBySpeed)
{
    struct Case {
        double speed;
        Lines blocks;  // between the tool change and the approach
    };
    const Case cases[] = {{1200, {"M03 S1200. "}}, {0.0005, {}}, {-1000, {"M04 S1000. "}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        nctest::Target fresh(*lang);
        Square();
        contour->cutCond.spindle = c.speed;
        int done = 0;
        contour->Translate(fresh.out, done, 1);
        const Lines lines = fresh.Lines();
        Lines expected = {"M06 T3. "};
        expected.insert(expected.end(), c.blocks.begin(), c.blocks.end());
        expected.push_back("G00 Z10. ");
        EXPECT_EQ((Lines{lines.begin() + 4, lines.begin() + 4 + long(expected.size())}), expected);
    }
}

TEST_F(Output, EachTranslationWritesEveryAxisAgain)
{
    Square();
    const Lines first = Translate();
    // The translate command puts the caret on a fresh line between tasks.
    target.editor.InsertStringEx({}, true, false, false, false);
    const Lines both = Translate();
    ASSERT_EQ(both.size(), 2 * first.size());
    EXPECT_EQ((Lines{both.begin() + long(first.size()), both.end()}), first);
}

TEST_F(Output, ManualMovesWriteWhatChanges)
{
    Square();
    TManualApproachElement zOnly = Move(99, 99, 30);
    zOnly.useX = zOnly.useY = false;
    contour->manualApproach = {zOnly, Move(-20, -10, 30, false, 300)};
    contour->CalcApproach();
    const Lines lines = Translate();
    // Nothing for the move to where the tool is; a feed move writes its feed.
    EXPECT_EQ((Lines{lines.begin() + 3, lines.begin() + 6}), (Lines{"G00 Z30. ", "G01 F300. ", "M06 T3. "}));
}

TEST_F(Output, CompensationEndsEvenWithoutEscapePath)
{
    Square();
    contour->autoEscape.type = 0;
    contour->CalcEscape();
    ASSERT_TRUE(contour->autoEscapePath.empty());
    const Lines lines = Translate();
    // Straight up out of the cut to the escape's safe level first, still
    // compensated, so that the control leaves the offset above the part.
    EXPECT_EQ((Lines{lines.end() - 5, lines.end()}),
              (Lines{"X0. ", "Y0. ", "G00 Z10. ", "G40 ", "(^Task End: Square^)"}));
}

TEST_F(Output, ArcLeadOutStaysAtItsLevel)
{
    Square();
    contour->autoEscape.type = 3;
    contour->CalcEscape();
    const Lines lines = Translate();
    // The last pass ends at Z-10, where the lead-out arc stays.
    EXPECT_EQ((Lines{lines.end() - 5, lines.end()}),
              (Lines{"Y0. ", "G03 X5. Y-5. I5. J0. F200. ", "G01 Z10. F80. ", "G40 ", "(^Task End: Square^)"}));
}

TEST_F(Output, TheClosingCornerIsTurnedAtTheFeedOfTheFirstElement)
{
    // Cut inside, the square closes in an inside corner: after the last pass
    // the tool goes on along the first line to its middle, at that line's
    // own feed, before the lead-out.
    TGeomEntity* first = Line(0, 0, 10, 0);
    Square({first, Line(10, 10, 10, 0), Line(10, 10, 0, 10), Line(0, 10, 0, 0)});
    contour->autoApproach.offset_side = 0;
    first->GetTechCommands(contour.get())->front()->prm2 = 321;
    contour->CalcApproach();
    contour->CalcEscape();
    const Lines lines = Translate();
    EXPECT_EQ((Lines{lines.end() - 7, lines.end()}),
              (Lines{"X0. ", "Y0. ", "X5. F321. ", "X10. F200. ", "Z10. F80. ", "G40 ", "(^Task End: Square^)"}));
}

TEST_F(Output, ProgressAtEveryTenthBodyElementOfEachPass)
{
    // A closed outline of twelve lines.
    std::vector<TGeomEntity*> chain;
    const double xs[] = {0, 1, 2, 3, 4, 4, 4, 3, 2, 1, 0, 0, 0};
    const double ys[] = {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 1, 0};
    for (int i = 0; i < 12; ++i) chain.push_back(Line(xs[i], ys[i], xs[i + 1], ys[i + 1]));
    Square(chain);
    contour->depth = 4;
    Translate(100);
    EXPECT_EQ(target.progress, (std::vector<int>{1, 11, 13, 23}));
    EXPECT_EQ(lastDone, 24);
}

TEST_F(Output, EmptyChainWritesTheFrame)
{
    contour = std::make_unique<TContour>("Empty", "", lang.get(), &doc);
    target.out.verboseOutput = true;
    EXPECT_EQ(Translate(), (Lines{"(^Task Start: Empty^)", "G00 Z50. ", "G00 X-20. Y-10. ", "G00 Z30. ", "M03 S1200. ",
                                  "(Contour Body)", "(^Task End: Empty^)"}));
    EXPECT_EQ(lastDone, 0);
}

// The passes are counted, not walked, and a contour whose passes would make
// a path beyond the bound is refused before anything is written: the
// program text, the state and the depth per pass stay as they were, and the
// user is told which contour and why. Each case ends at once whatever the
// numbers: a depth per pass so thin that adding it no longer changes the
// depth done, depths that are no numbers, a quotient that overflows.
TEST_F(Output, ThinPassesAreRefusedAndEveryPassCountEnds)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    struct Case {
        const char* name;
        double depth, perPass;
        int passes;           // bodies written; 0: refused
        std::string message;  // what the translate command says
    };
    const Case cases[] = {
        {"depth 10 at 4", 10, 4, 4, ""},
        {"depth 8 at 4", 8, 4, 3, ""},
        {"per pass larger than the depth", 10, 25, 2, ""},
        {"negative depth", -3, 1e-17, 1, ""},
        {"depth 0 at a thin pass", 0, 1e-17, 1, ""},
        // Added up ten times, 0.1 stops short of 1: counted, it does not.
        {"depth 1 at 0.1", 1, 0.1, 11, ""},
        {"depth 10 at 0.01", 10, 0.01, 1001, ""},
        // Each pass of the square writes its 4 lines, and 3 moves lead from
        // one pass down to the next: passes of 1e-4 come to 700004 elements,
        // passes of 1e-5 to 7000004, beyond the bound of 1000000.
        {"depth 10 at 1e-4", 10, 1e-4, 100001, ""},
        {"depth 10 at 1e-5", 10, 1e-5, 0,
         "The contour \"Square\" is not translated: its depth of 10 at 1E-5 per pass makes 1000001 depth passes, "
         "and its path would have more than 1000000 elements."},
        {"depth 10 at 1e-6", 10, 1e-6, 0,
         "The contour \"Square\" is not translated: its depth of 10 at 1E-6 per pass makes 10000001 depth passes, "
         "and its path would have more than 1000000 elements."},
        {"depth 10 at 1e-9", 10, 1e-9, 0,
         "The contour \"Square\" is not translated: its depth of 10 at 1E-9 per pass makes 10000000001 depth "
         "passes, and its path would have more than 1000000 elements."},
        {"depth 10 at 1e-17", 10, 1e-17, 0,
         "The contour \"Square\" is not translated: its depth of 10 at 1E-17 per pass makes 1E18 depth passes, "
         "and its path would have more than 1000000 elements."},
        {"overflowing quotient", 1e300, 1e-300, 0,
         "The contour \"Square\" is not translated: its depth of 1E300 at 1E-300 per pass makes "
         "1.79769313486232E308 depth passes, and its path would have more than 1000000 elements."},
        {"infinite depth", inf, 1, 0,
         "The contour \"Square\" is not translated: its depth (INF) or its depth per pass (1) is not a number."},
        {"depth no number", nan, 1, 0,
         "The contour \"Square\" is not translated: its depth (NAN) or its depth per pass (1) is not a number."},
        {"infinite per pass", 10, inf, 0,
         "The contour \"Square\" is not translated: its depth (10) or its depth per pass (INF) is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nctest::Target fresh(*lang);
        Square();
        contour->depth = c.depth;
        contour->depthPerPass = c.perPass;
        contour->state = TTask::StateMarked;
        messages.Clear();
        EXPECT_EQ(contour->CheckTranslation(), c.passes > 0);
        EXPECT_EQ(messages.Texts(), c.passes > 0 ? Lines{} : Lines{c.message});
        int done = 0;
        contour->Translate(fresh.out, done, 1);
        const Lines lines = fresh.Lines();
        if (c.passes == 0) {
            EXPECT_EQ(lines, Lines{""});
            EXPECT_EQ(done, 0);
            EXPECT_EQ(contour->state, TTask::StateMarked);
            EXPECT_EQ(contour->depthPerPass, c.perPass);
            continue;
        }
        // Each pass begins with the body's first line; where its way down
        // is too short for the program's digits, no block writes it, and
        // the line goes without the feed that block set.
        const auto passStart = [](const std::string& l) { return l == SquareBody[0] || l == "X10. "; };
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), passStart), c.passes);
        EXPECT_EQ(done, 4 * c.passes);
        EXPECT_EQ(contour->state, TTask::StateTranslated);
        EXPECT_EQ(contour->autoApproach.z_work, 0);
        // The last pass lies at the depth (none below the work level for
        // a depth of 0 or less).
        const std::string deepest = c.depth > 0 ? "Z-" + platform::FloatToStr(c.depth) + ". F80. " : "G01 Z0. F80. ";
        const auto last = std::find(lines.rbegin(), lines.rend(), SquareBody[0]);
        ASSERT_NE(last, lines.rend());
        EXPECT_EQ(*std::find_if(last, lines.rend(), [](const std::string& l) { return l.find('Z') != l.npos; }),
                  deepest);
    }
}

// The bound holds the whole path: the square at each of 142857 passes and
// the 3 moves between each two come to 999996 elements, which may be cut;
// one pass more comes to 1000003, which may not.
TEST_F(Output, PathBoundCountsEveryPassAndTheMovesBetween)
{
    struct Case {
        double depth;  // at 1 per pass: one pass more than the depth
        bool fits;
    };
    for (const Case& c : {Case{142856, true}, {142857, false}}) {
        SCOPED_TRACE(c.depth);
        Square();
        contour->depth = c.depth;
        contour->depthPerPass = 1;
        messages.Clear();
        EXPECT_EQ(contour->CheckTranslation(), c.fits);
        EXPECT_EQ(messages.Texts().size(), c.fits ? 0u : 1u);
    }
}

// A chain emptied of its entities (deleted from the drawing) cuts nothing at
// any depth: no body and no move between passes, however thin the pass.
TEST_F(Output, EmptyChainWithDepthPassesWritesTheFrame)
{
    for (double perPass : {4.0, 1e-17}) {
        SCOPED_TRACE(perPass);
        nctest::Target fresh(*lang);
        contour = std::make_unique<TContour>("Empty", "", lang.get(), &doc);
        contour->depth = 10;
        contour->depthPerPass = perPass;
        EXPECT_TRUE(contour->CheckTranslation());
        int done = 0;
        contour->Translate(fresh.out, done, 1);
        EXPECT_EQ(fresh.Lines(), (Lines{"(^Task Start: Empty^)", "G00 Z50. ", "G00 X-20. Y-10. ", "G00 Z30. ",
                                        "M03 S1200. ", "(^Task End: Empty^)"}));
        EXPECT_EQ(done, 0);
    }
}

// The passes as both the NC output and the drawing window take them.
TEST(DepthPasses, CountedAndPlaced)
{
    struct Case {
        double depth, perPass, count;
        std::vector<double> levels;  // of every pass, when listed
    };
    const Case cases[] = {
        {10, 4, 4, {0, 4, 8, 10}},
        {8, 4, 3, {0, 4, 8}},
        {10, 3, 5, {0, 3, 6, 9, 10}},
        {5, 0, 2, {0, 5}},
        {5, -2, 2, {0, 5}},
        {0, 4, 1, {0}},
        {-3, 0, 1, {0}},
        {0.3, 0.1, 4, {0, 0.1, 0.2, 0.3}},
        // Quotients a last bit above the whole number of steps (0.07 / 0.01
        // is 7.000000000000001): the last step reaches the depth already.
        {0.07, 0.01, 8, {0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07}},
        {0.14, 0.02, 8, {0, 0.02, 0.04, 0.06, 0.08, 0.1, 0.12, 0.14}},
        {10, 1e-4, 100001, {}},
        {10, 1e-5, 1000001, {}},
        {10, 1e-9, 10000000001, {}},
        {10, 1e-17, 1e18, {}},
        {1e-300, 1e300, 2, {0, 1e-300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " at " << c.perPass);
        const TDepthPasses passes = CountDepthPasses(c.depth, c.perPass);
        EXPECT_TRUE(passes.numbers);
        EXPECT_DOUBLE_EQ(passes.count, c.count);
        for (std::size_t i = 0; i < c.levels.size(); ++i) EXPECT_DOUBLE_EQ(passes.Level(double(i)), c.levels[i]);
        EXPECT_EQ(passes.Level(passes.count - 1), c.depth > 0 ? c.depth : 0);
    }
    for (double notANumber : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::nan("")}) {
        for (const auto& [depth, perPass] : {std::pair(notANumber, 1.0), std::pair(10.0, notANumber)}) {
            const TDepthPasses passes = CountDepthPasses(depth, perPass);
            EXPECT_FALSE(passes.numbers);
            EXPECT_EQ(passes.count, 1);
            EXPECT_EQ(passes.Level(0), 0);
        }
    }
}
