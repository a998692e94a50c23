// The shell's commands without a drawing: recent files, the program text
// commands through their keys, the language definition file command,
// outside programs and help, and what a first run stores.
#include "langdef/LangDefFile.h"
#include "langdef/LangDefFileForm.h"
#include "platform/Registry.h"
#include "platform/StringTable.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "shell/RecentFiles.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Waits.h"

#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

using shell::ActionId;
using testsupport::MessageScript;

namespace {

// Main, ActiveProgram, Activate and Keys reach through workbench_, so a test must call Start
// before using them. Program only writes a file into the test's folder, which lets a test prepare
// files first and hand them to Start as the command line.
class ShellCommandsTest : public WorkbenchTest {
protected:
    TMainForm& Main() { return workbench_->Main(); }
    // The recent-file items of a File menu as shown when it opens.
    static QStringList Shown(QMenu* menu, const std::vector<QAction*>& items)
    {
        // Emitting the signal by hand runs whatever is connected to it, as opening the menu would,
        // without putting a popup on the screen that something must then close. The items are read
        // only after that.
        emit menu->aboutToShow();
        QStringList shown;
        for (QAction* item : items)
            if (item->isVisible()) shown << item->text();
        return shown;
    }
    // Relies on File being the first entry of Menus in both menu sets.
    QMenu* FileMenu(const TMainMenu& menu) { return menu.Menus.front(); }
    std::string Program(const std::string& name, const std::string& text = "G0 X0\r\n")
    {
        return dir_.Write(name, text);
    }
    TEditForm* ActiveProgram() { return Main().ActiveProgram(); }
    // The index counts in the order of subWindowList, which by default is the order of creation,
    // so 0 is the first file given to Start. An index out of range gives a null window, and then
    // no window is active.
    void Activate(int index)
    {
        Main().MdiArea->setActiveSubWindow(Main().MdiArea->subWindowList().value(index));
        Settle();
    }
    void Keys(QKeySequence keys)
    {
        // The keys go to the widget inside the current subwindow, not to the main window, so a
        // subwindow must be current when this is called.
        QTest::keySequence(Main().MdiArea->currentSubWindow()->widget(), keys);
        Settle();
    }
};

} // namespace

TEST_F(ShellCommandsTest, RecentFilesNewestFirstInBothMenus)
{
    TMainForm& main = Start();
    // First run: nothing listed, no separator.
    EXPECT_TRUE(Shown(FileMenu(main.DrawingMenu), main.DrawingMruItems).isEmpty());
    EXPECT_FALSE(main.MRUSeparator->isVisible());

    // Six files for a list of five places: A.gcd, opened first, has to drop off. That leaves F, E,
    // D, C, B, so files[5] is numbered 1 and files[1] is numbered 5.
    std::vector<std::string> files;
    for (const char* name : {"A.gcd", "B.gcd", "C.gcd", "D.gcd", "E.gcd", "F.gcd"}) {
        files.push_back(Program(name));
        ASSERT_TRUE(main.OpenFile(files.back()));
    }
    const auto item = [&](int n, const std::string& file) { return QString("&%1 %2").arg(n).arg(file.c_str()); };
    const QStringList newestFirst = {item(1, files[5]), item(2, files[4]), item(3, files[3]), item(4, files[2]),
                                     item(5, files[1])};
    EXPECT_EQ(Shown(FileMenu(main.DrawingMenu), main.DrawingMruItems), newestFirst);
    EXPECT_EQ(Shown(FileMenu(main.ProgramMenu), main.ProgramMruItems), newestFirst);
    EXPECT_TRUE(main.MRUSeparator->isVisible());
    EXPECT_TRUE(main.MRUSeparator1->isVisible());
    // The items sit before Exit, after the separator.
    const auto actions = FileMenu(main.DrawingMenu)->actions();
    EXPECT_EQ(actions.indexOf(main.MRUSeparator) + 1, actions.indexOf(main.Action(ActionId::ExitAction)));

    // B again moves up, no duplicate; another letter case is another file.
    ASSERT_TRUE(main.OpenFile(files[1]));
    // B was in the last place, so the list goes from F, E, D, C, B to B, F, E, D, C. F in second
    // place shows that the others moved down one.
    EXPECT_EQ(main.MruList->GetFile(0), files[1]);
    EXPECT_EQ(main.MruList->GetFile(1), files[5]);
    const std::string upper = dir_.File("UPPER.GCD"), lower = dir_.File("upper.gcd");
    Program("UPPER.GCD");
    Program("upper.gcd");
    ASSERT_TRUE(main.OpenFile(upper) && main.OpenFile(lower));
    EXPECT_EQ(main.MruList->GetFile(0), lower);
    EXPECT_EQ(main.MruList->GetFile(1), upper);

    // The third entry's file is gone: message 920, four entries remain.
    // (Its window closed first: a file open in a window is shown there.)
    const std::string third = main.MruList->GetFile(2);
    main.MdiArea->closeAllSubWindows();
    Settle();
    ASSERT_TRUE(main.MdiArea->subWindowList().isEmpty());
    std::filesystem::remove(third);
    MessageScript messages;
    // Item index 2 carries the number 3. Choosing it must drop B from the list, which leaves
    // upper.gcd, UPPER.GCD, F, E: four shown items and an empty name at index 4.
    main.DrawingMruItems[2]->trigger();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{platform::LoadStr(920)});
    EXPECT_EQ(Shown(FileMenu(main.DrawingMenu), main.DrawingMruItems).size(), 4);
    EXPECT_TRUE(main.MRUSeparator->isVisible());
    EXPECT_EQ(main.MruList->GetFile(4), "");
}

