// Leads that exist: a tangent, normal or arc lead of no length or radius is
// refused on either side, whatever the tool, and so is an arc the program
// writes too small for a control; the settings the refusal proposes, each
// named with its lead, cut the contour clean when followed.
#include "tests/contour/CompensatedContours.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using testing::StartsWith;

namespace {

using namespace comprun;
using LeadSize = CompensatedContours;

// Tool 1 of the bundled database: 10 mm.
constexpr double ToolOneRadius = 5;

std::string Named(int8_t type)
{
    return type == Tangent ? "Tangent to contour" : type == Normal ? "Normal to contour" : "Arc to contour";
}

std::string SizeWord(int8_t type)
{
    return type == Tangent ? "tangent length" : type == Normal ? "normal length" : "arc radius";
}

} // namespace

TEST_F(LeadSize, ALeadOfNoLengthOrRadiusIsRefusedAndTheAdviceCuts)
{
    // The square hole, cut with tool 1 inside or outside, with no approach
    // or an arc escape on the tool's side: each kind of lead, on either
    // side, of size 0 or below, as approach or escape.
    for (int8_t toolSide : {Left, Right})
        for (bool approach : {true, false})
            for (int8_t type : {Tangent, Normal, ArcLead})
                for (int8_t side : {Left, Right})
                    for (double size : {0.0, -2.0}) {
                        SCOPED_TRACE(std::string(toolSide == Left ? "tool left, " : "tool right, ") +
                                     (approach ? "approach " : "escape ") + Named(type) +
                                     (side == Left ? ", left, " : ", right, ") + std::to_string(size));
                        contours.clear();
                        const Lead lead{type, size, side};
                        TContour& c = Finish(SquareHole(), 1, toolSide, approach ? lead : Lead{},
                                             approach ? Lead{ArcLead, 8, toolSide} : lead);
                        const std::string refusal = Refusal(c);
                        EXPECT_THAT(refusal, StartsWith("The contour \"Contour1\" is not translated: its " +
                                                        std::string(approach ? "approach \"" : "escape \"") +
                                                        Named(type) + "\" has " + SizeWord(type) + " " +
                                                        (size == 0 ? "0" : "-2") + ", which makes no " +
                                                        (approach ? "lead-in" : "lead-out") +
                                                        ". Please enter a value larger than 0, or choose \"" +
                                                        (approach ? "No approach" : "No escape") + "\"."));
                        ASSERT_TRUE(FollowAdvice(c, refusal)) << refusal;
                        ExpectCutsClean(c, ToolOneRadius);
                    }
}

TEST_F(LeadSize, ALeadOfNoLengthIsRefusedWithoutATool)
{
    // A tool the database does not know: nothing is compensated, and still
    // no lead of no length is written.
    TContour& c = Finish(SquareHole(), 42, Left, {ArcLead, 0, Right}, {});
    EXPECT_EQ(Refusal(c), "The contour \"Contour1\" is not translated: its approach \"Arc to contour\" has arc radius "
                          "0, which makes no lead-in. Please enter a value larger than 0, or choose \"No approach\".");
}

TEST_F(LeadSize, AnArcTheProgramWritesOfNoRadiusIsRefused)
{
    // A lead-out arc of 0.0004 off the tool's side: the program's three
    // decimals write it as an arc of no radius, which the control refuses.
    TContour& c = Finish(SquareHole(), 1, Left, {}, {ArcLead, 0.0004, Right});
    EXPECT_THAT(Refusal(c), StartsWith("The contour \"Contour1\" is not translated: its lead-out arc has a radius of 0 "
                                       "as the program writes it, which a control takes for no arc at all, and "
                                       "refuses. Please enter a larger lead-out radius. With these settings it "
                                       "fits: "));
    // Written past the refusal, the writer still puts no arc of no radius
    // into the program: it cuts a line in its place, which a control runs.
    const auto run = Run(c);
    EXPECT_TRUE(run.ok) << run.message;

    // The same on the way in.
    Set(c, 1, Left, {ArcLead, 0.0004, Right}, {});
    EXPECT_THAT(Refusal(c), StartsWith("The contour \"Contour1\" is not translated: its lead-in arc has a radius of 0 "
                                       "as the program writes it, which a control takes for no arc at all, and "
                                       "refuses. Please enter a larger lead-in radius."));
    EXPECT_TRUE(Run(c).ok);
}

TEST_F(LeadSize, EachLengthOfTheAdviceNamesItsLead)
{
    // Approach and escape of one kind: which of them a length is for, the
    // advice says, and followed it cuts.
    TContour& c = Finish(SquareHole(), 1, Left, {Normal, 2, Left}, {Normal, 2, Left});
    const std::string refusal = Refusal(c);
    ASSERT_TRUE(FollowAdvice(c, refusal)) << refusal;
    EXPECT_THAT(refusal, testing::ContainsRegex("(Approach|Escape) (normal length|arc radius|tangent length) [0-9]"));
    EXPECT_THAT(refusal, testing::Not(testing::ContainsRegex("[:,] (Normal|Tangent) length|[:,] Arc radius")));
    ExpectCutsClean(c, ToolOneRadius);
}

TEST_F(LeadSize, ADrawnArcTheProgramWritesOfNoRadiusIsRefused)
{
    // A rectangle whose corner at (40, 0) is rounded with a radius of 0.0012,
    // cut round its outside: the program writes that arc with a radius of
    // 0.001, which is none to a control, whatever lead or tool.
    const std::vector<TGeomEntity*> rectangle = {Line(0, 0, 40, 0), Arc(40, 0, 40.0012, 0.0012, 40, 0.0012, false),
                                                 Line(40.0012, 0.0012, 40.0012, 30), Line(40.0012, 30, 0, 30),
                                                 Line(0, 30, 0, 0)};
    TContour& c = Finish(rectangle, 2, Right, {Tangent, 8}, {Tangent, 8});
    EXPECT_EQ(Refusal(c), "The contour \"Contour1\" is not translated: its element 2, the arc from (40, 0) to "
                          "(40.001, 0.001), has a radius of 0.001 as the program writes it, which a control takes for "
                          "no arc at all, and refuses. No approach and no tool lets it cut it.");
    // Written past the refusal, the program holds a line in its place.
    const auto run = Run(c);
    EXPECT_TRUE(run.ok) << run.message;
}
