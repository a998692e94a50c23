/*
 * Gives the factors that bring tabulated and database numbers into the chosen units, converts
 * numbers between the two systems, and fixes how many decimals lengths and feeds show.
 */
#include "wizards/CuttingUnits.h"

#include "platform/TextUtil.h"

namespace wizards {

TUnitFactors UnitFactors(TUnitSystem units)
{
    // The factors are single-precision constants; an inch machine's power is
    // in horsepower (1 kW = 1.341 hp).
    if (units == TUnitSystem::Inches) return {0.0393701f, 1.341f, 1.0f, 0.001f, 1.0f};
    // 100 ft/min from the table becomes 30.49 m/min here, while InUnits makes it 30.48.
    return {1.0f, 1.0f, 0.3048695f, 0.0254f, 2.73f};
}

double InUnits(double value, TQuantity quantity, TUnitSystem from, TUnitSystem to)
{
    if (from == to) return value;
    const bool toInches = to == TUnitSystem::Inches;
    switch (quantity) {
    case TQuantity::Length: return toInches ? value / 25.4 : value * 25.4;
    case TQuantity::Speed: return toInches ? value / 0.3048 : value * 0.3048;
    case TQuantity::Power: {
        // Taken from UnitFactors so that a converted power agrees with one read from the database:
        // 10 kW is 13.41 hp both ways.
        const double hpPerKw = UnitFactors(TUnitSystem::Inches).Power;
        return toInches ? value * hpPerKw : value / hpPerKw;
    }
    case TQuantity::UnitPower: {
        const double toMetric = UnitFactors(TUnitSystem::Millimeters).UnitPower;
        return toInches ? value / toMetric : value * toMetric;
    }
    }
    return value;
}

// The text functions take their decimals from here, so field and default cut round alike.
int LengthDecimals(TUnitSystem units) { return units == TUnitSystem::Inches ? 3 : 1; }

std::string LengthText(double value, TUnitSystem units) { return platform::Format("%.*f", LengthDecimals(units), value); }

int FeedPerToothDecimals(TUnitSystem units) { return units == TUnitSystem::Inches ? 4 : 2; }

std::string FeedPerToothText(double value, TUnitSystem units)
{
    return platform::Format("%.*f", FeedPerToothDecimals(units), value);
}

} // namespace wizards
