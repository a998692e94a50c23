// The Search menu: find, replace, search again and go to line in the active
// program window's editor.
#include "shell/EditForm.h"
#include "shell/MainForm.h"

#include "progedit/ProgramEdit.h"

#include <QAction>

using shell::ActionId;

void TMainForm::ConnectSearchCommands()
{
    const std::pair<ActionId, void (TMainForm::*)()> handlers[] = {
        {ActionId::FindTextAction, &TMainForm::FindTextActionExecute},
        {ActionId::ReplaceTextAction, &TMainForm::ReplaceTextActionExecute},
        {ActionId::SearchTextAgainAction, &TMainForm::SearchTextAgainActionExecute},
        {ActionId::GoToLineAction, &TMainForm::GoToLineActionExecute},
    };
    for (const auto& [id, handler] : handlers) Handle(id, handler);
}

void TMainForm::FindTextActionExecute()
{
    if (TEditForm* program = ActiveProgram()) program->Editor->FindDlg(this);
    LastSearchKind = 1;
}

void TMainForm::ReplaceTextActionExecute()
{
    if (TEditForm* program = ActiveProgram()) program->Editor->ReplaceDlg(this);
    LastSearchKind = 2;
}

void TMainForm::SearchTextAgainActionExecute()
{
    // The last search chosen in any program window, repeated in the active one.
    TEditForm* program = ActiveProgram();
    if (!program) return;
    if (LastSearchKind == 1)
        program->Editor->Model().Find(true);
    else if (LastSearchKind == 2)
        program->Editor->Model().Replace();
}

void TMainForm::GoToLineActionExecute()
{
    if (TEditForm* program = ActiveProgram()) program->Editor->GotoDlg(this);
}
