// The find, replace and go-to dialogs: their histories, stored settings,
// buttons and refusals, and the editor commands that run them.
#include "langdef/LangDefFile.h"
#include "platform/Registry.h"
#include "progedit/BlockNumbersForm.h"
#include "progedit/FindForm.h"
#include "progedit/GotoForm.h"
#include "progedit/ProgramEdit.h"
#include "progedit/ReplaceForm.h"
#include "platform/RadioGroup.h"
#include "platform/UpDownEdit.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ProgEdit;

namespace {

// Builds the full registry path below the base key. An empty sub names the base key itself, so no
// backslash is added after it: Key("") ends in kBaseKey, Key("ProgEdit\\Search") in
// \ProgEdit\Search.
std::string Key(const char* sub) { return std::string("\\") + platform::kBaseKey + (*sub ? "\\" : "") + sub; }

// Points TORVANE_REGISTRY at a registry file in the fixture's own directory. googletest builds a
// new fixture for each test, so a test starts without stored settings and has to write what it
// wants the dialogs to find. The helpers below write and read that file directly, which lets a
// test check what a dialog stored without asking the dialog.
class SearchDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::getenv("TORVANE_REGISTRY");
        registry_ = dir_.File("registry.reg");
        ::setenv("TORVANE_REGISTRY", registry_.c_str(), 1);
    }
    void TearDown() override { ::setenv("TORVANE_REGISTRY", previous_.c_str(), 1); }
    static void Put(const char* sub, const std::function<void(platform::Registry&)>& write)
    {
        // A failed ASSERT in here leaves only this helper: the test is marked as failed, but its
        // body goes on after the call.
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKey(Key(sub), true));
        write(reg);
        reg.CloseKey();
    }
    // Writes a history as the dialogs store it: a Count, and the entries under the names "0", "1"
    // and so on, newest first. With T0, T1, T2 as texts, an entry's number tells its original
    // place, so a changed order is easy to read in an expectation.
    static void PutHistory(const char* sub, int count, int stored)
    {
        Put(sub, [&](platform::Registry& r) {
            r.WriteInteger("Count", count);
            for (int i = 0; i < stored; ++i) r.WriteString(std::to_string(i), "T" + std::to_string(i));
        });
    }
    static std::vector<std::string> Entries(const QComboBox& box)
    {
        std::vector<std::string> items;
        for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
        return items;
    }
    static bool HasValue(const char* sub, const char* name)
    {
        // False when the key cannot be opened as well as when the value is absent, so a negative
        // check holds whether or not a dialog created the key.
        platform::Registry reg;
        return reg.OpenKeyReadOnly(Key(sub)) && reg.ValueExists(name);
    }
    // Types text into a box and leaves it for the next control.
    static void TypeAndLeave(QComboBox* box, const QString& text, QWidget* next)
    {
        // Losing the focus is what makes the box take its text into the history, with no button
        // pressed. Qt moves the focus only within an active window, so the form has to be shown
        // and activated before this is called.
        box->setFocus();
        box->setEditText(text);
        next->setFocus();
        QApplication::processEvents();
    }

    // An editor shown on a program file's text, with the empty language.
    std::unique_ptr<TProgramEdit> ShownEditor(const std::string& text)
    {
        auto edit = std::make_unique<TProgramEdit>();
        // The editor is handed the address of the fixture's lang_. The fixture outlives the test
        // body that holds the returned editor, so the language is still there when the editor is
        // destroyed.
        edit->Model().SetLangDefFile(&lang_);
        edit->resize(400, 300);
        edit->show();
        edit->Model().OpenFile(dir_.Write("p.gcd", text), false, true);
        return edit;
    }

    testsupport::TempDir dir_;
    std::string registry_;
    std::string previous_;
    TLangDefFile lang_;
};

} // namespace

