// The main window's side of the language and macro-program wizards: their
// toggle commands, the code block dialog's modal use of the language wizard,
// and a new definition handed on to an open language wizard.
#include "shell/MainForm.h"

#include "wizards/LangWizardForm.h"
#include "wizards/MacroWizardForm.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

using shell::ActionId;

void TMainForm::ConnectLangWizardCommands()
{
    Handle(ActionId::LangWizardAction, [this] {
        ToggleWizard(TWizardKind::Language, [this] { return new TLangWizardForm(*this, this); });
    });
    // The macro-program wizard is made at start-up and only shown and hidden.
    Handle(ActionId::MacroWizardAction, [this] {
        ToggleWizard(TWizardKind::Macro, [] { return static_cast<QWidget*>(MacroWizardForm); });
    });
}

void TMainForm::HideMacroWizard()
{
    QAction* command = Action(ActionId::MacroWizardAction);
    if (command->isChecked()) command->trigger();
}

void TMainForm::LangWizardLangDefChanged()
{
    if (auto* wizard = qobject_cast<TLangWizardForm*>(WizardWindow(TWizardKind::Language))) wizard->LangDefChanged();
}

std::function<void(QWidget*, QPlainTextEdit&)> TMainForm::CodeBlockLanguageWizard()
{
    return [this](QWidget* owner, QPlainTextEdit& memo) {
        TLangWizardForm wizard(*this, owner, &memo);
        wizard.exec();
    };
}

void TMainForm::CloseOwnedWizards()
{
    // Their destructors store their settings through this window's registry.
    for (TWizardKind kind : {TWizardKind::Language, TWizardKind::Cutting}) delete WizardWindow(kind);
}
