// The cutting wizard window on the bundled tools and machines and the bundled
// ISO definition: its pages and buttons, the fields and units, the look-ups,
// the estimate in the Finish step, Insert into a program, and modal use.
#include "wizards/CuttingWizardForm.h"

#include "langdef/LangDefFile.h"
#include "tests/wizards/IsoDefinition.h"
#include "tests/wizards/gui/OwnLineInsertion.h"
#include "machdata/ParamsDataModule.h"
#include "platform/BitmapButtons.h"
#include "platform/MessageService.h"
#include "platform/RadioGroup.h"
#include "platform/Registry.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Task.h"
#include "tests/support/CuttingWizardChoices.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/support/TempDir.h"
#include "tests/support/Typing.h"
#include "wizards/WizardHost.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <cstdlib>
#include <tuple>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace fs = std::filesystem;
using testsupport::MessageScript;
using wizards::TUnitSystem;
using testsupport::Choose;

namespace {

class FakeHost : public TWizardHost {
public:
    platform::Registry& WizardRegistry() override { return registry; }
    std::string WizardInstallPath() override { return "/opt/torvane"; }
    std::string WizardMacroLibraryPath() override { return {}; }
    const TLangDefFile* WizardLangDef() override { return lang; }
    bool WizardAutoBlockNumbers() override { return blockNumbers; }
    ProgEdit::TProgramEditModel* WizardActiveProgram() override { return program; }
    void WizardVisibilityChanged(TWizardKind kind, bool visible) override { shown.push_back(visible); }
    QWidget* WizardOwner() override { return nullptr; }

    platform::Registry registry;
    const TLangDefFile* lang = &Iso();
    ProgEdit::TProgramEditModel* program = nullptr;
    bool blockNumbers = false;
    std::vector<bool> shown;
};

class CuttingWizardFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir.Path() / "Params");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql", dir.Path() / "Params/params.sql");
        params = std::make_unique<TParamsDataModule>(nullptr, dir.Path().string());
        editor.SetLangDefFile(&Iso());
    }
    std::unique_ptr<TCuttingWizardForm> Make(TCutCond* result = nullptr)
    {
        return std::make_unique<TCuttingWizardForm>(host, nullptr, result);
    }
    static void Type(QLineEdit* edit, const QString& text, void (TCuttingWizardForm::*leave)(), TCuttingWizardForm& w)
    {
        edit->setText(text);
        (w.*leave)();
    }
    static void Go(TCuttingWizardForm& w, int page) { w.StepsPageControl->setCurrentIndex(page); }
    static QString Row(TCuttingWizardForm& w, int row) { return w.ReportListView->topLevelItem(row)->text(1); }
    static void Units(TCuttingWizardForm& w, int index)
    {
        w.UnitsRadioGroup->SetItemIndex(index);
        w.UnitsRadioGroupClick();
    }
    // Face Milling of Gray Cast Iron "120-150" with tool T6 made Ceramic, on
    // the VM-650 (11 kW, 8000 rpm, 10000 mm/min, 0.8).
    void FaceMillGrayIron(TCuttingWizardForm& w)
    {
        Choose(w.MachiningType, "Face Milling");
        Choose(w.MaterialComboBox, "Gray Cast Iron");
        Go(w, 1);
        Choose(w.ToolDBLookupComboBox, "6");
        Choose(w.ToolMaterialComboBox, "Ceramic");
        Go(w, 2);
        Go(w, 3);
        Choose(w.MachineDBLookupComboBox, "VM-650");
        Go(w, 4);
    }

    testsupport::TempDir dir;
    std::unique_ptr<TParamsDataModule> params;
    FakeHost host;
    ProgEdit::TProgramEditModel editor;
};

} // namespace

TEST_F(CuttingWizardFormTest, MadeWithItsListsInOrderAndTheFirstPageActive)
{
    auto w = Make();
    EXPECT_EQ(w->windowTitle(), "Cutting Wizard");
    ASSERT_EQ(w->StepsPageControl->count(), 5);
    const QStringList tabs = {"General", "Tool", "Machining", "Machine", "Finish"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w->StepsPageControl->tabText(i), tabs[i]);
    EXPECT_EQ(w->StepsPageControl->currentIndex(), 0);
    EXPECT_EQ(w->ToolTypeComboBox->count(), 8);
    EXPECT_EQ(w->ToolTypeComboBox->currentText(), "Center Drill");
    EXPECT_EQ(w->ToolMaterialComboBox->itemText(0), "Polycristalline Diamond");
    EXPECT_EQ(w->ToolMaterialComboBox->currentText(), "High Speed Steel");
    EXPECT_EQ(w->MachiningType->itemText(5), "Tapping");
    EXPECT_EQ(w->MachiningType->currentText(), "End Milling");
    EXPECT_EQ(w->LifeTime->currentText(), "45");
    EXPECT_EQ(w->MaterialComboBox->count(), 18);
    EXPECT_EQ(w->MaterialComboBox->currentText(), "Aluminum Wrought");
    EXPECT_EQ(w->MaterialComboBox->itemText(17), "Copper Alloy");
    EXPECT_EQ(w->BrinellHardness->currentText(), "100-150");
    EXPECT_EQ(w->UnitsRadioGroup->ItemIndex(), 0);
    EXPECT_EQ(w->SpindleRadioGroup->ItemIndex(), 1);
    // The choices shown are display only until a tool is loaded or chosen.
    EXPECT_EQ(w->Model().Keys.ToolType, 0);
    EXPECT_EQ(w->Model().ToolLife, 45);
    EXPECT_FALSE(w->BackBtn->isEnabled());
    EXPECT_TRUE(w->NextBtn->isEnabled());
    EXPECT_EQ(w->ReportListView->topLevelItemCount(), 14);
    EXPECT_EQ(w->ReportListView->topLevelItem(13)->text(0), "Rate of metal removal");
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(CuttingWizardFormTest, BackAndNextFollowThePageAndHelpNamesIt)
{
    auto w = Make();
    w->show();
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(w->StepsPageControl->currentIndex(), page);
        EXPECT_EQ(w->BackBtn->isEnabled(), page != 0);
        EXPECT_EQ(w->NextBtn->isEnabled(), page != 4);
        EXPECT_EQ(w->HelpTopic(), "ProgCutWizard" + std::to_string(page + 1) + ".htm");
        if (page < 4) w->NextBtn->click();
    }
    EXPECT_EQ(w->HelpAddress(), "/opt/torvane/Help/Plenwork.chm::/ProgCutWizard5.htm");
    w->BackBtn->click();
    EXPECT_EQ(w->StepsPageControl->currentIndex(), 3);
    // A tab click runs the page's entry action as Next does: the machines
    // table's current record (the first, by name) is loaded again.
    w->MachineNameEdit->clear();
    w->StepsPageControl->setCurrentIndex(1);
    w->StepsPageControl->setCurrentIndex(3);
    EXPECT_EQ(w->MachineNameEdit->text(), "Compact 400");
    EXPECT_TRUE(w->BackBtn->isEnabled());
    EXPECT_TRUE(w->NextBtn->isEnabled());
}

