#include "wizards/MachinabilityData.h"

#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace wizards {

namespace {

using K = TMachiningKind;

constexpr const char* kSteelRanges[] = {"100-150", "150-200", "175-225", "275-325", "325-375", "375-425"};
constexpr const char* kAluminumRanges[] = {"100-150"};
constexpr const char* kUltraRanges[] = {"200-300", "300-350", "350-400"};
constexpr const char* kMaragingRanges[] = {"250-325"};
constexpr const char* kNitridingRanges[] = {"200-250", "300-350"};
constexpr const char* kToolSteelRanges[] = {"125-175", "175-225", "225-275"};
constexpr const char* kStainlessRanges[] = {"135-175", "185-240", "240-325"};
constexpr const char* kGrayIronRanges[] = {"120-150", "160-200", "190-220", "220-260", "250-320", "375-425"};
constexpr const char* kMalleableRanges[] = {"110-160", "160-200", "200-240"};
constexpr const char* kDuctileRanges[] = {"190-225", "225-260", "240-300"};
constexpr const char* kCastSteelRanges[] = {"125-175", "175-225", "225-300"};

struct TMaterial {
    const char* ReportName;
    std::span<const char* const> Ranges;
};

const std::array<TMaterial, WorkpieceMaterialCount> kMaterials{{
    {"Wrought Aluminum Alloy", kAluminumRanges},
    {"Aluminum Die-Casting Alloy", kAluminumRanges},
    {"Free Carbon Steel", kSteelRanges},
    {"Plain Carbon Steel", kSteelRanges},
    {"Free Alloy Steel", kSteelRanges},
    {"Alloy Steel", kSteelRanges},
    {"Ultra Strength Steel", kUltraRanges},
    {"Maraging Steel", kMaragingRanges},
    {"Nitriding Steel", kNitridingRanges},
    {"Tool Steel Water Hardening", kToolSteelRanges},
    {"Stainless Steel", kStainlessRanges},
    {"Gray Cast Iron", kGrayIronRanges},
    {"Malleable Cast Iron", kMalleableRanges},
    {"Ductile Iron", kDuctileRanges},
    {"Cast Steel", kCastSteelRanges},
    {"Titanium", {}},
    {"Magnesium Alloy", {}},
    {"Copper Alloy", {}},
}};

// One leaf: speeds in ft/min, feeds in 0.001 in per tooth. Hardness -1: the
// material has no hardness levels.
struct TLeaf {
    K Kind;
    int Material;
    int Hardness;
    int ToolMaterial;
    double OptSpeed, OptFeed, AvgSpeed, AvgFeed;
};

// Every combination of kind, material, hardness range and accepted tool
// material has a leaf, but for Slot Milling, materials 15 to 17, Face
// Milling of Maraging Steel and End Milling of Gray Cast Iron "375-425".
constexpr TLeaf kLeaves[] = {
#include "wizards/MachinabilityLeaves.inc"
};

// Unit power of the milling kinds by kind, material and hardness; several
// ranges sharing a leaf keep a unit power each.
struct TUnitPowerRow {
    K Kind;
    int Material;
    int Hardness;
    double UnitPower;
};

constexpr TUnitPowerRow kUnitPowers[] = {
#include "wizards/MachinabilityUnitPowers.inc"
};

bool HasHardnessLevels(int material) { return material >= 2; }

// Whether the table has any leaf for the kind, material and hardness range.
bool HasCase(K kind, int material, int hardness)
{
    return std::any_of(std::begin(kLeaves), std::end(kLeaves), [&](const TLeaf& leaf) {
        return leaf.Kind == kind && leaf.Material == material && leaf.Hardness == hardness;
    });
}

bool Accepts(std::initializer_list<int> materials, int toolMaterial)
{
    return std::find(materials.begin(), materials.end(), toolMaterial) != materials.end();
}

// The tool materials a (kind, material) node serves, as the list string shown
// otherwise; 0 when every tool material is served (or the node has no data).
int RefusalList(const TCuttingKeys& keys)
{
    const int m = keys.Material;
    const int t = keys.ToolMaterial;
    switch (keys.Kind) {
    case K::EndMilling:
        if (m == 2) return Accepts({2, 3}, t) ? 0 : 156;
        return m <= 14 && !Accepts({1, 2, 3}, t) ? 155 : 0;
    case K::FaceMilling:
        if (m <= 1) return Accepts({0, 2, 3}, t) ? 0 : 157;
        if (m == 7 || m > 14) return 0;
        if (m >= 11) return Accepts({2, 3, 4}, t) ? 0 : 158;
        return Accepts({2, 3}, t) ? 0 : 156;
    case K::Reaming:
    case K::Tapping: return t == 1 ? 0 : 159;
    case K::Drilling:
        if (!Accepts({1, 2, 3}, t)) return 155;
        if (t == 2 && ((m >= 2 && m <= 8) || m == 10)) return 160;
        if (t == 3 && m == 9) return 160;
        return 0;
    default: return 0;
    }
}

// No leaf for the keys: the values the user typed stay; those the table gave
// for other keys go, so that they are never taken for these keys' own. A
// unit power just stored for the keys is theirs and stays.
TLookupResult NoLeaf(TCuttingData& data, bool keysUnitPower = false)
{
    const TTypedData typed = data.Typed;
    if (!typed.OptCuttingSpeed) data.OptCuttingSpeed = 0;
    if (!typed.OptFeed) data.OptFeed = 0;
    if (!typed.AvgCuttingSpeed) data.AvgCuttingSpeed = 0;
    if (!typed.AvgFeed) data.AvgFeed = 0;
    if (!keysUnitPower) data.UnitPower = 0;
    return {TLookup::NoData, {}};
}

// The tool type each kind needs; 0 when any will do.
int NeededToolType(K kind)
{
    switch (kind) {
    case K::EndMilling: return 7;
    case K::FaceMilling: return 6;
    case K::Reaming: return 4;
    case K::Drilling: return 1;
    case K::Tapping: return 3;
    default: return 0;
    }
}

} // namespace

