#include "wizards/ConditionEstimation.h"

#include "langdef/LangDefFile.h"
#include "tests/support/Rs274.h"
#include "tests/wizards/IsoDefinition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace wizards;

namespace {


// The S and F values of a command such as "M3 S2185. F7556.79 ".
double Word(const std::string& command, char letter)
{
    const auto at = command.find(std::string(" ") + letter);
    return at == std::string::npos ? -1 : std::atof(command.c_str() + at + 2);
}

// A machine of 11 kW, 8000 rpm, 10000 mm/min, efficiency 0.8; tool life 45.
TEstimateInput Machine(TEstimateInput in)
{
    in.MaxFeedrate = 10000;
    in.MaxSpindleSpeed = 8000;
    in.SpindlePower = 11;
    in.Efficiency = 0.8;
    in.ToolLife = 45;
    return in;
}

TEstimateInput FaceMillingGrayIron()
{
    TEstimateInput in;
    in.Keys = {TMachiningKind::FaceMilling, 11, 0, 6, 4};
    in.ToolDiameter = 50;
    in.ToolTeeth = 5;
    in.CutWidth = 37.5;
    in.CutDepth = 2.5;
    in.FeedPerTooth = 0.99;
    return Machine(in);
}

// The face milling case in inches, on the same machine read in inches:
// 393.70 in/min, 11 kW as 14.75 hp.
TEstimateInput FaceMillingInInches()
{
    TEstimateInput in = FaceMillingGrayIron();
    in.Units = TUnitSystem::Inches;
    in.ToolDiameter = 1.9685;
    in.CutWidth = 1.5;
    in.CutDepth = 0.1;
    in.FeedPerTooth = 0.04;
    in.MaxFeedrate = 10000 * UnitFactors(TUnitSystem::Inches).Length;
    in.SpindlePower = 11 * UnitFactors(TUnitSystem::Inches).Power;
    return in;
}

TEstimateInput DrillingTenMillimetres()
{
    TEstimateInput in;
    in.Keys = {TMachiningKind::Drilling, 0, 0, 1, 1};
    in.ToolDiameter = 10;
    in.CutDepth = 20;
    in.FeedPerTooth = 0.79;
    return Machine(in);
}

} // namespace

TEST(CuttingEstimate, CommandsAsWorkedOutByHand)
{
    struct Row {
        const char* what;
        TEstimateInput in;
        const char* spindleWord;
        double s, f;
    };
    TEstimateInput dull = FaceMillingGrayIron();
    dull.Dull = true;
    TEstimateInput slow = FaceMillingGrayIron();
    slow.MaxSpindleSpeed = 2000;
    TEstimateInput ccw = FaceMillingGrayIron();
    ccw.Spindle = TSpindle::CCW;
    const TEstimateInput inches = FaceMillingInInches();
    const TEstimateInput drilling = DrillingTenMillimetres();
    TEstimateInput endMilling;
    endMilling.Keys = {TMachiningKind::EndMilling, 2, 0, 7, 2};
    endMilling.ToolDiameter = 10;
    endMilling.ToolTeeth = 4;
    endMilling.CutWidth = 0.2;
    endMilling.CutDepth = 1;
    endMilling.FeedPerTooth = 1.0;
    endMilling = Machine(endMilling);
    const Row rows[] = {
        {"face milling", FaceMillingGrayIron(), "M3", 2185, 7556.79},
        {"dull", dull, "M3", 2185, 6297.33},
        {"spindle capped", slow, "M3", 2000, 7556.79},
        {"counter-clockwise", ccw, "M4", 2185, 7556.79},
        {"inches", inches, "M3", 2163, 288.18},
        {"drilling", drilling, "M3", 3424, 2696.06},
        {"end milling", endMilling, "M3", 5892, 4190.39},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const TEstimate e = ConditionEstimation(row.in, Iso());
        ASSERT_TRUE(e.Ok) << e.Message;
        EXPECT_EQ(e.Command.substr(0, e.Command.find(' ')), row.spindleWord) << e.Command;
        EXPECT_EQ(e.S, row.s);
        EXPECT_EQ(Word(e.Command, 'S'), row.s) << e.Command;
        EXPECT_NEAR(Word(e.Command, 'F'), row.f, 0.01) << e.Command;
        EXPECT_EQ(e.Command.back(), ' ');
        // The command and a move at its feed run on a real control.
        EXPECT_TRUE(testsupport::Rs274Accepts("G21 G90 G17\nT1 M6\n" + e.Command + "\nG1 X10. Y5.\nM5\nM2\n"));
    }
}