TEST_F(CuttingWizardFormTest, TheReportPanelFoldsBy165Pixels)
{
    auto w = Make();
    w->show();
    ASSERT_TRUE(testsupport::WaitExposed(*w));
    EXPECT_FALSE(w->ReportListView->isVisible());
    EXPECT_FALSE(w->ReportLabel->isVisible());
    const int folded = w->height();
    // The window system resizes the window in its own time.
    w->ShowInfoBtn->click();
    EXPECT_TRUE(w->ReportListView->isVisible());
    EXPECT_TRUE(w->ReportLabel->isVisible());
    EXPECT_TRUE(testsupport::WaitUntil([&] { return w->height() == folded + TCuttingWizardForm::kReportHeight; }))
        << w->height();
    w->ShowInfoBtn->click();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return w->height() == folded; })) << w->height();
    EXPECT_FALSE(w->ReportListView->isVisible());
}

TEST_F(CuttingWizardFormTest, PlainButtonsUnlessBitmapButtonsIsSet)
{
    {
        auto w = Make();
        w->show();
        EXPECT_TRUE(w->InsertBtn->icon().isNull());
        EXPECT_TRUE(w->HelpBtn->icon().isNull());
        EXPECT_EQ(w->NextBtn->height(), platform::kDialogButtonHeight - 2);
    }
    platform::Registry reg;
    ASSERT_TRUE(reg.OpenKey(platform::kBaseKey, true));
    reg.WriteBool("BitmapButtons", true);
    reg.CloseKey();
    auto w = Make();
    w->show();
    EXPECT_FALSE(w->InsertBtn->icon().isNull());
    EXPECT_FALSE(w->CancelBtn->icon().isNull());
    EXPECT_EQ(w->BackBtn->height(), platform::kDialogButtonHeight);
}

TEST_F(CuttingWizardFormTest, FieldsTakeNumbersAndRefuseTheRest)
{
    platform::SetAppTitle("Torvane Plenwork");
    auto w = Make();
    w->show();
    ASSERT_TRUE(testsupport::ActivateAndWait(*w));
    Go(*w, 1);
    Type(w->ToolDiameterEdit, "12", &TCuttingWizardForm::ToolDiameterEditChange, *w);
    EXPECT_DOUBLE_EQ(w->Model().ToolDiameter, 12);

    MessageScript script;
    w->NextBtn->setFocus();
    Type(w->ToolDiameterEdit, "abc", &TCuttingWizardForm::ToolDiameterEditChange, *w);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].caption, "Torvane Plenwork");
    EXPECT_NE(script.Requests()[0].text.find("'abc'"), std::string::npos);
    EXPECT_EQ(script.Requests()[0].flags, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    EXPECT_TRUE(w->ToolDiameterEdit->hasFocus());
    EXPECT_EQ(w->ToolDiameterEdit->text(), "abc");
    EXPECT_DOUBLE_EQ(w->Model().ToolDiameter, 12);

    // Integers only for the teeth; an empty field is no number either.
    Type(w->TeethNumberEdit, "2.5", &TCuttingWizardForm::TeethNumberEditChange, *w);
    Type(w->TeethNumberEdit, "", &TCuttingWizardForm::TeethNumberEditChange, *w);
    EXPECT_EQ(script.Requests().size(), 3u);
    EXPECT_EQ(w->Model().ToolTeeth, 4);   // the first tool's, as loaded
    Type(w->TeethNumberEdit, "6", &TCuttingWizardForm::TeethNumberEditChange, *w);
    EXPECT_EQ(w->Model().ToolTeeth, 6);

    // No range check: a negative width is taken as it stands.
    Type(w->WidthEdit, "-5", &TCuttingWizardForm::WidthEditChange, *w);
    EXPECT_DOUBLE_EQ(w->Model().CutWidth, -5);
    EXPECT_EQ(script.Requests().size(), 3u);

    // Leaving the field by the focus runs its check too.
    script.Clear();
    Go(*w, 2);
    w->DepthEdit->setFocus();
    w->DepthEdit->setText("x1");
    w->FeedPerToothEdit->setFocus();
    EXPECT_EQ(script.Requests().size(), 1u);
    EXPECT_TRUE(w->DepthEdit->hasFocus());
}