TEST_F(SearchDialogTest, HistoryKeepsTenNewestFirstWithoutDuplicates)
{
    PutHistory("ProgEdit\\Find History", 10, 10);
    TFindForm form(nullptr, "");
    form.show();
    ASSERT_TRUE(testsupport::ActivateAndWait(form));
    ASSERT_EQ(form.FindComboBox->count(), 10);
    // The 7th entry typed again moves to the top, the rest keep their order.
    TypeAndLeave(form.FindComboBox, "T6", form.Options.CaseCheckBox);
    // T6 goes from index 6 to index 0, which moves T0 to T5 down by one and leaves T7 to T9 where
    // they were.
    EXPECT_EQ(Entries(*form.FindComboBox),
              (std::vector<std::string>{"T6", "T0", "T1", "T2", "T3", "T4", "T5", "T7", "T8", "T9"}));
    // An eleventh text drops the oldest.
    TypeAndLeave(form.FindComboBox, "NEW", form.Options.CaseCheckBox);
    // NEW in front would make eleven entries, so T9 at the end falls out.
    EXPECT_EQ(Entries(*form.FindComboBox),
              (std::vector<std::string>{"NEW", "T6", "T0", "T1", "T2", "T3", "T4", "T5", "T7", "T8"}));
    form.Buttons.OkBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Reads back what OK wrote: the reordered list with NEW as entry 0 and T8 as entry 9, and the
    // newest text once more as "Find Text" under the Search key.
    platform::Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(Key("ProgEdit\\Find History")));
    EXPECT_EQ(reg.ReadInteger("Count"), 10);
    EXPECT_EQ(reg.ReadString("0"), "NEW");
    EXPECT_EQ(reg.ReadString("9"), "T8");
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKeyReadOnly(Key("ProgEdit\\Search")));
    EXPECT_EQ(reg.ReadString("Find Text"), "NEW");

    // A count of 25 reads ten entries.
    PutHistory("ProgEdit\\Go to History", 25, 25);
    TGotoForm go(nullptr, 100);
    EXPECT_EQ(go.LineComboBox->count(), 10);
    EXPECT_EQ(go.LineComboBox->currentText(), "T0");
}

TEST_F(SearchDialogTest, MissingSettingsOpenCaseSensitiveBackwardEntireScope)
{
    // Nothing is stored yet, so the options show the form's own defaults, while the text comes
    // from the constructor's argument.
    TFindForm form(nullptr, "G01");
    EXPECT_TRUE(form.Options.CaseCheckBox->isChecked());
    EXPECT_FALSE(form.Options.WordCheckBox->isChecked());
    EXPECT_EQ(form.Options.DirectionGroup->ItemIndex(), 1);
    EXPECT_EQ(form.Options.DirectionGroup->ItemText(1), "&Backward");
    EXPECT_EQ(form.Options.OriginGroup->ItemIndex(), 1);
    EXPECT_EQ(form.Options.OriginGroup->ItemText(1), "&Entire scope");
    EXPECT_EQ(form.FindComboBox->currentText(), "G01");

    // Stored settings are shown; the replace dialog shows the newest replacement.
    Put("ProgEdit\\Search", [](platform::Registry& r) {
        r.WriteString("Find Text", "X");
        r.WriteBool("Case Sensitive", false);
        r.WriteBool("Whole Word", true);
        r.WriteInteger("Direction", 0);
        r.WriteInteger("Origin", 0);
    });
    // The search options written above lie under the Search key, and the replace dialog shows them
    // too. Only what belongs to replacing has a key of its own.
    Put("ProgEdit\\Replace", [](platform::Registry& r) {
        r.WriteString("Replace Text", "Y");
        r.WriteBool("Replace all", true);
        r.WriteBool("Prompt on replace", false);
    });
    PutHistory("ProgEdit\\Replace History", 2, 2);
    TReplaceForm replace(nullptr, "G01");
    EXPECT_FALSE(replace.Options.CaseCheckBox->isChecked());
    EXPECT_TRUE(replace.Options.WordCheckBox->isChecked());
    EXPECT_EQ(replace.Options.DirectionGroup->ItemIndex(), 0);
    EXPECT_EQ(replace.Options.OriginGroup->ItemIndex(), 0);
    EXPECT_TRUE(replace.AllCheckBox->isChecked());
    EXPECT_FALSE(replace.PromptCheckBox->isChecked());
    // The stored "Replace Text" is Y, yet the box shows T0: the head of the history decides, not
    // that value.
    EXPECT_EQ(replace.ReplaceComboBox->currentText(), "T0");
}

