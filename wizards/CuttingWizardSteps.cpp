// The cutting wizard's steps: moving between pages and what entering each
// does, the tool and machine look-ups in the parameters database, the list
// changes, Insert, help, the report panel and the Finish step's status.
#include "wizards/CuttingWizardForm.h"

#include "machdata/ParamsDataModule.h"
#include "platform/Help.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "wizards/ProgramInsertion.h"
#include "wizards/WizardHost.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace wizards;

namespace {

// The values are the tab indexes of StepsPageControl and also index entered_, so they must follow
// the order of the tabs.
enum TPage { General = 0, Tool = 1, Machining = 2, Machine = 3, Finish = 4 };

constexpr const char* kHelpFile = "Plenwork.chm";

QString Text(const char* format, double value) { return QString::fromStdString(platform::Format(format, value)); }
QString Length(double value, TUnitSystem units) { return QString::fromStdString(LengthText(value, units)); }
QString ToothFeed(double value, TUnitSystem units)
{
    return QString::fromStdString(FeedPerToothText(value, units));
}

// The module is asked again on each call, and null stands for a module that is not there;
// HasRecord takes that null, so callers can pass the result straight on.
machdata::Table* Tools() { return ParamsDataModule ? ParamsDataModule->tbTools.get() : nullptr; }
machdata::Table* Machines() { return ParamsDataModule ? ParamsDataModule->tbMachines.get() : nullptr; }

bool HasRecord(const machdata::Table* table) { return table && table->Active() && !table->IsEmpty(); }

// Fills list with one column of every record, the current record chosen; the
// table's cursor stays where it was.
void FillKeyList(QComboBox* list, machdata::Table* table, const char* field)
{
    // Clearing and refilling would change the chosen row and run the list's change handlers half
    // way through. The list is emptied before the table is tested, so a missing or empty table
    // leaves no old entries behind.
    const QSignalBlocker quiet(list);
    list->clear();
    if (!HasRecord(table)) return;
    const int current = table->RecNo();
    for (table->First(); !table->Eof(); table->Next())
        list->addItem(QString::fromStdString(table->FieldByName(field).AsString()));
    // Record numbers count from 1 and list rows from 0: with record 3 current, row 2 is chosen.
    table->SetRecNo(current);
    list->setCurrentIndex(current - 1);
}

} // namespace

// --- Pages ----------------------------------------------------------------------------------

void TCuttingWizardForm::FollowPage()
{
    // Next is off on Finish (4) and Back is off on General (0); on the pages between, both are on.
    const int page = StepsPageControl->currentIndex();
    NextBtn->setEnabled(page != Finish);
    BackBtn->setEnabled(page != General);
}

void TCuttingWizardForm::StepsPageControlChange()
{
    FollowPage();
    EnterPage(StepsPageControl->currentIndex());
}

void TCuttingWizardForm::BackBtnClick()
{
    // Held at 0, so a click on the first page stays there. The handler moves the page and sets the
    // buttons; filling in the step is left to StepsPageControlChange.
    StepsPageControl->setCurrentIndex(std::max(StepsPageControl->currentIndex() - 1, 0));
    FollowPage();
}

void TCuttingWizardForm::NextBtnClick()
{
    // Held at the last tab: with five tabs, index 4 stays 4.
    StepsPageControl->setCurrentIndex(std::min(StepsPageControl->currentIndex() + 1, StepsPageControl->count() - 1));
    FollowPage();
}

// Going from General straight to Finish with nothing entered yet runs steps 1, 2 and 3 in that
// order, then 4. A passed step that was entered before is not run again, so its values stay, while
// the target page is run on each visit.
void TCuttingWizardForm::EnterPage(int page)
{
    // A step passed over (its tab clicked past it) is filled in as a visit
    // fills it, so that the later steps use the values it shows.
    for (int step = Tool; step < page; ++step)
        if (!entered_[static_cast<std::size_t>(step)]) EnterStep(step);
    EnterStep(page);
}

void TCuttingWizardForm::EnterStep(int page)
{
    // The range test comes first because a tab widget without a current page reports -1. General
    // has nothing to fill in and falls to the default case.
    if (page >= 0 && page < static_cast<int>(entered_.size())) entered_[static_cast<std::size_t>(page)] = true;
    switch (page) {
    case Tool: EnterToolStep(); break;
    case Machining: EnterMachiningStep(); break;
    case Machine: EnterMachineStep(); break;
    case Finish: EnterFinishStep(); break;
    default: break;
    }
}

