// The model of a control's cutter compensation against the control itself:
// every case is also written as a program and run on the stand-alone
// interpreter with the same tool, which must refuse exactly the cases the
// model refuses, at the same block.
#include "contour/CompensationCheck.h"
#include "tests/support/Rs274Batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Fault = TCompensationFault;
using Kind = TProgramStep::TKind;
constexpr TProgramUnits Mm = TProgramUnits::Millimetres;

TProgramStep Line(double x, double y, double z = 0)
{
    TProgramStep step;
    step.end = {x, y, z};
    return step;
}

TProgramStep Arc(double x, double y, double cx, double cy, bool clockwise)
{
    TProgramStep step = Line(x, y);
    step.kind = Kind::Arc;
    step.centre = {cx, cy, 0};
    step.clockwise = clockwise;
    return step;
}

TProgramStep Switch(Kind kind)
{
    TProgramStep step;
    step.kind = kind;
    return step;
}

double Written(double value) { return std::round(value * 1e4) / 1e4; }
TPointEx Written(const TPointEx& p) { return {Written(p.x), Written(p.y), Written(p.z)}; }

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// The steps as a program from `start`: four lines to get there at the cut's
// level, then one numbered block per step, so that the block the
// interpreter stops at tells the step.
constexpr int FirstStepLine = 5;

std::string Program(const TPointEx& start, const std::vector<TProgramStep>& steps, TProgramUnits units = Mm)
{
    std::string text = units == Mm ? "G21" : "G20";
    text += " G17 G40 G90\nG0 Z5\nG0 X" + Number(start.x) + " Y" + Number(start.y) + "\nG1 Z0 F100\n";
    TPointEx at = start;
    int block = 10;
    for (const TProgramStep& step : steps) {
        text += "N" + std::to_string(block++) + " ";
        switch (step.kind) {
        case Kind::CompensationLeft: text += "G41 D1\n"; continue;
        case Kind::CompensationRight: text += "G42 D1\n"; continue;
        case Kind::CompensationOff: text += "G40\n"; continue;
        case Kind::Line:
            text += "G1 X" + Number(step.end.x) + " Y" + Number(step.end.y) + " Z" + Number(step.end.z) + "\n";
            break;
        case Kind::Arc:
            text += (step.clockwise ? "G2 X" : "G3 X") + Number(step.end.x) + " Y" + Number(step.end.y) + " Z" +
                    Number(step.end.z) + " I" + Number(step.centre.x - at.x) + " J" + Number(step.centre.y - at.y) +
                    "\n";
            break;
        }
        at = step.end;
    }
    return text + "G0 Z5\nG40\nM2\n";
}

struct Case {
    std::string name;
    TPointEx start;
    std::vector<TProgramStep> steps;
    double toolDiameter;  // in the program's unit
    Fault fault;
    TProgramUnits units = Mm;
};

// The moves of a case with the tool on one side: compensation on, the moves
// at the cut's level, up above the work, compensation off.
std::vector<TProgramStep> Compensated(bool toolLeft, std::vector<TProgramStep> moves)
{
    moves.insert(moves.begin(), Switch(toolLeft ? Kind::CompensationLeft : Kind::CompensationRight));
    moves.push_back(Line(moves.back().end.x, moves.back().end.y, 5));
    moves.push_back(Switch(Kind::CompensationOff));
    return moves;
}

// A hole of radius 6 round (85, 45), cut from its right.
TProgramStep Hole(bool clockwise) { return Arc(91, 45, 85, 45, clockwise); }

// A 10 by 10 square from its corner at the origin, counter-clockwise, after
// the entry to that corner.
std::vector<TProgramStep> Square(bool toolLeft)
{
    return Compensated(toolLeft, {Line(0, 0), Line(10, 0), Line(10, 10), Line(0, 10), Line(0, 0)});
}

// The tool centre's moves as the model traces them are the interpreter's,
// after the three moves that bring the tool to the start.
void ExpectTheControlsPath(const std::vector<TToolMove>& path, const testsupport::Rs274Result& run,
                           const std::string& program)
{
    const std::vector<testsupport::Rs274Move> moves = testsupport::Rs274Moves(run);
    ASSERT_GE(moves.size(), path.size() + 3) << program;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const testsupport::Rs274Move& move = moves[i + 3];
        SCOPED_TRACE("move " + std::to_string(i));
        EXPECT_EQ(move.kind == testsupport::Rs274Move::Kind::Arc, path[i].arc) << program;
        EXPECT_EQ(move.kind == testsupport::Rs274Move::Kind::Traverse, path[i].rapid) << program;
        EXPECT_NEAR(move.end.x, path[i].to.x, 1e-3) << program;
        EXPECT_NEAR(move.end.y, path[i].to.y, 1e-3) << program;
        EXPECT_NEAR(move.end.z, path[i].to.z, 1e-3) << program;
        if (path[i].arc) {
            EXPECT_NEAR(move.centreFirst, path[i].centre.x, 1e-3) << program;
            EXPECT_NEAR(move.centreSecond, path[i].centre.y, 1e-3) << program;
            EXPECT_EQ(move.turn < 0, path[i].clockwise) << program;
        }
    }
}

