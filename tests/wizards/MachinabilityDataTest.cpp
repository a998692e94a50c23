#include "wizards/MachinabilityData.h"

#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <string>

using namespace wizards;

namespace {

TLookupResult Look(TCuttingKeys keys, bool check, TCuttingData& data, TUnitSystem units = TUnitSystem::Millimeters)
{
    return SelectCuttingData(keys, check, UnitFactors(units), data);
}

std::string MaterialMessage(const char* list)
{
    return "You have selected tool material which is not applicable to the optimal cutting conditions.\r\n"
           "Please select the tool made of one of the folowing materials: " +
           std::string(list) + ".";
}

} // namespace

TEST(MachinabilityData, RefusalsNameWhatWouldFit)
{
    struct Row {
        TCuttingKeys keys;
        bool check;
        std::string message;
    };
    const Row rows[] = {
        {{TMachiningKind::EndMilling, 2, 0, 7, 1}, true, MaterialMessage("Coated Carbide, Uncoated Carbide")},
        {{TMachiningKind::EndMilling, 2, 0, 6, 2}, true, "Tool type is inconsistent with machining type."},
        {{TMachiningKind::Reaming, 0, 0, 4, 2}, true, MaterialMessage("High Speed Steel")},
        {{TMachiningKind::Reaming, 0, 0, 4, 2}, false, MaterialMessage("High Speed Steel")},
        {{TMachiningKind::Drilling, 2, 0, 1, 2}, true, MaterialMessage("High Speed Steel, Coated Carbide")},
        {{TMachiningKind::Drilling, 0, 0, 1, 4}, true,
         MaterialMessage("High Speed Steel, Coated Carbide, Uncoated Carbide")},
        {{TMachiningKind::FaceMilling, 0, 0, 6, 1}, true,
         MaterialMessage("Polycristalline Diamond, Coated Carbide, Uncoated Carbide")},
        {{TMachiningKind::FaceMilling, 12, 0, 6, 1}, true, MaterialMessage("Coated Carbide, Uncoated Carbide, Ceramic")},
    };
    for (const Row& row : rows) {
        TCuttingData data;
        const TLookupResult result = Look(row.keys, row.check, data);
        EXPECT_EQ(result.Outcome, TLookup::Refused) << row.message;
        EXPECT_EQ(result.Message, row.message);
        EXPECT_EQ(data.OptCuttingSpeed, 0);
    }
    // Without the tool-type check a face mill is looked up for End Milling.
    TCuttingData data;
    EXPECT_EQ(Look({TMachiningKind::EndMilling, 0, 0, 6, 1}, false, data).Outcome, TLookup::Found);
}

TEST(MachinabilityData, LeavesInBothUnitSystems)
{
    TCuttingData mm;
    ASSERT_EQ(Look({TMachiningKind::EndMilling, 0, 0, 7, 1}, true, mm).Outcome, TLookup::Found);
    EXPECT_NEAR(mm.OptCuttingSpeed, 50.30, 0.005);
    EXPECT_NEAR(mm.OptFeed, 0.381, 1e-6);
    EXPECT_NEAR(mm.UnitPower, 0.25 * 2.73, 1e-6);
    TCuttingData in;
    ASSERT_EQ(Look({TMachiningKind::EndMilling, 0, 0, 7, 1}, true, in, TUnitSystem::Inches).Outcome, TLookup::Found);
    EXPECT_NEAR(in.OptCuttingSpeed, 165, 1e-4);
    EXPECT_NEAR(in.OptFeed, 0.015, 1e-6);

    // Another hardness range, another leaf and unit power.
    TCuttingData soft, harder;
    Look({TMachiningKind::EndMilling, 2, 0, 7, 2}, true, soft, TUnitSystem::Inches);
    Look({TMachiningKind::EndMilling, 2, 2, 7, 2}, true, harder, TUnitSystem::Inches);
    EXPECT_NEAR(soft.OptCuttingSpeed, 465, 1e-4);
    EXPECT_NEAR(harder.OptCuttingSpeed, 210, 1e-4);
    EXPECT_NEAR(soft.UnitPower, 0.69, 1e-6);
    EXPECT_NEAR(harder.UnitPower, 0.85, 1e-6);
    // Tapping's optimal feed.
    TCuttingData tap;
    ASSERT_EQ(Look({TMachiningKind::Tapping, 2, 0, 3, 1}, true, tap, TUnitSystem::Inches).Outcome, TLookup::Found);
    EXPECT_NEAR(tap.OptFeed, 0.083, 1e-6);
}

TEST(MachinabilityData, NoDataLeavesTheValuesAsTheyWere)
{
    const TCuttingData before{1, 2, 3, 4, 5};
    const TCuttingKeys keys[] = {
        {TMachiningKind::SlotMilling, 0, 0, 7, 1},
        {TMachiningKind::FaceMilling, 7, 0, 6, 2},   // Maraging Steel
        {TMachiningKind::EndMilling, 15, 0, 7, 1},   // Titanium
        {TMachiningKind::EndMilling, 11, 5, 7, 1},   // Gray Cast Iron "375-425"
    };
    for (const TCuttingKeys& k : keys) {
        TCuttingData data = before;
        EXPECT_EQ(Look(k, true, data).Outcome, TLookup::NoData);
        EXPECT_EQ(data.OptCuttingSpeed, 1);
        EXPECT_EQ(data.AvgFeed, 4);
    }
    EXPECT_TRUE(HardnessRanges(15).empty());
    EXPECT_EQ(HardnessRanges(11).size(), 6u);
    EXPECT_STREQ(HardnessRanges(2)[2], "175-225");
    EXPECT_STREQ(MaterialReportName(1), "Aluminum Die-Casting Alloy");
}