TEST_F(SearchDialogTest, PlainButtonsWithoutBitmapButtons)
{
    TFindForm plain(nullptr, "");
    EXPECT_TRUE(plain.Buttons.OkBtn->icon().isNull());
    EXPECT_EQ(plain.Buttons.OkBtn->height(), 23);
    EXPECT_EQ(plain.Buttons.HelpBtn->height(), 23);
    // The switch lies in the base key itself, hence the empty sub. The form above was built before
    // it was written, so a second form is needed to see the pictures and the taller buttons.
    Put("", [](platform::Registry& r) { r.WriteBool("BitmapButtons", true); });
    TGotoForm pictures(nullptr, 5);
    EXPECT_FALSE(pictures.Buttons.CancelBtn->icon().isNull());
    EXPECT_EQ(pictures.Buttons.CancelBtn->height(), 25);
}

TEST_F(SearchDialogTest, GoToRefusesWhatIsNoLineOfTheProgram)
{
    TGotoForm form(nullptr, 12);
    form.show();
    ASSERT_TRUE(testsupport::WaitActive(form));
    // 0 and 13 lie just outside 1 to 12. -3 is a proper integer, so it gets the range message and
    // not the one for text that is no number.
    for (const char* text : {"0", "-3", "13"}) {
        // A new script for each text keeps the count at one message per click. The form itself is
        // reused, which works because a refusal leaves it open.
        testsupport::MessageScript script;
        form.LineComboBox->setEditText(text);
        form.Buttons.OkBtn->click();
        EXPECT_TRUE(form.isVisible()) << text;
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].caption, "Information");
        EXPECT_EQ(script.Requests()[0].text, "Line number must be between 1 and 12.");
    }
    {
        testsupport::MessageScript script;
        // Puts the focus on the button first, so that finding it in the box afterwards shows that
        // the refusal moved it there.
        form.Buttons.OkBtn->setFocus();
        form.LineComboBox->setEditText("abc");
        form.Buttons.OkBtn->click();
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].caption, "Input Error");
        EXPECT_EQ(script.Requests()[0].text, "'abc' is not a valid integer value");
        QApplication::processEvents();
        EXPECT_TRUE(form.LineComboBox->hasFocus());
    }
    // Four refused inputs have left nothing behind, neither a line number nor a history.
    EXPECT_FALSE(HasValue("ProgEdit\\Search", "Go to line"));
    EXPECT_FALSE(HasValue("ProgEdit\\Go to History", "Count"));

    form.LineComboBox->setEditText("7");
    form.Buttons.OkBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // ReadGoToLine is called without any form, so the 7 has to reach it through what OK stored.
    // The editor's go-to command depends on the same hand-over.
    EXPECT_EQ(TProgramEditModel::ReadGoToLine(), 7);
}

TEST_F(SearchDialogTest, EditorCommandsRunTheDialogsWithKeys)
{
    const std::unique_ptr<TProgramEdit> shown = ShownEditor("G0 X1\r\nG1 X2\r\nG0 X3\r\nM30");
    TProgramEdit& edit = *shown;
    // The selected word is proposed, whole and selected, so typing replaces it.
    edit.Model().Selected = true;
    // Lines count from 0, columns from 1, and the end column is not part of the selection. In "G1
    // X2" the columns 4 and 5 hold X2, so the selection runs from 4 to 6.
    edit.Model().SelStartLine = edit.Model().SelEndLine = 1;
    edit.Model().SelStartCol = 4;
    edit.Model().SelEndCol = 6;
    QString proposed, selected;
    // The answer has to be in place before the command runs: FindDlg returns only after its dialog
    // is closed, so nothing in the test body could press a key in it. What the dialog showed is
    // copied into locals, to be checked once the command is back.
    const auto answer = testsupport::OnModal<TFindForm>([&](TFindForm& d) {
        proposed = d.FindComboBox->currentText();
        selected = d.FindComboBox->lineEdit()->selectedText();
        QTest::keyClicks(d.FindComboBox->lineEdit(), "G0");
        QTest::keyClick(d.FindComboBox->lineEdit(), Qt::Key_Return);
    });
    edit.FindDlg();
    EXPECT_EQ(proposed, "X2");
    EXPECT_EQ(selected, "X2");
    // Return confirmed: the search goes from the caret (after the selection)
    // with the stored defaults, forward from the cursor.
    EXPECT_EQ(edit.Model().FindText, "G0");
    EXPECT_TRUE(edit.Model().Selected);
    EXPECT_EQ(edit.Model().SelStartLine, 2u);
    EXPECT_EQ(edit.Model().FindOrigin, 0);

    // Escape cancels and writes nothing.
    const auto answer2 = testsupport::OnModal<TReplaceForm>([](TReplaceForm& d) {
        QTest::keyClicks(d.ReplaceComboBox, "G00");
        QTest::keyClick(d.FindComboBox->lineEdit(), Qt::Key_Escape);
    });
    edit.ReplaceDlg();
    EXPECT_FALSE(HasValue("ProgEdit\\Replace", "Replace Text"));
    EXPECT_EQ(edit.Model().LineText(0), "G0 X1");
    EXPECT_TRUE(edit.CaretShown());

    // Go to line 4.
    const auto answer3 = testsupport::OnModal<TGotoForm>([](TGotoForm& d) {
        QTest::keyClicks(d.LineComboBox->lineEdit(), "4");
        QTest::keyClick(d.LineComboBox->lineEdit(), Qt::Key_Return);
    });
    edit.GotoDlg();
    // The dialog counts lines from 1 and CaretLine from 0, so 4 becomes 3.
    EXPECT_EQ(edit.Model().CaretLine, 3u);
}

