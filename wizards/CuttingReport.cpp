/*
 * Turns the wizard's inputs and its estimate into the text of a fourteen-row report. Each fill
 * function writes only its own block of a shared array, so they can run in any order and one block
 * can be refreshed while the others stay. Row numbers are the positions in the caption list, so
 * captions and fill functions must change together. Numbers are expected in the unit system passed
 * in, and the rounding is left to FixedText.
 */
#include "wizards/CuttingReport.h"

#include <cstdio>
#include <numbers>

namespace wizards {

namespace {

bool Inches(TUnitSystem units) { return units == TUnitSystem::Inches; }

} // namespace

const std::array<const char*, ReportRowCount>& ReportCaptions()
{
    static constexpr std::array<const char*, ReportRowCount> captions{
        "Measurement units", "Workpiece material",    "Optimal cutting speed", "Optimal cutting feed",
        "Tool type",         "Tool material",         "Tool diameter",         "Number of teeth",
        "Maximal feed rate", "Maximal spindle speed", "Machine efficiency",    "Spindle power",
        "Cutting speed",     "Rate of metal removal"};
    return captions;
}

void FillHardnessRows(TReportValues& rows, TUnitSystem units, int material, const TCuttingData& data)
{
    rows[0] = Inches(units) ? "Inches" : "Millimeters";
    rows[1] = MaterialReportName(material);
    rows[2] = FixedText(data.OptCuttingSpeed, 3, 3) + (Inches(units) ? " ft/min" : " m/min");
    rows[3] = FixedText(data.OptFeed, 3, 3) + (Inches(units) ? " in/tooth" : " mm/tooth");
}

void FillToolRows(TReportValues& rows, TUnitSystem units, int toolType, int toolMaterial, double diameter, int teeth)
{
    static constexpr const char* types[] = {"Drill", "Center Drill", "Tap",      "Reamer",
                                            "Bore",  "Face Mill",    "End Mill", "Chamfer"};
    static constexpr const char* materials[] = {"Polycristalline Diamond", "High Speed Steel",
                                                "Indexable Insert Uncoated Carbide",
                                                "Indexable Insert Coated Carbide", "Ceramic"};
    // Tool types count from 1 and tool materials from 0: type 7 reads types[6], "End Mill". A
    // number outside the list gives an empty text instead of reading past the array.
    rows[4] = toolType >= 1 && toolType <= 8 ? types[toolType - 1] : "";
    rows[5] = toolMaterial >= 0 && toolMaterial <= 4 ? materials[toolMaterial] : "";
    // Three significant digits in millimetres; in inches the Tool step's text,
    // to the thousandth.
    rows[6] = Inches(units) ? LengthText(diameter, units) : FixedText(diameter, 3, LengthDecimals(units));
    // Types 6 and 7 are the face mill and the end mill.
    rows[7] = toolType == 6 || toolType == 7 ? std::to_string(teeth) : "N/A";
}

void FillMachineRows(TReportValues& rows, TUnitSystem units, double maxFeedrate, double maxSpindleSpeed,
                     double efficiency, double spindlePower)
{
    rows[8] = FixedText(maxFeedrate, 5, 0) + (Inches(units) ? " in/min" : " mm/min");
    rows[9] = FixedText(maxSpindleSpeed, 5, 0) + " rpm";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", efficiency);
    rows[10] = text;
    // An inch machine's power is in hp, so it is divided back: 10 hp / 1.341 = 7.457, shown as "7
    // kW". In millimetres the factor is 1.
    rows[11] = FixedText(spindlePower / UnitFactors(units).Power, 5, 0) + " kW";
}

void FillCuttingRows(TReportValues& rows, TUnitSystem units, const TEstimate& estimate, TMachiningKind kind,
                     double diameter)
{
    const double k = Inches(units) ? 1.0 / 12.0 : 0.001;
    // Spindle speed times circumference, with k turning mm into m or inches into feet: 1000 rpm on
    // 10 mm gives "31.42 m/min".
    const double cuttingSpeed = k * estimate.SpindleSpeed * std::numbers::pi * diameter;
    rows[12] = FixedText(cuttingSpeed, 4, 2) + (Inches(units) ? " ft/min" : " m/min");
    // The milling kinds' inch removal rate is per minute; the row reads per second.
    const bool milling = kind == TMachiningKind::EndMilling || kind == TMachiningKind::FaceMilling;
    // 90 cubic inches a minute becomes 1.5 a second.
    const double removal = Inches(units) && milling ? estimate.RemovalRate / 60.0 : estimate.RemovalRate;
    rows[13] = FixedText(removal, 4, 1) + (Inches(units) ? " cin.sec" : " cc/sec");
}

void ClearCuttingRows(TReportValues& rows)
{
    rows[12].clear();
    rows[13].clear();
}

} // namespace wizards
