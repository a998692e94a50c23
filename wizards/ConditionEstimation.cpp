#include "wizards/ConditionEstimation.h"

#include "langdef/LangDefFile.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace wizards {

namespace {

constexpr const char* kNoDiameter = "The tool diameter must be greater than 0.";
constexpr const char* kNotEstimated = "The cutting conditions cannot be estimated from these values.";
constexpr const char* kNoCuttingData = "The table holds no cutting data for this material and operation. The optimal "
                                       "speed and feed can be typed on the Machining step.";

TEstimate Refuse(TEstimate estimate, std::string message)
{
    estimate.Ok = false;
    estimate.Message = std::move(message);
    return estimate;
}

} // namespace

double FeedPowerFactor(double optFeed, TUnitSystem units)
{
    struct TRow {
        double Mm, In, C;
    };
    static constexpr std::array<TRow, 25> rows{{
        {0.02, 0.001, 1.7},  {0.05, 0.002, 1.4},  {0.07, 0.003, 1.3},  {0.1, 0.004, 1.25},  {0.12, 0.005, 1.2},
        {0.15, 0.006, 1.15}, {0.18, 0.007, 1.11}, {0.2, 0.008, 1.08},  {0.22, 0.009, 1.06}, {0.25, 0.01, 1.04},
        {0.28, 0.011, 1.01}, {0.3, 0.012, 1.0},   {0.33, 0.013, 0.98}, {0.35, 0.014, 0.97}, {0.38, 0.015, 0.95},
        {0.4, 0.016, 0.94},  {0.45, 0.018, 0.92}, {0.5, 0.02, 0.9},    {0.55, 0.022, 0.88}, {0.6, 0.025, 0.87},
        {0.7, 0.028, 0.84},  {0.75, 0.03, 0.83},  {0.8, 0.032, 0.82},  {0.9, 0.035, 0.8},   {1.0, 0.04, 0.78},
    }};
    for (const TRow& row : rows)
        if (optFeed <= (units == TUnitSystem::Inches ? row.In : row.Mm)) return row.C;
    return 0.72;
}

std::string CuttingCommand(const TLangDefFile& lang, TSpindle spindle, int s, double feedRate)
{
    const auto& elements = lang.PostProcessor.Elements;
    const TPostProcElement& spindleEntry =
        elements[spindle == TSpindle::Off ? bfSpindleOff : (spindle == TSpindle::CW ? bfSpindleCW : bfSpindleCCW)];
    std::string command = spindleEntry.Code;
    if (spindle != TSpindle::Off) {
        if (lang.AddSpaces) command += ' ';
        if (!spindleEntry.Addresses.empty())
            command += spindleEntry.Addresses.front().Letter + lang.FormatNumber(static_cast<double>(s));
    }
    if (lang.AddSpaces) command += ' ';
    for (const TPostProcAddressMatch& address : elements[bfLinearInterpolation].Addresses) {
        if (address.Function != 6) continue;   // the feed rate
        command += address.Letter + lang.FormatNumber(feedRate);
        if (lang.AddSpaces) command += ' ';
        break;
    }
    return command;
}