// A history box takes the text as it is typed, key by key: an entry that
// begins with it ("G01" for "G0", "500" for "50") is no completion of it, and
// the first Return confirms the typed text. An entry is used only when picked.
TEST_F(SearchDialogTest, HistoryBoxesTakeWhatIsTypedNotAnEntryBeginningWithIt)
{
    std::string program = "G00 X1\r\nG01 X2\r\nG02 X3";
    // Three lines are there already, so this brings the program to exactly 600. It has to be
    // longer than 500 lines: were 50 completed to 500, the dialog would accept it and the caret
    // would land on the wrong line, which the check on CaretLine then shows.
    for (int i = 4; i <= 600; ++i) program += "\r\nX" + std::to_string(i);
    const std::unique_ptr<TProgramEdit> shown = ShownEditor(program);
    TProgramEdit& edit = *shown;
    // Each of the three histories holds one entry that begins with the text typed later: G01 for
    // G0, "G7 X" for G7, 500 for 50. A box that completes its input would therefore hold the entry
    // instead of the typed text.
    Put("ProgEdit\\Find History", [](platform::Registry& r) {
        r.WriteInteger("Count", 1);
        r.WriteString("0", "G01");
    });
    Put("ProgEdit\\Replace History", [](platform::Registry& r) {
        r.WriteInteger("Count", 1);
        r.WriteString("0", "G7 X");
    });
    Put("ProgEdit\\Go to History", [](platform::Registry& r) {
        r.WriteInteger("Count", 1);
        r.WriteString("0", "500");
    });
    // Types over the box's whole text, as a user does after clicking into it.
    const auto typeInto = [](QComboBox* box, const char* text) {
        box->setFocus(Qt::MouseFocusReason);
        // Selecting everything makes the first key replace the text the box opened with, instead
        // of adding to it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        return box->currentText().toStdString();
    };
    // What the box held when Return was pressed there, and whether the
    // dialog stayed open after it (then it is cancelled).
    struct Typed {
        std::string text;
        bool stayedOpen = false;
    };
    const auto typeAndReturn = [&](QDialog& d, QComboBox* box, const char* text) {
        // The text is read before Return is pressed, since Return may close the dialog and change
        // what the box holds.
        Typed typed{typeInto(box, text)};
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        typed.stayedOpen = d.isVisible();
        // Ends the modal dialog if Return did not. Without it the editor command would keep
        // waiting, and the test would hang instead of failing on stayedOpen.
        if (typed.stayedOpen) d.reject();
        return typed;
    };

    Typed find;
    const auto findAnswer =
        testsupport::OnModal<TFindForm>([&](TFindForm& d) { find = typeAndReturn(d, d.FindComboBox, "G0"); });
    edit.FindDlg();
    EXPECT_EQ(find.text, "G0");
    EXPECT_FALSE(find.stayedOpen);
    EXPECT_EQ(edit.Model().FindText, "G0");

    std::string toFind, replaceWith;
    const auto replaceAnswer = testsupport::OnModal<TReplaceForm>([&](TReplaceForm& d) {
        toFind = typeInto(d.FindComboBox, "G0");
        replaceWith = typeInto(d.ReplaceComboBox, "G7");
        // Item 1 is Backward in the direction group and Entire scope in the origin group. Choosing
        // 0 and 1 here makes the replacement cover all lines, wherever the search before has left
        // the caret.
        d.Options.DirectionGroup->SetItemIndex(0);
        d.Options.OriginGroup->SetItemIndex(1);
        d.AllCheckBox->setChecked(true);
        d.Buttons.OkBtn->click();
        if (d.isVisible()) d.reject();
    });
    edit.ReplaceDlg();
    EXPECT_EQ(toFind, "G0");
    EXPECT_EQ(replaceWith, "G7");
    EXPECT_EQ(edit.Model().LineText(0), "G70 X1");
    EXPECT_EQ(edit.Model().LineText(1), "G71 X2");
    EXPECT_EQ(edit.Model().LineText(2), "G72 X3");

    Typed line;
    const auto goToAnswer =
        testsupport::OnModal<TGotoForm>([&](TGotoForm& d) { line = typeAndReturn(d, d.LineComboBox, "50"); });
    edit.GotoDlg();
    EXPECT_EQ(line.text, "50");
    EXPECT_FALSE(line.stayedOpen);
    EXPECT_EQ(edit.Model().CaretLine, 49u);

    // Picked from the list, an entry is taken whole.
    const auto pickAnswer = testsupport::OnModal<TGotoForm>([&](TGotoForm& d) {
        // findText compares whole texts by default, so an entry 50 left by the go-to before cannot
        // be mistaken for 500.
        d.LineComboBox->setCurrentIndex(d.LineComboBox->findText("500"));
        d.Buttons.OkBtn->click();
        if (d.isVisible()) d.reject();
    });
    edit.GotoDlg();
    EXPECT_EQ(edit.Model().CaretLine, 499u);
}

