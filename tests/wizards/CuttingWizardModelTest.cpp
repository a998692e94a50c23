#include "wizards/CuttingWizardModel.h"

#include "langdef/LangDefFile.h"
#include "tests/wizards/IsoDefinition.h"
#include "tasks/Task.h"

#include <gtest/gtest.h>

using namespace wizards;

namespace {

const TMachineRecord kMachine{"Mill", 10000, 8000, 11, 0.8};

} // namespace

TEST(CuttingWizardModel, StepsOfAFaceMillingEstimate)
{
    TCuttingWizardModel wizard;
    wizard.Keys.Kind = TMachiningKind::FaceMilling;
    wizard.SetMaterial(11);   // Gray Cast Iron, "120-150"
    wizard.LoadTool({50, 5, 6, 4});
    ASSERT_EQ(wizard.EnterMachining().Outcome, TLookup::Found);
    // The default cut and feed take effect as written.
    EXPECT_DOUBLE_EQ(wizard.CutWidth, 37.5);
    EXPECT_DOUBLE_EQ(wizard.CutDepth, 2.5);
    EXPECT_DOUBLE_EQ(wizard.FeedPerTooth, 0.99);
    EXPECT_EQ(wizard.Report[1], "Gray Cast Iron");
    EXPECT_EQ(wizard.Report[4], "Face Mill");
    EXPECT_EQ(wizard.Report[7], "5");
    wizard.LoadMachine(kMachine);
    TCutCond record;
    const TEstimate& e = wizard.EnterFinish(Iso(), &record);
    ASSERT_TRUE(e.Ok) << e.Message;
    EXPECT_EQ(e.Command, "M3 S2185. F7556.79 ");
    EXPECT_EQ(wizard.Report[12], "343.20 m/min");
    EXPECT_EQ(wizard.Report[13], "11.8 cc/sec");
    EXPECT_EQ(record.spindle, 2185);
    EXPECT_NEAR(record.feed, 7556.79, 0.01);
    wizard.Spindle = TSpindle::CCW;
    wizard.EnterFinish(Iso(), &record);
    EXPECT_EQ(record.spindle, -2185);
}

// A 10 mm four-flute carbide end mill in aluminium: the spindle speed and
// the feed the data give are far above the machine's. The report's removal
// rate is that of the 10000 mm/min commanded (0.21 cc/s), not the 4.9 cc/s
// of the feed the machine never runs.
TEST(CuttingWizardModel, TheReportedRemovalRateIsThatOfTheCappedFeed)
{
    TCuttingWizardModel wizard;
    wizard.Keys.Kind = TMachiningKind::EndMilling;
    wizard.SetMaterial(0);   // Wrought Aluminum Alloy
    wizard.LoadTool({10, 4, 7, 3});
    ASSERT_EQ(wizard.EnterMachining().Outcome, TLookup::Found);
    EXPECT_DOUBLE_EQ(wizard.CutWidth, 2.5);
    EXPECT_DOUBLE_EQ(wizard.CutDepth, 0.5);
    wizard.LoadMachine(kMachine);
    const TEstimate& e = wizard.EnterFinish(Iso(), nullptr);
    ASSERT_TRUE(e.Ok) << e.Message;
    EXPECT_EQ(e.Command, "M3 S8000. F10000. ");
    EXPECT_NEAR(e.RemovalRate, 10000 * 2.5 * 0.5 / 60000, 1e-9);
    EXPECT_EQ(wizard.Report[13], "0.2 cc/sec");
}

// The same capped estimate made in inches for a millimetre task: the feed
// the task takes is the machine's limit, not a few thousandths above it.
TEST(CuttingWizardModel, AFeedCappedInInchesIsTheMachinesLimitInMillimetres)
{
    for (const double limit : {10000.0, 12000.0, 5000.0}) {
        TCuttingWizardModel wizard;
        wizard.SetUnits(TUnitSystem::Inches);
        wizard.ResultUnits = TUnitSystem::Millimeters;
        wizard.Keys.Kind = TMachiningKind::EndMilling;
        wizard.SetMaterial(0);
        wizard.LoadTool({10, 4, 7, 3});
        ASSERT_EQ(wizard.EnterMachining().Outcome, TLookup::Found);
        wizard.LoadMachine({"Mill", limit, 8000, 11, 0.8});
        TCutCond record;
        const TEstimate& e = wizard.EnterFinish(Iso(), &record);
        ASSERT_TRUE(e.Ok) << e.Message;
        EXPECT_NEAR(record.feed, limit, 1e-6) << limit;
    }
}

