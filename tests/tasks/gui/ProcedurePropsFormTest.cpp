// The procedure properties dialog on the shipped tools and macro library:
// its window, loading, the pattern's rows, the tool and feed proposals, OK
// with its refusals, the filters it leaves, and the dialog again after a
// refused build.
#include "drawing/DrawDocument.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/ParamsDataModule.h"
#include "machdata/dbctrls/DBGrid.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Procedure.h"
#include "tasks/ProcedurePropsForm.h"
#include "platform/ParamsGrid.h"
#include "tasks/CuttingWizardRunner.h"
#include "tests/shell/gl/QtWarnings.h"
#include "tests/support/LibraryPictureCheck.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ScriptedCuttingWizard.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"
#include "tests/support/WholeText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using Plenwork::NotSpecified;
using Plenwork::TProcedure;
using testsupport::MessageScript;

namespace {

struct Host : TProcedurePropsHost {
    ProgEdit::TProgramEditModel* ProgramEditor() override { return editor; }
    const TLangDefFile* LangDef() override { return nullptr; }
    void TaskChanged(TTask& task) override { ++changes; }
    TCuttingWizardRunner* CuttingWizard() override { return wizard; }
    void HideMacroWizard() override { ++hidden; }
    ProgEdit::TProgramEditModel* editor = nullptr;
    TCuttingWizardRunner* wizard = nullptr;
    int changes = 0;
    int hidden = 0;
};

class ProcedurePropsTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir.Path() / "Params");
        fs::create_directories(dir.Path() / "Macros");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql", dir.Path() / "Params/params.sql");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Macros/macros.sql", dir.Path() / "Macros/macros.sql");
        params = std::make_unique<TParamsDataModule>(nullptr, dir.Path().string());
        macros = std::make_unique<TMacrosDataModule>(nullptr, dir.Path().string());
        doc.NewDrawing(1);
    }
    TProcedure& Add(const std::string& name, int number, std::vector<double> values, int tool = 1)
    {
        auto p = std::make_unique<TProcedure>(name, "", &doc);
        p->procedureNumber = static_cast<int8_t>(number);
        p->toolNumber = tool;
        p->SetParams(std::move(values));
        doc.Tasks.push_back(std::move(p));
        return static_cast<TProcedure&>(*doc.Tasks.back());
    }
    QString Cell(TProcedurePropsForm& f, int row) const
    {
        const QTableWidgetItem* item = f.ProcedureParamsGrid->item(row, 1);
        return item ? item->text() : QString();
    }
    void SetCell(TProcedurePropsForm& f, int row, const QString& text) { f.ProcedureParamsGrid->item(row, 1)->setText(text); }
    // The dialog shown and active on its parameters page, the keys in the
    // grid as the user tabs into it.
    static ::testing::AssertionResult KeysInTheParameters(TProcedurePropsForm& f)
    {
        f.show();
        f.activateWindow();
        if (!testsupport::WaitActive(f)) return ::testing::AssertionFailure() << "the dialog is not active";
        f.PageControl->setCurrentIndex(1);
        f.ProcedureParamsGrid->setFocus(Qt::TabFocusReason);
        return ::testing::AssertionSuccess();
    }
    // The open program: the task's translation between its markers.
    void ShowTranslation(ProgEdit::TProgramEditModel& editor, const std::string& name)
    {
        for (const std::string& line : {"(^Task Start: " + name + "^)", std::string("G0 Z5."), "(^Task End: " + name + "^)"})
            editor.InsertStringEx(line, true, false, false, false);
        host.editor = &editor;
    }

    testsupport::TempDir dir;
    std::unique_ptr<TParamsDataModule> params;
    std::unique_ptr<TMacrosDataModule> macros;
    TDrawDocument doc;
    Host host;
    MessageScript script;
};

const std::vector<double> Face = {0, 0, 200, 100, 0, 5, 20, 50, NotSpecified, -2, 5, 300};

} // namespace

TEST_F(ProcedurePropsTest, TheWindowShowsTheProcedureAndItsPattern)
{
    TProcedure& p = Add("Face", 0, Face);
    p.description = "Top";
    p.cutCond.feed = 250;
    p.cutCond.spindle = -800;
    TProcedurePropsForm f(nullptr, p, &host);
    EXPECT_EQ(f.windowTitle(), "Procedure Properties");
    EXPECT_EQ(f.PageControl->currentIndex(), 0);
    EXPECT_EQ(f.PageControl->tabText(0), "General");
    EXPECT_EQ(f.PageControl->tabText(1), "Procedure Parameters");
    EXPECT_EQ(f.ProcedureNameEdit->text(), "Face");
    EXPECT_EQ(f.ProcedureDescriptEdit->text(), "Top");
    EXPECT_EQ(f.ProcedureStateComboBox->count(), 3);
    EXPECT_EQ(f.ProcedureStateComboBox->itemText(2), "Translated to Program");
    EXPECT_TRUE(f.DefaultToolCheckBox->isChecked());
    EXPECT_EQ(f.DefaultToolComboBox->currentText(), "1");
    EXPECT_EQ(f.DefaultFeedEdit->text(), "250");
    EXPECT_EQ(f.DefaultSpindleEdit->text(), "-800");
    EXPECT_EQ(f.ToolsDBButton->toolTip(), "Display database of registered tools");
    EXPECT_EQ(f.CuttingWizardButton->toolTip(), "Opens Cutting Wizard");
    EXPECT_FALSE(f.CuttingWizardButton->isEnabled());
    EXPECT_EQ(f.HelpButton->toolTip(), "Display information about selected procedure");
    EXPECT_EQ(f.UsePatternCheckBox->text(), "&Use in conjunction with pattern");
    // The pattern's rows: a letter and the stored value, empty ones empty.
    ASSERT_EQ(f.ProcedureParamsGrid->rowCount(), 12);
    EXPECT_EQ(f.ProcedureParamsGrid->item(0, 0)->text(), "X");
    EXPECT_EQ(Cell(f, 2), "200");
    EXPECT_EQ(Cell(f, 8), "");
    EXPECT_EQ(f.ParamHelpTexts[6], "Tool diameter");
    f.ProcedureParamsGrid->setCurrentCell(6, 1);
    EXPECT_EQ(f.ParamHelpLabel->text(), "Tool diameter");
    EXPECT_TRUE(f.UsePatternCheckBox->isHidden());
    EXPECT_EQ(macros->MacrosTableProcedureID->AsInteger(), 0);
    // The macro-program wizard, which shows the same tables, goes first.
    EXPECT_EQ(host.hidden, 1);
    if (const char* shots = std::getenv("TORVANE_TEST_SHOTS")) {
        f.show();
        f.grab().save(QString(shots) + "/ProcedureProps-General.png");
        f.PageControl->setCurrentIndex(1);
        f.grab().save(QString(shots) + "/ProcedureProps-Parameters.png");
        f.reject();
    }
}

