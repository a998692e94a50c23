#include "contour/DepthPasses.h"

#include <algorithm>
#include <cmath>
#include <limits>

double TDepthPasses::Level(double index) const
{
    if (index <= 0 || count <= 1) return 0;
    if (index >= count - 1) return depth;
    return std::min(index * step, depth);
}

TDepthPasses CountDepthPasses(double depth, double depthPerPass)
{
    TDepthPasses passes;
    passes.numbers = std::isfinite(depth) && std::isfinite(depthPerPass);
    if (!passes.numbers || !(depth > 0)) return passes;
    passes.depth = depth;
    passes.step = depthPerPass > 0 ? depthPerPass : depth;
    // The first step that reaches the depth: steps before it lie above it.
    // The quotient may be off by one in its last bit either way, and may
    // underflow to 0 or overflow.
    double reaching = std::ceil(depth / passes.step);
    if (reaching > 1 && (reaching - 1) * passes.step >= depth)
        reaching -= 1;
    else if (reaching * passes.step < depth)
        reaching += 1;
    passes.count = std::min(reaching + 1, std::numeric_limits<double>::max());
    return passes;
}