void TCuttingWizardForm::EnterToolStep()
{
    // FillKeyList puts the cursor back where it was, so the record loaded next is the one the list
    // shows as chosen.
    FillToolList();
    LoadCurrentTool();
}

void TCuttingWizardForm::EnterMachiningStep()
{
    Looked(model_.EnterMachining());
    // For tool types 6 and 7 the width and depth edits are refilled from the model; for other
    // types they keep what they show.
    if (model_.Keys.ToolType == 6 || model_.Keys.ToolType == 7) {
        Fill(WidthEdit, Length(model_.CutWidth, model_.Units));
        Fill(DepthEdit, Length(model_.CutDepth, model_.Units));
    }
    ShowConditions();
    // Copies the text that ShowConditions has just written, so it must come after that call or it
    // would pick up the feed of an earlier look-up.
    Fill(FeedPerToothEdit, OptFeedEdit->text());
    ShowReport();
}

void TCuttingWizardForm::EnterMachineStep()
{
    FillMachineList();
    LoadCurrentMachine();
}

void TCuttingWizardForm::EnterFinishStep()
{
    const TLangDefFile* lang = host_.WizardLangDef();
    if (!lang) {
        // No words to write it in: an earlier command is not left standing.
        CommandEdit->clear();
        Warning("No language definition is loaded: the command cannot be written.");
        return;
    }
    const TEstimate& estimate = model_.EnterFinish(*lang, Result);
    if (estimate.Ok) {
        // Turns back on the edit and the button that Warning may have turned off at an earlier
        // refusal.
        CommandEdit->setText(QString::fromStdString(estimate.Command));
        CommandEdit->setEnabled(true);
        InsertBtn->setEnabled(true);
        StatusLabel->setText(QString::fromStdString(platform::LoadStr(150)));
        StatusLabel->setStyleSheet("color: green");
        MessageLabel->setText(QString::fromStdString(platform::LoadStr(151)));
    } else {
        // An earlier command is not left standing as if it were this one's.
        CommandEdit->clear();
        Warning(estimate.Message);
    }
    ShowReport();
}

// --- Tools and machines ------------------------------------------------------------------------

void TCuttingWizardForm::FillToolList() { FillKeyList(ToolDBLookupComboBox, Tools(), "TCode"); }

void TCuttingWizardForm::FillMachineList() { FillKeyList(MachineDBLookupComboBox, Machines(), "Name"); }

// With no table or no record the default TToolRecord is returned, and LoadCurrentTool hands that
// to the model all the same.
TToolRecord TCuttingWizardForm::CurrentToolRecord()
{
    TToolRecord tool;
    if (machdata::Table* tools = Tools(); HasRecord(tools)) {
        tool.NominalDiameter = tools->FieldByName("NominalDiameter").AsFloat();
        tool.TeethNumber = tools->FieldByName("TeethNumber").AsInteger();
        // Name is read as a number here, not as text, and is narrowed to a signed 8-bit field,
        // which holds -128 to 127; Material gets 0 to 255.
        tool.Name = static_cast<std::int8_t>(tools->FieldByName("Name").AsInteger());
        tool.Material = static_cast<std::uint8_t>(tools->FieldByName("Material").AsInteger());
    }
    return tool;
}

void TCuttingWizardForm::LoadCurrentTool()
{
    model_.LoadTool(CurrentToolRecord());
    ShowTool();
}

void TCuttingWizardForm::ShowTool()
{
    Fill(ToolDiameterEdit, Length(model_.ToolDiameter, model_.Units));
    Fill(TeethNumberEdit, QString::number(model_.ToolTeeth));
    // Tool types count from 1 and rows from 0, so type 3 shows as row 2, and a type outside 1 to 8
    // shows no choice. ToolTypeComboBoxChange does the reverse. Materials already count from 0 and
    // are shown unshifted up to 4.
    ToolTypeComboBox->setCurrentIndex(model_.Keys.ToolType >= 1 && model_.Keys.ToolType <= 8 ? model_.Keys.ToolType - 1
                                                                                             : -1);
    ToolMaterialComboBox->setCurrentIndex(model_.Keys.ToolMaterial <= 4 ? model_.Keys.ToolMaterial : -1);
}

