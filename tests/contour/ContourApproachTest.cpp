// The automatic approach and escape paths: their elements, the commands they
// carry, and the tools database the approach consults.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "machdata/ParamsDataModule.h"
#include "platform/NumberFormat.h"
#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

namespace {

std::string Num(double v)
{
    // Rounding to six decimals hides the noise of computed points. A tiny negative such as -1e-9
    // rounds to -0.0, which compares equal to 0 and is replaced by plain 0, so no expected text
    // has to deal with "-0".
    v = std::round(v * 1e6) / 1e6;
    return platform::FloatToStr(v == 0 ? 0.0 : v);
}

std::string Point(const TPointEx& p) { return "(" + Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + ")"; }

// "line (x y z)-(x y z) rapid [tool 3, comp 2 7, move]"; arcs add their
// centre and direction.
std::string Describe(const TGeomEntity& element, const TTask* owner)
{
    // The reference cast throws for an element without start and end, which fails the test instead
    // of printing nonsense.
    const auto& g = dynamic_cast<const TGeomObject&>(element);
    std::string text = element.GetType() == TGeomEntity::TypeLine ? "line " : "arc ";
    text += Point(g.start) + "-" + Point(g.end);
    if (const auto* arc = dynamic_cast<const TArcObject*>(&element))
        text += " c" + Point(arc->centre) + (arc->dir == 1 ? " cw" : " ccw");
    // A feed is printed for feed moves alone; a rapid move's stored feed never reaches the text,
    // so these tests do not check it.
    text += element.rapid ? " rapid [" : " feed " + Num(element.feed) + " [";
    // Commands are looked up for one owner, so the same element can read differently for another
    // task. A null array gives empty brackets, because the loop tests the pointer before the size.
    const TTechCommandArray* commands = element.GetTechCommands(owner);
    for (std::size_t i = 0; commands && i < commands->size(); ++i) {
        const TTechCommand& c = *(*commands)[i];
        if (i) text += ", ";
        // Expected texts without "inline" therefore also check that nf is set on the command.
        if (!c.nf) text += "inline ";
        switch (c.type) {
        case TTechCommand::Motion: text += "move"; break;
        case TTechCommand::ChangeTool: text += "tool " + Num(c.prm2); break;
        // A prm1 of 0 reads as compensation off, whatever prm2 holds. With the fixture's offset
        // number 7 the text is "comp 2 7": prm1 is 2 and prm2 is the offset number.
        case TTechCommand::CutComp: text += c.prm1 ? "comp " + Num(c.prm1) + " " + Num(c.prm2) : "comp off"; break;
        // An unexpected command shows up by its number and so breaks the comparison instead of
        // being dropped.
        default: text += "kind " + Num(c.type); break;
        }
    }
    return text + "]";
}

Texts Describe(const TIGeomEntitiesArray& path, const TTask* owner)
{
    Texts texts;
    for (const auto& element : path) texts.push_back(Describe(*element, owner));
    return texts;
}

// Holds one drawing and one contour at a time. The contour is given the addresses of lang and doc
// and is declared after them, so it is destroyed before them. The initial point (-20, -10, 50) is
// where the expected paths start unless a manual move comes first.
struct Approach : testing::Test {
    Approach()
    {
        // None of the feeds set by the tests (60, 80, 150, 200) is 500, so a default feed slipping
        // into a path would be noticed.
        lang.DefaultFeed = 500;
        doc.NewDrawing(1);
        doc.InitialPoint = TPointEx(-20, -10, 50);
        doc.SafetyLevel = 50;
    }
    TGeomEntity* Add(std::unique_ptr<TGeomEntity> entity)
    {
        // The document takes ownership; the returned pointer is only borrowed.
        return doc.AddEntity(std::move(entity), doc.Layers[0].get(), true);
    }
    // A finished contour over the entities, in this order, with the approach
    // of the tests: tangent, safe level 10, work level 0, plunge feed 80,
    // lead-in 5 at feed 200, compensation right, tool 3 with offset 7.
    TContour& Contour(const std::vector<TGeomEntity*>& chain)
    {
        // The contour of an earlier call is destroyed here, so a reference kept from that call
        // must not be used again.
        contour = std::make_unique<TContour>("Contour1", "", &lang, &doc);
        for (TGeomEntity* e : chain) EXPECT_TRUE(contour->AddEntity(e, false, true, true));
        contour->RegisterEntities();
        TAutoApproachData& a = contour->autoApproach;
        // The tests show what the types give: 0 no lead-in, 1 a line along the tangent, 2 a line
        // at right angles, 3 a quarter arc. For 2 and 3, normal_dir 0 puts the lead on the left of
        // the travel and 1 on the right.
        a.type = 1;
        a.z_safe = 10;
        a.z_work = 0;
        a.z_feed = 80;
        a.param = 5;
        a.feed = 200;
        a.offset_side = 1;
        a.tool_num = 3;
        a.offset_num = 7;
        return *contour;
    }
    // The line runs from the origin along +X, so left of the travel is +Y and right is -Y. Each
    // call adds another such line to the drawing, and the new contour holds just that one.
    TContour& OnLine() { return Contour({Add(std::make_unique<TLineEntity>(0, 0, 0, 10, 0, 0))}); }

