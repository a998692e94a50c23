#include "wizards/CuttingWizardModel.h"

#include "tasks/Task.h"

#include <cmath>
#include <type_traits>
#include <utility>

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

struct TUnitNumber {
    double* value;
    TQuantity quantity;
};

// The numbers of a walk that have a unit; the feed limit's is the one its
// flag says.
std::array<TUnitNumber, 11> UnitNumbers(TCuttingWalk& w)
{
    using enum TQuantity;
    return {{{&w.ToolDiameter, Length},
             {&w.CutWidth, Length},
             {&w.CutDepth, Length},
             {&w.FeedPerTooth, Length},
             {&w.Data.OptCuttingSpeed, Speed},
             {&w.Data.AvgCuttingSpeed, Speed},
             {&w.Data.OptFeed, Length},
             {&w.Data.AvgFeed, Length},
             {&w.Data.UnitPower, UnitPower},
             {&w.SpindlePower, Power},
             {&w.MaxFeedrate, Length}}};
}

} // namespace

void TCuttingWalk::LoadTool(const TToolRecord& tool)
{
    ToolDiameter = tool.NominalDiameter * Factors().Length;
    ToolTeeth = tool.TeethNumber;
    Keys.ToolType = tool.Name;
    Keys.ToolMaterial = tool.Material;
}

void TCuttingWalk::LoadMachine(const TMachineRecord& machine)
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

TLookupResult TCuttingWalk::LookUp()
{
    // So an end mill's data are the database tool's even where the Tool step
    // was passed over, rather than those of no tool at all.
    if (Keys.Kind == TMachiningKind::EndMilling && CurrentTool) LoadTool(CurrentTool());
    return SelectCuttingData(Keys, false, Factors(), Data);
}

TLookupResult TCuttingWalk::SetMaterial(int material)
{
    Keys.Material = material;
    Keys.Hardness = 0;
    return LookUp();
}

TLookupResult TCuttingWalk::EnterMachining()
{
    const TLookupResult result = LookUp();
    // The default cut is written with the unit's decimals and taken as written.
    const int decimals = LengthDecimals(Units);
    if (Keys.ToolType == 6) {
        CutWidth = Shown(0.75 * ToolDiameter, decimals);
        CutDepth = Shown(0.05 * ToolDiameter, decimals);
    } else if (Keys.ToolType == 7) {
        CutWidth = Shown(0.25 * ToolDiameter, decimals);
        CutDepth = Shown(0.05 * ToolDiameter, decimals);
    }
    FeedPerTooth = Shown(Data.OptFeed, FeedPerToothDecimals(Units));
    ReportMaterial();
    FillToolRows(Report, Units, Keys.ToolType, Keys.ToolMaterial, ToolDiameter, ToolTeeth);
    return result;
}

void TCuttingWalk::ReportMaterial() { FillHardnessRows(Report, Units, Keys.Material, Data); }

const TEstimate& TCuttingWalk::EnterFinish(const TLangDefFile& lang, TCutCond* result)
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

TCuttingWizardModel::TCuttingWizardModel()
{
    other_.Units = TUnitSystem::Inches;
    Seen();
}

void TCuttingWizardModel::Seen()
{
    const auto numbers = UnitNumbers(*this);
    for (std::size_t i = 0; i < numbers.size(); ++i) seen_[i] = *numbers[i].value;
    seenFeedrateInch_ = MaxFeedrateInch;
}

void TCuttingWizardModel::Follow()
{
    // Choices without a unit are the same in both walks.
    other_.CurrentTool = CurrentTool;
    other_.ResultUnits = ResultUnits;
    other_.Keys = Keys;
    other_.Data.Typed = Data.Typed;
    other_.ToolTeeth = ToolTeeth;
    other_.ToolLife = ToolLife;
    other_.Dull = Dull;
    other_.Spindle = Spindle;
    other_.MachineName = MachineName;
    other_.MaxSpindleSpeed = MaxSpindleSpeed;
    other_.Efficiency = Efficiency;
    // A number with a unit that was typed, or changed since the last step,
    // goes over in the unit shown, the feed limit in its own.
    const auto mine = UnitNumbers(*this), theirs = UnitNumbers(other_);
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const bool feedrate = mine[i].value == &MaxFeedrate;
        const bool same = *mine[i].value == seen_[i] && (!feedrate || MaxFeedrateInch == seenFeedrateInch_);
        if (same && !typed_[i]) continue;
        const TUnitSystem from = feedrate && MaxFeedrateInch ? TUnitSystem::Inches
                                 : feedrate                ? TUnitSystem::Millimeters
                                                           : Units;
        *theirs[i].value = InUnits(*mine[i].value, mine[i].quantity, from, other_.Units);
        if (feedrate) other_.MaxFeedrateInch = other_.Units == TUnitSystem::Inches;
    }
    typed_.fill(false);
}

void TCuttingWizardModel::Typed(const double& field)
{
    const auto numbers = UnitNumbers(*this);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i].value == &field) typed_[i] = true;
}

template <typename Step> decltype(auto) TCuttingWizardModel::Both(Step step)
{
    Follow();
    step(other_);
    TCuttingWalk& shown = *this;
    if constexpr (std::is_void_v<decltype(step(shown))>) {
        step(shown);
        Seen();
    } else {
        auto result = step(shown);
        Seen();
        return result;
    }
}

void TCuttingWizardModel::LoadTool(const TToolRecord& tool)
{
    Both([&](TCuttingWalk& w) { w.LoadTool(tool); });
}

void TCuttingWizardModel::LoadMachine(const TMachineRecord& machine)
{
    Both([&](TCuttingWalk& w) { w.LoadMachine(machine); });
}

TLookupResult TCuttingWizardModel::LookUp()
{
    return Both([](TCuttingWalk& w) { return w.LookUp(); });
}

TLookupResult TCuttingWizardModel::SetMaterial(int material)
{
    return Both([&](TCuttingWalk& w) { return w.SetMaterial(material); });
}

TLookupResult TCuttingWizardModel::EnterMachining()
{
    return Both([](TCuttingWalk& w) { return w.EnterMachining(); });
}

void TCuttingWizardModel::ReportMaterial()
{
    Both([](TCuttingWalk& w) { w.ReportMaterial(); });
}

const TEstimate& TCuttingWizardModel::EnterFinish(const TLangDefFile& lang, TCutCond* result)
{
    // Only the walk shown answers the caller.
    Both([&](TCuttingWalk& w) { w.EnterFinish(lang, &w == &other_ ? nullptr : result); });
    return Last;
}

void TCuttingWizardModel::SetUnits(TUnitSystem units)
{
    if (units == Units) return;
    Follow();
    std::swap(static_cast<TCuttingWalk&>(*this), other_);
    Seen();
}

void TCuttingWizardModel::ClearReport()
{
    for (std::string& value : Report) value.clear();
    for (std::string& value : other_.Report) value.clear();
}

} // namespace wizards
