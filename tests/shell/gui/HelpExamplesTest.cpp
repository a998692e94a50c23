// The worked examples of the help pages are what the program does: the steps
// a page lists are taken in the program's own dialogs, and the NC blocks the
// page shows are the blocks the translation writes.
#include "contour/Contour.h"
#include "contour/ContourPropsForm.h"
#include "contour/ContourPropsHost.h"
#include "drawing/DrawDocument.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "machdata/ParamsDataModule.h"
#include "platform/RadioGroup.h"
#include "platform/Registry.h"
#include "platform/UpDownEdit.h"
#include "progedit/BlockNumbersForm.h"
#include "progedit/ProgramEdit.h"
#include "tests/shell/FramedProgram.h"
#include "tests/support/CuttingWizardChoices.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Rs274.h"
#include "tests/support/TempDir.h"
#include "tests/tasks/NcTestDialect.h"
#include "wizards/CuttingWizardForm.h"
#include "wizards/CuttingWizardModel.h"
#include "wizards/MachinabilityData.h"
#include "wizards/WizardHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

const fs::path kPages = fs::path(TORVANE_SOURCE_DIR) / "data" / "Help" / "Plenwork";

std::string PageText(const std::string& page) { return testsupport::TempDir::Read((kPages / page).string()); }

// The lines of the page's <pre class="blocks" id="...">, as the page shows them.
Lines PageBlocks(const std::string& page, const std::string& id)
{
    const std::string text = testsupport::TempDir::Read((kPages / page).string());
    const std::regex pre("<pre class=\"blocks\" id=\"" + id + "\">([^<]*)</pre>");
    std::smatch m;
    if (!std::regex_search(text, m, pre)) return {"(no blocks " + id + " on " + page + ")"};
    Lines lines;
    std::string block = m[1];
    for (std::size_t from = 0, at; from < block.size(); from = at + 1) {
        at = block.find('\n', from);
        if (at == std::string::npos) at = block.size();
        std::string line = block.substr(from, at - from);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The drawing window as far as the contour dialog needs it.
struct DrawingHost : TContourPropsHost {
    ProgEdit::TProgramEditModel* ProgramEditor() override { return nullptr; }
    void ShowContour(TContour*) override {}
    void Redraw() override {}
    void ContourApplied(TContour&, bool) override {}
    void StartLocate(const TContour&, TContour*, int, bool) override {}
    const TLangDefFile* LangDef() override { return lang; }
    const TLangDefFile* lang = nullptr;
};

void Type(QLineEdit* edit, const char* text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

// The main window as far as the cutting wizard needs it.
struct WizardHost : TWizardHost {
    platform::Registry& WizardRegistry() override { return registry; }
    std::string WizardInstallPath() override { return TORVANE_SOURCE_DIR "/data"; }
    std::string WizardMacroLibraryPath() override { return {}; }
    const TLangDefFile* WizardLangDef() override { return lang; }
    bool WizardAutoBlockNumbers() override { return false; }
    ProgEdit::TProgramEditModel* WizardActiveProgram() override { return nullptr; }
    void WizardVisibilityChanged(TWizardKind, bool) override {}
    QWidget* WizardOwner() override { return nullptr; }
    platform::Registry registry;
    const TLangDefFile* lang = nullptr;
};

// The wizard's command as a page shows it, without its closing blanks.
std::string CommandAsShown(const TCuttingWizardForm& wizard)
{
    std::string command = wizard.CommandEdit->text().toStdString();
    while (!command.empty() && command.back() == ' ') command.pop_back();
    return command;
}

// value written with as many decimals as shown has.
std::string AsShown(double value, const std::string& shown)
{
    const auto point = shown.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The workbench's tools database and language definition as installed.
class HelpExamples : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir.Path() / "Params");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql", dir.Path() / "Params/params.sql");
        params = std::make_unique<TParamsDataModule>(nullptr, dir.Path().string());
        ASSERT_TRUE(lang.Load(nullptr));
    }

    testsupport::TempDir dir;
    std::unique_ptr<TParamsDataModule> params;
    TLangDefFile lang{framedprogram::Bundled};
    testsupport::MessageScript messages;
};

} // namespace


