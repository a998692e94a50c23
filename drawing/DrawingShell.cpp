/*
 * Gives a main window's default handling of tasks: a new one goes into the drawing's document, a
 * rename into its program editor, if open.
 */
#include "drawing/DrawingShell.h"

#include "drawing/DrawForm.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Task.h"

void TDrawingShell::AddTask(TDrawForm& drawing, std::unique_ptr<TTask> task, int index)
{
    drawing.Document.InsertTask(std::move(task), index);
}

void TDrawingShell::RenameTaskText(TDrawForm& drawing, const std::string& oldName, const std::string& newName)
{
    if (ProgEdit::TProgramEditModel* editor = ProgramEditor(drawing)) editor->RenameTask(oldName, newName);
}
