// The macro library windows over a copy of the installed library: Register
// Macro-Program and Add Macro Group driven as a user drives them, what they
// store and what they refuse, and Browse Macro Library with its navigators,
// picture clipboard, view-source request and the tables' after-scroll
// handlers.
#include "machdata/AddGroupForm.h"
#include "machdata/BrowseMacroForm.h"
#include "machdata/MacroLibraryHost.h"
#include "machdata/MacroRegForm.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/dbctrls/DBEdit.h"
#include "machdata/dbctrls/DBGrid.h"
#include "machdata/dbctrls/DBImage.h"
#include "machdata/dbctrls/DBLookupListBox.h"
#include "machdata/dbctrls/DBMemo.h"
#include "machdata/dbctrls/DBNavigator.h"
#include "platform/BitmapButtons.h"
#include "platform/MessageService.h"
#include "platform/Registry.h"

#include "tests/support/FileDialogScript.h"
#include "tests/support/LibraryPictureCheck.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using machdata::DataSetState;
using machdata::DBNavigator;
using machdata::Table;
using testsupport::Key;
using testsupport::Type;

namespace {

// These texts are compared whole with the messages shown, so a change of wording in the library
// has to be repeated here.
const char* kReserved = "Numbers 9000 to 9999 are reserved for Torvane standard macro-programs.";
const char* kRange = "Macro-program number must be between 0 and 8999.";
const char* kStandardMacro = "Standard macro-program cannot be modified.";
const char* kStandardGroup = "Standard group cannot be modified.";

// Builds the question about a number in use. The name is that of the macro-program already stored,
// not of the one being entered: after "Mine" is stored as 120, entering 120 again must quote
// "Mine" whatever name was typed.
std::string NumberInUse(int number, const char* name)
{
    return "Number " + std::to_string(number) + " is already used by the macro-program \"" + name +
           "\".\nDo you want to replace it?";
}

// Saves a picture of the widget when the environment variable names a folder; without it nothing
// is written and the tests run the same.
void Shot(QWidget* w, const char* name)
{
    if (const char* dir = std::getenv("TORVANE_SCREENSHOT_DIR"))
        w->grab().save(QString::fromStdString((fs::path(dir) / name).string()));
}

// Handling one event can queue others, so a single pass may leave work behind; three passes let
// such follow-up events run before the checks.
void Settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The main window as far as the library windows see it: a program that
// saves by writing a small text, or fails to.
struct FakeHost : TMacroLibraryHost {
    bool program = true;
    // Makes the next saves fail until it is cleared, so one test can follow the same entries
    // through a failure and then a success.
    bool saveFails = false;
    std::string text = "%\r\nO120\r\nG0 X0 Y0\r\nM99\r\n%";   // the active program's
    // Paths in the order they were asked for. The tests compare the whole vectors, so a call too
    // many fails them just as a missing one does.
    std::vector<std::string> saved, viewed;