// Checks every case with the model and on the interpreter.
void ExpectTheControlsVerdicts(const std::vector<Case>& cases)
{
    std::vector<testsupport::Rs274Job> jobs;
    for (const Case& c : cases)
        jobs.push_back({Program(c.start, c.steps, c.units), {{1, c.toolDiameter * (c.units == Mm ? 1 : 25.4)}}});
    const std::vector<testsupport::Rs274Result> runs = testsupport::RunRs274Jobs(jobs);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        std::vector<TToolMove> path;
        const TCompensationVerdict verdict = RunCompensation(c.steps, c.start, c.toolDiameter / 2, c.units, &path);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_EQ(runs[i].ok, verdict.Fits()) << runs[i] << "\n" << jobs[i].program;
        if (verdict.Fits() && runs[i].ok) ExpectTheControlsPath(path, runs[i], jobs[i].program);
        if (!verdict.Fits() && !runs[i].ok) {
            EXPECT_EQ(runs[i].line, FirstStepLine + int(verdict.step)) << runs[i] << "\n" << jobs[i].program;
        }
    }
}

} // namespace

TEST(CompensationCheck, RefusesWhatTheControlRefusesWhereItRefusesIt)
{
    const TPointEx origin(0, 0, 0);
    ExpectTheControlsVerdicts({
        // The entry's length against the radius.
        {"square, entry 1 long, 3 mm tool", {0, -1, 0}, Square(false), 3, Fault::ShortEntry},
        {"square, entry 2 long, 3 mm tool", {0, -2, 0}, Square(false), 3, Fault::None},
        {"square, entry 5 long along the edge, 10 mm tool", {-5, 0, 0}, Square(false), 10, Fault::ShortEntry},
        {"square, entry 6 long along the edge, 10 mm tool", {-6, 0, 0}, Square(false), 10, Fault::None},
        {"square, outside, from below left", {-10, -10, 0}, Square(false), 6, Fault::None},
        // The hole of the plate with the tool inside: the straight entry
        // meets the wall in a concave corner.
        {"hole, 10 mm tool, from far away", origin, Compensated(true, {Line(91, 45), Hole(false)}), 10, Fault::Corner},
        {"hole, 6 mm tool, from far away", origin, Compensated(true, {Line(91, 45), Hole(false)}), 6, Fault::None},
        {"hole, 10 mm tool, from the centre", {85, 45, 0}, Compensated(true, {Line(91, 45), Hole(false)}), 10,
         Fault::Corner},
        {"hole, 8 mm tool, from the centre", {85, 45, 0}, Compensated(true, {Line(91, 45), Hole(false)}), 8,
         Fault::Corner},
        // From the centre a tool half as large as the hole reaches the wall
        // exactly: that is refused, a hair smaller fits.
        {"hole, 6 mm tool, from the centre", {85, 45, 0}, Compensated(true, {Line(91, 45), Hole(false)}), 6,
         Fault::Corner},
        {"hole, 5.9 mm tool, from the centre", {85, 45, 0}, Compensated(true, {Line(91, 45), Hole(false)}), 5.9,
         Fault::None},
        {"hole, 6 mm tool, from above the centre", {85, 50, 0}, Compensated(true, {Line(91, 45), Hole(false)}), 6,
         Fault::Corner},
        {"hole, 8 mm tool, from below the centre", {85, 40, 0}, Compensated(true, {Line(91, 45), Hole(false)}), 8,
         Fault::None},
        {"hole clockwise, right, 8 mm tool, from above", {85, 50, 0},
         Compensated(false, {Line(91, 45), Hole(true)}), 8, Fault::None},
        // Round the hole's outside (a boss): no inside corner.
        {"boss, 10 mm tool, from far away", origin, Compensated(true, {Line(91, 45), Hole(true)}), 10, Fault::None},
        // An arc with the tool inside, no larger than the tool.
        {"hole, 14 mm tool", origin, Compensated(true, {Line(91, 45), Hole(false)}), 14, Fault::SmallArc},
        {"hole, 12 mm tool: as large as the hole", origin, Compensated(true, {Line(91, 45), Hole(false)}), 12,
         Fault::SmallArc},
        {"lead arc of radius 2 into a line, 6 mm tool", {-2, -8, 0},
         Compensated(false, {Line(-2, -2), Arc(0, 0, 0, -2, true), Line(10, 0)}), 6, Fault::SmallArc},
        {"lead arc of radius 4 into a line, 6 mm tool", {-4, -14, 0},
         Compensated(false, {Line(-4, -4), Arc(0, 0, 0, -4, true), Line(10, 0)}), 6, Fault::None},
        // As large as the tool is refused, a hair larger (the least the
        // program writes) runs.
        {"lead arc of radius 3 into a line, 6 mm tool", {-3, -12, 0},
         Compensated(false, {Line(-3, -3), Arc(0, 0, 0, -3, true), Line(10, 0)}), 6, Fault::SmallArc},
        {"lead arc of radius 3.0001 into a line, 6 mm tool", {-3.0001, -12, 0},
         Compensated(false, {Line(-3.0001, -3.0001), Arc(0, 0, 0, -3.0001, true), Line(10, 0)}), 6, Fault::None},
        // A quarter arc round a corner the tool passes outside: the control
        // takes an arc of 0.00005 in (0.00127 mm) or less for one of no
        // radius, the tool on its outside or no compensation at all.
        {"arc of radius 0.0012 round the tool's outside", {-20, 0, 0},
         Compensated(false, {Line(0, 0), Arc(0.0012, 0.0012, 0, 0.0012, false), Line(0.0012, 10)}), 6,
         Fault::ZeroArc},
        {"arc of radius 0.0013 round the tool's outside", {-20, 0, 0},
         Compensated(false, {Line(0, 0), Arc(0.0013, 0.0013, 0, 0.0013, false), Line(0.0013, 10)}), 6,
         Fault::None},
        {"arc of radius 0 round the tool's outside", {-20, 0, 0},
         Compensated(false, {Line(0, 0), Arc(0, 0, 0, 0, false), Line(0, 10)}), 6, Fault::ZeroArc},
        {"arc of radius 0.001 without compensation", {-20, 0, 0},
         {Line(0, 0), Arc(0.001, 0.001, 0, 0.001, false), Line(0.001, 10)}, 6, Fault::ZeroArc},
        {"arc of radius 0.0001 in round the tool's outside", {-1, 0, 0},
         Compensated(false, {Line(0, 0), Arc(0.0001, 0.0001, 0, 0.0001, false), Line(0.0001, 1)}), 0.2,
         Fault::None, TProgramUnits::Inches},
        // Concave corners between lines at the entry's end.
        {"square, inside, entry along the bottom, 3 mm tool", {-5, 0, 0}, Square(true), 3, Fault::None},
        {"square, entry turning sharply back, 6 mm tool", {12, -3.5, 0}, Square(false), 6, Fault::Corner},
        {"square, entry turning in gently, 6 mm tool", {-8, 6, 0}, Square(true), 6, Fault::None},
        // Cut back at both ends by inside corners, the first edge would have
        // to run backwards.
        {"edge of 20 cut back from both ends, 12 mm tool", {15.5, 16, 0},
         Compensated(true, {Line(0, 0), Line(20, 0), Line(20, 20)}), 12, Fault::Corner},
        {"edge of 30 cut back from both ends, 12 mm tool", {15.5, 16, 0},
         Compensated(true, {Line(0, 0), Line(30, 0), Line(30, 20)}), 12, Fault::None},
        // The entry's own end may move back past where the entry starts: the
        // control plans it at right angles to its line.
        {"entry cut back past its start, straight on after a short move", {90, 96, 0},
         Compensated(true, {Line(-12, 10), Line(-6, 10), Line(-6, 10, -2), Line(0, 10), Line(30, 10)}), 6,
         Fault::None},
        // A short move whose end the corner after it moves back past its
        // start: carried along by moves in Z alone, refused at the next
        // inside corner...
        {"short move run backwards into an inside corner", {90, 96, 0},
         Compensated(true, {Line(-12, 10), Line(-6, 10), Line(-6, 10, -2), Line(-6, 20)}), 6, Fault::Corner},
        // ... and at a convex corner, but not where the path goes straight on.
        {"short move run backwards into a convex corner", {90, 96, 0},
         Compensated(true, {Line(-12, 10), Line(-6, 10), Line(-6, 10, -2), Line(-6, 0)}), 6, Fault::Corner},
        // A notch narrower than the tool in the middle of a contour.
        {"notch 4 wide, 6 mm tool", {-20, 0, 0},
         Compensated(false, {Line(0, 0), Line(10, 0), Line(10, 8), Line(14, 8), Line(14, 0), Line(30, 0)}), 6,
         Fault::Corner},
        {"notch 8 wide, 6 mm tool", {-20, 0, 0},
         Compensated(false, {Line(0, 0), Line(10, 0), Line(10, 8), Line(18, 8), Line(18, 0), Line(30, 0)}), 6,
         Fault::None},
        // A round notch narrower than the tool.
        {"round notch of radius 2, 6 mm tool", {-20, 0, 0},
         Compensated(true, {Line(0, 0), Line(10, 0), Arc(14, 0, 12, 0, false), Line(30, 0)}), 6, Fault::SmallArc},
        // Two bumps meeting in a V, the tool on their outside: the offsets of
        // the arcs cross.
        {"two bumps meeting in a V, 6 mm tool above", {-20, 0, 0},
         Compensated(true, {Line(0, 0), Arc(8, 0, 4, 0, true), Arc(16, 0, 12, 0, true), Line(30, 0)}), 6,
         Fault::None},
        // An arc entered nearly straight on starts where the line before it
        // left the tool, a little before its own start: the control lets it
        // grow by 0.0254 rad in a millimetre program, by 0.001 in an inch one.
        {"arc started a little early, millimetres", {-20, 0, 0},
         Compensated(true, {Line(0, 0), Line(10, 0), Arc(20.3045, 10, 10.3, 10, false)}), 6, Fault::None},
        {"arc started a little early, inches", {-20 / 25.4, 0, 0},
         Compensated(true, {Line(0, 0), Line(10 / 25.4, 0),
                            Arc(20.3045 / 25.4, 10 / 25.4, 10.3 / 25.4, 10 / 25.4, false)}),
         6 / 25.4, Fault::Corner, TProgramUnits::Inches},
        // Compensation off checks the moves still pending.
        {"last move run backwards when compensation goes off", {-20, 0, 0},
         Compensated(true, {Line(0, 0), Line(10, 0), Line(10, 1)}), 6, Fault::Corner},
    });
}