TEST_F(CuttingWizardFormTest, TheFirstCaseInTheWindowAndItsInsert)
{
    auto w = Make();
    w->show();
    FaceMillGrayIron(*w);
    EXPECT_EQ(w->WidthEdit->text(), "37.5");
    EXPECT_EQ(w->DepthEdit->text(), "2.5");
    EXPECT_EQ(w->FeedPerToothEdit->text(), "0.99");
    EXPECT_EQ(w->MachineNameEdit->text(), "VM-650");
    EXPECT_EQ(w->CommandEdit->text(), "M3 S2185. F7556.79 ");
    EXPECT_EQ(w->StatusLabel->text(), "Done!");
    EXPECT_NE(w->StatusLabel->styleSheet().indexOf("green"), -1);
    EXPECT_EQ(w->MessageLabel->text().toStdString(), platform::LoadStr(151));
    EXPECT_TRUE(w->InsertBtn->isEnabled());
    EXPECT_EQ(Row(*w, 5), "Ceramic");
    EXPECT_EQ(Row(*w, 12), "343.20 m/min");
    EXPECT_EQ(Row(*w, 13), "11.8 cc/sec");

    // Dull, a smaller machine and CC&W change the line as the estimate says.
    w->ToolStateRadioGroup->SetItemIndex(1);
    emit w->ToolStateRadioGroup->Clicked(1);
    Go(*w, 3);
    Go(*w, 4);
    const QString dull = w->CommandEdit->text();
    ASSERT_TRUE(dull.startsWith("M3 S2185. F")) << dull.toStdString();
    EXPECT_NEAR(dull.mid(11).toDouble(), 6297.33, 0.01);
    w->ToolStateRadioGroup->SetItemIndex(0);
    emit w->ToolStateRadioGroup->Clicked(0);
    Go(*w, 3);
    w->SpindleRadioGroup->SetItemIndex(2);
    emit w->SpindleRadioGroup->Clicked(2);
    Type(w->MaxSpindleSpeedEdit, "2000", &TCuttingWizardForm::MaxSpindleSpeedEditChange, *w);
    Go(*w, 4);
    EXPECT_EQ(w->CommandEdit->text(), "M4 S2000. F7556.79 ");
    Go(*w, 3);   // the machine is read again
    Choose(w->MachineDBLookupComboBox, "VM-650");
    Go(*w, 4);
    const std::string line = w->CommandEdit->text().toStdString();
    EXPECT_EQ(line, "M4 S2185. F7556.79 ");

    // Insert with a program active: the line goes in, command and report empty,
    // and the wizard goes.
    host.program = &editor;
    w->InsertBtn->click();
    EXPECT_NE(editor.AllText().find(line), std::string::npos);
    EXPECT_TRUE(w->CommandEdit->text().isEmpty());
    for (int row = 0; row < 14; ++row) EXPECT_TRUE(Row(*w, row).isEmpty()) << row;
    ASSERT_FALSE(host.shown.empty());
    EXPECT_FALSE(host.shown.back());
    // A real control takes the line and a cut at its feed.
    EXPECT_TRUE(testsupport::Rs274Accepts(editor.AllText() + "\r\nG0 X0 Y0 Z5\r\nG1 Z-1 \r\nG1 X50\r\nM5\r\nM30\r\n"));
}

// The command never runs on to a line of the program nor splits one,
// wherever the caret stands, and the program still runs.
TEST_F(CuttingWizardFormTest, TheCommandStandsOnALineOfItsOwn)
{
    auto w = Make();
    w->show();
    w->PinButton->setChecked(true);
    for (const owninsertion::CaretPlace& place : owninsertion::kPlaces) {
        SCOPED_TRACE(place.where);
        ProgEdit::TProgramEditModel target;
        target.SetLangDefFile(&Iso());
        host.program = &target;
        owninsertion::Prepare(target, place);
        FaceMillGrayIron(*w);
        const std::string command = w->CommandEdit->text().toStdString();
        ASSERT_EQ(command, "M3 S2185. F7556.79 ");
        w->InsertBtn->click();
        EXPECT_EQ(owninsertion::Lines(target), owninsertion::Expected(place, command));
        EXPECT_TRUE(testsupport::Rs274Accepts(target.AllText() + "\r\nG1 X50\r\nM5\r\nM30\r\n"));
        Go(*w, 0);
    }
    host.program = nullptr;
}

// A step whose tab is clicked past is filled in as a visit fills it: the
// Finish step gives the command that walking every step gives, from the tool,
// cut and machine those steps show.
TEST_F(CuttingWizardFormTest, StepsPassedOverGiveWhatTheyShow)
{
    const auto walk = [this](const std::vector<int>& pages) {
        // End Milling of the first material with the database's first tool
        // (an end mill) on its first machine: the choices as the wizard opens.
        auto w = Make();
        w->show();
        for (int page : pages) Go(*w, page);
        return std::tuple(w->CommandEdit->text().toStdString(), w->StatusLabel->text().toStdString(),
                          w->MaxFeedrateEdit->text().toStdString(), w->FeedPerToothEdit->text().toStdString(),
                          w->MessageLabel->text().toStdString());
    };
    const auto every = walk({1, 2, 3, 4});
    ASSERT_EQ(std::get<1>(every), "Done!") << std::get<4>(every);
    ASSERT_FALSE(std::get<0>(every).empty());
    ASSERT_FALSE(std::get<2>(every).empty());
    for (const std::vector<int>& pages : {std::vector<int>{4}, {1, 2, 4}, {1, 4}, {3, 4}, {2, 4}, {3, 1, 4}}) {
        SCOPED_TRACE(::testing::PrintToString(pages));
        EXPECT_EQ(walk(pages), every);
    }
}

TEST_F(CuttingWizardFormTest, PinnedInsertStaysAndWithoutAProgramNothingGoesIn)
{
    auto w = Make();
    w->show();
    FaceMillGrayIron(*w);
    // No program window active: nothing inserted, nothing emptied, the wizard goes.
    w->InsertBtn->click();
    EXPECT_EQ(w->CommandEdit->text(), "M3 S2185. F7556.79 ");
    EXPECT_EQ(host.shown, std::vector<bool>{false});
    host.shown.clear();
    host.program = &editor;
    host.blockNumbers = true;
    w->PinButton->setChecked(true);
    w->InsertBtn->click();
    EXPECT_TRUE(host.shown.empty());
    EXPECT_TRUE(w->CommandEdit->text().isEmpty());
    const std::string text = editor.AllText();
    const auto at = text.find("M3 S2185. F7556.79");
    ASSERT_NE(at, std::string::npos);
    // The editor numbered the block, as its option says.
    const auto lineStart = text.rfind('\n', at);
    EXPECT_EQ(text[lineStart == std::string::npos ? 0 : lineStart + 1], 'N') << text;
}

// An edited command that program text cannot hold is refused as a whole: the
// program keeps its text, and the wizard, not pinned, stays open with the
// command to be changed.
TEST_F(CuttingWizardFormTest, InsertRefusesACommandLatin1CannotHold)
{
    auto w = Make();
    w->show();
    FaceMillGrayIron(*w);
    host.program = &editor;
    const std::string before = editor.AllText();
    const QString edited = QString::fromUtf8("M3 S2185. F7556.79 (\xCE\xA9)");
    w->CommandEdit->setText(edited);
    MessageScript script;
    w->InsertBtn->click();
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"'\xCE\xA9' (U+03A9) cannot be written into a program: program "
                                                       "text holds Latin-1 characters only."});
    EXPECT_EQ(editor.AllText(), before);
    EXPECT_EQ(w->CommandEdit->text(), edited);
    EXPECT_TRUE(host.shown.empty());
    host.program = nullptr;
}