TEST_F(ProcedurePropsTest, AnotherPatternStartsEmptyAndItsOwnShowsTheValuesAgain)
{
    TProcedure& p = Add("Face", 0, Face);
    TProcedurePropsForm f(nullptr, p, &host);
    f.show();
    TMacrosDataModule& m = *macros;
    // The drilling cycles' group: its first pattern, the box shown.
    ASSERT_TRUE(m.GroupsTable->Locate("ID", std::int64_t{2}));
    EXPECT_GE(m.GroupMacrosTable->FieldByName("ProcedureID").AsInteger(), 22);
    EXPECT_FALSE(f.UsePatternCheckBox->isHidden());
    for (int row = 0; row < f.ProcedureParamsGrid->rowCount(); ++row) EXPECT_EQ(Cell(f, row), "") << row;
    ASSERT_TRUE(m.GroupsTable->Locate("ID", std::int64_t{3}));
    ASSERT_TRUE(m.GroupMacrosTable->Locate("ProcedureID", std::int64_t{0}));
    EXPECT_EQ(Cell(f, 2), "200");
    EXPECT_EQ(Cell(f, 8), "");
    EXPECT_TRUE(f.UsePatternCheckBox->isHidden());
    f.reject();
    // Closing sets the filters the library keeps.
    EXPECT_EQ(m.MacrosTable->FilterText(), "GroupNo<>0");
    EXPECT_EQ(m.GroupsTable->FilterText(), "Procedure<2");
    EXPECT_EQ(m.GroupMacrosTable->FilterText(), "GroupNo<>0");
    EXPECT_FALSE(m.GroupsTable->AfterScroll);
}

// The pattern procedure that a drilling cycle's OK brings is new (no pattern
// of its own) and opened with the Hole Patterns group located first: the
// dialog opens on its General page, with that group and its first pattern.
TEST_F(ProcedurePropsTest, APatternProcedureOpensOnGeneralWithTheHolePatterns)
{
    TMacrosDataModule& m = *macros;
    ASSERT_TRUE(m.GroupsTable->Locate("ID", std::int64_t{1}));
    TProcedure pattern("Procedure2", "", &doc);
    TProcedurePropsForm f(nullptr, pattern, &host);
    f.show();
    EXPECT_EQ(f.PageControl->currentIndex(), 0);
    EXPECT_EQ(f.PageControl->tabText(0), "General");
    EXPECT_EQ(m.GroupsTable->FieldByName("Name").AsString(), "Hole Patterns");
    EXPECT_EQ(m.GroupMacrosTable->FieldByName("Name").AsString(), "Positions along a line");
    EXPECT_EQ(m.GroupMacrosTable->FieldByName("Number").AsInteger(), 9115);
    ASSERT_GT(f.ProcedureParamsGrid->rowCount(), 0);
    for (int row = 0; row < f.ProcedureParamsGrid->rowCount(); ++row) EXPECT_EQ(Cell(f, row), "") << row;
    f.reject();
}

TEST_F(ProcedurePropsTest, AMissingToolIsAddedOrLeftOut)
{
    TProcedure& p = Add("Face", 0, Face, 77);
    script.Answer(platform::IDNO);
    {
        TProcedurePropsForm f(nullptr, p, &host);
        EXPECT_FALSE(f.DefaultToolCheckBox->isChecked());
        EXPECT_FALSE(f.DefaultToolComboBox->isEnabled());
        f.reject();
    }
    ASSERT_EQ(script.Texts().size(), 1u);
    EXPECT_EQ(script.Texts()[0], "Tool number 77 used by task 'Face' cannot be found in the tools database. Do you "
                                 "want to add this tool to the database and use it?");
    EXPECT_EQ(p.toolNumber, -1);
}

TEST_F(ProcedurePropsTest, OkWritesEverythingBackAndBuilds)
{
    TProcedure& p = Add("Face", 0, Face);
    TProcedurePropsForm f(nullptr, p, &host);
    f.ProcedureNameEdit->setText("Top face");
    f.ProcedureDescriptEdit->setText("first");
    f.ProcedureStateComboBox->setCurrentIndex(1);
    f.DefaultFeedEdit->setText("");
    f.DefaultSpindleEdit->setText("-600");
    SetCell(f, 3, "80");
    f.DefaultToolCheckBox->setChecked(false);
    f.OkBtn->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.Built());
    EXPECT_EQ(p.name, "Top face");
    EXPECT_EQ(p.description, "first");
    EXPECT_EQ(p.state, TTask::StateMarked);
    EXPECT_EQ(p.toolNumber, -1);
    EXPECT_EQ(p.cutCond.feed, 0.0);
    EXPECT_EQ(p.cutCond.spindle, -600);
    EXPECT_EQ(p.ParamCount(), 12);
    EXPECT_EQ(p.Param(3), 80);
    EXPECT_EQ(p.Param(8), NotSpecified);
    EXPECT_TRUE(p.PathBuilt());
    EXPECT_GT(p.GetElementCount(), 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(host.changes, 0);
    EXPECT_TRUE(script.Texts().empty());
}

