/*
 * Types into the fields of the Syntax page as a user would, and checks what reaches the document,
 * what is refused with a message and what is saved. The helpers type a text and then move the
 * focus to another field, because leaving a field is what stores it; the default feed is stored at
 * each change instead. Keyboard focus needs an active window, so the fixture waits for that before
 * a test starts. The last two tests look at the place of the panel and at the shortcut keys of the
 * pages.
 */
#include "BuilderFixture.h"
#include "tests/support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QAbstractButton>

#include <map>
#include <QTabWidget>
#include <QTest>

using lwtest::BuilderTest;
using testsupport::MessageScript;
using testsupport::TempDir;

namespace {

// Gives each test a window that is already on the Syntax page with an empty definition open, and
// two ways of typing into a field and leaving it.
class SyntaxPageTest : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        // The empty definition is copied into the temporary folder, so that tests which save
        // change syntax.ldf and not the shared data file.
        Form = Create({QString::fromStdString(Dir.Write("syntax.ldf", TempDir::Read(lwtest::kData + "/Empty.ldf")))});
        QApplication::setActiveWindow(Form.get());
        // Without an active window the fields would not gain and lose focus, and their checks
        // would not run. A failure here keeps the test body from running at all.
        ASSERT_TRUE(testsupport::WaitActive(*Form));
        Form->ViewSyntaxAction->trigger();
    }

    // Types text into a field and leaves it for the next one, as the user does.
    void Leave(QLineEdit* edit, const char* text)
    {
        edit->setFocus();
        edit->selectAll();
        // The first key replaces the selected text. An empty text has no key to do that, so
        // Backspace deletes the selection instead.
        if (*text)
            QTest::keyClicks(edit, text);
        else
            QTest::keyClick(edit, Qt::Key_Backspace);
        // The next field must be a different one from edit, or the focus would not move and the
        // text would not be checked.
        QWidget* next = edit == Form->ProgStartEdit ? Form->ProgEndEdit : Form->ProgStartEdit;
        next->setFocus();
        QCoreApplication::processEvents();   // a refused text takes the focus back
    }

    // The same for any text: each character as a keyboard that has it sends it.
    void LeaveTyped(QLineEdit* edit, const QString& text)
    {
        // Unlike Leave, an empty text sends no key at all here, so the field would keep its
        // content.
        edit->setFocus();
        edit->selectAll();
        for (const QChar c : text) {
            // The key code stays unknown and the character travels as the text of the event, which
            // is what a line edit inserts. That way characters such as Omega can be typed too.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
        QWidget* next = edit == Form->ProgStartEdit ? Form->ProgEndEdit : Form->ProgStartEdit;
        next->setFocus();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<Lexwright::TMainForm> Form;
};

} // namespace

// Two kinds of refusal are told apart. A number out of range gives an error, puts the stored value
// back into the field and lets the focus go on; a text that is no number gives a warning and keeps
// the focus in the field. The steps build on each other, since each compares with the value stored
// before.
TEST_F(SyntaxPageTest, BlockNumbersAreCheckedWhenTheFieldIsLeft)
{
    TLangDefFile& lang = *Form->LangDefFile;
    MessageScript script;
    // 0 is still accepted for the minimum; the next step shows a negative number being refused.
    Leave(Form->MinBlockNumberEdit, "0");
    EXPECT_EQ(lang.MinBlockNumber, "0");
    EXPECT_TRUE(script.Requests().empty());

    Leave(Form->MinBlockNumberEdit, "-5");
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, "Minimal block number value must be greater than 0.");
    EXPECT_EQ(script.Requests()[0].caption, "Torvane Lexwright");
    // The mask cuts the icon out of the flags, so the check does not depend on which buttons the
    // box has.
    EXPECT_EQ(script.Requests()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(lang.MinBlockNumber, "0");
    EXPECT_EQ(Form->MinBlockNumberEdit->text(), "0");   // the field shows what the document holds
    EXPECT_NE(QApplication::focusWidget(), Form->MinBlockNumberEdit);   // a range refusal lets the user go on

    script.Clear();
    Leave(Form->MinBlockNumberEdit, "12abc");
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].caption, "Torvane Lexwright");
    EXPECT_EQ(script.Requests()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    EXPECT_EQ(QApplication::focusWidget(), Form->MinBlockNumberEdit);
    EXPECT_EQ(lang.MinBlockNumber, "0");

    script.Clear();
    Leave(Form->MinBlockNumberEdit, "007");
    // The document gets the number without its leading zeros, while the field keeps the text as it
    // was typed.
    EXPECT_EQ(lang.MinBlockNumber, "7");
    EXPECT_EQ(Form->MinBlockNumberEdit->text(), "007");
    Leave(Form->MinBlockNumberEdit, "10");
    // The minimum is 10 at this point. An equal maximum is not enough, so 65000 stays; 11 is the
    // smallest that passes.
    Leave(Form->MaxBlockNumberEdit, "10");
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"Maximal block number value must be always greater than minimal."});
    EXPECT_EQ(lang.MaxBlockNumber, "65000");
    Leave(Form->MaxBlockNumberEdit, "11");
    EXPECT_EQ(lang.MaxBlockNumber, "11");
    // The minimum is not compared with the maximum here; the writer does that.
    Leave(Form->MinBlockNumberEdit, "500");
    // 500 is stored although the maximum is 11 by now.
    EXPECT_EQ(lang.MinBlockNumber, "500");
}