    TLangDefFile lang;
    TDrawDocument doc;
    std::unique_ptr<TContour> contour;
    testsupport::MessageScript messages;
};

} // namespace

// The lead-in of 5 starts at X -5, and the traverse first reaches the line of travel another 5
// behind that, at X -10, with compensation coming on during this move. The descent is split at Z
// 5, half way between the safe level 10 and the work level 0: rapid above, plunge feed below.
TEST_F(Approach, TangentLeadInOnALine)
{
    TContour& c = OnLine();
    c.CalcApproach();
    EXPECT_EQ(Describe(c.autoApproachPath, &c),
              (Texts{"line (-20 -10 50)-(-20 -10 10) rapid [tool 3, move]",
                     "line (-20 -10 10)-(-10 0 10) rapid [comp 2 7, move]",
                     "line (-10 0 10)-(-5 0 10) rapid [move]", "line (-5 0 10)-(-5 0 5) rapid [move]",
                     "line (-5 0 5)-(-5 0 0) feed 80 [move]", "line (-5 0 0)-(0 0 0) feed 200 [move]"}));
    // With the offset number given nothing is asked, even though this fixture opens no tools
    // database.
    EXPECT_TRUE(messages.Texts().empty());
    // The chain's entities are untouched.
    EXPECT_EQ(c.GetElement(0)->GetTechCommands(&c)->size(), 1u);
}

TEST_F(Approach, LeadInByTypeAndSide)
{
    struct Case {
        int8_t type, side;
        std::string leadIn;
    };
    // For type 3 on the left the centre lies 5 to the left of the chain's start, at (0, 5). A
    // quarter turn counter-clockwise from (-5, 5) then arrives at the origin heading along +X, as
    // the line does. The right side is its mirror image and turns clockwise.
    const Case cases[] = {
        {2, 0, "line (0 5 0)-(0 0 0) feed 200 [move]"},
        {2, 1, "line (0 -5 0)-(0 0 0) feed 200 [move]"},
        {3, 0, "arc (-5 5 0)-(0 0 0) c(0 5 0) ccw feed 200 [move]"},
        {3, 1, "arc (-5 -5 0)-(0 0 0) c(0 -5 0) cw feed 200 [move]"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.leadIn);
        TContour& c = OnLine();
        c.autoApproach.type = k.type;
        c.autoApproach.normal_dir = k.side;
        c.CalcApproach();
        // Stops the test before the indexed accesses below if the path is shorter than expected.
        ASSERT_EQ(c.autoApproachPath.size(), 6u);
        EXPECT_EQ(Describe(*c.autoApproachPath.back(), &c), k.leadIn);
        // The traverse ends where the lead-in starts.
        const auto& lead = dynamic_cast<const TGeomObject&>(*c.autoApproachPath.back());
        // Element 4 is the plunge, the last move before the lead-in.
        const auto& down = dynamic_cast<const TGeomObject&>(*c.autoApproachPath[4]);
        EXPECT_TRUE(PointsEqual(down.end, lead.start));
    }
}

TEST_F(Approach, PlainMoveWithoutLeadIn)
{
    TContour& c = OnLine();
    c.autoApproach.type = 0;
    // The span from 10 down to -1 has its middle at 4.5, so the change from rapid to plunge feed
    // is seen to follow z_work and not a fixed level.
    c.autoApproach.z_work = -1;
    c.CalcApproach();
    // Across at the safe level to a tool's diameter behind the start (the
    // default tool's where the database does not know the tool), in along
    // the line with compensation coming on, down at rapid to half way
    // between the safe level and the work and at the plunge feed from
    // there: nothing descends across the plane.
    EXPECT_EQ(Describe(c.autoApproachPath, &c),
              (Texts{"line (-20 -10 50)-(-20 -10 10) rapid [tool 3, move]", "line (-20 -10 10)-(-5 0 10) rapid [move]",
                     "line (-5 0 10)-(0 0 10) rapid [comp 2 7, move]", "line (0 0 10)-(0 0 4.5) rapid [move]",
                     "line (0 0 4.5)-(0 0 -1) feed 80 [move]"}));
}