TEST(CompensationCheck, AgreesWithTheControlOnRandomPaths)
{
    // Paths of lines and arcs that turn either way by any angle, moves in Z
    // alone between them, compensation switched off and on again, with
    // lengths and radii around the tool's: each as the model and the
    // interpreter see it. A failure prints the seed of the path.
    std::vector<Case> cases;
    for (unsigned seed = 1; seed <= 80; ++seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> unit(0, 1);
        const double tool = 2 + 8 * unit(random);
        const double r = tool / 2;
        Case c{"seed " + std::to_string(seed), {0, 0, 0}, {}, tool, Fault::None};
        const bool left = unit(random) < 0.5;
        c.steps.push_back(Switch(left ? Kind::CompensationLeft : Kind::CompensationRight));
        TPointEx at = c.start;
        double z = 0;
        double heading = 2 * Pi * unit(random);
        const int moves = 3 + int(unit(random) * 8);
        for (int i = 0; i < moves; ++i) {
            if (unit(random) < 0.12) {
                z = unit(random) < 0.5 ? -2 : 0;
                c.steps.push_back(Line(at.x, at.y, z));
                continue;
            }
            // The control takes only a straight move after compensation
            // went off.
            const bool switched = i > 0 && unit(random) < 0.06;
            if (switched) {
                c.steps.push_back(Switch(Kind::CompensationOff));
                c.steps.push_back(Switch(unit(random) < 0.5 ? Kind::CompensationLeft : Kind::CompensationRight));
            }
            heading += (unit(random) - 0.5) * 2 * Pi * (unit(random) < 0.5 ? 1 : 0.3);
            const TPointEx along(std::cos(heading), std::sin(heading), 0);
            if (!switched && unit(random) < 0.45) {
                // An arc leaving along the heading, turning either way.
                const bool clockwise = unit(random) < 0.5;
                const double radius = r * (0.5 + 4 * unit(random));
                const TPointEx side = clockwise ? TPointEx(along.y, -along.x, 0) : TPointEx(-along.y, along.x, 0);
                const TPointEx centre = at + side * radius;
                const double sweep = (0.2 + 2.8 * unit(random)) * (clockwise ? -1 : 1);
                const double angle = std::atan2(at.y - centre.y, at.x - centre.x) + sweep;
                const TPointEx end(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0);
                c.steps.push_back(Arc(end.x, end.y, centre.x, centre.y, clockwise));
                c.steps.back().end.z = z;
                heading = angle + (clockwise ? -Pi / 2 : Pi / 2);
                at = end;
            } else {
                const double length = r * (0.3 + 5 * unit(random));
                at = at + along * length;
                c.steps.push_back(Line(at.x, at.y, z));
            }
        }
        c.steps.push_back(Line(at.x, at.y, 5));
        c.steps.push_back(Switch(Kind::CompensationOff));
        // The model reads the numbers as the program writes them.
        for (TProgramStep& step : c.steps) {
            step.end = Written(step.end);
            step.centre = Written(step.centre);
        }
        c.fault = RunCompensation(c.steps, c.start, r, Mm).fault;
        cases.push_back(c);
    }
    // Both verdicts come up often enough to mean something.
    std::size_t refused = 0;
    for (const Case& c : cases) refused += c.fault != Fault::None;
    EXPECT_GT(refused, cases.size() / 5);
    EXPECT_LT(refused, cases.size() * 4 / 5);
    ExpectTheControlsVerdicts(cases);
}

