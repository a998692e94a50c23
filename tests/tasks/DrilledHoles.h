#pragma once
// Where a run of the interpreter drills: every feed move lies on one of the
// holes, and each hole is fed to the bottom exactly once.
#include "geometry/PointEx.h"
#include "tests/support/Rs274.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace drilltest {

inline ::testing::AssertionResult DrillsExactlyAt(const testsupport::Rs274Result& run,
                                                  const std::vector<TPointEx>& holes, double bottom)
{
    using testsupport::Rs274Move;
    std::vector<int> plunges(holes.size(), 0);
    for (const Rs274Move& move : testsupport::Rs274Moves(run)) {
        if (move.kind != Rs274Move::Kind::Feed) continue;
        const auto hole = std::find_if(holes.begin(), holes.end(), [&](const TPointEx& h) {
            return std::fabs(h.x - move.end.x) < 0.001 && std::fabs(h.y - move.end.y) < 0.001;
        });
        if (hole == holes.end())
            return ::testing::AssertionFailure()
                   << "feed at (" << move.end.x << ", " << move.end.y << ", " << move.end.z << ") off the holes";
        if (std::fabs(move.end.z - bottom) < 0.001) ++plunges[std::size_t(hole - holes.begin())];
    }
    for (std::size_t i = 0; i < holes.size(); ++i)
        if (plunges[i] != 1)
            return ::testing::AssertionFailure()
                   << plunges[i] << " plunges to the bottom at (" << holes[i].x << ", " << holes[i].y << ")";
    return ::testing::AssertionSuccess();
}

} // namespace drilltest
