#pragma once
// The lowest rapid of a program that moves in the plane, from the
// interpreter's canonical moves: where a task's rapids cross, which must lie
// above the top of its work.
//
//   const auto lowest = planerapids::Lowest(run);
//   EXPECT_GT(lowest.z, top) << "block " << lowest.block;
#include "tests/support/Rs274.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace planerapids {

struct Lowest {
    double z = std::numeric_limits<double>::infinity();  // none: no such rapid
    int block = 0;
};

// The interpreter starts at the origin, where no program put the tool: the
// first move only brings it to where the program starts.
inline Lowest LowestOf(const testsupport::Rs274Result& run)
{
    Lowest lowest;
    const auto moves = testsupport::Rs274Moves(run);
    for (std::size_t i = 1; i < moves.size(); ++i) {
        const auto& from = moves[i - 1].end;
        const auto& m = moves[i];
        if (m.kind != testsupport::Rs274Move::Kind::Traverse) continue;
        // The program's numbers have three decimals, the interpreter's four.
        if (std::hypot(m.end.x - from.x, m.end.y - from.y) < 1e-4) continue;
        const double z = std::min(from.z, m.end.z);
        if (z < lowest.z) lowest = {z, m.block};
    }
    return lowest;
}

} // namespace planerapids