TEST_F(Approach, StartsFromTheLastManualMove)
{
    TContour& c = OnLine();
    TManualApproachElement move;
    move.x = -30;
    move.y = 5;
    move.z = 40;
    // Two manual moves, the first left at its defaults, show that the last one sets the starting
    // point.
    c.manualApproach = {TManualApproachElement{}, move};
    c.CalcApproach();
    ASSERT_EQ(c.autoApproachPath.size(), 6u);
    // With a lead-in the path takes X and Y from the manual move but starts at Z 50, the level of
    // both the initial point and the safety level. Without one, as checked further down, it starts
    // at the move's own Z 40.
    EXPECT_EQ(Describe(*c.autoApproachPath[0], &c), "line (-30 5 50)-(-30 5 10) rapid [tool 3, move]");
    EXPECT_EQ(Describe(*c.autoApproachPath[1], &c), "line (-30 5 10)-(-10 0 10) rapid [comp 2 7, move]");
    c.autoApproach.type = 0;
    c.CalcApproach();
    EXPECT_EQ(Describe(c.autoApproachPath, &c),
              (Texts{"line (-30 5 40)-(-30 5 10) rapid [tool 3, move]", "line (-30 5 10)-(-5 0 10) rapid [move]",
                     "line (-5 0 10)-(0 0 10) rapid [comp 2 7, move]", "line (0 0 10)-(0 0 5) rapid [move]",
                     "line (0 0 5)-(0 0 0) feed 80 [move]"}));
}

TEST_F(Approach, FollowsTheChainAsTheContourRunsIt)
{
    // Both lines stored the other way round: the chain runs (0,0) -> (10,0)
    // -> (10,10).
    TContour& c = Contour({Add(std::make_unique<TLineEntity>(10, 0, 0, 0, 0, 0)),
                           Add(std::make_unique<TLineEntity>(10, 10, 0, 10, 0, 0))});
    // The depth acts on the escape alone: the lead-in still ends at Z 0, while the lead-out runs
    // at z_work - depth = -2.
    c.depth = 2;
    c.autoEscape.type = 1;
    c.autoEscape.param = 5;
    c.autoEscape.z_safe = 20;
    c.autoEscape.z_feed = 60;
    c.autoEscape.feed = 150;
    c.CalcApproach();
    c.CalcEscape();
    EXPECT_EQ(Describe(*c.autoApproachPath.back(), &c), "line (-5 0 0)-(0 0 0) feed 200 [move]");
    // The chain ends at (10, 10) heading along +Y, so the lead-out of 5 goes to (10, 15).
    // Compensation goes off after the rise to 20, in the last move's commands, not while the tool
    // is still at depth.
    EXPECT_EQ(Describe(c.autoEscapePath, &c),
              (Texts{"line (10 10 -2)-(10 15 -2) feed 150 [move]", "line (10 15 -2)-(10 15 20) feed 60 [move, comp off]"}));
}

