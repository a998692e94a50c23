#pragma once
// Units of the cutting wizard. The built-in machinability data are inch-based
// (cutting speed in ft/min, feed per tooth in thousandths of an inch, unit
// power in hp per in^3/min); the tools and machines database holds millimetres
// and kW. The factors bring both into the unit system the user chose.
#include <string>

namespace wizards {

enum class TUnitSystem { Millimeters = 0, Inches = 1 };

enum class TMachiningKind { EndMilling = 0, FaceMilling = 1, SlotMilling = 2, Reaming = 3, Drilling = 4, Tapping = 5 };

struct TUnitFactors {
    double Length;      // database lengths and feed rates (mm)
    double Power;       // database spindle power (kW)
    double Speed;       // tabulated cutting speeds (ft/min)
    double Feed;        // tabulated feeds per tooth (0.001 in)
    double UnitPower;   // tabulated unit power (hp per in^3/min)
};

TUnitFactors UnitFactors(TUnitSystem units);

// What a number typed into the wizard measures.
enum class TQuantity {
    Length,      // mm or in: diameters, cuts, feeds per tooth, feed rates a minute
    Speed,       // cutting speed, m/min or ft/min
    Power,       // spindle power, kW or hp
    UnitPower,   // kW per cm^3/s or hp per in^3/min
};

// The same quantity in another unit system: lengths by 25.4 mm to the inch
// and speeds by 0.3048 m to the foot exactly; powers by the wizard's own
// factors, which the database's numbers are read with.
double InUnits(double value, TQuantity quantity, TUnitSystem from, TUnitSystem to);

// The decimals of a tool diameter or a cut as the wizard writes it, and as
// its default cut is taken: a tenth of a millimetre, a thousandth of an inch
// (a tenth of an inch would make a small tool's default depth 0).
int LengthDecimals(TUnitSystem units);
// Such a length as a field shows it: "3.0" mm, "0.118" in.
std::string LengthText(double value, TUnitSystem units);

// The decimals of a feed per tooth (wished, optimal or average) as the wizard
// writes it, and as the proposed feed per tooth is taken: a hundredth of a
// millimetre, a ten-thousandth of an inch (a hundredth of an inch would make
// aluminium's 0.015 in 0.02, a third more).
int FeedPerToothDecimals(TUnitSystem units);
// Such a feed as a field shows it: "0.38" mm, "0.0150" in.
std::string FeedPerToothText(double value, TUnitSystem units);

} // namespace wizards
