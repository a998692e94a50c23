// The macro library commands of the program menu: Browse Macro Library and
// Register Custom Macro, and what their windows ask of the main window.
#include "shell/MainForm.h"

#include "machdata/BrowseMacroForm.h"
#include "machdata/MacroRegForm.h"
#include "machdata/MacrosDataModule.h"
#include "progedit/ProgramEdit.h"
#include "progedit/ProgramEditModel.h"
#include "shell/EditForm.h"

#include <QAction>

void TMainForm::ConnectMacroCommands()
{
    using A = shell::ActionId;
    Handle(A::BrowseMacroLibraryAction, &TMainForm::BrowseMacroLibraryActionExecute);
    Handle(A::RegisterMacroAction, &TMainForm::RegisterMacroActionExecute);
}

void TMainForm::BrowseMacroLibraryActionExecute()
{
    if (!MacrosDataModule) return;
    // Each command opens a window of its own; closing one frees it.
    auto* browse = new TBrowseMacroForm(this, *MacrosDataModule, *this);
    browse->setAttribute(Qt::WA_DeleteOnClose);
    browse->show();
}

void TMainForm::RegisterMacroActionExecute()
{
    TEditForm* program = ActiveProgram();
    if (!program || !MacrosDataModule) return;
    // The editor gives up its caret while the dialog is open.
    program->Editor->DeactivateEvent();
    {
        TMacroRegForm dialog(this, *MacrosDataModule, *this);
        dialog.exec();
    }
    if (ActiveProgram() == program) program->Editor->ActivateEvent();
}

void TMainForm::ViewMacroSource(const std::string& fileName)
{
    // A source open in a window already is viewed there.
    if (TEditForm* open = ProgramWindowOf(fileName)) {
        ShowChildWindow(*open);
        return;
    }
    auto* program = new TEditForm(false, 0, nullptr);
    AddChildWindow(program);
    // A source that cannot be read has been reported; its window stays, empty.
    program->OpenFile(fileName);
    program->setWindowTitle(QString::fromStdString(fileName));
    program->Editor->Model().ReadOnly = true;
    program->ReadOnlyMenuItem->setChecked(true);
}

bool TMainForm::SaveActiveProgramAs(const std::string& fileName)
{
    TEditForm* program = ActiveProgram();
    return program && program->SaveAs(fileName);
}
