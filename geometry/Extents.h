#pragma once
// A 3D box that objects widen to take themselves in: the drawing limits.
#include <limits>

struct TExtents {
    // Empty: minima at the largest double, maxima at minus it.
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double minZ = std::numeric_limits<double>::max();
    double maxX = -std::numeric_limits<double>::max();
    double maxY = -std::numeric_limits<double>::max();
    double maxZ = -std::numeric_limits<double>::max();
};
