// The program text commands: each works on the editor of the active program
// window.
#include "shell/MainForm.h"

#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"

using shell::ActionId;

// Connects six text commands to the editor model of the active program window. That window is
// looked up when a command runs, not when it is connected, so the command acts on whichever
// program is active then and does nothing without one.
void TMainForm::ConnectEditCommands()
{
    using Model = ProgEdit::TProgramEditModel;
    auto onEditor = [this](ActionId id, auto command) {
        Handle(id, [this, command] {
            if (TEditForm* program = ActiveProgram()) command(program->Editor->Model());
        });
    };
    onEditor(ActionId::UndoTextAction, [](Model& m) { m.Undo(); });
    onEditor(ActionId::CutTextAction, [](Model& m) { m.Cut(true); });
    onEditor(ActionId::CopyTextAction, [](Model& m) { m.Copy(true); });
    onEditor(ActionId::PasteTextAction, [](Model& m) { m.Paste(); });
    onEditor(ActionId::SelectAllTextAction, [](Model& m) { m.SelectAll(); });
    onEditor(ActionId::DeleteTextLineAction, [](Model& m) { m.DeleteLine(); });
}
