// The macro-program wizard over the bundled library and definition.
#include "FakeWizardHost.h"
#include "OwnLineInsertion.h"

#include "machdata/MacrosDataModule.h"
#include "machdata/dbctrls/DBGrid.h"
#include "machdata/dbctrls/DBMemo.h"
#include "platform/StringTable.h"
#include "wizards/MacroWizardForm.h"
#include "platform/ParamsGrid.h"

#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using machdata::FieldValue;
using machdata::Table;

namespace {

const std::string WizardKey = "\\Software\\Brevantic\\Torvane\\4.0\\Fennick\\Windows\\Macro Wizard";

std::string Letters(const platform::TParamsGrid* grid)
{
    std::string s;
    for (int r = 0; r < grid->Rows(); ++r) s += grid->Letter(r);
    return s;
}

class MacroWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy(fs::path(TORVANE_SOURCE_DIR) / "data/Macros", dir.Path() / "Macros", fs::copy_options::recursive);
        library = std::make_unique<TMacrosDataModule>(nullptr, dir.Path().string());
        lang = std::make_unique<TLangDefFile>(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
        ASSERT_TRUE(lang->Load(nullptr));
        host.lang = lang.get();
        host.program = &program;
        host.macroLibraryPath = dir.Path().string();
        host.autoBlockNumbers = false;
        program.SetLangDefFile(lang.get());
    }
    void Make() { form = std::make_unique<TMacroWizardForm>(host, *library); }
    void Open()
    {
        if (!form) Make();
        form->show();
    }
    void ChooseGroup(int id) { ASSERT_TRUE(library->GroupsTable->Locate("ID", FieldValue{std::int64_t{id}})); }
    void ChooseMacro(int number)
    {
        Table& table = library->GroupsTableID->AsInteger() == 0 ? *library->MacrosTable : *library->GroupMacrosTable;
        ASSERT_TRUE(table.Locate("Number", FieldValue{std::int64_t{number}})) << number;
    }
    void Type(int row, const char* value) { form->MacroParamsGrid->item(row, 1)->setText(value); }
    std::vector<int> Numbers(Table& table)
    {
        std::vector<int> numbers;
        const int keep = table.RecNo();
        for (table.First(); !table.Eof(); table.Next()) numbers.push_back(table.FieldByName("Number").AsInteger());
        table.SetRecNo(keep);
        return numbers;
    }

    testsupport::TempDir dir;
    std::unique_ptr<TMacrosDataModule> library;
    std::unique_ptr<TLangDefFile> lang;
    FakeWizardHost host;
    ProgEdit::TProgramEditModel program;
    std::unique_ptr<TMacroWizardForm> form;
};

TEST_F(MacroWizard, ShowingFiltersTheLibraryAndFollowsGroupAndMacroProgram)
{
    Open();
    EXPECT_EQ(library->GroupsTable->FilterText(), "Procedure>=0");
    EXPECT_EQ(library->MacrosTable->FilterText(), "Number<20000");
    EXPECT_EQ(library->GroupMacrosTable->FilterText(), "Number<20000");
    EXPECT_TRUE(library->GroupsTable->Filtered());

    ChooseGroup(0);
    const std::vector<int> all = Numbers(*library->MacrosTable);
    EXPECT_GT(all.size(), 30u);
    EXPECT_EQ(form->MacrosDBGrid->model()->rowCount(), static_cast<int>(all.size()));
    ChooseGroup(6);
    EXPECT_EQ(Numbers(*library->GroupMacrosTable), (std::vector<int>{9090}));
    EXPECT_EQ(form->MacrosDBGrid->model()->rowCount(), 1);
    EXPECT_EQ(form->CurrentMacroNumber(), 9090);
    EXPECT_EQ(Letters(form->MacroParamsGrid), "T");

    ChooseGroup(1);
    ChooseMacro(9010);
    EXPECT_EQ(form->CurrentMacroNumber(), 9010);
    EXPECT_EQ(Letters(form->MacroParamsGrid), "XYDHAZRF");
    ASSERT_EQ(form->ParamHints.size(), 8u);
    EXPECT_EQ(form->ParamHints[0], "Centre X");
    EXPECT_EQ(form->ParamHints[3], "Number of holes");
    EXPECT_TRUE(form->HelpDBMemo->toPlainText().startsWith("X - Centre X"));
    form->MacroParamsGrid->SelectValue(2);
    EXPECT_EQ(form->ParamHelpLabel->text(), "Pitch circle diameter");
    SaveShot(*form, "macro-wizard");

    // Another macro-program refills the grid and empties its values.
    Type(0, "10");
    ChooseGroup(0);
    ChooseMacro(9090);
    EXPECT_EQ(Letters(form->MacroParamsGrid), "T");
    EXPECT_EQ(form->MacroParamsGrid->Value(0), "");
}