TEST(CompensationCheck, SaysHowLongTheEntryIsAndHowLargeTheArc)
{
    const TCompensationVerdict shortEntry = RunCompensation(Square(false), {0, -1, 0}, 1.5, Mm);
    EXPECT_EQ(shortEntry.fault, Fault::ShortEntry);
    EXPECT_DOUBLE_EQ(shortEntry.length, 1);
    EXPECT_EQ(shortEntry.step, 1u);
    const TCompensationVerdict smallArc =
        RunCompensation(Compensated(true, {Line(91, 45), Hole(false)}), {0, 0, 0}, 7, Mm);
    EXPECT_EQ(smallArc.fault, Fault::SmallArc);
    EXPECT_DOUBLE_EQ(smallArc.arcRadius, 6);
    EXPECT_EQ(smallArc.step, 2u);
    // A corner names the move it cuts back and where the corner lies.
    const TCompensationVerdict notch = RunCompensation(
        Compensated(false, {Line(0, 0), Line(10, 0), Line(10, 8), Line(14, 8), Line(14, 0), Line(30, 0)}),
        {-20, 0, 0}, 3, Mm);
    EXPECT_EQ(notch.fault, Fault::Corner);
    EXPECT_EQ(notch.cut, 4u);
    EXPECT_DOUBLE_EQ(notch.corner.x, 14);
    EXPECT_DOUBLE_EQ(notch.corner.y, 8);
    // No tool radius, nothing to refuse.
    EXPECT_TRUE(RunCompensation(Square(false), {0, -1, 0}, 0, Mm).Fits());
    EXPECT_TRUE(RunCompensation({}, {0, 0, 0}, 3, Mm).Fits());
}