// The default cut of a face or end mill is written with the unit's decimals
// and taken as written: a tenth of a millimetre, a thousandth of an inch, so
// that a small tool in inches has a cut that is no cut of no depth, and the
// report's diameter is the one the Tool step shows. The proposed feed per
// tooth likewise: a hundredth of a millimetre, a ten-thousandth of an inch
// (aluminium's 0.015 in a tooth is not 0.02).
TEST(CuttingWizardModel, TheDefaultCutIsTakenToTheDecimalsOfItsUnit)
{
    struct Case {
        const char* what;
        TUnitSystem units;
        TToolRecord tool;
        double width, depth;
        const char* diameter;   // report row
        int material;
        double feedPerTooth;
    };
    const Case cases[] = {
        {"T3 end mill, mm", TUnitSystem::Millimeters, {3, 2, 7, 2}, 0.8, 0.2, "3.0", 0, 0.38},
        {"T3 end mill, in", TUnitSystem::Inches, {3, 2, 7, 2}, 0.030, 0.006, "0.118", 0, 0.015},
        {"50 mm face mill, mm", TUnitSystem::Millimeters, {50, 5, 6, 4}, 37.5, 2.5, "50.0", 11, 0.99},
        {"50 mm face mill, in", TUnitSystem::Inches, {50, 5, 6, 4}, 1.476, 0.098, "1.969", 11, 0.039},
        {"16 mm HSS end mill in aluminium, mm", TUnitSystem::Millimeters, {16, 4, 7, 1}, 4.0, 0.8, "16.0", 0, 0.38},
        {"16 mm HSS end mill in aluminium, in", TUnitSystem::Inches, {16, 4, 7, 1}, 0.157, 0.031, "0.630", 0,
         0.015},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCuttingWizardModel wizard;
        wizard.SetUnits(c.units);
        wizard.Keys.Kind = c.tool.Name == 6 ? TMachiningKind::FaceMilling : TMachiningKind::EndMilling;
        wizard.CurrentTool = [&c] { return c.tool; };
        wizard.SetMaterial(c.material);
        wizard.LoadTool(c.tool);
        ASSERT_EQ(wizard.EnterMachining().Outcome, TLookup::Found);
        EXPECT_DOUBLE_EQ(wizard.CutWidth, c.width);
        EXPECT_DOUBLE_EQ(wizard.CutDepth, c.depth);
        EXPECT_EQ(wizard.Report[6], c.diameter);
        EXPECT_DOUBLE_EQ(wizard.FeedPerTooth, c.feedPerTooth);
        wizard.LoadMachine(kMachine);
        const TEstimate& e = wizard.EnterFinish(Iso(), nullptr);
        ASSERT_TRUE(e.Ok) << e.Message;
        EXPECT_GT(e.RemovalRate, 0);
    }
}

TEST(CuttingWizardModel, TheChosenHardnessIsKeptUntilTheMaterialChanges)
{
    TCuttingWizardModel wizard;
    wizard.LoadTool({10, 4, 7, 2});
    wizard.SetMaterial(2);
    wizard.Keys.Hardness = 2;   // "175-225"
    wizard.EnterMachining();
    EXPECT_NEAR(wizard.Data.OptCuttingSpeed, 210 * 0.3048695, 1e-3);
    EXPECT_NEAR(wizard.Data.UnitPower, 0.85 * 2.73, 1e-6);
    wizard.SetMaterial(3);
    EXPECT_EQ(wizard.Keys.Hardness, 0);
}

TEST(CuttingWizardModel, UnitsOfTheMachine)
{
    TCuttingWizardModel wizard;
    wizard.SetUnits(TUnitSystem::Inches);
    wizard.LoadMachine({"Small", 5000, 6000, 11, 0});
    EXPECT_NEAR(wizard.MaxFeedrate, 196.85, 0.005);
    EXPECT_NEAR(wizard.SpindlePower, 14.751, 1e-3);
    EXPECT_DOUBLE_EQ(wizard.Efficiency, 0.8);
    wizard.SetUnits(TUnitSystem::Millimeters);
    wizard.EnterFinish(Iso(), nullptr);
    EXPECT_NEAR(wizard.MaxFeedrate, 5000, 0.01);
    EXPECT_FALSE(wizard.MaxFeedrateInch);
    EXPECT_EQ(wizard.Report[8], "5000 mm/min");
    EXPECT_EQ(wizard.Report[10], "0.80");
    // A typed diameter is the same tool in the other unit, and the very
    // number again in its own.
    wizard.ToolDiameter = 10;
    wizard.SetUnits(TUnitSystem::Inches);
    EXPECT_DOUBLE_EQ(wizard.ToolDiameter, 10 / 25.4);
    wizard.SetUnits(TUnitSystem::Millimeters);
    EXPECT_EQ(wizard.ToolDiameter, 10);
}

