// The pocket properties dialog on a drawing of three contours and a pocket,
// with the shipped tools: its pages, OK's refusals (nothing changes before
// every value passes), the contents commands with their refusals, OK
// replacing the drawing's tasks, Cancel leaving them, the tool question and
// the place it keeps.
#include "tasks/PocketPropsForm.h"

#include "contour/Contour.h"
#include "contour/ContourPropsForm.h"
#include "drawing/DrawDocument.h"
#include "geometry/GeomEntity.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "machdata/ParamsDataModule.h"
#include "machdata/SelectToolForm.h"
#include "platform/MessageService.h"
#include "platform/NumberField.h"
#include "platform/Registry.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/CodeBlock.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"
#include "tests/progedit/ModelFixture.h"
#include "tasks/CuttingWizardRunner.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ScriptedCuttingWizard.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"
#include "tests/support/WholeText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using testsupport::MessageScript;

namespace {

using Lines = std::vector<std::string>;

struct Host : TPocketPropsHost {
    ProgEdit::TProgramEditModel* ProgramEditor() override { return editor; }
    const TLangDefFile* LangDef() override { return &lang; }
    void Redraw() override { ++redraws; }
    void TasksReplaced(int index) override { replaced.push_back(index); }
    TCuttingWizardRunner* CuttingWizard() override { return wizard; }
    ProgEdit::TProgramEditModel* editor = nullptr;
    TCuttingWizardRunner* wizard = nullptr;
    TLangDefFile lang;
    int redraws = 0;
    std::vector<int> replaced;
};

const std::string Positive = "This parameter must have a positive value.";
const std::string Between = "This parameter must have a value between 1 and 100.";

class PocketPropsFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir.Path() / "Params");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql", dir.Path() / "Params/params.sql");
        params = std::make_unique<TParamsDataModule>(nullptr, dir.Path().string());
        host.lang.RemarkBegin = "(";
        host.lang.RemarkEnd = ")";
        editor.SetLangDefFile(&host.lang);
        doc.NewDrawing(1);
        doc.SafetyLevel = 20;
        Contour("Outer", {{0, 0}, {60, 0}, {60, 40}, {0, 40}});
        Contour("Hole", {{20, 15}, {35, 15}, {35, 25}, {20, 25}});
        Contour("Slot", {{42, 10}, {50, 10}, {50, 30}, {42, 30}});
        auto p = std::make_unique<TPocket>("Pocket1", "first", &host.lang, &doc);
        p->tool_num = 1;
        p->tool_diam = 6;
        p->cut_width = 50;
        p->cut_feed = p->cutCond.feed = 300;
        p->cutCond.spindle = 2000;
        p->z_feed = 100;
        p->safe_level = 5;
        p->depth = 4;
        p->dpp = 2;
        pocket = p.get();
        doc.Tasks.push_back(std::move(p));
    }
    void Contour(const std::string& name, std::vector<std::pair<double, double>> corners)
    {
        auto c = std::make_unique<TContour>(name, name + " contour", &host.lang, &doc);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto [x0, y0] = corners[i];
            const auto [x1, y1] = corners[(i + 1) % corners.size()];
            c->AppendEntity(doc.AddEntity(std::make_unique<TLineEntity>(TPointEx(x0, y0, 0), TPointEx(x1, y1, 0)), nullptr,
                                          false));
        }
        c->RegisterEntities();
        // As Finish Contour makes it: the first tool of the database, whose
        // offset number the compensation takes.
        c->autoApproach.tool_num = 1;
        doc.Tasks.push_back(std::move(c));
    }
    // The dialog shown, not modal.
    std::unique_ptr<TPocketPropsForm> Open()
    {
        auto form = std::make_unique<TPocketPropsForm>(nullptr, *pocket, &host);
        form->show();
        EXPECT_TRUE(testsupport::WaitActive(*form));
        return form;
    }
    static QStringList Rows(const QTreeWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) rows << list->topLevelItem(i)->text(0);
        return rows;
    }
    static void Select(QTreeWidget* list, const QString& caption)
    {
        const auto found = list->findItems(caption, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        list->clearSelection();
        found.front()->setSelected(true);
    }
    std::vector<std::string> TaskNames() const
    {
        std::vector<std::string> names;
        for (const auto& task : doc.Tasks) names.push_back(task->name);
        return names;
    }
    std::vector<int> UseCounts() const
    {
        std::vector<int> counts;
        for (const auto& entity : doc.Entities()) counts.push_back(entity->useCount);
        return counts;
    }
    TPocket& DrawingPocket() const { return dynamic_cast<TPocket&>(*doc.CurrentPocket); }

    testsupport::TempDir dir;
    std::unique_ptr<TParamsDataModule> params;
    TDrawDocument doc;
    Host host;
    ProgEdit::TProgramEditModel editor;
    TPocket* pocket = nullptr;
};

} // namespace

