#pragma once
// Units of the cutting wizard. The built-in machinability data are inch-based
// (cutting speed in ft/min, feed per tooth in thousandths of an inch, unit
// power in hp per in^3/min); the tools and machines database holds millimetres
// and kW. The factors bring both into the unit system the user chose.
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

} // namespace wizards
