#include "wizards/SpeedCorrections.h"

#include <gtest/gtest.h>

using namespace wizards;

namespace {

TCorrections Correct(TCorrectionInput in)
{
    TCorrections out;
    EXPECT_TRUE(ComputeCorrections(in, out));
    return out;
}

} // namespace

TEST(SpeedCorrections, FeedColumnsAndInterpolation)
{
    EXPECT_EQ(FeedColumn(1.5), 0);
    EXPECT_EQ(FeedColumn(0.95), 0);
    EXPECT_EQ(FeedColumn(0.9), 1);
    EXPECT_EQ(FeedColumn(0.55), 4);
    EXPECT_EQ(FeedColumn(0.1), 9);
    EXPECT_EQ(FeedColumn(0), 9);
    EXPECT_DOUBLE_EQ(LinInterp(1, 3, 0, 2, 1), 2);
    EXPECT_DOUBLE_EQ(LinInterp(1, 3, 0, 2, 4), 5);   // extrapolates
}

TEST(SpeedCorrections, DrillingKinds)
{
    TCorrectionInput in;
    in.Kind = TMachiningKind::Drilling;
    in.OptFeed = 0.8;
    in.FeedPerTooth = 0.8;   // column 0
    in.CutDepth = 20;
    in.ToolDiameter = 12;
    const TCorrections c = Correct(in);
    EXPECT_NEAR(c.DepthCorrection, 1.16, 1e-9);
    EXPECT_NEAR(c.SpeedCorrectionA, 0.868, 1e-9);
    EXPECT_TRUE(c.PerRevolution);
    // Above 100 mm the last breakpoint's value holds.
    in.ToolDiameter = 150;
    EXPECT_NEAR(Correct(in).SpeedCorrectionA, 2.29, 1e-9);
    // Column 3 starts its first segment at 0.38, below it 0.34 holds.
    in.FeedPerTooth = 0.8 * 0.65;
    in.CutDepth = 2;
    EXPECT_NEAR(Correct(in).DepthCorrection, 0.38, 1e-9);
    in.CutDepth = 1;
    EXPECT_NEAR(Correct(in).DepthCorrection, 0.34, 1e-9);
}

TEST(SpeedCorrections, FaceMilling)
{
    TCorrectionInput in;
    in.Kind = TMachiningKind::FaceMilling;
    in.OptFeed = 1;
    in.FeedPerTooth = 0;   // not edited: column 9
    in.ToolDiameter = 40;
    in.CutWidth = 30;      // w = 0.75
    in.CutDepth = 2.4;
    TCorrections c = Correct(in);
    EXPECT_NEAR(c.SpeedCorrectionA, 1.0, 1e-9);
    EXPECT_NEAR(c.FeedRatioCorrection, 5.84, 1e-9);
    EXPECT_NEAR(c.DepthCorrection, 1.0, 1e-9);
    in.CutWidth = 60;      // wider than the tool: the last breakpoint's value
    EXPECT_NEAR(Correct(in).SpeedCorrectionA, 0.87, 1e-9);
    in.ToolLife = 15;
    in.FeedPerTooth = 0.6;
    EXPECT_NEAR(Correct(in).LifeCorrection, 1.78, 1e-9);
}

TEST(SpeedCorrections, EndMillingFeedBand)
{
    TCorrectionInput in;
    in.Kind = TMachiningKind::EndMilling;
    in.OptFeed = 0.1;
    in.OptCuttingSpeed = 100;
    in.AvgCuttingSpeed = 200;   // R = 2
    in.ToolDiameter = 10;
    in.CutWidth = 0.2;          // w = 0.02: kHi 4.5, kLo 3.1, yHi 1.93, yLo 1.38
    in.CutDepth = 5.1;
    in.FeedPerTooth = 1.0;      // above the band
    TCorrections c = Correct(in);
    EXPECT_NEAR(c.WorkFeedPerTooth, 0.45, 1e-9);
    EXPECT_NEAR(c.SpeedCorrectionA, 1.93, 1e-9);
    EXPECT_NEAR(c.FeedRatioCorrection, 1, 1e-9);
    in.FeedPerTooth = 0;        // lifted to the band's bottom
    c = Correct(in);
    EXPECT_NEAR(c.WorkFeedPerTooth, 0.31, 1e-9);
    EXPECT_NEAR(c.SpeedCorrectionA, 1.38, 1e-9);
    // Slot Milling computes nothing.
    in.Kind = TMachiningKind::SlotMilling;
    TCorrections none;
    EXPECT_FALSE(ComputeCorrections(in, none));
}

// Above w = 0.05 the speed factors follow the handbook's figures cell by
// cell, not the values at 0.05: at the band's top (a wished feed above it)
// the correction is yHi, at its bottom (no wished feed) yLo.
TEST(SpeedCorrections, EndMillingSpeedOverTheWholeRadialEngagement)
{
    struct Case {
        double w, R, yHi, yLo;
    };
    const Case cases[] = {
        {0.05, 2, 2.50, 2.08},        // where the cells meet
        {0.1, 2, 2.68, 2.50},
        {0.15, 2, 2.625, 2.59},       // halfway between 0.1 and 0.2
        {0.2, 1.25, 1.14, 1.40},      // the bottom figure as printed
        {0.3, 1.0, 1.20, 1.23},       // below R = 1.25 the first row holds
        {0.5, 1.25, 1.25, 1.20},
        {0.75, 1.75, 1.35, 1.705},    // halfway between R = 1.5 and 2
        {1.0, 4, 1.00, 2.15},         // a full slot
        {1.5, 4, 1.00, 2.15},         // wider than the tool: as a full slot
        {0.5, 5, 5.00, 9.41},         // beyond R = 4 the segment from 3 goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "w " << c.w << ", R " << c.R);
        TCorrectionInput in;
        in.Kind = TMachiningKind::EndMilling;
        in.OptFeed = 0.1;
        in.OptCuttingSpeed = 100;
        in.AvgCuttingSpeed = 100 * c.R;
        in.ToolDiameter = 10;
        in.CutWidth = 10 * c.w;
        in.CutDepth = 5.1;
        in.FeedPerTooth = 10;   // above the band
        EXPECT_NEAR(Correct(in).SpeedCorrectionA, c.yHi, 1e-9);
        in.FeedPerTooth = 0;    // below it
        EXPECT_NEAR(Correct(in).SpeedCorrectionA, c.yLo, 1e-9);
    }
}