TEST_F(PocketPropsFormTest, PagesShowThePocketAndTheDrawingsContours)
{
    MessageScript script;
    auto f = Open();
    EXPECT_TRUE(script.Texts().empty());  // tool 1 is in the database
    EXPECT_EQ(f->windowTitle(), "Pocket Properties");
    EXPECT_EQ(f->PageControl->tabText(0), "General");
    EXPECT_EQ(f->PageControl->tabText(1), "Contents");
    EXPECT_EQ(f->PocketNameEdit->text(), "Pocket1");
    EXPECT_EQ(f->PocketDescriptEdit->text(), "first");
    EXPECT_EQ(f->PocketStateComboBox->itemText(1), "Marked to Translate");
    const std::map<QLineEdit*, QString> shown = {
        {f->ToolDiameterEdit, "6"}, {f->CutWidthEdit, "50"},       {f->CutFeedEdit, "300"},
        {f->SpindleSpeedEdit, "2000"}, {f->ZAxisFeedEdit, "100"},  {f->SafetyLevelEdit, "5"},
        {f->PocketDepthEdit, "4"},     {f->PocketTopEdit, "0"},    {f->DepthPerPassEdit, "2"},
        {f->FinishAllowanceEdit, "0"}, {f->BottomFinishingEdit, "0"}};
    for (const auto& [edit, text] : shown) EXPECT_EQ(edit->text(), text) << edit->text().toStdString();
    EXPECT_EQ(f->ToolNumComboBox->currentText(), "1");
    EXPECT_GT(f->ToolNumComboBox->count(), 1);
    EXPECT_FALSE(f->CuttingWizardButton->isEnabled());
    EXPECT_EQ(f->CuttingWizardButton->text(), "W&izard...");
    EXPECT_EQ(f->ToolsDBButton->toolTip(), "Display database of registered tools");
    // The direction and lowering flags travel hidden.
    EXPECT_TRUE(f->UniDirectRadioButton->isHidden());
    EXPECT_TRUE(f->LoweringCheckBox->isHidden());
    EXPECT_TRUE(f->UniDirectRadioButton->isChecked());
    EXPECT_FALSE(f->BiDirectRadioButton->isChecked());
    f->BiDirectRadioButton->click();
    EXPECT_FALSE(f->UniDirectRadioButton->isChecked());

    EXPECT_EQ(Rows(f->ContourListView), (QStringList{"Outer", "Hole", "Slot"}));
    EXPECT_EQ(f->ContourListView->topLevelItem(1)->text(1), "Hole contour");
    EXPECT_TRUE(Rows(f->ExternalListView).isEmpty());
    EXPECT_EQ(f->CopyExternalButton->toolTip(), "Copy selected contour to external list");
    EXPECT_EQ(f->MoveInternalButton->toolTip(), "Move selected contour to internal list");
    EXPECT_EQ(f->ExternalDeleteButton->toolTip(), "Remove external contour");
    EXPECT_EQ(f->InternalPropsButton->toolTip(), "Set properties of internal contour");
    // Pictured buttons stay when "BitmapButtons" cannot be read.
    EXPECT_FALSE(f->OkBtn->icon().isNull());

    // A row selected is the drawing's shown contour: the drawing's own.
    Select(f->ContourListView, "Hole");
    EXPECT_EQ(doc.CurrentContour, doc.Tasks[1].get());
    EXPECT_GT(host.redraws, 0);

    EXPECT_TRUE(f->HelpTopic().ends_with("/Help/Plenwork.chm::/TransPockPropsGen.htm")) << f->HelpTopic();
    f->PageControl->setCurrentIndex(1);
    EXPECT_TRUE(f->HelpTopic().ends_with("/Help/Plenwork.chm::/TransPockPropsCont.htm")) << f->HelpTopic();

    if (const char* shots = std::getenv("TORVANE_SCREENSHOT_DIR")) {
        Select(f->ContourListView, "Outer");
        f->MoveExternalButton->click();
        Select(f->ContourListView, "Hole");
        f->CopyInternalButton->click();
        f->grab().save(QString::fromStdString((fs::path(shots) / "pocket-props-contents.png").string()));
        f->PageControl->setCurrentIndex(0);
        f->grab().save(QString::fromStdString((fs::path(shots) / "pocket-props-general.png").string()));
    }
}

// Each refusal on OK: the message, the General page with the edit focused,
// the dialog open, and the drawing and its program untouched, although the
// name was changed before the refused value.
TEST_F(PocketPropsFormTest, OkRefusesEachValueBeforeChangingAnything)
{
    progedit_test::SetLines(editor, {"(^Task Start: Pocket1^)", "G0 Z20", "(^Task End: Pocket1^)"});
    host.editor = &editor;
    struct Case {
        QLineEdit* TPocketPropsForm::*edit;
        const char* text;
        std::string message;  // empty: a conversion error
    };
    const Case cases[] = {
        {&TPocketPropsForm::PocketDepthEdit, "0", Positive},
        {&TPocketPropsForm::DepthPerPassEdit, "0", Positive},
        {&TPocketPropsForm::ToolDiameterEdit, "0", Positive},
        {&TPocketPropsForm::FinishAllowanceEdit, "-1", Positive},
        {&TPocketPropsForm::BottomFinishingEdit, "-1", Positive},
        {&TPocketPropsForm::CutFeedEdit, "-5", Positive},
        {&TPocketPropsForm::CutWidthEdit, "0", Between},
        {&TPocketPropsForm::CutWidthEdit, "101", Between},
        {&TPocketPropsForm::CutWidthEdit, "5.5", ""},
        {&TPocketPropsForm::PocketDepthEdit, "deep", ""},
        {&TPocketPropsForm::ZAxisFeedEdit, "", ""},
    };
    const std::vector<TTask*> before = {doc.Tasks[0].get(), doc.Tasks[1].get(), doc.Tasks[2].get(), pocket};
    for (const Case& c : cases) {
        MessageScript script;
        auto f = Open();
        QLineEdit* edit = (*f).*c.edit;
        f->PocketNameEdit->setText("Renamed");
        edit->setText(c.text);
        f->PageControl->setCurrentIndex(1);
        f->OkBtn->click();
        ASSERT_EQ(script.Texts().size(), 1u) << c.text;
        if (!c.message.empty()) {
            EXPECT_EQ(script.Texts()[0], c.message) << c.text;
        } else {
            EXPECT_NE(script.Texts()[0].find("valid"), std::string::npos) << script.Texts()[0];
        }
        EXPECT_EQ(f->PageControl->currentIndex(), 0) << c.text;
        EXPECT_EQ(QApplication::focusWidget(), edit) << c.text;
        EXPECT_TRUE(f->isVisible()) << c.text;
        EXPECT_EQ(f->result(), 0);
        EXPECT_EQ(progedit_test::LinesOf(editor)[0], "(^Task Start: Pocket1^)") << c.text;
        EXPECT_TRUE(host.replaced.empty());
    }
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(doc.Tasks[i].get(), before[i]);
    EXPECT_EQ(pocket->name, "Pocket1");
}

