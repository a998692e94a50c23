// The fractional-inch end mills a router shop keeps (1/16 to 1/2 in) against
// sizes drawn at exactly their radius and a hair either side: lead arcs
// with the tool inside them, rounded inside corners, and a notch as wide
// as the tool, in millimetre and inch drawings. The tools are added to the
// database as the New Tool window adds them, and the interpreter runs the
// programs with a tool table of the same diameters.
//
// What the check lets through runs on the interpreter without the tool's
// centre coming nearer the drawn chain than its radius; a lead or corner
// of the tool's radius or less, or a notch no wider than the tool, is
// refused, in either unit; one a hair larger is cut; the settings a
// refusal proposes cut the contour when followed.
#include "tests/contour/CompensatedContours.h"

#include "tests/support/Rs274Batch.h"
#include "tests/support/Rs274Path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using testing::HasSubstr;
using testing::StartsWith;

namespace {

using namespace comprun;

constexpr double MmPerInch = 25.4;

// Tool number and diameter in sixteenths of an inch.
struct InchTool {
    int number;
    int sixteenths;
    double Millimetres() const { return sixteenths * MmPerInch / 16; }
};
const std::vector<InchTool> InchTools = {{21, 1}, {22, 2}, {23, 3}, {24, 4}, {25, 6}, {26, 8}};

// What is drawn at the tool's radius (a notch: at its diameter).
enum class Feature { LeadIn, LeadOut, Corners, Notch };
const char* Named(Feature f)
{
    switch (f) {
    case Feature::LeadIn: return "lead-in arc";
    case Feature::LeadOut: return "lead-out arc";
    case Feature::Corners: return "rounded inside corners";
    case Feature::Notch: return "notch";
    }
    return "";
}

class FractionalInchTools : public CompensatedContours {
protected:
    FractionalInchTools()
    {
        bench.tools->SetToolEditor([] { return true; });
        for (const InchTool& t : InchTools) {
            // As the New Tool window stores a typed diameter.
            EXPECT_TRUE(bench.tools->InsertTool(t.number, t.number, float(t.Millimetres()), 7, 1, 2));
            table.push_back({t.number, t.Millimetres()});
        }
        for (const testsupport::Rs274Tool& t : testsupport::BundledEndMills()) table.push_back(t);
    }

    // A hole cut on its inside (counter-clockwise, tool on the left),
    // starting halfway along its bottom side: a square of side s, its
    // corners rounded by `corner` where that is above 0, a notch of the
    // width and depth in the middle of its top side where the width is.
    std::vector<TGeomEntity*> Hole(double s, double corner, double notchWidth = 0, double notchDepth = 0)
    {
        const double c = corner;
        std::vector<TGeomEntity*> chain = {Line(s / 2, 0, s - c, 0)};
        if (c > 0) chain.push_back(Arc(s - c, 0, s, c, s - c, c, false));
        chain.push_back(Line(s, c, s, s - c));
        if (c > 0) chain.push_back(Arc(s, s - c, s - c, s, s - c, s - c, false));
        if (notchWidth > 0) {
            const double right = s / 2 + notchWidth / 2, left = s / 2 - notchWidth / 2;
            chain.push_back(Line(s - c, s, right, s));
            chain.push_back(Line(right, s, right, s + notchDepth));
            chain.push_back(Line(right, s + notchDepth, left, s + notchDepth));
            chain.push_back(Line(left, s + notchDepth, left, s));
            chain.push_back(Line(left, s, c, s));
        } else {
            chain.push_back(Line(s - c, s, c, s));
        }
        if (c > 0) chain.push_back(Arc(c, s, 0, s - c, c, s - c, false));
        chain.push_back(Line(0, s - c, 0, c));
        if (c > 0) chain.push_back(Arc(0, c, c, 0, c, c, false));
        chain.push_back(Line(c, 0, s / 2, 0));
        return chain;
    }

    std::vector<testsupport::Rs274Tool> table;
};

// One contour of the family, translated or refused.
struct Case {
    std::string what;
    bool inch = false;
    double radius = 0;     // the tool's, in the drawing's unit
    double hair = 0;       // below 0, at 0 or above 0: the size drawn less the radius
    bool refused = false;
    std::string refusal;
    std::string program;
    std::vector<testsupport::PlanePiece> drawn;
};

} // namespace

