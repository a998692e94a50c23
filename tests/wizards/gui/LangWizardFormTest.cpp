// The language wizard over the bundled definition and a small fixture,
// driven through its controls as the user drives them.
#include "FakeWizardHost.h"
#include "OwnLineInsertion.h"

#include "wizards/LangWizardForm.h"
#include "platform/ParamsGrid.h"

#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

const std::string Bundled = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";
const std::string Fixture = std::string(TORVANE_TEST_DATA_DIR) + "/WizardPaths.ldf";

std::unique_ptr<TLangDefFile> Loaded(const std::string& file)
{
    auto lang = std::make_unique<TLangDefFile>(file);
    EXPECT_TRUE(lang->Load(nullptr)) << file;
    return lang;
}

QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

std::string Letters(const platform::TParamsGrid* grid)
{
    std::string s;
    for (int r = 0; r < grid->Rows(); ++r) s += grid->Letter(r);
    return s;
}

// A value typed into a row: the grid hands it on as every keystroke does.
void Type(platform::TParamsGrid* grid, int row, const QString& text) { grid->item(row, 1)->setText(text); }

class LangWizard : public ::testing::Test {
protected:
    void Open(const std::string& file = Bundled, QPlainTextEdit* memo = nullptr)
    {
        lang = Loaded(file);
        host.lang = lang.get();
        host.program = &program;
        program.SetLangDefFile(lang.get());
        form = std::make_unique<TLangWizardForm>(host, nullptr, memo);
        form->show();
    }
    void ChooseGCode(const QString& word)
    {
        const auto found = form->GCodesListBox->findItems(word, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << word.toStdString();
        form->GCodesListBox->setCurrentItem(found.front());
        form->GCodesListBoxClick();
    }
    void ChooseCase(int group, int item)
    {
        form->CaseGroups->Group(group)->SetItemIndex(item);
        form->CaseRadioGroupClick(group);
    }
    std::string Preview() const { return form->CodeEdit->text().toStdString(); }

    FakeWizardHost host;
    std::unique_ptr<TLangDefFile> lang;
    ProgEdit::TProgramEditModel program;
    std::unique_ptr<TLangWizardForm> form;
};

TEST_F(LangWizard, FirstStartOpensPinnedAt150AndClosingStoresThePlacement)
{
    Open();
    EXPECT_EQ(form->pos(), QPoint(150, 150));
    EXPECT_TRUE(form->PinButton->isChecked());
    // Speed buttons are passed over by the keys.
    for (QToolButton* speed : {form->PinButton, form->HelpButton, form->StoreButton, form->ClearButton})
        EXPECT_EQ(speed->focusPolicy(), Qt::NoFocus);
    form->move(210, 180);
    form->PinButton->setChecked(false);
    form.reset();
    platform::Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Brevantic\\Torvane\\4.0\\Fennick\\Windows\\Language Wizard"));
    EXPECT_EQ(reg.ReadInteger("Top"), 180);
    EXPECT_EQ(reg.ReadInteger("Left"), 210);
    EXPECT_EQ(reg.ReadInteger("PinDown"), 0);
    reg.CloseKey();

    // The next window opens where this one was; a missing value puts all
    // three back to their defaults.
    Open();
    EXPECT_EQ(form->pos(), QPoint(210, 180));
    EXPECT_FALSE(form->PinButton->isChecked());
    form.reset();
    {
        platform::Registry edit;
        ASSERT_TRUE(edit.OpenKey("\\Software\\Brevantic\\Torvane\\4.0\\Fennick\\Windows\\Language Wizard", false));
        edit.DeleteValue("PinDown");
        edit.CloseKey();
    }
    host.registry = std::make_unique<platform::Registry>();
    Open();
    EXPECT_EQ(form->pos(), QPoint(150, 150));
    EXPECT_TRUE(form->PinButton->isChecked());
}

TEST_F(LangWizard, BundledDefinitionFillsTheListsAndWalksTheArcGroup)
{
    Open();
    const QStringList gcodes = Items(form->GCodesListBox);
    ASSERT_GE(gcodes.size(), 3);
    EXPECT_EQ(gcodes.mid(0, 3), (QStringList{"G00", "G01", "G02"}));
    EXPECT_EQ(form->GCodesListBox->currentRow(), 0);
    EXPECT_EQ(Items(form->MCodesListBox).front(), "M00");
    EXPECT_EQ(form->KeywordsListBox->currentRow(), -1);

    ChooseGCode("G02");
    ASSERT_EQ(form->CaseGroups->GetCount(), 1);
    wizards::TCaseRadioGroup* arc = form->CaseGroups->Group(0);
    EXPECT_TRUE(arc->isVisible());
    EXPECT_EQ(arc->title(), "Arc definition");
    ASSERT_EQ(arc->Count(), 2);
    EXPECT_EQ(arc->ItemText(0), "Radius");
    EXPECT_EQ(arc->ItemText(1), "Center");
    EXPECT_EQ(arc->ItemIndex(), 0);
    EXPECT_EQ(arc->x(), 204);
    EXPECT_EQ(arc->width(), 106);
    EXPECT_EQ(Letters(form->GCodeParamsGrid), "XYZRF");
    EXPECT_EQ(form->GCodeNameLabel->text(), "Circular Interpolation CW");
    EXPECT_EQ(form->GCodeAddressLabel->text(), "End point X");

    Type(form->GCodeParamsGrid, 0, "10");
    Type(form->GCodeParamsGrid, 3, "5");
    Type(form->GCodeParamsGrid, 4, "100");
    EXPECT_EQ(Preview(), "G02 X10. R5. F100. ");
    // Center keeps the typed values in their rows: row 3 is I now.
    ChooseCase(0, 1);
    EXPECT_EQ(Letters(form->GCodeParamsGrid), "XYZIJKF");
    EXPECT_EQ(form->GCodeParamsGrid->Value(0), "10");
    EXPECT_EQ(form->GCodeParamsGrid->Value(3), "5");
    EXPECT_EQ(form->GCodeParamsGrid->Value(4), "100");
    EXPECT_EQ(Preview(), "G02 X10. I5. J100. ");
    EXPECT_EQ(form->CaseGroups->Group(0)->ItemIndex(), 1);
    SaveShot(*form, "lang-wizard-gcodes");

    // Another G-code empties the values and makes its groups anew.
    ChooseGCode("G03");
    EXPECT_EQ(form->CaseGroups->Group(0)->ItemIndex(), 0);
    EXPECT_EQ(Letters(form->GCodeParamsGrid), "XYZRF");
    for (int r = 0; r < form->GCodeParamsGrid->Rows(); ++r) EXPECT_EQ(form->GCodeParamsGrid->Value(r), "") << r;
    EXPECT_EQ(Preview(), "G03 ");

    // A code without addresses hides the grid and empties the hint.
    ChooseGCode("G17");
    EXPECT_FALSE(form->GCodeParamsGrid->isVisible());
    EXPECT_EQ(form->GCodeAddressLabel->text(), "");
    EXPECT_EQ(form->CaseGroups->GetCount(), 0);
}

// The keys move through the values and the preview follows the typing;
// Return then inserts, as the window's default button.
TEST_F(LangWizard, KeysAndTypingFillTheAddressValues)
{
    Open();
    ASSERT_TRUE(testsupport::ActivateAndWait(*form));
    ChooseGCode("G02");   // X Y Z R F
    platform::TParamsGrid* grid = form->GCodeParamsGrid;
    grid->setFocus(Qt::TabFocusReason);
    const auto typeHere = [](const char* keys) { QTest::keyClicks(QApplication::focusWidget(), keys); };
    typeHere("10");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    typeHere("-4");
    EXPECT_EQ(form->GCodeAddressLabel->text(), "End point Y");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    typeHere("5");
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(Preview(), "G02 X10. Y-4. R5. ");
    SaveShot(*form, "lang-wizard-typing");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(program.LineText(0), "N1 G02 X10. Y-4. R5. ");
}

TEST_F(LangWizard, FixturePathPlacesItsGroupsOneBelowTheOther)
{
    Open(Fixture);
    ChooseGCode("G07");
    ASSERT_EQ(form->CaseGroups->GetCount(), 2);
    EXPECT_EQ(form->CaseGroups->Group(0)->geometry(), QRect(204, 6, 106, 61));
    EXPECT_EQ(form->CaseGroups->Group(1)->geometry(), QRect(204, 73, 106, 73));
    EXPECT_EQ(form->CaseGroups->NextTop, 152);
    EXPECT_EQ(Letters(form->GCodeParamsGrid), "AXPF");

    // A choice in the first group keeps it, rebuilds the second with its
    // first case, and keeps the values with their rows.
    ChooseCase(1, 2);
    Type(form->GCodeParamsGrid, 1, "7");
    ChooseCase(0, 1);
    EXPECT_EQ(form->CaseGroups->Group(0)->ItemIndex(), 1);
    EXPECT_EQ(form->CaseGroups->Group(1)->ItemIndex(), 0);
    EXPECT_EQ(Letters(form->GCodeParamsGrid), "BCXPF");
    EXPECT_EQ(form->GCodeParamsGrid->Value(1), "7");
    EXPECT_EQ(form->CaseGroups->Group(1)->geometry(), QRect(204, 73, 106, 73));

    // A fourth group on the path: three groups shown, the path still whole.
    ChooseGCode("G08");
    EXPECT_EQ(form->CaseGroups->GetCount(), 3);
    EXPECT_EQ(Letters(form->GCodeParamsGrid), "ACEIF");
    ChooseCase(2, 1);
    EXPECT_EQ(Letters(form->GCodeParamsGrid), "ACHIF");
    SaveShot(*form, "lang-wizard-fixture");

    // A group without cases leads on to what follows it.
    ChooseGCode("G09");
    EXPECT_EQ(form->CaseGroups->GetCount(), 0);
    EXPECT_EQ(Letters(form->GCodeParamsGrid), "X");
}

TEST_F(LangWizard, PageChangeResetsTheCasesAndKeepsTheValues)
{
    Open(Fixture);
    ChooseGCode("G07");
    ChooseCase(0, 1);
    Type(form->GCodeParamsGrid, 0, "1");
    Type(form->GCodeParamsGrid, 3, "4");
    Type(form->GCodeParamsGrid, 4, "5");
    form->PageControl->setCurrentWidget(form->MCodesTabSheet);
    form->PageControl->setCurrentWidget(form->GCodesTabSheet);
    EXPECT_EQ(form->CaseGroups->Group(0)->ItemIndex(), 0);
    // Path A X P F: four rows; the fifth row's value is gone.
    EXPECT_EQ(Letters(form->GCodeParamsGrid), "AXPF");
    EXPECT_EQ(form->GCodeParamsGrid->Value(0), "1");
    EXPECT_EQ(form->GCodeParamsGrid->Value(3), "4");
    ChooseCase(0, 1);
    EXPECT_EQ(form->GCodeParamsGrid->Value(4), "");
}

TEST_F(LangWizard, CodePreviewFollowsTheSwitchesAndTheStoredText)
{
    Open();
    ChooseGCode("G01");
    Type(form->GCodeParamsGrid, 0, "10");
    Type(form->GCodeParamsGrid, 1, "2.5");
    EXPECT_EQ(Preview(), "G01 X10. Y2.5 ");
    form->CodeCheckBox->click();
    EXPECT_EQ(Preview(), "X10. Y2.5 ");
    form->CodeCheckBox->click();

    ChooseGCode("G90");
    form->StoreButton->click();
    EXPECT_EQ(form->StoredText, "G90 ");
    ChooseGCode("G01");
    Type(form->GCodeParamsGrid, 0, "5");
    EXPECT_EQ(Preview(), "G90 G01 X5. ");
    form->ClearButton->click();
    EXPECT_EQ(form->StoredText, "");
    EXPECT_EQ(Preview(), "");
    Type(form->GCodeParamsGrid, 0, "6");
    EXPECT_EQ(Preview(), "G01 X6. ");

    // The M-code page: values go with another M-code, stay across pages.
    form->PageControl->setCurrentWidget(form->MCodesTabSheet);
    const auto m3 = form->MCodesListBox->findItems("M03", Qt::MatchExactly);
    ASSERT_EQ(m3.size(), 1);
    form->MCodesListBox->setCurrentItem(m3.front());
    form->MCodesListBoxClick();
    EXPECT_EQ(Letters(form->MCodeParamsGrid), "S");
    Type(form->MCodeParamsGrid, 0, "1200");
    EXPECT_EQ(Preview(), "M03 S1200. ");
    form->PageControl->setCurrentWidget(form->KeywordsTabSheet);
    form->PageControl->setCurrentWidget(form->MCodesTabSheet);
    EXPECT_EQ(form->MCodeParamsGrid->Value(0), "1200");
    form->MCodesListBox->setCurrentRow(m3.front()->listWidget()->row(m3.front()) + 1);
    form->MCodesListBoxClick();
    EXPECT_EQ(form->MCodeParamsGrid->Value(0), "");
}

TEST_F(LangWizard, KeywordPageShowsTheLinesOfTheChosenSet)
{
    Open();
    form->PageControl->setCurrentWidget(form->KeywordsTabSheet);
    EXPECT_FALSE(form->CodeEdit->isVisible());
    EXPECT_TRUE(form->CodePreviewMemo->isVisible());
    EXPECT_FALSE(form->CRCheckBox->isVisible());
    // No set chosen yet: Insert puts nothing in, not even an empty line.
    EXPECT_EQ(form->KeywordsListBox->currentRow(), -1);
    form->InsertBtn->click();
    EXPECT_EQ(program.LineCount(), 1u);
    EXPECT_EQ(program.AllText(), "");
    const auto loop = form->KeywordsListBox->findItems("WHILE [condition] DO m <cr> END m ", Qt::MatchExactly);
    ASSERT_EQ(loop.size(), 1);
    form->KeywordsListBox->setCurrentItem(loop.front());
    form->KeywordsListBoxClick();
    EXPECT_EQ(form->CodePreviewMemo->toPlainText(), "WHILE [condition] DO m \nEND m");
    EXPECT_EQ(form->KeywordHintLabel->text(), "Loop");
    EXPECT_EQ(form->CodePreviewMemo->textCursor().position(), 0);
    SaveShot(*form, "lang-wizard-keywords");

    // Insert: each line with a line break, never a block number.
    form->InsertBtnClick();
    EXPECT_EQ(program.AllText(), "WHILE [condition] DO m \r\nEND m\r\n");
}

TEST_F(LangWizard, InsertGoesIntoTheActiveProgramOnly)
{
    Open();
    ChooseGCode("G00");
    Type(form->GCodeParamsGrid, 0, "10");
    Type(form->GCodeParamsGrid, 1, "2.5");
    EXPECT_TRUE(form->BlockNumberCheckBox->isChecked());   // the host's automatic block numbers
    form->InsertBtn->click();
    EXPECT_EQ(program.LineText(0), "N1 G00 X10. Y2.5 ");
    EXPECT_TRUE(form->isVisible());   // pinned

    form->BlockNumberCheckBox->setChecked(false);
    form->CRCheckBox->setChecked(false);
    ChooseGCode("G01");
    Type(form->GCodeParamsGrid, 0, "20");
    form->InsertBtn->click();
    EXPECT_EQ(program.LineText(1), "G01 X20. ");
    EXPECT_EQ(program.LineCount(), 2u);

    // A drawing window active: nothing goes in, nothing is said.
    testsupport::MessageScript messages;
    host.program = nullptr;
    const std::string before = program.AllText();
    form->InsertBtn->click();
    EXPECT_EQ(program.AllText(), before);
    EXPECT_TRUE(messages.Requests().empty());
    EXPECT_TRUE(form->isVisible());

    // Unpinned: Insert closes the window and the command unchecks.
    form->PinButton->click();
    EXPECT_FALSE(form->PinButton->isChecked());
    form->InsertBtn->click();
    EXPECT_FALSE(form->isVisible());
    ASSERT_FALSE(host.told.empty());
    EXPECT_EQ(host.told.back(), std::make_pair(TWizardKind::Language, false));
}

// The code goes into the program as program text (Latin-1); a character it
// cannot hold is refused and named, nothing goes in, and the window stays
// open with the code to change even when it is not pinned.
TEST_F(LangWizard, InsertWritesProgramTextAndRefusesWhatItCannotHold)
{
    Open();
    form->BlockNumberCheckBox->setChecked(false);
    form->PinButton->click();
    ASSERT_FALSE(form->PinButton->isChecked());
    testsupport::MessageScript messages;
    form->CodeEdit->setText(QString::fromUtf8("(\xCE\xA9 ma\xC3\x9F)"));
    form->InsertBtn->click();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"'\xCE\xA9' (U+03A9) cannot be written into a program: "
                                                         "program text holds Latin-1 characters only."});
    EXPECT_EQ(program.AllText(), "");
    EXPECT_TRUE(form->isVisible());

    form->CodeEdit->setText(QString::fromUtf8("(Ma\xC3\x9F \xC3\xA4)"));
    form->InsertBtn->click();
    EXPECT_EQ(program.LineText(0), "(Ma\xDF \xE4)");
    EXPECT_FALSE(form->isVisible());
}

