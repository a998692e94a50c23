#pragma once
// The cutting wizard's report: fourteen rows of what the estimate was made
// from and what it gave, each a caption and a value text.
#include "wizards/ConditionEstimation.h"

#include <array>
#include <string>

namespace wizards {

inline constexpr int ReportRowCount = 14;
using TReportValues = std::array<std::string, ReportRowCount>;

// "Measurement units", "Workpiece material", ... "Rate of metal removal".
const std::array<const char*, ReportRowCount>& ReportCaptions();

// Rows 0 to 3: units, workpiece material, optimal cutting speed and feed.
void FillHardnessRows(TReportValues& rows, TUnitSystem units, int material, const TCuttingData& data);
// Rows 4 to 7: tool type, tool material, diameter, teeth ("N/A" but for mills).
// The diameter has the decimals of the Tool step's field.
void FillToolRows(TReportValues& rows, TUnitSystem units, int toolType, int toolMaterial, double diameter, int teeth);
// Rows 8 to 11: the machine's limits; the spindle power in kW whatever the units.
void FillMachineRows(TReportValues& rows, TUnitSystem units, double maxFeedrate, double maxSpindleSpeed,
                     double efficiency, double spindlePower);
// Rows 12 and 13: the cutting speed the spindle speed gives, and the removal
// rate (per second in both systems).
void FillCuttingRows(TReportValues& rows, TUnitSystem units, const TEstimate& estimate, TMachiningKind kind,
                     double diameter);
// Rows 12 and 13 emptied: there is no estimate for them to show.
void ClearCuttingRows(TReportValues& rows);

} // namespace wizards