TEST_F(MacroWizard, InsertWritesTheCallInTheDefinitionsDialect)
{
    Open();
    ChooseGroup(0);
    ChooseMacro(9010);
    Type(0, "10");
    Type(1, "2.5");
    form->InsertBtn->click();
    EXPECT_EQ(program.LineText(0), "G65 P9010 X10. Y2.5 ");
    form->ModalCheckBox->setChecked(true);
    EXPECT_EQ(form->MacroCallText(), "G66 P9010 X10. Y2.5 ");
    form->ModalCheckBox->setChecked(false);
    lang->AddSpaces = false;
    lang->UseDecPoint = false;
    EXPECT_EQ(form->MacroCallText(), "G65P9010X10Y2.5");
    EXPECT_TRUE(form->isVisible());   // pinned

    // With automatic block numbers the call gets one.
    host.autoBlockNumbers = true;
    form->InsertBtn->click();
    EXPECT_EQ(program.LineText(1).substr(0, 2), "N1");
}

// The call never runs on to a line of the program nor splits one, wherever
// the caret stands. (The ISO control of the tests has no G65 calls, so only
// the lines are checked here; the other wizards' lines also run.)
TEST_F(MacroWizard, TheCallStandsOnALineOfItsOwn)
{
    Open();
    ChooseGroup(0);
    ChooseMacro(9010);
    for (const owninsertion::CaretPlace& place : owninsertion::kPlaces) {
        SCOPED_TRACE(place.where);
        ProgEdit::TProgramEditModel target;
        target.SetLangDefFile(lang.get());
        host.program = &target;
        owninsertion::Prepare(target, place);
        Type(0, "10");
        Type(1, "2.5");
        form->InsertBtn->click();
        EXPECT_EQ(owninsertion::Lines(target), owninsertion::Expected(place, "G65 P9010 X10. Y2.5 "));
    }
    host.program = &program;
}

// The user tabs into the parameters, moves with the arrow keys and types:
// each number goes into the value of the row the keys reached, never into
// the letters, and the help follows the row; Return inserts the call.
TEST_F(MacroWizard, KeysAndTypingFillTheParameters)
{
    Open();
    ASSERT_TRUE(testsupport::ActivateAndWait(*form));
    ChooseGroup(0);
    ChooseMacro(9010);   // X Y D H A Z R F
    // The speed buttons never take the keys from the grid.
    EXPECT_EQ(form->PinButton->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form->HelpButton->focusPolicy(), Qt::NoFocus);
    platform::TParamsGrid* grid = form->MacroParamsGrid;
    grid->setFocus(Qt::TabFocusReason);
    const auto typeHere = [](const char* keys) { QTest::keyClicks(QApplication::focusWidget(), keys); };
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    EXPECT_EQ(grid->currentColumn(), 1);
    typeHere("10");
    key(Qt::Key_Down);
    typeHere("2.5");
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(form->ParamHelpLabel->text(), "Number of holes");
    typeHere("6");
    key(Qt::Key_Return);   // the default button inserts; the editor stays for more
    EXPECT_EQ(program.LineText(0), "G65 P9010 X10. Y2.5 H6. ");
    QApplication::processEvents();
    EXPECT_NE(grid->indexWidget(grid->currentIndex()), nullptr);
    key(Qt::Key_Up);
    typeHere("50");
    key(Qt::Key_Escape);   // drops what was typed in the row
    typeHere("40");
    EXPECT_EQ(grid->currentColumn(), 1);
    // A click on a letter gives its row's value the keys.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(5, 0)).center());
    EXPECT_EQ(grid->currentRow(), 5);
    EXPECT_EQ(grid->currentColumn(), 1);
    typeHere("-3");
    SaveShot(*form, "macro-wizard-typing");
    form->ModalCheckBox->setFocus();   // leaving the grid keeps what was typed
    EXPECT_EQ(Letters(grid), "XYDHAZRF");
    EXPECT_EQ(grid->Value(0), "10");
    EXPECT_EQ(grid->Value(1), "2.5");
    EXPECT_EQ(grid->Value(2), "40");
    EXPECT_EQ(grid->Value(3), "6");
    EXPECT_EQ(grid->Value(5), "-3");
    form->InsertBtn->click();
    EXPECT_EQ(program.LineText(1), "G65 P9010 X10. Y2.5 D40. H6. Z-3. ");
}