    void ViewMacroSource(const std::string& fileName) override { viewed.push_back(fileName); }
    bool HasActiveProgram() override { return program; }
    bool SaveActiveProgramAs(const std::string& fileName) override
    {
        // Recorded before the failure is decided, so a save that fails still shows up as an
        // attempt.
        saved.push_back(fileName);
        if (saveFails) return false;
        // Binary mode keeps the "\r\n" line ends as they are on every platform. The stream is a
        // temporary that closes at the end of this statement, so the file is complete before true
        // is returned.
        std::ofstream(fileName, std::ios::binary) << text;
        return true;
    }
};

// Picks the group by its name, as a click on it would.
void ChooseGroup(TMacroRegForm& form, const char* name)
{
    const auto found = form.GroupDBLookupListBox->findItems(name, Qt::MatchExactly);
    // A failed assertion leaves this helper but not the test that called it; it does keep front()
    // from being used on an empty list.
    ASSERT_EQ(found.size(), 1) << name;
    form.GroupDBLookupListBox->setCurrentItem(found.front());
}

QStringList LabelTexts(QWidget* w)
{
    QStringList texts;
    for (const QLabel* label : w->findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// Returned as a string so that it can be handed to TempDir's Write and later compared with the
// stored blob byte for byte.
std::string PngBytes(int width, int height, Qt::GlobalColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Shared by the registration and the browsing tests, which are two names for this one fixture.
// Each test gets a fresh folder, a module opened on it and a host that records what the windows
// ask of it. Forms are created in the tests themselves and refer to the module and the host, so
// they must be gone before TearDown drops the module.
struct MacroLibrary : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<TMacrosDataModule> module;
    FakeHost host;

    void SetUp() override
    {
        // A copy of the installed library: the tests write to it.
        fs::create_directories(dir.Path() / "Macros/Sources");
        // Only the SQL file is copied, so the Sources folder starts empty and a source found there
        // was put there by the test. The folder itself must exist beforehand, because the fake
        // host's file stream does not create directories.
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Macros/macros.sql", dir.Path() / "Macros/macros.sql");
        module = std::make_unique<TMacrosDataModule>(nullptr, dir.Path().string());
    }
    // Drops the module while the folder and the host still exist. Left to member order, the host,
    // declared last, would go first.
    void TearDown() override { module.reset(); }

    // The file a macro-program's source is expected in, with the number unpadded: Source(120) ends
    // in Macros/Sources/O120.Mac. It is compared as text with the paths the host receives, so it
    // has to be spelt exactly as the library spells it.
    std::string Source(int number) const { return (dir.Path() / "Macros/Sources" / ("O" + std::to_string(number) + ".Mac")).string(); }

    // Rows of the stored library, read afresh.
    int StoredRows(const std::string& table, const std::string& filter = {})
    {
        // A second table over the same database counts posted rows without moving the module's own
        // cursor or disturbing a record that is being entered there. Any name other than "Groups"
        // counts the macro-programs.
        Table rows(module->MacrosTable->GetDatabase(), table == "Groups" ? module->GroupsTable->Def()
                                                                           : module->MacrosTable->Def());
        if (!filter.empty()) {
            rows.SetFilter(filter);
            rows.SetFiltered(true);
        }
        rows.Open();
        return rows.RecordCount();
    }

    // Posts through the module's own table and so moves its cursor; the tests call it before they
    // open a window. It stores a row but no source file, so a test that needs one writes it
    // itself. A failed assertion ends only this helper.
    void StoreUserMacro(int group, int number, const std::string& name)
    {
        Table& t = *module->MacrosTable;
        t.Append();
        t.FieldByName("GroupNo").SetAsInteger(group);
        t.FieldByName("Number").SetAsInteger(number);
        t.FieldByName("Name").SetAsString(name);
        ASSERT_TRUE(t.Post());
    }
};

using MacroRegistration = MacroLibrary;
using MacroBrowsing = MacroLibrary;

} // namespace

// --- Register Macro-Program -------------------------------------------------------

TEST_F(MacroRegistration, ShowsItsLayoutWithPlainButtonsWhenPicturesAreOff)
{
    // Opening the form is enough to start a new record; the test does not call Append itself.
    TMacroRegForm form(nullptr, *module, host);
    form.show();
    Settle();
    EXPECT_EQ(form.windowTitle(), "Register Macro-Program");
    const QStringList labels = LabelTexts(&form);
    for (const char* text : {"&Number:", "Na&me:", "Macroprogram group:", "Parameters &Description:",
                             "Macro Preiview:"})
        EXPECT_TRUE(labels.contains(text)) << text;
    EXPECT_EQ(form.LoadBtn->text(), "Load...");
    EXPECT_EQ(form.PasteBtn->text(), "Paste");
    EXPECT_EQ(form.NewBtn->text(), "&Add group");
    EXPECT_EQ(form.HelpBtn->text(), "Help");
    // "BitmapButtons" is missing from a fresh registry.
    for (QPushButton* b : {form.OkBtn, form.CancelBtn, form.HelpBtn, form.LoadBtn, form.PasteBtn, form.NewBtn}) {
        EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
        EXPECT_EQ(b->height(), platform::kDialogButtonHeight - 2) << b->text().toStdString();
    }
    // A new record waits for the entries; the groups are offered by name.
    EXPECT_EQ(module->MacrosTable->State(), DataSetState::Insert);
    // The seven groups of the copied library, in the list's own order. Row -1 below means that
    // none is chosen until the user picks one.
    ASSERT_EQ(form.GroupDBLookupListBox->count(), 7);
    EXPECT_EQ(form.GroupDBLookupListBox->item(0)->text(), "All Macro-Programs");
    EXPECT_EQ(form.GroupDBLookupListBox->item(6)->text(), "Pockets");
    EXPECT_EQ(form.GroupDBLookupListBox->currentRow(), -1);
    EXPECT_EQ(form.focusWidget(), form.NumberDBEdit);
    // Tab has to type a tab character here instead of moving the focus, since a description may
    // contain one, as "D - Depth\n\tF - Feed" in the next test does.
    EXPECT_FALSE(form.DescriptionDBMemo->tabChangesFocus());
    Shot(&form, "register-macro.png");
    // Help names its topic (no help files are installed with the tests).
    testsupport::MessageScript script;
    // The message script is set up before the click so that the message is recorded and the test
    // goes on.
    form.HelpBtn->click();
    ASSERT_EQ(script.Texts().size(), 1u);
    EXPECT_NE(script.Texts().front().find("/Help/vedidide.chm"), std::string::npos) << script.Texts().front();
}

TEST_F(MacroRegistration, Number120StoresTheRowAndTheProgramAsItsSource)
{
    // Written to a file first because Load... takes its picture from a file; the scripted dialog
    // answers with this path.
    const std::string picture = dir.Write("a.png", PngBytes(24, 16, Qt::blue));
    testsupport::FileDialogScript dialogs({{picture}});
    const int before = StoredRows("Macros");
    TMacroRegForm form(nullptr, *module, host);
    form.show();
    Settle();
    // The leading zero checks that the entry is taken as a number: the row, the path and the
    // lookup below all use 120.
    Type(form.NumberDBEdit, "0120");
    Type(form.NameDBEdit, "Engrave plate");
    ChooseGroup(form, "Pockets");
    form.DescriptionDBMemo->setFocus();
    form.DescriptionDBMemo->setPlainText("D - Depth\n\tF - Feed");
    form.LoadBtn->click();
    EXPECT_TRUE(form.PreviewDBImage->HasPicture());
    Shot(&form, "register-macro-filled.png");
    form.OkBtn->click();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    // One save, under the path made from the number 120 and not from the text "0120".
    EXPECT_EQ(host.saved, std::vector<std::string>{Source(120)});
    EXPECT_TRUE(fs::exists(Source(120)));
    EXPECT_EQ(StoredRows("Macros"), before + 1);
    Table& t = *module->MacrosTable;
    EXPECT_EQ(t.State(), DataSetState::Browse);
    ASSERT_TRUE(t.Locate("Number", std::int64_t{120}));
    // The row stores the group's ID, not its place in the list: "Pockets" stands at position 6
    // there but has ID 4. GroupName then gives the name belonging to that ID.
    EXPECT_EQ(t.FieldByName("GroupNo").AsInteger(), 4);
    EXPECT_EQ(t.FieldByName("GroupName").AsString(), "Pockets");
    EXPECT_EQ(t.FieldByName("Name").AsString(), "Engrave plate");
    EXPECT_EQ(t.FieldByName("Description").AsString(), "D - Depth\n\tF - Feed");
    // The blob must equal the file byte for byte, so loading a picture may not encode it anew.
    const machdata::Blob bytes = t.FieldByName("SmallPicture").AsBlob();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), testsupport::TempDir::Read(picture));
    // A registered macro-program is no procedure's pattern.
    EXPECT_EQ(t.FieldByName("ProcedureID").AsInteger(), -1);
}

