#pragma once
// Where the tool centre went, from the interpreter's canonical moves: with
// cutter compensation on, STRAIGHT_FEED and ARC_FEED are the compensated
// centre, so a test can hold the path against the drawn contour.
//
//   const auto run = testsupport::RunRs274(program, {{1, 6.0}});   // a 6 mm tool
//   for (const auto& m : testsupport::Rs274CentrePath(run)) ...
//   testsupport::Rs274PlaneAt(path, 0)      // the pieces cut at or below Z 0
#include "tests/support/PlaneChain.h"
#include "tests/support/Rs274.h"

#include <vector>

namespace testsupport {

// One canonical move as a piece in the plane, with its heights; it starts
// where the move before it ended (the interpreter starts at the origin).
struct Rs274CentreMove {
    PlanePiece piece;
    double zStart = 0, zEnd = 0;
    bool rapid = false;
};

std::vector<Rs274CentreMove> Rs274CentrePath(const Rs274Result& run);

// The pieces of the moves that run wholly at or below the level (the cuts
// at depth), each as it runs in the plane.
std::vector<PlanePiece> Rs274PlaneAt(const std::vector<Rs274CentreMove>& path, double level);

} // namespace testsupport