TEST_F(MacroWizard, InsertMacroTextAppendsTheSourceOrSaysItIsMissing)
{
    Open();
    EXPECT_TRUE(form->InsertMacroTextCheckBox->isEnabled());
    form->InsertMacroTextCheckBox->setChecked(true);
    ChooseGroup(0);
    ChooseMacro(9010);
    Type(0, "10");
    form->InsertBtn->click();
    std::ifstream file(dir.Path() / "Macros/Sources/O9010.Mac", std::ios::binary);
    std::stringstream source;
    source << file.rdbuf();
    const std::string text = program.AllText();
    EXPECT_EQ(text.rfind("G65 P9010 X10. \r\n", 0), 0u) << text;
    std::string expected = source.str();
    while (!expected.empty() && (expected.back() == '\n' || expected.back() == '\r')) expected.pop_back();
    // The source's lines are added after the line the call left the caret on.
    std::string got = text.substr(std::string("G65 P9010 X10. \r\n\r\n").size());
    while (!got.empty() && (got.back() == '\n' || got.back() == '\r')) got.pop_back();
    // Compare line by line, whatever line ends the file has.
    auto lines = [](const std::string& s) {
        std::vector<std::string> out;
        std::string line;
        for (char c : s) {
            if (c == '\r') continue;
            if (c == '\n') {
                out.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        out.push_back(line);
        return out;
    };
    EXPECT_EQ(lines(got), lines(expected));

    // A missing source: message 920, the call line stays.
    testsupport::MessageScript messages;
    fs::remove(dir.Path() / "Macros/Sources/O9090.Mac");
    ProgEdit::TProgramEditModel second;
    second.SetLangDefFile(lang.get());
    host.program = &second;
    ChooseMacro(9090);
    form->InsertBtn->click();
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts().front(), platform::LoadStr(920));
    EXPECT_EQ(second.LineText(0), "G65 P9090 ");
}

TEST_F(MacroWizard, WithoutALibraryFolderNoSourceCanBeAsked)
{
    host.macroLibraryPath.clear();
    Make();
    form->InsertMacroTextCheckBox->setChecked(true);
    form->show();
    EXPECT_FALSE(form->InsertMacroTextCheckBox->isChecked());
    EXPECT_FALSE(form->InsertMacroTextCheckBox->isEnabled());
}

TEST_F(MacroWizard, CancelAndAnUnpinnedInsertHideTheWindowAndUncheckTheCommand)
{
    Open();
    form->CancelBtn->click();
    EXPECT_FALSE(form->isVisible());
    ASSERT_FALSE(host.told.empty());
    EXPECT_EQ(host.told.back(), std::make_pair(TWizardKind::Macro, false));

    form->show();
    EXPECT_EQ(host.told.back(), std::make_pair(TWizardKind::Macro, true));
    form->PinButton->click();
    ChooseGroup(0);
    ChooseMacro(9010);
    form->InsertBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(host.told.back(), std::make_pair(TWizardKind::Macro, false));
    EXPECT_EQ(program.LineText(0), "G65 P9010 ");

    // Nothing active to insert into: no text, no message.
    testsupport::MessageScript messages;
    host.program = nullptr;
    form->show();
    form->InsertBtn->click();
    EXPECT_TRUE(messages.Requests().empty());
}

// Insert with no macro-program chosen (an empty group) writes no "G65 P0".
TEST_F(MacroWizard, InsertWithoutAMacroProgramInsertsNothing)
{
    Open();
    library->GroupMacrosTable->SetFilter("Number<0");
    ChooseGroup(1);
    EXPECT_EQ(form->CurrentMacroNumber(), -1);
    form->InsertBtn->click();
    EXPECT_EQ(program.AllText(), "");
}

TEST_F(MacroWizard, SettingsAreReadAtCreationAndWrittenAtTheEnd)
{
    Make();
    EXPECT_EQ(form->pos(), QPoint(150, 150));
    EXPECT_TRUE(form->PinButton->isChecked());
    form->move(300, 220);
    form->PinButton->setChecked(false);
    form->ModalCheckBox->setChecked(true);
    form->InsertMacroTextCheckBox->setChecked(true);
    form.reset();
    {
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly(WizardKey));
        EXPECT_EQ(reg.ReadInteger("Top"), 220);
        EXPECT_EQ(reg.ReadInteger("Left"), 300);
        EXPECT_EQ(reg.ReadInteger("PinDown"), 0);
        EXPECT_EQ(reg.ReadInteger("ModalCall"), 1);
        EXPECT_EQ(reg.ReadInteger("InsertText"), 1);
    }
    host.registry = std::make_unique<platform::Registry>();
    Open();
    EXPECT_EQ(form->pos(), QPoint(300, 220));
    EXPECT_FALSE(form->PinButton->isChecked());
    EXPECT_TRUE(form->ModalCheckBox->isChecked());
    // The stored choice stands when showing finds a library folder.
    EXPECT_TRUE(form->InsertMacroTextCheckBox->isChecked());
}

