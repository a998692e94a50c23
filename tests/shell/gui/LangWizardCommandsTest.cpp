// The language and macro-program wizards reached from the main window: their
// commands in both Tools menus, the check marks following the windows, a new
// definition handed on, and the code block dialog's modal use.
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/ModalDialog.h"
#include "wizards/LangWizardForm.h"
#include "wizards/MacroWizardForm.h"
#include "platform/ParamsGrid.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using shell::ActionId;

namespace {

// The tests below count on the order of codes in this definition: row 0 of the wizard's list
// inserts G00 and row 1 inserts G01.
const std::string Bundled = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";

class LangWizardCommandsTest : public WorkbenchTest {};

// The menu is found by its title with the mnemonic's ampersand, so a renamed menu gives false just
// as a missing command does. The first menu with that title decides, and commands inside its
// submenus are not found.
bool ToolsMenuHolds(const TMainMenu& menu, QAction* command)
{
    for (QMenu* m : menu.Menus)
        if (m->title() == "T&ools") return m->actions().contains(command);
    return false;
}

TEST_F(LangWizardCommandsTest, BothCommandsAreInBothToolsMenusWithTheirKeys)
{
    TMainForm& main = Start();
    QAction* lang = main.Action(ActionId::LangWizardAction);
    QAction* macro = main.Action(ActionId::MacroWizardAction);
    EXPECT_EQ(lang->text(), "&Language Wizard...");
    EXPECT_EQ(macro->text(), "&Macro-Program Wizard...");
    EXPECT_EQ(lang->shortcut(), QKeySequence("Ctrl+1"));
    EXPECT_EQ(macro->shortcut(), QKeySequence("Ctrl+2"));
    for (QAction* command : {lang, macro}) {
        EXPECT_TRUE(command->isEnabled());
        EXPECT_TRUE(command->isCheckable());
        EXPECT_TRUE(ToolsMenuHolds(main.DrawingMenu, command));
        EXPECT_TRUE(ToolsMenuHolds(main.ProgramMenu, command));
    }
    Finish();
}

TEST_F(LangWizardCommandsTest, LanguageWizardInsertsIntoTheProgramAndItsMarkFollows)
{
    TMainForm& main = Start();
    ASSERT_TRUE(main.LoadLangDefFile(Bundled));
    // The wizard inserts into the active program, so one has to be open before the command runs.
    main.NewProgramActionExecute();
    Settle();
    QAction* command = main.Action(ActionId::LangWizardAction);
    command->trigger();
    auto* wizard = qobject_cast<TLangWizardForm*>(main.WizardWindow(TWizardKind::Language));
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(command->isChecked());
    Shot(*wizard, "lang-wizard-open");

    wizard->GCodesListBox->setCurrentRow(1);   // G01
    wizard->GCodesListBoxClick();
    // Column 1 of the grid holds the value: 10 entered in the first row comes out as "X10. "
    // behind the code, decimal point and trailing space included.
    wizard->GCodeParamsGrid->item(0, 1)->setText("10");
    // An insert closes the wizard only when the pin is up. The pin is down by default, so without
    // this step the checks for a cleared mark and a missing window would fail.
    wizard->PinButton->setChecked(false);
    wizard->InsertBtn->click();
    const ProgEdit::TProgramEditModel& program = main.ActiveProgram()->Editor->Model();
    EXPECT_NE(program.AllText().find("G01 X10. "), std::string::npos) << program.AllText();
    EXPECT_FALSE(command->isChecked());
    EXPECT_EQ(main.WizardWindow(TWizardKind::Language), nullptr);

    // Open again, then another definition: the open window lists its codes.
    command->trigger();
    // The earlier pointer belongs to the window that the insert closed, so the new one is looked
    // up again.
    wizard = qobject_cast<TLangWizardForm*>(main.WizardWindow(TWizardKind::Language));
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(main.LoadLangDefFile(std::string(TORVANE_SOURCE_DIR) + "/tests/wizards/data/WizardPaths.ldf"));
    EXPECT_EQ(wizard->GCodesListBox->count(), 5);
    EXPECT_EQ(wizard->GCodesListBox->item(1)->text(), "G07");
    // The command closes it again.
    command->trigger();
    EXPECT_FALSE(command->isChecked());
    // Deferred deletions wait for the event loop, so they are delivered here before the lookup is
    // expected to find no window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.WizardWindow(TWizardKind::Language), nullptr);
    Finish();
}

TEST_F(LangWizardCommandsTest, AnOpenLanguageWizardStoresItsPlacementWhenTheWorkbenchEnds)
{
    TMainForm& main = Start();
    main.Action(ActionId::LangWizardAction)->trigger();
    QWidget* wizard = main.WizardWindow(TWizardKind::Language);
    ASSERT_NE(wizard, nullptr);
    // Two different numbers, so that a swap of Top and Left would show.
    wizard->move(170, 160);
    Finish();
    EXPECT_EQ(ReadInt("Windows\\Language Wizard", "Top"), 160);
    EXPECT_EQ(ReadInt("Windows\\Language Wizard", "Left"), 170);
    EXPECT_EQ(ReadInt("Windows\\Language Wizard", "PinDown"), 1);
}

TEST_F(LangWizardCommandsTest, MacroWizardIsShownAndHiddenAndKeepsItsSettings)
{
    TMainForm& main = Start();
    QAction* command = main.Action(ActionId::MacroWizardAction);
    // This form exists before its command has run, unlike the language wizard, so hiding and
    // showing work on one and the same object.
    ASSERT_NE(MacroWizardForm, nullptr);
    command->trigger();
    EXPECT_TRUE(MacroWizardForm->isVisible());
    EXPECT_TRUE(command->isChecked());
    EXPECT_TRUE(main.MacroWizardVisible);
    Shot(*MacroWizardForm, "macro-wizard-open");
    MacroWizardForm->CancelBtn->click();
    EXPECT_FALSE(MacroWizardForm->isVisible());
    EXPECT_FALSE(command->isChecked());
    EXPECT_FALSE(main.MacroWizardVisible);
    command->trigger();
    EXPECT_TRUE(MacroWizardForm->isVisible());
    command->trigger();
    EXPECT_FALSE(MacroWizardForm->isVisible());
    // The box is set while the window is hidden, and its state must still be stored at the end.
    MacroWizardForm->ModalCheckBox->setChecked(true);
    Finish();
    EXPECT_EQ(ReadInt("Windows\\Macro Wizard", "ModalCall"), 1);
    EXPECT_EQ(ReadInt("Windows\\Macro Wizard", "Top"), 150);
}

TEST_F(LangWizardCommandsTest, CodeBlockDialogOpensTheLanguageWizardModally)
{
    TMainForm& main = Start();
    ASSERT_TRUE(main.LoadLangDefFile(Bundled));
    QPlainTextEdit memo;
    memo.setPlainText("G90");
    // Without this flag the test would pass over the lambda's checks unnoticed if the dialog never
    // opened.
    bool seen = false;
    // Prepared before the call, because a modal dialog holds its caller until it closes; the
    // lambda plays the user inside it.
    const auto answer = testsupport::OnModal<TLangWizardForm>([&seen](TLangWizardForm& wizard) {
        seen = true;
        EXPECT_FALSE(wizard.PinButton->isEnabled());
        wizard.GCodesListBox->setCurrentRow(0);
        wizard.GCodesListBoxClick();
        wizard.GCodeParamsGrid->item(0, 1)->setText("1");
        wizard.InsertBtn->click();
    });
    main.CodeBlockLanguageWizard()(&main, memo);
    EXPECT_TRUE(seen);
    // The memo's text had no line end, so the inserted block begins a line of its own: "G90", a
    // line break, then "G00 X1. ".
    EXPECT_EQ(memo.toPlainText(), "G90\nG00 X1. ");
    // The check mark stands for the wizard opened by the command, and modal use must leave it
    // alone.
    EXPECT_FALSE(main.Action(ActionId::LangWizardAction)->isChecked());
    Finish();
}

} // namespace