// A clearance C at the top T, or a top over the drawing's safety level, is
// taken on OK and the path built, with a warning naming each level the
// rapids would run at in the work and its value (the drawing's to be raised
// in Initial Settings); translation refuses the procedure until it is
// raised. A clearance a hair above the top says nothing.
TEST_F(ProcedurePropsTest, OkTakesALevelInTheWorkWithAWarningNamingIt)
{
    const auto line = [](int level, const char* z, bool drawing) {
        std::string text = platform::Format(platform::LoadStr(1662).c_str(), platform::LoadStr(level).c_str(), z,
                                                   platform::LoadStr(1675).c_str(), "0");
        return drawing ? text + " " + platform::LoadStr(1678) : text;
    };
    const auto warning = [](const std::string& lines) {
        return platform::Format(platform::LoadStr(1664).c_str(), "Pocket", lines.c_str());
    };
    struct Case {
        const char* clearance;
        double safety;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"0", 5, {warning(line(1671, "0", false))}},
        {"-0.5", 5, {}},  // below the top the build refuses it, and says so
        {"0.001", 5, {}},
        {"0.001", 0, {warning(line(1666, "0", true))}},
        {"", -1, {warning(line(1666, "-1", true))}},
    };
    const std::vector<double> circle = {50, 40, 30, 5, 0, -4, 2, 10, 50, NotSpecified, NotSpecified, 300, 100,
                                        NotSpecified};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("C ") + c.clearance + ", safety level " + std::to_string(c.safety));
        doc.SafetyLevel = c.safety;
        TProcedure& p = Add("Pocket", 3, circle);
        TProcedurePropsForm f(nullptr, p, &host);
        SetCell(f, 3, c.clearance);
        script.Clear();
        f.OkBtn->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        if (std::string(c.clearance) == "-0.5") {
            // The refusal of the values alone.
            EXPECT_FALSE(f.Built());
            ASSERT_EQ(script.Texts().size(), 1u);
            EXPECT_EQ(script.Texts()[0].find(platform::LoadStr(1664).substr(0, 20)), std::string::npos);
            continue;
        }
        EXPECT_TRUE(f.Built());
        EXPECT_EQ(script.Texts(), c.messages);
        EXPECT_EQ(p.Param(3), *c.clearance ? std::stod(c.clearance) : NotSpecified);
    }
}

// The keys move through the values: a row reached with the arrow keys takes
// the number typed next, the letters never take the keys, and a click on a
// letter hands over to its row's value. Return is OK, which stores them.
TEST_F(ProcedurePropsTest, KeysAndTypingFillTheParameters)
{
    TProcedure& p = Add("Face", 0, Face);   // X Y L W A O D S C Z H F
    TProcedurePropsForm f(nullptr, p, &host);
    ASSERT_TRUE(KeysInTheParameters(f));
    platform::TParamsGrid* grid = f.ProcedureParamsGrid;
    const auto typeHere = [](const char* keys) { QTest::keyClicks(QApplication::focusWidget(), keys); };
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 1);
    for (int i = 0; i < 3; ++i) key(Qt::Key_Down);
    typeHere("80");   // over the stored 100
    for (int i = 0; i < 5; ++i) key(Qt::Key_Down);
    key(Qt::Key_Left);   // the letter is no place to type
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(f.ParamHelpLabel->text(), "Clearance Z (optional), above Z; without it the tool comes down to Z + H");
    typeHere("7");   // into the empty clearance
    key(Qt::Key_Up);
    typeHere("40");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(10, 0)).center());
    EXPECT_EQ(grid->currentRow(), 10);
    EXPECT_EQ(grid->currentColumn(), 1);
    typeHere("3");
    if (const char* shots = std::getenv("TORVANE_TEST_SHOTS")) f.grab().save(QString(shots) + "/ProcedureProps-Typing.png");
    key(Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(script.Texts().empty());
    ASSERT_EQ(p.ParamCount(), 12);
    EXPECT_EQ(p.Param(3), 80);
    EXPECT_EQ(p.Param(7), 40);
    EXPECT_EQ(p.Param(8), 7);
    EXPECT_EQ(p.Param(10), 3);
    EXPECT_EQ(p.Param(2), 200);   // rows not typed in keep their values
}