TEST_F(MacroWizard, KeepsClearOfTheActiveProgramWindow)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GE(screen.width(), 800);
    ASSERT_GE(screen.height(), 600);
    // The first place, 150, 150, lies over a program window at the screen's
    // left: the wizard shows beside it, all of it on the screen.
    host.programArea = QRect(screen.topLeft() + QPoint(20, 40), QSize(250, 300));
    Open();
    EXPECT_FALSE(form->frameGeometry().intersects(host.programArea)) << form->x() << "," << form->y();
    EXPECT_TRUE(screen.contains(form->frameGeometry()));

    // A program window away from it leaves it where it is.
    form->hide();
    form->move(150, 150);
    host.programArea = QRect(screen.topLeft() + QPoint(660, 100), QSize(120, 200));
    form->show();
    EXPECT_EQ(form->pos(), QPoint(150, 150));
    // Another program window becoming active under it: it steps aside, to
    // the left where there is no room on the right.
    host.programArea = QRect(screen.topLeft() + QPoint(500, 150), QSize(150, 150));
    form->ActiveProgramChanged();
    EXPECT_FALSE(form->frameGeometry().intersects(host.programArea));
    EXPECT_TRUE(screen.contains(form->frameGeometry()));
    // Moved over that program window by the user, it stays there.
    form->move(250, 250);
    form->ActiveProgramChanged();
    EXPECT_EQ(form->pos(), QPoint(250, 250));
    // Hidden, it does not move.
    form->hide();
    host.programArea = QRect(screen.topLeft() + QPoint(20, 40), QSize(250, 300));
    form->ActiveProgramChanged();
    EXPECT_EQ(form->pos(), QPoint(250, 250));
    // No program window: it shows where it was left.
    host.programArea = QRect();
    form->show();
    EXPECT_EQ(form->pos(), QPoint(250, 250));
}

TEST_F(MacroWizard, ItsListsDeleteNothing)
{
    // A group and a macro-program of the user's, which the library lets go.
    Table& groups = *library->GroupsTable;
    groups.Append();
    groups.FieldByName("Name").SetAsString("Mine");
    ASSERT_TRUE(groups.Post());
    Table& macros = *library->MacrosTable;
    macros.Append();
    macros.FieldByName("GroupNo").SetAsInteger(3);
    macros.FieldByName("Number").SetAsInteger(120);
    macros.FieldByName("Name").SetAsString("Drill here");
    ASSERT_TRUE(macros.Post());
    const int groupCount = groups.RecordCount();
    Open();
    ChooseGroup(0);
    ChooseMacro(120);
    testsupport::MessageScript script;
    QTest::keyClick(form->MacrosDBGrid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_TRUE(groups.Locate("Name", FieldValue{std::string("Mine")}));
    QTest::keyClick(form->GroupsDBGrid, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(groups.RecordCount(), groupCount);
    ChooseGroup(0);
    EXPECT_TRUE(macros.Locate("Number", FieldValue{std::int64_t{120}}));
}

// The tables' after-scroll events are the wizard's only while it shows.
TEST_F(MacroWizard, TableEventsAreGivenBackOnHideAndDestruction)
{
    int scrolled = 0;
    library->MacrosTable->AfterScroll = [&scrolled](Table&) { ++scrolled; };
    Open();
    scrolled = 0;   // the filters set on showing moved the cursor first
    EXPECT_TRUE(form->HoldsTableEvents());
    library->MacrosTable->Next();
    EXPECT_EQ(scrolled, 0);
    form->CancelBtn->click();
    EXPECT_FALSE(form->HoldsTableEvents());
    library->MacrosTable->Next();
    EXPECT_EQ(scrolled, 1);

    form->show();
    form->show();   // shown twice, saved once
    form.reset();
    library->MacrosTable->Prior();
    library->GroupsTable->Next();
    EXPECT_EQ(scrolled, 2);
}

} // namespace