// At the precision the program prints, a hole of radius 6 and an entry 6
// long are the size of a tool of radius 5.9996, or 6.0004, to three
// decimals: refused. Only a size larger by more than half the last digit is
// larger. Every digit counted, they are larger or not as they are.
TEST(CompensationCheck, ASizeWithinHalfThePrintedDigitOfTheRadiusIsNoLargerThanIt)
{
    const auto hole = Compensated(true, {Line(91, 45), Hole(false)});
    struct Row {
        double radius, lastDigit;
        Fault hole, entry;
    };
    const Row rows[] = {
        {5.9996, 0.001, Fault::SmallArc, Fault::ShortEntry},
        {6.0004, 0.001, Fault::SmallArc, Fault::ShortEntry},
        {5.999, 0.001, Fault::None, Fault::None},
        {5.9996, 0, Fault::None, Fault::None},
        {5.99996, 0.0001, Fault::SmallArc, Fault::ShortEntry},
        {5.9999, 0.0001, Fault::None, Fault::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.radius) + " printed to " + std::to_string(row.lastDigit));
        // Entered straight up along the hole's tangent: no corner before it,
        // however little room the tool's centre has inside.
        EXPECT_EQ(RunCompensation(hole, {91, 0, 0}, row.radius, Mm, nullptr, row.lastDigit).fault, row.hole);
        // The square's entry from 6 below its first corner.
        EXPECT_EQ(RunCompensation(Square(false), {0, -6, 0}, row.radius, Mm, nullptr, row.lastDigit).fault,
                  row.entry);
    }
}
