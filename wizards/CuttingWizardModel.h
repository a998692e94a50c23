#pragma once
// The cutting wizard's working data and what each of its steps does with
// them, apart from the window: loading a tool and a machine record, looking
// the machinability data up, the Machining step's default cut, and the Finish
// step's estimate with its report. Values the wizard writes into its own
// fields take effect at once, as if typed. A change of unit gives every
// number the value a walk in the new unit would have given it.
#include "wizards/CuttingReport.h"

#include <array>
#include <functional>
#include <string>

class TLangDefFile;
struct TCutCond;

namespace wizards {

// A tools-table record as the wizard reads it (lengths in mm).
struct TToolRecord {
    double NominalDiameter = 0;
    int TeethNumber = 0;
    int Name = 0;       // tool type 1..8
    int Material = 0;   // tool material 0..4
};

// A machines-table record (feed rate in mm/min, power in kW).
struct TMachineRecord {
    std::string Name;
    double MaxFeedRate = 0;
    double MaxSpindleSpeed = 0;
    double SpindlePower = 0;
    double SpindleEfficiency = 0;
};

// One walk through the wizard's steps in one unit system: the working data
// are the estimate's input and what the steps add to it.
class TCuttingWalk : public TEstimateInput {
public:
    // The tools table's current record; none when there is no table to ask.
    std::function<TToolRecord()> CurrentTool;
    std::string MachineName;
    bool MaxFeedrateInch = false;   // MaxFeedrate is in in/min
    // The unit of the modal caller's feed: the record gets the estimate's
    // feed converted into it, whatever unit the estimate is made in.
    TUnitSystem ResultUnits = TUnitSystem::Millimeters;
    TReportValues Report;
    TEstimate Last;   // the last Finish step's estimate

    TUnitFactors Factors() const { return UnitFactors(Units); }
    void LoadTool(const TToolRecord& tool);
    void LoadMachine(const TMachineRecord& machine);
    // The look-up without the tool-type checks, as every list change makes it;
    // End Milling first takes the tools table's current tool afresh.
    TLookupResult LookUp();
    // A new workpiece material offers its hardness ranges from the first, then looks up.
    TLookupResult SetMaterial(int material);
    // Entering the Machining step: look-up with the chosen hardness, the default
    // cut of a face or end mill, the feed per tooth, report rows 0 to 7.
    TLookupResult EnterMachining();
    // Report rows 0 to 3: the unit, the workpiece material and its data.
    void ReportMaterial();
    // Entering the Finish step: the feed limit in the chosen unit, report rows
    // 8 to 11, the estimate and rows 12 and 13; result (the modal caller's
    // record, may be null) gets feed (in ResultUnits) and spindle speed,
    // negative for CC&W.
    const TEstimate& EnterFinish(const TLangDefFile& lang, TCutCond* result);
};

// The wizard's working data. Each step is walked in both unit systems at
// once, and what the user types (written straight into the working data)
// goes into the other walk converted before its next step: a change of unit
// shows the other walk, so that every page and the Finish step show what a
// walk in that unit from the start would have given, the database's
// numbers read in it, the table's looked up in it and the typed ones
// converted into it.
class TCuttingWizardModel : public TCuttingWalk {
public:
    TCuttingWizardModel();

    void LoadTool(const TToolRecord& tool);
    void LoadMachine(const TMachineRecord& machine);
    TLookupResult LookUp();
    TLookupResult SetMaterial(int material);
    TLookupResult EnterMachining();
    void ReportMaterial();
    const TEstimate& EnterFinish(const TLangDefFile& lang, TCutCond* result);
    // The user typed this field's number (one of the working data): the
    // other walk takes it converted, even where it reads as it did.
    void Typed(const double& field);
    // Every number with a unit as the walk in the new unit has it.
    void SetUnits(TUnitSystem units);
    // Insert empties the report, in both units.
    void ClearReport();

private:
    // A step in the other walk, then in this one.
    template <typename Step> decltype(auto) Both(Step step);
    // The other walk takes on what the user chose and typed since the last step.
    void Follow();
    // What this walk's numbers with a unit are after a step.
    void Seen();

    TCuttingWalk other_;
    std::array<double, 11> seen_{};
    std::array<bool, 11> typed_{};
    bool seenFeedrateInch_ = false;
};

} // namespace wizards
