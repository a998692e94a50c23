// Contours whose compensated entry a control refuses are not translated: the
// user is told which contour, what fails and what to change. The programs of
// the contours that pass run on the stand-alone interpreter with the tools
// database's real diameters.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "tests/contour/CompensatedRun.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Texts = std::vector<std::string>;

namespace {

// The shipped tools database's tools: T1 10 mm, T2 6 mm, T3 3 mm, ...
const std::vector<testsupport::Rs274Tool>& ShippedTools = testsupport::BundledEndMills();

class CompensatedEntry : public comprun::PlateDrawing {
protected:
    // A finished contour as the workbench makes one: the approach as it
    // opens (none: straight from the initial point), compensation left,
    // the tool's offset from the database.
    TContour& Finish(const std::string& name, const std::vector<TGeomEntity*>& chain, int tool)
    {
        contours.push_back(std::make_unique<TContour>(name, "", &lang, &doc));
        TContour& c = *contours.back();
        for (TGeomEntity* e : chain) EXPECT_TRUE(c.AddEntity(e, false, true, true));
        c.RegisterEntities();
        c.autoApproach.tool_num = tool;
        c.autoApproach.z_work = 0;
        c.autoEscape.z_safe = 5;
        c.CalcApproach();
        c.CalcEscape();
        return c;
    }

    // The plate's hole: 12 across, round (85, 45).
    TContour& Hole(int tool)
    {
        return Finish("Hole", {Add(std::make_unique<TArcEntity>(TPointEx(85, 45, 0), 6.0, TArcObject::PlaneXY))},
                      tool);
    }

    // A 20 by 20 square from the origin, where the tool starts.
    TContour& Square(int tool)
    {
        std::vector<TGeomEntity*> chain;
        for (auto [x1, y1, x2, y2] : {std::array{0, 0, 20, 0}, {20, 0, 20, 20}, {20, 20, 0, 20}, {0, 20, 0, 0}})
            chain.push_back(Add(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0)));
        return Finish("Square", chain, tool);
    }

    // The contour's program, framed for the interpreter.
    std::string Program(TContour& contour) { return comprun::Program(contour, lang); }

    const TLangDefFile& lang = bench.iso;
};

} // namespace

TEST_F(CompensatedEntry, TheHoleIsCutWithTheDefaultApproach)
{
    // A 10 mm cutter in the 12 mm hole: the entry comes along the hole's
    // own tangent above the work, so the tool goes down inside the hole a
    // radius off its wall and circles 1 from its centre.
    TContour& large = Hole(1);
    ASSERT_EQ(large.autoApproach.type, 0);
    EXPECT_TRUE(large.CheckTranslation());
    EXPECT_TRUE(messages.Texts().empty());
    const auto cut = testsupport::RunRs274(Program(large), ShippedTools);
    ASSERT_TRUE(cut.ok) << cut;
    const auto gouge =
        testsupport::DeepestGouge(cut, comprun::Drawn(large), 5, 0.0125, testsupport::CutMoves::FeedsAndRapids);
    EXPECT_LE(gouge.depth, 0.05);
    EXPECT_LE(comprun::FarthestUncut(cut, large, 5, 0.0125, 0.05).beyond, 0.05);

    // A 16 mm cutter does not fit it at all.
    TContour& tooLarge = Hole(4);
    EXPECT_FALSE(tooLarge.CheckTranslation());
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string refusal = "The contour \"Hole\" is not translated: its element 1, the circle round (85, 45), "
                                "has a radius of 6 with the tool on its inside, not larger than the tool radius of 8.";
    EXPECT_EQ(messages.Texts().front().substr(0, refusal.size()), refusal);
    EXPECT_FALSE(testsupport::RunRs274(Program(tooLarge), ShippedTools).ok);

    // The 6 mm cutter reaches it, and the control cuts the hole with it.
    messages.Clear();
    TContour& fits = Hole(2);
    EXPECT_TRUE(fits.CheckTranslation());
    EXPECT_TRUE(messages.Texts().empty());
    const auto run = testsupport::RunRs274(Program(fits), ShippedTools);
    ASSERT_TRUE(run.ok) << run;
    // The tool centre circles 3 from the hole's centre at the work level,
    // in two halves, and cuts the whole hole.
    int arcs = 0;
    for (const auto& m : testsupport::Rs274Moves(run)) {
        if (m.kind != testsupport::Rs274Move::Kind::Arc) continue;
        ++arcs;
        EXPECT_NEAR(m.centreFirst, 85, 0.001);
        EXPECT_NEAR(m.centreSecond, 45, 0.001);
        EXPECT_NEAR(std::hypot(m.end.x - 85, m.end.y - 45), 3, 0.001);
    }
    EXPECT_EQ(arcs, 2);
    EXPECT_LE(comprun::FarthestUncut(run, fits, 3, 0.0125, 0.05).beyond, 0.05);
}