// The program's Latin-1 text reaches the dialogs as typed, and what they
// hand back goes into the program as Latin-1; a character program text
// cannot hold is refused in its box, which keeps the dialog open.
TEST_F(SearchDialogTest, ProgramTextPassesThroughTheDialogsAsTyped)
{
    // \xDF is one byte in the program text and takes one column. In "(Ma\xDF) X1" the word fills
    // columns 2 to 4, which is why the selection below ends at 5.
    const std::unique_ptr<TProgramEdit> shown = ShownEditor("(Ma\xDF) X1\r\nM30");
    TProgramEdit& edit = *shown;
    edit.Model().Selected = true;
    edit.Model().SelStartLine = edit.Model().SelEndLine = 0;
    edit.Model().SelStartCol = 2;
    edit.Model().SelEndCol = 5;

    // One round in the same open dialog: the texts put into both boxes, and the message that OK
    // must give for them.
    struct Step {
        QString find, replace;
        std::string refusal;  // "" when OK closes the dialog
    };
    const QString omega = QString::fromUtf8("\xCE\xA9");
    // The first row fails on the find text, the second has a good find text and fails on the
    // replacement, and the third passes both. The row that closes the dialog has to be the last
    // one, because nothing else in the answer ends the modal loop.
    const Step steps[] = {
        {omega, "x", "'\xCE\xA9' (U+03A9) cannot be written into a program: program text holds Latin-1 characters only."},
        {QString::fromUtf8("Ma\xC3\x9F"), "10" + QString::fromUtf8("\xE2\x82\xAC"),
         "'\xE2\x82\xAC' (U+20AC) cannot be written into a program: program text holds Latin-1 characters only."},
        {QString::fromUtf8("Ma\xC3\x9F"), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e"), ""},
    };
    QString proposed;
    // Lives outside the answer so that it gathers the messages of all three rounds. The accepted
    // round adds none, which leaves two.
    testsupport::MessageScript script;
    std::vector<bool> openAfterOk;
    const auto answer = testsupport::OnModal<TReplaceForm>([&](TReplaceForm& d) {
        proposed = d.FindComboBox->currentText();
        for (const Step& step : steps) {
            d.FindComboBox->setEditText(step.find);
            d.ReplaceComboBox->setEditText(step.replace);
            d.Buttons.OkBtn->click();
            // A dialog still visible after OK has refused the round; the collected flags are
            // compared in one go below.
            openAfterOk.push_back(d.isVisible());
        }
    });
    edit.ReplaceDlg();
    EXPECT_EQ(proposed, QString::fromUtf8("Ma\xC3\x9F"));
    EXPECT_EQ(openAfterOk, (std::vector<bool>{true, true, false}));
    ASSERT_EQ(script.Texts().size(), 2u);
    EXPECT_EQ(script.Texts()[0], steps[0].refusal);
    EXPECT_EQ(script.Texts()[1], steps[1].refusal);
    EXPECT_EQ(script.Requests()[0].caption, "Input Error");
    // The literal is split before the e because a hex escape takes in every hex digit that
    // follows, and e is one. The five typed characters have become five bytes, with F6 and DF for
    // the two outside ASCII.
    EXPECT_EQ(edit.Model().LineText(0), "(Gr\xF6\xDF" "e) X1");
}

TEST_F(SearchDialogTest, BlockNumbersDialogChecksAndStoresFromAndStep)
{
    {
        // First use proposes 0 and 1.
        TBlockNumbersForm first(nullptr);
        EXPECT_EQ(first.FromEdit->Text(), "0");
        EXPECT_EQ(first.StepEdit->Text(), "1");
        EXPECT_EQ(first.Buttons.OkBtn->height(), 23);
    }
    {
        // Under a language whose numbers start above 0 the first use
        // proposes that minimum, which OK then takes as it is.
        TBlockNumbersForm first(nullptr);
        // MinBlock is set between construction and show(). The form built above without it
        // proposed 0; this one reads 10 once it is shown, so the owner has to give the minimum
        // before showing the form.
        first.MinBlock = 10;
        first.show();
        EXPECT_EQ(first.FromEdit->Text(), "10");
        testsupport::MessageScript script;
        first.Buttons.OkBtn->click();
        EXPECT_EQ(first.result(), QDialog::Accepted);
        EXPECT_TRUE(script.Requests().empty());
        EXPECT_TRUE(HasValue("ProgEdit\\BlockNumbersDlg", "From"));
        platform::Registry reg;
        // Puts the registry back to the state of a first use. The checks further down that a
        // refusal stores no "From" would otherwise find the value this OK has just written.
        ASSERT_TRUE(reg.DeleteKey(Key("ProgEdit\\BlockNumbersDlg")));
    }
    TBlockNumbersForm form(nullptr);
    form.MinBlock = 10;
    form.show();
    ASSERT_TRUE(testsupport::ActivateAndWait(form));
    {
        testsupport::MessageScript script;
        // 5 is a valid number but lies below MinBlock. Besides giving the message, this refusal
        // puts the minimum into the box.
        form.FromEdit->SetText("5");
        form.Buttons.OkBtn->click();
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].caption, "Input Error");
        EXPECT_EQ(script.Requests()[0].text, "Minimum block number defined in Language Definition File is 10.");
        EXPECT_EQ(form.FromEdit->Text(), "10");
    }
    struct Refusal {
        const char* from;
        const char* step;
        const char* message;
        bool focusOnStep;
    };
    // Each row has exactly one bad box, so the message and the focus both point to the one that
    // was refused. The rows about Step use 12 as From, which passes the minimum of 10 and lets the
    // check get as far as Step.
    for (const Refusal& r : {Refusal{"", "1", "'' is not a valid integer value", false},
                             Refusal{"12", "x", "'x' is not a valid integer value", true},
                             Refusal{"12", "-5", "'-5' is not a valid step: it must be 0 or more.", true},
                             // Above the largest number of a language that names none.
                             Refusal{"65001", "5", "'65001' is out of range: it must be from 0 to 65000.", false},
                             Refusal{"12", "70000", "'70000' is out of range: it must be from 0 to 65000.", true}}) {
        testsupport::MessageScript script;
        // Takes the focus out of both boxes, so that the refusal itself has to bring it to the
        // right one.
        form.Buttons.OkBtn->setFocus();
        form.FromEdit->SetText(r.from);
        form.StepEdit->SetText(r.step);
        form.Buttons.OkBtn->click();
        QApplication::processEvents();
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].caption, "Input Error");
        EXPECT_EQ(script.Requests()[0].text, r.message);
        EXPECT_TRUE((r.focusOnStep ? form.StepEdit : form.FromEdit)->hasFocus()) << r.message;
        EXPECT_FALSE(HasValue("ProgEdit\\BlockNumbersDlg", "From"));
    }
    form.FromEdit->SetText("100");
    form.StepEdit->SetText("5");
    form.Buttons.OkBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    TBlockNumbersForm next(nullptr);
    // A stored number above the minimum stays as it was.
    next.MinBlock = 10;
    next.show();
    EXPECT_EQ(next.FromEdit->Text(), "100");
    EXPECT_EQ(next.StepEdit->Text(), "5");
    // The arrows step within their range.
    next.StepEdit->stepBy(-10);
    EXPECT_EQ(next.StepEdit->Text(), "0");
}