TEST_F(Approach, TangentAndArcLeadsOnAnArc)
{
    // A quarter circle counter-clockwise from (10,0) to (0,10) about the origin.
    TContour& c = Contour({Add(std::make_unique<TArcEntity>(TPointEx(10, 0, 0), TPointEx(0, 10, 0), TPointEx(0, 0, 0),
                                                            -1, TArcObject::PlaneXY))});
    c.autoEscape.type = 1;
    c.autoEscape.param = 5;
    c.autoEscape.feed = 150;
    c.CalcApproach();
    c.CalcEscape();
    // At (10, 0) the arc travels along +Y, so the tangent lead-in comes from 5 below; at (0, 10)
    // it travels along -X, so the lead-out ends at X -5.
    EXPECT_EQ(Describe(*c.autoApproachPath.back(), &c), "line (10 -5 0)-(10 0 0) feed 200 [move]");
    EXPECT_EQ(Describe(*c.autoEscapePath.front(), &c), "line (0 10 0)-(-5 10 0) feed 150 [move]");

    struct Case {
        int8_t side;
        std::string leadIn, leadOut;
    };
    const Case cases[] = {
        // On the left of counter-clockwise travel lies the inside of the arc.
        {0, "arc (5 -5 0)-(10 0 0) c(5 0 0) ccw feed 200 [move]", "arc (0 10 0)-(-5 5 0) c(0 5 0) ccw feed 150 [move]"},
        {1, "arc (15 -5 0)-(10 0 0) c(15 0 0) cw feed 200 [move]", "arc (0 10 0)-(-5 15 0) c(0 15 0) cw feed 150 [move]"},
    };
    for (const Case& k : cases) {
        // The same contour is calculated again for each side, so both calls have to replace the
        // paths they left before.
        c.autoApproach.type = c.autoEscape.type = 3;
        c.autoApproach.normal_dir = c.autoEscape.normal_dir = k.side;
        c.CalcApproach();
        c.CalcEscape();
        EXPECT_EQ(Describe(*c.autoApproachPath.back(), &c), k.leadIn);
        EXPECT_EQ(Describe(*c.autoEscapePath.front(), &c), k.leadOut);
    }
}

// A circle keeps no direction of its own and runs counter-clockwise, so its
// lead arcs lie as those of a counter-clockwise arc; they used to turn the
// tool back against the travel, which a control refuses with compensation.
TEST_F(Approach, ArcLeadsOnAFullCircle)
{
    // The circle starts and ends at (10, 0), where it travels along +Y. The lead-in therefore
    // comes from Y -5 and the lead-out ends at Y 5, mirror images of each other in the X axis.
    TContour& c = Contour({Add(std::make_unique<TArcEntity>(TPointEx(0, 0, 0), 10.0, TArcObject::PlaneXY))});
    // Copies type, length and side settings from the approach; the different feed keeps the two
    // leads apart in the texts.
    c.autoEscape = c.autoApproach;
    c.autoEscape.feed = 150;
    const std::pair<int8_t, std::pair<std::string, std::string>> cases[] = {
        {0, {"arc (5 -5 0)-(10 0 0) c(5 0 0) ccw feed 200 [move]", "arc (10 0 0)-(5 5 0) c(5 0 0) ccw feed 150 [move]"}},
        {1, {"arc (15 -5 0)-(10 0 0) c(15 0 0) cw feed 200 [move]", "arc (10 0 0)-(15 5 0) c(15 0 0) cw feed 150 [move]"}},
    };
    for (const auto& [side, leads] : cases) {
        c.autoApproach.type = c.autoEscape.type = 3;
        c.autoApproach.normal_dir = c.autoEscape.normal_dir = side;
        c.CalcApproach();
        c.CalcEscape();
        EXPECT_EQ(Describe(*c.autoApproachPath.back(), &c), leads.first);
        EXPECT_EQ(Describe(*c.autoEscapePath.front(), &c), leads.second);
    }
}

TEST_F(Approach, EscapeByType)
{
    TContour& c = OnLine();
    c.depth = 2;
    c.autoEscape.param = 5;
    c.autoEscape.z_safe = 20;
    c.autoEscape.z_feed = 60;
    c.autoEscape.feed = 150;
    struct Case {
        int8_t type, side;
        Texts path;
    };
    // Type 0 leaves the path empty, so neither the rise nor the end of compensation comes from it.
    // The other types give two moves: the lead-out at Z -2, then the rise to z_safe at the
    // escape's z_feed.
    const Case cases[] = {
        {0, 0, {}},
        {1, 0, {"line (10 0 -2)-(15 0 -2) feed 150 [move]", "line (15 0 -2)-(15 0 20) feed 60 [move, comp off]"}},
        {2, 0, {"line (10 0 -2)-(10 5 -2) feed 150 [move]", "line (10 5 -2)-(10 5 20) feed 60 [move, comp off]"}},
        {2, 1, {"line (10 0 -2)-(10 -5 -2) feed 150 [move]", "line (10 -5 -2)-(10 -5 20) feed 60 [move, comp off]"}},
        {3, 0,
         {"arc (10 0 -2)-(15 5 -2) c(10 5 -2) ccw feed 150 [move]", "line (15 5 -2)-(15 5 20) feed 60 [move, comp off]"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.type));
        c.autoEscape.type = k.type;
        c.autoEscape.normal_dir = k.side;
        c.CalcEscape();
        EXPECT_EQ(Describe(c.autoEscapePath, &c), k.path);
    }
}

