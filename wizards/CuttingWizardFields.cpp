// The cutting wizard's fields, each taken into the working data when it is
// left, and the unit switch. There is no range check: what is a number is
// taken as it stands; what is not is refused with the conversion's message.
#include "wizards/CuttingWizardForm.h"

#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"
#include "platform/TextUtil.h"

#include <QLineEdit>

#include <tuple>

using namespace wizards;

void TCuttingWizardForm::Refuse(QLineEdit* edit, const platform::ConvertError& error)
{
    platform::ShowMessage(error.what(), platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    // The field the caret leaves now is not being left by the user: it is
    // not checked, or two refused fields would hand the caret back and forth.
    refocusing_ = true;
    edit->setFocus();
    refocusing_ = false;
}

bool TCuttingWizardForm::TakeNumber(QLineEdit* edit, double& value)
{
    try {
        value = platform::StrToFloat(edit->text().toStdString());
        if (edit->isModified()) {
            typed_.insert(edit);
            model_.Typed(value);
        }
        return true;
    } catch (const platform::ConvertError& error) {
        Refuse(edit, error);
        return false;
    }
}

void TCuttingWizardForm::ToolDiameterEditChange() { TakeNumber(ToolDiameterEdit, model_.ToolDiameter); }

void TCuttingWizardForm::TeethNumberEditChange()
{
    try {
        model_.ToolTeeth = platform::StrToInt(TeethNumberEdit->text().toStdString());
    } catch (const platform::ConvertError& error) {
        Refuse(TeethNumberEdit, error);
    }
}

void TCuttingWizardForm::WidthEditChange() { TakeNumber(WidthEdit, model_.CutWidth); }
void TCuttingWizardForm::DepthEditChange() { TakeNumber(DepthEdit, model_.CutDepth); }
void TCuttingWizardForm::FeedPerToothEditChange() { TakeNumber(FeedPerToothEdit, model_.FeedPerTooth); }
void TCuttingWizardForm::TakeCuttingData(QLineEdit* edit, double& value, bool& typed)
{
    // Only what the user changed counts as typed: leaving a field that shows
    // the table's number keeps it the table's.
    if (TakeNumber(edit, value) && edit->isModified()) typed = true;
}

void TCuttingWizardForm::OptCuttingSpeedEditChange()
{
    TakeCuttingData(OptCuttingSpeedEdit, model_.Data.OptCuttingSpeed, model_.Data.Typed.OptCuttingSpeed);
}

void TCuttingWizardForm::OptFeedEditChange()
{
    TakeCuttingData(OptFeedEdit, model_.Data.OptFeed, model_.Data.Typed.OptFeed);
}

void TCuttingWizardForm::AvgCuttingSpeedEditChange()
{
    TakeCuttingData(AvgCuttingSpeedEdit, model_.Data.AvgCuttingSpeed, model_.Data.Typed.AvgCuttingSpeed);
}

void TCuttingWizardForm::AvgFeedEditChange()
{
    TakeCuttingData(AvgFeedEdit, model_.Data.AvgFeed, model_.Data.Typed.AvgFeed);
}
void TCuttingWizardForm::SpindlePowerEditChange() { TakeNumber(SpindlePowerEdit, model_.SpindlePower); }
void TCuttingWizardForm::MaxSpindleSpeedEditChange() { TakeNumber(MaxSpindleSpeedEdit, model_.MaxSpindleSpeed); }

void TCuttingWizardForm::MaxFeedrateEditChange()
{
    // The number is in the unit chosen now.
    if (TakeNumber(MaxFeedrateEdit, model_.MaxFeedrate)) model_.MaxFeedrateInch = model_.Units == TUnitSystem::Inches;
}

void TCuttingWizardForm::EfficiencyEditChange() { TakeNumber(EfficiencyEdit, model_.Efficiency); }

void TCuttingWizardForm::UnitsRadioGroupClick()
{
    model_.SetUnits(UnitsRadioGroup->ItemIndex() == 1 ? TUnitSystem::Inches : TUnitSystem::Millimeters);
    ShowInUnits();
}

void TCuttingWizardForm::Fill(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    typed_.erase(edit);
}

void TCuttingWizardForm::ShowInUnits()
{
    // As the step that filled the field writes the number, or in full where
    // the user typed it; a field no step has filled stays empty.
    const TUnitSystem units = model_.Units;
    const bool inches = units == TUnitSystem::Inches;
    const auto text = [](const char* format, double value) { return platform::Format(format, value); };
    const std::tuple<QLineEdit*, std::string, double> fields[] = {
        {ToolDiameterEdit, LengthText(model_.ToolDiameter, units), model_.ToolDiameter},
        {WidthEdit, LengthText(model_.CutWidth, units), model_.CutWidth},
        {DepthEdit, LengthText(model_.CutDepth, units), model_.CutDepth},
        {FeedPerToothEdit, FeedPerToothText(model_.FeedPerTooth, units), model_.FeedPerTooth},
        {OptCuttingSpeedEdit, text("%2.2f", model_.Data.OptCuttingSpeed), model_.Data.OptCuttingSpeed},
        {OptFeedEdit, FeedPerToothText(model_.Data.OptFeed, units), model_.Data.OptFeed},
        {AvgCuttingSpeedEdit, text("%2.2f", model_.Data.AvgCuttingSpeed), model_.Data.AvgCuttingSpeed},
        {AvgFeedEdit, FeedPerToothText(model_.Data.AvgFeed, units), model_.Data.AvgFeed},
        {SpindlePowerEdit, text("%3.1f", model_.SpindlePower), model_.SpindlePower},
        {MaxFeedrateEdit, text(inches ? "%3.2f" : "%5.0f", model_.MaxFeedrate), model_.MaxFeedrate},
    };
    for (const auto& [edit, written, value] : fields) {
        if (edit->text().isEmpty()) continue;
        edit->setText(QString::fromStdString(typed_.count(edit) ? platform::FloatToStr(value) : written));
    }
    ShowReport();
}