// The working directory is changed only while Start runs and is put back before the checks, so the
// full names must have been worked out during the start, not when the list is read.
TEST_F(ShellCommandsTest, CommandLineFilesBecomeAbsoluteRecentFiles)
{
    const std::string first = Program("one.gcd"), second = Program("two.gcd");
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir_.Path().string()));
    // Must exist before Start, because the message about missing.gcd comes up while the command
    // line is being opened.
    MessageScript messages;
    Start({"one.gcd", "missing.gcd", "two.gcd"});
    QDir::setCurrent(before);
    // Relative names are remembered as the files they named.
    EXPECT_EQ(Main().MruList->GetFile(0), second);
    EXPECT_EQ(Main().MruList->GetFile(1), first);
    // missing.gcd leaves no entry, and it does not stop two.gcd after it from being opened.
    EXPECT_EQ(Main().MruList->GetFile(2), "");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Requested file is not found at specified location."});
}

TEST_F(ShellCommandsTest, FirstRunWithOneProgramStoresItsSettingsQuietly)
{
    const std::string log = dir_.File("messages.log");
    ::setenv("TORVANE_MESSAGE_LOG", log.c_str(), 1);
    const std::string program = Program("only.gcd");
    Start({QString::fromStdString(program)});
    // The settings are read back from the stored file, so the window has to be closed and the
    // workbench gone first.
    Finish();
    ::unsetenv("TORVANE_MESSAGE_LOG");
    // The numbers themselves do not matter here; the checks are that each value can be read after
    // a first run.
    EXPECT_NO_THROW(ReadInt("Windows\\Main Window", "Width"));
    EXPECT_NO_THROW(ReadInt("Translate Options", "HighlighSelection"));
    EXPECT_NO_THROW(ReadInt("Drawing Colors\\0", "Color"));
    EXPECT_EQ(ReadText("MRU", "MRU1"), program);
    EXPECT_EQ(ReadText("MRU", "MRU2"), "");
    // No log file and an empty one both count as quiet; file_size is asked only when the file
    // exists, since it throws otherwise.
    EXPECT_FALSE(std::filesystem::exists(log) && std::filesystem::file_size(log) > 0);
}