TEST_F(SyntaxPageTest, DigitsAndNumbersOfTheOutputFormat)
{
    TLangDefFile& lang = *Form->LangDefFile;
    MessageScript script;
    // A count of 0 decimals is out of range: the 3 stored before stays and returns to the field.
    Leave(Form->AfterDecPointEdit, "0");
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"The value must be greater than 0."});
    EXPECT_EQ(script.Requests()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(lang.DecPointAfter, 3);
    EXPECT_EQ(Form->AfterDecPointEdit->text(), "3");
    Leave(Form->AfterDecPointEdit, "5");
    EXPECT_EQ(lang.DecPointAfter, 5);
    Leave(Form->BeforeDecPointEdit, "2");
    EXPECT_EQ(lang.DecPointBefore, 2);
    // A number beyond 32 bits is no number.
    script.Clear();
    // The number is greater than 4294967295, so it fits no 32-bit integer. It is handled like a
    // text that does not convert: one message, and the focus stays.
    Leave(Form->BeforeDecPointEdit, "99999999999");
    EXPECT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), Form->BeforeDecPointEdit);
    EXPECT_EQ(lang.DecPointBefore, 2);
    Leave(Form->BeforeDecPointEdit, "2");   // the user stays there until the text converts

    // The feed at every change: an emptied field is reported at once and keeps the value.
    script.Clear();
    // Setting the text is enough, without leaving the field, because the feed follows each change
    // of its text.
    Form->DefaultFeedEdit->setText("");
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(lang.DefaultFeed, 1000.0);
    // The field shows the kept value, selected: the next keys replace it.
    EXPECT_EQ(Form->DefaultFeedEdit->text(), "1000");
    // Each key is a change of its own, so the feed passes through 2 and 25 before it reaches 250.
    QTest::keyClicks(Form->DefaultFeedEdit, "250");
    EXPECT_EQ(lang.DefaultFeed, 250.0);
    EXPECT_EQ(Form->DefaultFeedEdit->text(), "250");
    Form->DefaultFeedEdit->setText("250.5");
    EXPECT_EQ(lang.DefaultFeed, 250.5);
    Leave(Form->DefaultSpindleEdit, "1200.25");
    EXPECT_EQ(lang.DefaultSpindle, 1200.25);
    script.Clear();
    // The comma is not taken as a decimal point, so the text does not convert and 1200.25 stays.
    Leave(Form->DefaultSpindleEdit, "1,5");
    EXPECT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(lang.DefaultSpindle, 1200.25);
}