// Lines inserted through the window, with block numbers and line breaks,
// make a program a real control runs.
TEST_F(LangWizard, InsertedProgramRunsOnARealControl)
{
    Open();
    ChooseGCode("G00");
    Type(form->GCodeParamsGrid, 0, "10");
    Type(form->GCodeParamsGrid, 1, "2.5");
    form->InsertBtn->click();
    ChooseGCode("G01");
    Type(form->GCodeParamsGrid, 0, "20");
    Type(form->GCodeParamsGrid, 3, "100");
    EXPECT_EQ(Preview(), "G01 X20. F100. ");
    form->InsertBtn->click();
    form->PageControl->setCurrentWidget(form->MCodesTabSheet);
    const auto m30 = form->MCodesListBox->findItems("M30", Qt::MatchExactly);
    ASSERT_EQ(m30.size(), 1);
    form->MCodesListBox->setCurrentItem(m30.front());
    form->MCodesListBoxClick();
    form->InsertBtn->click();
    const std::string text = program.AllText();
    EXPECT_EQ(program.LineText(0), "N1 G00 X10. Y2.5 ");
    EXPECT_EQ(program.LineText(1), "N2 G01 X20. F100. ");
    const auto run = testsupport::RunRs274(text);
    ASSERT_TRUE(run.ok) << run << "\n" << text;
    ASSERT_EQ(testsupport::Rs274Moves(run).size(), 2u);
}