TEST_F(Approach, EmptyChainKeepsTheOldPaths)
{
    TContour& c = OnLine();
    c.autoEscape.type = 1;
    c.CalcApproach();
    c.CalcEscape();
    // Without a chain there is no start or end point to lead to. Both calculations then leave the
    // earlier paths of six and two moves as they were instead of clearing them.
    c.ClearEntities(false);
    c.CalcApproach();
    c.CalcEscape();
    EXPECT_EQ(c.autoApproachPath.size(), 6u);
    EXPECT_EQ(c.autoEscapePath.size(), 2u);
}

TEST_F(Approach, WorkingCopiesHaveTheirPathsToo)
{
    TGeomEntity* line = Add(std::make_unique<TLineEntity>(0, 0, 0, 10, 0, 0));
    TContour work("", "", &lang, &doc);
    // The entity is appended without RegisterEntities, as for a contour that only borrows the
    // chain. The path and its commands must still be found with this contour as the owner.
    work.AppendEntity(line);
    work.autoApproach.type = 1;
    work.autoApproach.param = 5;
    work.CalcApproach();
    ASSERT_EQ(work.autoApproachPath.size(), 6u);
    ASSERT_NE(work.autoApproachPath[1]->GetTechCommands(&work), nullptr);
    // The two commands are the compensation and the move itself.
    EXPECT_EQ(work.autoApproachPath[1]->GetTechCommands(&work)->size(), 2u);
    // The drawing's entity must not count the working copy as a user.
    EXPECT_EQ(line->useCount, 0);
}

namespace {

// The tools database of a fresh installation (the shipped sample: tool 1
// has offset 1; there is no tool 77) and the New Tool window's answer.
struct ToolsDatabase : Approach {
    ToolsDatabase()
    {
        // The folder and the script have to be there before the data module is constructed on
        // them.
        fs::create_directories(install.Path() / "Params");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql", install.Path() / "Params/params.sql");
        tools = std::make_unique<TParamsDataModule>(nullptr, install.Path().string());
        // The answer is read when the editor is called, so a test can change confirmTool after the
        // fixture is built. The callback captures this and must not outlive the fixture.
        tools->SetToolEditor([this] { return confirmTool; });
    }
    // This body runs before any member is destroyed, so the database closes while its folder and
    // the contour still exist.
    ~ToolsDatabase() override { tools.reset(); }

    testsupport::TempDir install;
    std::unique_ptr<TParamsDataModule> tools;
    bool confirmTool = true;
};

// The name in the text is the one the fixture gives its contours; the two have to change together.
const std::string Question77 = "Tool number 77 used by task 'Contour1' cannot be found in the tools database. Do you "
                               "want to add this tool to the database and use it?";

} // namespace