TEST_F(HelpExamples, TheNormalApproachContourWritesTheBlocksItsPageShows)
{

    // The drawing: a rectangle 100 by 50 from the origin, initial point
    // (-20, -20, 50), safety level 50; the contour picked counter-clockwise
    // from (0, 0) and finished, which gives it the first tool.
    TDrawDocument doc;
    doc.NewDrawing(1);
    doc.InitialPoint = TPointEx(-20, -20, 50);
    doc.SafetyLevel = 50;
    auto contour = std::make_unique<TContour>("Contour1", "", &lang, &doc);
    for (auto [x1, y1, x2, y2] : {std::array{0, 0, 100, 0}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}})
        ASSERT_TRUE(contour->AddEntity(
            doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc.Layers[0].get(), true), false, true,
            true));
    int tool = 0;
    ASSERT_TRUE(params->ToolForNewTask(tool));
    contour->autoApproach.tool_num = tool;
    contour->CalcApproach();
    contour->CalcEscape();
    contour->RegisterEntities();
    ASSERT_TRUE(contour->IsClosed());

    // The page's three steps in Contour Properties, then OK.
    DrawingHost host;
    host.lang = &lang;
    {
        TContourPropsForm form(nullptr, &host);
        form.SetContour(contour.get());
        form.show();
        QApplication::processEvents();
        Type(form.ContourDepthEdit, "6");
        Type(form.DepthPerPassEdit, "2");
        Type(form.DefaultFeedEdit, "300");
        Type(form.DefaultSpindleEdit, "2000");
        form.PageControl->setCurrentWidget(form.AutoApproachTabSheet);
        form.AutoAppTypeListBox->setCurrentRow(2);
        Type(form.AutoAppSafeEdit, "5");
        Type(form.AutoAppWorkEdit, "0");
        Type(form.AutoAppZFeedEdit, "100");
        Type(form.AutoAppParamEdit, "10");
        Type(form.AutoAppFeedEdit, "200");
        form.AutoAppNormalComboBox->setCurrentIndex(0);
        form.AutoAppOffsetSideComboBox->setCurrentIndex(0);
        form.PageControl->setCurrentWidget(form.AutoEscapeTabSheet);
        form.AutoEscTypeListBox->setCurrentRow(1);
        Type(form.AutoEscSafeEdit, "5");
        Type(form.AutoEscZFeedEdit, "500");
        Type(form.AutoEscParamEdit, "10");
        Type(form.AutoEscFeedEdit, "200");
        form.OkBtn->click();
        QApplication::processEvents();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();

    // The translation takes it as it is, and writes (block numbers off)
    // what the page shows.
    EXPECT_TRUE(contour->CheckTranslation()) << messages.Texts().front();
    nctest::Target target(lang);
    int done = 0;
    contour->Translate(target.out, done, contour->GetOutputCount());
    const Lines written = target.Lines();
    Lines trimmed;
    for (std::string line : written) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) trimmed.push_back(line);
    }
    std::string text;
    for (const std::string& line : trimmed) text += line + "\n";
    EXPECT_EQ(PageBlocks("TransContPropsGen.htm", "normal-approach"), trimmed) << "The translation:\n" << text;

    // The whole program, framed as the workbench frames it, runs.
    EXPECT_TRUE(testsupport::Rs274Accepts(framedprogram::Program(lang, *contour)));
}