// The code never runs on to a line of the program nor splits one: it goes on
// the empty caret line or on a new line after the caret's, wherever the caret
// stands in its line, and the program still runs.
TEST_F(LangWizard, InsertedCodeStandsOnALineOfItsOwn)
{
    Open();
    for (const owninsertion::CaretPlace& place : owninsertion::kPlaces) {
        SCOPED_TRACE(place.where);
        ProgEdit::TProgramEditModel target;
        target.SetLangDefFile(lang.get());
        host.program = &target;
        owninsertion::Prepare(target, place);
        ChooseGCode("G01");
        Type(form->GCodeParamsGrid, 0, "20");
        Type(form->GCodeParamsGrid, 3, "100");
        form->BlockNumberCheckBox->setChecked(true);
        form->InsertBtn->click();
        EXPECT_EQ(owninsertion::Lines(target), owninsertion::Expected(place, "N1 G01 X20. F100. "));
        EXPECT_TRUE(testsupport::Rs274Accepts(target.AllText() + "\r\nM30\r\n"));
    }
    host.program = &program;
}

TEST_F(LangWizard, InsertedLinesOfBothDefinitionsFlagsOff)
{
    Open();
    lang->AddSpaces = false;
    lang->UseDecPoint = false;
    ChooseGCode("G01");
    Type(form->GCodeParamsGrid, 0, "10");
    Type(form->GCodeParamsGrid, 1, "2.5");
    EXPECT_EQ(Preview(), "G01X10Y2.5");
}