TEST_F(SearchDialogTest, BlockNumbersGoUpToTheLanguagesLargestNumber)
{
    // From and Step up to the largest block number of the language, which
    // may lie far above 32767 (IsoMilling.ldf's is 99999) or below it.
    struct Case {
        int largest;
        const char* from;
        const char* step;
        const char* refusal;   // nullptr: taken
    };
    // The rows come in pairs around each limit: with 99999 as the largest number 99999 is taken
    // and 100000 refused, with 9999 the 10000 is refused, once in each box. MinBlock is 10 for all
    // of them, so no From below 10 appears except where a bad number is not the point of the row.
    const Case cases[] = {
        {99999, "64990", "10", nullptr},
        {99999, "99999", "99999", nullptr},
        {99999, "100000", "10", "'100000' is out of range: it must be from 0 to 99999."},
        {99999, "10", "100000", "'100000' is out of range: it must be from 0 to 99999."},
        {9999, "10000", "10", "'10000' is out of range: it must be from 0 to 9999."},
        {9999, "9990", "10000", "'10000' is out of range: it must be from 0 to 9999."},
        // A language whose largest number lies below its smallest still lets OK take that one.
        {5, "10", "1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " by " + c.step + " up to " + std::to_string(c.largest));
        testsupport::MessageScript script;
        // The rows share one registry, so a new form may open with the numbers an earlier row
        // stored. Both boxes are therefore overwritten before OK.
        TBlockNumbersForm form(nullptr);
        form.MinBlock = 10;
        form.MaxBlock = c.largest;
        form.show();
        form.FromEdit->SetText(c.from);
        form.StepEdit->SetText(c.step);
        form.Buttons.OkBtn->click();
        QApplication::processEvents();
        if (!c.refusal) {
            // Should OK refuse a row that ought to pass, the first message is printed as the
            // reason.
            EXPECT_EQ(form.result(), QDialog::Accepted) << (script.Texts().empty() ? "" : script.Texts().front());
            int from = 0, step = 0;
            // Reads the two numbers back from the settings. A value cut down on its way, such as
            // 99999 forced into 16 bits, would differ from the typed text.
            ReadBlockNumberSettings(from, step, 0, 0);
            EXPECT_EQ(std::to_string(from), c.from);
            EXPECT_EQ(std::to_string(step), c.step);
        } else {
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(script.Texts(), std::vector<std::string>{c.refusal});
        }
        // The arrows keep to the same range.
        const std::string top = std::to_string(std::max(c.largest, form.MinBlock));
        form.StepEdit->SetText(QString::fromStdString(top));
        form.StepEdit->stepBy(1);
        EXPECT_EQ(form.StepEdit->Text().toStdString(), top);
    }
}

TEST_F(SearchDialogTest, BlockNumbersWithoutALanguageSayWhyNothingIsNumbered)
{
    // Built by hand because ShownEditor would give the editor the fixture's lang_, and this test
    // needs an editor for which no language was set.
    TProgramEdit edit;
    edit.resize(400, 300);
    edit.show();
    {
        testsupport::TempDir files;
        edit.Model().OpenFile(files.Write("p.gcd", "G0 X1\r\nG1 X2"), false, true);
    }
    testsupport::MessageScript script;
    int opened = 0;
    // Expected not to run. If the dialog does open, the answer counts it and presses OK, so that
    // the test fails on the counter instead of waiting for a user.
    const auto answer = testsupport::OnModal<TBlockNumbersForm>([&](TBlockNumbersForm& d) {
        ++opened;
        d.Buttons.OkBtn->click();
    });
    edit.AddBlockNumbersDlg();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(script.Texts(),
              std::vector<std::string>{"No language definition file is loaded, so the lines cannot be numbered."});
    EXPECT_EQ(edit.Model().AllText(), "G0 X1\r\nG1 X2");
}

