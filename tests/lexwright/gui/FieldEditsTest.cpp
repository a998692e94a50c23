/*
 * Edits a definition through the fields of the builder window and checks that document, tree
 * caption, field and modified flag agree afterwards. Each test opens its own copy of one small
 * definition, selects a node by caption and sets or types into a field. Refused input must leave
 * the last accepted value in both field and document, and input equal to what is stored must not
 * mark the document. Several tests then save and look into the written file. Indexes such as
 * GCodes[5] follow the order of codes in that definition, so adding to it can break them.
 */
#include "BuilderFixture.h"

#include "lexwright/LdfWriter.h"
#include "platform/Registry.h"
#include "tests/support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

using lwtest::BuilderTest;
using lwtest::Child;
using lwtest::Root;
using testsupport::MessageScript;
using testsupport::TempDir;

namespace {

// Works on a copy in the test's folder, so that saving never touches the shared test data. A
// second call writes the file afresh and undoes what an earlier window saved there.
std::string EditsFile(const TempDir& dir) { return dir.Write("edits.ldf", TempDir::Read(lwtest::kData + "/Edits.ldf")); }

// Finds a node by its exact current caption, the first match in the tree if there are several.
// After a rename the old caption no longer finds it. A missing node is reported with EXPECT,
// because ASSERT cannot be used in a function that returns a value.
QTreeWidgetItem* Select(QTreeWidget* tree, const char* caption)
{
    QTreeWidgetItem* node = Child(tree, caption);
    EXPECT_NE(node, nullptr) << caption;
    tree->setCurrentItem(node);
    return node;
}

// A character typed on a keyboard that has it.
void TypeText(QWidget* widget, const QString& text)
{
    // The character travels in the event's text while the key itself is unknown, so letters
    // missing from the keyboard can be typed. Unlike setText, this goes through the checks a line
    // edit applies to typed input.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// Writes a real picture that the preview can load. It returns void so that ASSERT_TRUE can be used
// inside.
void SaveBmp(const std::string& path)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
}

} // namespace

TEST_F(BuilderTest, CodeNumbersRenewTheCaptionAndRefuseWhatIsNoNumber)
{
    auto form = Create({QString::fromStdString(EditsFile(Dir))});
    form->ViewGCodeAction->trigger();
    QTreeWidgetItem* node = Select(form->GCodesTreeView, "G07.1: Rapid");
    // A reference into the open document. It holds as long as the file is not opened again, so
    // later checks see each edit directly.
    TGCodeDescriptor& code = *form->LangDefFile->GCodes[5];
    // The field showed 07 and now says 7. Edits are compared by value, not by text, so the
    // document stays unmodified.
    form->GCodeNumEdit->setText("7");
    EXPECT_EQ(node->text(0), "G07.1: Rapid");
    EXPECT_FALSE(form->Modified);   // the number it had
    form->GCodeNumEdit->setText("");
    // An empty number counts as 0, while an empty extension below counts as -1, meaning none.
    // Clearing both fields therefore turns G07.1 first into G00.1 and then into G00.
    EXPECT_EQ(code.Number, 0);
    EXPECT_EQ(node->text(0), "G00.1: Rapid");
    EXPECT_TRUE(form->Modified);
    form->GCodeExtEdit->setText("");
    EXPECT_EQ(code.Ext, -1);
    EXPECT_EQ(node->text(0), "G00: Rapid");
    form->GCodeNumEdit->setText("12");
    // Saving drops the modified flag, so the checks in the loop can show that a refused number
    // does not raise it again.
    ASSERT_TRUE(form->WriteLangDefFile());

    // Not a number, or beyond 16 bits: the exception box naming the range,
    // and the field shows the number the document keeps.
    for (const char* text : {"-", "7x", "70000"}) {
        SCOPED_TRACE(text);
        MessageScript script;
        form->GCodeNumEdit->setText(text);
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].text, "'" + std::string(text) + "' is not a whole number from -32768 to 32767.");
        EXPECT_EQ(script.Requests()[0].caption, "Torvane Lexwright");
        // The mask leaves only the icon bits, so the check does not depend on which buttons the
        // box has.
        EXPECT_EQ(script.Requests()[0].flags & platform::MB_ICONMASK, platform::MB_ICONERROR);
        EXPECT_EQ(code.Number, 12);
        EXPECT_EQ(node->text(0), "G12: Rapid");
        EXPECT_FALSE(form->Modified);
        // The field does not keep the refused text: after 70000 it shows 12 again, the number
        // still stored.
        EXPECT_EQ(form->GCodeNumEdit->text(), "12");
    }
    form->ViewMCodeAction->trigger();
    QTreeWidgetItem* m = Select(form->MCodesTreeView, "M03: Spindle");
    MessageScript script;
    // The M-code number has the same range. 99999 is refused with one message and leaves 3, and
    // the field still accepts 5 afterwards.
    form->MCodeNumberEdit->setText("99999");
    EXPECT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(form->LangDefFile->MCodes[0]->Number, 3);
    form->MCodeNumberEdit->setText("5");
    form->MCodeNameEdit->setText("Stop");
    EXPECT_EQ(m->text(0), "M05: Stop");
}

