#pragma once
// How near the interpreter's tool centre comes to drawn walls where it runs
// through the work: on the moves at or below the top of the work, sampled
// along them, against the pieces of the drawing.
//
//   const auto gouge = testsupport::DeepestGouge(run, walls, radius, step, testsupport::CutMoves::FeedsAndRapids);
//   EXPECT_LE(gouge.depth, tolerance);
//
// And the other way round, how far the drawn walls lie from every cut at
// the bottom, where a tool on the side it cuts could touch them:
//
//   testsupport::ChainCut how{radius, step, tolerance, bottom, testsupport::ToolSide::Left};
//   EXPECT_LE(testsupport::FarthestUncut(run, walls, how).beyond, tolerance);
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

// The side of the drawn chain the tool cuts on: left or right of the way
// the chain runs, or off the part (ChainCut::part) whichever that is.
enum class ToolSide { Left, Right, OffPart };

struct ChainCut {
    double radius = 0;     // of the tool, and any allowance left on the wall
    double step = 0;       // between the points looked at along the chain
    double tolerance = 0;  // how much nearer than the radius a touching tool may come to the chain
    double bottom = 0;     // the cuts at or below this level count
    ToolSide side = ToolSide::Left;
    const PlaneArea* part = nullptr;  // with ToolSide::OffPart
    // With a stock, only the points it lies against on the tool's side
    // count: the rest of the part's outline (the far sides of the block a
    // slot is cut in, the face across an open end) is no wall to cut.
    const PlaneArea* stock = nullptr;
    // How wide the region where the centre may stand must be beside a
    // touching centre for the point to count: a gap as wide as the tool,
    // where that region is a line, need not be squeezed through (0: any).
    double room = 0;
    // A chain whose lead at its start or at its end meets it square (open
    // or closed): the control turns the inside corner between the lead and
    // the chain there, and leaves the drawn end up to the root of 2 radii
    // from the centre (the leads' geometry), a radius along the chain
    // tapering to none.
    bool squareLeadAtStart = false, squareLeadAtEnd = false;
};

// The point of the drawn chain that lies furthest beyond the radius (and
// beyond what a square lead leaves) from every cut at the bottom, of the
// points a tool on its side could touch without coming nearer the chain
// than the radius by more than the tolerance: by how much (negative where
// all of them are cut; about 1e300 where nothing is cut at the bottom),
// where, and on which piece (-1 when no point could be touched). Every
// move but the interpreter's first from the origin counts, sampled as the
// exact piece it is; the chain at every `step`.
struct Uncut {
    double beyond = -1e300;
    PlanePoint at;
    int piece = -1;
};

Uncut FarthestUncut(const Rs274Result& run, const std::vector<PlanePiece>& drawn, const ChainCut& how);

} // namespace testsupport
