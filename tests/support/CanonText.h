#pragma once
// Canonical moves written out as rs274 prints them, for the tests of what
// reads them: a run of the interpreter without the interpreter.
//
//   const auto run = testsupport::CanonRun({testsupport::CanonRapid(0, 0, 5), testsupport::CanonFeed(0, 0, -1)});
#include "tests/support/Rs274.h"

#include <string>
#include <vector>

namespace testsupport {

inline Rs274Result CanonRun(const std::vector<std::string>& canon)
{
    Rs274Result run;
    run.ok = true;
    run.canon = canon;
    return run;
}

inline std::string CanonMove(const char* kind, double x, double y, double z)
{
    return std::string(kind) + "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) +
           ", 0.0000, 0.0000, 0.0000)";
}

inline std::string CanonRapid(double x, double y, double z) { return CanonMove("STRAIGHT_TRAVERSE", x, y, z); }
inline std::string CanonFeed(double x, double y, double z) { return CanonMove("STRAIGHT_FEED", x, y, z); }

// An arc in the XY plane to (x, y, z) round (cx, cy): turn 1 counter-clockwise,
// -1 clockwise.
inline std::string CanonArc(double x, double y, double cx, double cy, int turn, double z)
{
    return "ARC_FEED(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(cx) + ", " +
           std::to_string(cy) + ", " + std::to_string(turn) + ", " + std::to_string(z) + ", 0.0000, 0.0000, 0.0000)";
}

} // namespace testsupport