TEST_F(CuttingWizardFormTest, LookUpsShowWhatTheyFind)
{
    auto w = Make();
    Go(*w, 1);   // the first tool: T1, a coated carbide end mill
    Choose(w->ToolDBLookupComboBox, "4");   // T4: HSS end mill, 16 mm
    EXPECT_EQ(w->ToolDiameterEdit->text(), "16.0");
    EXPECT_EQ(w->ToolTypeComboBox->currentText(), "End Mill");
    EXPECT_EQ(w->ToolMaterialComboBox->currentText(), "High Speed Steel");
    // Aluminum Wrought, End Milling, HSS: 165 ft/min and 0.015 in a tooth.
    EXPECT_EQ(w->OptCuttingSpeedEdit->text(), "50.30");
    EXPECT_EQ(w->OptFeedEdit->text(), "0.38");
    Go(*w, 2);
    EXPECT_EQ(Row(*w, 2), "50.300 m/min");
    EXPECT_EQ(Row(*w, 3), "0.381 mm/tooth");
    EXPECT_EQ(w->FeedPerToothEdit->text(), "0.38");
    EXPECT_DOUBLE_EQ(w->Model().FeedPerTooth, 0.38);
    Go(*w, 0);
    Units(*w, 1);
    Go(*w, 1);
    Choose(w->ToolDBLookupComboBox, "4");
    EXPECT_EQ(w->OptCuttingSpeedEdit->text(), "165.00");
    EXPECT_EQ(w->OptFeedEdit->text(), "0.0150");
    EXPECT_EQ(w->AvgFeedEdit->text(), "0.0080");
    Go(*w, 2);
    EXPECT_EQ(Row(*w, 2), "165.000 ft/min");
    EXPECT_EQ(Row(*w, 3), "0.015 in/tooth");
    // A ten-thousandth of an inch: 0.015, not 0.02, shown and taken.
    EXPECT_EQ(w->FeedPerToothEdit->text(), "0.0150");
    EXPECT_DOUBLE_EQ(w->Model().FeedPerTooth, 0.015);

    // Free Carbon Steel wants carbide for end milling.
    Choose(w->MaterialComboBox, "Free Carbon Steel");
    Go(*w, 4);
    EXPECT_EQ(w->StatusLabel->text(), "Error!");
    EXPECT_NE(w->StatusLabel->styleSheet().indexOf("128, 0, 0"), -1);
    EXPECT_EQ(w->MessageLabel->text().toStdString(),
              platform::Format(platform::LoadStr(154).c_str(), platform::LoadStr(156).c_str()));
    EXPECT_FALSE(w->CommandEdit->isEnabled());
    EXPECT_FALSE(w->InsertBtn->isEnabled());

    // A face mill for end milling is refused at the estimate.
    Go(*w, 1);
    Choose(w->ToolDBLookupComboBox, "6");
    Go(*w, 4);
    EXPECT_EQ(w->MessageLabel->text().toStdString(), platform::LoadStr(153));

    // Titanium offers no hardness.
    Choose(w->MaterialComboBox, "Titanium");
    EXPECT_EQ(w->BrinellHardness->count(), 0);
}

// Straight from General to Machining: End Milling takes the tools table's
// current tool (T1, a 10 mm coated carbide end mill) rather than no tool.
TEST_F(CuttingWizardFormTest, MachiningStraightFromGeneralUsesTheDatabaseTool)
{
    auto w = Make();
    Go(*w, 2);
    EXPECT_NE(w->StatusLabel->text(), "Error!") << w->MessageLabel->text().toStdString();
    EXPECT_EQ(w->ToolTypeComboBox->currentText(), "End Mill");
    EXPECT_EQ(w->ToolMaterialComboBox->currentText(), "Coated Carbide");
    EXPECT_EQ(w->ToolDiameterEdit->text(), "10.0");
    // Aluminum Wrought, coated carbide: 750 ft/min.
    EXPECT_EQ(w->OptCuttingSpeedEdit->text(), "228.65");
    EXPECT_EQ(w->WidthEdit->text(), "2.5");
    Go(*w, 3);
    Go(*w, 4);
    EXPECT_EQ(w->StatusLabel->text(), "Done!") << w->MessageLabel->text().toStdString();
    EXPECT_TRUE(w->CommandEdit->text().startsWith("M3 S")) << w->CommandEdit->text().toStdString();
}