TEST_F(PocketPropsFormTest, NameAndDescriptionRefusals)
{
    struct Case {
        QLineEdit* TPocketPropsForm::*edit;
        const char* text;
        std::string message;
    };
    for (const Case& c : {Case{&TPocketPropsForm::PocketNameEdit, "A&B", platform::LoadStr(272)},
                          Case{&TPocketPropsForm::PocketNameEdit, "", platform::LoadStr(1301)},
                          Case{&TPocketPropsForm::PocketNameEdit, "A^B", ""},
                          Case{&TPocketPropsForm::PocketDescriptEdit, "x&y", platform::LoadStr(273)}}) {
        MessageScript script;
        auto f = Open();
        ((*f).*c.edit)->setText(c.text);
        f->OkBtn->click();
        ASSERT_EQ(script.Texts().size(), 1u) << c.text;
        if (!c.message.empty()) {
            EXPECT_EQ(script.Texts()[0], c.message);
        }
        EXPECT_EQ(QApplication::focusWidget(), (*f).*c.edit) << c.text;
        EXPECT_TRUE(f->isVisible());
    }
}

// The limits of the cutting width and allowance pass; empty feed and
// spindle store 0, a negative spindle speed is kept; the drawing gets new
// tasks, the pocket with its path from the new values.
TEST_F(PocketPropsFormTest, OkStoresTheValuesIntoNewTasks)
{
    for (const char* width : {"1", "100"}) {
        MessageScript script;
        auto f = Open();
        f->CutWidthEdit->setText(width);
        f->FinishAllowanceEdit->setText("0");
        f->CutFeedEdit->setText("");
        f->SpindleSpeedEdit->setText("-1500");
        f->PocketDescriptEdit->setText("second");
        f->PocketStateComboBox->setCurrentIndex(TTask::StateMarked);
        f->OkBtn->click();
        EXPECT_TRUE(script.Texts().empty()) << (script.Texts().empty() ? "" : script.Texts()[0]);
        EXPECT_EQ(f->result(), QDialog::Accepted) << width;
        EXPECT_EQ(host.replaced, std::vector<int>{3});
        ASSERT_EQ(doc.Tasks.size(), 4u);
        TPocket& p = DrawingPocket();
        EXPECT_EQ(doc.Tasks[3].get(), &p);
        EXPECT_EQ(p.cut_width, std::atoi(width));
        EXPECT_EQ(p.cut_feed, 0);
        EXPECT_EQ(p.cutCond.feed, 0);
        EXPECT_EQ(p.cutCond.spindle, -1500);
        EXPECT_EQ(p.description, "second");
        EXPECT_EQ(p.state, TTask::StateMarked);
        EXPECT_EQ(p.tool_num, 1);
        EXPECT_EQ(p.depth, 4);
        EXPECT_TRUE(p.uni_dir);
        EXPECT_EQ(p.drawing, &doc);
        // No boundary: no path.
        EXPECT_FALSE(p.pathBuilt);
        EXPECT_EQ(TaskNames(), (std::vector<std::string>{"Outer", "Hole", "Slot", "Pocket1"}));
        host.replaced.clear();
        pocket = &p;  // the next round edits the successor
    }
}

// A safety level at or below the workpiece level is taken on OK, with a
// warning naming it and its value: translation refuses the pocket until it
// is raised. A workpiece level raised to the drawing's safety level is
// warned of too, as one to raise in Initial Settings. Above it, nothing.
TEST_F(PocketPropsFormTest, OkTakesALevelInTheWorkWithAWarningNamingIt)
{
    const auto warning = [](const std::vector<std::pair<int, std::string>>& levels, const std::string& top) {
        std::string lines;
        for (const auto& [name, z] : levels) {
            if (!lines.empty()) lines += "\n";
            lines += platform::Format(platform::LoadStr(1662).c_str(), platform::LoadStr(name).c_str(), z.c_str(),
                                      platform::LoadStr(1674).c_str(), top.c_str());
            if (name == 1666) lines += " " + platform::LoadStr(1678);
        }
        return platform::Format(platform::LoadStr(1664).c_str(), "Pocket1", lines.c_str());
    };
    struct Case {
        const char* safety;
        const char* top;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"0", "0", {warning({{1670, "0"}}, "0")}},
        {"-2", "0", {warning({{1670, "-2"}}, "0")}},
        {"0.001", "0", {}},
        {"25", "20", {warning({{1666, "20"}}, "20")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("safety level ") + c.safety + ", workpiece level " + c.top);
        MessageScript script;
        auto f = Open();
        f->SafetyLevelEdit->setText(c.safety);
        f->PocketTopEdit->setText(c.top);
        f->OkBtn->click();
        EXPECT_EQ(script.Texts(), c.messages);
        EXPECT_EQ(f->result(), QDialog::Accepted);
        TPocket& p = DrawingPocket();
        EXPECT_EQ(p.safe_level, std::atof(c.safety));
        EXPECT_EQ(p.top, std::atof(c.top));
        host.replaced.clear();
        pocket = &p;  // the next round edits the successor
    }
}

