/*
 * Prints points in failure messages and compares two of them coordinate by coordinate, z included,
 * within a tolerance that applies to each axis.
 */
#pragma once
// Comparisons shared by the geometry tests.
#include "geometry/PointEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const TPointEx& p)
{
    return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

inline testing::AssertionResult Near(const TPointEx& actual, const TPointEx& expected, double eps = 1e-9)
{
    // A NaN coordinate fails these comparisons and so reports a failure.
    if (std::abs(actual.x - expected.x) <= eps && std::abs(actual.y - expected.y) <= eps
        && std::abs(actual.z - expected.z) <= eps)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not " << expected;
}
