// The main window as the wizards' host: the toggle commands' check marks
// follow the wizard windows, a toggled window goes when it is turned off, and
// the active program is offered only while a program window is active.
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/gui/ShellFixture.h"

#include <QMdiArea>
#include <QPointer>

using shell::ActionId;

namespace {

class WizardHostTest : public WorkbenchTest {};

TEST_F(WizardHostTest, CheckMarksFollowTheWizardWindows)
{
    TMainForm& main = Start();
    const std::pair<TWizardKind, ActionId> wizards[] = {{TWizardKind::Language, ActionId::LangWizardAction},
                                                        {TWizardKind::Macro, ActionId::MacroWizardAction},
                                                        {TWizardKind::Cutting, ActionId::CuttingWizardAction}};
    for (auto [kind, id] : wizards) {
        EXPECT_FALSE(main.Action(id)->isChecked());
        main.WizardVisibilityChanged(kind, true);
        EXPECT_TRUE(main.Action(id)->isChecked());
        EXPECT_EQ(main.MacroWizardVisible, kind == TWizardKind::Macro);
        main.WizardVisibilityChanged(kind, false);
        EXPECT_FALSE(main.Action(id)->isChecked());
        EXPECT_FALSE(main.MacroWizardVisible);
    }
    Finish();
}

TEST_F(WizardHostTest, AToggledWizardIsMadeOnceAndReleasedWhenItGoes)
{
    TMainForm& main = Start();
    QAction* command = main.Action(ActionId::LangWizardAction);
    int made = 0;
    const auto make = [&]() -> QWidget* {
        ++made;
        return new QWidget(&main, Qt::Tool);
    };

    command->setChecked(true);
    main.ToggleWizard(TWizardKind::Language, make);
    QPointer<QWidget> window = main.WizardWindow(TWizardKind::Language);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(command->isChecked());

    // Turned off by the command: hidden at once, freed after its events.
    command->setChecked(false);
    main.ToggleWizard(TWizardKind::Language, make);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(main.WizardWindow(TWizardKind::Language), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);

    // Turned on again a new window; its own close turns the command off.
    command->setChecked(true);
    main.ToggleWizard(TWizardKind::Language, make);
    EXPECT_EQ(made, 2);
    window = main.WizardWindow(TWizardKind::Language);
    main.WizardVisibilityChanged(TWizardKind::Language, false);
    EXPECT_FALSE(command->isChecked());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    Finish();
}

TEST_F(WizardHostTest, TheMacroWizardIsOnlyHidden)
{
    TMainForm& main = Start();
    QWidget kept(nullptr, Qt::Tool);
    main.Action(ActionId::MacroWizardAction)->setChecked(true);
    main.ToggleWizard(TWizardKind::Macro, [&] { return &kept; });
    EXPECT_TRUE(kept.isVisible());
    EXPECT_TRUE(main.MacroWizardVisible);
    main.Action(ActionId::MacroWizardAction)->setChecked(false);
    main.ToggleWizard(TWizardKind::Macro, [&] { return &kept; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(kept.isVisible());
    EXPECT_FALSE(main.MacroWizardVisible);
    Finish();
}

TEST_F(WizardHostTest, OffersTheActiveProgramOnly)
{
    TMainForm& main = Start();
    EXPECT_EQ(main.WizardActiveProgram(), nullptr);
    main.NewProgramActionExecute();
    Settle();
    ASSERT_NE(main.ActiveProgram(), nullptr);
    EXPECT_EQ(main.WizardActiveProgram(), &main.ActiveProgram()->Editor->Model());
    EXPECT_EQ(main.WizardOwner(), &main);
    EXPECT_EQ(main.WizardLangDef(), main.LangDefFile());
    Finish();
}

} // namespace
