// Contours cut with cutter compensation, translated and run through rs274:
// the check lets through what the control runs (later passes of open
// chains, corners the control carries across moves in Z, inch drawings),
// refuses what it stops at anywhere on the path (a notch narrower than the
// tool), and its message names where and leads to settings that cut.
#include "contour/Contour.h"
#include "drawfiles/DxfParser.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "tests/contour/CompensatedContours.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/support/Rs274Path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Texts = std::vector<std::string>;
using testing::HasSubstr;
using testing::Not;

namespace {

using namespace comprun;

class CompensatedPath : public comprun::CompensatedContours {
protected:
    // The open chain of five elements whose later passes the control runs:
    // a line, an arc up, a line, an arc up, a line.
    std::vector<TGeomEntity*> Steps()
    {
        return {Line(0, 10, 30, 10), Arc(30, 10, 50, 30, 30, 30, false), Line(50, 30, 70, 30),
                Arc(70, 30, 90, 50, 90, 30, true), Line(90, 50, 90, 90)};
    }

};

// The tool's centre stays a radius off the chain wherever it cuts, at every
// pass level.
void ExpectClearOfTheChain(const testsupport::Rs274Result& run, TContour& c, double radius,
                           const std::vector<double>& levels)
{
    const auto drawn = comprun::Drawn(c);
    EXPECT_GE(testsupport::NearestCut(run, drawn, radius / 20), radius - 1e-3 * radius);
    // And cuts the chain whole at the bottom, to within 0.05.
    const testsupport::Uncut uncut = comprun::FarthestUncut(run, c, radius, radius / 20, 0.05);
    EXPECT_LE(uncut.beyond, 0.05) << "uncut at (" << uncut.at.x << ", " << uncut.at.y << ")";
    const auto path = testsupport::Rs274CentrePath(run);
    for (double level : levels) EXPECT_FALSE(testsupport::Rs274PlaneAt(path, level).empty()) << "no cut at " << level;
}

} // namespace

