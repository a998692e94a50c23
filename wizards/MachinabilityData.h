#pragma once
// The cutting wizard's machinability data: for a machining kind, a workpiece
// material, a Brinell hardness range and a tool material, the recommended
// optimal and average cutting speeds and feeds per tooth, and for the milling
// kinds the unit power. The data are built in, in inch-based units, and are
// brought into the chosen unit system by the unit factors.
#include "wizards/CuttingUnits.h"

#include <span>
#include <string>

namespace wizards {

inline constexpr int WorkpieceMaterialCount = 18;

// The hardness ranges offered for a workpiece material (the list items);
// none for Titanium, Magnesium Alloy and Copper Alloy.
std::span<const char* const> HardnessRanges(int material);
// The material's name in the report ("Wrought Aluminum Alloy").
const char* MaterialReportName(int material);

struct TCuttingKeys {
    TMachiningKind Kind = TMachiningKind::EndMilling;
    int Material = 0;       // workpiece material 0..17
    int Hardness = 0;       // index in the material's hardness ranges
    int ToolType = 0;       // 1 Drill .. 8 Chamfer, 0 none
    int ToolMaterial = 0;   // 0 Polycristalline Diamond .. 4 Ceramic
};

// Which of the speeds and feeds the user typed on the Machining step; the
// others came from the table (or are zero).
struct TTypedData {
    bool OptCuttingSpeed = false, OptFeed = false, AvgCuttingSpeed = false, AvgFeed = false;
};

// The data of one look-up, in the chosen units, and which of them were typed.
struct TCuttingData {
    double OptCuttingSpeed = 0, OptFeed = 0, AvgCuttingSpeed = 0, AvgFeed = 0;
    double UnitPower = 0;   // kW per cm^3/s, or hp per in^3/min
    TTypedData Typed;
};

enum class TLookup {
    Found,      // the table's data for the keys were stored, over typed ones too
    NoData,     // nothing is tabulated for these keys: typed values stay, the
                // table's values for other keys are gone (zero)
    Refused,    // tool type or tool material do not fit; Message says why
};

struct TLookupResult {
    TLookup Outcome = TLookup::NoData;
    std::string Message;
};

// Looks the data up for keys. With checkToolType the tool type must fit the
// machining kind; the tool material is always checked. Slot Milling has no
// data of its own.
TLookupResult SelectCuttingData(const TCuttingKeys& keys, bool checkToolType, const TUnitFactors& factors,
                                TCuttingData& data);

} // namespace wizards