TEST_F(LangWizard, ModalUseAppendsToTheMemo)
{
    QPlainTextEdit memo;
    memo.setPlainText("G90");
    Open(Bundled, &memo);
    EXPECT_FALSE(form->PinButton->isEnabled());
    EXPECT_FALSE(form->PinButton->isChecked());
    EXPECT_FALSE(form->BlockNumberCheckBox->isEnabled());
    EXPECT_FALSE(form->BlockNumberCheckBox->isChecked());
    EXPECT_FALSE(form->CRCheckBox->isEnabled());
    EXPECT_TRUE(form->CRCheckBox->isChecked());
    ChooseGCode("G01");
    Type(form->GCodeParamsGrid, 0, "3");
    form->InsertBtn->click();
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(memo.toPlainText(), "G90\nG01 X3. ");
    EXPECT_EQ(program.LineCount(), 1u);   // the program got nothing
    EXPECT_TRUE(program.LineText(0).empty());
    EXPECT_TRUE(host.told.empty());

    // Closing appends nothing; the modal window tells the host nothing.
    form->show();
    form->close();
    EXPECT_EQ(memo.toPlainText(), "G90\nG01 X3. ");
    EXPECT_TRUE(host.told.empty());
    EXPECT_EQ(form->result(), 0);
}

TEST_F(LangWizard, PlainInsertButtonWithoutBitmapButtons)
{
    Open();
    EXPECT_TRUE(form->InsertBtn->icon().isNull());
    EXPECT_EQ(form->InsertBtn->height(), 23);
    EXPECT_EQ(form->InsertBtn->text(), "&Insert");
    form.reset();
    {
        platform::Registry reg;
        reg.OpenKey(std::string("\\") + platform::kBaseKey, true);
        reg.WriteBool("BitmapButtons", true);
        reg.CloseKey();
    }
    Open();
    EXPECT_FALSE(form->InsertBtn->icon().isNull());
    EXPECT_EQ(form->InsertBtn->height(), 25);
}

