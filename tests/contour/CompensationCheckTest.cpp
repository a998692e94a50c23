// The check of a compensated path's beginning against what the control
// refuses: each case is also written as a program and run on the stand-alone
// interpreter with the same tool, which must accept exactly the cases that
// the check lets through.
#include "contour/CompensationCheck.h"
#include "tests/support/Rs274.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Fault = TCompensationFault;

TCompensatedMove Line(double x1, double y1, double x2, double y2)
{
    TCompensatedMove move;
    move.start = {x1, y1, 0};
    move.end = {x2, y2, 0};
    return move;
}

TCompensatedMove Arc(double x1, double y1, double x2, double y2, double cx, double cy, bool clockwise)
{
    TCompensatedMove move = Line(x1, y1, x2, y2);
    move.arc = true;
    move.centre = {cx, cy, 0};
    move.clockwise = clockwise;
    return move;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// The moves as a program: up, to the entry's start, down, compensation on,
// the moves at the cut's level, compensation off above the work.
std::string Program(const std::vector<TCompensatedMove>& moves, bool toolLeft)
{
    std::string text = "G21 G17 G40 G90\nT1 M6\nG0 Z5\n";
    text += "G0 X" + Number(moves[0].start.x) + " Y" + Number(moves[0].start.y) + "\nG1 Z0 F100\n";
    text += toolLeft ? "G41 D1\n" : "G42 D1\n";
    for (const TCompensatedMove& m : moves) {
        if (!m.arc) {
            text += "G1 X" + Number(m.end.x) + " Y" + Number(m.end.y) + "\n";
            continue;
        }
        text += (m.clockwise ? "G2 X" : "G3 X") + Number(m.end.x) + " Y" + Number(m.end.y) +
                " I" + Number(m.centre.x - m.start.x) + " J" + Number(m.centre.y - m.start.y) + "\n";
    }
    return text + "G0 Z5\nG40\nM2\n";
}

struct Case {
    const char* name;
    std::vector<TCompensatedMove> moves;
    double toolDiameter;
    bool toolLeft;
    Fault fault;
    std::size_t move = 0;
};

// A hole of radius 6 round (85, 45), cut counter-clockwise from its right.
TCompensatedMove Hole(bool clockwise) { return Arc(91, 45, 91, 45, 85, 45, clockwise); }

// A 10 by 10 square from its corner at the origin, counter-clockwise.
std::vector<TCompensatedMove> Square(const TCompensatedMove& entry)
{
    return {entry, Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10), Line(0, 10, 0, 0)};
}

} // namespace

