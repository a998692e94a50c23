#pragma once
// "Cutting Wizard": five steps (workpiece, tool, machining, machine, result)
// that end in one NC command line with the spindle, speed and feed words for
// the chosen cut. Modeless, its Insert puts the line into the active program;
// modal (a properties dialog's "&Wizard..."), Insert closes it with result 1
// and the caller reads the last estimate from its TCutCond.
// The numbers and what each step does with them live in TCuttingWizardModel;
// the window shows them and calls its steps.
#include "wizards/CuttingWizardModel.h"

#include <QDialog>

#include <array>
#include <set>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TWizardHost;
struct TCutCond;
namespace platform {
class ConvertError;
class TRadioGroup;
}

class TCuttingWizardForm : public QDialog {
    Q_OBJECT
public:
    // result: the modal caller's record; null for the main window's modeless
    // wizard. units: the unit the wizard opens in, and the one of the
    // caller's feed: whichever unit the user then computes in, the record
    // gets its feed in this one.
    TCuttingWizardForm(TWizardHost& host, QWidget* owner, TCutCond* result,
                       wizards::TUnitSystem units = wizards::TUnitSystem::Millimeters);
    ~TCuttingWizardForm() override;

    // The wizard as a properties dialog opens it, modally over owner in
    // units: 1 when the user inserted, cond then holding the estimate (its
    // feed in units); 2 otherwise, cond as it was.
    static int RunModal(TWizardHost& host, QWidget* owner, TCutCond& cond, wizards::TUnitSystem units);

    void reject() override;

    // The report panel's height: showing it makes the window this much taller.
    static constexpr int kReportHeight = 165;

    wizards::TCuttingWizardModel& Model() { return model_; }

    // --- Steps and buttons -------------------------------------------------
    void StepsPageControlChange();
    void BackBtnClick();
    void NextBtnClick();
    void CancelBtnClick();
    void InsertBtnClick();
    void HelpBtnClick();
    void ShowInfoBtnClick();
    // The help page of the active step: "ProgCutWizard1.htm" to "ProgCutWizard5.htm".
    std::string HelpTopic() const;
    // The help address of the active step, below the installation folder.
    std::string HelpAddress() const;
    // An error in the Finish step: no command, "Error!" in maroon and the text.
    void Warning(const std::string& text);

    // --- Look-ups in the tools and machines database ------------------------
    void ToolDBLookupComboBoxClick();
    void MachineDBLookupComboBoxClick();

    // --- Lists -------------------------------------------------------------
    void MachiningTypeChange();
    void LifeTimeChange();
    void MaterialComboBoxChange();
    void BrinellHardnessChange();
    void ToolTypeComboBoxChange();
    void ToolMaterialComboBoxChange();
    void UnitsRadioGroupClick();

    // --- Fields: each takes its text when it is left ------------------------
    void ToolDiameterEditChange();
    void TeethNumberEditChange();
    void WidthEditChange();
    void DepthEditChange();
    void FeedPerToothEditChange();
    void OptCuttingSpeedEditChange();
    void OptFeedEditChange();
    void AvgCuttingSpeedEditChange();
    void AvgFeedEditChange();
    void SpindlePowerEditChange();
    void MaxSpindleSpeedEditChange();
    void MaxFeedrateEditChange();
    void EfficiencyEditChange();

    // --- Controls ----------------------------------------------------------
    QTabWidget* StepsPageControl;
    std::array<QWidget*, 5> StepTabSheets{};
    QFrame* Bevel1;
    QLabel* ReportLabel;
    QToolButton* ShowInfoBtn;
    QTreeWidget* ReportListView;
    QPushButton* BackBtn;
    QPushButton* NextBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    // General
    QComboBox* MaterialComboBox;
    QComboBox* BrinellHardness;
    QComboBox* MachiningType;
    platform::TRadioGroup* UnitsRadioGroup;
    // Tool
    QComboBox* ToolDBLookupComboBox;
    QComboBox* LifeTime;
    platform::TRadioGroup* ToolStateRadioGroup;
    QComboBox* ToolTypeComboBox;
    QComboBox* ToolMaterialComboBox;
    QLineEdit* ToolDiameterEdit;
    QLineEdit* TeethNumberEdit;
    // Machining
    QLineEdit* WidthEdit;
    QLineEdit* DepthEdit;
    QLineEdit* FeedPerToothEdit;
    QLineEdit* OptCuttingSpeedEdit;
    QLineEdit* OptFeedEdit;
    QLineEdit* AvgCuttingSpeedEdit;
    QLineEdit* AvgFeedEdit;
    // Machine
    QComboBox* MachineDBLookupComboBox;
    platform::TRadioGroup* SpindleRadioGroup;
    QLineEdit* MachineNameEdit;
    QLineEdit* SpindlePowerEdit;
    QLineEdit* MaxSpindleSpeedEdit;
    QLineEdit* MaxFeedrateEdit;
    QLineEdit* EfficiencyEdit;
    // Finish
    QLineEdit* CommandEdit;
    QPushButton* InsertBtn;
    QToolButton* PinButton;
    QLabel* StatusLabel;
    QLabel* MessageLabel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildGeneralPage();
    QWidget* BuildToolPage();
    QWidget* BuildMachiningPage();
    QWidget* BuildMachinePage();
    QWidget* BuildFinishPage();
    void BuildReport();
    // Fields validated when left: the event filter runs their handler.
    void ValidateOnExit(QLineEdit* edit, void (TCuttingWizardForm::*handler)());
    // The entry action of the page now active, after those of the steps
    // before it that were never entered.
    void EnterPage(int page);
    void EnterStep(int page);
    void EnterToolStep();
    void EnterMachiningStep();
    void EnterMachineStep();
    void EnterFinishStep();
    // The tools table's current record into the working data and the fields.
    static wizards::TToolRecord CurrentToolRecord();
    void LoadCurrentTool();
    void ShowTool();
    void LoadCurrentMachine();
    // Fills a look-up list with a table's key column, the current record chosen.
    void FillToolList();
    void FillMachineList();
    // The hardness ranges of the chosen material, the first chosen, and report rows 0 to 3.
    void FillHardnessList();
    // Shows what a look-up gave: the tool it may have reloaded; a refusal
    // goes to the Finish step.
    void Looked(const wizards::TLookupResult& result);
    void ShowConditions();
    void ShowReport();
    // A decimal field's text into value; on a text that is no number, says so
    // and puts the caret back, leaving value as it was.
    bool TakeNumber(QLineEdit* edit, double& value);
    // A speed or feed of the Machining step; typed is set when the user
    // changed the field's text.
    void TakeCuttingData(QLineEdit* edit, double& value, bool& typed);
    void Refuse(QLineEdit* edit, const platform::ConvertError& error);
    // Writes the text a step fills the field with: no longer what was typed.
    void Fill(QLineEdit* edit, const QString& text);
    // After a change of unit, every field that shows a number with a unit
    // shows it in the new one, and the report says it in the new one.
    void ShowInUnits();
    // Buttons follow the active page.
    void FollowPage();
    // The modeless wizard goes: the main window unticks its command.
    void TurnOff();

    TWizardHost& host_;
    TCutCond* Result;
    wizards::TCuttingWizardModel model_;
    bool FirstShow = true;
    std::array<bool, 5> entered_{};   // by page: its entry action has run
    bool refocusing_ = false;   // the caret goes back into a refused field
    std::vector<std::pair<QLineEdit*, void (TCuttingWizardForm::*)()>> validated_;
    // Fields that show what the user typed, not what a step filled in.
    std::set<QLineEdit*> typed_;
};
