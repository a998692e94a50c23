// Printing, and the Format commands: case, block numbers and spacing of the active program
// window's text. Each first clears the hint, so that the status bar shows its
// panels (and the progress) during a possibly long command.
#include "shell/EditForm.h"
#include "shell/MainForm.h"

#include "progedit/EditorOptionsForm.h"
#include "progedit/PrintDevice.h"
#include "progedit/PrintOptionsForm.h"
#include "progedit/ProgramEdit.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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
    Handle(ActionId::EditorOptionsAction, &TMainForm::EditorOptionsActionExecute);
}

void TMainForm::EditorOptionsActionExecute()
{
    {
        ProgEdit::TEditorOptionsForm form(this, EditorOptions(), LangDefFile());
        form.exec();
    }
    // OK or Cancel, every program window takes the options; drawings are left alone.
    for (QMdiSubWindow* sub : MdiArea->subWindowList())
        if (auto* program = qobject_cast<TEditForm*>(sub->widget())) program->ApplyEditorOptions();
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
    bool failed = false;
    {
        ProgEdit::TPrintOptionsForm form(this, Printer());
        failed = form.exec() == QDialog::Accepted && !program->Editor->Print(Printer());
    }
    // A failed print leaves nothing behind: the next one starts on a printer
    // with the same choices that is in no job.
    if (failed) Printer_ = ProgEdit::PrinterLike(*Printer_);
    program->Editor->ActivateEvent();
}