TEST(CompensationCheck, RefusesWhatTheControlRefuses)
{
    const Case cases[] = {
        // The entry's length against the radius.
        {"square, entry 1 long, 3 mm tool", Square(Line(0, -1, 0, 0)), 3, false, Fault::ShortEntry},
        {"square, entry 2 long, 3 mm tool", Square(Line(0, -2, 0, 0)), 3, false, Fault::None},
        {"square, entry 5 long along the edge, 10 mm tool", Square(Line(-5, 0, 0, 0)), 10, false, Fault::ShortEntry},
        {"square, entry 6 long along the edge, 10 mm tool", Square(Line(-6, 0, 0, 0)), 10, false, Fault::None},
        {"square, outside, from below left", Square(Line(-10, -10, 0, 0)), 6, false, Fault::None},
        // The hole of the plate with the tool inside: the straight entry
        // meets the wall in a concave corner.
        {"hole, 10 mm tool, from far away", {Line(0, 0, 91, 45), Hole(false)}, 10, true, Fault::EntryCorner, 1},
        {"hole, 6 mm tool, from far away", {Line(0, 0, 91, 45), Hole(false)}, 6, true, Fault::None},
        {"hole, 10 mm tool, from the centre", {Line(85, 45, 91, 45), Hole(false)}, 10, true, Fault::EntryCorner, 1},
        {"hole, 8 mm tool, from the centre", {Line(85, 45, 91, 45), Hole(false)}, 8, true, Fault::EntryCorner, 1},
        {"hole, 6 mm tool, from the centre", {Line(85, 45, 91, 45), Hole(false)}, 6, true, Fault::None},
        {"hole, 6 mm tool, from above the centre", {Line(85, 50, 91, 45), Hole(false)}, 6, true, Fault::EntryCorner, 1},
        {"hole, 8 mm tool, from below the centre", {Line(85, 40, 91, 45), Hole(false)}, 8, true, Fault::None},
        {"hole clockwise, right, 8 mm tool, from above", {Line(85, 50, 91, 45), Hole(true)}, 8, false, Fault::None},
        // Round the hole's outside (a boss): no inside corner.
        {"boss, 10 mm tool, from far away", {Line(0, 0, 91, 45), Hole(true)}, 10, true, Fault::None},
        // An arc with the tool inside, no larger than the tool.
        {"hole, 14 mm tool", {Line(0, 0, 91, 45), Hole(false)}, 14, true, Fault::SmallArc, 1},
        {"lead arc of radius 2 into a line, 6 mm tool",
         {Line(-2, -8, -2, -2), Arc(-2, -2, 0, 0, 0, -2, true), Line(0, 0, 10, 0)}, 6, false, Fault::SmallArc, 1},
        {"lead arc of radius 4 into a line, 6 mm tool",
         {Line(-4, -14, -4, -4), Arc(-4, -4, 0, 0, 0, -4, true), Line(0, 0, 10, 0)}, 6, false, Fault::None},
        // Concave corners between lines at the entry's end.
        {"square, inside, entry along the bottom, 3 mm tool", Square(Line(-5, 0, 0, 0)), 3, true, Fault::None},
        {"square, entry turning sharply back, 6 mm tool",
         Square(Line(12, -3.5, 0, 0)), 6, false, Fault::EntryCorner, 1},
        {"square, entry turning in gently, 6 mm tool", Square(Line(-8, 6, 0, 0)), 6, true, Fault::None},
        // Cut back at both ends by inside corners, the first edge would have
        // to run backwards.
        {"edge of 20 cut back from both ends, 12 mm tool",
         {Line(15.5, 16, 0, 0), Line(0, 0, 20, 0), Line(20, 0, 20, 20)}, 12, true, Fault::EntryCorner, 1},
        {"edge of 30 cut back from both ends, 12 mm tool",
         {Line(15.5, 16, 0, 0), Line(0, 0, 30, 0), Line(30, 0, 30, 20)}, 12, true, Fault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCompensationVerdict verdict = CheckCompensatedEntry(c.moves, c.toolDiameter / 2, c.toolLeft);
        EXPECT_EQ(verdict.fault, c.fault);
        if (c.fault != Fault::None) {
            EXPECT_EQ(verdict.move, c.move);
        }
        const std::string program = Program(c.moves, c.toolLeft);
        const auto run = testsupport::RunRs274(program, {{1, c.toolDiameter}});
        EXPECT_EQ(run.ok, c.fault == Fault::None) << run << "\n" << program;
    }
}

TEST(CompensationCheck, SaysHowLongTheEntryIsAndHowLargeTheArc)
{
    const TCompensationVerdict shortEntry = CheckCompensatedEntry(Square(Line(0, -1, 0, 0)), 1.5, false);
    EXPECT_EQ(shortEntry.fault, Fault::ShortEntry);
    EXPECT_DOUBLE_EQ(shortEntry.length, 1);
    const TCompensationVerdict smallArc = CheckCompensatedEntry({Line(0, 0, 91, 45), Hole(false)}, 7, true);
    EXPECT_EQ(smallArc.fault, Fault::SmallArc);
    EXPECT_DOUBLE_EQ(smallArc.arcRadius, 6);
    // No tool radius, nothing to refuse.
    EXPECT_EQ(CheckCompensatedEntry(Square(Line(0, -1, 0, 0)), 0, false).fault, Fault::None);
    EXPECT_EQ(CheckCompensatedEntry({}, 3, true).fault, Fault::None);
}
