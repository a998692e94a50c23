// Full circles cut as compensated contours, measured on the interpreter's
// canonical moves: a circle may start at any angle, and the control takes
// a block's start from where compensation left the tool and its end from
// the centre as printed. Whatever the start, the side, the leads, the
// unit and the passes, every point of the drawn circle lies within the
// tool's radius of a cut at the bottom, and no cut comes nearer than the
// radius.
//
// The generated family draws circles at any start angle, centre and
// radius, cut inside and outside, with every kind of lead, in millimetres
// and inches, at one level and in passes. TORVANE_CIRCLE_CASES sets how
// many and TORVANE_CIRCLE_SEED the first seed; a failure prints the seed,
// what was drawn, the faults and the program.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "tests/contour/CompensatedContours.h"
#include "tests/support/CasesThisRun.h"
#include "tests/support/Rs274Batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace comprun;

constexpr double MmPerInch = 25.4;
constexpr unsigned CircleCases = 96;

class WholeCircles : public CompensatedContours {
protected:
    TGeomEntity* Circle(TPointEx centre, double radius, double degrees, bool clockwise = false)
    {
        return Add(CircleFrom(centre, radius, degrees, clockwise));
    }
};

} // namespace

// A circle of radius 4.321 round (10.123456, 20.654321) from 37 degrees,
// the 3 mm tool on its left (inside), no approach: as one block whose end
// is its start the control ran a sliver of it at one level, and the first
// pass's sliver in passes. Cut on either side, in one level or in passes.
TEST_F(WholeCircles, ACircleStartingOffItsQuadrantsIsCutWhole)
{
    struct Cut {
        const char* what;
        double degrees;
        bool clockwise;
        int8_t side;
        double depth, perPass;
    };
    const Cut cuts[] = {
        {"inside, one level", 37, false, Left, 0, 0},
        {"inside, in passes", 37, false, Left, 3, 1},
        {"outside, one level", 37, false, Right, 0, 0},
        {"clockwise, inside, one level", 37, true, Right, 0, 0},
        {"inside from 120 degrees, one level", 120, false, Left, 0, 0},
        {"inside from 0 degrees, one level", 0, false, Left, 0, 0},
    };
    for (const Cut& k : cuts) {
        SCOPED_TRACE(k.what);
        contours.clear();
        TContour& c =
            Finish({Circle({10.123456, 20.654321, 0}, 4.321, k.degrees, k.clockwise)}, 3, k.side, {}, {}, k.depth,
                   k.perPass);
        ExpectCutsClean(c, 1.5, true);
    }
}

// The same circle in an inch drawing, scaled: cut whole as well.
TEST_F(WholeCircles, ACircleInAnInchDrawingIsCutWhole)
{
    doc.Units = 1;
    const double inch = 1 / MmPerInch;
    TContour& c = Finish({Circle({10.123456 * inch, 20.654321 * inch, 0}, 4.321 * inch, 37)}, 3, Left, {}, {});
    ExpectCutsClean(c, 1.5 * inch, true);
}

