// Where the tool really goes: contour programs in the bundled ISO definition
// run on the stand-alone interpreter with a 6 mm tool, and the compensated
// tool centre of its canonical moves held against the drawn chain. At depth
// the centre never comes nearer to the chain than the tool radius, runs
// along it at the radius, and on the side the contour asks for.
#include "drawfiles/QrxParser.h"
#include "drawfiles/QrxWriter.h"
#include "geometry/ArcEntity.h"
#include "geometry/ArcObject.h"
#include "geometry/GeomObject.h"
#include "langdef/LangDefFile.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/FramedProgram.h"
#include "tests/support/MessageScript.h"
#include "tests/support/PlaneChain.h"
#include "tests/support/Rs274.h"
#include "tests/support/Rs274Path.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

using namespace contourdrawings;
using testsupport::PlanePiece;
using testsupport::PlanePoint;

namespace {

constexpr double ToolDiameter = 6;
constexpr double ToolRadius = ToolDiameter / 2;
// The canonical moves have four decimals; arcs are compared by samples.
constexpr double Tolerance = 0.002;
constexpr double Step = 0.05;

// The chain as the contour runs it.
std::vector<PlanePiece> DrawnChain(const TContour& contour)
{
    std::vector<PlanePiece> chain;
    for (const TGeomEntity* element : contour.Elements()) {
        const auto copy = element->Clone(&contour);
        const auto& g = dynamic_cast<const TGeomObject&>(*copy);
        const PlanePoint from{g.start.x, g.start.y}, to{g.end.x, g.end.y};
        if (const auto* arc = dynamic_cast<const TArcObject*>(copy.get()))
            chain.push_back(PlanePiece::Arc(from, to, {arc->centre.x, arc->centre.y}, arc->IsClockwise()));
        else
            chain.push_back(PlanePiece::Line(from, to));
    }
    return chain;
}

// The interpreter's tool table: T1, offset 1, the 6 mm tool the contours use.
const std::vector<testsupport::Rs274Tool> SixMillimetreTool = {{1, ToolDiameter}};

class ContourCut : public testing::Test {
protected:
    ContourCut()
    {
        lang.Load(nullptr);
        doc.NewDrawing(1);
        doc.InitialPoint = TPointEx(-20, -10, 30);
        doc.SafetyLevel = 50;
    }

    // The case's contour with tool 1 and its offset 1.
    std::unique_ptr<TContour> Contour(const Case& c)
    {
        auto contour = drawings.Make(c, &lang);
        contour->autoApproach.tool_num = 1;
        contour->autoApproach.offset_num = 1;
        contour->CalcApproach();
        return contour;
    }

