// The main window's mesh task commands: a new mesh task on the picked mesh
// through its properties dialog, and the dialog on the selected one.
#include "shell/MainForm.h"

#include "drawing/DrawForm.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "tasks/MeshPropsForm.h"
#include "tasks/MeshTask.h"
#include "tasks/TaskListForm.h"


void TMainForm::NewMeshTaskActionExecute()
{
    TDrawForm* form = ActiveDrawing();
    if (!form || !TaskListForm || TaskListForm->Tasks() != &form->Document.Tasks) return;
    TDrawDocument& drawing = form->Document;
    // Picking a face of a mesh picks the mesh.
    if (!drawing.SelectedMesh) {
        platform::ShowMessage(platform::LoadStr(287), AppTitle, platform::MB_OK | platform::MB_ICONWARNING, this);
        return;
    }
    // The default name is the stem and the counter; a number some task
    // already goes by is passed over, since names tie tasks to their text.
    int number = drawing.MeshTaskCounter;
    while (FindTask(drawing.Tasks, platform::LoadStr(286) + std::to_string(number)) != -1) ++number;
    auto task = std::make_unique<TMeshTask>(platform::LoadStr(286) + std::to_string(number), "", drawing.SelectedMesh,
                                            &drawing, LangDefFile_.get());
    // Nothing of a new task stands in the program yet: its dialog has no
    // text to rename or delete there.
    if (!EditMeshTask(this, *task, {&drawing.Tasks, nullptr, LangDefFile_.get()})) return;
    const int selected = TaskListForm->SelectedIndex();
    TaskListForm->AddTask(std::move(task), selected < 0 ? -1 : selected + 1);
    drawing.MeshTaskCounter = number + 1;
    form->SetModified(true);
    UpdateCommandState();
}

bool TMainForm::EditMeshTaskRow(TDrawForm& form, int row)
{
    auto& task = static_cast<TMeshTask&>(*form.Document.Tasks[static_cast<std::size_t>(row)]);
    return EditTaskRow(form, row, [&](const TTaskPropsContext& context) { return EditMeshTask(this, task, context); });
}