namespace {

// One generated circle, translated.
struct CircleCase {
    unsigned seed = 0;
    std::string what;
    bool inch = false;
    double toolRadius = 0;  // in the drawing's unit
    bool refused = false;
    std::string refusal;
    std::string program;
    std::vector<testsupport::PlanePiece> drawn;
    testsupport::ChainCut cut;
};

class CircleGenerator {
public:
    explicit CircleGenerator(unsigned seed) : random_(seed) {}
    double Unit() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    template <typename T> T Of(std::initializer_list<T> values) { return *(values.begin() + Pick(int(values.size()))); }

private:
    std::mt19937 random_;
};

double Tolerance(bool inch) { return inch ? 0.002 : 0.05; }

CircleCase GenerateCircle(unsigned seed, const TLangDefFile& iso)
{
    CircleGenerator g(seed);
    CircleCase c;
    c.seed = seed;
    c.inch = g.Unit() < 0.35;
    const double scale = c.inch ? 1 / MmPerInch : 1;
    const std::vector<testsupport::Rs274Tool>& tools = testsupport::BundledEndMills();
    const testsupport::Rs274Tool tool = tools[std::size_t(g.Pick(int(tools.size())))];
    const double r = tool.diameterMm / 2;  // sizes in millimetres, scaled at the end
    const bool inside = g.Unit() < 0.5;
    const double radius = inside ? r * (1.4 + 8 * g.Unit()) : r * (0.2 + 8 * g.Unit());
    const TPointEx centre((100 * g.Unit() - 50) * scale, (100 * g.Unit() - 50) * scale, 0);
    const double degrees = g.Unit() < 0.3 ? g.Of({0.0, 90.0, 180.0, 270.0, 37.0, 60.0, -60.0, 120.0, -120.0})
                                          : 360 * g.Unit();
    const bool clockwise = g.Unit() < 0.5;
    // Left of a counter-clockwise circle is its inside.
    const int8_t side = inside != clockwise ? Left : Right;
    c.toolRadius = r * scale;

    TDrawDocument doc;
    doc.NewDrawing(1);
    doc.Units = c.inch ? 1 : 0;
    doc.SafetyLevel = 10 * scale;
    // Inside, the tool comes down over the centre; outside, a few radii off.
    const double away = TwoPi * g.Unit();
    doc.InitialPoint = inside ? TPointEx(centre.x, centre.y, 10 * scale)
                              : TPointEx(centre.x + (radius + 4 * r) * scale * std::cos(away),
                                         centre.y + (radius + 4 * r) * scale * std::sin(away), 10 * scale);
    TContour contour("Circle", "", &iso, &doc);
    TGeomEntity* added =
        doc.AddEntity(CircleFrom(centre, radius * scale, degrees, clockwise), doc.Layers[0].get(), true);
    EXPECT_TRUE(contour.AddEntity(added, false, true, true)) << "seed " << seed;
    contour.RegisterEntities();

    // Leads that fit a bore, or around the tool's size outside.
    auto lead = [&](TAutoApproachData& record) {
        // A normal lead meets a closed chain in a corner that the control
        // turns inside, and leaves a nick beside the start whatever the
        // circle: no lead, a tangent one or an arc.
        record.type = g.Of<int8_t>({0, 1, 3});
        record.param = (inside ? (radius - r) * g.Of({0.3, 0.6, 0.9}) : r * g.Of({0.5, 1.0, 1.5, 2.5})) * scale;
        record.normal_dir = static_cast<int8_t>(g.Pick(2));
        record.z_safe = 5 * scale;
    };
    lead(contour.autoApproach);
    lead(contour.autoEscape);
    contour.autoApproach.offset_side = side;
    contour.autoApproach.tool_num = tool.number;
    contour.autoApproach.z_work = 0;
    const bool passes = g.Unit() < 0.5;
    contour.depth = passes ? g.Of({2.0, 3.0, 5.0}) * scale : 0;
    contour.depthPerPass = passes ? g.Of({1.0, 2.0}) * scale : 0;
    contour.CalcApproach();
    contour.CalcEscape();

    std::ostringstream what;
    what << "circle of radius " << radius * scale << " round (" << centre.x << ", " << centre.y << ") from "
         << degrees << " degrees, " << (clockwise ? "clockwise" : "counter-clockwise") << ", "
         << (inside ? "inside" : "outside") << ", " << (c.inch ? "inch" : "mm") << ", tool " << tool.number << " ("
         << tool.diameterMm << " mm), approach " << int(contour.autoApproach.type) << " ("
         << contour.autoApproach.param << ", side " << int(contour.autoApproach.normal_dir) << "), escape "
         << int(contour.autoEscape.type) << " (" << contour.autoEscape.param << ", side "
         << int(contour.autoEscape.normal_dir) << "), depth " << contour.depth << " by " << contour.depthPerPass;
    c.what = what.str();

    testsupport::MessageScript messages;
    contour.PrepareTranslation(iso);
    c.refused = !contour.CheckTranslation();
    if (c.refused) {
        c.refusal = messages.Texts().empty() ? std::string() : messages.Texts().front();
        return c;
    }
    c.program = Program(contour, iso, c.inch);
    c.drawn = Drawn(contour);
    c.cut = CutOf(contour, c.toolRadius, std::min(c.toolRadius / 20, Tolerance(c.inch) / 4), Tolerance(c.inch));
    return c;
}

class GeneratedWholeCircles : public testing::Test {
protected:
    Bench bench;
};

} // namespace