    TLangDefFile lang{framedprogram::Bundled};
    TDrawDocument doc;
    Builder drawings{doc};
    testsupport::MessageScript messages;
};

// Holds the cut at depth against the chain, the tool on its right or left.
void ExpectCutAtTheRadius(const std::vector<PlanePiece>& chain, const std::vector<PlanePiece>& cut, bool right)
{
    ASSERT_FALSE(cut.empty()) << "nothing was cut at depth";
    // Never nearer to the chain than the radius.
    double nearest = 1e9;
    PlanePoint where;
    for (const PlanePiece& piece : cut)
        for (const PlanePoint& p : testsupport::PointsAlong(piece, Step)) {
            const double d = testsupport::DistanceToChain(p, chain);
            if (d < nearest) nearest = d, where = p;
        }
    EXPECT_GE(nearest, ToolRadius - Tolerance) << "the tool centre comes to " << where.x << ", " << where.y;

    // Along every element, away from its ends (where an inside corner keeps
    // the tool off), the centre runs at the radius and on the side asked.
    int wrongDistance = 0, wrongSide = 0;
    std::string first;
    // The cut sampled once: a sample at most half a step along from the
    // nearest point is off the radius by far less than the tolerance.
    std::vector<PlanePoint> centres;
    for (const PlanePiece& piece : cut)
        for (const PlanePoint& p : testsupport::PointsAlong(piece, Step)) centres.push_back(p);
    for (std::size_t e = 0; e < chain.size(); ++e) {
        const PlanePiece& element = chain[e];
        const double keepOff = 1.5 * ToolRadius / element.Length();
        for (double t = keepOff; t <= 1 - keepOff; t += 2 * Step / element.Length()) {
            const PlanePoint q = element.At(t);
            PlanePoint centre;
            double d = 1e9;
            for (const PlanePoint& p : centres) {
                const double pd = testsupport::Distance(p, q);
                if (pd < d) d = pd, centre = p;
            }
            const PlanePoint travel = element.TravelAt(t);
            const double across = travel.x * (centre.y - q.y) - travel.y * (centre.x - q.x);  // > 0: left
            const bool distanceOk = std::abs(d - ToolRadius) <= 2 * Tolerance;
            const bool sideOk = right ? across < 0 : across > 0;
            if ((!distanceOk || !sideOk) && first.empty())
                first = "element " + std::to_string(e) + " at " + std::to_string(q.x) + ", " + std::to_string(q.y) +
                        ": centre " + std::to_string(centre.x) + ", " + std::to_string(centre.y);
            wrongDistance += !distanceOk;
            wrongSide += !sideOk;
        }
    }
    EXPECT_EQ(wrongDistance, 0) << first;
    EXPECT_EQ(wrongSide, 0) << first;
}

// The moves the tool makes in the plane at the level (a pass), in order.
std::vector<PlanePiece> CutAtLevel(const std::vector<testsupport::Rs274CentreMove>& path, double level)
{
    std::vector<PlanePiece> cut;
    for (const auto& m : path)
        if (std::abs(m.zStart - level) < 1e-4 && std::abs(m.zEnd - level) < 1e-4 &&
            testsupport::Distance(m.piece.start, m.piece.end) + (m.piece.arc ? 1 : 0) > 1e-6)
            cut.push_back(m.piece);
    return cut;
}

// The level of every pass the tool cuts, in thousandths, in the order cut:
// a pass is one time the tool centre comes by the middle of the chain's
// longest element, at the radius on the side asked, in a feed move in the
// plane at or below the work level (0). A pass cut twice at one level
// counts twice.
std::vector<long> Passes(const std::vector<testsupport::Rs274CentreMove>& path, const std::vector<PlanePiece>& chain,
                         bool right)
{
    const PlanePiece& longest = *std::max_element(
        chain.begin(), chain.end(), [](const PlanePiece& a, const PlanePiece& b) { return a.Length() < b.Length(); });
    const PlanePoint middle = longest.At(0.5), travel = longest.TravelAt(0.5);
    const PlanePoint mark{middle.x + (right ? travel.y : -travel.y) * ToolRadius,
                          middle.y + (right ? -travel.x : travel.x) * ToolRadius};
    std::vector<long> levels;
    bool atMark = false;
    for (const auto& m : path) {
        const bool cutting = !m.rapid && std::abs(m.zStart - m.zEnd) < 1e-4 && m.zEnd < 1e-4;
        bool reaches = false;
        if (cutting)
            for (const PlanePoint& p : testsupport::PointsAlong(m.piece, Step))
                reaches = reaches || testsupport::Distance(p, mark) <= Step;
        // A pass that ends one move at the mark and begins the next there
        // passes it once.
        if (reaches && !atMark) levels.push_back(std::lround(m.zEnd * 1000));
        atMark = reaches;
    }
    return levels;
}

// The passes the case asks for: at the work level, one depth per pass lower
// each time, the last at the depth (a depth per pass of 0 is the depth).
std::vector<long> AskedPassLevels(const Case& c)
{
    const double step = c.perPass > 0 ? c.perPass : c.depth;
    std::vector<long> levels = {0};
    for (double level = 0; level > -c.depth;) {
        level = std::max(level - step, -c.depth);
        levels.push_back(std::lround(level * 1000));
    }
    return levels;
}

// Holds one pass of an open chain against it: the centre never nearer than
// the radius, at the radius on the side asked all along the chain (from its
// very start and to its very end where the lead runs on along the chain;
// a lead at an angle keeps the tool off its own corner there), and never
// on the other side beyond the chain's ends.
void ExpectThePassCutsTheWholeChain(const std::vector<PlanePiece>& chain, const std::vector<PlanePiece>& cut,
                                    bool right, double startKeepOff, double endKeepOff)
{
    ASSERT_FALSE(cut.empty()) << "nothing was cut at this level";
    std::vector<PlanePoint> centres;
    for (const PlanePiece& piece : cut)
        for (const PlanePoint& p : testsupport::PointsAlong(piece, Step)) centres.push_back(p);

    double nearest = 1e9;
    PlanePoint where;
    for (const PlanePoint& p : centres) {
        const double d = testsupport::DistanceToChain(p, chain);
        if (d < nearest) nearest = d, where = p;
    }
    EXPECT_GE(nearest, ToolRadius - Tolerance) << "the tool centre comes to " << where.x << ", " << where.y;

    // Beyond each end, within about a radius of it, the centre stays on
    // the side asked of the end's tangent: a compensated tool that turns
    // back along the chain swings round its end and cuts into the part.
    const PlanePoint start = chain.front().start, end = chain.back().end;
    const PlanePoint startTravel = chain.front().TravelAt(0), endTravel = chain.back().TravelAt(1);
    int swings = 0;
    std::string swing;
    for (const PlanePoint& p : centres) {
        // Beyond an end: that end is the nearest point of the chain, and
        // the point lies ahead of it.
        const double toChain = testsupport::DistanceToChain(p, chain);
        const bool beforeStart = testsupport::Distance(p, start) <= toChain + 1e-6 &&
                                 (p.x - start.x) * startTravel.x + (p.y - start.y) * startTravel.y < 0;
        const bool afterEnd = testsupport::Distance(p, end) <= toChain + 1e-6 &&
                              (p.x - end.x) * endTravel.x + (p.y - end.y) * endTravel.y > 0;
        for (const auto& [beyond, at, travel] : {std::tuple(beforeStart, start, startTravel),
                                                 std::tuple(afterEnd, end, endTravel)}) {
            if (!beyond || testsupport::Distance(p, at) > 1.25 * ToolRadius) continue;
            const double across = travel.x * (p.y - at.y) - travel.y * (p.x - at.x);  // > 0: left
            if (right ? across > Tolerance : across < -Tolerance) {
                if (swing.empty()) swing = std::to_string(p.x) + ", " + std::to_string(p.y);
                ++swings;
            }
        }
    }
    EXPECT_EQ(swings, 0) << "the tool centre swings round an end of the chain to " << swing;

    int wrong = 0;
    std::string first;
    for (std::size_t e = 0; e < chain.size(); ++e) {
        const PlanePiece& element = chain[e];
        // An inside corner between two elements keeps the tool off both.
        const double from = e == 0 ? startKeepOff / element.Length() : 1.5 * ToolRadius / element.Length();
        const double to = e + 1 == chain.size() ? 1 - endKeepOff / element.Length()
                                                : 1 - 1.5 * ToolRadius / element.Length();
        const double step = Step / element.Length();
        for (double t = from; t <= to + 1e-9; t += step) {
            const PlanePoint q = element.At(std::min(t, 1.0));
            const PlanePoint travel = element.TravelAt(std::min(t, 1.0));
            const PlanePoint asked{q.x + (right ? travel.y : -travel.y) * ToolRadius,
                                   q.y + (right ? -travel.x : travel.x) * ToolRadius};
            double d = 1e9;
            for (const PlanePoint& p : centres) d = std::min(d, testsupport::Distance(p, asked));
            if (d > Step && first.empty())
                first = "element " + std::to_string(e) + " at " + std::to_string(q.x) + ", " + std::to_string(q.y) +
                        ": the centre stays " + std::to_string(d) + " from " + std::to_string(asked.x) + ", " +
                        std::to_string(asked.y);
            wrong += d > Step;
        }
    }
    EXPECT_EQ(wrong, 0) << first;
}

} // namespace