TEST_F(MacroRegistration, RefusedEntriesKeepTheDialogOpenAndStoreNothing)
{
    // Needed by the last case, which enters the same number, name and group again.
    StoreUserMacro(3, 120, "Mine");
    struct Case {
        const char* number;
        std::string expected;   // the one message shown
    };
    // The first two numbers lie in the reserved block. 10000 lies above it and -1 below zero, so
    // both get the range message although 9001 is over 8999 as well. The empty entry is refused as
    // a missing value, not read as 0.
    const Case cases[] = {
        {"9001", kReserved},
        {"9999", kReserved},
        {"10000", kRange},
        {"-1", kRange},
        {"", "Field 'Number' must have a value."},
        // A number in use, even with group and name of the stored
        // macro-program: the question's default answer keeps it.
        {"120", NumberInUse(120, "Mine")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        testsupport::MessageScript script;
        const int before = StoredRows("Macros");
        // The form goes out of scope at the end of the pass with its record still pending, and the
        // next pass must be able to start a new one on the same table.
        TMacroRegForm form(nullptr, *module, host);
        form.show();
        Settle();
        Type(form.NumberDBEdit, c.number);
        Type(form.NameDBEdit, "Mine");
        ChooseGroup(form, "Face Milling");   // ID 3
        form.DescriptionDBMemo->setPlainText("kept");
        form.OkBtn->click();
        Settle();

        // Exactly one message: a refusal must not set off a second check with a message of its
        // own.
        ASSERT_EQ(script.Texts(), std::vector<std::string>{c.expected});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.NumberDBEdit->text().toStdString(), c.number);
        EXPECT_EQ(form.NameDBEdit->text(), "Mine");
        EXPECT_EQ(form.GroupDBLookupListBox->currentItem()->text(), "Face Milling");
        EXPECT_EQ(form.DescriptionDBMemo->toPlainText(), "kept");
        // The focus returns to the number, ready to be corrected, while the other entries stay as
        // typed.
        EXPECT_EQ(form.focusWidget(), form.NumberDBEdit);
        // The record is still being inserted, so a corrected number can be posted without entering
        // everything again.
        EXPECT_EQ(module->MacrosTable->State(), DataSetState::Insert);
        EXPECT_EQ(StoredRows("Macros"), before);
        EXPECT_TRUE(host.saved.empty());
        // The empty entry gives no number to look for, since atoi would turn it into 0, and 120
        // belongs to a stored macro-program; both are left out.
        if (*c.number && std::string(c.number) != "120") {
            EXPECT_FALSE(fs::exists(Source(std::atoi(c.number))));
        }
    }
}

// One number goes through four rounds: registered, declined, agreed to but not saved, and
// replaced. Each round starts from the rows and files the one before it left, so their order
// cannot be changed.
TEST_F(MacroRegistration, ANumberInUseIsGivenUpOnlyWhenTheUserAgrees)
{
    // Returns an open form with everything entered but OK not yet pressed. It is held by pointer
    // because the second and third forms are used over several steps.
    const auto open = [&](const char* number, const char* name, const char* group) {
        auto form = std::make_unique<TMacroRegForm>(nullptr, *module, host);
        form->show();
        Settle();
        Type(form->NumberDBEdit, number);
        Type(form->NameDBEdit, name);
        ChooseGroup(*form, group);
        form->DescriptionDBMemo->setPlainText(QString(name) + " - description");
        return form;
    };
    // Reads the rows numbered 120 through a table of its own, as the module's table may be in the
    // middle of an insert. Each row becomes name/group/description, such as "Drill here/3/Drill
    // here - description", so one comparison covers the three fields and the number of rows.
    const auto stored120 = [&] {
        Table rows(module->MacrosTable->GetDatabase(), module->MacrosTable->Def());
        rows.SetFilter("Number=120");
        rows.SetFiltered(true);
        rows.Open();
        std::vector<std::string> found;
        for (rows.First(); !rows.Eof(); rows.Next())
            found.push_back(rows.FieldByName("Name").AsString() + "/" + rows.FieldByName("GroupNo").AsString() + "/" +
                            rows.FieldByName("Description").AsString());
        return found;
    };
    const std::vector<std::string> drill{"Drill here/3/Drill here - description"};
    // The text marks whose source a file holds: the host writes whatever is set here at the time
    // of the save.
    host.text = "drill here";
    {
        // This script and the first form end with the block, before the next script is set up.
        testsupport::MessageScript script;
        auto first = open("120", "Drill here", "Face Milling");
        first->OkBtn->click();
        ASSERT_EQ(first->result(), QDialog::Accepted);
        EXPECT_TRUE(script.Texts().empty());
    }
    ASSERT_EQ(stored120(), drill);
    const int rowsBefore = StoredRows("Macros");

    // No: the dialog stays for another number; library and source as they were.
    host.text = "other";
    auto second = open("120", "Other", "Pockets");
    // The answer is queued before the click because the question is asked and answered within it.
    testsupport::MessageScript script({platform::IDNO});
    second->OkBtn->click();
    Settle();
    ASSERT_EQ(script.Texts(), std::vector<std::string>{NumberInUse(120, "Drill here")});
    const platform::MessageRequest& asked = script.Requests().front();
    EXPECT_EQ(asked.caption, "Macro-Program Database");
    EXPECT_EQ(asked.flags & platform::MB_BUTTONMASK, platform::MB_YESNO);
    EXPECT_EQ(asked.flags & platform::MB_ICONMASK, platform::MB_ICONQUESTION);
    EXPECT_EQ(asked.flags & platform::MB_DEFMASK, platform::MB_DEFBUTTON2);   // Enter keeps the other macro-program
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->focusWidget(), second->NumberDBEdit);
    EXPECT_EQ(second->NameDBEdit->text(), "Other");
    EXPECT_EQ(module->MacrosTable->State(), DataSetState::Insert);
    EXPECT_EQ(stored120(), drill);
    EXPECT_EQ(StoredRows("Macros"), rowsBefore);
    EXPECT_EQ(testsupport::TempDir::Read(Source(120)), "drill here");
    // Still the single save of the first round: after No the host is not asked to write anything.
    EXPECT_EQ(host.saved, std::vector<std::string>{Source(120)});
    // Another number registers without a question.
    script.Clear();
    // Only the number is retyped. Name and group come from the declined attempt, which shows that
    // its record was kept.
    Type(second->NumberDBEdit, "121");
    second->OkBtn->click();
    EXPECT_EQ(second->result(), QDialog::Accepted);
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(StoredRows("Macros", "Number=121 and Name='Other'"), 1);
    EXPECT_EQ(stored120(), drill);

    // Yes, but the source cannot be written: the other macro-program comes back.
    host.saveFails = true;
    // The second form still exists here, but its record has been posted, so the table is free for
    // a new insert.
    auto third = open("120", "Third", "Pockets");
    script.Answer(platform::IDYES);
    third->OkBtn->click();
    Settle();
    // The question is the only message; the failed save adds none from the form.
    EXPECT_EQ(script.Texts(), std::vector<std::string>{NumberInUse(120, "Drill here")});
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(third->NameDBEdit->text(), "Third");
    // The old row must be back with its group and description as well, not just its number and
    // name.
    EXPECT_EQ(stored120(), drill);
    EXPECT_EQ(testsupport::TempDir::Read(Source(120)), "drill here");

    // Yes: the row and the source are the new macro-program's.
    host.saveFails = false;
    // Forgets the question of the failed attempt, so the comparison below sees only what the
    // second try asks.
    script.Clear();
    script.Answer(platform::IDYES);
    // The same form is confirmed again without retyping, so the entries must have survived both
    // the question and the failed save.
    third->OkBtn->click();
    EXPECT_EQ(third->result(), QDialog::Accepted);
    EXPECT_EQ(script.Texts(), std::vector<std::string>{NumberInUse(120, "Drill here")});
    EXPECT_EQ(stored120(), std::vector<std::string>{"Third/4/Third - description"});
    // For example, 40 rows before give 41 now: 121 came on top, while 120 was exchanged for
    // another row.
    EXPECT_EQ(StoredRows("Macros"), rowsBefore + 1);   // 121 added, 120 replaced
    EXPECT_EQ(testsupport::TempDir::Read(Source(120)), "other");
    // The replaced source is not lost: it is kept beside the new one under the extension ".~Ma".
    EXPECT_EQ(testsupport::TempDir::Read((dir.Path() / "Macros/Sources/O120.~Ma").string()), "drill here");
}