void TCuttingWizardForm::LoadCurrentMachine()
{
    TMachineRecord machine;
    if (machdata::Table* machines = Machines(); HasRecord(machines)) {
        machine.Name = machines->FieldByName("Name").AsString();
        machine.MaxFeedRate = machines->FieldByName("MaxFeedRate").AsFloat();
        machine.MaxSpindleSpeed = machines->FieldByName("MaxSpindleSpeed").AsFloat();
        machine.SpindlePower = machines->FieldByName("SpindlePower").AsFloat();
        machine.SpindleEfficiency = machines->FieldByName("SpindleEfficiency").AsFloat();
    }
    model_.LoadMachine(machine);
    // The edits are filled from the model and not from the record read above, so they show the
    // values the wizard will work with.
    Fill(MachineNameEdit, QString::fromStdString(model_.MachineName));
    // An inch feed rate gets two decimals (12.5 becomes 12.50); otherwise it is rounded to a whole
    // number.
    Fill(MaxFeedrateEdit, Text(model_.MaxFeedrateInch ? "%3.2f" : "%5.0f", model_.MaxFeedrate));
    Fill(MaxSpindleSpeedEdit, Text("%5.0f", model_.MaxSpindleSpeed));
    Fill(SpindlePowerEdit, Text("%3.1f", model_.SpindlePower));
    Fill(EfficiencyEdit, Text("%1.2f", model_.Efficiency));
}

void TCuttingWizardForm::ToolDBLookupComboBoxClick()
{
    machdata::Table* tools = Tools();
    const int index = ToolDBLookupComboBox->currentIndex();
    if (!HasRecord(tools) || index < 0) return;
    // Row 0 is record 1. This holds as long as the list still has the table's records in the order
    // in which FillKeyList read them.
    tools->SetRecNo(index + 1);
    // The cursor has to be moved first, since this reads the current record; the look-up follows,
    // so that it works with the new tool.
    LoadCurrentTool();
    Looked(model_.LookUp());
    ShowConditions();
}

void TCuttingWizardForm::MachineDBLookupComboBoxClick()
{
    machdata::Table* machines = Machines();
    const int index = MachineDBLookupComboBox->currentIndex();
    if (!HasRecord(machines) || index < 0) return;
    machines->SetRecNo(index + 1);
    LoadCurrentMachine();
}

// --- Lists ---------------------------------------------------------------------------------------

void TCuttingWizardForm::Looked(const TLookupResult& result)
{
    ShowTool();   // End Milling's look-up takes the database tool afresh
    // A refusal also turns Insert off; EnterFinishStep turns it on again when its estimate
    // succeeds.
    if (result.Outcome == TLookup::Refused) Warning(result.Message);
}

void TCuttingWizardForm::ShowConditions()
{
    Fill(OptCuttingSpeedEdit, Text("%2.2f", model_.Data.OptCuttingSpeed));
    Fill(OptFeedEdit, ToothFeed(model_.Data.OptFeed, model_.Units));
    Fill(AvgCuttingSpeedEdit, Text("%2.2f", model_.Data.AvgCuttingSpeed));
    Fill(AvgFeedEdit, ToothFeed(model_.Data.AvgFeed, model_.Units));
}

void TCuttingWizardForm::MachiningTypeChange()
{
    model_.Keys.Kind = static_cast<TMachiningKind>(MachiningType->currentIndex());
    Looked(model_.LookUp());
}

void TCuttingWizardForm::LifeTimeChange()
{
    static constexpr int lives[] = {15, 45, 90, 180};
    const int index = LifeTime->currentIndex();
    // Row 2 gives 90. With no row chosen the model keeps the tool life it had.
    if (index >= 0 && index < 4) model_.ToolLife = lives[index];
}

void TCuttingWizardForm::MaterialComboBoxChange()
{
    // The material must be set before the hardness list is filled, as the list's ranges are taken
    // from the model's current material.
    Looked(model_.SetMaterial(MaterialComboBox->currentIndex()));
    FillHardnessList();
}

