#include "wizards/CuttingUnits.h"

namespace wizards {

TUnitFactors UnitFactors(TUnitSystem units)
{
    // The factors are single-precision constants; an inch machine's power is
    // in horsepower (1 kW = 1.341 hp).
    if (units == TUnitSystem::Inches) return {0.0393701f, 1.341f, 1.0f, 0.001f, 1.0f};
    return {1.0f, 1.0f, 0.3048695f, 0.0254f, 2.73f};
}

} // namespace wizards