// Return in a value cell presses OK, refused or not, and leaves nothing for
// Qt to warn of: the editor goes when the grid goes, not from the event
// queue after OK has hidden the dialog.
TEST_F(ProcedurePropsTest, ReturnInAValueCellPressesOkWithoutQtWarnings)
{
    TProcedure& p = Add("Face", 0, Face);
    TProcedurePropsForm f(nullptr, p, &host);
    ASSERT_TRUE(KeysInTheParameters(f));
    platform::TParamsGrid* grid = f.ProcedureParamsGrid;
    grid->SelectValue(2);
    const auto settle = [] {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    settle();
    testsupport::QtWarnings warnings;
    // Refused: the message, and the cell keeps the keys.
    QTest::keyClicks(QApplication::focusWidget(), "1,5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"'1,5' is not a valid floating point value"});
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    // Taken: the dialog closes.
    QTest::keyClicks(editor, "150");
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(p.Param(2), 150);
    EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Joined();
}

// Opened again on a refused value, as a translation or a refused OK opens
// it, the dialog gives the value's cell the keys: Escape there first takes
// back what was typed, and then closes the dialog, as it closes the dialog
// the user opens.
TEST_F(ProcedurePropsTest, EscapeInTheRefusedValuesCellClosesTheDialog)
{
    std::vector<double> narrow = Face;
    narrow[3] = -1;  // a negative width
    TProcedure& p = Add("Face", 0, narrow);
    p.BuildPath(true);
    ASSERT_TRUE(p.Refused());
    int shown = 0;
    bool editing = false, openAfterFirst = false, openAfterSecond = false;
    QString afterFirst;
    const auto answer = testsupport::OnEachModal<TProcedurePropsForm>([&](TProcedurePropsForm& f) {
        ++shown;
        f.activateWindow();
        if (!testsupport::WaitActive(f)) return f.CancelBtn->click();
        QWidget* editor = f.ProcedureParamsGrid->indexWidget(f.ProcedureParamsGrid->currentIndex());
        editing = editor && QApplication::focusWidget() == editor;
        if (!editing) return f.CancelBtn->click();
        QTest::keyClicks(editor, "80");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        afterFirst = Cell(f, 3);
        openAfterFirst = f.isVisible();
        if (QApplication::focusWidget()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        openAfterSecond = f.isVisible();
        // However the keys went, the dialog ends.
        if (f.isVisible()) f.CancelBtn->click();
    });
    EXPECT_EQ(TProcedurePropsForm::Edit(p, &host, nullptr), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(editing);
    EXPECT_EQ(afterFirst, "-1");
    EXPECT_TRUE(openAfterFirst);
    EXPECT_FALSE(openAfterSecond);
    EXPECT_EQ(p.Param(3), -1);
    EXPECT_TRUE(script.Texts().empty());
}

// The feed and the spindle speed show whole, to the thousandth, in either
// unit; OK with them as shown keeps them as they were.
TEST_F(ProcedurePropsTest, FeedAndSpeedShowWholeAndStayAsTheyWere)
{
    doc.Units = 1;
    TProcedure& p = Add("Face", 0, Face);
    p.cutCond.feed = 300 / 25.4;
    p.cutCond.spindle = 12345.6789;
    TProcedurePropsForm f(nullptr, p, &host);
    f.show();
    ASSERT_TRUE(testsupport::WaitExposed(f));
    EXPECT_EQ(f.DefaultFeedEdit->text(), "11.811");
    EXPECT_EQ(f.DefaultSpindleEdit->text(), "12345.679");
    for (QLineEdit* edit : {f.DefaultFeedEdit, f.DefaultSpindleEdit}) EXPECT_TRUE(testsupport::ShowsWholeText(*edit));
    f.OkBtn->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(p.cutCond.feed, 300 / 25.4);
    EXPECT_EQ(p.cutCond.spindle, 12345.6789);
}

// A value refused, by the path built at OK (the dialog comes back) or by
// OK itself (a text that is no number), waits selected in its editor: the
// number typed next replaces it, as a value reached with the arrow keys
// does, and Return then takes it.
TEST_F(ProcedurePropsTest, TheRefusedValueIsSelectedSoThatTypingReplacesIt)
{
    struct Case {
        const char* what;
        QString bad;             // in the width W, row 3
        std::string message;     // the refusal's start
    };
    const Case cases[] = {
        {"a width the path refuses", "-1", "One or more of the procedure parameters"},
        {"a width that is no number", "1,5", "'1,5' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.Clear();
        TProcedure& p = Add(c.what, 0, Face);
        int shown = 0;
        QString selected, typed;
        const auto answer = testsupport::OnEachModal<TProcedurePropsForm>([&](TProcedurePropsForm& f) {
            if (++shown > 2) return f.CancelBtn->click();
            f.activateWindow();
            if (!testsupport::WaitActive(f)) return f.CancelBtn->click();
            platform::TParamsGrid* grid = f.ProcedureParamsGrid;
            if (shown == 1) {
                // The bad width typed over the old one, then Return (OK).
                f.PageControl->setCurrentIndex(1);
                grid->setFocus(Qt::TabFocusReason);
                grid->SelectValue(3);
                QTest::keyClicks(QApplication::focusWidget(), c.bad);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                if (!f.isVisible()) return;   // the dialog comes back
            }
            // Refused: the editor of the width holds the keys, its text
            // selected.
            const auto editor = [grid] {
                return qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(3, 1)));
            };
            if (!testsupport::WaitUntil([&] { return editor() && QApplication::focusWidget() == editor(); }))
                return f.CancelBtn->click();
            selected = editor()->selectedText();
            QTest::keyClicks(editor(), "2");
            typed = Cell(f, 3);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (f.isVisible()) f.CancelBtn->click();
        });
        EXPECT_EQ(TProcedurePropsForm::Edit(p, &host, nullptr), 1);
        ASSERT_FALSE(script.Texts().empty());
        EXPECT_EQ(script.Texts()[0].rfind(c.message, 0), 0u) << script.Texts()[0];
        EXPECT_EQ(selected, c.bad);
        EXPECT_EQ(typed, "2");
        EXPECT_EQ(p.Param(3), 2);
        EXPECT_TRUE(p.PathBuilt() && !p.Refused());
        EXPECT_EQ(script.Texts().size(), 1u);
    }
}

TEST_F(ProcedurePropsTest, OkRefusalsKeepTheDialogOpen)
{
    Add("Other", 15, {0, 0, 0, 10, 3});
    TProcedure& p = Add("Face", 0, Face);
    struct Case {
        const char* what;
        std::function<void(TProcedurePropsForm&)> set;
        std::string message;
        int page;
    };
    const Case cases[] = {
        {"& in the name", [](auto& f) { f.ProcedureNameEdit->setText("A&B"); }, "Task name cannot contain '&' character", 0},
        {"& in the description", [](auto& f) { f.ProcedureDescriptEdit->setText("x&y"); },
         "Task description cannot contain '&' character", 0},
        {"a negative feed", [](auto& f) { f.DefaultFeedEdit->setText("-5"); }, "This parameter must have a positive value.", 0},
        {"a feed that is no number", [](auto& f) { f.DefaultFeedEdit->setText("fast"); },
         "'fast' is not a valid floating point value", 0},
        {"a value that is no number", [this](auto& f) { SetCell(f, 2, "1,5"); },
         "'1,5' is not a valid floating point value", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.Clear();
        TProcedurePropsForm f(nullptr, p, &host);
        c.set(f);
        f.OkBtn->click();
        EXPECT_NE(f.result(), QDialog::Accepted);
        ASSERT_EQ(script.Texts().size(), 1u);
        EXPECT_EQ(script.Texts()[0], c.message);
        EXPECT_EQ(f.PageControl->currentIndex(), c.page);
        EXPECT_EQ(p.name, "Face");
        EXPECT_EQ(p.Param(2), 200);
        f.reject();
    }
    // A name another task has: said, kept, and OK goes on.
    script.Clear();
    TProcedurePropsForm f(nullptr, p, &host);
    f.ProcedureNameEdit->setText("Other");
    f.OkBtn->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(script.Texts(), (std::vector<std::string>{
                                  "Cannot rename task to 'Other' because another task with this name is already "
                                  "defined."}));
    EXPECT_EQ(p.name, "Face");
}

// OK checks every field before it changes anything: a refusal after a new
// name leaves the name, the program's task markers and the state as they
// were, asks no question on the state and says nothing of a name taken.
TEST_F(ProcedurePropsTest, ARefusedOkRenamesNothing)
{
    Add("Other", 15, {0, 0, 0, 10, 3});
    TProcedure& p = Add("Face", 0, Face);
    p.state = TTask::StateTranslated;
    ProgEdit::TProgramEditModel editor;
    ShowTranslation(editor, "Face");
    struct Case {
        const char* what;
        std::function<void(TProcedurePropsForm&)> set;
        std::string message;
    };
    const Case cases[] = {
        {"& in the description", [](auto& f) { f.ProcedureDescriptEdit->setText("x&y"); },
         "Task description cannot contain '&' character"},
        {"a negative feed", [](auto& f) { f.DefaultFeedEdit->setText("-5"); }, "This parameter must have a positive value."},
        {"a spindle speed that is no number", [](auto& f) { f.DefaultSpindleEdit->setText("fast"); },
         "'fast' is not a valid floating point value"},
        {"a value that is no number", [this](auto& f) { SetCell(f, 2, "1,5"); },
         "'1,5' is not a valid floating point value"},
    };
    for (const char* name : {"Top", "Other"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ", " + c.what);
            script.Clear();
            TProcedurePropsForm f(nullptr, p, &host);
            f.ProcedureNameEdit->setText(name);
            f.ProcedureStateComboBox->setCurrentIndex(TTask::StateNotMarked);
            c.set(f);
            f.OkBtn->click();
            EXPECT_NE(f.result(), QDialog::Accepted);
            EXPECT_EQ(script.Texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(p.name, "Face");
            EXPECT_EQ(editor.LineText(0), "(^Task Start: Face^)");
            EXPECT_EQ(p.state, TTask::StateTranslated);
            EXPECT_EQ(p.description, "");
            EXPECT_EQ(p.Param(2), 200);
            f.reject();
        }
    }
    EXPECT_EQ(host.changes, 0);
    // Corrected, the same OK renames in the task and the program.
    TProcedurePropsForm f(nullptr, p, &host);
    f.ProcedureNameEdit->setText("Top");
    SetCell(f, 2, "150");
    f.OkBtn->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(p.name, "Top");
    EXPECT_EQ(editor.LineText(0), "(^Task Start: Top^)");
    EXPECT_EQ(p.Param(2), 150);
    EXPECT_EQ(host.changes, 1);
}

TEST_F(ProcedurePropsTest, ARenameReachesTheProgramAndATranslatedStateAsksFirst)
{
    TProcedure& p = Add("Face", 0, Face);
    p.state = TTask::StateTranslated;
    ProgEdit::TProgramEditModel editor;
    ShowTranslation(editor, "Face");
    script.Answer(platform::IDNO);
    {
        TProcedurePropsForm f(nullptr, p, &host);
        f.ProcedureNameEdit->setText("Top");
        f.ProcedureStateComboBox->setCurrentIndex(0);
        f.OkBtn->click();
    }
    EXPECT_EQ(p.name, "Top");
    EXPECT_EQ(editor.LineText(0), "(^Task Start: Top^)");
    // No keeps the text; the state is the chosen one all the same.
    EXPECT_EQ(script.Texts().back().rfind("This task has been translated into the program. Proceeding", 0), 0u);
    EXPECT_EQ(p.state, TTask::StateNotMarked);
    EXPECT_EQ(editor.LineText(1), "G0 Z5.");
    p.state = TTask::StateTranslated;
    script.Answer(platform::IDYES);
    {
        TProcedurePropsForm f(nullptr, p, &host);
        f.ProcedureStateComboBox->setCurrentIndex(1);
        f.OkBtn->click();
    }
    EXPECT_EQ(p.state, TTask::StateMarked);
    EXPECT_NE(editor.LineText(0), "(^Task Start: Top^)");
    // Without a program there is nothing to ask: the chosen state.
    host.editor = nullptr;
    p.state = TTask::StateTranslated;
    script.Clear();
    {
        TProcedurePropsForm f(nullptr, p, &host);
        f.ProcedureStateComboBox->setCurrentIndex(0);
        f.OkBtn->click();
    }
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(p.state, TTask::StateNotMarked);
}

TEST_F(ProcedurePropsTest, ChoosingAToolProposesItsDiameter)
{
    TProcedure& p = Add("Face", 0, Face);
    TProcedurePropsForm f(nullptr, p, &host);
    // The diameter cell holds 20; the first tool's diameter differs: asked.
    script.Answer(platform::IDNO);
    const auto answer = testsupport::OnModal<QDialog>([](QDialog& select) { select.accept(); });
    f.ToolsDBButtonClick();
    ASSERT_EQ(script.Texts().size(), 1u);
    EXPECT_EQ(script.Texts()[0].rfind("Do you want to override current value of tool diameter (20) with a new value (", 0), 0u);
    EXPECT_EQ(Cell(f, 6), "20");
    // An empty cell takes it without a question.
    SetCell(f, 6, "");
    script.Clear();
    const auto answer2 = testsupport::OnModal<QDialog>([](QDialog& select) { select.accept(); });
    f.ToolsDBButtonClick();
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_NE(Cell(f, 6), "");
    // The feed: a changed feed is offered for the feed row.
    script.Answer(platform::IDYES);
    f.DefaultFeedEdit->setText("420");
    f.DefaultFeedEditExit();
    EXPECT_EQ(Cell(f, 11), "420");
}

// The tools database holds millimetres; a procedure's values are in its
// drawing's unit, and so is every diameter a tool proposes: for an empty
// row of a new pattern, from the tool list and from the database's window.
TEST_F(ProcedurePropsTest, AToolProposesItsDiameterInTheDrawingsUnit)
{
    struct Case {
        std::uint8_t units;
        double scale;  // of a millimetre
    };
    const Case cases[] = {{0, 1.0}, {1, 1 / 25.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units ? "inches" : "millimetres");
        doc.Units = c.units;
        // A new procedure with the first tool (10 mm), on a pattern whose
        // diameter row starts empty.
        TProcedure fresh("Procedure1", "", &doc);
        fresh.toolNumber = 1;
        TProcedurePropsForm f(nullptr, fresh, &host);
        f.show();
        ASSERT_TRUE(macros->GroupsTable->Locate("ID", std::int64_t{4}));
        ASSERT_TRUE(macros->GroupMacrosTable->Locate("ProcedureID", std::int64_t{9}));
        EXPECT_NEAR(Cell(f, 8).toDouble(), 10 * c.scale, 1e-9);
        // Another tool of the list: T2, 6 mm.
        SetCell(f, 8, "");
        f.DefaultToolComboBox->setCurrentIndex(1);
        EXPECT_NEAR(Cell(f, 8).toDouble(), 6 * c.scale, 1e-9);
        // T3, 3 mm, from the database's window.
        SetCell(f, 8, "");
        const auto answer = testsupport::OnModal<QDialog>([this](QDialog& select) {
            ASSERT_TRUE(params->tbTools->Locate("TCode", std::int64_t{3}));
            select.accept();
        });
        f.ToolsDBButtonClick();
        EXPECT_NEAR(Cell(f, 8).toDouble(), 3 * c.scale, 1e-9);
        f.reject();
        EXPECT_TRUE(script.Texts().empty());
    }
}

// A refused build brings the dialog back; cancelled then, the procedure is
// kept as the refused OK stored it (confirmed: 1, even with the pattern box
// ticked, since its path is empty). Cancelled before any OK: 0. The dialog
// comes back on the parameters page, at the value refused where the build
// names it, else at the value that was current at the OK.
TEST_F(ProcedurePropsTest, ARefusedBuildBringsTheDialogBackUntilCancelled)
{
    struct Case {
        const char* what;
        int number;
        std::vector<double> values;
        int row;          // the value that cannot be cut
        const char* bad;  // typed into it
        bool pattern;
    };
    const std::vector<double> slot = {0, -50, 30, 12, 0, 5, 0, -3, 6, 40, NotSpecified, 0, NotSpecified, 300};
    const std::vector<double> rectangle = {50, 40, 80, 50, 5, 0, -4, 2, 10, 50, NotSpecified, 300, 100, NotSpecified};
    const std::vector<double> circle = {50, 40, 30, 5, 0, -4, 2, 10, 50, NotSpecified, NotSpecified, 300, 100, NotSpecified};
    std::vector<double> onePass = rectangle;
    onePass[7] = NotSpecified;
    const Case cases[] = {
        {"a face of negative width", 0, Face, 3, "-1", false},
        {"a drilling cycle without depth, pattern ticked", 24, {10, 2, -5, 100}, 2, "", true},
        {"an open slot started inside the material", 9, slot, 11, "-5", false},
        {"an open slot no wider than the tool", 9, slot, 3, "6", false},
        // Cut 2 mm into the walls, were they taken.
        {"a rectangular pocket of a negative allowance", 4, rectangle, 10, "-2", false},
        {"a circular pocket of a negative finishing stock", 3, circle, 10, "-2", false},
        // The bottom, not the depth per pass it leaves empty.
        {"a rectangular pocket whose bottom lies above its top, in one pass", 4, onePass, 6, "3", false},
        {"a rectangular pocket whose bottom lies above its top, in passes", 4, rectangle, 6, "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.Clear();
        TProcedure& p = Add(c.what, c.number, c.values);
        int shown = 0, page = -1, row = -1, column = -1;
        bool gridFocused = false;
        QString help, shownValue, letter;
        // First OK with the bad value, typed in its cell (Return presses
        // OK); the dialog that comes back while OK is handled is cancelled.
        const auto answer = testsupport::OnEachModal<TProcedurePropsForm>([&](TProcedurePropsForm& f) {
            if (++shown == 1) {
                f.PageControl->setCurrentIndex(1);
                f.ProcedureParamsGrid->SelectValue(c.row);
                f.ProcedureParamsGrid->item(c.row, 1)->setText(c.bad);
                letter = f.ProcedureParamsGrid->item(c.row, 0)->text();
                f.UsePatternCheckBox->setChecked(c.pattern);
                f.OkBtn->click();
            } else {
                page = f.PageControl->currentIndex();
                row = f.ProcedureParamsGrid->currentRow();
                column = f.ProcedureParamsGrid->currentColumn();
                QWidget* focus = f.focusWidget();
                gridFocused = focus && (focus == f.ProcedureParamsGrid || f.ProcedureParamsGrid->isAncestorOf(focus));
                help = f.ParamHelpLabel->text();
                shownValue = f.ProcedureParamsGrid->item(c.row, 1)->text();
                if (const char* shots = std::getenv("TORVANE_TEST_SHOTS"); shots && c.number == 9 && c.row == 11)
                    f.grab().save(QString(shots) + "/ProcedureProps-Refused.png");
                f.CancelBtn->click();
            }
        });
        EXPECT_EQ(TProcedurePropsForm::Edit(p, &host, nullptr), 1);
        EXPECT_EQ(shown, 2);
        ASSERT_EQ(script.Texts().size(), 1u);
        EXPECT_EQ(script.Texts()[0].rfind("One or more of the procedure parameters", 0), 0u);
        // The message names the value, as the dialog shows it, and what it holds.
        const std::string named = " The value refused is " + letter.toStdString() + " (" +
                                  (std::string(c.bad).empty() ? "empty" : c.bad) + ").";
        EXPECT_NE(script.Texts()[0].find(named), std::string::npos) << script.Texts()[0];
        // The values of the refused OK stay, the cell shows what the task
        // holds, and the path is empty.
        EXPECT_EQ(Plenwork::IsSpecified(p.Param(c.row)), std::string(c.bad) != "");
        EXPECT_EQ(shownValue.toStdString(), c.bad);
        EXPECT_TRUE(p.PathBuilt());
        EXPECT_EQ(p.GetElementCount(), 0);
        // Back at the value, ready to take the correction.
        EXPECT_EQ(page, 1);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, 1);
        EXPECT_TRUE(gridFocused);
        EXPECT_FALSE(help.isEmpty());
    }
    TProcedure& p = Add("Untouched", 0, Face);
    const auto answer = testsupport::OnModal<TProcedurePropsForm>([](TProcedurePropsForm& f) {
        EXPECT_EQ(f.PageControl->currentIndex(), 0);
        f.CancelBtn->click();
    });
    EXPECT_EQ(TProcedurePropsForm::Edit(p, &host, nullptr), 0);
}

// The tool diameter and the feed of a pattern are proposed when its rows
// show them empty: from the tool chosen on the General page and from its
// feed, without a question. A filled row keeps its value.
TEST_F(ProcedurePropsTest, EmptyDiameterAndFeedAreProposedFromTheToolAndTheFeed)
{
    // A new procedure as the command makes it: the first tool (10 mm) and
    // the definition's feed.
    TProcedure fresh("Procedure1", "", &doc);
    fresh.toolNumber = 1;
    fresh.cutCond.feed = 250;
    TProcedurePropsForm f(nullptr, fresh, &host);
    f.show();
    TMacrosDataModule& m = *macros;
    ASSERT_TRUE(m.GroupsTable->Locate("ID", std::int64_t{4}));
    ASSERT_TRUE(m.GroupMacrosTable->Locate("ProcedureID", std::int64_t{9}));
    EXPECT_EQ(Cell(f, 8).toDouble(), 10.0);
    EXPECT_EQ(Cell(f, 13), "250");
    EXPECT_EQ(Cell(f, 11), "");
    // Without a tool change there is no tool to take the diameter from.
    f.DefaultToolCheckBox->setChecked(false);
    ASSERT_TRUE(m.GroupMacrosTable->Locate("ProcedureID", std::int64_t{3}));
    EXPECT_EQ(Cell(f, 7), "");
    EXPECT_EQ(Cell(f, 11), "250");
    // The position patterns have neither row.
    ASSERT_TRUE(m.GroupsTable->Locate("ID", std::int64_t{1}));
    for (int row = 0; row < f.ProcedureParamsGrid->rowCount(); ++row) EXPECT_EQ(Cell(f, row), "") << row;
    // A drilling cycle's feed is its value F, proposed as every feed is;
    // nothing else of the cycle is.
    ASSERT_TRUE(m.GroupsTable->Locate("ID", std::int64_t{2}));
    for (int cycle = Plenwork::FirstCycle; cycle <= Plenwork::LastCycle; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(m.GroupMacrosTable->Locate("ProcedureID", std::int64_t{cycle}));
        int feeds = 0;
        for (int row = 0; row < f.ProcedureParamsGrid->rowCount(); ++row) {
            const bool feed = f.ProcedureParamsGrid->Letter(row) == "F";
            feeds += feed;
            EXPECT_EQ(Cell(f, row), feed ? "250" : "") << row;
        }
        EXPECT_EQ(feeds, 1);
    }
    f.reject();
    EXPECT_TRUE(script.Texts().empty());

    // A procedure's own pattern opened with its diameter empty; its feed
    // stays as stored.
    TProcedure& slot = Add("Slot", 9, {0, -50, 30, 12, 0, 5, 0, -3, NotSpecified, 40, NotSpecified, 0, NotSpecified, 90}, 2);
    slot.cutCond.feed = 120;
    TProcedurePropsForm g(nullptr, slot, &host);
    EXPECT_EQ(Cell(g, 8).toDouble(), 6.0);
    EXPECT_EQ(Cell(g, 13), "90");
    EXPECT_TRUE(script.Texts().empty());
}

TEST_F(ProcedurePropsTest, TheWizardButtonTakesWhatTheWizardInserts)
{
    TProcedure& p = Add("Face", 0, Face);
    {
        TProcedurePropsForm f(nullptr, p, &host);
        EXPECT_FALSE(f.CuttingWizardButton->isEnabled());
    }
    testsupport::ScriptedCuttingWizard wizard;
    host.wizard = &wizard;
    TProcedurePropsForm f(nullptr, p, &host);
    ASSERT_TRUE(f.CuttingWizardButton->isEnabled());
    const QString feed = f.DefaultFeedEdit->text();
    wizard.answer = 2;
    f.CuttingWizardButton->click();
    EXPECT_EQ(f.DefaultFeedEdit->text(), feed);
    wizard.answer = 1;
    wizard.inserted.feed = 2696.35;
    wizard.inserted.spindle = 3424;
    script.Answer(platform::IDNO);
    f.CuttingWizardButton->click();
    EXPECT_EQ(f.DefaultFeedEdit->text(), "2696.35");
    EXPECT_EQ(f.DefaultSpindleEdit->text(), "3424");
    EXPECT_EQ(wizard.owners.back(), &f);
}

// What the wizard inserts is offered for the pattern's feed row: asked when
// the row holds another feed, taken at once when it is empty or the same,
// and nothing for a pattern without a feed row.
TEST_F(ProcedurePropsTest, TheWizardsFeedIsProposedForTheFeedRow)
{
    testsupport::ScriptedCuttingWizard wizard;
    host.wizard = &wizard;
    wizard.answer = 1;
    wizard.inserted.feed = 2696.35;
    wizard.inserted.spindle = 3424;
    TProcedure& p = Add("Face", 0, Face);
    TProcedurePropsForm f(nullptr, p, &host);
    ASSERT_EQ(Cell(f, 11), "300");
    script.Answer(platform::IDNO);
    f.CuttingWizardButton->click();
    EXPECT_EQ(script.Texts(), (std::vector<std::string>{
                                  "Do you want to override current value of feedrate parameter (300) with a new value?"}));
    EXPECT_EQ(Cell(f, 11), "300");
    script.Answer(platform::IDYES);
    f.CuttingWizardButton->click();
    EXPECT_EQ(Cell(f, 11), "2696.35");
    // The same feed again, or an empty row: no question.
    script.Clear();
    f.CuttingWizardButton->click();
    SetCell(f, 11, "");
    f.CuttingWizardButton->click();
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(Cell(f, 11), "2696.35");
    // A cancelled wizard offers nothing.
    SetCell(f, 11, "5");
    wizard.answer = 2;
    f.CuttingWizardButton->click();
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(Cell(f, 11), "5");

    // The position patterns have no feed row.
    wizard.answer = 1;
    TProcedure& line = Add("Holes", 15, {0, 0, 0, 10, 3});
    TProcedurePropsForm g(nullptr, line, &host);
    g.CuttingWizardButton->click();
    EXPECT_TRUE(script.Texts().empty());
    for (int row = 0; row < g.ProcedureParamsGrid->rowCount(); ++row) EXPECT_NE(Cell(g, row), "2696.35") << row;
    EXPECT_EQ(g.DefaultFeedEdit->text(), "2696.35");
}

TEST_F(ProcedurePropsTest, ANewProcedureShowsThePictureOfEveryPattern)
{
    // The library as the program builds it beside an installation: every
    // pattern with its picture.
    macros.reset();
    const fs::path installed = dir.Path() / "installed";
    testsupport::CopyLibrarySources(installed);
    macros = std::make_unique<TMacrosDataModule>(nullptr, installed.string());
    TMacrosDataModule& m = *macros;

    TProcedure& p = Add("Procedure1", -1, {});
    TProcedurePropsForm f(nullptr, p, &host);
    f.show();
    f.PageControl->setCurrentIndex(1);
    QApplication::processEvents();
    // Each group, the one of all patterns first, and each pattern in it, as
    // the user clicks them.
    std::set<int> shown;
    for (int group = 0; group < f.GroupsDBGrid->model()->rowCount(); ++group) {
        f.GroupsDBGrid->setCurrentIndex(f.GroupsDBGrid->model()->index(group, 0));
        const bool all = m.GroupsTableID->AsInteger() == 0;
        machdata::Table& patterns = all ? *m.MacrosTable : *m.GroupMacrosTable;
        for (int row = 0; row < f.MacrosDBGrid->model()->rowCount(); ++row) {
            f.MacrosDBGrid->setCurrentIndex(f.MacrosDBGrid->model()->index(row, 0));
            QApplication::processEvents();
            const int id = patterns.FieldByName("ProcedureID").AsInteger();
            SCOPED_TRACE("group " + std::to_string(m.GroupsTableID->AsInteger()) + ", procedure " + std::to_string(id));
            if (all) shown.insert(id);
            const auto bytes = patterns.FieldByName("SmallPicture").AsBlob();
            const QImage stored = QImage::fromData(bytes.data(), int(bytes.size())).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(stored.isNull());
            ASSERT_FALSE(f.PreviewDBImage->pixmap().isNull());
            EXPECT_EQ(f.PreviewDBImage->pixmap().toImage().convertToFormat(QImage::Format_RGB32), stored);
            EXPECT_TRUE(testsupport::HoldsWholePicture(*f.PreviewDBImage));
            // What the window draws there: a drawing, not an empty box.
            const QImage drawn = testsupport::ShownPicture(f, *f.PreviewDBImage);
            EXPECT_GE(testsupport::CountColours(drawn, drawn.rect()), 3);
        }
    }
    EXPECT_EQ(shown.size(), 34u);
    if (const char* shots = std::getenv("TORVANE_TEST_SHOTS")) f.grab().save(QString(shots) + "/ProcedureProps-Picture.png");
    f.reject();
}

// A pattern of the user's own with a long name and a description line far
// wider than the screen: the pattern list shows the name whole; the
// description box grows with the longest line only up to half the screen
// and scrolls sideways beyond it, while a short description fits.
TEST_F(ProcedurePropsTest, PatternListAndDescriptionBoxAreAsWideAsTheirTexts)
{
    macros.reset();
    fs::remove(dir.Path() / "Macros/macros.db");
    const std::string longLine = "L - " + std::string(400, 'w');
    {
        std::ofstream sql(dir.Path() / "Macros/macros.sql", std::ios::app);
        sql << "\nINSERT INTO \"Macros\" (\"GroupNo\", \"Number\", \"Name\", \"Description\", \"SmallPicture\", "
               "\"ProcedureID\") VALUES\n  (1, 9990, 'Positions round a parallelogram, every second one left out', '"
            << longLine << "', NULL, 16);\n";
    }
    macros = std::make_unique<TMacrosDataModule>(nullptr, dir.Path().string());
    TProcedure& p = Add("Holes", 15, {0, 0, 0, 10, 3});
    TProcedurePropsForm f(nullptr, p, &host);
    f.show();
    f.PageControl->setCurrentIndex(1);
    TMacrosDataModule& m = *macros;
    ASSERT_TRUE(m.GroupsTable->Locate("ID", std::int64_t{0}));
    QApplication::processEvents();

    const QAbstractItemModel& names = *f.MacrosDBGrid->model();
    int longName = -1;
    for (int row = 0; row < names.rowCount(); ++row)
        if (names.index(row, 0).data().toString().endsWith("every second one left out")) longName = row;
    ASSERT_GE(longName, 0);
    const QModelIndex cell = names.index(longName, 0);
    EXPECT_GE(f.MacrosDBGrid->visualRect(cell).width(), f.MacrosDBGrid->sizeHintForIndex(cell).width());
    EXPECT_LE(f.MacrosDBGrid->columnWidth(0), f.MacrosDBGrid->viewport()->width());

    const int halfScreen = f.screen()->availableGeometry().width() / 2;
    EXPECT_LE(f.HelpDBMemo->minimumWidth(), halfScreen);
    m.MacrosTable->MoveToDisplayRow(longName);
    QApplication::processEvents();
    EXPECT_EQ(f.HelpDBMemo->toPlainText().toStdString(), longLine);
    EXPECT_GT(f.HelpDBMemo->horizontalScrollBar()->maximum(), 0);
    ASSERT_TRUE(m.MacrosTable->Locate("ProcedureID", std::int64_t{15}));
    QApplication::processEvents();
    EXPECT_TRUE(f.HelpDBMemo->toPlainText().startsWith("X - First position X"));
    EXPECT_EQ(f.HelpDBMemo->horizontalScrollBar()->maximum(), 0);
    if (const char* shots = std::getenv("TORVANE_SCREENSHOT_DIR"))
        f.grab().save(QString(shots) + "/procedure-long-pattern.png");
    f.reject();
}