// Titanium has no table data, nor has Slot Milling: right after an estimate
// for aluminium neither cuts with aluminium's speeds and feeds. The Finish
// step gives no command and says why; what the user types on the Machining
// step is cut with. Stepped through with Next, the keys and the mouse.
TEST_F(CuttingWizardFormTest, WithoutTableDataOnlyTypedSpeedsAndFeedsGiveACommand)
{
    const std::string why = "The table holds no cutting data for this material and operation. "
                            "The optimal speed and feed can be typed on the Machining step.";
    const auto words = [](const QString& command) {
        const QStringList parts = command.split(' ', Qt::SkipEmptyParts);
        return std::make_pair(parts.value(1).mid(1).toDouble(), parts.value(2).mid(1).toDouble());
    };
    const double pi = 3.141592653589793;
    const auto next = [](TCuttingWizardForm& w) { QTest::mouseClick(w.NextBtn, Qt::LeftButton); };
    const auto fromGeneralToFinish = [&](TCuttingWizardForm& w) {
        for (int page = 0; page < 4; ++page) next(w);
        ASSERT_EQ(w.StepsPageControl->currentIndex(), 4);
    };
    const auto noCommand = [&](TCuttingWizardForm& w, const char* what) {
        EXPECT_TRUE(w.CommandEdit->text().isEmpty()) << what;
        EXPECT_FALSE(w.CommandEdit->isEnabled()) << what;
        EXPECT_FALSE(w.InsertBtn->isEnabled()) << what;
        EXPECT_EQ(w.MessageLabel->text().toStdString(), why) << what;
    };

    for (const char* change : {"Titanium", "Slot Milling"}) {
        MessageScript script;
        auto w = Make();
        w->show();
        ASSERT_TRUE(testsupport::ActivateAndWait(*w));
        ProgEdit::TProgramEditModel program;
        program.SetLangDefFile(&Iso());
        host.program = &program;
        w->PinButton->setChecked(true);

        // Aluminium, End Milling with T4 (HSS end mill, 16 mm, 4 teeth) on
        // the VM-650: the table's 165 ft/min give a command.
        next(*w);
        Choose(w->ToolDBLookupComboBox, "4");
        next(*w);
        next(*w);
        Choose(w->MachineDBLookupComboBox, "VM-650");
        next(*w);
        ASSERT_EQ(w->StatusLabel->text(), "Done!") << w->MessageLabel->text().toStdString();
        const QString aluminium = w->CommandEdit->text();

        // Back over the Machining step, whose fields are passed through
        // without typing: their numbers stay the table's.
        w->StepsPageControl->setCurrentIndex(2);
        for (QLineEdit* edit : {w->OptCuttingSpeedEdit, w->OptFeedEdit, w->AvgCuttingSpeedEdit, w->AvgFeedEdit})
            edit->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(w->BackBtn, Qt::LeftButton);
        QTest::mouseClick(w->BackBtn, Qt::LeftButton);
        ASSERT_EQ(w->StepsPageControl->currentIndex(), 0);

        // Then the material or the operation without table data.
        if (std::string(change) == "Titanium")
            Choose(w->MaterialComboBox, change);
        else
            Choose(w->MachiningType, change);
        fromGeneralToFinish(*w);
        noCommand(*w, change);
        EXPECT_EQ(w->StatusLabel->text(), "Error!") << change;
        if (const char* dir = std::getenv("TORVANE_TEST_SHOTS"))
            w->grab().save(QString("%1/cutwiz-5-no-data-%2.png").arg(dir, QString(change).replace(' ', '-')));
        // Return inserts nothing, and nothing asked in a box.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Return);
        EXPECT_EQ(program.AllText(), "") << change;
        EXPECT_TRUE(script.Requests().empty()) << change;
        // The Machining step shows no speeds and feeds to take for these keys.
        w->StepsPageControl->setCurrentIndex(2);
        EXPECT_EQ(w->OptCuttingSpeedEdit->text(), "0.00") << change;
        EXPECT_EQ(w->OptFeedEdit->text(), "0.00") << change;
        w->StepsPageControl->setCurrentIndex(0);
        fromGeneralToFinish(*w);
        noCommand(*w, change);

        // Speed and feed typed on the Machining step are cut with.
        w->StepsPageControl->setCurrentIndex(2);
        testsupport::Type(w->OptCuttingSpeedEdit, "30");
        testsupport::Type(w->OptFeedEdit, "0.05");
        testsupport::Type(w->AvgCuttingSpeedEdit, "60");
        next(*w);
        next(*w);
        ASSERT_EQ(w->StatusLabel->text(), "Done!") << change << ": " << w->MessageLabel->text().toStdString();
        EXPECT_EQ(w->MessageLabel->text().toStdString(), platform::LoadStr(151));
        const QString typed = w->CommandEdit->text();
        EXPECT_NE(typed, aluminium);
        const auto [s, f] = words(typed);
        if (std::string(change) == "Slot Milling") {
            // No corrections: S = 1000 v / (pi D) in whole turns, F = z f S.
            EXPECT_EQ(s, std::floor(1000 * 30 / (pi * 16))) << typed.toStdString();
            EXPECT_NEAR(f, 4 * 0.05 * s, 0.0005) << typed.toStdString();
        } else {
            EXPECT_GT(s, 0);
            EXPECT_LT(s, words(aluminium).first) << typed.toStdString();
            EXPECT_GT(f, 0);
        }
        w->InsertBtn->click();
        EXPECT_TRUE(testsupport::Rs274Accepts(program.AllText() + "\r\nG0 X0 Y0 Z5\r\nG1 Z-1\r\nG1 X50\r\nM5\r\nM30\r\n"))
            << program.AllText();
        EXPECT_TRUE(script.Requests().empty()) << change;
        host.program = nullptr;
    }
}

// Opened by a task dialog, a wizard without data for the keys has nothing to
// hand back: Return leaves it open and the dialog gets nothing.
TEST_F(CuttingWizardFormTest, ModalWithoutTableDataReturnsNothing)
{
    TCutCond record;
    auto w = Make(&record);
    w->show();
    ASSERT_TRUE(testsupport::ActivateAndWait(*w));
    FaceMillGrayIron(*w);
    ASSERT_EQ(w->StatusLabel->text(), "Done!");
    Go(*w, 0);
    Choose(w->MaterialComboBox, "Titanium");
    Go(*w, 4);
    EXPECT_TRUE(w->CommandEdit->text().isEmpty());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Return);
    EXPECT_EQ(w->result(), 0);
    EXPECT_TRUE(w->isVisible());
}