TEST_F(PocketPropsFormTest, ANegativeFeedIsRefusedOnLeavingItsEdit)
{
    MessageScript script;
    auto f = Open();
    QApplication::setActiveWindow(f.get());
    f->activateWindow();
    f->CutFeedEdit->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    f->CutFeedEdit->setText("-10");
    f->ZAxisFeedEdit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (script.Texts().empty()) f->CutFeedEditExit();  // no focus events on this platform
    ASSERT_EQ(script.Texts().size(), 1u) << testing::PrintToString(script.Texts());
    EXPECT_EQ(script.Texts()[0], Positive);
    EXPECT_EQ(f->PageControl->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->CutFeedEdit);
    // A negative spindle speed turns the other way: accepted.
    script.Clear();
    f->SpindleSpeedEdit->setText("-800");
    f->SpindleSpeedEditExit();
    f->CutFeedEdit->setText("");
    f->CutFeedEditExit();
    EXPECT_TRUE(script.Texts().empty());
}

TEST_F(PocketPropsFormTest, ContentsCommandsAndTheirRefusals)
{
    MessageScript script;
    const std::vector<int> counts = UseCounts();
    auto f = Open();
    // Copy and Move need a selected available row.
    f->CopyInternalButton->click();
    f->MoveExternalButton->click();
    EXPECT_TRUE(Rows(f->InternalListView).isEmpty());
    EXPECT_TRUE(Rows(f->ExternalListView).isEmpty());

    Select(f->ContourListView, "Outer");
    f->MoveExternalButton->click();
    EXPECT_EQ(Rows(f->ExternalListView), QStringList{"Outer"});
    EXPECT_EQ(Rows(f->ContourListView), (QStringList{"Hole", "Slot"}));
    ASSERT_NE(f->WorkingPocket().boundary, nullptr);
    EXPECT_TRUE(f->WorkingPocket().boundary->pocketMember);
    EXPECT_EQ(TPocketPropsForm::FindWorkingTask(f->WorkingTasks(), "Outer"), -1);

    // The same contour twice is two islands.
    Select(f->ContourListView, "Hole");
    f->CopyInternalButton->click();
    f->CopyInternalButton->click();
    EXPECT_EQ(Rows(f->InternalListView), (QStringList{"Hole", "Hole"}));
    EXPECT_EQ(f->WorkingPocket().islands.size(), 2u);
    // An island's copy cannot be the boundary.
    f->CopyExternalButton->click();
    ASSERT_EQ(script.Texts().size(), 1u);
    EXPECT_EQ(script.Texts()[0],
              "Cannot designate this contour as pocket boundary because its copy has been added to the island list.");
    EXPECT_EQ(Rows(f->ExternalListView), QStringList{"Outer"});

    // Replacing the boundary: No keeps it; Yes returns the moved-in one.
    script.Clear();
    script.Answer(platform::IDNO);
    Select(f->ContourListView, "Slot");
    f->CopyExternalButton->click();
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"External contour is already defined. Do you want to replace it?"});
    EXPECT_EQ(Rows(f->ExternalListView), QStringList{"Outer"});
    script.Answer(platform::IDYES);
    f->CopyExternalButton->click();
    EXPECT_EQ(Rows(f->ExternalListView), QStringList{"Slot"});
    EXPECT_EQ(Rows(f->ContourListView), (QStringList{"Hole", "Slot", "Outer"}));
    // A copied boundary replaced by itself adds no second row.
    script.Answer(platform::IDYES);
    f->CopyExternalButton->click();
    EXPECT_EQ(Rows(f->ContourListView), (QStringList{"Hole", "Slot", "Outer"}));
    // The boundary's copy cannot be an island.
    script.Clear();
    f->CopyInternalButton->click();
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"Cannot add this contour to the island list because its copy "
                                                       "is already used as pocket boundary."});
    EXPECT_EQ(f->WorkingPocket().islands.size(), 2u);

    // Removing an island while its contour is available returns nothing.
    f->InternalListView->topLevelItem(1)->setSelected(true);
    f->InternalDeleteButton->click();
    EXPECT_EQ(Rows(f->InternalListView), QStringList{"Hole"});
    EXPECT_EQ(Rows(f->ContourListView), (QStringList{"Hole", "Slot", "Outer"}));
    Select(f->ContourListView, "Hole");
    f->MoveInternalButton->click();
    EXPECT_EQ(Rows(f->ContourListView), (QStringList{"Slot", "Outer"}));
    // Contours come back by name: the first island removed brings "Hole"
    // back, the second finds it there.
    f->InternalListView->topLevelItem(0)->setSelected(true);
    f->InternalDeleteButton->click();
    EXPECT_EQ(Rows(f->InternalListView), QStringList{"Hole"});
    EXPECT_EQ(Rows(f->ContourListView), (QStringList{"Slot", "Outer", "Hole"}));
    f->InternalListView->topLevelItem(0)->setSelected(true);
    f->InternalDeleteButton->click();
    EXPECT_TRUE(Rows(f->InternalListView).isEmpty());
    EXPECT_EQ(Rows(f->ContourListView), (QStringList{"Slot", "Outer", "Hole"}));
    // Removing the boundary: nothing to return while "Slot" is there.
    f->ExternalListView->topLevelItem(0)->setSelected(true);
    f->ExternalDeleteButton->click();
    EXPECT_EQ(f->WorkingPocket().boundary, nullptr);
    EXPECT_EQ(Rows(f->ContourListView), (QStringList{"Slot", "Outer", "Hole"}));

    // Moved in and OK: the contour leaves the task list, the pocket has it.
    Select(f->ContourListView, "Outer");
    f->MoveExternalButton->click();
    Select(f->ContourListView, "Hole");
    f->MoveInternalButton->click();
    script.Clear();
    f->OkBtn->click();
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(TaskNames(), (std::vector<std::string>{"Slot", "Pocket1"}));
    TPocket& p = DrawingPocket();
    ASSERT_NE(p.boundary, nullptr);
    EXPECT_EQ(p.boundary->name, "Outer");
    EXPECT_TRUE(p.boundary->pocketMember);
    EXPECT_EQ(p.boundary->state, TTask::StateNotMarked);
    ASSERT_EQ(p.islands.size(), 1u);
    EXPECT_EQ(p.islands[0]->name, "Hole");
    EXPECT_TRUE(p.pathBuilt);
    EXPECT_GT(p.GetElementCount(), 0);
    EXPECT_EQ(host.replaced, std::vector<int>{1});
    EXPECT_EQ(doc.CurrentContour, nullptr);
    f.reset();
    // Each entity counts the tasks that hold it: the slot and the pocket's
    // own copies, no copy of the dialog's.
    EXPECT_EQ(UseCounts(), counts);
}