TEST(CuttingEstimate, ReportOfTheFaceMillingCase)
{
    const TEstimate e = ConditionEstimation(FaceMillingGrayIron(), Iso());
    ASSERT_TRUE(e.Ok);
    const double cuttingSpeed = 0.001 * e.SpindleSpeed * 3.141592653589793 * 50;
    EXPECT_EQ(FixedText(cuttingSpeed, 4, 2) + " m/min", "343.20 m/min");
    EXPECT_EQ(FixedText(e.RemovalRate, 4, 1) + " cc/sec", "11.8 cc/sec");
    EXPECT_EQ(FixedText(50.30346, 3, 3), "50.300");
    EXPECT_EQ(FixedText(5000, 5, 0), "5000");
    EXPECT_EQ(FixedText(0.8, 3, 2), "0.80");
}

// The removal rate is that of the feed the command gives: after the power
// limit and after the machine's feed cap, never of a feed not commanded.
TEST(CuttingEstimate, TheRemovalRateIsThatOfTheCommandedFeed)
{
    const double pi = 3.141592653589793;
    struct Row {
        const char* what;
        TEstimateInput in;
        double feed;      // the feed commanded
        double removal;   // cm^3/s, or in^3/min for milling in inches
    };
    TEstimateInput capped = FaceMillingGrayIron();
    capped.MaxFeedrate = 5000;
    TEstimateInput dull = FaceMillingGrayIron();
    dull.Dull = true;
    TEstimateInput drilling = DrillingTenMillimetres();
    drilling.MaxFeedrate = 1000;
    TEstimateInput inches = FaceMillingInInches();
    inches.MaxFeedrate = 100;
    const Row rows[] = {
        {"below every limit", FaceMillingGrayIron(), 7556.79, 7556.79 * 2.5 * 37.5 / 60000},
        {"feed capped", capped, 5000, 5000 * 2.5 * 37.5 / 60000},
        {"power limited", dull, 6297.33, 6297.33 * 2.5 * 37.5 / 60000},
        {"drilling, feed capped", drilling, 1000, 0.25 * 1000 * pi * 100 / 60000},
        {"inches, feed capped", inches, 100, 100 * 1.5 * 0.1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const TEstimate e = ConditionEstimation(row.in, Iso());
        ASSERT_TRUE(e.Ok) << e.Message;
        EXPECT_NEAR(e.FeedRate, row.feed, 0.01);
        EXPECT_NEAR(Word(e.Command, 'F'), row.feed, 0.01);
        EXPECT_NEAR(e.RemovalRate, row.removal, 1e-5 * row.removal);
    }
}

TEST(CuttingEstimate, SpindleOffWritesTheFeedAloneAndNothingIsEverNegative)
{
    TEstimateInput off = FaceMillingGrayIron();
    off.Spindle = TSpindle::Off;
    const TEstimate e = ConditionEstimation(off, Iso());
    ASSERT_TRUE(e.Ok);
    EXPECT_EQ(e.Command.substr(0, 3), "M5 ");
    EXPECT_EQ(Word(e.Command, 'S'), -1);
    EXPECT_NEAR(Word(e.Command, 'F'), 7556.79, 0.01);

    // No teeth, a negative diameter, a machine without limits: no command, and why.
    TEstimateInput negativeDiameter = FaceMillingGrayIron();
    negativeDiameter.ToolDiameter = -50;
    TEstimateInput noTeeth = FaceMillingGrayIron();
    noTeeth.ToolTeeth = 0;
    TEstimateInput noMachine = FaceMillingGrayIron();
    noMachine.MaxSpindleSpeed = -1;
    for (const TEstimateInput& in : {negativeDiameter, noTeeth, noMachine}) {
        const TEstimate refused = ConditionEstimation(in, Iso());
        EXPECT_FALSE(refused.Ok);
        EXPECT_FALSE(refused.Message.empty());
        EXPECT_TRUE(refused.Command.empty());
    }
}

namespace {

TCuttingData Typed(double optSpeed, double optFeed, double avgSpeed, double avgFeed)
{
    TCuttingData data{optSpeed, optFeed, avgSpeed, avgFeed, 0, {}};
    data.Typed = {true, true, true, true};
    return data;
}

} // namespace

// Where the table has no leaf for the keys, the speeds and feeds typed are
// cut with; those the table gave for other keys never are, and with nothing
// typed the estimate says so.
TEST(CuttingEstimate, WhereTheTableHasNoLeafTheTypedDataAreUsed)
{
    // Slot Milling looks nothing up and has no corrections: the typed data
    // give S = 1000 v / (pi D), written in whole turns, and F = z f S.
    TEstimateInput slot = FaceMillingGrayIron();
    slot.Keys.Kind = TMachiningKind::SlotMilling;
    slot.ToolDiameter = 10;
    slot.ToolTeeth = 4;
    slot.Data = Typed(62.83, 0.05, 100, 0.03);
    TEstimate e = ConditionEstimation(slot, Iso());
    ASSERT_TRUE(e.Ok) << e.Message;
    EXPECT_EQ(e.S, 1999);   // 1999.94 rpm
    EXPECT_NEAR(e.FeedRate, 4 * 0.05 * 1999, 1e-9);
    EXPECT_EQ(e.Command, "M3 S1999. F399.8 ");
    EXPECT_TRUE(testsupport::Rs274Accepts("G21 G90 G17\nT1 M6\n" + e.Command + "\nG1 X10.\nM5\nM2\n"));

    // Titanium has no data: speeds and feeds typed for it are what is cut with.
    TEstimateInput titanium;
    titanium.Keys = {TMachiningKind::EndMilling, 15, 0, 7, 3};
    titanium.ToolDiameter = 10;
    titanium.ToolTeeth = 4;
    titanium.CutWidth = 2;
    titanium.CutDepth = 1;
    titanium.Data = Typed(30, 0.05, 60, 0.03);
    titanium = Machine(titanium);
    e = ConditionEstimation(titanium, Iso());
    ASSERT_TRUE(e.Ok) << e.Message;
    EXPECT_DOUBLE_EQ(e.Data.OptCuttingSpeed, 30);
    ASSERT_LT(e.SpindleSpeed, titanium.MaxSpindleSpeed);
    titanium.Data.OptCuttingSpeed = 15;
    titanium.Data.AvgCuttingSpeed = 30;   // the same ratio: the same corrections
    const TEstimate half = ConditionEstimation(titanium, Iso());
    ASSERT_TRUE(half.Ok) << half.Message;
    EXPECT_NEAR(half.SpindleSpeed, e.SpindleSpeed / 2, 1e-6);

    // Where the table has a leaf, it replaces what was typed.
    TEstimateInput typed = FaceMillingGrayIron();
    typed.Data = Typed(1, 1, 1, 1);
    e = ConditionEstimation(typed, Iso());
    ASSERT_TRUE(e.Ok);
    EXPECT_EQ(e.Command, "M3 S2185. F7556.79 ");

    // The data of the gray iron estimate, the table's, are not cut with for
    // Titanium nor for Slot Milling; nor is nothing at all: no command, and why.
    const std::string why = "The table holds no cutting data for this material and operation. "
                            "The optimal speed and feed can be typed on the Machining step.";
    for (TMachiningKind kind : {TMachiningKind::SlotMilling, TMachiningKind::EndMilling}) {
        for (const TCuttingData& data : {e.Data, TCuttingData{}}) {
            TEstimateInput none = titanium;
            none.Keys.Kind = kind;
            none.Data = data;
            const TEstimate refused = ConditionEstimation(none, Iso());
            EXPECT_FALSE(refused.Ok);
            EXPECT_EQ(refused.Message, why);
            EXPECT_TRUE(refused.Command.empty());
        }
    }
    // A typed speed without a feed is not enough either.
    TEstimateInput speedOnly = titanium;
    speedOnly.Data = e.Data;
    speedOnly.Data.OptCuttingSpeed = 30;
    speedOnly.Data.Typed.OptCuttingSpeed = true;
    EXPECT_EQ(ConditionEstimation(speedOnly, Iso()).Message, why);
}

// Without a diameter above 0 there is no spindle speed, and no earlier
// estimate stands in for one: no command, and why.
TEST(CuttingEstimate, WithoutADiameterAboveZeroThereIsNoEstimate)
{
    TEstimateInput in = FaceMillingGrayIron();
    ASSERT_TRUE(ConditionEstimation(in, Iso()).Ok);
    for (double diameter : {0.0, -50.0, std::nan("")}) {
        SCOPED_TRACE(diameter);
        in.ToolDiameter = diameter;
        const TEstimate e = ConditionEstimation(in, Iso());
        EXPECT_FALSE(e.Ok);
        EXPECT_EQ(e.Message, "The tool diameter must be greater than 0.");
        EXPECT_TRUE(e.Command.empty());
        EXPECT_EQ(e.S, 0);
        EXPECT_EQ(e.FeedRate, 0);
    }
    // Any diameter above 0 gives one, a tiny one at the machine's limits.
    in.ToolDiameter = 0.001;
    EXPECT_TRUE(ConditionEstimation(in, Iso()).Ok);
}

namespace {

// End milling of wrought aluminium, cut 0.25 of the diameter wide and 0.05
// deep, on a machine of 8000 rpm and 10000 mm/min: the data's speed turns
// a small tool far faster than the machine can.
TEstimateInput EndMillingAluminium(double diameter, int teeth, int toolMaterial)
{
    TEstimateInput in;
    in.Keys = {TMachiningKind::EndMilling, 0, 0, 7, toolMaterial};
    in.ToolDiameter = diameter;
    in.ToolTeeth = teeth;
    in.CutWidth = 0.25 * diameter;
    in.CutDepth = 0.05 * diameter;
    in.FeedPerTooth = 0.38;
    return Machine(in);
}

} // namespace

// The feed follows the spindle speed written: where the machine cannot turn
// the tool as fast as the data would, each tooth still takes the data's
// chip at the speed it does turn at, and the machine's feed limit comes
// after. A speed that is not one whole turn a minute gives no command.
TEST(CuttingEstimate, TheFeedFollowsTheSpindleSpeedWritten)
{
    struct Row {
        const char* what;
        TEstimateInput in;
        int s;
        double f;   // as written
        bool chipOfTheData;
    };
    TEstimateInput feedCapped = EndMillingAluminium(6, 3, 3);
    feedCapped.MaxFeedrate = 5000;
    TEstimateInput inches = EndMillingAluminium(6 / 25.4, 3, 3);
    inches.Units = TUnitSystem::Inches;
    inches.FeedPerTooth = 0.015;
    inches.MaxFeedrate = 10000 / 25.4;
    inches.SpindlePower = 11 * UnitFactors(TUnitSystem::Inches).Power;
    const Row rows[] = {
        // 0.381 mm a tooth at 8000 rpm.
        {"6 mm, three teeth, spindle capped", EndMillingAluminium(6, 3, 3), 8000, 3 * 0.381 * 8000, true},
        {"3 mm, two teeth, spindle capped", EndMillingAluminium(3, 2, 2), 8000, 2 * 0.381 * 8000, true},
        {"spindle capped, then the feed", feedCapped, 8000, 5000, false},
        {"inches, spindle capped", inches, 8000, 3 * 0.015 * 8000, true},
        // 3424.47 rpm: the feed of 3424.
        {"below the machine's speed", DrillingTenMillimetres(), 3424, 2696.058, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const TEstimate e = ConditionEstimation(row.in, Iso());
        ASSERT_TRUE(e.Ok) << e.Message;
        EXPECT_EQ(e.S, row.s);
        EXPECT_EQ(Word(e.Command, 'S'), row.s) << e.Command;
        EXPECT_NEAR(Word(e.Command, 'F'), row.f, 0.0005) << e.Command;
        const int teeth = row.in.Keys.Kind == TMachiningKind::Drilling ? 1 : row.in.ToolTeeth;
        if (row.chipOfTheData) {
            EXPECT_NEAR(e.FeedRate / (teeth * e.S), e.Data.OptFeed, 1e-12);
        }
        EXPECT_LE(e.FeedRate, row.in.MaxFeedrate);
    }

    // 0.3 rpm: no spindle speed to write, and no feed for a tool standing still.
    TEstimateInput crawling = FaceMillingGrayIron();
    crawling.Keys.Kind = TMachiningKind::SlotMilling;
    crawling.ToolDiameter = 10;
    crawling.Data = Typed(0.01, 0.05, 0.02, 0.03);
    const TEstimate e = ConditionEstimation(crawling, Iso());
    EXPECT_FALSE(e.Ok) << e.Command;
    EXPECT_EQ(e.Message, "The cutting conditions cannot be estimated from these values.");
    EXPECT_TRUE(e.Command.empty());
}