// Open chains in several passes: between two passes the tool leaves the cut
// as the escape leaves it and comes in again as the approach came in, so
// each pass cuts the whole chain with the tool on the side asked, however
// the chain is approached.
TEST_F(ContourCut, EveryPassOfAnOpenChainCutsTheWholeChainOnTheSideAsked)
{
    struct OpenCase {
        Case c;
        double lead;  // the length or radius of the lead-in and lead-out
    };
    const OpenCase cases[] = {
        {{"line, left, tangent, two passes", Shape::Line, Tangent, CompLeft, 2, 2}, 5},
        {{"line, left, tangent, three passes", Shape::Line, Tangent, CompLeft, 4, 2}, 5},
        {{"line, right, tangent, three passes", Shape::Line, Tangent, CompRight, 4, 2}, 5},
        {{"line, left, normal, three passes", Shape::Line, Normal, CompLeft, 4, 2}, 5},
        {{"line, right, normal, two passes", Shape::Line, Normal, CompRight, 2, 2}, 5},
        {{"line, left, arc, three passes", Shape::Line, Arc, CompLeft, 4, 2}, 5},
        {{"line, right, arc, three passes", Shape::Line, Arc, CompRight, 3, 2}, 5},
        {{"line, left, none, three passes", Shape::Line, None, CompLeft, 4, 2}, 5},
        {{"line, right, none, two passes", Shape::Line, None, CompRight, 2, 2}, 5},
        {{"wide arc, left, tangent, three passes", Shape::WideArcChain, Tangent, CompLeft, 4, 2}, 5},
        {{"wide arc, right, tangent, two passes", Shape::WideArcChain, Tangent, CompRight, 2, 2}, 5},
        {{"wide arc, left, arc, two passes", Shape::WideArcChain, Arc, CompLeft, 2, 2}, 5},
        {{"wide arc, right, normal, three passes", Shape::WideArcChain, Normal, CompRight, 4, 2}, 5},
        {{"L, left, tangent, three passes", Shape::LChain, Tangent, CompLeft, 4, 2}, 5},
        {{"L, right, tangent, two passes", Shape::LChain, Tangent, CompRight, 2, 2}, 5},
        {{"L, left, normal, two passes", Shape::LChain, Normal, CompLeft, 2, 2}, 5},
        {{"L, right, arc, three passes", Shape::LChain, Arc, CompRight, 4, 2}, 5},
        {{"L, left, none, two passes", Shape::LChain, None, CompLeft, 2, 2}, 5},
        {{"L reversed, right, tangent, three passes", Shape::LChain, Tangent, CompRight, 4, 2, true}, 5},
    };
    for (const OpenCase& oc : cases) {
        const Case& c = oc.c;
        SCOPED_TRACE(c.name);
        auto contour = drawings.Make(c, &lang);
        for (TAutoApproachData* r : {&contour->autoApproach, &contour->autoEscape}) r->param = oc.lead;
        contour->autoApproach.tool_num = 1;
        contour->autoApproach.offset_num = 1;
        contour->CalcApproach();
        contour->CalcEscape();
        const std::string program = framedprogram::Program(lang, *contour);
        const auto run = testsupport::RunRs274(program, SixMillimetreTool);
        ASSERT_TRUE(run.ok) << run << "\n" << program;
        const auto path = testsupport::Rs274CentrePath(run);
        const auto chain = DrawnChain(*contour);
        // A lead at an angle to the chain, or none, meets it at a corner
        // that keeps the tool off the chain's end by up to its radius.
        const double startKeepOff = c.approach == Normal || c.approach == None ? ToolRadius : 0;
        const double endKeepOff = c.approach == Normal ? ToolRadius : 0;
        // As many passes as asked, each at its level, counted in what the
        // interpreter made of the program.
        const std::vector<long> levels = AskedPassLevels(c);
        EXPECT_EQ(Passes(path, chain, c.side == CompRight), levels);
        EXPECT_EQ(levels.size(), std::size_t(std::ceil(c.depth / c.perPass)) + 1);
        for (long level : levels) {
            SCOPED_TRACE("pass at " + std::to_string(level / 1000.0));
            ExpectThePassCutsTheWholeChain(chain, CutAtLevel(path, level / 1000.0), c.side == CompRight,
                                           startKeepOff, endKeepOff);
        }
        double deepest = 0;
        for (const auto& m : path) deepest = std::min(deepest, m.zEnd);
        EXPECT_NEAR(deepest, -c.depth, 1e-4);
    }
}