TEST_F(MacroRegistration, ACorrectedNumberIsStoredAfterARefusal)
{
    testsupport::MessageScript script;
    TMacroRegForm form(nullptr, *module, host);
    form.show();
    Settle();
    Type(form.NumberDBEdit, "9001");
    Type(form.NameDBEdit, "Mine");
    form.OkBtn->click();
    ASSERT_EQ(script.Texts(), std::vector<std::string>{kReserved});
    // 8999 is the highest number allowed. No group is chosen in this test, and the record is
    // accepted without one.
    Type(form.NumberDBEdit, "8999");
    form.OkBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(StoredRows("Macros", "Number=8999"), 1);
    EXPECT_EQ(StoredRows("Macros", "Number=9001"), 0);
    EXPECT_EQ(host.saved, std::vector<std::string>{Source(8999)});
}

// Row and source belong together: when the source cannot be written, the row may not stay in the
// library, yet the entries must stay in the dialog.
TEST_F(MacroRegistration, ASourceThatCannotBeWrittenTakesTheNewRowAway)
{
    host.saveFails = true;
    const int before = StoredRows("Macros");
    TMacroRegForm form(nullptr, *module, host);
    form.show();
    Settle();
    Type(form.NumberDBEdit, "77");
    Type(form.NameDBEdit, "Unsaved");
    form.OkBtn->click();
    // The save was attempted, so the missing row below is the result of that failure and not of an
    // earlier refusal.
    EXPECT_EQ(host.saved, std::vector<std::string>{Source(77)});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(StoredRows("Macros"), before);
    EXPECT_EQ(form.NumberDBEdit->text(), "77");
    EXPECT_EQ(form.NameDBEdit->text(), "Unsaved");
    EXPECT_EQ(module->MacrosTable->State(), DataSetState::Insert);
    // Once the source can be written the same entries register.
    host.saveFails = false;
    // Nothing is retyped: the pending record has to hold everything needed for a second attempt.
    form.OkBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(StoredRows("Macros", "Number=77"), 1);
}

TEST_F(MacroRegistration, CancelAndEscapeDropTheNewRecord)
{
    const int before = StoredRows("Macros");
    // Both ways of leaving the dialog must end alike. The second pass also shows that the first
    // left the table ready for a new record.
    for (bool escape : {false, true}) {
        TMacroRegForm form(nullptr, *module, host);
        form.show();
        Settle();
        // Gives the record a change, so that there is something to drop.
        Type(form.NumberDBEdit, "55");
        if (escape)
            Key(&form, Qt::Key_Escape);
        else
            form.CancelBtn->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(module->MacrosTable->State(), DataSetState::Browse);
        EXPECT_EQ(StoredRows("Macros"), before);
    }
    EXPECT_TRUE(host.saved.empty());
}

TEST_F(MacroRegistration, AddGroupPostsAGroupThatTheListOffers)
{
    TMacroRegForm form(nullptr, *module, host);
    form.show();
    Settle();
    Type(form.NumberDBEdit, "300");
    QStringList labels;
    // Set up before the click, because the click does not return until the dialog has closed; the
    // entries are made from inside this handler. The returned object is kept in a variable so that
    // it lasts until then.
    const auto answer = testsupport::OnModal<TAddGroupForm>([&](TAddGroupForm& d) {
        EXPECT_EQ(d.windowTitle(), "Add Macro Group");
        labels = LabelTexts(&d);
        EXPECT_EQ(module->GroupsTable->State(), DataSetState::Insert);
        Shot(&d, "add-macro-group.png");
        Type(d.GroupNameDBEdit, "Engraving");
        d.OkBtn->click();
    });
    form.NewBtn->click();
    // Also proves that the handler ran: without it the list would still be empty.
    EXPECT_EQ(labels, QStringList{"&New group name:"});
    EXPECT_EQ(StoredRows("Groups", "Name='Engraving'"), 1);
    Table& groups = *module->GroupsTable;
    ASSERT_TRUE(groups.Locate("Name", std::string("Engraving")));
    // Only the name was typed, so the ID and the Procedure value are filled in for the new group.
    EXPECT_EQ(groups.FieldByName("ID").AsInteger(), 7);
    EXPECT_EQ(groups.FieldByName("Procedure").AsInteger(), 0);
    // The registration goes on where it was, and may use the new group.
    EXPECT_EQ(module->MacrosTable->State(), DataSetState::Insert);
    EXPECT_EQ(form.NumberDBEdit->text(), "300");
    // Seven groups before, eight now: the open list has to take up the new one without the form
    // being opened again.
    ASSERT_EQ(form.GroupDBLookupListBox->count(), 8);
    ChooseGroup(form, "Engraving");
    form.OkBtn->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(StoredRows("Macros", "Number=300 and GroupNo=7"), 1);
}

TEST_F(MacroRegistration, AnEmptyGroupNameKeepsAddGroupOpenAndCancelStoresNothing)
{
    const int before = StoredRows("Groups");
    testsupport::MessageScript script;
    // Shown directly instead of through the registration form, so it does not block and the test
    // can work on it step by step.
    TAddGroupForm dialog(nullptr, *module);
    dialog.show();
    Settle();
    dialog.OkBtn->click();
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"Field 'Name' must have a value."});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(module->GroupsTable->State(), DataSetState::Insert);
    // With a valid name typed, the unchanged row count shows that Cancel drops the record and that
    // it was not merely refused.
    Type(dialog.GroupNameDBEdit, "Not kept");
    dialog.CancelBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(module->GroupsTable->State(), DataSetState::Browse);
    EXPECT_EQ(StoredRows("Groups"), before);
}