TEST_F(HelpExamples, TheCuttingWizardsExampleGivesTheCommandItsPageShows)
{
    WizardHost host;
    host.lang = &lang;

    // The page's choices, step by step.
    TCuttingWizardForm wizard(host, nullptr, nullptr);
    wizard.show();
    testsupport::EnterTheWorkedExample(wizard, wizards::TUnitSystem::Millimeters);

    EXPECT_EQ(PageBlocks("ProgCutWizard5.htm", "cutting-example"), Lines{CommandAsShown(wizard)});
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();

    // The page's worked figures: the operands are the estimate's, unrounded
    // as far as the page shows them, and each product of the operands shown
    // is the figure shown.
    const wizards::TCuttingWizardModel& model = wizard.Model();
    const wizards::TEstimate& estimate = model.Last;
    ASSERT_TRUE(estimate.Ok) << estimate.Message;
    const double cuttingSpeed = estimate.SpindleSpeed * std::numbers::pi * model.ToolDiameter / 1000;
    const std::string page = testsupport::TempDir::Read((kPages / "ProgCutWizard5.htm").string());
    std::smatch spindle, feed;
    ASSERT_TRUE(std::regex_search(
        page, spindle,
        std::regex(R"(spindle speed = 1000 &times; ([0-9.]+) / \(&pi; &times; ([0-9.]+)\) = ([0-9.]+) rpm)")));
    ASSERT_TRUE(std::regex_search(
        page, feed, std::regex(R"(feed rate = ([0-9]+) &times; ([0-9.]+) &times; ([0-9.]+) = ([0-9.]+) mm/min)")));
    const std::string v = spindle[1], d = spindle[2], n = spindle[3];
    const std::string z = feed[1], f = feed[2], n2 = feed[3], product = feed[4];
    EXPECT_EQ(v, AsShown(cuttingSpeed, v));
    EXPECT_EQ(d, AsShown(model.ToolDiameter, d));
    EXPECT_EQ(n, AsShown(1000 * std::stod(v) / (std::numbers::pi * std::stod(d)), n));
    EXPECT_EQ(n, AsShown(estimate.SpindleSpeed, n));
    EXPECT_EQ(z, std::to_string(model.ToolTeeth));
    EXPECT_EQ(f, AsShown(estimate.Data.OptFeed, f));
    // The feed is that of the speed written, in whole turns.
    EXPECT_EQ(n2, std::to_string(estimate.S));
    EXPECT_EQ(product, AsShown(std::stoi(z) * std::stod(f) * std::stod(n2), product));
    EXPECT_EQ(product, AsShown(estimate.FeedRate, product));
    // The report's row rounds the cutting speed, and the page says so.
    const std::string& row = model.Report[12];
    EXPECT_NE(page.find("rounds it to " + row), std::string::npos) << row;
}

// The page's second example: a tool the machine cannot turn as fast as the
// data would, whose feed follows the speed the machine turns it at.
TEST_F(HelpExamples, TheCuttingWizardsCappedExampleGivesTheCommandItsPageShows)
{
    WizardHost host;
    host.lang = &lang;
    TCuttingWizardForm wizard(host, nullptr, nullptr);
    wizard.show();
    testsupport::Choose(wizard.MaterialComboBox, "Aluminum Wrought");
    testsupport::Choose(wizard.MachiningType, "End Milling");
    testsupport::Click(wizard.UnitsRadioGroup, 0);
    wizard.StepsPageControl->setCurrentIndex(1);
    testsupport::Choose(wizard.ToolDBLookupComboBox, "2");
    testsupport::Choose(wizard.LifeTime, "45");
    testsupport::Click(wizard.ToolStateRadioGroup, 0);
    wizard.StepsPageControl->setCurrentIndex(2);
    wizard.StepsPageControl->setCurrentIndex(3);
    testsupport::Choose(wizard.MachineDBLookupComboBox, "VM-650");
    testsupport::Click(wizard.SpindleRadioGroup, 1);
    wizard.StepsPageControl->setCurrentIndex(4);

    EXPECT_EQ(PageBlocks("ProgCutWizard5.htm", "capped-example"), Lines{CommandAsShown(wizard)});
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();

    const wizards::TCuttingWizardModel& model = wizard.Model();
    const wizards::TEstimate& estimate = model.Last;
    ASSERT_TRUE(estimate.Ok) << estimate.Message;
    EXPECT_EQ(model.CutWidth, 1.5);
    EXPECT_EQ(model.CutDepth, 0.3);
    // Far above the machine's speed before the limit.
    EXPECT_GT(1000 * estimate.Data.OptCuttingSpeed / (std::numbers::pi * model.ToolDiameter), 8000);
    std::smatch feed;
    const std::string page = PageText("ProgCutWizard5.htm");
    ASSERT_TRUE(std::regex_search(
        page, feed, std::regex(R"(feed rate = ([0-9]+) &times; (0.381) &times; ([0-9]+) = ([0-9.]+) mm/min)")));
    EXPECT_EQ(std::string(feed[1]), std::to_string(model.ToolTeeth));
    EXPECT_EQ(std::string(feed[2]), AsShown(estimate.Data.OptFeed, feed[2]));
    EXPECT_EQ(std::string(feed[3]), std::to_string(estimate.S));
    EXPECT_EQ(std::string(feed[4]), AsShown(estimate.FeedRate, feed[4]));
    EXPECT_EQ(estimate.S, 8000);
}