TEST_F(PocketPropsFormTest, CancelAfterMovingContoursLeavesTheDrawing)
{
    MessageScript script;
    const std::vector<int> counts = UseCounts();
    const std::vector<TTask*> before = {doc.Tasks[0].get(), doc.Tasks[1].get(), doc.Tasks[2].get(), pocket};
    {
        auto f = Open();
        Select(f->ContourListView, "Outer");
        f->MoveExternalButton->click();
        Select(f->ContourListView, "Hole");
        f->MoveInternalButton->click();
        f->InternalListView->topLevelItem(0)->setSelected(true);
        EXPECT_EQ(doc.CurrentContour, f->WorkingPocket().islands[0].get());
        f->CancelBtn->click();
        EXPECT_EQ(f->result(), QDialog::Rejected);
    }
    ASSERT_EQ(doc.Tasks.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(doc.Tasks[i].get(), before[i]);
    EXPECT_EQ(doc.CurrentPocket, pocket);
    EXPECT_EQ(doc.CurrentContour, nullptr);  // no dialog's copy stays shown
    EXPECT_EQ(pocket->boundary, nullptr);
    EXPECT_TRUE(host.replaced.empty());
    EXPECT_EQ(UseCounts(), counts);
    EXPECT_TRUE(script.Texts().empty());
}

TEST_F(PocketPropsFormTest, RenamingTakesTheMarkersAlongOnlyWhenTheNameIsFree)
{
    progedit_test::SetLines(editor, {"(^Task Start: Pocket1^)", "G0 Z20", "(^Task End: Pocket1^)"});
    host.editor = &editor;
    {
        MessageScript script;
        auto f = Open();
        f->PocketNameEdit->setText("Hole");
        f->OkBtn->click();
        EXPECT_EQ(script.Texts(), std::vector<std::string>{
                                      "Cannot rename task to 'Hole' because another task with this name is already defined."});
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(DrawingPocket().name, "Pocket1");
    }
    pocket = &DrawingPocket();
    {
        MessageScript script;
        auto f = Open();
        f->PocketNameEdit->setText("Recess");
        f->OkBtn->click();
        EXPECT_TRUE(script.Texts().empty());
        EXPECT_EQ(DrawingPocket().name, "Recess");
        EXPECT_EQ(progedit_test::LinesOf(editor),
                  (Lines{"(^Task Start: Recess^)", "G0 Z20", "(^Task End: Recess^)"}));
    }
}

// Leaving the translated state: with a program window open the pocket asks
// whether to take its translation out of the program, Yes takes it out and
// No leaves it; without one nothing is asked. In every case the pocket takes
// the state chosen.
TEST_F(PocketPropsFormTest, TheStateChosenIsTakenInEveryCase)
{
    struct Case {
        const char* what;
        bool program;
        int answer;
        bool asked, removed;
    };
    for (const Case& c : {Case{"yes", true, platform::IDYES, true, true}, Case{"no", true, platform::IDNO, true, false},
                          Case{"no program", false, platform::IDYES, false, false}}) {
        progedit_test::SetLines(editor, {"(^Task Start: Pocket1^)", "G0 Z20", "(^Task End: Pocket1^)", "M02"});
        host.editor = c.program ? &editor : nullptr;
        pocket->state = TTask::StateTranslated;
        MessageScript script({c.answer});
        auto f = Open();
        EXPECT_EQ(f->PocketStateComboBox->currentIndex(), TTask::StateTranslated) << c.what;
        f->PocketStateComboBox->setCurrentIndex(TTask::StateNotMarked);
        f->OkBtn->click();
        EXPECT_EQ(f->result(), QDialog::Accepted) << c.what;
        EXPECT_EQ(script.Texts(), c.asked ? Lines{platform::LoadStr(258)} : Lines{}) << c.what;
        EXPECT_EQ(DrawingPocket().state, TTask::StateNotMarked) << c.what;
        const Lines program = progedit_test::LinesOf(editor);
        EXPECT_EQ(program.front() != "(^Task Start: Pocket1^)", c.removed) << c.what;
        EXPECT_EQ(program.back(), "M02") << c.what;
        pocket = &DrawingPocket();   // the next round edits the successor
    }
}

// The contour properties dialog on an island: the row follows the new name;
// the island has no text of its own, so the program's markers of the
// contour it was copied from stay.
TEST_F(PocketPropsFormTest, AnIslandsPropertiesThroughTheContourDialog)
{
    progedit_test::SetLines(editor, {"(^Task Start: Hole^)", "G0 Z20", "(^Task End: Hole^)"});
    host.editor = &editor;
    MessageScript script;
    auto f = Open();
    Select(f->ContourListView, "Hole");
    f->CopyInternalButton->click();
    f->InternalListView->topLevelItem(0)->setSelected(true);
    const auto answer = testsupport::OnModal<TContourPropsForm>([](TContourPropsForm& d) {
        EXPECT_FALSE(d.ContourStateComboBox->isEnabled());
        d.ContourNameEdit->setText("Island");
        d.ContourDescriptEdit->setText("kept clear");
        d.OkBtn->click();
    });
    f->InternalPropsButton->click();
    EXPECT_EQ(Rows(f->InternalListView), QStringList{"Island"});
    EXPECT_EQ(f->InternalListView->topLevelItem(0)->text(1), "kept clear");
    EXPECT_EQ(f->WorkingPocket().islands[0]->name, "Island");
    EXPECT_EQ(progedit_test::LinesOf(editor)[0], "(^Task Start: Hole^)");
    EXPECT_EQ(doc.Tasks[1]->name, "Hole");
}

TEST_F(PocketPropsFormTest, AToolMissingFromTheDatabaseIsAskedFor)
{
    pocket->tool_num = 77;
    MessageScript script({platform::IDNO});
    auto f = Open();
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"Tool number 77 used by task 'Pocket1' cannot be found in the "
                                                       "tools database. Do you want to add this tool to the database "
                                                       "and use it?"});
    // Unlike a contour or a procedure, the pocket is not left without a
    // tool: the list shows the database's first, and OK stores it.
    EXPECT_EQ(f->ToolNumComboBox->currentIndex(), 0);
    EXPECT_EQ(f->ToolNumComboBox->currentText(), "1");
    f->OkBtn->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(DrawingPocket().tool_num, 1);
}