TEST_F(BuilderTest, ARefusedNumberLeavesTheLastAcceptedValueInFieldAndDocument)
{
    // A key typed at the end of a field whose value was stored makes a text
    // the field refuses.
    using Form = Lexwright::TMainForm;
    // The field is held as a pointer to member because each case creates its own window, and the
    // field exists only once that window does.
    struct Case {
        const char* item;   // the code whose field it is; "" for the Syntax page
        QLineEdit* Form::*field;
        const char* before;
        const char* typed;
        const char* message;
        const char* saved;   // in the saved file
    };
    // In each case the first text is accepted and one more key makes it invalid: 7000 becomes
    // 70000, above 32767; -9999 becomes -99999, below -32768; 4000 becomes 40000; and 1E99 becomes
    // 1E999, more than a double can hold.
    const Case cases[] = {
        {"G07.1: Rapid", &Form::GCodeNumEdit, "7000", "0", "'70000' is not a whole number from -32768 to 32767.",
         "<g id=\"7000\" ext=\"1\""},
        {"G07.1: Rapid", &Form::GCodeExtEdit, "-9999", "9", "'-99999' is not a whole number from -32768 to 32767.",
         "ext=\"-9999\""},
        {"M03: Spindle", &Form::MCodeNumberEdit, "4000", "0", "'40000' is not a whole number from -32768 to 32767.",
         "<m id=\"4000\""},
        {"", &Form::DefaultFeedEdit, "1E99", "9", "'1E999' is not a valid floating point value",
         "<default_feed>1E99</default_feed>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto form = Create({QString::fromStdString(EditsFile(Dir))});
        const std::string item = c.item;
        // The first letter of the caption picks the page and its tree; the empty caption of the
        // last case falls through to Syntax.
        if (item.starts_with("G")) {
            form->ViewGCodeAction->trigger();
            Select(form->GCodesTreeView, c.item);
        } else if (item.starts_with("M")) {
            form->ViewMCodeAction->trigger();
            Select(form->MCodesTreeView, c.item);
        } else {
            form->ViewSyntaxAction->trigger();
        }
        QLineEdit* edit = (*form).*c.field;
        edit->setFocus();
        edit->setText(c.before);
        // Moves the cursor to the end without selecting anything, so the next key is added to the
        // stored value instead of replacing it.
        edit->end(false);
        MessageScript script;
        QTest::keyClicks(edit, c.typed);
        // Comparing the whole list also shows that restoring the field's text raises no second
        // message.
        EXPECT_EQ(script.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(edit->text(), c.before);
        ASSERT_TRUE(form->WriteLangDefFile());
        const std::string file = TempDir::Read(form->FileName);
        // The file must hold the value accepted before the last key, which proves that the refused
        // one never reached the document.
        EXPECT_NE(file.find(c.saved), std::string::npos) << file;
        // The value is selected: the next key starts a new one.
        QTest::keyClicks(edit, "5");
        EXPECT_EQ(edit->text(), "5");
    }
}

TEST_F(BuilderTest, AddressFieldsWriteLetterNameAndFunction)
{
    auto form = Create({QString::fromStdString(EditsFile(Dir))});
    form->ViewGCodeAction->trigger();
    QTreeWidgetItem* node = Select(form->GCodesTreeView, "X");
    // Points at the address inside the document, so the letter can be checked apart from what the
    // caption shows.
    auto* x = Lexwright::NodeData<TGCodeAddr>(node);
    // A text is set and then cleared because setting an already empty field to empty changes
    // nothing and would not run the edit.
    form->AddressDescriptionEdit->setText("d");
    form->AddressDescriptionEdit->setText("");
    EXPECT_EQ(node->text(0), "X: ");   // built from the fields, unlike the filler's "X"
    form->AddressNameEdit->setText("");
    // An address without a letter is stored as a space, while the caption, built from the empty
    // field, starts directly with the colon.
    EXPECT_EQ(x->Letter, ' ');
    EXPECT_EQ(node->text(0), ": ");
    // One ASCII character only: what the field shows is what is stored.
    form->AddressNameEdit->setFocus();
    TypeText(form->AddressNameEdit, QString::fromUtf8("é"));
    EXPECT_EQ(form->AddressNameEdit->text(), "");
    // The field holds a single character: Q is taken and Z finds no room, so field and document
    // both end with Q.
    QTest::keyClicks(form->AddressNameEdit, "QZ");
    EXPECT_EQ(form->AddressNameEdit->text(), "Q");
    EXPECT_EQ(x->Letter, 'Q');

    form->ViewMCodeAction->trigger();
    QTreeWidgetItem* s = Select(form->MCodesTreeView, "S: Speed");
    EXPECT_EQ(form->MAddressNameEdit->maxLength(), 1);
    // With S selected, a valid key would replace it. The refused one must not delete the selection
    // either, so S is still there afterwards.
    form->MAddressNameEdit->selectAll();
    TypeText(form->MAddressNameEdit, QString::fromUtf8("Ω"));
    EXPECT_EQ(form->MAddressNameEdit->text(), "S");
    form->MAddressNameEdit->setText("T");
    form->MAddressDescriptionEdit->setText("Tool");
    EXPECT_EQ(s->text(0), "T: Tool");
    // The signal carries 0 but the list still shows item 1, and 1 is what gets stored: the handler
    // goes by the list's current item, not by the signal's argument. The letter and name edited
    // above must survive this.
    emit form->MAddressFunctionComboBox->activated(0);
    EXPECT_EQ(form->LangDefFile->MCodes[0]->Addresses[0].Letter, 'T');
    EXPECT_EQ(form->LangDefFile->MCodes[0]->Addresses[0].Name, "Tool");
    EXPECT_EQ(form->LangDefFile->MCodes[0]->Addresses[0].Function, 1);   // the combo still showed item 1
    // Setting the index from code does not emit activated, which Qt keeps for choices made by the
    // user, so the signal is sent by hand.
    form->MAddressFunctionComboBox->setCurrentIndex(0);
    emit form->MAddressFunctionComboBox->activated(0);
    EXPECT_EQ(form->LangDefFile->MCodes[0]->Addresses[0].Function, 0);
}

TEST_F(BuilderTest, AFunctionSwitchKeepsTheAddressFunctionsAlreadyStored)
{
    auto form = Create({QString::fromStdString(EditsFile(Dir))});
    form->ViewGCodeAction->trigger();
    Select(form->GCodesTreeView, "G07.1: Rapid");
    EXPECT_EQ(form->GCodeFunctionComboBox->currentText(), "Circular Interpol. CW");
    // A user's choice takes two steps here: setCurrentIndex changes what the list shows, and the
    // signal sent after it makes the window store it.
    form->GCodeFunctionComboBox->setCurrentIndex(5);
    emit form->GCodeFunctionComboBox->activated(5);
    EXPECT_EQ(form->LangDefFile->GCodes[5]->Function, 5);
    // The address functions offered depend on the code's function, so the switch leaves a list of
    // just two, even though the addresses already stored were chosen from another one.
    EXPECT_EQ(form->GAddressFunctionComboBox->count(), 2);
    EXPECT_EQ(form->GAddressFunctionComboBox->itemText(1), "Dwell Time");
    EXPECT_TRUE(form->Modified);
    Select(form->GCodesTreeView, "R: Radius");
    EXPECT_EQ(form->GAddressFunctionComboBox->currentIndex(), -1);   // 7 lies beyond the list
    // The kind is checked before the cast below, because Root can also be a group.
    EXPECT_EQ(form->LangDefFile->GCodes[5]->Root->Kind, nkAddress);
    EXPECT_EQ(static_cast<TGCodeAddr*>(form->LangDefFile->GCodes[5]->Root)->Function, 7);
    form->GAddressFunctionComboBox->setCurrentIndex(1);
    emit form->GAddressFunctionComboBox->activated(1);
    // Only a choice made by the user replaces the stored 7. Selecting the address while the list
    // could not show it left the value alone.
    EXPECT_EQ(static_cast<TGCodeAddr*>(form->LangDefFile->GCodes[5]->Root)->Function, 1);
}

TEST_F(BuilderTest, TagsSwitchBetweenNewLineAndTheirCustomText)
{
    auto form = Create({QString::fromStdString(EditsFile(Dir))});
    form->ViewKeywordsAction->trigger();
    QTreeWidgetItem* node = Select(form->KeywordsTreeView, "EOB");
    // The tag EOB is the third part of the set. The reference follows its stored text through the
    // switches below.
    TKeyword& tag = form->LangDefFile->KeywordSets[0]->Parts[2];
    form->NewLineRadioButton->click();
    EXPECT_EQ(tag.Text, "cr");
    EXPECT_EQ(node->text(0), "cr");
    // The custom text stays in the greyed field while New line is chosen. Custom takes it from
    // there when it is chosen again, which is how EOB comes back after cr.
    EXPECT_FALSE(form->CustomEdit->isEnabled());
    EXPECT_EQ(form->CustomEdit->text(), "EOB");
    form->CustomRadioButton->click();
    EXPECT_EQ(tag.Text, "EOB");
    EXPECT_EQ(node->text(0), "EOB");
    EXPECT_TRUE(form->CustomEdit->isEnabled());
    form->CustomEdit->setText("");
    EXPECT_EQ(tag.Text, "");
    // An emptied tag remains a tag; clearing its text must not turn it into a word.
    EXPECT_FALSE(tag.IsWord);

    QTreeWidgetItem* word = Select(form->KeywordsTreeView, "WHILE");
    form->KeywordEdit->setText("UNTIL");
    EXPECT_EQ(word->text(0), "UNTIL");
    EXPECT_EQ(form->LangDefFile->KeywordSets[0]->Parts[0].Text, "UNTIL");
    QTreeWidgetItem* set = Select(form->KeywordsTreeView, "Loop");
    form->KwrdDescriptEdit->setText("Repeat");
    EXPECT_EQ(set->text(0), "Repeat");
    EXPECT_EQ(form->LangDefFile->KeywordSets[0]->Name, "Repeat");
}

TEST_F(BuilderTest, APictureIsStoredByNameAndLookedForBesideTheDocument)
{
    auto form = Create({QString::fromStdString(EditsFile(Dir))});
    form->ViewGCodeAction->trigger();
    Select(form->GCodesTreeView, "G10: XY");
    // The picture goes into a folder other than the document's, so that where it was chosen and
    // where it is looked for later can be told apart.
    const std::string elsewhere = Dir.File("pictures");
    std::filesystem::create_directories(elsewhere);
    SaveBmp(elsewhere + "/arc.bmp");

    Answers.push_back("");   // cancelled: nothing happens
    form->GCodeLoadBitmapButton->click();
    EXPECT_FALSE(form->Modified);
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].title, "Open");

    Answers.push_back(elsewhere + "/arc.bmp");
    form->GCodeLoadBitmapButton->click();
    TGCodeDescriptor& code = *form->LangDefFile->GCodes[6];
    // Only the file name is stored, not the folder it came from. The preview still appears now,
    // because it is loaded from the file just chosen.
    EXPECT_EQ(code.ImageFile, "arc.bmp");
    EXPECT_EQ(form->GCodePictureNameLabel->text(), "arc.bmp");
    EXPECT_FALSE(form->PreviewImage->isHidden());
    EXPECT_TRUE(form->Modified);
    platform::Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(std::string("\\") + platform::kBaseKey + "\\Lexwright\\Folders"));
    // The folder of the chosen picture is remembered under a name of its own, apart from the
    // document's folder.
    EXPECT_EQ(reg.ReadString("Load Picture"), elsewhere);

    // Selected again, the preview is looked for beside the document, where it is not.
    MessageScript script;
    // Another code is selected in between, because selecting the current item again is no change
    // and would not fill the fields.
    Select(form->GCodesTreeView, "G00: A");
    Select(form->GCodesTreeView, "G10: XY");
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(script.Requests()[0].text.find(Dir.File("arc.bmp")), std::string::npos) << script.Requests()[0].text;
    EXPECT_TRUE(form->PreviewImage->isHidden());
    // The next dialog starts beside the document with the stored name.
    Answers.push_back("");
    form->GCodeLoadBitmapButton->click();
    EXPECT_EQ(Dialogs.back().proposed, "arc.bmp");

    // A file that is no picture is reported and the code keeps its picture.
    const std::string bogus = Dir.Write("bogus.bmp", "not a bitmap");
    Answers.push_back(bogus);
    // The script still holds the message about the missing preview and must be emptied before the
    // next one is counted.
    script.Clear();
    form->GCodeLoadBitmapButton->click();
    EXPECT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(code.ImageFile, "arc.bmp");

    // Saving first drops the modified flag, so that the flag seen after the click can only come
    // from clearing the picture.
    ASSERT_TRUE(form->WriteLangDefFile());
    form->GCodeClearBitmapButton->click();
    EXPECT_EQ(code.ImageFile, "");
    EXPECT_EQ(form->GCodePictureNameLabel->text(), "");
    EXPECT_TRUE(form->Modified);
    // Clearing a code without a picture changes nothing.
    ASSERT_TRUE(form->WriteLangDefFile());
    form->GCodeClearBitmapButton->click();
    EXPECT_FALSE(form->Modified);

    form->ViewMCodeAction->trigger();
    Select(form->MCodesTreeView, "M03: Spindle");
    // This picture lies beside the document, where a later selection also looks for it. M-codes
    // and keyword sets store it in the same way as G-codes, by file name.
    SaveBmp(Dir.File("m.bmp"));
    Answers.push_back(Dir.File("m.bmp"));
    form->MCodeLoadBitmapButton->click();
    EXPECT_EQ(form->LangDefFile->MCodes[0]->ImageFile, "m.bmp");
    form->ViewKeywordsAction->trigger();
    Select(form->KeywordsTreeView, "Loop");
    Answers.push_back(Dir.File("m.bmp"));
    form->KeywordLoadBitmapButton->click();
    EXPECT_EQ(form->LangDefFile->KeywordSets[0]->ImageFile, "m.bmp");
    ASSERT_TRUE(form->WriteLangDefFile());
    // The bare file name is also what the saved file holds, in its image attribute.
    EXPECT_NE(TempDir::Read(form->FileName).find("image=\"m.bmp\""), std::string::npos);
    form->KeywordClearBitmapButton->click();
    EXPECT_EQ(form->LangDefFile->KeywordSets[0]->ImageFile, "");
}

