// Procedures keep the tool out of the material where their pages say it
// starts outside it: a start point that values would put inside is refused,
// and no move down to where the tool cuts is a rapid, checked on the
// interpreter's moves for every procedure that has a path.
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tests/support/PlaneChain.h"
#include "tests/support/Rs274.h"
#include "tests/support/Rs274Path.h"
#include "tests/tasks/NcTestDialect.h"
#include "tests/tasks/ProcedureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace proctest;
using testsupport::Rs274Move;

namespace {

struct Safety : Procedures {
    Safety()
    {
        lang = std::make_unique<TLangDefFile>(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
        EXPECT_TRUE(lang->Load(nullptr));
    }
    // The procedure's text in a whole program (start, absolute metric mode,
    // end), as the interpreter runs it with tool 1 of the diameter given.
    testsupport::Rs274Result Run(TProcedure& p, double toolDiameter, std::string* program = nullptr)
    {
        p.toolNumber = 1;
        p.cutCond.spindle = 2000;
        nctest::Target target(*lang);
        const auto& codes = lang->PostProcessor.Elements;
        target.editor.InsertStringEx(lang->ProgStart, true, false, false, false);
        target.editor.InsertStringEx(codes[bfAbsoluteMode].Code + " " + codes[bfMetricSystem].Code, true, false,
                                     false, false);
        int done = 0;
        p.Translate(target.out, done, std::max(p.GetOutputCount(), 1));
        target.editor.InsertStringEx({}, true, false, false, false);
        target.editor.InsertStringEx(lang->ProgEnd, true, false, false, false);
        std::string text;
        for (const std::string& line : target.Lines()) text += line + "\r\n";
        if (program) *program = text;
        return testsupport::RunRs274(text, {{1, toolDiameter}});
    }

    // One move of the control with where it started.
    struct Step {
        Rs274Move::Xyz from;
        Rs274Move move;
    };
    static std::vector<Step> Steps(const testsupport::Rs274Result& run)
    {
        std::vector<Step> steps;
        Rs274Move::Xyz at;
        for (const Rs274Move& m : testsupport::Rs274Moves(run)) {
            steps.push_back({at, m});
            at = m.end;
        }
        return steps;
    }

    // Values that build (refused -1) or are refused, the dialog told which
    // value it was; refused, they leave no path.
    struct Naming {
        const char* what;
        int number;
        std::vector<double> values;
        int refused;  // the index, -1 for values that build
    };
    void ExpectRefusedNaming(const std::vector<Naming>& cases)
    {
        for (const Naming& c : cases) {
            SCOPED_TRACE(c.what);
            auto p = Make(c.number, c.values);
            EXPECT_EQ(p->BuildPath(true, lang.get()), c.refused < 0);
            EXPECT_EQ(p->RefusedParam(), c.refused);
            EXPECT_EQ(p->Refused(), c.refused >= 0);
            EXPECT_EQ(p->GetElementCount() == 0, c.refused >= 0);
        }
    }

    std::unique_ptr<TLangDefFile> lang;
};

// The open slot pocket of a new user: a 12 wide slot open at Y -50, cut with
// a 6 mm tool from T 0 to B -3 (lead distance E at index 11).
std::vector<double> OpenSlot(double lead)
{
    return {0, -50, 30, 12, 0, 5, 0, -3, 6, 40, E, lead, E, 300};
}

} // namespace

TEST_F(Safety, OpenSlotPocketComesDownOutsideTheOpenEndOrIsRefused)
{
    struct Case {
        double lead;
        bool built;
    };
    for (const Case c : {Case{-5, false}, Case{0, true}, Case{5, true}}) {
        SCOPED_TRACE(testing::Message() << "E " << c.lead);
        auto p = Make(9, OpenSlot(c.lead));
        ASSERT_EQ(p->BuildPath(true, lang.get()), c.built);
        if (!c.built) {
            // The dialog shows E, the value refused.
            EXPECT_EQ(p->RefusedParam(), 11);
            EXPECT_EQ(p->GetElementCount(), 0);
            continue;
        }
        std::string program;
        const auto run = Run(*p, 6, &program);
        ASSERT_TRUE(run.ok) << run << "\n" << program;
        int descents = 0;
        for (const Step& s : Steps(run)) {
            if (!(s.move.end.z < s.from.z) || s.move.end.z >= 0) continue;
            ++descents;
            // Down into the slot's depth: at the feed, the tool's edge at or
            // outside the open end (Y -50), the whole way down.
            EXPECT_EQ(s.move.kind, Rs274Move::Kind::Feed) << "to Z " << s.move.end.z;
            EXPECT_LE(s.from.y + 3, -50 + 1e-6);
            EXPECT_LE(s.move.end.y + 3, -50 + 1e-6);
        }
        // Once onto the level, and again after the lifted return along the
        // middle line.
        EXPECT_EQ(descents, 2) << program;
    }
}

TEST_F(Safety, NoRapidGoesDownToWhereTheToolCuts)
{
    // Each procedure with a path, and the lowest level a rapid may come down
    // to: the top Z where the procedure has one (the surface), else just
    // above its machining Z.
    struct Case {
        int number;
        std::vector<double> values;
        double lowestRapid;
        double tool;
    };
    const double justAbove = 1e-3;
    const std::vector<Case> cases = {
        {0, {0, 0, 200, 100, 0, 5, 20, 50, 50, -2, 5, 300}, -2 + justAbove, 20},
        {0, {0, 0, 200, 100, 30, 5, 20, 50, E, -2, 5, 300}, -2 + justAbove, 20},
        {1, {0, 0, 100, 20, 45, 0, 20, 50, 50, -1, 250}, -1 + justAbove, 20},
        {2, {0, 0, 15, 10, 20, 100, 10, 0, 200}, 0 + justAbove, 20},
        {3, {0, 0, 20, 10, 0, -5, 2, 10, 50, E, 0.5, 300, 100, 150}, 0, 10},
        {4, {0, 0, 60, 40, 10, 0, -5, 2, 10, 50, 1, 300, 100, 200}, 0, 10},
        {5, {100, 50, 10, 20, 0, -3, 8, 200, E}, 0, 8},
        {6, {0, 0, 10, E, E, 20, -2, 8, 100}, -2 + justAbove, 8},
        {7, {10, 10, 30, 40, -4, 2, 3, 20, -1, 6, 100}, -1 + justAbove, 6},
        {8, {0, 0, 40, 20, E, 10, 0, -4, 10, 50, E, 2, 100, E}, 0, 10},
        {9, {5, 5, 40, -30, 15, 10, 0, -3, 8, 40, 1, 2, 1.5, 120}, 0, 8},
        {10, {0, 0, 60, -24, 120, 30, 10, 0, -3, 8, 40, 1, 1.5, 90}, 0, 8},
        {11, {0, 0, 40, -10, 30, 10, 0, -2, 6, 100, 50}, 0, 6},
        {12, {0, 0, 30, 12, E, E, 5, -3, 8, 2, 100}, 5, 8},
        {12, {0, 0, 30, -12, 45, 10, 5, -3, 8, 0, 100}, 5, 8},
        {13, {0, 0, 50, -10, 90, 0, 10, 0, -2, 6, 100, 40}, 0, 6},
        {14, {0, 0, 20, 30, 10, 0, -0.25, E, E, 80}, 0, 6},
        {33, {0, 0, 20, 10, 0, -4, 2, 10, 40, 30, 1, 300, 100}, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "procedure " << c.number);
        auto p = Make(c.number, c.values);
        ASSERT_TRUE(p->BuildPath(true, lang.get()));
        std::string program;
        const auto run = Run(*p, c.tool, &program);
        ASSERT_TRUE(run.ok) << run << "\n" << program;
        for (const Step& s : Steps(run)) {
            if (s.move.kind != Rs274Move::Kind::Traverse || !(s.move.end.z < s.from.z)) continue;
            EXPECT_GE(s.move.end.z, c.lowestRapid - 1e-9) << "rapid down from Z " << s.from.z << "\n" << program;
        }
    }
}

// A lead, an overrun, a lift or a clearance that would bring the tool down
// in the material, or rapid it through the material, is refused, and the
// dialog is told which value it was. The limits themselves are fine.
TEST_F(Safety, ValuesThatPutTheStartInTheMaterialAreRefused)
{
    ExpectRefusedNaming({
        {"face, negative overrun", 0, {0, 0, 200, 100, 0, -1, 20, 50, 50, -2, 5, 300}, 5},
        {"face, overrun 0", 0, {0, 0, 200, 100, 0, 0, 20, 50, 50, -2, 5, 300}, -1},
        {"face, no lift", 0, {0, 0, 200, 100, 0, 5, 20, 50, E, -2, 0, 300}, 10},
        {"face, clearance at the machining Z", 0, {0, 0, 200, 100, 0, 5, 20, 50, -2, -2, 5, 300}, 8},
        {"face back and forth, negative overrun", 1, {0, 0, 100, 20, 0, -0.5, 20, 50, 50, -1, 250}, 5},
        {"face back and forth, clearance below Z", 1, {0, 0, 100, 20, 0, 0, 20, 50, -3, -1, 250}, 8},
        {"face of a circle, negative overrun", 2, {100, 50, 5, -1, 20, 50, 30, 0, 400}, 3},
        {"face of a circle, overrun 0", 2, {100, 50, 5, 0, 20, 50, 30, 0, 400}, -1},
        {"face of a circle, clearance at Z", 2, {100, 50, 5, 2, 20, 50, 0, 0, 400}, 6},
        {"boss, clearance below Z", 6, {0, 0, 10, E, E, -5, -2, 8, 100}, 5},
        {"slot outline, clearance at Z", 7, {0, 0, 20, 0, 5, E, E, -1, -1, 10, 100}, 7},
        {"circular pocket, clearance below the top", 3, {0, 0, 20, -1, 0, -5, 2, 10, 50, E, E, 300, E, E}, 3},
        {"circular pocket, clearance at the top", 3, {0, 0, 20, 0, 0, -5, 2, 10, 50, E, E, 300, E, E}, -1},
        {"rectangular pocket", 4, {0, 0, 60, 40, -1, 0, -5, 2, 10, 50, 1, 300, 100, 200}, 4},
        {"bore", 5, {100, 50, 10, -1, 0, -3, 8, 200, E}, 3},
        {"closed slot pocket", 8, {0, 0, 40, 20, E, -1, 0, -4, 10, 50, E, 2, 100, E}, 5},
        {"open slot pocket, clearance", 9, {0, -50, 30, 12, 0, -1, 0, -3, 6, 40, E, 5, E, 300}, 5},
        {"open slot pocket, no lead given", 9, {0, -50, 30, 12, 0, 5, 0, -3, 6, 40, E, E, E, 300}, -1},
        {"arc slot pocket", 10, {0, 0, 60, -24, 120, 30, -1, 0, -3, 8, 40, 1, 1.5, 90}, 6},
        {"closed slot contour", 11, {0, 0, 40, -10, 30, -1, 0, -2, 6, 100, 50}, 5},
        {"open slot contour, negative lead", 12, {0, 0, 30, 12, E, E, 5, -3, 8, -1, 100}, 9},
        {"open slot contour, lead 0", 12, {0, 0, 30, 12, E, E, 5, -3, 8, 0, 100}, -1},
        {"open slot contour, clearance below the top", 12, {0, 0, 30, 12, E, 4, 5, -3, 8, 2, 100}, 5},
        {"arc slot contour", 13, {0, 0, 50, -10, 90, 0, -1, 0, -2, 6, 100, 40}, 6},
        {"groove", 14, {0, 0, 20, 30, -1, 0, -0.25, E, E, 80}, 4},
        {"spiral pocket", 33, {0, 0, 20, -1, 0, -4, 2, 10, 40, 30, 1, 300, 100}, 3},
        // Values refused before that the dialog now names too.
        {"open slot pocket, empty top", 9, {0, -50, 30, 12, 0, 5, E, -3, 6, 40, E, 5, E, 300}, 6},
        {"circular pocket, negative depth per pass", 3, {0, 0, 20, E, 0, -5, -2, 10, 50, E, E, 300, E, E}, 6},
        {"drilling, retract plane below the bottom", 24, {10, -6, -5, 100}, 1},
    });
}

// A closed slot of no length has no straight sides: its loops would be
// written with blocks that move nothing. Refused, naming L; a slot with a
// length writes only blocks that move.
TEST_F(Safety, ClosedSlotsOfNoLengthAreRefused)
{
    const std::vector<double> pocket = {0, 0, 0, 20, E, 10, 0, -4, 10, 50, E, 2, 300, E};
    const std::vector<double> contour = {0, 0, 0, 10, E, E, 0, -2, 6, 300, E};
    for (const auto& [number, values] : {std::pair{8, pocket}, std::pair{11, contour}}) {
        SCOPED_TRACE(number);
        auto refused = Make(number, values);
        EXPECT_FALSE(refused->BuildPath(true, lang.get()));
        EXPECT_EQ(refused->RefusedParam(), 2);
        std::vector<double> longer = values;
        longer[2] = 0.5;
        auto p = Make(number, longer);
        ASSERT_TRUE(p->BuildPath(true, lang.get()));
        std::string program;
        const auto run = Run(*p, number == 8 ? 10 : 6, &program);
        ASSERT_TRUE(run.ok) << run << "\n" << program;
        std::size_t start = 0;
        while (start < program.size()) {
            const std::size_t end = program.find("\r\n", start);
            const std::string line = program.substr(start, end - start);
            start = end + 2;
            // A block with a feed word and no coordinate moves nothing.
            static const std::regex feedWord(R"((^|\s)F[-0-9.])"), coordinate(R"((^|\s)[XYZIJ][-0-9.])");
            EXPECT_FALSE(std::regex_search(line, feedWord) && !std::regex_search(line, coordinate)) << line;
        }
    }
}

// A negative wall allowance or finishing stock would take the cut past the
// wall by as much (the rectangular pocket at A -2 roughs 2 mm into every
// wall): refused for every procedure that has one, naming the value, however
// little below 0 it is. An allowance or stock of 0 cuts to the wall.
TEST_F(Safety, NegativeAllowancesAndStocksAreRefusedNamingTheValue)
{
    struct Case {
        const char* what;
        int number;
        std::vector<double> values;
        int index;  // of the allowance or stock
    };
    const std::vector<Case> cases = {
        {"rectangular pocket, A", 4, {50, 40, 80, 50, 5, 0, -4, 2, 10, 50, E, 300, 100, E}, 10},
        {"circular pocket, A", 3, {50, 40, 30, 5, 0, -4, 2, 10, 50, E, E, 300, 100, E}, 9},
        {"circular pocket, K", 3, {50, 40, 30, 5, 0, -4, 2, 10, 50, E, E, 300, 100, E}, 10},
        {"closed slot pocket, K", 8, {0, 0, 40, 20, E, 10, 0, -4, 10, 50, E, 2, 100, E}, 10},
        {"open slot pocket, K", 9, {0, -50, 30, 20, 0, 5, 0, -3, 6, 40, E, 0, E, 300}, 10},
        {"arc slot pocket, K", 10, {0, 0, 60, -24, 120, 30, 10, 0, -3, 8, 40, E, 1.5, 90}, 11},
        {"spiral pocket, K", 33, {0, 0, 20, 10, 0, -4, 2, 10, 40, 30, E, 300, 100}, 10},
    };
    for (const Case& c : cases) {
        for (const double value : {-2.0, -0.001, 0.0}) {
            SCOPED_TRACE(testing::Message() << c.what << " " << value);
            std::vector<double> values = c.values;
            values[std::size_t(c.index)] = value;
            auto p = Make(c.number, values);
            const bool refused = value < 0;
            EXPECT_EQ(p->BuildPath(true, lang.get()), !refused);
            EXPECT_EQ(p->RefusedParam(), refused ? c.index : -1);
            EXPECT_EQ(p->GetElementCount() == 0, refused);
        }
    }
}

// An allowance or stock that leaves the tool no room is refused, naming
// the value: a rectangular pocket's allowance past half the shorter side
// (in millimetres and in inches), an allowance that leaves no room for the
// circular pocket's finishing circle, the spiral's stepover or a slot
// pocket's loop. A groove that would start below its bottom is refused
// too, naming where it starts. Values up to those limits build.
TEST_F(Safety, AllowancesThatLeaveNoRoomAndGroovesStartedBelowTheirBottomAreRefusedNamingTheValue)
{
    ExpectRefusedNaming({
        {"rectangular pocket 40 x 120, A 40", 4, {50, 40, 40, 120, 5, 0, -4, 2, 10, 50, 40, 300, 100, E}, 10},
        {"rectangular pocket 40 x 120, A 20.001", 4, {50, 40, 40, 120, 5, 0, -4, 2, 10, 50, 20.001, 300, 100, E}, 10},
        {"rectangular pocket 40 x 120, A 20", 4, {50, 40, 40, 120, 5, 0, -4, 2, 10, 50, 20, 300, 100, E}, -1},
        {"rectangular pocket 80 x 50, A 12", 4, {50, 40, 80, 50, 5, 0, -4, 2, 10, 50, 12, 300, 100, E}, -1},
        {"rectangular pocket in inches, 1.652 x 5.279, A 2.842", 4,
         {1.969, 1.575, 1.652, 5.279, 0.197, 0, -0.157, 0.079, 0.787, 50, 2.842, 12, 4, E}, 10},
        {"rectangular pocket in inches, 4.26 x 2.45, A 15.432", 4,
         {1.969, 1.575, 4.26, 2.45, 0.197, 0, -0.157, 0.079, 0.787, 50, 15.432, 12, 4, E}, 10},
        {"rectangular pocket in inches, 4.26 x 2.45, A 1.225", 4,
         {1.969, 1.575, 4.26, 2.45, 0.197, 0, -0.157, 0.079, 0.787, 50, 1.225, 12, 4, E}, -1},
        {"circular pocket R 20, D 10, A 15", 3, {0, 0, 20, 5, 0, -4, 2, 10, 50, 15, E, 300, 100, E}, 9},
        {"circular pocket R 20, D 10, A 14.9", 3, {0, 0, 20, 5, 0, -4, 2, 10, 50, 14.9, E, 300, 100, E}, -1},
        {"circular pocket R 20, D 10, K 40", 3, {0, 0, 20, 5, 0, -4, 2, 10, 50, E, 40, 300, 100, E}, -1},
        {"spiral pocket R 20, D 10, S 40, K 11", 33, {0, 0, 20, 5, 0, -4, 2, 10, 40, E, 11, 300, 100}, 10},
        {"spiral pocket R 20, D 10, S 40, K 10.9", 33, {0, 0, 20, 5, 0, -4, 2, 10, 40, E, 10.9, 300, 100}, -1},
        {"closed slot pocket W 20, D 10, K 5", 8, {0, 0, 40, 20, E, 10, 0, -4, 10, 50, 5, 2, 100, E}, 10},
        {"open slot pocket W 20, D 10, K 5", 9, {0, -50, 30, 20, 0, 5, 0, -3, 10, 40, 5, 0, E, 300}, 10},
        {"arc slot pocket W 24, D 8, K 8", 10, {0, 0, 60, -24, 120, 30, 10, 0, -3, 8, 40, 8, 1.5, 90}, 11},
        {"groove S -3, B -2", 14, {0, 0, 50, 0, 5, 0, -2, -3, 0.5, 300}, 7},
        {"groove S -2.001, B -2", 14, {0, 0, 50, 0, 5, 0, -2, -2.001, 0.5, 300}, 7},
        {"groove S -2, B -2", 14, {0, 0, 50, 0, 5, 0, -2, -2, 0.5, 300}, -1},
        {"groove S -1, B -2", 14, {0, 0, 50, 0, 5, 0, -2, -1, 0.5, 300}, -1},
        {"groove in inches, S -0.118, B -0.09", 14, {0, 0, 2, 0, 0.2, 0, -0.09, -0.118, 0.02, 12}, 7},
        {"groove with no S, T -3 below B -2", 14, {0, 0, 50, 0, 5, -3, -2, E, 0.5, 300}, 6},
    });
}

// A bottom not below the top (the Z a contour is cut at, for those that
// have one) would have the procedure cut nothing but air above its work,
// most often for a sign typed wrong (3 for -3): refused, naming the bottom,
// whether the depth per pass is given or left empty. A bottom below the top
// builds.
TEST_F(Safety, BottomsNotBelowTheTopAreRefusedNamingTheBottom)
{
    ExpectRefusedNaming({
        {"rectangular pocket T 0, B 3, Q 2", 4, {0, 0, 60, 40, E, 0, 3, 2, 10, 50, E, 300, E, E}, 6},
        {"rectangular pocket T 0, B 3, Q empty", 4, {0, 0, 60, 40, E, 0, 3, E, 10, 50, E, 300, E, E}, 6},
        {"rectangular pocket T 0, B 0", 4, {0, 0, 60, 40, E, 0, 0, E, 10, 50, E, 300, E, E}, 6},
        {"rectangular pocket T 0, B 1000000", 4, {0, 0, 60, 40, E, 0, 1e6, 2, 10, 50, E, 300, E, E}, 6},
        {"rectangular pocket T 0, B -3", 4, {0, 0, 60, 40, E, 0, -3, E, 10, 50, E, 300, E, E}, -1},
        {"circular pocket T 0, B 3, Q 2", 3, {0, 0, 20, E, 0, 3, 2, 10, 50, E, E, 300, E, E}, 5},
        {"circular pocket T 0, B 3, Q empty", 3, {0, 0, 20, E, 0, 3, E, 10, 50, E, E, 300, E, E}, 5},
        {"spiral pocket T 0, B 3, Q 2", 33, {0, 0, 20, E, 0, 3, 2, 10, 40, E, E, 300, E}, 5},
        {"spiral pocket T 0, B 3, Q empty", 33, {0, 0, 20, E, 0, 3, E, 10, 40, E, E, 300, E}, 5},
        {"closed slot pocket T 0, B 4", 8, {0, 0, 40, 20, E, E, 0, 4, 10, 50, E, 2, 100, E}, 7},
        {"open slot pocket T 0, B 3", 9, {0, -50, 30, 12, 0, 5, 0, 3, 6, 40, E, 0, E, 300}, 7},
        {"arc slot pocket T 0, B 0", 10, {0, 0, 60, -24, 120, 30, E, 0, 0, 8, 40, 1, E, 90}, 8},
        {"groove T -1 below B 0", 14, {0, 0, 40, 0, E, -1, 0, E, E, 300}, 6},
        {"groove T 0, B 0", 14, {0, 0, 40, 0, E, 0, 0, E, E, 300}, 6},
        {"bore Z 1 above T 0", 5, {0, 0, 10, E, 0, 1, 8, 300, E}, 5},
        {"closed slot contour Z at T", 11, {0, 0, 40, 10, 0, E, 0, 0, 6, 300, E}, 7},
        {"open slot contour Z 2 above T 0", 12, {0, 0, 30, 12, 0, E, 0, 2, 8, E, 300}, 7},
        {"arc slot contour Z 0.5 above T 0", 13, {0, 0, 50, 10, 0, 90, E, 0, 0.5, 6, 300, E}, 8},
    });
}

// The spiral pocket leaves the wall by an arc about a point a stepover in
// from the centre towards the tool: its circle touches the wall where the
// tool stands and lies inside it all round, and the exit angle E turns the
// tool along it (empty or 0: 45 degrees). Whole turns, and a hair either
// side of one, end where the tool stands: no arc is written for them, and
// none anywhere runs outside the wall.
TEST_F(Safety, SpiralExitArcEndsWhereItsAngleTurnsItInsideTheWall)
{
    const double radius = 30, tool = 6, stepover = 3;  // S 50 of D 6
    const double wall = radius - tool / 2;
    for (const double angle : {E, 0.0, 90.0, 270.0, -45.0, 360.0, 720.0, -360.0, 0.001, 359.999, 360.001, -0.001}) {
        SCOPED_TRACE(testing::Message() << "E " << (angle == E ? "empty" : std::to_string(angle)));
        auto p = Make(33, {0, 0, radius, 5, 0, -6, 2, tool, 50, angle, 0.5, 300, 100});
        ASSERT_TRUE(p->BuildPath(true, lang.get()));
        std::string program;
        const auto run = Run(*p, tool, &program);
        ASSERT_TRUE(run.ok) << run << "\n" << program;
        // No point of any cut lies outside the wall, by more than the
        // generated tests allow any path (the spiral's quarter arcs bulge a
        // hundredth where their radius grows).
        const std::vector<testsupport::Rs274CentreMove> path = testsupport::Rs274CentrePath(run);
        std::vector<testsupport::PlanePiece> cuts;
        for (const auto& m : path)
            if (!m.rapid) cuts.push_back(m.piece);
        for (std::size_t i = 1; i < cuts.size(); ++i)
            for (const testsupport::PlanePoint q : testsupport::PointsAlong(cuts[i], 0.05))
                ASSERT_LE(std::hypot(q.x, q.y), wall + 0.05) << "cut " << i << " at (" << q.x << ", " << q.y << ")\n"
                                                             << program;
        // Where the tool leaves the wall, and where it ends before it rises.
        ASSERT_FALSE(cuts.empty());
        const auto last = cuts.rbegin();
        const auto onWall = std::find_if(last, cuts.rend(), [&](const testsupport::PlanePiece& c) {
            return std::abs(std::hypot(c.end.x, c.end.y) - wall) < 1e-3;
        });
        ASSERT_NE(onWall, cuts.rend()) << program;
        const double from = std::atan2(onWall->end.y, onWall->end.x);
        const double turn = (angle == E || angle == 0 ? 45 : angle) * Pi / 180;
        const double endX = stepover * std::cos(from) + (wall - stepover) * std::cos(from + turn);
        const double endY = stepover * std::sin(from) + (wall - stepover) * std::sin(from + turn);
        EXPECT_NEAR(last->end.x, endX, 2e-3) << program;
        EXPECT_NEAR(last->end.y, endY, 2e-3) << program;
        const bool wholeTurn = std::abs(std::remainder(angle == E || angle == 0 ? 45 : angle, 360.0)) < 0.01;
        EXPECT_EQ(last == onWall, wholeTurn) << "the exit is a move of its own unless E turns whole turns";
    }
}

// Circles the program cannot write for a control (radius 0.001 or less)
// are left out, never written as arcs of no radius, nor with a line of a
// feed alone; feeds that would print as 0 are written at their last digit.
// The circular pocket whose allowance leaves a thousandth or a millionth of
// room for its finishing circle, the circular and spiral pockets at the
// smallest stepover, a feed of a thousandth: each runs on the interpreter.
TEST_F(Safety, CirclesTooSmallToWriteAndFeedsThatPrintAsZeroRunOnTheInterpreter)
{
    struct Case {
        const char* what;
        int number;
        std::vector<double> values;
        double tool;
    };
    const std::vector<Case> cases = {
        {"circular pocket, A R - D/2 - 0.001", 3, {50, 40, 20, 5, 0, -4, 2, 10, 50, 14.999, E, 200, 100, E}, 10},
        {"circular pocket, A R - D/2 - 0.000001", 3, {50, 40, 20, 5, 0, -4, 2, 10, 50, 14.999999, E, 200, 100, E}, 10},
        {"circular pocket, K R - D/2 - 0.001", 3, {50, 40, 20, 5, 0, -4, 2, 10, 50, E, 14.999, 200, 100, E}, 10},
        {"circular pocket, the smallest stepover", 3, {0, 0, 6, 5, 0, -2, E, 10, 0.01, E, E, 300, 100, E}, 10},
        {"spiral pocket, the smallest stepover", 33, {0, 0, 6, 5, 0, -2, E, 10, 0.01, E, E, 300, 100}, 10},
        // Its circles run at F lowered for their radius, well below 0.001.
        {"circular pocket, F 0.001", 3, {0, 0, 6, 5, 0, -4, 2, 10, 50, E, E, 0.001, E, E}, 10},
        {"circular pocket, F 0.001, widening circles", 3, {0, 0, 20, 5, 0, -4, 2, 10, 20, E, E, 0.001, E, E}, 10},
    };
    static const std::regex feedAlone(R"(^\s*F[-0-9.]+\s*$)"), zeroFeed(R"((^|\s)F-?0\.?0*(\s|$))");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = Make(c.number, c.values);
        ASSERT_TRUE(p->BuildPath(true, lang.get()));
        std::string program;
        const auto run = Run(*p, c.tool, &program);
        EXPECT_TRUE(run.ok) << run;
        std::istringstream lines(program);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_FALSE(std::regex_search(line, feedAlone)) << line;
            EXPECT_FALSE(std::regex_search(line, zeroFeed)) << line;
        }
    }
}