TEST_F(SyntaxPageTest, TextFieldsAndSwitchesAreStoredAndLeavingMarksModified)
{
    TLangDefFile& lang = *Form->LangDefFile;
    // Tabbing through without typing changes nothing; a text typed does.
    Form->ProgStartEdit->setFocus();
    Form->ProgEndEdit->setFocus();
    EXPECT_FALSE(Form->Modified);
    EXPECT_EQ(Title(*Form), "Torvane Lexwright - syntax.ldf");

    Leave(Form->ProgStartEdit, "%%");
    EXPECT_EQ(Title(*Form), "Torvane Lexwright - syntax.ldf *");
    Leave(Form->ProgEndEdit, "M30");
    Leave(Form->AuxFuncEdit, "H");
    Leave(Form->BlockEdit, "BL");
    // An empty text is a valid value here: it is stored, and its length becomes 0.
    Leave(Form->MacroEdit, "");
    Leave(Form->MacroCallEdit, "M98");
    Leave(Form->ModalCallEdit, "G66.1");
    Leave(Form->RemarkBeginEdit, "(*");
    Leave(Form->RemarkEndEdit, " *)");
    EXPECT_EQ(lang.ProgStart, "%%");
    EXPECT_EQ(lang.ProgEnd, "M30");
    EXPECT_EQ(lang.AuxFunc, "H");
    EXPECT_EQ(lang.Block, "BL");
    // The stored length has to follow the text: BL gives 2, and the remark end below gives 3
    // because its leading space counts.
    EXPECT_EQ(lang.BlockLength, 2);
    EXPECT_EQ(lang.Macro, "");
    EXPECT_EQ(lang.MacroLength, 0);
    EXPECT_EQ(lang.MacroCall, "M98");
    EXPECT_EQ(lang.ModalCall, "G66.1");
    EXPECT_EQ(lang.RemarkBegin, "(*");
    EXPECT_EQ(lang.RemarkEnd, " *)");   // nothing trimmed
    EXPECT_EQ(lang.RemarkEndLength, 3);

    // The pointers lead into the open document, so no other file may be opened while this table is
    // in use.
    const std::pair<QCheckBox*, bool*> boxes[] = {
        {Form->CaseSensCheckBox, &lang.CaseSens},         {Form->DecimalPointCheckBox, &lang.UseDecPoint},
        {Form->AddSpacesCheckBox, &lang.AddSpaces},       {Form->ModalCodesCheckBox, &lang.ModalCodes},
        {Form->ModalAddressesCheckBox, &lang.ModalAddresses},
    };
    for (const auto& [box, flag] : boxes) {
        // Comparing with the value before the click keeps the check independent of the state in
        // which each box starts.
        const bool before = *flag;
        box->click();
        EXPECT_EQ(*flag, !before) << box->text().toStdString();
        // While the page is being filled a click stores nothing.
        Form->Filling = true;
        // The box still toggles on the screen, but the flag must keep the value from the first
        // click.
        box->click();
        Form->Filling = false;
        EXPECT_EQ(*flag, !before) << box->text().toStdString();
    }
}

TEST_F(SyntaxPageTest, TextsForProgramsTakeLatinOneAndRefuseWhatItCannotHold)
{
    TLangDefFile& lang = *Form->LangDefFile;
    MessageScript script;
    // C3 A4 is one character in UTF-8, and the document holds it as the single Latin-1 byte E4.
    // The typed text therefore has the length 2, not 3.
    LeaveTyped(Form->RemarkBeginEdit, QString::fromUtf8("(\xC3\xA4"));
    LeaveTyped(Form->AuxFuncEdit, QString::fromUtf8("\xC3\x84"));
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(lang.RemarkBegin, "(\xE4");   // program text: one byte a character
    EXPECT_EQ(lang.RemarkBeginLength, 2);
    EXPECT_EQ(lang.AuxFunc, "\xC4");

    // Omega is refused where it is typed, named with its code; the field
    // shows the stored text again.
    LeaveTyped(Form->ProgStartEdit, QString::fromUtf8("%\xCE\xA9"));
    // Omega is U+03A9, beyond U+00FF, where Latin-1 ends. The text is refused as a whole; the %
    // seen afterwards is the stored one, not the one just typed.
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"'\xCE\xA9' (U+03A9) cannot be written into a program: program "
                                                       "text holds Latin-1 characters only."});
    EXPECT_EQ(script.Requests()[0].caption, "Torvane Lexwright");
    EXPECT_EQ(lang.ProgStart, "%");
    EXPECT_EQ(Form->ProgStartEdit->text(), "%");

    // The file holds the text as UTF-8, and reads back as it was typed.
    Form->SaveFileAction->trigger();
    const std::string saved = TempDir::Read(Form->FileName);
    EXPECT_NE(saved.find("<remark begin=\"(\xC3\xA4\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<aux_func>\xC3\x84</aux_func>"), std::string::npos) << saved;
    // Opening the file again makes the values below come from the reader and not from the typing
    // above.
    ASSERT_TRUE(Form->OpenLangDefFile(Form->FileName));
    EXPECT_EQ(Form->LangDefFile->RemarkBegin, "(\xE4");
    EXPECT_EQ(Form->RemarkBeginEdit->text(), QString::fromUtf8("(\xC3\xA4"));
}