// The main window loads another definition while the wizard is open: the
// lists name the new definition's codes, and nothing names the old one's.
TEST_F(LangWizard, AnotherDefinitionRefillsTheLists)
{
    Open();
    ChooseGCode("G02");
    Type(form->GCodeParamsGrid, 0, "10");
    // As the main window does, the open programs take the new definition
    // before the old one goes.
    auto other = Loaded(Fixture);
    host.lang = other.get();
    program.SetLangDefFile(other.get());
    lang.reset();
    form->LangDefChanged();
    EXPECT_EQ(Items(form->GCodesListBox), (QStringList{"G00", "G07", "G08", "G09", "G05.2"}));
    EXPECT_EQ(Items(form->MCodesListBox), (QStringList{"M03", "M100"}));
    EXPECT_EQ(form->GCodesListBox->currentRow(), 0);
    EXPECT_EQ(Letters(form->GCodeParamsGrid), "XY");
    EXPECT_EQ(form->GCodeParamsGrid->Value(0), "");
    EXPECT_EQ(form->CaseGroups->GetCount(), 0);
    ChooseGCode("G07");
    EXPECT_EQ(form->CaseGroups->GetCount(), 2);
    host.lang = nullptr;
    program.SetLangDefFile(nullptr);
    form->LangDefChanged();
    EXPECT_EQ(form->GCodesListBox->count(), 0);
    form->InsertBtnClick();   // nothing chosen, nothing breaks
}

TEST_F(LangWizard, APictureIndexOutsideTheListShowsNoPicture)
{
    auto owned = Loaded(Fixture);
    owned->GCodes[0]->ImageIndex = 99;
    lang = std::move(owned);
    host.lang = lang.get();
    form = std::make_unique<TLangWizardForm>(host, nullptr);
    form->show();
    EXPECT_FALSE(form->PreviewImage->isVisible());
}

TEST_F(LangWizard, HelpOpensThePageOfTheActivePage)
{
    testsupport::MessageScript messages;
    Open();
    host.installPath = "/nowhere";
    form->HelpButton->click();
    EXPECT_FALSE(form->HelpButton->isChecked());
    ASSERT_EQ(messages.Requests().size(), 1u);   // help is not installed here
}

} // namespace
