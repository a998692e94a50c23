#pragma once
// A crossing of two elements found when an offset contour is joined; kept
// in the cross-point lists of both elements and of the result contour.
#include "geometry/PointEx.h"

#include <cstdint>
#include <vector>

struct TCrossPoint {
    int32_t number = 0;  // sequence number, counted from 0 per run
    TPointEx point;
    int32_t first = 0;   // the later of the two elements
    int32_t second = 0;  // the earlier one
};

using TCrossPointArray = std::vector<TCrossPoint>;
