#pragma once
// How near the interpreter's tool centre comes to drawn walls where it runs
// through the work: on the moves at or below the top of the work, sampled
// along them, against the pieces of the drawing.
//
//   const auto gouge = testsupport::DeepestGouge(run, walls, radius, step, testsupport::CutMoves::FeedsAndRapids);
//   EXPECT_LE(gouge.depth, tolerance);
//
// The interpreter starts at the origin, where the program never put the
// tool: of the first move only its end counts.
#include "tests/support/PlaneChain.h"
#include "tests/support/Rs274.h"

#include <vector>

namespace testsupport {

// Which moves run through the work: a rapid that runs at or below its top
// cuts as much as a feed does.
enum class CutMoves { Feeds, FeedsAndRapids };

// How near the tool centre comes to the drawn pieces where it cuts: on the
// feed moves at or below the level (the work's top), sampled every `step`.
double NearestCut(const Rs274Result& run, const std::vector<PlanePiece>& drawn, double step, double level = 0);

// How far the tool centre comes nearer the drawn pieces than the radius, at
// its deepest: by how much (negative when it never does), where, against
// which piece (-1 when no move runs at or below the level), on which of the
// run's moves (Rs274Moves) and in which block.
struct Gouge {
    double depth = -1e300;
    PlanePoint at;
    double z = 0;
    int piece = -1;
    int move = -1;
    int block = 0;
};

// The deepest gouge of the moves at or below the level: every point of them
// that comes nearer than the radius lies within step / 2 of a sampled one,
// so the depth found falls short of the true one by step / 2 at most. With
// `part` (the area the drawn pieces bound on the part's side) a centre in
// the part gouges by the radius and its distance to the pieces together.
Gouge DeepestGouge(const Rs274Result& run, const std::vector<PlanePiece>& drawn, double radius, double step,
                   CutMoves moves, double level = 0, const PlaneArea* part = nullptr);

} // namespace testsupport
