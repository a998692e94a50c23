// The main window's side of the wizards: what their windows ask of it, and
// the toggle commands whose check marks follow the windows.
#include "shell/MainForm.h"

#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"

#include <QAction>

using shell::ActionId;

namespace {

ActionId WizardAction(TWizardKind kind)
{
    switch (kind) {
    case TWizardKind::Language: return ActionId::LangWizardAction;
    case TWizardKind::Macro: return ActionId::MacroWizardAction;
    case TWizardKind::Cutting: break;
    }
    return ActionId::CuttingWizardAction;
}

} // namespace

void TMainForm::ConnectWizardCommands() {}

ProgEdit::TProgramEditModel* TMainForm::WizardActiveProgram()
{
    TEditForm* program = ActiveProgram();
    return program ? &program->Editor->Model() : nullptr;
}

void TMainForm::WizardVisibilityChanged(TWizardKind kind, bool visible)
{
    Action(WizardAction(kind))->setChecked(visible);
    if (kind == TWizardKind::Macro) {
        // The macro-program wizard lives for the whole run: it is only hidden.
        MacroWizardVisible = visible;
        return;
    }
    if (visible) return;
    // A wizard that goes off is released once its pending events are through,
    // whether its own close or the command turned it off.
    QPointer<QWidget>& slot = WizardWindows_[static_cast<std::size_t>(kind)];
    QWidget* window = slot;
    slot = nullptr;
    if (!window) return;
    window->hide();
    window->deleteLater();
}

void TMainForm::ToggleWizard(TWizardKind kind, const std::function<QWidget*()>& make)
{
    QPointer<QWidget>& slot = WizardWindows_[static_cast<std::size_t>(kind)];
    if (!Action(WizardAction(kind))->isChecked()) {
        if (kind == TWizardKind::Macro && slot) slot->hide();
        WizardVisibilityChanged(kind, false);
        return;
    }
    if (!slot) slot = make();
    if (!slot) {
        Action(WizardAction(kind))->setChecked(false);
        return;
    }
    slot->show();
    slot->raise();
    slot->activateWindow();
    WizardVisibilityChanged(kind, true);
}
