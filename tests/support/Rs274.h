#pragma once
// Runs an NC program through `rs274`, the stand-alone ISO interpreter of the
// Debian package linuxcnc-uspace, so a test proves that a real control accepts
// what we write.
//
//   const auto run = testsupport::RunRs274(programText);
//   EXPECT_TRUE(run.ok) << run;                 // prints message, line and block
//   // or, in one go:
//   EXPECT_TRUE(testsupport::Rs274Accepts(programText));
//   for (const auto& m : testsupport::Rs274Moves(run)) ...   // canonical moves
//
// What the helper does, and nothing more: lone `%` lines (tape marks) are
// dropped, every other byte goes to the interpreter unchanged; the program is
// written to a fresh folder together with a tool table of the test's own
// (RunRs274's `tools`), and `rs274 -g -t TABLE FILE` runs it in batch mode,
// with HOME set to that folder so parallel runs keep their tool data apart.
// A missing `rs274` is a failure with its own message, never a skipped check.
//
// Units: the interpreter reads its tool table in inches whatever the program
// says; the diameters given here are millimetres and converted on writing,
// a billionth of an inch larger than they are (never smaller, so that what
// fits a tool exactly does not fit the interpreter's by rounding).
// Cutter compensation (G41/G42 with D) takes the diameter of the tool the D
// word names, so a test with small contours keeps its tools small.
#include <iosfwd>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

struct Rs274Tool {
    int number = 1;
    double diameterMm = 1.0;
};

// Tools 1 to 99, each 1 mm across: enough for any T or D word the writers emit
// and small enough for compensated contours of a few millimetres.
std::vector<Rs274Tool> DefaultRs274Tools();

// The end mills of the bundled tools database, each with its own number as
// its offset: T1 10 mm, T2 6, T3 3, T4 16, T5 20.
const std::vector<Rs274Tool>& BundledEndMills();

struct Rs274Result {
    bool ok = false;
    // The interpreter's error text (or why it could not run); empty when ok.
    std::string message;
    // 1-based line of the program text as given (tape marks counted) where the
    // interpreter stopped, and that line's text; 0 and "" when ok or unknown.
    int line = 0;
    std::string lineText;
    // The canonical calls the interpreter printed, one per line, with the
    // running number and block-number columns removed, e.g.
    // "STRAIGHT_FEED(10.0000, 0.0000, -1.0000, 0.0000, 0.0000, 0.0000)".
    std::vector<std::string> canon;
    // The block number (N word) of each canonical call's block, 0 where the
    // block has none.
    std::vector<int> blocks;
};

// Prints "rs274: MESSAGE at line N: TEXT" (or "rs274: ok"), for `<< result`.
std::ostream& operator<<(std::ostream& out, const Rs274Result& r);

Rs274Result RunRs274(const std::string& programText,
                     const std::vector<Rs274Tool>& tools = DefaultRs274Tools());

// For EXPECT_TRUE / ASSERT_TRUE: fails with the interpreter's message and line.
::testing::AssertionResult Rs274Accepts(const std::string& programText,
                                        const std::vector<Rs274Tool>& tools = DefaultRs274Tools());

// One motion from the canonical output, in program units. For a straight
// move only `end` counts; for an arc `centre` holds the first and second axis
// of the plane (x and y in G17), `turn` is -1 clockwise and 1 counter-clockwise
// (plus full extra turns), and `end.z` is the end on the axis normal to the plane.
struct Rs274Move {
    enum class Kind { Traverse, Feed, Arc };
    Kind kind = Kind::Feed;
    struct Xyz { double x = 0, y = 0, z = 0; };
    Xyz end;
    double centreFirst = 0, centreSecond = 0;
    int turn = 0;
    int block = 0;  // the N word of the move's block, 0 when none
};

std::vector<Rs274Move> Rs274Moves(const Rs274Result& run);

} // namespace testsupport