TEST_F(FractionalInchTools, SizesAtTheToolsRadiusAreRefusedInEitherUnitAndAHairLargerIsCut)
{
    std::vector<Case> cases;
    for (bool inch : {false, true})
        for (const InchTool& tool : InchTools)
            for (Feature feature : {Feature::LeadIn, Feature::LeadOut, Feature::Corners, Feature::Notch})
                for (int hairs : {-1, 0, 1}) {
                    contours.clear();
                    doc.Units = inch ? 1 : 0;
                    const double scale = inch ? 1 / MmPerInch : 1;
                    const double r = tool.Millimetres() / 2 * scale;
                    // Two of the program's last digits: a hair that the
                    // program's numbers still tell from the radius.
                    const double hair = hairs * (inch ? 0.0002 : 0.002);
                    const double s = 16 * r;
                    const Lead roomy{ArcLead, 3 * r, Left};
                    TContour* c = nullptr;
                    switch (feature) {
                    case Feature::LeadIn: c = &Finish(Hole(s, 0), tool.number, Left, {ArcLead, r + hair, Left}, {}); break;
                    case Feature::LeadOut: c = &Finish(Hole(s, 0), tool.number, Left, roomy, {ArcLead, r + hair, Left}); break;
                    case Feature::Corners: c = &Finish(Hole(s, r + hair), tool.number, Left, roomy, {}); break;
                    case Feature::Notch: c = &Finish(Hole(s, 0, 2 * (r + hair), 3 * r), tool.number, Left, roomy, {}); break;
                    }
                    Case k;
                    std::ostringstream what;
                    what << tool.sixteenths << "/16 in tool (T" << tool.number << "), " << (inch ? "inch" : "mm")
                         << " drawing, " << Named(feature) << " " << (hairs < 0 ? "a hair below" : hairs > 0 ? "a hair above" : "at")
                         << " the tool's " << (feature == Feature::Notch ? "diameter" : "radius");
                    k.what = what.str();
                    k.inch = inch;
                    k.radius = r;
                    k.hair = hair;
                    c->PrepareTranslation(bench.iso);
                    messages.Clear();
                    k.refused = !c->CheckTranslation();
                    if (k.refused && !messages.Texts().empty()) k.refusal = messages.Texts().front();
                    k.drawn = Drawn(*c);
                    if (!k.refused) {
                        k.program = Program(*c, bench.iso, inch);
                    } else if (FollowAdvice(*c, k.refusal)) {
                        // What the refusal proposes is cut as proposed.
                        c->PrepareTranslation(bench.iso);
                        messages.Clear();
                        if (c->CheckTranslation()) {
                            k.program = Program(*c, bench.iso, inch);
                            // The advice may name a smaller tool.
                            k.radius = c->CompensationRadius();
                        }
                        else
                            ADD_FAILURE() << k.what << ": the advice followed is refused again: " << k.refusal;
                    }
                    cases.push_back(k);
                }

    std::vector<testsupport::Rs274Job> jobs;
    for (const Case& k : cases) jobs.push_back({k.program.empty() ? "M2\n" : k.program, table});
    const std::vector<testsupport::Rs274Result> runs = testsupport::RunRs274Jobs(jobs);

    std::map<std::string, int> faults;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        std::string fault;
        if (k.hair <= 0 && !k.refused)
            fault = "passed at or below the tool's size";
        else if (k.hair > 0 && k.refused)
            fault = "refused a hair above the tool's size";
        if (!k.program.empty()) {
            const testsupport::Rs274Result& run = runs[i];
            const double tolerance = k.inch ? 0.002 : 0.05;
            const double step = std::min(k.radius / 20, tolerance / 4);
            if (!run.ok) {
                fault += (fault.empty() ? "" : "; ") + std::string("rs274 stops: ") + run.message;
            } else if (testsupport::DeepestGouge(run, k.drawn, k.radius, step, testsupport::CutMoves::FeedsAndRapids)
                           .depth > tolerance) {
                fault += (fault.empty() ? "" : "; ") + std::string("the tool cuts into the part");
            }
        }
        if (fault.empty()) continue;
        ++faults[fault.substr(0, fault.find(':'))];
        ADD_FAILURE() << k.what << ": " << fault << "\n" << k.refusal << "\n" << k.program;
    }
    std::printf("%zu contours with fractional-inch tools:", cases.size());
    for (const auto& [fault, count] : faults) std::printf(" %s %d;", fault.c_str(), count);
    std::printf("%s\n", faults.empty() ? " no fault" : "");
}

