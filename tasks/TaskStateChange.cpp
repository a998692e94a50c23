#include "tasks/TaskStateChange.h"

#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Task.h"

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
    if (editor) editor->DeleteTask(task.name, 0, false);
    task.state = chosen;
}