TEST_F(PocketPropsFormTest, PlaceAndButtonsFromTheSettings)
{
    {
        MessageScript script;
        TPocketPropsForm f(nullptr, *pocket, &host);
        EXPECT_EQ(f.pos(), QPoint(150, 150));
        f.move(210, 120);
    }
    platform::Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(std::string(platform::kBaseKey) + "\\Windows\\Pocket Properties"));
    EXPECT_EQ(reg.ReadInteger("Top"), 120);
    EXPECT_EQ(reg.ReadInteger("Left"), 210);
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey(platform::kBaseKey, true));
    reg.WriteBool("BitmapButtons", false);
    reg.CloseKey();
    MessageScript script;
    TPocketPropsForm f(nullptr, *pocket, &host);
    EXPECT_EQ(f.pos(), QPoint(210, 120));
    EXPECT_TRUE(f.OkBtn->icon().isNull());
    EXPECT_TRUE(f.HelpBtn->icon().isNull());
}

// Moved by the user and closed, the dialog opens again where it was left,
// not in the middle of the screen.
TEST_F(PocketPropsFormTest, OpensWhereItWasLeft)
{
    MessageScript script;
    const QPoint left(210, 120);
    {
        const auto form = Open();
        form->move(left);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return form->pos() == left; }));
        form->CancelBtn->click();
    }
    const auto form = Open();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return form->pos() == left; }))
        << form->pos().x() << "," << form->pos().y();
    form->CancelBtn->click();
}

// Another tool of the list offers its diameter when it differs by 0.001 or
// more.
TEST_F(PocketPropsFormTest, AnotherToolOffersItsDiameter)
{
    MessageScript script({platform::IDYES, platform::IDNO});
    auto f = Open();
    ASSERT_EQ(f->ToolNumComboBox->itemText(1), "2");
    f->ToolNumComboBox->setCurrentIndex(1);  // T2 is 6 across, as the edit says
    EXPECT_TRUE(script.Texts().empty());
    f->ToolNumComboBox->setCurrentIndex(2);  // T3 is 3 across: Yes
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"Do you want to override current value of tool diameter (6) "
                                                       "with a new value (3)?"});
    EXPECT_EQ(f->ToolDiameterEdit->text().toDouble(), 3.0);
    f->ToolNumComboBox->setCurrentIndex(0);  // T1 is 10 across: No
    EXPECT_EQ(script.Texts().size(), 2u);
    EXPECT_EQ(f->ToolDiameterEdit->text().toDouble(), 3.0);
    script.Clear();
    f->OkBtn->click();
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(DrawingPocket().tool_num, 1);
    EXPECT_EQ(DrawingPocket().tool_diam, 3.0);
}

