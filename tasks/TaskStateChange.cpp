/*
 * Changes a task's state, and for a translated task leaving that state first asks, then removes
 * its text if an editor is given.
 */
#include "tasks/TaskStateChange.h"

#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Task.h"
#include "tasks/TaskText.h"

void SetChosenTaskState(TTask& task, int8_t chosen, ProgEdit::TProgramEditModel* editor, QWidget* owner)
{
    if (task.state != TTask::StateTranslated || chosen == TTask::StateTranslated) {
        task.state = chosen;
        return;
    }
    const unsigned question = platform::MB_YESNO | platform::MB_ICONQUESTION;
    if (platform::ShowMessage(platform::LoadStr(editor ? 258 : 260), platform::AppTitle(), question, owner) !=
        platform::IDYES)
        return;
    if (editor) {
        // The contour's drawing tells which names other tasks go by.
        const auto* contour = dynamic_cast<const TContour*>(&task);
        const TTaskArray* tasks = contour && contour->drawing ? &contour->drawing->Tasks : nullptr;
        RemoveTaskText(*editor, TaskTextNames(task, tasks));
    }
    // Set last, since TaskTextNames offers a task with an empty writtenName its own name only
    // while the state is still translated.
    task.state = chosen;
}