// A lead of half the tool's size is refused alike whatever the unit and
// whatever the tool: the 3 mm tool's of 1.5 mm, the 1/8 in tool's of
// 1/16 in (3.175 mm in a millimetre drawing), the 1/4 in tool's of 1/8 in.
TEST_F(FractionalInchTools, ALeadOfTheToolsRadiusIsRefusedAsTheMetricToolsIs)
{
    struct Row {
        bool inch;
        int tool;
        double lead;
        const char* shown;
    };
    const Row rows[] = {
        {false, 3, 1.5, "1.5"},
        {true, 22, 0.0625, "0.0625"},
        {false, 24, 3.175, "3.175"},
        {true, 24, 0.125, "0.125"},
        {false, 22, 1.5875, "1.588"},
        {true, 21, 0.03125, "0.0313"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.tool) + ", lead " + row.shown);
        contours.clear();
        doc.Units = row.inch ? 1 : 0;
        const double s = row.inch ? 2 : 50;
        TContour& c = Finish(Hole(s, 0), row.tool, Left, {ArcLead, row.lead, Left}, {});
        const std::string refusal = Refusal(c);
        EXPECT_THAT(refusal, StartsWith("The contour \"Contour1\" is not translated: its lead-in arc has a radius of"));
        EXPECT_THAT(refusal, HasSubstr("with the tool on its inside, not larger than the tool radius of"));
        // The settings it proposes are no lead of that size again: followed,
        // they cut.
        ASSERT_TRUE(FollowAdvice(c, refusal)) << refusal;
        EXPECT_GT(c.autoApproach.param, row.lead);
        c.PrepareTranslation(bench.iso);
        messages.Clear();
        ASSERT_TRUE(c.CheckTranslation()) << (messages.Texts().empty() ? "" : messages.Texts().front());
        const auto run = testsupport::RunRs274(Program(c, bench.iso, row.inch), table);
        EXPECT_TRUE(run.ok) << run;
    }
}

// With offset number 0 the control offsets the tool by nothing: the drawn
// chain is the path of the tool's centre (an offset copy of the outline the
// user drew), and is cut as drawn, however small its arcs are against the
// tool the database knows.
TEST_F(FractionalInchTools, WithOffsetNumberZeroTheDrawnChainIsTheToolsCentrePath)
{
    for (bool inch : {false, true}) {
        SCOPED_TRACE(inch ? "inch" : "mm");
        contours.clear();
        doc.Units = inch ? 1 : 0;
        const double r = 3.175 / 2 / (inch ? MmPerInch : 1);
        // Corners rounded at the 1/8 in tool's radius: refused for the tool
        // offset by its radius.
        TContour& offset = Finish(Hole(16 * r, r), 22, Left, {}, {});
        EXPECT_THAT(Refusal(offset), HasSubstr("not larger than the tool radius"));

        contours.clear();
        TContour& centre = Finish(Hole(16 * r, r), 22, Left, {}, {});
        centre.autoApproach.offset_num = 0;
        centre.CalcApproach();
        centre.CalcEscape();
        centre.PrepareTranslation(bench.iso);
        messages.Clear();
        ASSERT_TRUE(centre.CheckTranslation()) << (messages.Texts().empty() ? "" : messages.Texts().front());
        const std::string program = Program(centre, bench.iso, inch);
        ASSERT_THAT(program, HasSubstr("G41 D0."));
        // The interpreter reads D0 as the tool in the spindle; the control
        // this is written for keeps offset 0 at nothing, as this table does.
        std::vector<testsupport::Rs274Tool> zero = {{22, 0.0}};
        const auto run = testsupport::RunRs274(program, zero);
        ASSERT_TRUE(run.ok) << run << "\n" << program;
        const std::vector<testsupport::PlanePiece> cut =
            testsupport::Rs274PlaneAt(testsupport::Rs274CentrePath(run), 0);
        const double printed = inch ? 0.0001 : 0.001;
        for (const testsupport::PlanePiece& piece : Drawn(centre))
            for (const testsupport::PlanePoint& p : testsupport::PointsAlong(piece, r / 8))
                EXPECT_LE(testsupport::DistanceToChain(p, cut), printed) << p.x << ", " << p.y << "\n" << program;
    }
}
