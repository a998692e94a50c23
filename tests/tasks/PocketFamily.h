#pragma once
// What the generated pocket families share: the values a user fills in,
// sizes in tool diameters as typed, chains whose ends meet within the
// drawing's tolerance only, and the case made of a drawn pocket and the
// part it is measured against.
#include "tests/tasks/MachiningCase.h"
#include "tests/tasks/PlaneShapes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace machining {

using planeshapes::Loop;

// A pocket's random values in the drawing's unit: cutting width, finishing
// allowances, depth and passes as the dialog offers them, for the bundled
// tool of that number.
PocketValues TypicalValues(Generator& g, bool inch, int toolNumber);

// A case of a family begun: its seed and kind, in millimetres or (three
// times in ten) inches, with typical values for tool 1, 2 or 3.
struct Begun {
    Case c;
    PocketValues values;
    double unit;  // of the drawing, in millimetres
    double d;     // the tool's diameter in the drawing's unit
};
Begun BeginCase(Generator& g, unsigned seed, const std::string& kind);

// Sizes as typed, in tool diameters: rounded to a grain of half a
// millimetre or a hundredth of an inch.
struct Sizes {
    Sizes(Generator& g, bool inch, double diameter) : g(g), d(diameter), grain(inch ? 0.01 : 0.5) {}
    // Between low and high diameters, rounded.
    double Of(double low, double high) const { return std::max(grain, Rounded(d * g.Between(low, high), grain)); }
    Generator& g;
    double d;      // the tool diameter in the drawing's unit
    double grain;
};

// The lines of the chain with every line's start moved off the end of the
// line before by up to `by` along each axis, the first line's too: ends
// that meet within the tolerance only, as many drawings hold them.
Loop Loosened(const Loop& lines, Generator& g, double by);

// The floor a family's pocket may leave where the tool could reach: spots
// up to a millimetre across. A feature exactly as wide as the tool, or a
// chain that nearly touches itself, leaves slivers a path may well leave;
// a piece not entered, a ring inside an allowance, is wider.
constexpr double FloorSpotMm = 1;

// A pocket drawn as `drawn` (the outline first, then the islands) and
// measured against the part `exact` holds (the same, where the drawing
// holds its chains as they are meant), translated in a drawing of its own.
struct Drawn {
    std::vector<Loop> drawn;
    std::vector<Loop> exact;
    std::string what;
};
Case DrawnPocketCase(Case c, const Drawn& pocket, const PocketValues& values);

// A pocket for an allowance of any width: shape `which` of four, a ring,
// a circle, a rectangle (an island in it at times) and an L, of sizes in
// tool diameters, placed as the draw decides; and half the width of its
// narrowest part, past which no allowance leaves room to rough.
struct AllowancePocket {
    Drawn drawn;
    double halfWidth = 0;
};
AllowancePocket AllowancePocketShape(Generator& g, const Sizes& size, double unit, unsigned which);

// The box round the loops.
struct Bounds {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};
Bounds BoundsOf(const std::vector<Loop>& loops);

// "(1.5, -2)".
std::string PointText(planeshapes::PlanePoint p);
// A loop as a failure shows it: "(0, 0) -> (10, 0) -> arc round (10, 5)
// to (10, 10) -> ... -> (0, 0)", or its count of pieces where it has more
// than 64.
std::string LoopText(const Loop& loop);

} // namespace machining