TEST_F(ContourCut, TheToolCentreRunsAtItsRadiusOnTheSideAsked)
{
    // Right of a counter-clockwise outline is outside, left inside; a
    // reversed chain runs clockwise. Lead-ins where the tool fits beside them.
    const Case cases[] = {
        {"outline, outside, tangent", Shape::Outline, Tangent, CompRight, 2, 0},
        {"outline, outside, normal, passes", Shape::Outline, Normal, CompRight, 4, 2},
        {"outline, outside, arc", Shape::Outline, Arc, CompRight, 2, 0},
        {"outline, inside, tangent", Shape::Outline, Tangent, CompLeft, 2, 0},
        {"outline, inside, normal", Shape::Outline, Normal, CompLeft, 2, 0},
        {"outline, inside, arc, passes", Shape::Outline, Arc, CompLeft, 5, 2},
        {"outline reversed, outside, arc", Shape::Outline, Arc, CompLeft, 2, 0, true},
        {"outline reversed, inside, tangent", Shape::Outline, Tangent, CompRight, 2, 0, true},
        {"arcs both ways, outside, tangent", Shape::ArcsBothWays, Tangent, CompRight, 2, 0},
        {"square, outside, normal", Shape::Square, Normal, CompRight, 3, 0},
        // Depths whose quotient by the depth per pass comes out a last bit
        // above the number of steps: the deepest pass is cut once.
        {"square, outside, tangent, thin passes", Shape::Square, Tangent, CompRight, 0.14, 0.02},
        {"outline, inside, arc, thin passes", Shape::Outline, Arc, CompLeft, 0.07, 0.01},
        {"slot, outside, tangent", Shape::Slot, Tangent, CompRight, 2, 0},
        {"slot, outside, arc", Shape::Slot, Arc, CompRight, 2, 0},
        {"slot, inside, arc, passes", Shape::Slot, Arc, CompLeft, 4, 2},
        {"open chain, right, tangent, passes", Shape::OpenChain, Tangent, CompRight, 6, 3},
        {"open chain, left, normal", Shape::OpenChain, Normal, CompLeft, 2, 0},
        {"open chain, left, arc", Shape::OpenChain, Arc, CompLeft, 2, 0},
        {"open chain reversed, right, arc", Shape::OpenChain, Arc, CompRight, 2, 0, true},
        {"circle, outside, tangent", Shape::FullCircle, Tangent, CompRight, 2, 0},
        {"circle, outside, arc, passes", Shape::FullCircle, Arc, CompRight, 4, 2},
        {"circle, inside, normal", Shape::FullCircle, Normal, CompLeft, 2, 0},
        {"circle, inside, arc", Shape::FullCircle, Arc, CompLeft, 2, 0},
        {"circle reversed, inside, arc", Shape::FullCircle, Arc, CompRight, 2, 0, true},
        {"circle reversed, inside, normal, passes", Shape::FullCircle, Normal, CompRight, 4, 2, true},
        {"circle reversed, outside, tangent", Shape::FullCircle, Tangent, CompLeft, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto contour = Contour(c);
        const std::string program = framedprogram::Program(lang, *contour);
        const auto run = testsupport::RunRs274(program, SixMillimetreTool);
        ASSERT_TRUE(run.ok) << run << "\n" << program;
        const auto path = testsupport::Rs274CentrePath(run);
        const auto chain = DrawnChain(*contour);
        ExpectCutAtTheRadius(chain, testsupport::Rs274PlaneAt(path, 0), c.side == CompRight);
        EXPECT_EQ(Passes(path, chain, c.side == CompRight), AskedPassLevels(c));
        // Every pass is cut.
        double deepest = 0;
        for (const auto& m : path) deepest = std::min(deepest, m.zEnd);
        EXPECT_NEAR(deepest, -c.depth, 1e-4);
    }
}

// The bore of the report: one full circle, reversed so that it is cut
// clockwise, compensation right. It is written G2, and the tool runs round
// the inside of it.
TEST_F(ContourCut, AReversedCircleIsCutClockwiseOnItsInside)
{
    const auto contour = Contour({"bore", Shape::FullCircle, Arc, CompRight, 2, 0, true});
    const std::string program = framedprogram::Program(lang, *contour);
    EXPECT_NE(program.find(" G42 D1. "), std::string::npos) << program;
    // The body: once round from (25, 15) about (15, 15), clockwise, in two
    // halves that meet at (5, 15).
    EXPECT_NE(program.find(" X5. I-10. J0. "), std::string::npos) << program;
    EXPECT_NE(program.find(" X25. I10. J0. "), std::string::npos) << program;
    EXPECT_EQ(program.find(" G3"), std::string::npos) << program;
    const auto run = testsupport::RunRs274(program, SixMillimetreTool);
    ASSERT_TRUE(run.ok) << run;
    int clockwise = 0, counterClockwise = 0;
    for (const auto& m : testsupport::Rs274CentrePath(run)) {
        if (!m.piece.arc || m.zEnd > 0) continue;
        const double r = testsupport::Distance(m.piece.end, m.piece.centre);
        // The bore's own turn, not the lead arcs: about its centre.
        if (testsupport::Distance(m.piece.centre, {15, 15}) > Tolerance) continue;
        EXPECT_NEAR(r, 10 - ToolRadius, Tolerance);
        (m.piece.turn < 0 ? clockwise : counterClockwise)++;
    }
    // Once round at the work level and once at the depth of 2, each turn in
    // two halves.
    EXPECT_EQ(clockwise, 4);
    EXPECT_EQ(counterClockwise, 0);
}

// The file keeps the way a contour runs its circle: saved and reopened, the
// reversed bore gives the same program. So does a circle whose own
// direction is clockwise (an offset of a reversed one), which the file
// cannot hold as such.
TEST_F(ContourCut, ACircleRunsTheSameWayAfterASaveAndAReopen)
{
    testsupport::TempDir dir;
    doc.FileName = dir.File("Bore.qrx");
    doc.Tasks.push_back(Contour({"bore", Shape::FullCircle, Arc, CompRight, 2, 0, true}));
    auto clockwise = std::make_unique<TArcEntity>(TPointEx(60, 15, 0), 10.0, TArcObject::PlaneXY);
    clockwise->dir = TArcObject::Clockwise;
    TGeomEntity* drawn = doc.AddEntity(std::move(clockwise), doc.Layers[0].get(), true);
    auto second = std::make_unique<TContour>("Clockwise", "", &lang, &doc);
    second->AppendEntity(drawn);
    second->RegisterEntities();
    const auto& bore = dynamic_cast<const TContour&>(*doc.Tasks[0]);
    second->autoApproach = bore.autoApproach;
    second->autoEscape = bore.autoEscape;
    second->CalcApproach();
    second->CalcEscape();
    doc.Tasks.push_back(std::move(second));

    std::vector<std::string> before;
    for (const auto& task : doc.Tasks) before.push_back(framedprogram::Program(lang, dynamic_cast<TContour&>(*task)));
    std::string error;
    ASSERT_TRUE(SaveQrxDrawing(doc, error)) << error;

    TDrawDocument reopened;
    TQrxParser parser(reopened, doc.FileName, &lang);
    ASSERT_TRUE(parser.Parse());
    ASSERT_EQ(reopened.Tasks.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::string after = framedprogram::Program(lang, dynamic_cast<TContour&>(*reopened.Tasks[i]));
        EXPECT_EQ(after, before[i]);
    }
    // The reversed bore runs clockwise, whole turns and leads alike.
    const std::string reversed = framedprogram::Program(lang, dynamic_cast<TContour&>(*reopened.Tasks[0]));
    EXPECT_NE(reversed.find(" G2 X"), std::string::npos) << reversed;
    EXPECT_EQ(reversed.find(" G3 X"), std::string::npos) << reversed;
}

// A language whose block numbers run from 100 to 300, saved as a copy of the
// bundled definition, and a program longer than that range written from the
// editor's start of 10: every number lies within the range, numbering
// starts at 100 and starts again there each time it passes 300, and the
// program still cuts as asked.
TEST_F(ContourCut, BlockNumbersStayWithinTheLanguagesRange)
{
    testsupport::TempDir dir;
    std::string text = testsupport::TempDir::Read(framedprogram::Bundled);
    for (const auto& [element, value] : {std::pair{"min_block_number", "100"}, std::pair{"max_block_number", "300"}}) {
        const std::regex setting(std::string("<") + element + ">[0-9]*</" + element + ">");
        ASSERT_TRUE(std::regex_search(text, setting)) << element;
        text = std::regex_replace(text, setting, std::string("<") + element + ">" + value + "</" + element + ">");
    }
    TLangDefFile ranged(dir.Write("Ranged.ldf", text));
    ASSERT_TRUE(ranged.Load(nullptr));

    const Case c{"outline, outside, normal, thin passes", Shape::Outline, Normal, CompRight, 4, 0.5};
    auto contour = drawings.Make(c, &ranged);
    contour->autoApproach.tool_num = 1;
    contour->autoApproach.offset_num = 1;
    contour->CalcApproach();
    const std::string program = framedprogram::Program(ranged, *contour, {10, 10});

    static const std::regex numbered("(^|\\n)N([0-9]+) ");
    std::vector<int> numbers;
    for (auto it = std::sregex_iterator(program.begin(), program.end(), numbered); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stoi((*it)[2]));
    ASSERT_GT(numbers.size(), 2 * 21u) << "too short to pass 300 twice:\n" << program;
    EXPECT_EQ(numbers.front(), 100) << program;
    int restarts = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_GE(numbers[i], 100) << "block " << i;
        EXPECT_LE(numbers[i], 300) << "block " << i;
        if (i == 0) continue;
        // Up by the step, or after 300 back to 100.
        if (numbers[i - 1] == 300 && numbers[i] == 100) ++restarts;
        else EXPECT_EQ(numbers[i], numbers[i - 1] + 10) << "block " << i;
    }
    EXPECT_GE(restarts, 2);

    const auto run = testsupport::RunRs274(program, SixMillimetreTool);
    ASSERT_TRUE(run.ok) << run << "\n" << program;
    const auto path = testsupport::Rs274CentrePath(run);
    const auto chain = DrawnChain(*contour);
    ExpectCutAtTheRadius(chain, testsupport::Rs274PlaneAt(path, 0), true);
    EXPECT_EQ(Passes(path, chain, true), AskedPassLevels(c));
}