TEstimate ConditionEstimation(const TEstimateInput& in, const TLangDefFile& lang)
{
    TEstimate out;
    out.Data = in.Data;
    const bool inches = in.Units == TUnitSystem::Inches;
    const TLookupResult lookup = SelectCuttingData(in.Keys, true, UnitFactors(in.Units), out.Data);
    if (lookup.Outcome == TLookup::Refused) return Refuse(out, lookup.Message);
    // Neither the table nor the user gave a speed and a feed to start from.
    if (out.Data.OptCuttingSpeed == 0 || out.Data.OptFeed == 0) return Refuse(out, kNoCuttingData);
    // Without a diameter there is no spindle speed to compute, and an earlier
    // estimate's, for another tool or material, is no estimate of this cut.
    if (!(in.ToolDiameter > 0)) return Refuse(out, kNoDiameter);
    if (in.MaxFeedrate <= 0 || in.MaxSpindleSpeed <= 0 || in.SpindlePower <= 0)
        return Refuse(out, "The machine's feed rate, spindle speed and spindle power must be greater than 0.");
    const TMachiningKind kind = in.Keys.Kind;

    TCorrectionInput corrections;
    corrections.Kind = kind;
    corrections.Units = in.Units;
    corrections.CutWidth = in.CutWidth;
    corrections.CutDepth = in.CutDepth;
    corrections.ToolDiameter = in.ToolDiameter;
    corrections.FeedPerTooth = in.FeedPerTooth;
    corrections.OptFeed = out.Data.OptFeed;
    corrections.OptCuttingSpeed = out.Data.OptCuttingSpeed;
    corrections.AvgCuttingSpeed = out.Data.AvgCuttingSpeed;
    corrections.ToolLife = in.ToolLife;
    ComputeCorrections(corrections, out.Corrections);
    const TCorrections& c = out.Corrections;
    const double cuttingSpeed =
        out.Data.OptCuttingSpeed * c.SpeedCorrectionA * c.DepthCorrection * c.LifeCorrection * c.FeedRatioCorrection;

    const double pi = std::numbers::pi;
    const int teeth = c.PerRevolution ? 1 : in.ToolTeeth;
    if (teeth <= 0) return Refuse(out, "The number of teeth must be greater than 0.");
    double spindle = (inches ? 12.0 : 1000.0) * cuttingSpeed / (pi * in.ToolDiameter);
    // The machine's spindle limit comes first, and the feed follows the
    // speed written (whole turns a minute): each tooth takes the chip the
    // data give, never the larger one a feed made for a speed the spindle
    // does not turn at would give it.
    if (spindle > in.MaxSpindleSpeed) spindle = in.MaxSpindleSpeed;
    if (!(spindle >= 1 && spindle < 1e9)) return Refuse(out, kNotEstimated);
    const int s = static_cast<int>(spindle);
    double feed = teeth * out.Data.OptFeed * s;

    const bool milling = kind == TMachiningKind::EndMilling || kind == TMachiningKind::FaceMilling;
    const auto removalRate = [&](double feedRate) {
        if (milling) return feedRate * in.CutDepth * in.CutWidth / (inches ? 1.0 : 60000.0);
        return 0.25 * feedRate * pi * in.ToolDiameter * in.ToolDiameter / 60000.0 / (inches ? 60.0 : 1.0);
    };
    out.Efficiency = in.Efficiency > 0 ? in.Efficiency : 0.8;

    // Only the milling kinds have a unit power; the power limit scales the feed.
    if (milling) {
        const double power = FeedPowerFactor(out.Data.OptFeed, in.Units) * removalRate(feed) * out.Data.UnitPower *
                             (in.Dull ? 1.2 : 1.0) / out.Efficiency;
        if (power > in.SpindlePower) feed *= in.SpindlePower / power;
    }
    if (feed > in.MaxFeedrate) feed = in.MaxFeedrate;
    if (!std::isfinite(feed) || feed <= 0) return Refuse(out, kNotEstimated);

    out.SpindleSpeed = spindle;
    out.FeedRate = feed;
    // The metal the cut removes at the feed the command gives, after the
    // power limit and the machine's feed cap.
    out.RemovalRate = removalRate(feed);
    out.S = s;
    out.Command = CuttingCommand(lang, in.Spindle, out.S, feed);
    out.Ok = true;
    return out;
}

std::string FixedText(double value, int precision, int digits)
{
    if (!std::isfinite(value)) return "0";
    const double magnitude = std::fabs(value);
    // Digits before the point; below 1 the significant digits start after it.
    const int whole = magnitude > 0 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 1;
    char text[64];
    if (whole > precision) {
        std::snprintf(text, sizeof text, "%.*E", precision - 1, value);
        return text;
    }
    // Round to the significant digits first, then show the decimals asked for.
    const int kept = std::max(0, precision - whole);
    const double scale = std::pow(10.0, kept);
    const double rounded = std::round(value * scale) / scale;
    std::snprintf(text, sizeof text, "%.*f", digits, rounded);
    return text;
}

} // namespace wizards