TEST_F(MacroRegistration, LoadPictureAsksInTheRememberedFolder)
{
    fs::create_directories(dir.Path() / "pics");
    // The file holds PNG data under a .bmp name, so the picture must be recognised by its content,
    // not by its extension.
    const std::string bitmap = dir.Write("pics/a.bmp", PngBytes(8, 8, Qt::red));
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    const std::string metafile = dir.Write("pics/b.wmf", std::string("\xd7\xcd\xc6\x9a\0\0", 6) + "not a picture");
    // Two answers for three clicks: with none left, the third dialog counts as cancelled.
    testsupport::FileDialogScript dialogs({{bitmap}, {metafile}});
    testsupport::MessageScript script;
    TMacroRegForm form(nullptr, *module, host);
    form.show();
    Settle();
    form.LoadBtn->click();
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    const platform::FileDialogRequest& first = dialogs.Requests()[0];
    EXPECT_EQ(first.title, "Load Picture");
    EXPECT_EQ(first.defaultExt, "BMP");
    EXPECT_EQ(first.filter, "Bitmap File (*.BMP)|*.BMP|Windows MetaFile (*.WMF)|*.WMF|All Files (*.*)|*.*");
    EXPECT_FALSE(first.save);
    // Nothing has been remembered in the fresh registry yet, so the first dialog gets no folder.
    EXPECT_EQ(first.initialDir, "");
    // The chosen folder, with its closing separator.
    platform::Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(std::string("\\") + platform::kBaseKey + "\\Folders"));
    // The folder is stored under the dialog's title, and the second dialog below has to open in
    // it.
    EXPECT_EQ(reg.ReadString("Load Picture"), (dir.Path() / "pics").string() + "/");
    reg.CloseKey();
    const QImage shown = form.PreviewDBImage->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(8, 8));

    // A picture this program cannot show is refused; the one loaded stays.
    form.LoadBtn->click();
    ASSERT_EQ(dialogs.Requests().size(), 2u);
    EXPECT_EQ(dialogs.Requests()[1].initialDir, (dir.Path() / "pics").string() + "/");
    ASSERT_EQ(script.Texts().size(), 1u);
    // The message names the file, so the user can tell which picture was refused.
    EXPECT_NE(script.Texts().front().find("b.wmf is not a picture"), std::string::npos);
    const machdata::Blob bytes = module->MacrosTableSmallPicture->AsBlob();
    // The blob is still the first file's content, unchanged by the refused one.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), testsupport::TempDir::Read(bitmap));

    // A cancelled dialog changes nothing.
    form.LoadBtn->click();
    // Compared with the blob read before the click, so a cancelled dialog must neither clear nor
    // replace it.
    EXPECT_EQ(module->MacrosTableSmallPicture->AsBlob(), bytes);
}

// --- Browse Macro Library ---------------------------------------------------------

TEST_F(MacroBrowsing, ShowsTheLibraryBesideTheWork)
{
    TBrowseMacroForm form(nullptr, *module, host);
    form.show();
    Settle();
    EXPECT_EQ(form.windowTitle(), "Browse Macro Library");
    // The window must leave the rest of the program usable while staying above it.
    EXPECT_FALSE(form.isModal());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    const QStringList labels = LabelTexts(&form);
    for (const char* text : {"Macro-Program &groups:", "&Macro-Programs:", "Macro preview:",
                             "&Parameters &description:"})
        EXPECT_TRUE(labels.contains(text)) << text;
    QStringList titles;
    // The other tests write into cells by these positions: 0 is the number, 1 the name and 2 the
    // group.
    for (int c = 0; c < 3; ++c) titles << form.MacrosDBGrid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"O", "Name", "Group"}));
    EXPECT_EQ(form.GroupsDBGrid->model()->rowCount(), 7);
    EXPECT_EQ(form.MacrosDBGrid->model()->rowCount(), module->MacrosTable->RecordCount());
    EXPECT_EQ(form.GroupsDBNavigator->ButtonOf(DBNavigator::Prior)->toolTip(), "Move to previous group");
    EXPECT_EQ(form.GroupsDBNavigator->ButtonOf(DBNavigator::Refresh)->toolTip(), "Refresh group list");
    EXPECT_EQ(form.MacrosDBNavigator->ButtonOf(DBNavigator::Insert)->toolTip(), "Add a new macro-program");
    EXPECT_EQ(form.MacrosDBNavigator->ButtonOf(DBNavigator::Cancel)->toolTip(), "Discard changes");
    EXPECT_EQ(form.OkBtn->text(), "Close");
    EXPECT_EQ(form.TextBtn->text(), "&View Source");
    EXPECT_EQ(form.CutBtn->text(), "C&ut");
    EXPECT_TRUE(form.HelpBtn->isEnabled());
    for (QPushButton* b : {form.OkBtn, form.HelpBtn, form.CutBtn, form.CopyBtn, form.PasteBtn, form.TextBtn})
        EXPECT_EQ(b->height(), platform::kDialogButtonHeight - 2) << b->text().toStdString();
    // The first macro-program's description is shown.
    EXPECT_EQ(form.DescriptionDBMemo->toPlainText().toStdString(), module->MacrosTableDescription->AsString());
    Shot(&form, "browse-macro-library.png");
    form.OkBtn->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MacroBrowsing, StandardRowsAreRefusedWithTheLibrarysMessages)
{
    TBrowseMacroForm form(nullptr, *module, host);
    form.show();
    Settle();
    // Both cursors are placed on standard rows first, since the buttons act on the current row of
    // their table.
    ASSERT_TRUE(module->MacrosTable->Locate("Number", std::int64_t{9100}));
    ASSERT_TRUE(module->GroupsTable->Locate("ID", std::int64_t{3}));
    const std::string description = module->MacrosTableDescription->AsString();
    // A null expected text means that the action must pass without any message.
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* expected;
    };
    // The cases share one form, so each must leave both tables in Browse on the same rows for the
    // next one to start from; the loop checks this after every action.
    const Case cases[] = {
        {"edit macro", [&] { form.MacrosDBNavigator->ButtonOf(DBNavigator::Edit)->click(); }, kStandardMacro},
        {"delete macro", [&] { form.MacrosDBNavigator->ButtonOf(DBNavigator::Delete)->click(); }, kStandardMacro},
        {"cut picture", [&] { form.CutBtn->click(); }, nullptr},   // no picture: nothing to cut
        {"paste picture",
         [&] {
             // The clipboard needs an image of its own, so that the paste is refused because of
             // the row and not for lack of a picture.
             QImage image(4, 4, QImage::Format_RGB32);
             image.fill(Qt::green);
             QApplication::clipboard()->setImage(image);
             form.PasteBtn->click();
         },
         kStandardMacro},
        {"type description", [&] { form.DescriptionDBMemo->insertPlainText("x"); }, kStandardMacro},
        {"edit name cell",
         [&] {
             auto* model = form.MacrosDBGrid->model();
             // RecNo counts from 1 and the model's rows from 0: record 5 is shown in row 4.
             model->setData(model->index(module->MacrosTable->RecNo() - 1, 1), "Renamed", Qt::EditRole);
         },
         kStandardMacro},
        {"edit group", [&] { form.GroupsDBNavigator->ButtonOf(DBNavigator::Edit)->click(); }, kStandardGroup},
        {"delete group", [&] { form.GroupsDBNavigator->ButtonOf(DBNavigator::Delete)->click(); }, kStandardGroup},
    };
    const int macros = StoredRows("Macros"), groups = StoredRows("Groups");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One OK is ready for the delete confirmation; the cases that ask nothing leave it unused.
        testsupport::MessageScript script({platform::IDOK});   // deletes are confirmed
        c.act();
        Settle();
        std::vector<std::string> texts = script.Texts();
        // The delete cases first ask and then refuse. Dropping the question leaves the refusal
        // alone, so all cases can be compared the same way; the test for empty covers the cut,
        // which shows nothing.
        if (!texts.empty() && texts.front() == "Delete record?") texts.erase(texts.begin());
        EXPECT_EQ(texts, c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
        for (const auto& r : script.Requests())
            if (r.text != "Delete record?") {
                EXPECT_EQ(r.caption, "Macro-Program Database");
            }
        EXPECT_EQ(module->MacrosTable->State(), DataSetState::Browse);
        EXPECT_EQ(module->GroupsTable->State(), DataSetState::Browse);
        EXPECT_EQ(module->MacrosTableNumber->AsInteger(), 9100);
        // Text typed into the memo must be gone again after the refusal, not just kept out of the
        // library.
        EXPECT_EQ(form.DescriptionDBMemo->toPlainText().toStdString(), description);
    }
    EXPECT_EQ(StoredRows("Macros"), macros);
    EXPECT_EQ(StoredRows("Groups"), groups);
    // The row counts would not notice a renamed row, so the names are checked as well.
    EXPECT_EQ(StoredRows("Groups", "ID=3 and Name='Face Milling'"), 1);
    EXPECT_EQ(StoredRows("Macros", "Number=9100 and Name='Face milling, one way'"), 1);
}

