/*
 * Looks up cutting speed, feed and unit power by machining kind, workpiece material, hardness
 * range, tool type and tool material, and checks the three outcomes: found, refused with a
 * message, or no data. Single entries are compared in both unit systems first, then what a failed
 * lookup leaves in the caller's data. The last test sweeps the table against separately written
 * rules for which tool materials are accepted and where entries are absent.
 */
#include "wizards/MachinabilityData.h"

#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace wizards;

namespace {

// The unit system picks the conversion factors, so the same keys can be read in millimetres or
// inches.
TLookupResult Look(TCuttingKeys keys, bool check, TCuttingData& data, TUnitSystem units = TUnitSystem::Millimeters)
{
    return SelectCuttingData(keys, check, UnitFactors(units), data);
}

// Spelling and line break must match the wizard's message to the letter, as the tests compare
// whole strings.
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
    // The keys are kind, workpiece material, hardness, tool type and tool material. Tool material
    // 2 is uncoated carbide and 3 coated, although the messages list coated first. The two Reaming
    // rows differ only in the check flag: switching it off does not lift the tool material rule.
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
        // A refusal leaves the fresh data at zero.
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
    // The table's 165 ft/min times about 0.30487 gives 50.30 m/min, and its 0.015 in times 25.4
    // gives 0.381 mm.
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
    // From hardness index 0 to 2 the speed falls from 465 to 210 ft/min while the unit power rises
    // from 0.69 to 0.85.
    EXPECT_NEAR(soft.OptCuttingSpeed, 465, 1e-4);
    EXPECT_NEAR(harder.OptCuttingSpeed, 210, 1e-4);
    EXPECT_NEAR(soft.UnitPower, 0.69, 1e-6);
    EXPECT_NEAR(harder.UnitPower, 0.85, 1e-6);
    // Tapping's optimal feed.
    TCuttingData tap;
    ASSERT_EQ(Look({TMachiningKind::Tapping, 2, 0, 3, 1}, true, tap, TUnitSystem::Inches).Outcome, TLookup::Found);
    EXPECT_NEAR(tap.OptFeed, 0.083, 1e-6);
}

// Without a leaf for the keys the table's values for other keys go and what
// the user typed stays; a leaf replaces both.
TEST(MachinabilityData, NoDataKeepsOnlyWhatWasTyped)
{
    const TCuttingKeys keys[] = {
        {TMachiningKind::SlotMilling, 0, 0, 7, 1},
        {TMachiningKind::FaceMilling, 7, 0, 6, 2},   // Maraging Steel
        {TMachiningKind::EndMilling, 15, 0, 7, 1},   // Titanium
        {TMachiningKind::EndMilling, 11, 5, 7, 1},   // Gray Cast Iron "375-425"
        {TMachiningKind::Drilling, 16, 0, 1, 1},     // Magnesium Alloy
    };
    for (const TCuttingKeys& k : keys) {
        TCuttingData table;   // End Milling of aluminium before
        ASSERT_EQ(Look({TMachiningKind::EndMilling, 0, 0, 7, 1}, true, table).Outcome, TLookup::Found);
        // Nothing is marked as typed in this copy, so all five values must go to zero.
        TCuttingData data = table;
        EXPECT_EQ(Look(k, true, data).Outcome, TLookup::NoData);
        EXPECT_EQ(data.OptCuttingSpeed, 0);
        EXPECT_EQ(data.OptFeed, 0);
        EXPECT_EQ(data.AvgCuttingSpeed, 0);
        EXPECT_EQ(data.AvgFeed, 0);
        EXPECT_EQ(data.UnitPower, 0);

        // Typed marks are kept per value: the typed speed and average feed survive, while the
        // optimal feed and average speed beside them are cleared.
        TCuttingData typed = table;
        typed.OptCuttingSpeed = 30;
        typed.Typed.OptCuttingSpeed = true;
        typed.AvgFeed = 0.02;
        typed.Typed.AvgFeed = true;
        EXPECT_EQ(Look(k, false, typed).Outcome, TLookup::NoData);
        EXPECT_EQ(typed.OptCuttingSpeed, 30);
        EXPECT_EQ(typed.OptFeed, 0);
        EXPECT_EQ(typed.AvgCuttingSpeed, 0);
        EXPECT_EQ(typed.AvgFeed, 0.02);
        EXPECT_TRUE(typed.Typed.OptCuttingSpeed);

        // The keys' own leaf replaces what was typed, which then is the table's.
        EXPECT_EQ(Look({TMachiningKind::EndMilling, 0, 0, 7, 1}, true, typed).Outcome, TLookup::Found);
        EXPECT_EQ(typed.OptCuttingSpeed, table.OptCuttingSpeed);
        EXPECT_FALSE(typed.Typed.OptCuttingSpeed || typed.Typed.AvgFeed);
    }
    // Titanium has no hardness ranges at all. Gray Cast Iron has six, so index 5, used above, is
    // its last.
    EXPECT_TRUE(HardnessRanges(15).empty());
    EXPECT_EQ(HardnessRanges(11).size(), 6u);
    EXPECT_STREQ(HardnessRanges(2)[2], "175-225");
    EXPECT_STREQ(MaterialReportName(1), "Aluminum Die-Casting Alloy");
}

