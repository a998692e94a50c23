// Printing, and the Format commands: case, block numbers and spacing of the active program
// window's text. Each first clears the hint, so that the status bar shows its
// panels (and the progress) during a possibly long command.
#include "shell/EditForm.h"
#include "shell/MainForm.h"

#include "progedit/PrintOptionsForm.h"
#include "progedit/ProgramEdit.h"

using shell::ActionId;

void TMainForm::ConnectTextCommands()
{
    using Edit = ProgEdit::TProgramEdit;
    auto onEditor = [this](ActionId id, auto command) {
        Handle(id, [this, command] {
            ShowHint();
            if (TEditForm* program = ActiveProgram()) command(*program->Editor);
        });
    };
    onEditor(ActionId::MakeUppercaseAction, [](Edit& e) { e.Model().ChangeCase(true); });
    onEditor(ActionId::MakeLowercaseAction, [](Edit& e) { e.Model().ChangeCase(false); });
    onEditor(ActionId::AddBlockNumbersAction, [this](Edit& e) { e.AddBlockNumbersDlg(this); });
    onEditor(ActionId::RemoveBlockNumbersAction, [](Edit& e) { e.Model().RemoveBlockNumbers(); });
    onEditor(ActionId::AddSpacesAction, [](Edit& e) { e.Model().InsertRemoveSpaces(true); });
    onEditor(ActionId::RemoveSpacesAction, [](Edit& e) { e.Model().InsertRemoveSpaces(false); });
    Handle(ActionId::PrintAction, &TMainForm::PrintActionExecute);
}

QPrinter& TMainForm::Printer()
{
    if (!Printer_) Printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *Printer_;
}

void TMainForm::PrintActionExecute()
{
    TEditForm* program = ActiveProgram();
    if (!program) return;
    program->Editor->DeactivateEvent();
    {
        ProgEdit::TPrintOptionsForm form(this, Printer());
        if (form.exec() == QDialog::Accepted) program->Editor->Print(Printer());
    }
    program->Editor->ActivateEvent();
}