// Steps walked in millimetres, then the unit changed: the estimate is the
// one a walk in inches gives, the database's tool and machine read in
// inches and the table's data looked up in them, and the report says
// inches; back in millimetres, the first estimate again.
TEST(CuttingWizardModel, AChangeOfUnitGivesTheEstimateOfAWalkInThatUnit)
{
    const TToolRecord t3{3, 2, 7, 2};
    const TMachineRecord compact{"Compact 400", 5000, 6000, 5.5, 0};
    const auto walk = [&](TCuttingWizardModel& w) {
        w.CurrentTool = [t3] { return t3; };
        w.Keys.Kind = TMachiningKind::EndMilling;
        w.SetMaterial(0);
        w.LoadTool(t3);
        w.EnterMachining();
        w.LoadMachine(compact);
        return w.EnterFinish(Iso(), nullptr);
    };
    TCuttingWizardModel inches;
    inches.SetUnits(TUnitSystem::Inches);
    const TEstimate fresh = walk(inches);
    ASSERT_TRUE(fresh.Ok) << fresh.Message;
    EXPECT_EQ(fresh.Command, "M3 S6000. F180. ");

    TCuttingWizardModel wizard;
    const TEstimate first = walk(wizard);
    EXPECT_EQ(first.Command, "M3 S6000. F4572. ");
    const TReportValues report = wizard.Report;
    wizard.SetUnits(TUnitSystem::Inches);
    EXPECT_DOUBLE_EQ(wizard.ToolDiameter, inches.ToolDiameter);
    EXPECT_EQ(wizard.EnterFinish(Iso(), nullptr).Command, fresh.Command);
    EXPECT_EQ(wizard.Report, inches.Report);
    wizard.SetUnits(TUnitSystem::Millimeters);
    EXPECT_EQ(wizard.EnterFinish(Iso(), nullptr).Command, first.Command);
    EXPECT_EQ(wizard.Report, report);
}

TEST(CuttingWizardModel, EndMillingLooksUpWithTheDatabaseToolTakenAfresh)
{
    // No tool loaded: no tool material, which end milling of aluminium refuses.
    TCuttingWizardModel without;
    const TLookupResult refused = without.EnterMachining();
    EXPECT_EQ(refused.Outcome, TLookup::Refused);
    EXPECT_NE(refused.Message.find("High Speed Steel, Coated Carbide, Uncoated Carbide"), std::string::npos);

    // The tools table's current tool, a 12 mm HSS end mill, is taken first.
    TCuttingWizardModel wizard;
    wizard.CurrentTool = [] { return TToolRecord{12, 3, 7, 1}; };
    wizard.Keys.ToolMaterial = 4;   // chosen in the list, then passed over
    ASSERT_EQ(wizard.EnterMachining().Outcome, TLookup::Found);
    EXPECT_DOUBLE_EQ(wizard.ToolDiameter, 12);
    EXPECT_EQ(wizard.ToolTeeth, 3);
    EXPECT_EQ(wizard.Keys.ToolType, 7);
    EXPECT_EQ(wizard.Keys.ToolMaterial, 1);
    EXPECT_NEAR(wizard.Data.OptCuttingSpeed, 165 * 0.3048695, 1e-6);

    // Other kinds keep the tool as it stands.
    wizard.Keys.Kind = TMachiningKind::FaceMilling;
    wizard.Keys.ToolMaterial = 2;
    wizard.ToolDiameter = 50;
    wizard.LookUp();
    EXPECT_EQ(wizard.Keys.ToolMaterial, 2);
    EXPECT_DOUBLE_EQ(wizard.ToolDiameter, 50);
}

// Right after an estimate, a diameter of 0 gives none: no command, no
// result for the caller, and the report's cutting rows emptied.
TEST(CuttingWizardModel, ADiameterOfZeroGivesNoEstimate)
{
    TCuttingWizardModel wizard;
    wizard.Keys.Kind = TMachiningKind::FaceMilling;
    wizard.SetMaterial(11);
    wizard.LoadTool({50, 5, 6, 4});
    wizard.EnterMachining();
    wizard.LoadMachine(kMachine);
    ASSERT_EQ(wizard.EnterFinish(Iso(), nullptr).Command, "M3 S2185. F7556.79 ");
    ASSERT_FALSE(wizard.Report[12].empty());
    wizard.ToolDiameter = 0;
    TCutCond record;
    record.feed = 1;
    record.spindle = 2;
    const TEstimate& e = wizard.EnterFinish(Iso(), &record);
    EXPECT_FALSE(e.Ok);
    EXPECT_EQ(e.Message, "The tool diameter must be greater than 0.");
    EXPECT_TRUE(e.Command.empty());
    EXPECT_EQ(record.feed, 1);
    EXPECT_EQ(record.spindle, 2);
    EXPECT_TRUE(wizard.Report[12].empty());
    EXPECT_TRUE(wizard.Report[13].empty());
    // The machine's rows still show what the estimate would have used.
    EXPECT_EQ(wizard.Report[9], "8000 rpm");
}
