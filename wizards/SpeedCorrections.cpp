#include "wizards/SpeedCorrections.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace wizards {

double LinInterp(double y1, double y2, double x1, double x2, double x)
{
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

namespace {

template <std::size_t N>
using Row = std::array<double, N>;

// A piecewise-linear curve: segment i runs from Start[i] at X[i] to End[i] at
// X[i + 1]; Below and Above hold outside. Most curves are continuous (Start
// and End from one list of values); a few printed curves are not.
template <std::size_t N>
struct TCurve {
    Row<N> X;
    Row<N - 1> Start;
    Row<N - 1> End;
    double Below;
    double Above;

    double operator()(double x) const
    {
        if (x < X[0]) return Below;
        for (std::size_t i = 0; i + 1 < N; ++i)
            if (x < X[i + 1]) return LinInterp(Start[i], End[i], X[i], X[i + 1], x);
        return Above;
    }
};

template <std::size_t N>
TCurve<N> Continuous(const Row<N>& x, const Row<N>& y)
{
    TCurve<N> curve{x, {}, {}, y.front(), y.back()};
    for (std::size_t i = 0; i + 1 < N; ++i) {
        curve.Start[i] = y[i];
        curve.End[i] = y[i + 1];
    }
    return curve;
}

const Row<5> kDepthMm{1, 2.4, 5.1, 10.2, 25.4};
const Row<5> kDepthIn{0.04, 0.1, 0.2, 0.4, 1};
const Row<9> kSizeMm{2, 4, 6, 10, 15, 25, 50, 75, 100};
const Row<9> kSizeIn{0.08, 0.15, 0.25, 0.4, 0.6, 1, 2, 3, 4};

const Row<5>& DepthBreaks(TUnitSystem u) { return u == TUnitSystem::Inches ? kDepthIn : kDepthMm; }
const Row<9>& SizeBreaks(TUnitSystem u) { return u == TUnitSystem::Inches ? kSizeIn : kSizeMm; }

// Life: first value for r up to 0.5, middle below 0.75, last from 0.75 on.
double LifeValue(int toolLife, double r, const Row<3>& at15, const Row<3>& at90, const Row<3>& at180)
{
    const std::size_t pick = r <= 0.5 ? 0 : (r < 0.75 ? 1 : 2);
    switch (toolLife) {
    case 15: return at15[pick];
    case 90: return at90[pick];
    case 180: return at180[pick];
    default: return 1.0;
    }
}

double Ratio(double a, double b) { return b != 0 ? a / b : 0.0; }

// End Milling's speed factors for radial engagement, by the ratio R of the
// average to the optimal cutting speed (rows, R = 1.25, 1.5, 2, 2.5, 3, 4)
// and the radial engagement w (columns, kRadialBreaks), at the top and at
// the bottom of the feed band. The figures are those of Machinery's Handbook
// (Industrial Press), table "End, Slit, and Side Milling Speed Adjustment
// Factors for Radial Depth of Cut", read from w = 0.02 to a full slot. Its
// bottom row at R = 1.25 and w = 0.2 reads 1.40 in print and is kept so.
const Row<6> kRadialSpeedRatios{1.25, 1.5, 2, 2.5, 3, 4};
const Row<10> kRadialBreaks{0.02, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.75, 1};
using TRadialTable = std::array<Row<10>, 6>;
const TRadialTable kSpeedAtFeedTop{{
    {0.38, 0.68, 0.92, 1.14, 1.20, 1.25, 1.25, 1.23, 1.15, 1.00},
    {0.71, 1.12, 1.39, 1.56, 1.57, 1.55, 1.50, 1.40, 1.24, 1.00},
    {1.93, 2.50, 2.68, 2.57, 2.28, 2.17, 2.00, 1.73, 1.46, 1.00},
    {4.19, 4.66, 4.46, 3.78, 3.05, 2.83, 2.50, 2.04, 1.54, 1.00},
    {7.90, 7.75, 6.77, 5.19, 3.86, 3.51, 3.00, 2.34, 1.66, 1.00},
    {21.5, 17.3, 13.1, 8.56, 5.62, 4.94, 4.00, 2.89, 1.87, 1.00},
}};
const TRadialTable kSpeedAtFeedBottom{{
    {0.38, 0.68, 0.92, 1.40, 1.23, 1.25, 1.20, 1.24, 1.24, 1.18},
    {0.70, 1.12, 1.29, 1.56, 1.57, 1.55, 1.58, 1.56, 1.48, 1.30},
    {1.38, 2.08, 2.50, 2.68, 2.64, 2.55, 2.44, 2.23, 1.93, 1.50},
    {3.37, 4.36, 4.66, 4.43, 4.06, 3.72, 3.42, 2.95, 2.38, 1.69},
    {7.01, 8.00, 7.76, 6.37, 5.76, 5.08, 4.51, 3.71, 2.81, 1.85},
    {22.2, 20.8, 17.4, 11.8, 10.0, 8.30, 6.96, 5.32, 3.68, 2.15},
}};

// The factor at (w, R): up to w = 0.02 a curve over R alone, constant
// outside it; beyond, each R row is read at w (a cut wider than the tool as
// a full slot), then the value is taken over R: the first row up to
// R = 1.25, the segment from 3 to 4 from R = 3 on, continued beyond 4.
double RadialSpeedFactor(const TRadialTable& table, double w, double R)
{
    Row<6> atW{};
    for (std::size_t i = 0; i < table.size(); ++i) atW[i] = Continuous(kRadialBreaks, table[i])(w);
    if (w <= kRadialBreaks[0]) return Continuous(kRadialSpeedRatios, atW)(R);
    if (R <= kRadialSpeedRatios[0]) return atW[0];
    if (R >= kRadialSpeedRatios[4]) return LinInterp(atW[4], atW[5], kRadialSpeedRatios[4], kRadialSpeedRatios[5], R);
    return Continuous(kRadialSpeedRatios, atW)(R);
}

void EndMilling(const TCorrectionInput& in, TCorrections& out)
{
    const Row<7> wBreaks{0.02, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5};
    const double w = Ratio(in.CutWidth, in.ToolDiameter);
    const double kHi = Continuous(wBreaks, Row<7>{4.5, 2.9, 2.05, 1.5, 1.35, 1.1, 1.0})(w);
    const double kLo = Continuous(wBreaks, Row<7>{3.1, 2.0, 1.44, 1.05, 0.88, 0.77, 0.7})(w);

    // Speed at the top and the bottom of the feed band, by R and w. Up to
    // w = 0.02 by R alone; above it over w at each R, then over R.
    const double R = Ratio(in.AvgCuttingSpeed, in.OptCuttingSpeed);
    const double yHi = RadialSpeedFactor(kSpeedAtFeedTop, w, R);
    const double yLo = RadialSpeedFactor(kSpeedAtFeedBottom, w, R);

    const double low = kLo * in.OptFeed;
    const double high = kHi * in.OptFeed;
    out.WorkFeedPerTooth = std::clamp(in.FeedPerTooth, std::min(low, high), std::max(low, high));
    out.SpeedCorrectionA = high != low ? yLo + (out.WorkFeedPerTooth - low) * (yHi - yLo) / (high - low) : yHi;

    out.LifeCorrection =
        LifeValue(in.ToolLife, Ratio(in.FeedPerTooth, in.OptFeed), {1.1, 1.23, 1.35}, {0.94, 0.89, 0.83},
                  {0.69, 0.69, 0.69});
    const int column = FeedColumn(Ratio(out.WorkFeedPerTooth, high));
    const Row<10> feedRatio{1, 1.27, 1.63, 2.15, 2.89, 4, 5.7, 8.56, 17.6, 20.8};
    out.FeedRatioCorrection = feedRatio[static_cast<std::size_t>(column)];

    const Row<5>& x = DepthBreaks(in.Units);
    const std::array<Row<5>, 10> depth{{{1.44, 1.29, 1.0, 0.94, 0.91},
                                        {1.4, 1.26, 1.0, 0.94, 0.91},
                                        {1.35, 1.24, 1.0, 0.95, 0.92},
                                        {1.31, 1.21, 1.0, 0.95, 0.93},
                                        {1.26, 1.18, 1.0, 0.96, 0.94},
                                        {1.21, 1.14, 1.0, 0.97, 0.94},
                                        {1.13, 1.09, 1.0, 0.97, 0.96},
                                        {1.05, 1.04, 1.0, 0.99, 0.98},
                                        {0.94, 0.97, 1.0, 1.0, 1.06},
                                        {0.78, 0.85, 1.0, 1.0, 1.05}}};
    TCurve<5> curve = Continuous(x, depth[static_cast<std::size_t>(column)]);
    // The printed curves that are not continuous.
    if (column == 2) curve.Start[3] = 0.94;
    if (column == 5) curve.Start[3] = curve.Above = 0.96;
    if (column == 8) curve.Above = 1.0;
    out.DepthCorrection = curve(in.CutDepth);
}

void FaceMilling(const TCorrectionInput& in, TCorrections& out)
{
    const double r = Ratio(in.FeedPerTooth, in.OptFeed);
    const auto column = static_cast<std::size_t>(FeedColumn(r));
    const Row<10> feedRatio{1, 1.1, 1.25, 1.43, 1.66, 2, 2.43, 3.05, 4.03, 5.84};
    out.FeedRatioCorrection = feedRatio[column];
    const std::array<Row<5>, 10> depth{{{1.47, 1.0, 0.9, 0.94, 0.78},
                                        {1.45, 1.0, 0.9, 0.94, 0.78},
                                        {1.4, 1.0, 0.91, 0.94, 0.8},
                                        {1.39, 1.0, 0.91, 0.95, 0.81},
                                        {1.38, 1.0, 0.92, 0.95, 0.81},
                                        {1.37, 1.0, 0.92, 0.95, 0.81},
                                        {1.37, 1.0, 0.92, 0.95, 0.82},
                                        {1.3, 1.0, 0.93, 0.96, 0.84},
                                        {1.24, 1.0, 0.94, 0.96, 0.86},
                                        {1.15, 1.0, 0.96, 0.97, 0.9}}};
    out.DepthCorrection = Continuous(DepthBreaks(in.Units), depth[column])(in.CutDepth);
    const std::array<Row<7>, 10> width{{{5.09, 3.32, 2.43, 1.89, 1.53, 1.0, 0.72},
                                        {4.69, 3.16, 2.24, 1.84, 1.5, 1.0, 0.73},
                                        {3.89, 2.79, 2.15, 1.73, 1.45, 1.0, 0.75},
                                        {3.77, 2.73, 2.12, 1.72, 1.44, 1.0, 0.75},
                                        {3.52, 2.61, 2.05, 1.68, 1.42, 1.0, 0.76},
                                        {3.39, 2.54, 2.02, 1.66, 1.41, 1.0, 0.76},
                                        {2.99, 2.34, 1.9, 1.6, 1.37, 1.0, 0.78},
                                        {2.52, 2.1, 1.76, 1.51, 1.32, 1.0, 0.8},
                                        {1.98, 1.79, 1.58, 1.4, 1.26, 1.0, 0.82},
                                        {1.32, 1.37, 1.31, 1.24, 1.16, 1.0, 0.87}}};
    out.SpeedCorrectionA = Continuous(Row<7>{0.1, 0.2, 0.3, 0.4, 0.5, 0.75, 1}, width[column])(
        Ratio(in.CutWidth, in.ToolDiameter));
    out.LifeCorrection = LifeValue(in.ToolLife, r, {1.69, 1.78, 1.87}, {0.72, 0.70, 0.67}, {0.51, 0.48, 0.45});
}

void Drilling(const TCorrectionInput& in, TCorrections& out)
{
    out.PerRevolution = true;
    const double r = Ratio(in.FeedPerTooth, in.OptFeed);
    const int column = FeedColumn(r);
    const Row<10> feedRatio{1, 1.27, 1.63, 2.15, 2.89, 5, 5.07, 8.56, 17.6, 20.8};
    out.FeedRatioCorrection = feedRatio[static_cast<std::size_t>(column)];
    const std::array<Row<9>, 10> depth{{{0.3, 0.44, 0.56, 0.78, 1.0, 1.32, 1.81, 2.11, 2.29},
                                        {0.32, 0.46, 0.59, 0.79, 1.0, 1.3, 1.72, 1.97, 2.1},
                                        {0.34, 0.48, 0.61, 0.8, 1.0, 1.27, 1.64, 1.89, 1.95},
                                        {0.34, 0.52, 0.64, 0.82, 1.0, 1.25, 1.52, 1.67, 1.73},
                                        {0.42, 0.55, 0.67, 0.84, 1.0, 1.2, 1.46, 1.51, 1.54},
                                        {0.47, 0.6, 0.71, 0.87, 1.0, 1.15, 1.3, 1.34, 1.94},
                                        {0.53, 0.67, 0.77, 0.9, 1.0, 1.1, 1.17, 1.16, 1.12},
                                        {0.53, 0.67, 0.77, 0.9, 1.0, 1.1, 1.17, 1.16, 1.12},
                                        {0.83, 0.92, 0.96, 1.0, 1.0, 0.96, 0.81, 0.73, 0.66},
                                        {1.2, 1.25, 1.21, 1.11, 1.0, 0.84, 0.6, 0.46, 0.38}}};
    const Row<9>& x = SizeBreaks(in.Units);
    TCurve<9> curve = Continuous(x, depth[static_cast<std::size_t>(column)]);
    if (column == 3) curve.Start[0] = 0.38;   // printed so; below the first breakpoint 0.34 holds
    out.DepthCorrection = curve(in.CutDepth);
    out.SpeedCorrectionA =
        Continuous(x, Row<9>{0.3, 0.44, 0.56, 0.78, 1.0, 1.32, 1.81, 2.11, 2.29})(in.ToolDiameter);
    out.LifeCorrection = LifeValue(in.ToolLife, r, {1.11, 1.21, 1.3}, {0.93, 0.89, 0.85}, {0.87, 0.8, 0.72});
}

} // namespace

int FeedColumn(double q)
{
    int column = 0;
    for (double bound = 0.9; column < 9 && q <= bound + 1e-12; bound -= 0.1) ++column;
    return column;
}

bool ComputeCorrections(const TCorrectionInput& in, TCorrections& out)
{
    switch (in.Kind) {
    case TMachiningKind::EndMilling: EndMilling(in, out); return true;
    case TMachiningKind::FaceMilling: FaceMilling(in, out); return true;
    case TMachiningKind::Reaming:
    case TMachiningKind::Drilling:
    case TMachiningKind::Tapping: Drilling(in, out); return true;
    default: return false;
    }
}

} // namespace wizards