TEST_F(CompensatedEntry, AnEntryShorterThanTheRadiusIsReported)
{
    // A tangent lead-in of 0.5 from the square's own corner, where the tool
    // starts: compensation comes on with a move of 1 for a 3 mm cutter.
    TContour& shortLead = Square(3);
    shortLead.autoApproach.type = 1;
    shortLead.autoApproach.param = 0.5;
    shortLead.autoApproach.offset_side = 1;
    shortLead.CalcApproach();
    EXPECT_FALSE(testsupport::RunRs274(Program(shortLead), ShippedTools).ok);
    EXPECT_FALSE(shortLead.CheckTranslation());
    EXPECT_EQ(messages.Texts(),
              Texts{"The contour \"Square\" is not translated: its cutter compensation comes on with the move from "
                    "(0, 0) to (-1, 0), which is 1 long, not longer than the tool radius of 1.5, and a control "
                    "refuses such a move. The tool cuts this contour on its outside: please let the approach come "
                    "from outside along the contour (\"Tangent to contour\", or \"Arc to contour\" on the outside), "
                    "or choose a smaller tool. With these settings it fits: Approach tangent length 1.7."});

    // A lead-in of 2 starts 4 away: the control takes it, and the tool runs
    // 1.5 outside the square's bottom edge.
    messages.Clear();
    shortLead.autoApproach.param = 2;
    shortLead.CalcApproach();
    EXPECT_TRUE(shortLead.CheckTranslation());
    EXPECT_TRUE(messages.Texts().empty());
    const auto run = testsupport::RunRs274(Program(shortLead), ShippedTools);
    ASSERT_TRUE(run.ok) << run;
    bool bottom = false;
    for (const auto& m : testsupport::Rs274Moves(run))
        bottom = bottom || (m.kind == testsupport::Rs274Move::Kind::Feed && std::abs(m.end.y + 1.5) < 0.001 &&
                            std::abs(m.end.x - 20) < 0.001);
    EXPECT_TRUE(bottom);
}

TEST_F(CompensatedEntry, ALeadArcNoLargerThanTheToolIsReported)
{
    // An arc lead-in of radius 1 on the tool's side: the 3 mm cutter cannot
    // follow it. The tool comes from straight above the lead-in's start.
    doc.InitialPoint = TPointEx(-1, 20, 5);
    TContour& c = Square(3);
    c.autoApproach.type = 3;
    c.autoApproach.param = 1;
    c.autoApproach.normal_dir = 0;
    c.CalcApproach();
    EXPECT_FALSE(testsupport::RunRs274(Program(c), ShippedTools).ok);
    EXPECT_FALSE(c.CheckTranslation());
    EXPECT_EQ(messages.Texts(),
              Texts{"The contour \"Square\" is not translated: its lead-in arc has a radius of 1 with the tool on its "
                    "inside, not larger than the tool radius of 1.5, and a control refuses it. Please enter a larger "
                    "lead-in radius or choose a smaller tool. With these settings it fits: Approach type \"Normal "
                    "to contour\", Approach side Left, Approach normal length 1.7."});
}

TEST_F(CompensatedEntry, AnArcLeadInInsideTheHoleTakesTheLargeTool)
{
    // What the message advises for the 10 mm cutter in the 12 mm hole: an
    // arc lead-in on the hole's inside, its radius between the tool's and
    // the hole's.
    TContour& c = Hole(1);
    c.autoApproach.type = 3;
    c.autoApproach.param = 5.5;
    c.autoApproach.normal_dir = 0;
    c.CalcApproach();
    EXPECT_TRUE(c.CheckTranslation());
    EXPECT_TRUE(messages.Texts().empty());
    const auto run = testsupport::RunRs274(Program(c), ShippedTools);
    ASSERT_TRUE(run.ok) << run;
    // The tool centre goes round 1 from the hole's centre.
    bool round = false;
    for (const auto& m : testsupport::Rs274Moves(run))
        round = round || (m.kind == testsupport::Rs274Move::Kind::Arc && std::abs(m.centreFirst - 85) < 0.001 &&
                          std::abs(m.centreSecond - 45) < 0.001 && std::abs(std::hypot(m.end.x - 85, m.end.y - 45) - 1) < 0.001);
    EXPECT_TRUE(round);
}
