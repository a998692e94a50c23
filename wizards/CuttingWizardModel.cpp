#include "wizards/CuttingWizardModel.h"

#include "tasks/Task.h"

#include <cmath>

namespace wizards {

namespace {

// The value of a number shown with the given decimals, as the field then holds it.
double Shown(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// What a feed a minute in one unit is multiplied by to be the same feed in
// the other.
double FeedUnitFactor(TUnitSystem from, TUnitSystem to)
{
    if (from == to) return 1;
    return to == TUnitSystem::Inches ? 1 / 25.4 : 25.4;
}

} // namespace

void TCuttingWizardModel::LoadTool(const TToolRecord& tool)
{
    ToolDiameter = tool.NominalDiameter * Factors().Length;
    ToolTeeth = tool.TeethNumber;
    Keys.ToolType = tool.Name;
    Keys.ToolMaterial = tool.Material;
}

void TCuttingWizardModel::LoadMachine(const TMachineRecord& machine)
{
    MachineName = machine.Name;
    // The machine's limit is in mm/min; an exact factor keeps a capped feed
    // taken back into millimetres at the limit, not a few thousandths past it.
    MaxFeedrate = machine.MaxFeedRate * FeedUnitFactor(TUnitSystem::Millimeters, Units);
    MaxFeedrateInch = Units == TUnitSystem::Inches;
    MaxSpindleSpeed = machine.MaxSpindleSpeed;
    SpindlePower = machine.SpindlePower * Factors().Power;
    Efficiency = machine.SpindleEfficiency == 0 ? 0.8 : machine.SpindleEfficiency;
}

TLookupResult TCuttingWizardModel::LookUp()
{
    // So an end mill's data are the database tool's even where the Tool step
    // was passed over, rather than those of no tool at all.
    if (Keys.Kind == TMachiningKind::EndMilling && CurrentTool) LoadTool(CurrentTool());
    return SelectCuttingData(Keys, false, Factors(), Data);
}

TLookupResult TCuttingWizardModel::SetMaterial(int material)
{
    Keys.Material = material;
    Keys.Hardness = 0;
    return LookUp();
}

TLookupResult TCuttingWizardModel::EnterMachining()
{
    const TLookupResult result = LookUp();
    // The default cut is written as "%3.1f" and taken as written.
    if (Keys.ToolType == 6) {
        CutWidth = Shown(0.75 * ToolDiameter, 1);
        CutDepth = Shown(0.05 * ToolDiameter, 1);
    } else if (Keys.ToolType == 7) {
        CutWidth = Shown(0.25 * ToolDiameter, 1);
        CutDepth = Shown(0.05 * ToolDiameter, 1);
    }
    FeedPerTooth = Shown(Data.OptFeed, 2);
    FillHardnessRows(Report, Units, Keys.Material, Data);
    FillToolRows(Report, Keys.ToolType, Keys.ToolMaterial, ToolDiameter, ToolTeeth);
    return result;
}

const TEstimate& TCuttingWizardModel::EnterFinish(const TLangDefFile& lang, TCutCond* result)
{
    MaxFeedrate *= FeedUnitFactor(MaxFeedrateInch ? TUnitSystem::Inches : TUnitSystem::Millimeters, Units);
    MaxFeedrateInch = Units == TUnitSystem::Inches;
    FillMachineRows(Report, Units, MaxFeedrate, MaxSpindleSpeed, Efficiency, SpindlePower);
    Last = ConditionEstimation(*this, lang);
    Data = Last.Data;   // what the look-up stored stays, as after any look-up
    if (!Last.Ok) {
        // No estimate: an earlier one's cutting rows do not stand for it.
        ClearCuttingRows(Report);
        return Last;
    }
    Efficiency = Last.Efficiency;
    FillCuttingRows(Report, Units, Last, Keys.Kind, ToolDiameter);
    if (result) {
        result->feed = Last.FeedRate * FeedUnitFactor(Units, ResultUnits);
        result->spindle = Spindle == TSpindle::CCW ? -Last.S : Last.S;
    }
    return Last;
}

} // namespace wizards