// An empty list reports -1, which is stored as 0.
void TCuttingWizardForm::BrinellHardnessChange() { model_.Keys.Hardness = std::max(BrinellHardness->currentIndex(), 0); }

// No choice (-1) becomes type 0, which ShowTool in turn shows as no choice.
void TCuttingWizardForm::ToolTypeComboBoxChange() { model_.Keys.ToolType = ToolTypeComboBox->currentIndex() + 1; }

void TCuttingWizardForm::ToolMaterialComboBoxChange()
{
    model_.Keys.ToolMaterial = std::max(ToolMaterialComboBox->currentIndex(), 0);
}

void TCuttingWizardForm::FillHardnessList()
{
    {
        // Holds back the list's signals while its rows change. The inner block ends the hold
        // before the report is rebuilt.
        const QSignalBlocker quiet(BrinellHardness);
        BrinellHardness->clear();
        for (const char* range : HardnessRanges(model_.Keys.Material)) BrinellHardness->addItem(range);
        BrinellHardness->setCurrentIndex(BrinellHardness->count() > 0 ? 0 : -1);
    }
    model_.ReportMaterial();
    ShowReport();
}

// --- Finish ----------------------------------------------------------------------------------------

void TCuttingWizardForm::Warning(const std::string& text)
{
    // The text in CommandEdit is left alone here; a caller that wants the old command gone clears
    // it before calling.
    CommandEdit->setEnabled(false);
    InsertBtn->setEnabled(false);
    StatusLabel->setText(QString::fromStdString(platform::LoadStr(152)));
    StatusLabel->setStyleSheet("color: rgb(128, 0, 0)");
    MessageLabel->setText(QString::fromStdString(text));
}

void TCuttingWizardForm::InsertBtnClick()
{
    // With Result set, the dialog ends with code 1 and nothing is written into a program from
    // here.
    if (Result) {
        done(1);
        return;
    }
    // Without an active program nothing is inserted and the command stays in its edit, but an
    // unpinned wizard is still turned off below.
    if (ProgEdit::TProgramEditModel* program = host_.WizardActiveProgram()) {
        // A refused command stays in its edit to be changed.
        if (!wizards::InsertIntoProgram(*program, {CommandEdit->text().toStdString()}, true,
                                        host_.WizardAutoBlockNumbers(), this))
            return;
        model_.ClearReport();
        ShowReport();
        CommandEdit->clear();
    }
    if (!PinButton->isChecked()) TurnOff();
}

void TCuttingWizardForm::CancelBtnClick() { reject(); }

std::string TCuttingWizardForm::HelpTopic() const
{
    // Topics count from 1: General (0) opens ProgCutWizard1.htm and Finish (4) opens
    // ProgCutWizard5.htm.
    return "ProgCutWizard" + std::to_string(StepsPageControl->currentIndex() + 1) + ".htm";
}

std::string TCuttingWizardForm::HelpAddress() const
{
    return platform::HelpTopicAddress(host_.WizardInstallPath(), kHelpFile, HelpTopic());
}

void TCuttingWizardForm::HelpBtnClick() { platform::ShowHelpTopic(HelpAddress(), nullptr); }

// --- Report ------------------------------------------------------------------------------------------

void TCuttingWizardForm::ShowReport()
{
    // Rows the list does not have are skipped. The model's Report needs at least ReportRowCount
    // entries, since it is indexed by the same number.
    for (int row = 0; row < ReportRowCount; ++row)
        if (QTreeWidgetItem* item = ReportListView->topLevelItem(row))
            item->setText(1, QString::fromStdString(model_.Report[static_cast<std::size_t>(row)]));
}

void TCuttingWizardForm::ShowInfoBtnClick()
{
    const bool shown = ShowInfoBtn->isChecked();
    ShowInfoBtn->setArrowType(shown ? Qt::UpArrow : Qt::DownArrow);
    // The height is changed by a fixed amount, so a call that finds the list already in the wanted
    // state must stop here or the window would grow or shrink twice. isHidden tells the list's own
    // state even while the window itself is not on screen, which isVisible would not.
    if (shown == !ReportListView->isHidden()) return;
    ReportLabel->setVisible(shown);
    ReportListView->setVisible(shown);
    setFixedSize(width(), height() + (shown ? kReportHeight : -kReportHeight));
}