TEST_F(GeneratedWholeCircles, EveryFullCircleContourIsCutWholeAndNoDeeper)
{
    const unsigned count = testsupport::FromEnvironment("TORVANE_CIRCLE_CASES", testsupport::CasesThisRun(CircleCases));
    const unsigned first = testsupport::FromEnvironment("TORVANE_CIRCLE_SEED", 1);
    std::vector<CircleCase> cases;
    std::vector<testsupport::Rs274Job> jobs;
    for (unsigned seed = first; seed < first + count; ++seed) {
        cases.push_back(GenerateCircle(seed, bench.iso));
        if (!cases.back().refused) jobs.push_back({cases.back().program, testsupport::BundledEndMills()});
    }
    const std::vector<testsupport::Rs274Result> runs = testsupport::RunRs274Jobs(jobs);
    std::vector<const CircleCase*> run;
    for (const CircleCase& c : cases)
        if (!c.refused) run.push_back(&c);
    std::vector<testsupport::Gouge> gouges(run.size());
    std::vector<testsupport::Uncut> uncut(run.size());
    testsupport::ForEachInParallel(run.size(), [&](std::size_t i) {
        const CircleCase& c = *run[i];
        gouges[i] = testsupport::DeepestGouge(runs[i], c.drawn, c.toolRadius, c.cut.step,
                                              testsupport::CutMoves::FeedsAndRapids);
        uncut[i] = testsupport::FarthestUncut(runs[i], c.drawn, c.cut);
    });

    std::map<std::string, int> faults;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const CircleCase& c = *run[i];
        std::vector<std::string> found;
        const double tolerance = Tolerance(c.inch);
        if (!runs[i].ok) {
            std::ostringstream text;
            text << runs[i];
            found.push_back("interpreter error: " + text.str());
        } else {
            if (gouges[i].depth > tolerance)
                found.push_back("gouge: " + std::to_string(gouges[i].depth) + " nearer than the radius at (" +
                                std::to_string(gouges[i].at.x) + ", " + std::to_string(gouges[i].at.y) + ")");
            if (uncut[i].beyond > tolerance)
                found.push_back("left uncut: (" + std::to_string(uncut[i].at.x) + ", " +
                                std::to_string(uncut[i].at.y) + ") " + std::to_string(uncut[i].beyond) +
                                " beyond the radius from every cut at the bottom");
        }
        if (found.empty()) continue;
        std::string text;
        for (const std::string& f : found) {
            text += "\n  " + f;
            ++faults[f.substr(0, f.find(':'))];
        }
        ADD_FAILURE() << "seed " << c.seed << ": " << c.what << text << "\n" << c.program;
    }
    std::ostringstream summary;
    for (const auto& [kind, n] : faults) summary << "; " << kind << ": " << n;
    std::printf("%zu generated full circle contours: %zu refused by the check, %zu run%s\n", cases.size(),
                cases.size() - run.size(), run.size(), summary.str().c_str());
    // Enough of them run to mean something: a quarter of a full set, some of
    // the tenth the whole-program run takes.
    EXPECT_GT(run.size(), cases.size() >= 40 ? cases.size() / 4 : std::size_t(0));
}