TEST_F(HelpExamples, TheCuttingCasesWithoutDataAreTheOnesThePageNames)
{
    // The page marks each case the built-in data leave out; an attribute it
    // does not give stands for every value.
    struct Named {
        std::string operation, material, hardness;
        int cases = 0;   // the wizard's cases it covers
    };
    std::vector<Named> named;
    const std::string page = PageText("ProgCutWizard5.htm");
    static const std::regex span(R"re(<span class="nodata"([^>]*)>)re");
    static const std::regex attribute(R"re(data-(operation|material|hardness)="([^"]*)")re");
    for (std::sregex_iterator it(page.begin(), page.end(), span), end; it != end; ++it) {
        Named n;
        const std::string attributes = (*it)[1];
        for (std::sregex_iterator a(attributes.begin(), attributes.end(), attribute); a != end; ++a)
            ((*a)[1] == "operation" ? n.operation : (*a)[1] == "material" ? n.material : n.hardness) = (*a)[2];
        named.push_back(n);
    }
    ASSERT_GE(named.size(), 3u);

    // Every case the wizard offers, by the names its lists show.
    WizardHost host;
    host.lang = &lang;
    TCuttingWizardForm wizard(host, nullptr, nullptr);
    const wizards::TUnitFactors factors = wizards::UnitFactors(wizards::TUnitSystem::Millimeters);
    ASSERT_EQ(wizard.MaterialComboBox->count(), wizards::WorkpieceMaterialCount);
    for (int kind = 0; kind < wizard.MachiningType->count(); ++kind) {
        const std::string operation = wizard.MachiningType->itemText(kind).toStdString();
        for (int material = 0; material < wizards::WorkpieceMaterialCount; ++material) {
            const std::string materialName = wizard.MaterialComboBox->itemText(material).toStdString();
            const auto ranges = wizards::HardnessRanges(material);
            for (std::size_t hardness = 0; hardness < std::max<std::size_t>(ranges.size(), 1); ++hardness) {
                const std::string range = ranges.empty() ? "" : ranges[hardness];
                bool said = false;
                for (Named& n : named) {
                    if ((n.operation.empty() || n.operation == operation) &&
                        (n.material.empty() || n.material == materialName) &&
                        (n.hardness.empty() || n.hardness == range)) {
                        said = true;
                        ++n.cases;
                    }
                }
                // Tool materials 0 (Polycristalline Diamond) to 4 (Ceramic).
                int found = 0, missing = 0;
                for (int tool = 0; tool <= 4; ++tool) {
                    wizards::TCuttingKeys keys;
                    keys.Kind = static_cast<wizards::TMachiningKind>(kind);
                    keys.Material = material;
                    keys.Hardness = static_cast<int>(hardness);
                    keys.ToolMaterial = tool;
                    wizards::TCuttingData data;
                    const wizards::TLookup outcome = wizards::SelectCuttingData(keys, false, factors, data).Outcome;
                    found += outcome == wizards::TLookup::Found;
                    missing += outcome == wizards::TLookup::NoData;
                }
                const std::string what = operation + " of " + materialName + " " + range;
                if (said) {
                    EXPECT_EQ(found, 0) << what << " has data; the page says it has none";
                } else {
                    EXPECT_EQ(missing, 0) << what << " lacks data for a tool material it suits; the page names it not";
                    EXPECT_GT(found, 0) << what << " has no data; the page names it not";
                }
            }
        }
    }
    for (const Named& n : named)
        EXPECT_GT(n.cases, 0) << "the page names no case of the wizard: " << n.operation << " " << n.material << " "
                              << n.hardness;
}

TEST_F(HelpExamples, TheBlockNumbersExampleNumbersTheLinesItsPageShows)
{
    // "With a largest block number of 65000, From 64990 and Step 10 number
    // three lines N64990, N65000, N64990."
    const std::string page = PageText("ProgAddNumbers.htm");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(page, m,
                                  std::regex(R"(With a largest block number of (\d+), From (\d+) and Step (\d+) number )"
                                             R"(three lines <code>(\w+)</code>,\s*<code>(\w+)</code>,\s*<code>(\w+)</code>)")));
    lang.MaxBlockNumber = m[1];
    ProgEdit::TProgramEdit edit;
    edit.Model().SetLangDefFile(&lang);
    edit.Model().OpenFile(dir.Write("three.gcd", "G00 X0 Y0\r\nG01 X10 F300\r\nG01 Y10"), false, true);

    const std::string from = m[2], step = m[3];
    bool refused = false;
    const auto answer = testsupport::OnModal<ProgEdit::TBlockNumbersForm>([&](ProgEdit::TBlockNumbersForm& d) {
        QTest::keyClick(d.FromEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.FromEdit, QString::fromStdString(from));
        QTest::keyClick(d.StepEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.StepEdit, QString::fromStdString(step));
        d.Buttons.OkBtn->click();
        refused = d.isVisible();
        if (refused) d.reject();
    });
    edit.AddBlockNumbersDlg();
    EXPECT_FALSE(refused) << "the dialog refused From " << from << " and Step " << step << ":"
                          << (messages.Texts().empty() ? std::string() : " " + messages.Texts().front());
    const std::string shown[] = {m[4], m[5], m[6]};
    ASSERT_EQ(edit.Model().LineCount(), 3u);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(edit.Model().LineText(i).substr(0, shown[i].size() + 1), shown[i] + " ") << edit.Model().LineText(i);
}

TEST_F(HelpExamples, TheFindPagesWordThatIsNeverFoundIsNotFound)
{
    // "from the start of the line, X1 in G01 X10 X1 is never found": the
    // line's first occurrence is the only one looked at.
    const std::string page = PageText("ProgFind.htm");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(page, m, std::regex(R"(<code>([^<]+)</code> in\s+<code>([^<]+)</code> is never found)")));
    const std::string word = m[1], line = m[2];
    ProgEdit::TProgramEditModel model;
    model.OpenFile(dir.Write("find.gcd", "(start)\r\n" + line + "\r\n" + line), false, true);
    model.FindText = word;
    model.FindCaseSensitive = true;
    model.FindWholeWord = true;
    model.FindDirection = 0;
    model.FindOrigin = 1;
    EXPECT_FALSE(model.Find(false)) << word << " found in line " << model.SelStartLine;
    // The word itself stands in the line as a whole word: first on its line it is found.
    model.OpenFile(dir.Write("first.gcd", "(start)\r\n" + word + " " + line), false, true);
    EXPECT_TRUE(model.Find(false));
}