TEST_F(BuilderTest, KeywordsAndTagsRefuseWhatProgramTextCannotHold)
{
    auto form = Create({QString::fromStdString(EditsFile(Dir))});
    form->ViewKeywordsAction->trigger();
    QTreeWidgetItem* word = Select(form->KeywordsTreeView, "WHILE");
    TKeyword& part = form->LangDefFile->KeywordSets[0]->Parts[0];
    // The field holds Unicode but the document keeps one byte per character: U+00E4 is the two
    // bytes C3 A4 in the test's UTF-8 and the single byte E4 in the stored text. The caption
    // converts it back.
    form->KeywordEdit->setText(QString::fromUtf8("SOLANGE_\xC3\xA4"));
    EXPECT_EQ(part.Text, "SOLANGE_\xE4");   // program text: Latin-1
    EXPECT_EQ(word->text(0), QString::fromUtf8("SOLANGE_\xC3\xA4"));

    MessageScript script;
    form->KeywordEdit->setText(QString::fromUtf8("\xCE\xA9"));
    // U+03A9 lies above U+00FF, the last Latin-1 character, so it is refused. The message gives
    // both the character and its code point.
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"'\xCE\xA9' (U+03A9) cannot be written into a program: program "
                                                       "text holds Latin-1 characters only."});
    EXPECT_EQ(part.Text, "SOLANGE_\xE4");
    // Field and caption both go back to the last accepted word, not to the WHILE the file was
    // opened with.
    EXPECT_EQ(form->KeywordEdit->text(), QString::fromUtf8("SOLANGE_\xC3\xA4"));
    EXPECT_EQ(word->text(0), QString::fromUtf8("SOLANGE_\xC3\xA4"));

    Select(form->KeywordsTreeView, "EOB");
    script.Clear();
    // The euro sign is U+20AC, beyond Latin-1 as well. Tags follow the same rule as words, and the
    // field returns to EOB.
    form->CustomEdit->setText(QString::fromUtf8("\xE2\x82\xAC"));
    EXPECT_EQ(script.Texts().size(), 1u);
    EXPECT_EQ(form->LangDefFile->KeywordSets[0]->Parts[2].Text, "EOB");
    EXPECT_EQ(form->CustomEdit->text(), "EOB");
}