// Every combination the lists offer: an accepted tool material finds a leaf
// (but for the table's gaps), any other is refused; the leaves are sane and
// a harder range of the same node is never faster.
TEST(MachinabilityData, TheWholeTableHasALeafForEveryAcceptedCombination)
{
    using K = TMachiningKind;
    // Which tool materials each node serves, as the lists of the refusal messages say.
    const auto accepted = [](K kind, int m, int t) {
        switch (kind) {
        case K::EndMilling: return m == 2 ? (t == 2 || t == 3) : (t >= 1 && t <= 3);
        case K::FaceMilling:
            // Materials 0 and 1 take diamond (0) besides the carbides; from 11 on ceramic (4)
            // takes its place.
            if (m <= 1) return t == 0 || t == 2 || t == 3;
            if (m >= 11) return t >= 2 && t <= 4;
            return t == 2 || t == 3;
        case K::Drilling:
            // Uncoated carbide is refused here, coated carbide for material 9 below. Material 2
            // with tool material 2 is the Drilling refusal spelled out in the first test.
            if (t == 2 && ((m >= 2 && m <= 8) || m == 10)) return false;
            if (t == 3 && m == 9) return false;
            return t >= 1 && t <= 3;
        // Reaming and Tapping take high speed steel alone.
        default: return t == 1;
        }
    };
    const auto gap = [](K kind, int m, int h) {
        // Face milling of material 7 has no data at any hardness; end milling of material 11 lacks
        // just its last range.
        return (kind == K::FaceMilling && m == 7) || (kind == K::EndMilling && m == 11 && h == 5);
    };
    int leaves = 0;
    for (K kind : {K::EndMilling, K::FaceMilling, K::Reaming, K::Drilling, K::Tapping}) {
        const bool milling = kind == K::EndMilling || kind == K::FaceMilling;
        for (int m = 0; m < 15; ++m) {
            // A material without ranges is still looked up once, with hardness 0.
            const int ranges = std::max<int>(static_cast<int>(HardnessRanges(m).size()), 1);
            for (int t = 0; t <= 4; ++t) {
                // Starts anew for each tool material, as speeds are comparable only within one
                // kind, material and tool material. The large start value lets the first range
                // pass.
                double softer = 1e9;
                for (int h = 0; h < ranges; ++h) {
                    const std::string where = std::to_string(static_cast<int>(kind)) + "/" + std::to_string(m) + "/" +
                                              std::to_string(h) + "/" + std::to_string(t);
                    TCuttingData data;
                    // Tool type 0 fits no kind in particular, so the type check must be off.
                    const TLookupResult result = Look({kind, m, h, 0, t}, false, data, TUnitSystem::Inches);
                    // Gaps are tested before acceptance because they win over a refusal: face
                    // milling material 7 with tool material 1 gives no data, not a refusal.
                    if (gap(kind, m, h)) {
                        EXPECT_EQ(result.Outcome, TLookup::NoData) << where;
                        continue;
                    }
                    if (!accepted(kind, m, t)) {
                        EXPECT_EQ(result.Outcome, TLookup::Refused) << where;
                        continue;
                    }
                    ASSERT_EQ(result.Outcome, TLookup::Found) << where;
                    ++leaves;
                    EXPECT_GT(data.OptCuttingSpeed, 0) << where;
                    // The optimal pair is the slower speed with the larger feed, the average pair
                    // the reverse.
                    EXPECT_GT(data.AvgCuttingSpeed, data.OptCuttingSpeed) << where;
                    EXPECT_GT(data.OptFeed, data.AvgFeed) << where;
                    EXPECT_GT(data.AvgFeed, 0) << where;
                    // Equal speeds in neighbouring ranges are allowed; only a rise is an error.
                    EXPECT_LE(data.OptCuttingSpeed, softer) << where;
                    softer = data.OptCuttingSpeed;
                    if (milling) {
                        EXPECT_GT(data.UnitPower, 0) << where;
                    } else {
                        // Unit power is given for the two milling kinds only; the others must
                        // report zero.
                        EXPECT_EQ(data.UnitPower, 0) << where;
                    }
                    if (kind == K::Tapping) {
                        EXPECT_NEAR(data.OptFeed, 0.083, 1e-6) << where;
                    }
                }
            }
        }
        // Titanium, Magnesium Alloy and Copper Alloy have no data for any kind.
        for (int m = 15; m < 18; ++m) {
            TCuttingData data;
            // Either a refusal or no data will do here.
            EXPECT_NE(Look({kind, m, 0, 0, 1}, false, data).Outcome, TLookup::Found);
        }
    }
    // Pins the number of entries reached. If a material lost a hardness range, the loops would
    // merely run shorter and the checks inside would still pass; this total would not.
    EXPECT_EQ(leaves, 500);
}
