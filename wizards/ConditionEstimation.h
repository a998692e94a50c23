#pragma once
// The cutting wizard's estimate: from the machinability data, the speed
// corrections and the machine's limits, the spindle speed and the feed rate,
// checked against the spindle power, and the NC command that sets them in
// the dialect of a language definition.
#include "wizards/MachinabilityData.h"
#include "wizards/SpeedCorrections.h"

#include <string>

class TLangDefFile;

namespace wizards {

enum class TSpindle { Off = 0, CW = 1, CCW = 2 };

struct TEstimateInput {
    TUnitSystem Units = TUnitSystem::Millimeters;
    TCuttingKeys Keys;
    // The cutting data as they stand: looked up earlier or typed. The
    // estimate's look-up replaces them where the table has a leaf and keeps
    // only the typed ones where it has none.
    TCuttingData Data;
    double ToolDiameter = 0;
    int ToolTeeth = 0;
    int ToolLife = 45;
    bool Dull = false;
    double CutWidth = 0, CutDepth = 0, FeedPerTooth = 0;
    double MaxFeedrate = 0, MaxSpindleSpeed = 0, SpindlePower = 0, Efficiency = 0;
    TSpindle Spindle = TSpindle::CW;
};

struct TEstimate {
    bool Ok = false;
    // Why there is no command.
    std::string Message;
    TCuttingData Data;        // the data after the look-up
    TCorrections Corrections;
    double SpindleSpeed = 0;  // rpm, after the machine's limit
    double FeedRate = 0;      // mm/min or in/min, for the speed written
    // At the feed commanded: cm^3/s, or in^3/min (milling) and in^3/s (drilling kinds).
    double RemovalRate = 0;
    double Efficiency = 0;    // 0.8 where none was given
    int S = 0;                // the spindle speed written, truncated
    std::string Command;
};

// The whole estimate. Where the table has no leaf for the keys (Slot Milling
// never has one) the typed speeds and feeds are used; Slot Milling has no
// corrections and cuts at the optimal speed. No optimal speed or feed, a
// refused look-up, no diameter above 0, no teeth or a machine without limits
// give no command and say why.
TEstimate ConditionEstimation(const TEstimateInput& in, const TLangDefFile& lang);

// "M03 S1200. F240. ": spindle word, S word, feed word, as the language writes them.
std::string CuttingCommand(const TLangDefFile& lang, TSpindle spindle, int s, double feedRate);

// The feed factor C of the power demand, by the optimal feed per tooth.
double FeedPowerFactor(double optFeed, TUnitSystem units);

// A number as the report writes it: rounded to precision significant digits
// and written with digits decimals; exponent form when it has more whole digits.
std::string FixedText(double value, int precision, int digits);

} // namespace wizards