TEST_F(CompensatedPath, LaterPassesAreCheckedAsTheControlRunsThem)
{
    // The tool comes back for each pass as the approach came, its
    // compensation on with the move to one lead length behind the lead-in:
    // the control carries the corner after it across the moves down.
    struct Case {
        const char* name;
        bool box;
        int8_t side;
        Lead approach, escape;
    };
    const Case cases[] = {
        {"open chain, tangent approach and escape of 6, tool left", false, Left, {Tangent, 6}, {Tangent, 6}},
        {"open chain, arc approach and escape of 6, tool right", false, Right, {ArcLead, 6, Right},
         {ArcLead, 6, Right}},
        {"box taken in reverse order, arc approach, tool right", true, Right, {ArcLead, 6, Left}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        messages.Clear();
        // The box's lines picked against the way they were drawn: the chain
        // runs counter-clockwise round it.
        const std::vector<TGeomEntity*> chain =
            k.box ? std::vector<TGeomEntity*>{Line(50, 10, 10, 10), Line(50, 40, 50, 10), Line(10, 40, 50, 40),
                                              Line(10, 10, 10, 40)}
                  : Steps();
        TContour& c = Finish(chain, 2, k.side, k.approach, k.escape, 4, 2);
        EXPECT_TRUE(c.CheckTranslation());
        EXPECT_EQ(messages.Texts(), Texts{});
        const auto run = Run(c);
        ASSERT_TRUE(run.ok) << run;
        ExpectClearOfTheChain(run, c, 3, {0, -2, -4});
    }
}

TEST_F(CompensatedPath, ANotchNarrowerThanTheToolIsRefusedWhereTheControlStops)
{
    // A plate cut round its outside, a notch in its bottom edge: 4 wide for
    // a 6 mm tool the control stops at the notch's far side.
    auto plate = [&](double notch) {
        return std::vector<TGeomEntity*>{Line(0, 0, 20, 0),         Line(20, 0, 20, 8),
                                         Line(20, 8, 20 + notch, 8), Line(20 + notch, 8, 20 + notch, 0),
                                         Line(20 + notch, 0, 60, 0), Line(60, 0, 60, 40),
                                         Line(60, 40, 0, 40),        Line(0, 40, 0, 0)};
    };
    // Cut in two passes (no depth per pass: the depth is the step).
    TContour& narrow = Finish(plate(4), 2, Right, {Tangent, 10}, {Tangent, 10}, 2, 0);
    EXPECT_EQ(Refusal(narrow),
              "The contour \"Contour1\" is not translated: its element 3, the line from (20, 8) to (24, 8), ends in "
              "an inside corner at (24, 8) that the tool (radius 3) cannot reach without cutting into the contour. No "
              "approach lets the tool cut it, and a control refuses it. Please choose a smaller tool, or cut the "
              "contour on its other side (the other tool offset side). With these settings it fits: Tool number 3 "
              "(diameter 3). To cut it on its other side instead, these settings fit: Tool offset side Left, "
              "Approach type \"Normal to contour\", Approach side Left, Approach normal length 3.3, Escape tangent "
              "length 3.3.");
    // The refused contour stays as it was.
    EXPECT_EQ(narrow.depthPerPass, 0);
    const auto refused = Run(narrow);
    EXPECT_FALSE(refused.ok);
    EXPECT_THAT(refused.message, HasSubstr("concave corner cannot be reached"));
    EXPECT_EQ(refused.lineText, "Y0.");

    TContour& wide = Finish(plate(8), 2, Right, {Tangent, 10}, {Tangent, 10});
    messages.Clear();
    EXPECT_TRUE(wide.CheckTranslation());
    const auto run = Run(wide);
    ASSERT_TRUE(run.ok) << run;
    ExpectClearOfTheChain(run, wide, 3, {0});
}

TEST_F(CompensatedPath, WhatNoApproachMendsIsSaidFirst)
{
    // A plate cut on its inside from a short first edge, which the straight
    // entry meets in a corner too sharp for the 6 mm tool, and with a round
    // notch of radius 2 further on: a new approach would mend the first,
    // nothing but another tool or side the second, which is named first.
    const std::vector<TGeomEntity*> chain = {Line(56, 0, 60, 0),  Line(60, 0, 60, 40), Line(60, 40, 0, 40),
                                             Line(0, 40, 0, 0),   Line(0, 0, 20, 0),
                                             Arc(20, 0, 24, 0, 22, 0, false), Line(24, 0, 56, 0)};
    doc.InitialPoint = TPointEx(70, 10, 5);
    TContour& c = Finish(chain, 2, Left, {}, {});
    EXPECT_EQ(Refusal(c),
              "The contour \"Contour1\" is not translated: its element 6, the arc from (20, 0) to (24, 0), has a "
              "radius of 2 with the tool on its inside, not larger than the tool radius of 3. No approach lets the "
              "tool cut it, and a control refuses it. Please choose a smaller tool, or cut the contour on its other "
              "side (the other tool offset side). With these settings it fits: Tool number 3 (diameter 3). To cut it on "
              "its other side instead, these settings fit: Tool offset side Right.");
    EXPECT_FALSE(Run(c).ok);
    // The settings named cut it.
    Set(c, 3, Left, {}, {});
    messages.Clear();
    EXPECT_TRUE(c.CheckTranslation());
    const auto run = Run(c);
    ASSERT_TRUE(run.ok) << run;
    ExpectClearOfTheChain(run, c, 1.5, {0});
}

TEST_F(CompensatedPath, TheAdviceFitsAHoleAnOutlineAndAnOpenChain)
{
    // The same refused entry, a lead-in too short for the 6 mm tool, on
    // each kind of contour: the advice says where an approach has to come
    // from.
    const std::string hole = "The tool cuts this contour on its inside";
    const std::string outline = "The tool cuts this contour on its outside";
    const std::string open = "Please let the approach come along the contour on the tool's side";
    struct Case {
        const char* name;
        std::vector<TGeomEntity*> chain;
        int8_t side;
        TPointEx initial;  // one lead-in length behind the lead-in's start
        const std::string& advice;
    };
    const std::vector<TGeomEntity*> square = {Line(20, 20, 40, 20), Line(40, 20, 40, 40), Line(40, 40, 20, 40),
                                              Line(20, 40, 20, 20)};
    const Case cases[] = {
        {"square, tool left: a hole", square, Left, {19, 20, 5}, hole},
        {"square, tool right: an outline", square, Right, {19, 20, 5}, outline},
        {"open chain", {Line(20, 60, 40, 60), Line(40, 60, 40, 80)}, Right, {19, 60, 5}, open},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Compensation comes on with the half-length move onto the lead-in.
        doc.InitialPoint = k.initial;
        TContour& c = Finish(k.chain, 2, k.side, {Tangent, 0.5}, {});
        const std::string text = Refusal(c);
        EXPECT_THAT(text, HasSubstr("its cutter compensation comes on with the move from"));
        for (const std::string* advice : {&hole, &outline, &open}) {
            if (advice == &k.advice)
                EXPECT_THAT(text, HasSubstr(*advice));
            else
                EXPECT_THAT(text, Not(HasSubstr(*advice)));
        }
        EXPECT_FALSE(Run(c).ok);
    }
}

TEST_F(CompensatedPath, TheBundledSampleCutsAsItIsOrAfterOneChange)
{
    // The plate of the samples as a new user takes it: each closed shape
    // picked from its first entity on, the first tool of the database
    // (10 mm), the approach and side a new contour has. The control
    // refuses the outline and the slot, whose round ends are no larger than
    // the tool; each message names settings that cut it. The hole the tool
    // enters along its own tangent and cuts as it is.
    std::string error;
    ASSERT_TRUE(ReadDxf(std::string(TORVANE_SOURCE_DIR) + "/data/Samples/Plate.dxf", doc, {}, error)) << error;
    const auto& entities = doc.Entities();
    ASSERT_EQ(entities.size(), 13u);
    auto chain = [&](std::size_t from, std::size_t to) {
        std::vector<TGeomEntity*> picked;
        for (std::size_t i = from; i < to; ++i) picked.push_back(entities[i].get());
        return picked;
    };
    struct Case {
        const char* name;
        std::vector<TGeomEntity*> chain;
        std::string refusal;  // empty: it cuts as it is
        int tool;             // the settings the message names
    };
    const Case cases[] = {
        {"outline", chain(0, 8),
         "The contour \"Contour1\" is not translated: its element 2, the arc from (95, 0) to (100, 5), has a radius "
         "of 5 with the tool on its inside, not larger than the tool radius of 5. No approach lets the tool cut it, "
         "and a control refuses it. Please choose a smaller tool, or cut the contour on its other side (the other "
         "tool offset side). With these settings it fits: Tool number 2 (diameter 6). To cut it on its other side "
         "instead, these settings fit: Tool offset side Right.",
         2},
        {"slot", chain(8, 12),
         "The contour \"Contour2\" is not translated: its element 2, the arc from (70, 25) to (70, 35), has a radius "
         "of 5 with the tool on its inside, not larger than the tool radius of 5. No approach lets the tool cut it, "
         "and a control refuses it. Please choose a smaller tool, or cut the contour on its other side (the other "
         "tool offset side). With these settings it fits: Tool number 2 (diameter 6). To cut it on its other side "
         "instead, these settings fit: Tool offset side Right.",
         2},
        {"hole", chain(12, 13), "", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TContour& c = Finish(k.chain, 1, Left, {}, {});
        if (!k.refusal.empty()) {
            EXPECT_EQ(Refusal(c), k.refusal);
            EXPECT_FALSE(Run(c).ok);
            // As the message says, and nothing else.
            Set(c, k.tool, Left, {}, {});
        }
        messages.Clear();
        EXPECT_TRUE(c.CheckTranslation());
        EXPECT_EQ(messages.Texts(), Texts{});
        const auto run = Run(c);
        ASSERT_TRUE(run.ok) << run;
        ExpectClearOfTheChain(run, c, k.tool == 1 ? 5 : 3, {0});
    }
}

TEST_F(CompensatedPath, AnArcAsLargeAsTheToolIsRefusedAndOneAHairLargerCuts)
{
    // A rectangle 40 by 30 with rounded corners, cut on its inside with
    // tool 2 (6 mm) from the middle of its bottom edge, where the leads have
    // room: the control refuses an arc with the tool on its inside as large
    // as the tool, and runs one a thousandth larger (the least the dialect
    // writes). So does the check, for the corners, the lead-in arc and the
    // lead-out arc, and each refusal names the arc it is for.
    const auto rounded = [&](double r) {
        return std::vector<TGeomEntity*>{
            Line(20, 0, 40 - r, 0),  Arc(40 - r, 0, 40, r, 40 - r, r, false),
            Line(40, r, 40, 30 - r), Arc(40, 30 - r, 40 - r, 30, 40 - r, 30 - r, false),
            Line(40 - r, 30, r, 30), Arc(r, 30, 0, 30 - r, r, 30 - r, false),
            Line(0, 30 - r, 0, r),   Arc(0, r, r, 0, r, r, false),
            Line(r, 0, 20, 0)};
    };
    struct Case {
        const char* name;
        double corner, leadIn, leadOut;
        std::string refusal;  // empty: it cuts
    };
    const Case cases[] = {
        {"corners as large as the tool", 3, 5, 5,
         "The contour \"Contour1\" is not translated: its element 2, the arc from (37, 0) to (40, 3), has a radius of 3 "
         "with the tool on its inside, not larger than the tool radius of 3. No approach lets the tool cut it, and a "
         "control refuses it. Please choose a smaller tool, or cut the contour on its other side (the other tool "
         "offset side). With these settings it fits: Tool number 3 (diameter 3). To cut it on its other side "
         "instead, these settings fit: Tool offset side Right, Approach side Right, Approach arc radius 3.3, Escape "
         "side Right, Escape arc radius 3.3."},
        {"corners a hair larger", 3.001, 5, 5, ""},
        {"lead-in arc as large as the tool", 8, 3, 5,
         "The contour \"Contour1\" is not translated: its lead-in arc has a radius of 3 with the tool on its inside, "
         "not larger than the tool radius of 3, and a control refuses it. Please enter a larger lead-in radius or "
         "choose a smaller tool. With these settings it fits: Approach arc radius 3.3."},
        {"lead-in arc a hair larger", 8, 3.001, 5, ""},
        {"lead-out arc as large as the tool", 8, 5, 3,
         "The contour \"Contour1\" is not translated: its lead-out arc has a radius of 3 with the tool on its "
         "inside, not larger than the tool radius of 3, and a control refuses it. Please enter a larger lead-out "
         "radius or choose a smaller tool. With these settings it fits: Escape arc radius 3.3."},
        {"lead-out arc a hair larger", 8, 5, 3.001, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        contours.clear();  // each case's contour is "Contour1"
        TContour& c = Finish(rounded(k.corner), 2, Left, {ArcLead, k.leadIn, Left}, {ArcLead, k.leadOut, Left});
        const auto run = Run(c);
        if (!k.refusal.empty()) {
            EXPECT_EQ(Refusal(c), k.refusal);
            EXPECT_FALSE(run.ok);
            continue;
        }
        messages.Clear();
        EXPECT_TRUE(c.CheckTranslation());
        EXPECT_EQ(messages.Texts(), Texts{});
        ASSERT_TRUE(run.ok) << run;
        ExpectClearOfTheChain(run, c, 3, {0});
    }
}

TEST_F(CompensatedPath, AnInchDrawingIsMeasuredInInches)
{
    // A rounded rectangle drawn in inches, 2 by 1.5 with corners of 0.25,
    // cut round its outside with tool 2 (6 mm, 0.2362 in): a lead-in arc
    // of 0.3 in is larger than the tool.
    doc.Units = 1;
    doc.InitialPoint = TPointEx(-1, -1, 0.2);
    doc.SafetyLevel = 0.2;
    const std::vector<TGeomEntity*> rounded = {
        Line(0.25, 0, 1.75, 0),        Arc(1.75, 0, 2, 0.25, 1.75, 0.25, false), Line(2, 0.25, 2, 1.25),
        Arc(2, 1.25, 1.75, 1.5, 1.75, 1.25, false), Line(1.75, 1.5, 0.25, 1.5),
        Arc(0.25, 1.5, 0, 1.25, 0.25, 1.25, false), Line(0, 1.25, 0, 0.25), Arc(0, 0.25, 0.25, 0, 0.25, 0.25, false)};
    TContour& c = Finish(rounded, 2, Right, {ArcLead, 0.3, Right}, {ArcLead, 0.3, Right});
    messages.Clear();
    EXPECT_TRUE(c.CheckTranslation());
    EXPECT_EQ(messages.Texts(), Texts{});
    const auto run = Run(c);
    ASSERT_TRUE(run.ok) << run;
    ExpectClearOfTheChain(run, c, 6 / 25.4 / 2, {0});

    // A lead-in arc of 0.1 in is not, and the message says so in inches.
    Set(c, 2, Right, {ArcLead, 0.1, Right}, {ArcLead, 0.3, Right});
    EXPECT_EQ(Refusal(c),
              "The contour \"Contour1\" is not translated: its lead-in arc has a radius of 0.1 with the tool on its "
              "inside, not larger than the tool radius of 0.1181, and a control refuses it. Please enter a larger "
              "lead-in radius or choose a smaller tool. With these settings it fits: Approach arc radius 0.13.");
    EXPECT_FALSE(Run(c).ok);
}

TEST_F(CompensatedPath, DownAtRapidToTheClearanceAndFeedingOnlyFromThere)
{
    // Every way the contour reaches the work, through rs274: each approach,
    // the moves between the passes of an open chain, a closed one and a
    // circle. After the safety level the tool goes down at rapid to the
    // clearance (half way from the safe level to the work) and feeds only
    // from there; no rapid ends below it.
    doc.SafetyLevel = 50;
    doc.InitialPoint = TPointEx(-20, -20, 50);
    struct Shape {
        const char* name;
        std::vector<TGeomEntity*> chain;
    };
    const Shape shapes[] = {
        {"open chain", {Line(0, 0, 40, 0), Line(40, 0, 40, 30)}},
        {"closed chain", {Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30), Line(0, 30, 0, 0)}},
        {"circle", {Add(std::make_unique<TArcEntity>(TPointEx(20, 20, 0), 15.0, TArcObject::PlaneXY))}},
    };
    for (const Shape& shape : shapes) {
        for (int8_t type : {NoLead, Tangent, Normal, ArcLead}) {
            SCOPED_TRACE(std::string(shape.name) + ", approach " + std::to_string(type));
            TContour& c = Finish(shape.chain, 2, Right, {type, 8, Right}, {type, 8, Right}, 6, 2);
            c.autoApproach.z_safe = c.autoEscape.z_safe = 10;
            c.CalcApproach();
            c.CalcEscape();
            const double clearance = 5;
            const auto run = Run(c);
            ASSERT_TRUE(run.ok) << run;
            double z = 0;
            bool fed = false;
            for (const testsupport::Rs274Move& move : testsupport::Rs274Moves(run)) {
                const double from = z;
                z = move.end.z;
                if (move.kind == testsupport::Rs274Move::Kind::Traverse) {
                    EXPECT_GE(z, clearance - 1e-4) << "a rapid down to " << z;
                } else if (z < from - 1e-4) {
                    if (!fed) {
                        EXPECT_NEAR(from, clearance, 1e-4) << "the first feed down";
                    }
                    EXPECT_LE(from, clearance + 1e-4) << "a feed down from " << from;
                    fed = true;
                }
            }
            EXPECT_TRUE(fed);
        }
    }
}

TEST_F(CompensatedPath, AnInchCornerIsNamedAsDrawn)
{
    // An inch plate with a notch 0.15 wide at x 0.7893, cut round its
    // outside with tool 2 (0.2362 in): the program writes three decimals,
    // the message names the corner with the four of the rest of the text.
    doc.Units = 1;
    doc.InitialPoint = TPointEx(-1, -1, 0.2);
    doc.SafetyLevel = 0.2;
    const std::vector<TGeomEntity*> plate = {
        Line(0, 0, 0.7893, 0),           Line(0.7893, 0, 0.7893, 0.3333), Line(0.7893, 0.3333, 0.9393, 0.3333),
        Line(0.9393, 0.3333, 0.9393, 0), Line(0.9393, 0, 2, 0),           Line(2, 0, 2, 1.5),
        Line(2, 1.5, 0, 1.5),            Line(0, 1.5, 0, 0)};
    TContour& c = Finish(plate, 2, Right, {ArcLead, 0.3, Right}, {ArcLead, 0.3, Right});
    EXPECT_THAT(Refusal(c), HasSubstr("its element 3, the line from (0.7893, 0.3333) to (0.9393, 0.3333), ends in "
                                      "an inside corner at (0.9393, 0.3333) that the tool (radius 0.1181)"));
    EXPECT_FALSE(Run(c).ok);
}

TEST_F(CompensatedPath, TheClosingCornerOfAChainCutAgainIsNamedAsItsElement)
{
    // The plate with the notch 4 wide, its chain begun at the notch's far
    // corner (24, 8): cut in two passes or more, the tool turns that corner
    // between them, which no approach can mend; the element that ends there
    // is named, not the approach.
    const std::vector<TGeomEntity*> plate = {Line(24, 8, 24, 0), Line(24, 0, 60, 0),  Line(60, 0, 60, 40),
                                             Line(60, 40, 0, 40), Line(0, 40, 0, 0),  Line(0, 0, 20, 0),
                                             Line(20, 0, 20, 8),  Line(20, 8, 24, 8)};
    for (const auto& [depth, perPass] : {std::pair{2.0, 0.0}, std::pair{3.0, 1.0}}) {
        SCOPED_TRACE("depth " + std::to_string(depth) + " at " + std::to_string(perPass));
        contours.clear();
        TContour& c = Finish(plate, 2, Right, {Tangent, 10}, {Tangent, 10}, depth, perPass);
        EXPECT_THAT(Refusal(c), testing::StartsWith("The contour \"Contour1\" is not translated: its element 8, the "
                                                    "line from (20, 8) to (24, 8), ends in an inside corner at (24, "
                                                    "8) that the tool (radius 3) cannot reach"));
    }
}