TEST_F(ShellCommandsTest, TextCommandsThroughTheirKeys)
{
    const std::string a = Program("a.gcd", "G0 X1\r\nG1 Y2\r\n"), b = Program("b.gcd", "M30\r\n");
    TMainForm& main = Start({QString::fromStdString(a), QString::fromStdString(b)});
    // Shortcuts are delivered only in the active window, so the test waits for that before it
    // sends any key.
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(testsupport::WaitActive(main));
    Activate(0);
    // Stays bound to the first program's text. The second program's model is fetched separately
    // after Activate(1), since ActiveProgram then gives another window.
    auto& model = ActiveProgram()->Editor->Model();
    Keys(QKeySequence("Ctrl+A"));
    Keys(QKeySequence("Ctrl+C"));
    Keys(QKeySequence("Ctrl+X"));
    Keys(QKeySequence("Ctrl+S"));
    // The cut emptied the text before the save, so the file on disk is empty. The undo that
    // follows must still bring the text back, which shows that saving does not throw the undo
    // steps away.
    EXPECT_EQ(testsupport::TempDir::Read(a), "");
    Keys(QKeySequence("Ctrl+Z"));
    EXPECT_EQ(model.LineText(0), "G0 X1");

    Activate(1);
    // Undoing the cut must leave the clipboard alone: the two lines taken from a.gcd are pasted
    // into b.gcd.
    Keys(QKeySequence("Ctrl+V"));
    auto& other = ActiveProgram()->Editor->Model();
    EXPECT_EQ(other.LineText(0), "G0 X1");
    EXPECT_EQ(other.LineText(1), "G1 Y2");
}

TEST_F(ShellCommandsTest, LanguageDefinitionFileCommand)
{
    const std::string ldf = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";
    // An empty history, so that the definition checked below comes from the dialog and not from an
    // earlier choice.
    Put("LDF History", [](platform::Registry& r) { r.WriteInteger("Count", 0); });
    const std::string program = Program("p.gcd");
    TMainForm& main = Start({QString::fromStdString(program)});
    // Alt+P, then A, in both menus.
    for (const TMainMenu* menu : {&main.DrawingMenu, &main.ProgramMenu}) {
        // Found by its title, so the check does not depend on where Options stands; the two menu
        // sets have different numbers of menus.
        QMenu* options = nullptr;
        for (QMenu* m : menu->Menus)
            if (m->title() == "O&ptions") options = m;
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(options->actions().contains(main.Action(ActionId::LangDefFileAction)));
    }
    EXPECT_EQ(main.Action(ActionId::LangDefFileAction)->text(), "L&anguage Definition File...");

    MessageScript messages;
    // Set up before the trigger, because a modal dialog keeps control until it is closed and
    // nothing after the trigger would run to answer it.
    const auto answer = testsupport::OnModal<TLangDefFileForm>([&](TLangDefFileForm& form) {
        form.LDFileComboBox->setEditText(QString::fromStdString(ldf));
        form.OkBtn->click();
    });
    main.Action(ActionId::LangDefFileAction)->trigger();
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(main.LangDefFileName, ldf);
    ASSERT_NE(main.LangDefFile(), nullptr);
    TEditForm* editor = qobject_cast<TEditForm*>(main.MdiArea->subWindowList().value(0)->widget());
    ASSERT_NE(editor, nullptr);
    // The same object, not an equal copy: the editor points at the definition that the main window
    // holds.
    EXPECT_EQ(editor->LangDefFile(), main.LangDefFile());

    // Cancel keeps the definition and still colours the programs with it.
    editor->SetLangDefFile(nullptr);
    const auto answer2 = testsupport::OnModal<TLangDefFileForm>([](TLangDefFileForm& form) { form.CancelBtn->click(); });
    main.Action(ActionId::LangDefFileAction)->trigger();
    EXPECT_EQ(main.LangDefFileName, ldf);
    EXPECT_EQ(editor->LangDefFile(), main.LangDefFile());
}