// The tools database holds millimetres; a pocket's diameter is in its
// drawing's unit, and so is the diameter another tool offers, from the list
// as from the database's window.
TEST_F(PocketPropsFormTest, AToolOffersItsDiameterInTheDrawingsUnit)
{
    struct Case {
        std::uint8_t units;
        const char* offered;  // T3, 3 mm across
        double diameter;
        const char* shown;    // to the unit's digits
    };
    const Case cases[] = {{0, "3", 3.0, "3"}, {1, "0.11811", 3.0 / 25.4, "0.1181"}};
    const std::string question = "Do you want to override current value of tool diameter (6) with a new value (";
    for (const Case& c : cases)
        for (const bool fromTheDatabase : {false, true}) {
            SCOPED_TRACE(std::string(c.units ? "inches" : "millimetres") + (fromTheDatabase ? ", database" : ", list"));
            doc.Units = c.units;
            MessageScript script({platform::IDYES});
            auto f = Open();
            if (fromTheDatabase) {
                const auto answer = testsupport::OnModal<TSelectToolForm>([this](TSelectToolForm& d) {
                    ASSERT_TRUE(params->tbTools->Locate("TCode", std::int64_t{3}));
                    d.OkBtn->click();
                });
                f->ToolsDBButton->click();
            } else {
                f->ToolNumComboBox->setCurrentIndex(2);
            }
            EXPECT_EQ(script.Texts(), std::vector<std::string>{question + c.offered + ")?"});
            EXPECT_EQ(f->ToolDiameterEdit->text().toStdString(), c.shown);
            // Taken as offered, not as shown.
            EXPECT_NEAR(platform::FieldNumber(*f->ToolDiameterEdit), c.diameter, 1e-9);
            f->CancelBtn->click();
        }
}

// Every number shows whole, to the digits of its unit: a length to the
// thousandth of a millimetre or the tenth of a thousandth of an inch, a feed
// or a speed to the thousandth. The values themselves are not rounded: OK
// with the fields as shown stores them as they were, a value typed as typed.
TEST_F(PocketPropsFormTest, EveryNumberShowsWholeToItsUnitsDigits)
{
    struct Field {
        QLineEdit* TPocketPropsForm::*edit;
        double TPocket::*value;
        double millimetres, inches;   // stored in the drawing's unit
        const char *mmText, *inchText;
    };
    const Field fields[] = {
        {&TPocketPropsForm::ToolDiameterEdit, &TPocket::tool_diam, 6.35, 2 / 25.4, "6.35", "0.0787"},
        {&TPocketPropsForm::SafetyLevelEdit, &TPocket::safe_level, 12.3456789, 5 / 25.4, "12.346", "0.1969"},
        {&TPocketPropsForm::PocketTopEdit, &TPocket::top, -1234.56789, -1 / 3.0, "-1234.568", "-0.3333"},
        {&TPocketPropsForm::PocketDepthEdit, &TPocket::depth, 10 / 3.0, 4 / 25.4, "3.333", "0.1575"},
        {&TPocketPropsForm::DepthPerPassEdit, &TPocket::dpp, 2, 2 / 25.4, "2", "0.0787"},
        {&TPocketPropsForm::FinishAllowanceEdit, &TPocket::fin_all, 0.1, 0.1 / 25.4, "0.1", "0.0039"},
        {&TPocketPropsForm::BottomFinishingEdit, &TPocket::fin_bot, 0, 1e-7, "0", "0"},
        {&TPocketPropsForm::ZAxisFeedEdit, &TPocket::z_feed, 100, 100 / 25.4, "100", "3.937"},
    };
    for (const std::uint8_t units : {0, 1}) {
        SCOPED_TRACE(units ? "inches" : "millimetres");
        doc.Units = units;
        TPocket& p = *pocket;
        for (const Field& field : fields) p.*field.value = units ? field.inches : field.millimetres;
        p.cutCond.feed = units ? 300 / 25.4 : 1234.5678;
        p.cutCond.spindle = 12345.6789;
        auto f = Open();
        for (const Field& field : fields) {
            QLineEdit& edit = *((*f).*field.edit);
            EXPECT_EQ(edit.text().toStdString(), units ? field.inchText : field.mmText);
            EXPECT_TRUE(testsupport::ShowsWholeText(edit));
        }
        EXPECT_EQ(f->CutFeedEdit->text().toStdString(), units ? "11.811" : "1234.568");
        EXPECT_EQ(f->SpindleSpeedEdit->text(), "12345.679");
        for (QLineEdit* edit : {f->CutFeedEdit, f->SpindleSpeedEdit}) EXPECT_TRUE(testsupport::ShowsWholeText(*edit));
        if (const char* shots = std::getenv("TORVANE_TEST_SHOTS"); shots && units)
            f->grab().save(QString::fromStdString((fs::path(shots) / "pocket-props-inches.png").string()));
        f->CancelBtn->click();
    }
    // OK as shown keeps every value, but the one typed.
    MessageScript script;
    auto f = Open();
    f->DepthPerPassEdit->setText("0.05");
    f->OkBtn->click();
    ASSERT_EQ(f->result(), QDialog::Accepted);
    const auto* stored = dynamic_cast<const TPocket*>(doc.CurrentPocket);
    ASSERT_NE(stored, nullptr);
    for (const Field& field : fields)
        if (field.edit != &TPocketPropsForm::DepthPerPassEdit) {
            EXPECT_EQ(stored->*field.value, field.inches);
        }
    EXPECT_EQ(stored->dpp, 0.05);
    EXPECT_EQ(stored->cutCond.feed, 300 / 25.4);
    EXPECT_EQ(stored->cutCond.spindle, 12345.6789);
}