std::span<const char* const> HardnessRanges(int material)
{
    if (material < 0 || material >= WorkpieceMaterialCount) return {};
    return kMaterials[static_cast<std::size_t>(material)].Ranges;
}

const char* MaterialReportName(int material)
{
    if (material < 0 || material >= WorkpieceMaterialCount) return "";
    return kMaterials[static_cast<std::size_t>(material)].ReportName;
}

TLookupResult SelectCuttingData(const TCuttingKeys& keys, bool checkToolType, const TUnitFactors& factors,
                                TCuttingData& data)
{
    if (keys.Kind == K::SlotMilling) return NoLeaf(data);
    if (checkToolType && keys.ToolType != NeededToolType(keys.Kind)) return {TLookup::Refused, platform::LoadStr(153)};
    const int hardness = HasHardnessLevels(keys.Material) ? keys.Hardness : -1;
    // A milling node without a case for the range looks at no tool material.
    const bool milling = keys.Kind == K::EndMilling || keys.Kind == K::FaceMilling;
    if (milling && !HasCase(keys.Kind, keys.Material, hardness)) return NoLeaf(data);
    // The unit power of a milling node is stored before its tool material is checked.
    bool unitPowerStored = false;
    for (const TUnitPowerRow& row : kUnitPowers)
        if (row.Kind == keys.Kind && row.Material == keys.Material && row.Hardness == hardness) {
            data.UnitPower = row.UnitPower * factors.UnitPower;
            unitPowerStored = true;
        }
    if (const int list = RefusalList(keys); list != 0)
        return {TLookup::Refused, platform::Format(platform::LoadStr(154).c_str(), platform::LoadStr(list).c_str())};
    for (const TLeaf& leaf : kLeaves) {
        if (leaf.Kind != keys.Kind || leaf.Material != keys.Material || leaf.Hardness != hardness ||
            leaf.ToolMaterial != keys.ToolMaterial)
            continue;
        data.OptCuttingSpeed = leaf.OptSpeed * factors.Speed;
        data.OptFeed = leaf.OptFeed * factors.Feed;
        data.AvgCuttingSpeed = leaf.AvgSpeed * factors.Speed;
        data.AvgFeed = leaf.AvgFeed * factors.Feed;
        data.Typed = {};
        return {TLookup::Found, {}};
    }
    return NoLeaf(data, unitPowerStored);
}

} // namespace wizards
