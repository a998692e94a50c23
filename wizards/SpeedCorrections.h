#pragma once
// The four corrections by which the cutting wizard multiplies the tabulated
// optimal cutting speed: for the cut's radial engagement, its depth, the tool
// life and the ratio of the wished to the optimal feed per tooth. Every curve
// is piecewise linear; below its first breakpoint it keeps the first value and
// above its last the last one (a cut wider than the tool or a drill above
// 100 mm takes the value of the last breakpoint).
#include "wizards/CuttingUnits.h"

namespace wizards {

// y1 + (x - x1)(y2 - y1)/(x2 - x1); it extrapolates outside [x1, x2].
double LinInterp(double y1, double y2, double x1, double x2, double x);

struct TCorrectionInput {
    TMachiningKind Kind = TMachiningKind::EndMilling;
    TUnitSystem Units = TUnitSystem::Millimeters;
    double CutWidth = 0, CutDepth = 0, ToolDiameter = 0;
    double FeedPerTooth = 0;   // wished, per tooth
    double OptFeed = 0, OptCuttingSpeed = 0, AvgCuttingSpeed = 0;
    int ToolLife = 45;         // minutes: 15, 45, 90 or 180
};

struct TCorrections {
    double SpeedCorrectionA = 1, DepthCorrection = 1, LifeCorrection = 1, FeedRatioCorrection = 1;
    double WorkFeedPerTooth = 0;   // End Milling: the wished feed clamped into its band
    bool PerRevolution = false;    // the drilling kinds feed per revolution (one tooth)
};

// The corrections for the kind into out; false for Slot Milling, which computes
// none (out keeps what an earlier estimate left).
bool ComputeCorrections(const TCorrectionInput& in, TCorrections& out);

// The feed column of a ratio q: 0 above 0.9, 1 for (0.8, 0.9] ... 9 for 0.1 and below.
int FeedColumn(double q);

} // namespace wizards