// A tool of diameter 0, typed or from the database, gives no estimate: right
// after one for another tool the Finish step shows neither its command nor
// its cutting rows, says that a diameter above 0 is needed, and asks
// nothing in a box. Opened by a task dialog, the wizard hands nothing back.
TEST_F(CuttingWizardFormTest, WithoutADiameterAboveZeroThereIsNoEstimate)
{
    // T16: an end mill whose record has no diameter.
    params.reset();
    fs::remove(dir.Path() / "Params/params.db");
    {
        std::ofstream sql(dir.Path() / "Params/params.sql", std::ios::app);
        sql << "\nINSERT INTO \"ToolFile\" (\"Name\", \"NominalDiameter\", \"Material\", \"TCode\", "
               "\"TeethNumber\", \"OffsetNumber\", \"Length\") VALUES (7, NULL, 1, 16, 4, 16, 50.0);\n";
    }
    params = std::make_unique<TParamsDataModule>(nullptr, dir.Path().string());
    const std::string why = "The tool diameter must be greater than 0.";
    const auto next = [](TCuttingWizardForm& w) { QTest::mouseClick(w.NextBtn, Qt::LeftButton); };
    // Aluminium, End Milling with T4 (HSS end mill, 16 mm) on the VM-650.
    const auto estimateForT4 = [&](TCuttingWizardForm& w) {
        next(w);
        Choose(w.ToolDBLookupComboBox, "4");
        next(w);
        next(w);
        Choose(w.MachineDBLookupComboBox, "VM-650");
        next(w);
    };
    using Step = std::function<void(TCuttingWizardForm&)>;
    struct Case {
        const char* what;
        Step estimate;     // a first estimate, for another tool
        Step noDiameter;   // on the Tool step
        Step again;        // a tool with a diameter again
    };
    const Step faceMill = [this](TCuttingWizardForm& w) { FaceMillGrayIron(w); };
    const Step ceramicT6 = [](TCuttingWizardForm& w) {
        Choose(w.ToolDBLookupComboBox, "6");
        Choose(w.ToolMaterialComboBox, "Ceramic");
    };
    const Case cases[] = {
        {"0 typed", faceMill, [](TCuttingWizardForm& w) { testsupport::Type(w.ToolDiameterEdit, "0"); }, ceramicT6},
        {"-50 typed", faceMill, [](TCuttingWizardForm& w) { testsupport::Type(w.ToolDiameterEdit, "-50"); },
         ceramicT6},
        // End Milling takes the tools table's tool afresh on every look-up.
        {"a tool without a diameter", estimateForT4,
         [](TCuttingWizardForm& w) { Choose(w.ToolDBLookupComboBox, "16"); },
         [](TCuttingWizardForm& w) { Choose(w.ToolDBLookupComboBox, "4"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageScript script;
        ProgEdit::TProgramEditModel program;
        program.SetLangDefFile(&Iso());
        host.program = &program;
        auto w = Make();
        w->show();
        ASSERT_TRUE(testsupport::ActivateAndWait(*w));
        w->PinButton->setChecked(true);
        w->ShowInfoBtn->click();
        c.estimate(*w);
        ASSERT_EQ(w->StatusLabel->text(), "Done!") << w->MessageLabel->text().toStdString();
        ASSERT_FALSE(Row(*w, 12).isEmpty());

        w->StepsPageControl->setCurrentIndex(1);
        w->ToolDiameterEdit->setFocus();
        c.noDiameter(*w);
        for (int page = 1; page < 4; ++page) next(*w);
        ASSERT_EQ(w->StepsPageControl->currentIndex(), 4);
        EXPECT_LE(w->Model().ToolDiameter, 0);
        EXPECT_TRUE(w->CommandEdit->text().isEmpty());
        EXPECT_FALSE(w->CommandEdit->isEnabled());
        EXPECT_FALSE(w->InsertBtn->isEnabled());
        EXPECT_EQ(w->StatusLabel->text(), "Error!");
        EXPECT_EQ(w->MessageLabel->text().toStdString(), why);
        EXPECT_TRUE(Row(*w, 12).isEmpty());
        EXPECT_TRUE(Row(*w, 13).isEmpty());
        if (const char* shots = std::getenv("TORVANE_TEST_SHOTS"))
            w->grab().save(QString("%1/cutwiz-5-no-diameter-%2.png").arg(shots, QString(c.what).replace(' ', '-')));
        // Return inserts nothing, and nothing was asked in a box.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Return);
        EXPECT_EQ(program.AllText(), "");
        EXPECT_TRUE(script.Texts().empty()) << script.Texts().front();

        // A diameter again gives the estimate again.
        w->StepsPageControl->setCurrentIndex(1);
        c.again(*w);
        w->StepsPageControl->setCurrentIndex(4);
        EXPECT_EQ(w->StatusLabel->text(), "Done!");
        EXPECT_FALSE(w->CommandEdit->text().isEmpty());
        host.program = nullptr;
    }

    // Modal, after an estimate for T4: Return hands nothing back, Cancel gives 2.
    MessageScript script;
    TCutCond record;
    auto w = Make(&record);
    w->show();
    ASSERT_TRUE(testsupport::ActivateAndWait(*w));
    estimateForT4(*w);
    w->StepsPageControl->setCurrentIndex(1);
    Choose(w->ToolDBLookupComboBox, "16");
    w->StepsPageControl->setCurrentIndex(4);
    EXPECT_EQ(w->MessageLabel->text().toStdString(), why);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Return);
    EXPECT_EQ(w->result(), 0);
    EXPECT_TRUE(w->isVisible());
    w->CancelBtn->click();
    EXPECT_EQ(w->result(), 2);
    EXPECT_TRUE(script.Texts().empty());
}

// Without a language definition there are no words to write the command
// in: an earlier command does not stay in the field.
TEST_F(CuttingWizardFormTest, WithoutALanguageDefinitionTheCommandIsEmpty)
{
    auto w = Make();
    FaceMillGrayIron(*w);
    ASSERT_EQ(w->CommandEdit->text(), "M3 S2185. F7556.79 ");
    host.lang = nullptr;
    Go(*w, 3);
    Go(*w, 4);
    EXPECT_TRUE(w->CommandEdit->text().isEmpty());
    EXPECT_FALSE(w->CommandEdit->isEnabled());
    EXPECT_FALSE(w->InsertBtn->isEnabled());
    EXPECT_EQ(w->StatusLabel->text(), "Error!");
    EXPECT_EQ(w->MessageLabel->text(), "No language definition is loaded: the command cannot be written.");
}

// Return on the Finish step inserts the command, as Insert does; elsewhere
// Return inserts nothing. The pin, a speed button, never takes the focus.
TEST_F(CuttingWizardFormTest, ReturnOnTheFinishStepInserts)
{
    auto w = Make();
    w->show();
    ASSERT_TRUE(testsupport::ActivateAndWait(*w));
    host.program = &editor;
    EXPECT_TRUE(w->InsertBtn->isDefault());
    EXPECT_EQ(w->PinButton->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w->ShowInfoBtn->focusPolicy(), Qt::NoFocus);
    FaceMillGrayIron(*w);
    Go(*w, 3);
    w->MaxFeedrateEdit->setFocus();
    QTest::keyClick(w->MaxFeedrateEdit, Qt::Key_Return);
    EXPECT_EQ(editor.AllText(), "");
    Go(*w, 4);
    w->PinButton->setChecked(true);
    w->CommandEdit->setFocus();
    QTest::keyClick(w->CommandEdit, Qt::Key_Return);
    EXPECT_EQ(editor.AllText(), "M3 S2185. F7556.79 \r\n");
    EXPECT_TRUE(w->CommandEdit->text().isEmpty());
    EXPECT_TRUE(host.shown.empty());   // pinned: the wizard stays
    // Tabbing round the step passes the pin by.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), w->PinButton);
    }

    // Modal, Return gives the caller its result.
    TCutCond record;
    auto modal = Make(&record);
    modal->show();
    ASSERT_TRUE(testsupport::ActivateAndWait(*modal));
    FaceMillGrayIron(*modal);
    modal->CommandEdit->setFocus();
    QTest::keyClick(modal->CommandEdit, Qt::Key_Return);
    EXPECT_EQ(modal->result(), 1);
    EXPECT_EQ(record.spindle, 2185);
}

TEST_F(CuttingWizardFormTest, TheChosenHardnessHoldsUntilTheMaterialChanges)
{
    auto w = Make();
    Choose(w->MaterialComboBox, "Free Carbon Steel");
    EXPECT_EQ(w->BrinellHardness->count(), 6);
    Choose(w->BrinellHardness, "175-225");
    Go(*w, 1);
    Choose(w->ToolDBLookupComboBox, "3");   // T3: uncoated carbide end mill
    Go(*w, 2);
    EXPECT_EQ(w->BrinellHardness->currentText(), "175-225");
    // 210 ft/min rather than the first range's 465.
    EXPECT_EQ(w->OptCuttingSpeedEdit->text(), "64.02");
    Choose(w->MaterialComboBox, "Gray Cast Iron");
    EXPECT_EQ(w->BrinellHardness->currentText(), "120-150");
    EXPECT_EQ(w->Model().Keys.Hardness, 0);
}

TEST_F(CuttingWizardFormTest, UnitsChangeTheFactorsAndTheFeedLimitFollows)
{
    auto w = Make();
    ASSERT_TRUE(params->tbManufacturers->Locate("ID", machdata::FieldValue(std::int64_t{1})));
    Go(*w, 1);
    // Typed over the first tool's 10.0.
    w->ToolDiameterEdit->setText("10");
    w->ToolDiameterEdit->setModified(true);
    w->ToolDiameterEditChange();
    Units(*w, 1);
    // A typed diameter is the same tool in inches, written in full; and the
    // very number again in millimetres.
    EXPECT_DOUBLE_EQ(w->Model().ToolDiameter, 10 / 25.4);
    EXPECT_EQ(w->ToolDiameterEdit->text().toStdString(), "0.393700787401575");
    Units(*w, 0);
    EXPECT_EQ(w->Model().ToolDiameter, 10);
    EXPECT_EQ(w->ToolDiameterEdit->text().toStdString(), "10");
    Units(*w, 1);
    Go(*w, 3);
    Choose(w->MachineDBLookupComboBox, "Compact 400");
    EXPECT_EQ(w->MaxFeedrateEdit->text(), "196.85");
    EXPECT_EQ(w->EfficiencyEdit->text(), "0.80");
    Go(*w, 0);
    Units(*w, 0);
    Go(*w, 4);
    EXPECT_EQ(Row(*w, 8), "5000 mm/min");
    EXPECT_EQ(Row(*w, 10), "0.80");
}

// A drill has no cut width nor depth: the Machining step leaves both empty,
// and a change of unit, either way and on any page, writes no number into
// them, while the fields a step filled follow the unit.
TEST_F(CuttingWizardFormTest, AChangeOfUnitLeavesADrillsCutEmpty)
{
    ASSERT_TRUE(params->tbManufacturers->Locate("ID", machdata::FieldValue(std::int64_t{1})));
    for (const int first : {0, 1}) {
        SCOPED_TRACE(first == 0 ? "from millimetres" : "from inches");
        auto w = Make();
        Choose(w->MachiningType, "Drilling");
        Units(*w, first);
        Go(*w, 1);
        Choose(w->ToolDBLookupComboBox, "9");   // the 5 mm drill
        ASSERT_EQ(w->ToolTypeComboBox->currentText(), "Drill");
        Go(*w, 2);
        ASSERT_TRUE(w->WidthEdit->text().isEmpty());
        ASSERT_TRUE(w->DepthEdit->text().isEmpty());
        for (const int page : {2, 0, 4}) {
            Go(*w, page);
            for (const int units : {1 - first, first}) {
                Units(*w, units);
                EXPECT_EQ(w->WidthEdit->text(), "") << "page " << page << ", units " << units;
                EXPECT_EQ(w->DepthEdit->text(), "") << "page " << page << ", units " << units;
                EXPECT_EQ(w->ToolDiameterEdit->text().toStdString(), units == 1 ? "0.197" : "5.0");
            }
        }
    }
}

TEST_F(CuttingWizardFormTest, ModalInsertGivesOneAndTheLastEstimate)
{
    TCutCond record;
    auto w = Make(&record);
    FaceMillGrayIron(*w);
    EXPECT_NEAR(record.feed, 7556.79, 0.01);
    EXPECT_EQ(record.spindle, 2185);
    w->InsertBtnClick();
    EXPECT_EQ(w->result(), 1);
    EXPECT_TRUE(host.shown.empty());

    auto cancelled = Make(&record);
    cancelled->show();
    cancelled->CancelBtn->click();
    EXPECT_EQ(cancelled->result(), 2);
    auto closed = Make(&record);
    closed->show();
    closed->close();
    EXPECT_EQ(closed->result(), 2);
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(CuttingWizardFormTest, ClosingTheModelessWizardTurnsItOff)
{
    auto w = Make();
    w->show();
    w->close();
    EXPECT_EQ(host.shown, std::vector<bool>{false});
    auto c = Make();
    c->show();
    c->CancelBtn->click();
    EXPECT_EQ(host.shown, (std::vector<bool>{false, false}));
}

// With TORVANE_TEST_SHOTS=DIR set, a picture of every page, as the user
// walks through the first case, and of the report is saved there to look at.
TEST_F(CuttingWizardFormTest, EveryPageDrawsItsControls)
{
    auto w = Make();
    w->show();
    const int width = w->width();
    const auto shot = [&](const char* name) {
        QApplication::processEvents();
        const QImage picture = w->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        // Every page in the same frame.
        EXPECT_EQ(w->width(), width) << name;
        if (const char* dir = std::getenv("TORVANE_TEST_SHOTS"))
            picture.save(QString("%1/cutwiz-%2.png").arg(dir, name));
    };
    Choose(w->MachiningType, "Face Milling");
    Choose(w->MaterialComboBox, "Gray Cast Iron");
    shot("1-general");
    w->NextBtn->click();
    Choose(w->ToolDBLookupComboBox, "6");
    Choose(w->ToolMaterialComboBox, "Ceramic");
    shot("2-tool");
    w->NextBtn->click();
    shot("3-machining");
    w->NextBtn->click();
    Choose(w->MachineDBLookupComboBox, "VM-650");
    shot("4-machine");
    w->NextBtn->click();
    shot("5-finish");
    w->ShowInfoBtn->click();
    shot("5-finish-report");
    EXPECT_EQ(w->CommandEdit->text(), "M3 S2185. F7556.79 ");
    EXPECT_EQ(Row(*w, 12), "343.20 m/min");
}

// The unit changed after the other pages: aluminium, End Milling, in
// millimetres, with T3 (3 mm uncoated carbide, 2 teeth) on the Compact 400,
// then inches and straight to Finish. Every page and the Finish step show
// what a walk in inches from the start shows: the tool's 3 mm in inches,
// the report in inches; and back in millimetres what they showed first. A
// number typed is the same in either unit.
TEST_F(CuttingWizardFormTest, AChangeOfUnitGivesWhatAWalkInThatUnitGives)
{
    ASSERT_TRUE(params->tbManufacturers->Locate("ID", machdata::FieldValue(std::int64_t{1})));
    // What a page or the Finish step shows.
    const auto shown = [](TCuttingWizardForm& w) {
        std::vector<std::string> texts = {w.CommandEdit->text().toStdString(), w.StatusLabel->text().toStdString(),
                                          w.MessageLabel->text().toStdString()};
        for (int row = 0; row < w.ReportListView->topLevelItemCount(); ++row) texts.push_back(Row(w, row).toStdString());
        for (QLineEdit* edit : {w.ToolDiameterEdit, w.WidthEdit, w.DepthEdit, w.FeedPerToothEdit, w.OptCuttingSpeedEdit,
                                w.OptFeedEdit, w.SpindlePowerEdit, w.MaxFeedrateEdit})
            texts.push_back(edit->text().toStdString());
        return texts;
    };
    const auto walk = [&](TCuttingWizardForm& w, int units) {
        Choose(w.MaterialComboBox, "Aluminum Wrought");
        Choose(w.MachiningType, "End Milling");
        Units(w, units);
        Go(w, 1);
        Choose(w.ToolDBLookupComboBox, "3");
        Go(w, 2);
        Go(w, 3);
        Choose(w.MachineDBLookupComboBox, "Compact 400");
        Go(w, 4);
    };
    auto inches = Make();
    walk(*inches, 1);
    EXPECT_EQ(inches->CommandEdit->text().trimmed().toStdString(), "M3 S6000. F180.");
    auto millimetres = Make();
    walk(*millimetres, 0);
    EXPECT_EQ(millimetres->CommandEdit->text().trimmed().toStdString(), "M3 S6000. F4572.");

    auto w = Make();
    walk(*w, 0);
    Go(*w, 0);
    Units(*w, 1);
    Go(*w, 4);
    EXPECT_EQ(w->CommandEdit->text().trimmed().toStdString(), "M3 S6000. F180.");
    EXPECT_EQ(Row(*w, 0).toStdString(), "Inches");
    // The 3 mm tool to the thousandth of an inch, and a default cut that is
    // one: 5 % of 0.118 in is 0.006 in deep, not 0.0.
    EXPECT_EQ(w->ToolDiameterEdit->text().toStdString(), "0.118");
    EXPECT_EQ(Row(*w, 6).toStdString(), "0.118");
    EXPECT_EQ(w->WidthEdit->text().toStdString(), "0.030");
    EXPECT_EQ(w->DepthEdit->text().toStdString(), "0.006");
    EXPECT_DOUBLE_EQ(w->Model().CutDepth, 0.006);
    if (const char* shots = std::getenv("TORVANE_TEST_SHOTS")) {
        w->ShowInfoBtn->click();
        w->grab().save(QString("%1/cutwiz-5-switched-to-inches.png").arg(shots));
        Go(*w, 1);
        w->grab().save(QString("%1/cutwiz-2-switched-to-inches.png").arg(shots));
        w->ShowInfoBtn->click();
    }
    EXPECT_EQ(shown(*w), shown(*inches));
    Go(*w, 0);
    Units(*w, 0);
    Go(*w, 4);
    EXPECT_EQ(shown(*w), shown(*millimetres));

    // Face Milling with a cut typed 30 wide: in inches the cut is 30 / 25.4
    // as a walk in inches would have it typed.
    const auto typed = [&](TCuttingWizardForm& f, const QString& width) {
        FaceMillGrayIron(f);
        Go(f, 2);
        f.WidthEdit->setText(width);
        f.WidthEdit->setModified(true);
        f.WidthEditChange();
        Go(f, 4);
    };
    auto faceInches = Make();
    Units(*faceInches, 1);
    typed(*faceInches, "1.1811023622047243");
    auto face = Make();
    typed(*face, "30");
    const std::string inMillimetres = face->CommandEdit->text().toStdString();
    Go(*face, 0);
    Units(*face, 1);
    Go(*face, 4);
    EXPECT_EQ(face->CommandEdit->text().toStdString(), faceInches->CommandEdit->text().toStdString());
    EXPECT_DOUBLE_EQ(face->Model().CutWidth, faceInches->Model().CutWidth);
    EXPECT_EQ(face->WidthEdit->text().toStdString(), "1.18110236220472");
    Go(*face, 0);
    Units(*face, 0);
    Go(*face, 4);
    EXPECT_EQ(face->CommandEdit->text().toStdString(), inMillimetres);
    EXPECT_EQ(face->WidthEdit->text().toStdString(), "30");
}