TEST_F(ShellCommandsTest, ADefinitionThatCannotBeReadChangesNothing)
{
    const std::string good = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";
    const std::string text = testsupport::TempDir::Read(good);
    // The first half of a good file, so it opens and starts like a real definition but ends too
    // early.
    const std::string broken = dir_.Write("cut.ldf", text.substr(0, text.size() / 2));
    // One history entry, stored under the name 0, is what Start loads the definition from. The
    // assertion on LangDefFileName below confirms this before the broken file is tried.
    Put("LDF History", [&](platform::Registry& r) {
        r.WriteInteger("Count", 1);
        r.WriteString("0", good);
    });
    TMainForm& main = Start({QString::fromStdString(Program("p.gcd"))});
    // Kept to compare addresses later: the failed load must leave this very object in place,
    // because the open programs point at it.
    const TLangDefFile* before = main.LangDefFile();
    ASSERT_EQ(main.LangDefFileName, good);
    auto* editor = qobject_cast<TEditForm*>(main.MdiArea->subWindowList().value(0)->widget());
    ASSERT_NE(editor, nullptr);

    // Options > Language Definition File, the cut-short file, OK: its message,
    // and the dialog stays open for another choice; Cancel then.
    MessageScript messages;
    std::vector<bool> openAfterOk;
    const auto answer = testsupport::OnModal<TLangDefFileForm>([&](TLangDefFileForm& form) {
        form.LDFileComboBox->setEditText(QString::fromStdString(broken));
        form.OkBtn->click();
        // Noted between the two clicks, while the dialog still runs; after Cancel it would be
        // hidden in any case. The list having exactly one true entry also shows that the handler
        // ran once.
        openAfterOk.push_back(form.isVisible());
        form.CancelBtn->click();
    });
    main.Action(ActionId::LangDefFileAction)->trigger();
    EXPECT_EQ(openAfterOk, std::vector<bool>{true});
    // Stops the test here if no message came, as the next lines index the first one.
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("File: " + broken), std::string::npos) << messages.Texts()[0];
    EXPECT_EQ(messages.Requests()[0].caption, "LDF Parsing Error");

    // The definition loaded before stays loaded, named and in every program.
    EXPECT_EQ(main.LangDefFile(), before);
    EXPECT_EQ(main.LangDefFileName, good);
    EXPECT_EQ(main.StatusPanels[5]->text(), "IsoMilling.ldf");
    EXPECT_EQ(editor->LangDefFile(), before);
    // An unchanged address alone would not show that the contents survived, so one field filled by
    // the good file is checked as well.
    EXPECT_FALSE(main.LangDefFile()->NumberFormat.empty());
    {
        platform::Registry reg;
        // The broken file must not enter the stored history either, or the next start would find
        // it there.
        EXPECT_EQ(platform::ReadHistory(reg, std::string(platform::kBaseKey) + "\\LDF History"),
                  std::vector<std::string>{good});
    }
    // The translate commands still have a definition: none refuses (there is
    // no drawing to translate, so nothing else happens).
    messages.Clear();
    main.TranslateAllTasksActionExecute();
    EXPECT_TRUE(messages.Texts().empty());

    // A good file chosen afterwards is loaded and heads the list.
    const std::string copy = dir_.Write("copy.ldf", text);
    const auto again = testsupport::OnModal<TLangDefFileForm>([&](TLangDefFileForm& form) {
        form.LDFileComboBox->setEditText(QString::fromStdString(copy));
        form.OkBtn->click();
    });
    main.Action(ActionId::LangDefFileAction)->trigger();
    EXPECT_EQ(main.LangDefFileName, copy);
    EXPECT_EQ(main.StatusPanels[5]->text(), "copy.ldf");
    EXPECT_EQ(editor->LangDefFile(), main.LangDefFile());
    platform::Registry reg;
    EXPECT_EQ(platform::ReadHistory(reg, std::string(platform::kBaseKey) + "\\LDF History"),
              (std::vector<std::string>{copy, good}));
}