// Every kind of task comes through OK as a copy of its own, in its place.
TEST_F(PocketPropsFormTest, OkCopiesTasksOfEveryKind)
{
    auto block = std::make_unique<TCodeBlock>("Start", "", &host.lang);
    block->lines = {"G90"};
    doc.Tasks.insert(doc.Tasks.begin(), std::move(block));
    doc.Tasks.push_back(std::make_unique<Plenwork::TProcedure>("Drill", "", &doc));
    doc.Tasks.push_back(std::make_unique<TMeshTask>("Mesh1", "", nullptr, &doc));
    std::vector<const TTask*> before;
    std::vector<int> kinds;
    for (const auto& task : doc.Tasks) {
        before.push_back(task.get());
        kinds.push_back(task->GetKind());
    }
    MessageScript script;
    auto f = Open();
    f->OkBtn->click();
    EXPECT_TRUE(script.Texts().empty());
    ASSERT_EQ(doc.Tasks.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NE(doc.Tasks[i].get(), before[i]) << i;
        EXPECT_EQ(doc.Tasks[i]->GetKind(), kinds[i]) << i;
    }
    EXPECT_EQ(TaskNames(), (std::vector<std::string>{"Start", "Outer", "Hole", "Slot", "Pocket1", "Drill", "Mesh1"}));
    EXPECT_EQ(dynamic_cast<TCodeBlock&>(*doc.Tasks[0]).lines, std::vector<std::string>{"G90"});
    EXPECT_EQ(host.replaced, std::vector<int>{4});
}

// A pocket whose safety level is not above its workpiece level (as a file
// may hold it) makes no path and says so once for its values: the copies
// that every OK of the dialog makes, and the task list's selection, build it
// again without a word.
TEST_F(PocketPropsFormTest, AnUnsafePocketIsSaidOnceForItsValues)
{
    auto unsafe = std::make_unique<TPocket>("Unsafe", "", &host.lang, &doc);
    unsafe->boundary = std::make_unique<TContour>("", "", &host.lang, &doc);
    unsafe->boundary->Assign(static_cast<const TContour&>(*doc.Tasks[0]), false);
    unsafe->tool_diam = 6;
    unsafe->cut_width = 50;
    unsafe->depth = 4;
    unsafe->dpp = 2;
    unsafe->safe_level = -1;
    doc.Tasks.push_back(std::move(unsafe));
    MessageScript script;
    for (int round = 0; round < 2; ++round) {
        auto f = Open();
        f->OkBtn->click();
        EXPECT_EQ(f->result(), QDialog::Accepted) << round;
        pocket = &DrawingPocket();  // the next round edits the successor
    }
    TPocket& successor = dynamic_cast<TPocket&>(*doc.Tasks.back());
    ASSERT_EQ(successor.name, "Unsafe");
    successor.BuildPath();
    successor.BuildPath();
    ASSERT_EQ(script.Texts().size(), 1u);
    EXPECT_EQ(script.Texts()[0], "The safety level of the pocket \"Unsafe\" is not above its workpiece level: its "
                                 "rapid moves would cut the part. No path is built.");
    EXPECT_FALSE(successor.pathBuilt);
    EXPECT_EQ(successor.GetElementCount(), 0);
}

TEST_F(PocketPropsFormTest, TheWizardButtonTakesWhatTheWizardInserts)
{
    testsupport::ScriptedCuttingWizard wizard;
    host.wizard = &wizard;
    auto f = Open();
    ASSERT_TRUE(f->CuttingWizardButton->isEnabled());
    wizard.answer = 2;
    f->CuttingWizardButton->click();
    EXPECT_EQ(f->CutFeedEdit->text(), "300");
    EXPECT_EQ(f->SpindleSpeedEdit->text(), "2000");
    wizard.answer = 1;
    wizard.inserted.feed = 4190.54;
    wizard.inserted.spindle = -5892;
    f->CuttingWizardButton->click();
    EXPECT_EQ(wizard.owners.back(), f.get());
    EXPECT_EQ(f->CutFeedEdit->text(), "4190.54");
    EXPECT_EQ(f->SpindleSpeedEdit->text(), "-5892");
}

// The tools database's window: the chosen tool is selected in the list and
// its diameter offered.
TEST_F(PocketPropsFormTest, AToolChosenFromTheDatabase)
{
    MessageScript script({platform::IDYES});
    auto f = Open();
    const auto answer = testsupport::OnModal<TSelectToolForm>([this](TSelectToolForm& d) {
        ASSERT_TRUE(params->tbTools->Locate("TCode", std::int64_t{4}));
        d.OkBtn->click();
    });
    f->ToolsDBButton->click();
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"Do you want to override current value of tool diameter (6) "
                                                       "with a new value (16)?"});
    EXPECT_EQ(f->ToolDiameterEdit->text().toDouble(), 16.0);
    EXPECT_EQ(f->ToolNumComboBox->currentText(), "4");
}