TEST_F(ToolsDatabase, OffsetNumberOfTheToolFromTheDatabase)
{
    TContour& c = OnLine();
    c.autoApproach.tool_num = 1;
    // An offset number of -1 has it taken from the tool's record. Tool 1 has offset 1 there, hence
    // "comp 2 1" in the second move.
    c.autoApproach.offset_num = -1;
    c.CalcApproach();
    EXPECT_EQ(Describe(*c.autoApproachPath[1], &c), "line (-20 -10 10)-(-10 0 10) rapid [comp 2 1, move]");
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(ToolsDatabase, AGivenOffsetNumberAsksNothing)
{
    TContour& c = OnLine();
    c.autoApproach.tool_num = 77;
    // A given offset leaves nothing to look up, so the unknown tool 77 raises no question and is
    // still called in the program.
    c.autoApproach.offset_num = 3;
    c.CalcApproach();
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(Describe(*c.autoApproachPath[0], &c), "line (-20 -10 50)-(-20 -10 10) rapid [tool 77, move]");
    EXPECT_EQ(Describe(*c.autoApproachPath[1], &c), "line (-20 -10 10)-(-10 0 10) rapid [comp 2 3, move]");
}

TEST_F(ToolsDatabase, NoToolAsksNothing)
{
    TContour& c = OnLine();
    // Tool -1 means no tool: the first move carries no tool change, and the compensation that
    // still comes on has offset number 0.
    c.autoApproach.tool_num = -1;
    c.autoApproach.offset_num = -1;
    c.CalcApproach();
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(Describe(*c.autoApproachPath[0], &c), "line (-20 -10 50)-(-20 -10 10) rapid [move]");
    EXPECT_EQ(Describe(*c.autoApproachPath[1], &c), "line (-20 -10 10)-(-10 0 10) rapid [comp 2 0, move]");
}

// A pocket's outline or a dialog's copy has no name: its task has asked.
TEST_F(ToolsDatabase, AContourWithoutANameAsksNothing)
{
    // This contour only lends its element and its settings; its own approach is never calculated,
    // so a question could come from the copy alone.
    TContour& named = OnLine();
    named.autoApproach.tool_num = 77;
    named.autoApproach.offset_num = -1;
    TContour copy("", "", &lang, &doc);
    copy.AppendEntity(named.GetElement(0));
    copy.autoApproach = named.autoApproach;
    copy.CalcApproach();
    EXPECT_TRUE(messages.Texts().empty());
    // The copy keeps the unknown tool number, although its compensation falls back to offset 0.
    EXPECT_EQ(copy.autoApproach.tool_num, 77);
    EXPECT_EQ(Describe(*copy.autoApproachPath[1], &copy), "line (-20 -10 10)-(-10 0 10) rapid [comp 2 0, move]");
    EXPECT_FALSE(tools->LocateTool(77));
}

TEST_F(ToolsDatabase, MissingToolIsOfferedForTheDatabase)
{
    // The field answer replies to the question and confirm to the tool editor, which matters only
    // after a Yes. toolAfter is the contour's tool number once the approach is calculated.
    struct Case {
        const char* name;
        int8_t type;
        int answer;
        bool confirm;
        int toolAfter;
        std::string first, compensated;
    };
    // The order matters, because the database is shared by the cases: the one that adds tool 77
    // comes last, since after it the tool would be found and nothing asked. A refusal resets the
    // tool to -1 with a tangent lead-in but leaves 77 in place for the plain move.
    const Case cases[] = {
        {"refused", 1, platform::IDNO, true, -1, "line (-20 -10 50)-(-20 -10 10) rapid [move]",
         "line (-20 -10 10)-(-10 0 10) rapid [comp 2 0, move]"},
        {"refused, plain move keeps its tool", 0, platform::IDNO, true, 77,
         "line (-20 -10 50)-(-20 -10 10) rapid [tool 77, move]", "line (-5 0 10)-(0 0 10) rapid [comp 2 0, move]"},
        {"adding cancelled", 0, platform::IDYES, false, -1, "line (-20 -10 50)-(-20 -10 10) rapid [move]",
         "line (-5 0 10)-(0 0 10) rapid [comp 2 0, move]"},
        // The added tool's offset is its own number.
        {"added", 1, platform::IDYES, true, 77, "line (-20 -10 50)-(-20 -10 10) rapid [tool 77, move]",
         "line (-20 -10 10)-(-10 0 10) rapid [comp 2 77, move]"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Requests pile up in the shared script, so they are cleared for the count below to cover
        // one case.
        messages.Clear();
        messages.Answer(k.answer);
        confirmTool = k.confirm;
        // A fresh contour is needed for each case, as the calculation may have set the tool number
        // of the last one to -1.
        TContour& c = OnLine();
        c.autoApproach.type = k.type;
        c.autoApproach.tool_num = 77;
        c.autoApproach.offset_num = -1;
        c.CalcApproach();
        // One question per calculation, although both the tool change and the offset depend on the
        // answer.
        ASSERT_EQ(messages.Requests().size(), 1u);
        EXPECT_EQ(messages.Requests()[0].text, Question77);
        EXPECT_EQ(messages.Requests()[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
        EXPECT_EQ(c.autoApproach.tool_num, k.toolAfter);
        EXPECT_EQ(c.GetToolNumber(), k.toolAfter);
        EXPECT_EQ(Describe(*c.autoApproachPath[0], &c), k.first);
        if (!k.compensated.empty()) {
            // The move that turns compensation on.
            const Texts path = Describe(c.autoApproachPath, &c);
            // Compensation comes on in the second move with a tangent lead-in and in the third
            // without one, so the move is found by its text. The search relies on the compensation
            // being the first command in the brackets.
            const auto on = std::find_if(path.begin(), path.end(),
                                         [](const std::string& move) { return move.find("[comp") != std::string::npos; });
            ASSERT_NE(on, path.end());
            EXPECT_EQ(*on, k.compensated);
        }
        // The tool is in the database only after a Yes that the editor confirmed; a cancelled
        // editor leaves it missing.
        EXPECT_EQ(tools->LocateTool(77), k.answer == platform::IDYES && k.confirm);
    }
}
