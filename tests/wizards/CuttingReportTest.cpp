/*
 * Fills one set of report rows group by group, in millimetres and then inches, and compares the
 * exact text a user reads. The rows are shared by all the calls, and a later call overwrites its
 * own group while the others stay.
 */
#include "wizards/CuttingReport.h"

#include <gtest/gtest.h>

using namespace wizards;

TEST(CuttingReport, RowsAsTheWizardShowsThem)
{
    TReportValues rows;
    TCuttingData data;
    data.OptCuttingSpeed = 165 * UnitFactors(TUnitSystem::Millimeters).Speed;
    data.OptFeed = 15 * UnitFactors(TUnitSystem::Millimeters).Feed;
    FillHardnessRows(rows, TUnitSystem::Millimeters, 0, data);
    EXPECT_EQ(rows[0], "Millimeters");
    EXPECT_EQ(rows[1], "Wrought Aluminum Alloy");
    EXPECT_EQ(rows[2], "50.300 m/min");
    EXPECT_EQ(rows[3], "0.381 mm/tooth");

    // Two teeth are passed, yet a drill's row reads N/A; the type 7 tool below shows its count.
    FillToolRows(rows, TUnitSystem::Millimeters, 1, 4, 10, 2);
    EXPECT_EQ(rows[4], "Drill");
    EXPECT_EQ(rows[5], "Ceramic");
    EXPECT_EQ(rows[6], "10.0");
    EXPECT_EQ(rows[7], "N/A");
    FillToolRows(rows, TUnitSystem::Millimeters, 7, 2, 12, 4);
    EXPECT_EQ(rows[5], "Indexable Insert Uncoated Carbide");
    EXPECT_EQ(rows[6], "12.0");
    EXPECT_EQ(rows[7], "4");
    // In inches to the thousandth, as the Tool step shows it.
    FillToolRows(rows, TUnitSystem::Inches, 7, 2, 3 / 25.4, 2);
    EXPECT_EQ(rows[6], "0.118");
    FillToolRows(rows, TUnitSystem::Inches, 6, 2, 250 / 25.4, 8);
    EXPECT_EQ(rows[6], "9.843");

    FillMachineRows(rows, TUnitSystem::Millimeters, 5000, 8000, 0.8, 11);
    EXPECT_EQ(rows[8], "5000 mm/min");
    EXPECT_EQ(rows[9], "8000 rpm");
    EXPECT_EQ(rows[10], "0.80");
    EXPECT_EQ(rows[11], "11 kW");
    // Feed is rounded to a whole number, and power given in the inch system's unit is turned back
    // into kilowatts.
    FillMachineRows(rows, TUnitSystem::Inches, 196.85, 8000, 0.85, 11 * UnitFactors(TUnitSystem::Inches).Power);
    EXPECT_EQ(rows[8], "197 in/min");
    EXPECT_EQ(rows[11], "11 kW");

    TEstimate estimate;
    estimate.SpindleSpeed = 1000;
    estimate.RemovalRate = 60;
    // The speed comes from diameter and spindle: pi * 10 mm * 1000 rpm / 1000 = 31.42 m/min.
    FillCuttingRows(rows, TUnitSystem::Millimeters, estimate, TMachiningKind::EndMilling, 10);
    EXPECT_EQ(rows[12], "31.42 m/min");
    EXPECT_EQ(rows[13], "60.0 cc/sec");
    // Here pi * 0.5 in * 1000 rpm / 12 = 130.90 ft/min.
    FillCuttingRows(rows, TUnitSystem::Inches, estimate, TMachiningKind::EndMilling, 0.5);
    EXPECT_EQ(rows[12], "130.90 ft/min");
    EXPECT_EQ(rows[13], "1.0 cin.sec");   // 60 in^3/min
    EXPECT_EQ(ReportCaptions()[13], std::string("Rate of metal removal"));
}