TEST_F(MacroBrowsing, ANewMacroProgramIsTypedIntoTheGridAndSaved)
{
    TBrowseMacroForm form(nullptr, *module, host);
    form.show();
    Settle();
    form.MacrosDBNavigator->ButtonOf(DBNavigator::Insert)->click();
    ASSERT_EQ(module->MacrosTable->State(), DataSetState::Insert);
    EXPECT_FALSE(form.MacrosDBNavigator->ButtonOf(DBNavigator::Next)->isEnabled());
    EXPECT_TRUE(form.MacrosDBNavigator->ButtonOf(DBNavigator::Post)->isEnabled());
    auto* model = form.MacrosDBGrid->model();
    // The new record is not stored yet, so its place in the grid is asked for directly instead of
    // being worked out from RecNo.
    const int row = module->MacrosTable->DisplayRow();
    EXPECT_TRUE(model->flags(model->index(row, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->setData(model->index(row, 0), "305", Qt::EditRole));
    EXPECT_TRUE(model->setData(model->index(row, 1), "Chamfer edge", Qt::EditRole));
    // The cell takes the group's name, but the record stores its number: the row below is found
    // with GroupNo=5.
    EXPECT_TRUE(model->setData(model->index(row, 2), "Contours and Slots", Qt::EditRole));
    // The memo and the grid cells write to the same pending record, so one Post stores them
    // together.
    form.DescriptionDBMemo->setPlainText("C - Chamfer size");
    form.MacrosDBNavigator->ButtonOf(DBNavigator::Post)->click();
    EXPECT_EQ(module->MacrosTable->State(), DataSetState::Browse);
    // ProcedureID was not typed; a record added here gets -1 just like one from the registration
    // dialog.
    EXPECT_EQ(StoredRows("Macros", "Number=305 and GroupNo=5 and ProcedureID=-1"), 1);
    EXPECT_EQ(module->MacrosTableDescription->AsString(), "C - Chamfer size");

    // A user macro-program may be edited and deleted.
    testsupport::MessageScript script({platform::IDOK});
    // Writing to a cell of a stored row starts the edit by itself; the Edit button is not needed.
    EXPECT_TRUE(model->setData(model->index(module->MacrosTable->RecNo() - 1, 1), "Chamfer", Qt::EditRole));
    form.MacrosDBNavigator->ButtonOf(DBNavigator::Post)->click();
    EXPECT_EQ(StoredRows("Macros", "Number=305 and Name='Chamfer'"), 1);
    form.MacrosDBNavigator->ButtonOf(DBNavigator::Delete)->click();
    // The confirmation is the only message, as a user row is not refused.
    EXPECT_EQ(script.Texts(), std::vector<std::string>{"Delete record?"});
    EXPECT_EQ(StoredRows("Macros", "Number=305"), 0);
}

TEST_F(MacroBrowsing, ANumberInUseTypedIntoTheGridIsAskedAbout)
{
    // 120 is the number fought over; 43 is the row that will be given that number.
    StoreUserMacro(3, 120, "Drill here");
    StoreUserMacro(6, 43, "Probe");
    TBrowseMacroForm form(nullptr, *module, host);
    form.show();
    Settle();
    auto* model = form.MacrosDBGrid->model();
    struct Case {
        const char* what;
        std::function<void()> type;   // gives a record the number 120
        int answer;
        std::vector<std::string> stored;   // names numbered 120 afterwards
    };
    // The two declined cases come first because they must leave both rows as they were. The agreed
    // one removes "Drill here" and so can only come last.
    const Case cases[] = {
        {"new row, No",
         [&] {
             form.MacrosDBNavigator->ButtonOf(DBNavigator::Insert)->click();
             const int row = module->MacrosTable->DisplayRow();
             model->setData(model->index(row, 0), "120", Qt::EditRole);
             model->setData(model->index(row, 1), "Other", Qt::EditRole);
         },
         platform::IDNO, {"Drill here"}},
        {"number of a stored row changed, No",
         [&] {
             ASSERT_TRUE(module->MacrosTable->Locate("Number", std::int64_t{43}));
             model->setData(model->index(module->MacrosTable->RecNo() - 1, 0), "120", Qt::EditRole);
         },
         platform::IDNO, {"Drill here"}},
        {"number of a stored row changed, Yes",
         [&] {
             ASSERT_TRUE(module->MacrosTable->Locate("Number", std::int64_t{43}));
             model->setData(model->index(module->MacrosTable->RecNo() - 1, 0), "120", Qt::EditRole);
         },
         platform::IDYES, {"Probe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int rows = StoredRows("Macros");
        c.type();
        // Set up after the typing, as the question belongs to Post and not to the change of the
        // cell.
        testsupport::MessageScript script({c.answer});
        form.MacrosDBNavigator->ButtonOf(DBNavigator::Post)->click();
        Settle();
        EXPECT_EQ(script.Texts(), std::vector<std::string>{NumberInUse(120, "Drill here")});
        std::vector<std::string> names;
        Table stored(module->MacrosTable->GetDatabase(), module->MacrosTable->Def());
        stored.SetFilter("Number=120");
        stored.SetFiltered(true);
        stored.Open();
        for (stored.First(); !stored.Eof(); stored.Next()) names.push_back(stored.FieldByName("Name").AsString());
        EXPECT_EQ(names, c.stored);
        if (c.answer == platform::IDNO) {
            // The typed record waits for another number; nothing was stored.
            EXPECT_NE(module->MacrosTable->State(), DataSetState::Browse);
            EXPECT_EQ(module->MacrosTableNumber->AsInteger(), 120);
            EXPECT_EQ(StoredRows("Macros"), rows);
            // Drops the declined record, so that the next case finds the table in Browse with 43
            // still at its old number.
            form.MacrosDBNavigator->ButtonOf(DBNavigator::Cancel)->click();
        } else {
            EXPECT_EQ(module->MacrosTable->State(), DataSetState::Browse);
            // One row fewer: "Probe" has moved from 43 to 120, and the row that held 120 is gone.
            EXPECT_EQ(StoredRows("Macros"), rows - 1);
        }
    }
    // A record that keeps its number is not asked about.
    testsupport::MessageScript script;
    ASSERT_TRUE(module->MacrosTable->Locate("Number", std::int64_t{120}));
    // Only the name changes here. The row's own number must not count as one already in use.
    model->setData(model->index(module->MacrosTable->RecNo() - 1, 1), "Probe again", Qt::EditRole);
    form.MacrosDBNavigator->ButtonOf(DBNavigator::Post)->click();
    EXPECT_TRUE(script.Texts().empty());
    EXPECT_EQ(StoredRows("Macros", "Number=120 and Name='Probe again'"), 1);
}

TEST_F(MacroBrowsing, ARenumberedMacroProgramTakesItsSourceAlong)
{
    StoreUserMacro(6, 100, "Newbie");
    StoreUserMacro(6, 200, "Bar");
    // The two files differ in content, so the checks can tell which source ended up under which
    // name.
    dir.Write("Macros/Sources/O100.Mac", "newbie code");
    dir.Write("Macros/Sources/O200.Mac", "bar code");
    TBrowseMacroForm form(nullptr, *module, host);
    form.show();
    Settle();
    auto* model = form.MacrosDBGrid->model();
    ASSERT_TRUE(module->MacrosTable->Locate("Number", std::int64_t{200}));
    // Changes Bar's number from 200 to 100, which Newbie holds, so that Post has to deal with a
    // row and a file already there.
    ASSERT_TRUE(model->setData(model->index(module->MacrosTable->RecNo() - 1, 0), "100", Qt::EditRole));
    testsupport::MessageScript script({platform::IDYES});
    form.MacrosDBNavigator->ButtonOf(DBNavigator::Post)->click();
    Settle();
    EXPECT_EQ(script.Texts(), std::vector<std::string>{NumberInUse(100, "Newbie")});
    ASSERT_EQ(module->MacrosTable->State(), DataSetState::Browse);
    EXPECT_EQ(StoredRows("Macros", "Number=100 and Name='Bar'"), 1);
    // One row for both numbers together: Newbie's is gone and Bar's has not been doubled.
    EXPECT_EQ(StoredRows("Macros", "Number=100 or Number=200"), 1);
    // A call of 100 runs Bar's code; Newbie's is kept beside it.
    EXPECT_EQ(testsupport::TempDir::Read(Source(100)), "bar code");
    EXPECT_FALSE(fs::exists(Source(200)));
    EXPECT_EQ(testsupport::TempDir::Read((dir.Path() / "Macros/Sources/O100.~Ma").string()), "newbie code");
    // The row's source is the one shown.
    form.TextBtn->click();
    // The path follows the new number, so the source shown is the one that was moved.
    EXPECT_EQ(host.viewed, std::vector<std::string>{Source(100)});
}

TEST_F(MacroBrowsing, TypingIntoACellEditsTheRecord)
{
    StoreUserMacro(6, 43, "Probe");
    TBrowseMacroForm form(nullptr, *module, host);
    form.show();
    Settle();
    ASSERT_TRUE(module->MacrosTable->Locate("Number", std::int64_t{43}));
    Settle();
    machdata::DBGrid* grid = form.MacrosDBGrid;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(module->MacrosTable->RecNo() - 1, 1));
    // Opens the cell's editor by keyboard. The focus widget then has to be that editor; the check
    // below keeps the typing from going to the grid itself.
    Key(grid, Qt::Key_F2);
    QWidget* editor = form.focusWidget();
    ASSERT_NE(editor, grid);
    Type(editor, "Probe twice");
    Key(editor, Qt::Key_Return);

    Settle();
    // Return closes the cell's editor but does not post: the record stays in Edit until the
    // navigator's Post.
    EXPECT_EQ(module->MacrosTable->State(), DataSetState::Edit);
    form.MacrosDBNavigator->ButtonOf(DBNavigator::Post)->click();
    EXPECT_EQ(StoredRows("Macros", "Number=43 and Name='Probe twice'"), 1);
}

TEST_F(MacroBrowsing, ViewSourceAsksForTheCurrentMacroProgramsFile)
{
    TBrowseMacroForm form(nullptr, *module, host);
    form.show();
    Settle();
    ASSERT_TRUE(module->MacrosTable->Locate("Number", std::int64_t{9101}));
    form.TextBtn->click();
    // No such file exists in this test's folder; the window only passes on the path and leaves the
    // opening to the host.
    EXPECT_EQ(host.viewed, std::vector<std::string>{Source(9101)});
}

TEST_F(MacroBrowsing, ThePictureGoesThroughTheClipboard)
{
    StoreUserMacro(6, 42, "Probe");
    TBrowseMacroForm form(nullptr, *module, host);
    form.show();
    Settle();
    ASSERT_TRUE(module->MacrosTable->Locate("Number", std::int64_t{42}));
    EXPECT_FALSE(form.PreviewDBImage->HasPicture());
    QImage image(12, 10, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QApplication::clipboard()->setImage(image);
    form.PasteBtn->click();
    // Pasting puts the record into Edit by itself, and the picture is shown before it is posted.
    EXPECT_EQ(module->MacrosTable->State(), DataSetState::Edit);
    EXPECT_EQ(form.PreviewDBImage->pixmap().size(), QSize(12, 10));
    form.MacrosDBNavigator->ButtonOf(DBNavigator::Post)->click();
    EXPECT_EQ(StoredRows("Macros", "Number=42"), 1);
    EXPECT_FALSE(module->MacrosTableSmallPicture->AsBlob().empty());

    // Emptied before the copy and again before the cut, so that each image found can only come
    // from the button just pressed.
    QApplication::clipboard()->clear();
    form.CopyBtn->click();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(12, 10));
    QApplication::clipboard()->clear();
    form.CutBtn->click();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(12, 10));
    EXPECT_FALSE(form.PreviewDBImage->HasPicture());
    // The cut has already emptied the picture on show; Post makes the empty field part of the
    // stored row.
    form.MacrosDBNavigator->ButtonOf(DBNavigator::Post)->click();
    EXPECT_TRUE(module->MacrosTableSmallPicture->AsBlob().empty());
}

TEST_F(MacroBrowsing, ShowsThePictureOfEveryMacroProgram)
{
    // The library as the program builds it beside an installation.
    module.reset();
    // A folder of its own keeps this larger library apart from the small copy made in SetUp; the
    // module is opened anew on it.
    const fs::path installed = dir.Path() / "installed";
    testsupport::CopyLibrarySources(installed);
    module = std::make_unique<TMacrosDataModule>(nullptr, installed.string());
    TBrowseMacroForm form(nullptr, *module, host);
    form.show();
    Settle();
    Table& macros = *module->MacrosTable;
    const int rows = form.MacrosDBGrid->model()->rowCount();
    EXPECT_EQ(rows, macros.RecordCount());
    // A lower limit and not an exact count, so the library may grow. It also keeps the loop from
    // passing on an empty grid.
    EXPECT_GE(rows, 36);
    for (int row = 0; row < rows; ++row) {
        // Moves by way of the grid, as a click would. The table's cursor must follow, since the
        // number and the picture below are read from the current record.
        form.MacrosDBGrid->setCurrentIndex(form.MacrosDBGrid->model()->index(row, 0));
        Settle();
        SCOPED_TRACE(module->MacrosTableNumber->AsInteger());
        const machdata::Blob bytes = module->MacrosTableSmallPicture->AsBlob();
        // Both sides are brought to the same format, so the comparison is about pixels and not
        // about how the PNG or the screen stores them.
        const QImage stored = QImage::fromData(bytes.data(), int(bytes.size())).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(stored.isNull());
        ASSERT_TRUE(form.PreviewDBImage->HasPicture());
        // Shown whole, at its own size.
        EXPECT_EQ(form.PreviewDBImage->pixmap().toImage().convertToFormat(QImage::Format_RGB32), stored);
        EXPECT_TRUE(testsupport::HoldsWholePicture(*form.PreviewDBImage));
        const QImage drawn = testsupport::ShownPicture(form, *form.PreviewDBImage);
        // An empty box would hardly show more than a background and a frame; three colours or more
        // mean that something was really drawn.
        EXPECT_GE(testsupport::CountColours(drawn, drawn.rect()), 3);
        if (module->MacrosTableNumber->AsInteger() == 9103) Shot(&form, "browse-macro-library-picture.png");
    }
    form.OkBtn->click();
}

TEST_F(MacroBrowsing, AfterScrollHandlersComeBackWhenTheLastWindowCloses)
{
    int scrolled[3] = {0, 0, 0};
    Table* tables[] = {module->GroupsTable.get(), module->MacrosTable.get(), module->GroupMacrosTable.get()};
    // Set before the windows open, since these are the handlers that must be switched off and
    // later given back. The index is captured by value because it changes with the loop.
    for (int i = 0; i < 3; ++i) tables[i]->AfterScroll = [&scrolled, i](Table&) { ++scrolled[i]; };
    const auto moveAll = [&] {
        // Going to the last row and back moves the cursor wherever it stood before, provided the
        // table has more than one row.
        for (Table* t : tables) {
            t->Last();
            t->First();
        }
    };

    auto first = std::make_unique<TBrowseMacroForm>(nullptr, *module, host);
    auto second = std::make_unique<TBrowseMacroForm>(nullptr, *module, host);
    first->show();
    second->show();
    Settle();
    // Creating and showing the windows may already have moved the cursors; only the moves from
    // here on are to be counted.
    for (int& n : scrolled) n = 0;
    moveAll();
    EXPECT_EQ(scrolled[0] + scrolled[1] + scrolled[2], 0);
    // Closed in the order they opened: the later window still needs them off.
    first->close();
    // The second window is still open, so closing the first must not bring the handlers back yet.
    moveAll();
    EXPECT_EQ(scrolled[0] + scrolled[1] + scrolled[2], 0);
    second->close();
    moveAll();
    // With the last window closed, all three tables must report their moves again, each to its own
    // handler.
    for (int n : scrolled) EXPECT_GT(n, 0);
    // Shown again, the window pauses them again.
    first->show();
    // The same window object is used again, so the pausing has to go with showing and closing it,
    // not with its creation.
    for (int& n : scrolled) n = 0;
    moveAll();
    EXPECT_EQ(scrolled[0] + scrolled[1] + scrolled[2], 0);
    first->close();
    moveAll();
    // After the second round the original handlers must still be the ones given back, not empty
    // ones saved during the pause.
    for (int n : scrolled) EXPECT_GT(n, 0);
}
