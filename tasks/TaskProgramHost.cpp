/*
 * Passes a rename to the open program; with none open, nothing happens.
 */
#include "tasks/TaskProgramHost.h"

#include "progedit/ProgramEditModel.h"

void TTaskProgramHost::RenameTaskText(const std::string& oldName, const std::string& newName)
{
    if (ProgEdit::TProgramEditModel* editor = ProgramEditor()) editor->RenameTask(oldName, newName);
}
