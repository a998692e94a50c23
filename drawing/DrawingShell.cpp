#include "drawing/DrawingShell.h"

#include "drawing/DrawForm.h"
#include "tasks/Task.h"

void TDrawingShell::AddTask(TDrawForm& drawing, std::unique_ptr<TTask> task, int index)
{
    drawing.Document.InsertTask(std::move(task), index);
}
