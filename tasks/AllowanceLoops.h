#pragma once
// How many loops take off an allowance left along a wall: as few as keep
// them no further apart than the step, the last of them at the wall; one
// where there is none.
#include <cmath>

inline double AllowanceLoops(double allowance, double step)
{
    // A hair over a whole number of steps is that number.
    return allowance > 0 ? std::ceil(allowance / step - 1e-9) : 1;
}