TEST_F(BuilderTest, NamesWithMarkupCharactersAreSavedAndReopenedUnchanged)
{
    // Holds the ampersand, angle brackets and quotes, which have a meaning of their own in the
    // saved markup and must be escaped there and turned back on reading.
    const std::string name = "A & <b> \"c\"";
    auto form = Create({QString::fromStdString(EditsFile(Dir))});
    form->ViewGCodeAction->trigger();
    Select(form->GCodesTreeView, "G00: A");
    form->GCodeNameEdit->setText(QString::fromStdString(name));
    Select(form->GCodesTreeView, "Arc");
    form->GroupNameEdit->setText(QString::fromStdString(name));
    // Each node is found by the caption it had in the file. Renaming the group above does not
    // change its case's caption, so One can still be found.
    Select(form->GCodesTreeView, "One");
    form->CaseNameEdit->setText(QString::fromStdString(name));
    Select(form->GCodesTreeView, "X");
    form->AddressDescriptionEdit->setText(QString::fromStdString(name));
    form->ViewMCodeAction->trigger();
    Select(form->MCodesTreeView, "M03: Spindle");
    form->MCodeNameEdit->setText(QString::fromStdString(name));
    form->ViewKeywordsAction->trigger();
    Select(form->KeywordsTreeView, "Loop");
    form->KwrdDescriptEdit->setText(QString::fromStdString(name));
    Select(form->KeywordsTreeView, "WHILE");
    form->KeywordEdit->setText(QString::fromStdString(name));
    form->SaveFileAction->trigger();

    // Opening replaces the document, so everything below is read afresh from form->LangDefFile and
    // nothing obtained before the save is used again.
    ASSERT_TRUE(form->OpenLangDefFile(form->FileName));
    const TLangDefFile& lang = *form->LangDefFile;
    EXPECT_EQ(lang.GCodes[0]->Name, name);
    // The group Arc is the first node of the eighth code, and the text of its first case is what
    // the case One was renamed to.
    const auto* arc = static_cast<const TGCodeGroup*>(lang.GCodes[7]->Root);
    EXPECT_EQ(arc->Name, name);
    EXPECT_EQ(arc->CaseTexts[0], name);
    EXPECT_EQ(static_cast<const TGCodeAddr*>(lang.GCodes[6]->Root)->Name, name);
    EXPECT_EQ(lang.MCodes[0]->Name, name);
    EXPECT_EQ(lang.KeywordSets[0]->Name, name);
    EXPECT_EQ(lang.KeywordSets[0]->Parts[0].Text, name);
    // The rebuilt tree must show the name as typed, without any escapes left in the caption.
    EXPECT_NE(Child(form->GCodesTreeView, QString::fromStdString("G00: " + name)), nullptr);
}

