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

// The leaves known to this program. Combinations not listed find no data.
constexpr TLeaf kLeaves[] = {
    {K::EndMilling, 0, -1, 1, 165, 15, 850, 8},
    {K::EndMilling, 0, -1, 3, 750, 15, 2500, 8},
    {K::EndMilling, 2, 0, 2, 465, 7, 735, 4},
    {K::EndMilling, 2, 1, 2, 325, 7, 565, 4},
    {K::EndMilling, 2, 2, 2, 210, 7, 435, 4},
    {K::EndMilling, 2, 3, 2, 210, 7, 435, 4},
    {K::EndMilling, 2, 4, 2, 210, 7, 435, 4},
    {K::EndMilling, 2, 5, 2, 210, 7, 435, 4},
    {K::EndMilling, 10, 0, 1, 30, 7, 80, 4},
    {K::FaceMilling, 0, -1, 0, 3750, 8, 8430, 4},
    {K::FaceMilling, 11, 0, 4, 1130, 39, 1630, 20},
    {K::Drilling, 0, -1, 1, 390, 31, 580, 16},
    {K::Tapping, 2, 0, 1, 140, 83, 185, 20},
};

// Unit power of the milling kinds by kind, material and hardness, in hp per
// in^3/min; several ranges sharing a leaf keep a unit power each.
struct TUnitPowerRow {
    K Kind;
    int Material;
    int Hardness;
    double UnitPower;
};

constexpr TUnitPowerRow kUnitPowers[] = {
    {K::EndMilling, 0, -1, 0.25},  {K::EndMilling, 2, 0, 0.69},  {K::EndMilling, 2, 1, 0.78},
    {K::EndMilling, 2, 2, 0.85},   {K::EndMilling, 2, 3, 1.0},   {K::EndMilling, 2, 4, 1.1},
    {K::EndMilling, 2, 5, 1.14},   {K::EndMilling, 10, 0, 0.6},  {K::EndMilling, 11, 0, 0.35},
    {K::EndMilling, 11, 1, 0.56},  {K::EndMilling, 11, 2, 0.71}, {K::FaceMilling, 0, -1, 0.25},
    {K::FaceMilling, 11, 0, 0.35},
};

bool HasHardnessLevels(int material) { return material >= 2; }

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
    if (keys.Kind == K::SlotMilling) return {};
    if (checkToolType && keys.ToolType != NeededToolType(keys.Kind)) return {TLookup::Refused, platform::LoadStr(153)};
    const int hardness = HasHardnessLevels(keys.Material) ? keys.Hardness : -1;
    // The unit power of a milling node is stored before its tool material is checked.
    for (const TUnitPowerRow& row : kUnitPowers)
        if (row.Kind == keys.Kind && row.Material == keys.Material && row.Hardness == hardness)
            data.UnitPower = row.UnitPower * factors.UnitPower;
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
        return {TLookup::Found, {}};
    }
    return {};
}

} // namespace wizards
