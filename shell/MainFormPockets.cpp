// The main window's pocket commands: a new pocket through its properties
// dialog, and the dialog on the selected one. The dialog replaces every task
// of the drawing on OK, so after it the list shows the drawing's tasks anew.
#include "shell/MainForm.h"

#include "contour/Contour.h"
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "machdata/ParamsDataModule.h"
#include "platform/StringTable.h"
#include "tasks/Pocket.h"
#include "tasks/PocketPropsForm.h"
#include "tasks/TaskListForm.h"

namespace {

// What the pocket dialog asks of the main window for one drawing.
class TPocketDialogHost final : public TTaskPropertiesEditor, public TPocketPropsHost {
public:
    TPocketDialogHost(TMainForm& main, TDrawForm& form) : main_(main), form_(form) {}

    bool EditContour(TContour& contour) override { return form_.EditTaskProperties(contour); }
    bool EditPocket(TPocket& pocket) override { return TPocketPropsForm::Edit(pocket, this, &main_); }

    ProgEdit::TProgramEditModel* ProgramEditor() override { return main_.ProgramEditor(form_); }
    void RenameTaskText(const std::string& oldName, const std::string& newName) override
    {
        main_.RenameTaskText(form_, oldName, newName);
    }
    const TLangDefFile* LangDef() override { return main_.LangDefFile(); }
    TCuttingWizardRunner* CuttingWizard() override { return &main_; }
    void Redraw() override { form_.GLBox->Redraw(); }
    void TasksReplaced(int index) override
    {
        TDrawDocument& drawing = form_.Document;
        if (TaskListForm && TaskListForm->Tasks() == &drawing.Tasks) TaskListForm->SetTasks(&drawing.Tasks, index);
    }

private:
    TMainForm& main_;
    TDrawForm& form_;
};

} // namespace

bool TMainForm::EditPocketRow(TDrawForm& form, int row)
{
    TDrawDocument& drawing = form.Document;
    if (row < 0 || row >= static_cast<int>(drawing.Tasks.size())) return false;
    TPocketDialogHost host(*this, form);
    const bool confirmed = drawing.Tasks[static_cast<std::size_t>(row)]->EditProperties(host);
    if (confirmed) form.SetModified(true);
    form.GLBox->Redraw();
    return confirmed;
}

void TMainForm::NewPocketMenuItemClick()
{
    TDrawForm* form = ActiveDrawing();
    if (!form || !TaskListForm || TaskListForm->Tasks() != &form->Document.Tasks) return;
    TDrawDocument& drawing = form->Document;
    // A number some task already goes by is passed over, since names tie
    // tasks to their text.
    int number = drawing.PocketCounter;
    while (FindTask(drawing.Tasks, platform::LoadStr(249) + std::to_string(number)) != -1) ++number;
    auto pocket = std::make_unique<TPocket>(platform::LoadStr(249) + std::to_string(number), "", LangDefFile_.get(),
                                            &drawing);
    // A new pocket starts with the first tool of the database, as a new
    // procedure does, its diameter in the drawing's unit, and rapids at the
    // drawing's safety level.
    if (ParamsDataModule && !ParamsDataModule->tbTools->IsEmpty()) {
        ParamsDataModule->tbTools->First();
        pocket->tool_num = ParamsDataModule->tbToolsTCode->AsInteger();
        pocket->tool_diam = ParamsDataModule->CurrentToolDiameter(drawing.Units);
    }
    pocket->safe_level = drawing.SafetyLevel;

    // The pocket joins the list first, so its row is selected while the
    // dialog is open.
    const int selected = TaskListForm->SelectedIndex();
    const int row = selected < 0 ? static_cast<int>(drawing.Tasks.size()) : selected + 1;
    TaskListForm->AddTask(std::move(pocket), row);
    if (EditPocketRow(*form, row)) {
        drawing.PocketCounter = number + 1;
    } else {
        // Cancelled: out of the list and gone, the status line as before.
        drawing.ClearCurrentTasks();
        drawing.SelectedTaskIndex = -1;
        TaskListForm->TakeTask(row);
        form->GLBox->Redraw();
    }
    UpdateCommandState();
}