TEST_F(ShellCommandsTest, OutsideProgramsAndHelpSayWhenTheyAreMissing)
{
    TMainForm& main = Start();
    // Brings the enabled states up to date first, because triggering a disabled action does
    // nothing.
    main.UpdateCommandState();
    MessageScript messages;
    ASSERT_TRUE(main.Action(ActionId::SetParamsAction)->isEnabled());
    main.Action(ActionId::SetParamsAction)->trigger();
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].text, "Cannot start Torvane Drovet.");
    EXPECT_EQ(messages.Requests()[0].caption, main.AppTitle);
    EXPECT_TRUE(messages.Requests()[0].flags & platform::MB_ICONWARNING);

    // The problem-report page lies beside the help: missing, it is reported
    // as the help is, instead of the command doing nothing.
    for (ActionId help : {ActionId::HelpContentsAction, ActionId::QuickGuideAction, ActionId::OvraHelpAction,
                          ActionId::ProblemReportAction}) {
        // Cleared on each round so that the count of one belongs to this command alone.
        messages.Clear();
        ASSERT_TRUE(main.Action(help)->isEnabled());
        main.Action(help)->trigger();
        ASSERT_EQ(messages.Requests().size(), 1u);
        // A search backwards from position 0 can match only at the start, so this tests the
        // beginning of the message and leaves the rest of its text open.
        EXPECT_EQ(messages.Requests()[0].text.rfind("Help is not installed.", 0), 0u);
    }
}

TEST_F(ShellCommandsTest, ShortcutResetKeepsUntouchedCommandsKeys)
{
    TMainForm& main = Start();
    // Two changed shortcuts with different fates: the reset leaves ExpandViewportAction alone, so
    // its key stays, but it sets ExitAction back to having no key.
    main.Action(ActionId::ExpandViewportAction)->setShortcut(QKeySequence("Ctrl+Alt+E"));
    main.Action(ActionId::ExitAction)->setShortcut(QKeySequence("Ctrl+Q"));
    main.SetDefaultShortcuts();
    EXPECT_EQ(main.Action(ActionId::ExpandViewportAction)->shortcut(), QKeySequence("Ctrl+Alt+E"));
    EXPECT_TRUE(main.Action(ActionId::ExitAction)->shortcut().isEmpty());
    EXPECT_EQ(main.Action(ActionId::NewContourAction)->shortcut(), QKeySequence("F4"));
    EXPECT_EQ(main.Action(ActionId::NewPocketAction)->shortcut(), QKeySequence("Ctrl+F4"));
    EXPECT_EQ(main.Action(ActionId::NewProcedureAction)->shortcut(), QKeySequence("Shift+F4"));
    EXPECT_EQ(main.Action(ActionId::NewCodeBlockAction)->shortcut(), QKeySequence("Ctrl+Shift+F4"));
    EXPECT_EQ(main.Action(ActionId::CutTextAction)->shortcut(), QKeySequence("Ctrl+X"));
    // Shares Ctrl+X with CutTextAction, and the reset must give the key to both.
    EXPECT_EQ(main.Action(ActionId::DeleteEntityAction)->shortcut(), QKeySequence("Ctrl+X"));
}

TEST_F(ShellCommandsTest, EntityInspectorColumnsFollowTheListWidth)
{
    TMainForm& main = Start();
    // The list is never narrower than 120 on screen; the rule itself is what counts.
    main.PropertyList->setMinimumWidth(0);
    main.PropertyList->resize(104, 100);
    // 104 less 4 leaves 100, and 0.4 of that is 40. The second column is wider than the list
    // itself.
    EXPECT_EQ(main.PropertyList->columnWidth(0), 40);
    EXPECT_EQ(main.PropertyList->columnWidth(1), 260);
    // In the panel the columns follow whatever width the layout gives.
    Settle();
    const int w = main.PropertyList->width() - 4;
    // The fraction is cut off, not rounded: a width of 253 gives w = 249, and 99.6 becomes 99.
    EXPECT_EQ(main.PropertyList->columnWidth(0), static_cast<int>(w * 0.4));
}