TEST_F(BuilderTest, AFieldLeftAsItWasMarksNothing)
{
    // Every field of every page, entered and left (or its choice made again)
    // without a change: the document stays clean and the same.
    using Form = Lexwright::TMainForm;
    const std::string file = EditsFile(Dir);
    auto form = Create({QString::fromStdString(file)});
    // The clicks and Tab presses below are checked through the application's focus widget, which
    // needs an active window.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(testsupport::WaitActive(*form));

    // A click into the field, then Tab, as the user leaves it.
    const auto leave = [](QLineEdit* Form::*field) {
        // The member pointer is captured by value, because the returned function runs long after
        // leave has returned.
        return [field](Form& f) {
            QLineEdit* edit = f.*field;
            QTest::mouseClick(edit, Qt::LeftButton);
            EXPECT_EQ(QApplication::focusWidget(), edit);
            QTest::keyClick(edit, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), edit);
        };
    };
    // The item the list shows chosen again.
    const auto chooseAgain = [](QComboBox* Form::*field) {
        // Choosing the shown item again makes a list emit activated although nothing changes, and
        // the window has to notice that the value is the same.
        return [field](Form& f) { emit(f.*field)->activated((f.*field)->currentIndex()); };
    };
    // Takes a pointer to a member of any button type, since the cases pass both the picture
    // buttons and a radio button.
    const auto click = [](auto* Form::*button) { return [button](Form& f) { (f.*button)->click(); }; };

    // Each case names a page, the item to select there and one harmless act. A new field on a page
    // needs its own line in the table below to be covered.
    struct Case {
        const char* what;
        QAction* Form::*page;
        const char* item;   // selected in the page's tree; "" on the Syntax page
        std::function<void(Form&)> act;
    };
    const Case cases[] = {
        {"program start", &Form::ViewSyntaxAction, "", leave(&Form::ProgStartEdit)},
        {"program end", &Form::ViewSyntaxAction, "", leave(&Form::ProgEndEdit)},
        {"aux function", &Form::ViewSyntaxAction, "", leave(&Form::AuxFuncEdit)},
        {"default feed", &Form::ViewSyntaxAction, "", leave(&Form::DefaultFeedEdit)},
        {"default spindle", &Form::ViewSyntaxAction, "", leave(&Form::DefaultSpindleEdit)},
        {"block", &Form::ViewSyntaxAction, "", leave(&Form::BlockEdit)},
        {"min block number", &Form::ViewSyntaxAction, "", leave(&Form::MinBlockNumberEdit)},
        {"max block number", &Form::ViewSyntaxAction, "", leave(&Form::MaxBlockNumberEdit)},
        {"macro", &Form::ViewSyntaxAction, "", leave(&Form::MacroEdit)},
        {"macro call", &Form::ViewSyntaxAction, "", leave(&Form::MacroCallEdit)},
        {"modal call", &Form::ViewSyntaxAction, "", leave(&Form::ModalCallEdit)},
        {"remark begin", &Form::ViewSyntaxAction, "", leave(&Form::RemarkBeginEdit)},
        {"remark end", &Form::ViewSyntaxAction, "", leave(&Form::RemarkEndEdit)},
        {"digits before", &Form::ViewSyntaxAction, "", leave(&Form::BeforeDecPointEdit)},
        {"digits after", &Form::ViewSyntaxAction, "", leave(&Form::AfterDecPointEdit)},
        {"G-code number", &Form::ViewGCodeAction, "G07.1: Rapid", leave(&Form::GCodeNumEdit)},
        {"G-code extension", &Form::ViewGCodeAction, "G07.1: Rapid", leave(&Form::GCodeExtEdit)},
        {"G-code name", &Form::ViewGCodeAction, "G07.1: Rapid", leave(&Form::GCodeNameEdit)},
        {"G-code function", &Form::ViewGCodeAction, "G07.1: Rapid", chooseAgain(&Form::GCodeFunctionComboBox)},
        {"G-code no picture cleared", &Form::ViewGCodeAction, "G07.1: Rapid", click(&Form::GCodeClearBitmapButton)},
        {"group name", &Form::ViewGCodeAction, "Arc", leave(&Form::GroupNameEdit)},
        {"case text", &Form::ViewGCodeAction, "One", leave(&Form::CaseNameEdit)},
        {"address letter", &Form::ViewGCodeAction, "R: Radius", leave(&Form::AddressNameEdit)},
        {"address name", &Form::ViewGCodeAction, "R: Radius", leave(&Form::AddressDescriptionEdit)},
        {"address function", &Form::ViewGCodeAction, "R: Radius", chooseAgain(&Form::GAddressFunctionComboBox)},
        {"M-code number", &Form::ViewMCodeAction, "M03: Spindle", leave(&Form::MCodeNumberEdit)},
        {"M-code name", &Form::ViewMCodeAction, "M03: Spindle", leave(&Form::MCodeNameEdit)},
        {"M-code function", &Form::ViewMCodeAction, "M03: Spindle", chooseAgain(&Form::MCodeFunctionComboBox)},
        {"M-code no picture cleared", &Form::ViewMCodeAction, "M03: Spindle", click(&Form::MCodeClearBitmapButton)},
        {"M address letter", &Form::ViewMCodeAction, "S: Speed", leave(&Form::MAddressNameEdit)},
        {"M address name", &Form::ViewMCodeAction, "S: Speed", leave(&Form::MAddressDescriptionEdit)},
        {"M address function", &Form::ViewMCodeAction, "S: Speed", chooseAgain(&Form::MAddressFunctionComboBox)},
        {"keyword set name", &Form::ViewKeywordsAction, "Loop", leave(&Form::KwrdDescriptEdit)},
        {"set no picture cleared", &Form::ViewKeywordsAction, "Loop", click(&Form::KeywordClearBitmapButton)},
        {"keyword", &Form::ViewKeywordsAction, "WHILE", leave(&Form::KeywordEdit)},
        {"tag custom text", &Form::ViewKeywordsAction, "cond", leave(&Form::CustomEdit)},
        {"tag custom chosen again", &Form::ViewKeywordsAction, "cond", click(&Form::CustomRadioButton)},
    };
    // Kept for a comparison after the loop, which would also catch a value that changed without
    // raising the modified flag.
    const std::string document = Lexwright::FormatLangDefFile(*form->LangDefFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (form.get()->*c.page)->trigger();
        if (*c.item) {
            QTreeWidget* tree = c.page == &Form::ViewGCodeAction   ? form->GCodesTreeView
                                : c.page == &Form::ViewMCodeAction ? form->MCodesTreeView
                                                                   : form->KeywordsTreeView;
            // Selecting fills the fields, and the flag is checked only after the act, so filling
            // that marked the document would be caught too.
            Select(tree, c.item);
        }
        c.act(*form);
        // Lets queued events run, so that anything the act put off has happened before the flag is
        // checked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(form->Modified);
        EXPECT_EQ(Title(*form), "Torvane Lexwright - edits.ldf");
        // Resets the flag so that one failing field does not make all the cases after it fail as
        // well.
        form->SetModified(false);
    }
    EXPECT_EQ(Lexwright::FormatLangDefFile(*form->LangDefFile), document);

    // A tag that is a new line, New line chosen again.
    form->ViewKeywordsAction->trigger();
    Select(form->KeywordsTreeView, "EOB");
    form->NewLineRadioButton->click();
    // The first click turns EOB into cr and is a real change. With the flag reset, the second
    // click finds the tag already a new line and must leave the flag down.
    EXPECT_TRUE(form->Modified);
    form->SetModified(false);
    form->NewLineRadioButton->click();
    EXPECT_FALSE(form->Modified);

    // What is changed still marks the document, and closing then asks.
    form->ViewSyntaxAction->trigger();
    QTest::mouseClick(form->RemarkEndEdit, Qt::LeftButton);
    // The old text is selected so that the typed bracket replaces it instead of being added to it.
    form->RemarkEndEdit->selectAll();
    QTest::keyClicks(form->RemarkEndEdit, "]");
    QTest::keyClick(form->RemarkEndEdit, Qt::Key_Tab);
    EXPECT_EQ(form->LangDefFile->RemarkEnd, "]");
    EXPECT_EQ(Title(*form), "Torvane Lexwright - edits.ldf *");
    // Answers the question on closing with No. One message is expected, and the file must still
    // equal the test data because nothing was saved.
    MessageScript script({platform::IDNO});
    form->close();
    EXPECT_EQ(script.Texts().size(), 1u);
    EXPECT_EQ(TempDir::Read(file), TempDir::Read(lwtest::kData + "/Edits.ldf"));
}