TEST_F(SyntaxPageTest, SaveAndCloseTakeOverTheFieldBeingTyped)
{
    Form->ProgEndEdit->setFocus();
    Form->ProgEndEdit->selectAll();
    QTest::keyClicks(Form->ProgEndEdit, "M30");
    // The focus is still in the field when Ctrl+S arrives, so the text has not been stored by
    // leaving it. The save must take it over first, and must leave the focus where it was.
    QTest::keyClick(Form->ProgEndEdit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->ProgEndEdit);
    EXPECT_FALSE(Form->Modified);
    EXPECT_NE(TempDir::Read(Form->FileName).find("<prog_end>M30</prog_end>"), std::string::npos);

    // A text that does not convert stops the command with its message.
    Form->MinBlockNumberEdit->setFocus();
    // The x is added to the 0 already in the field, which makes 0x. The search below shows that
    // this text did not reach the file.
    QTest::keyClicks(Form->MinBlockNumberEdit, "x");
    MessageScript script;
    QTest::keyClick(Form->MinBlockNumberEdit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(TempDir::Read(Form->FileName).find("0x"), std::string::npos);
    // Closing meets the same unusable text and stops at a second message of its own, so the window
    // stays open.
    EXPECT_FALSE(Form->close());
    EXPECT_EQ(script.Requests().size(), 2u);

    // Typed, then the window closed: the question covers the typed value.
    Form->MinBlockNumberEdit->selectAll();
    QTest::keyClicks(Form->MinBlockNumberEdit, "5");
    script.Clear();
    // One answer is enough: 5 converts, so the save question is the only message left.
    script.Answer(platform::IDYES);
    EXPECT_TRUE(Form->close());
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(script.Requests()[0].text.find("has been changed"), std::string::npos);
    EXPECT_NE(TempDir::Read(Form->FileName).find("<min_block_number>5</min_block_number>"), std::string::npos);
}

TEST_F(SyntaxPageTest, ThePanelStaysInTheMiddleOfItsSheetOrScrollsFromItsCorner)
{
    const auto* sheet = qobject_cast<QScrollArea*>(Form->SyntaxTabSheet);
    ASSERT_NE(sheet, nullptr);
    const QWidget* panel = Form->SyntaxPanel;
    // Two sizes show that the panel is centred again after each resize. The second is odd both
    // ways, so halving the free space may round, which the tolerance of 1 allows for.
    for (const QSize size : {QSize(1200, 900), QSize(901, 701)}) {
        Form->resize(size);
        QCoreApplication::processEvents();
        const QWidget* view = sheet->viewport();
        EXPECT_NEAR(panel->x(), (view->width() - panel->width()) / 2, 1);
        EXPECT_NEAR(panel->y(), (view->height() - panel->height()) / 2, 1);
        EXPECT_FALSE(sheet->verticalScrollBar()->isVisible());
    }
    // Smaller than the panel: it starts at the sheet's corner and scrolls,
    // rather than reaching out on both sides out of reach.
    Form->resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    EXPECT_TRUE(sheet->verticalScrollBar()->isVisible());
    EXPECT_TRUE(sheet->horizontalScrollBar()->isVisible());
}

TEST_F(SyntaxPageTest, NoKeyIsClaimedTwiceOnAnyPage)
{
    for (QAction* page : {Form->ViewSyntaxAction, Form->ViewGCodeAction, Form->ViewMCodeAction,
                          Form->ViewKeywordsAction}) {
        page->trigger();
        QCoreApplication::processEvents();
        // Starts empty for each page: labels and buttons count only while they are visible, so two
        // pages may use the same key.
        std::map<QString, QString> claimed;   // key -> who claims it
        const auto claim = [&claimed](const QKeySequence& key, const QString& who) {
            // A missing shortcut or mnemonic gives an empty sequence; without this line all of
            // those would clash with one another.
            if (key.isEmpty()) return;
            // emplace leaves an existing entry alone, so a clash can name both the first claimant
            // and the new one.
            const auto [it, fresh] = claimed.emplace(key.toString(), who);
            EXPECT_TRUE(fresh) << key.toString().toStdString() << ": " << who.toStdString() << " and "
                               << it->second.toStdString();
        };
        for (QAction* action : Form->ActionList) claim(action->shortcut(), action->text());
        claim(Form->ExitMenuItem->shortcut(), Form->ExitMenuItem->text());
        for (QMenu* menu : Form->menuBar()->findChildren<QMenu*>())
            claim(QKeySequence::mnemonic(menu->title()), menu->title());
        // The mnemonic of a label moves the focus to its buddy, so a label without one claims no
        // key.
        for (QLabel* label : Form->findChildren<QLabel*>())
            if (label->buddy() && label->isVisible()) claim(QKeySequence::mnemonic(label->text()), label->text());
        for (QAbstractButton* button : Form->findChildren<QAbstractButton*>())
            if (button->isVisible()) claim(QKeySequence::mnemonic(button->text()), button->text());
    }
}
