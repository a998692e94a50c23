// The main window's procedure commands: a new procedure, the properties of
// a procedure with the pattern procedure that may follow it, the procedure
// dialog for the drawings, and the view widened to show a procedure's path.
#include "shell/MainForm.h"

#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/ParamsDataModule.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "tasks/Procedure.h"
#include "tasks/ProcedurePropsForm.h"
#include "tasks/TaskListForm.h"

#include <QTreeWidget>

#include <algorithm>

using Plenwork::TProcedure;

namespace {

// What the procedure dialog asks of the main window for one drawing.
class TProcedureDialogHost final : public TProcedurePropsHost {
public:
    TProcedureDialogHost(TMainForm& main, TDrawForm& form) : main_(main), form_(form) {}
    ProgEdit::TProgramEditModel* ProgramEditor() override { return main_.ProgramEditor(form_); }
    void RenameTaskText(const std::string& oldName, const std::string& newName) override
    {
        main_.RenameTaskText(form_, oldName, newName);
    }
    const TLangDefFile* LangDef() override { return main_.LangDefFile(); }
    void TaskChanged(TTask& task) override { main_.RefreshTaskRow(form_, task); }
    TCuttingWizardRunner* CuttingWizard() override { return &main_; }
    void HideMacroWizard() override { main_.HideMacroWizard(); }

private:
    TMainForm& main_;
    TDrawForm& form_;
};

int IndexOf(const TTaskArray& tasks, const TTask* task)
{
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].get() == task) return static_cast<int>(i);
    return -1;
}

// "Procedure" and the drawing's next number.
std::string NextProcedureName(const TDrawDocument& drawing)
{
    return platform::LoadStr(248) + std::to_string(drawing.ProcedureCounter);
}

} // namespace

int TMainForm::EditProcedure(TDrawForm& drawing, TProcedure& procedure)
{
    TProcedureDialogHost host(*this, drawing);
    return TProcedurePropsForm::Edit(procedure, &host, this);
}

void TMainForm::RefreshTaskRow(TDrawForm& form, const TTask& task)
{
    if (!TaskListForm || TaskListForm->Tasks() != &form.Document.Tasks) return;
    const int row = IndexOf(form.Document.Tasks, &task);
    QTreeWidgetItem* item = row >= 0 ? TaskList->topLevelItem(row) : nullptr;
    if (!item) return;
    const QSignalBlocker quiet(TaskList);
    item->setText(0, QString::fromStdString(task.name));
    item->setText(1, QString::fromStdString(task.description));
    TaskListForm->UpdateRowImages();
}

void TMainForm::WidenLimitsFor(TDrawForm& form, const TProcedure& procedure)
{
    TDrawDocument& drawing = form.Document;
    TViewportRange widened = drawing.Limits;
    widened.MinX = std::min(widened.MinX, procedure.extentMinX);
    widened.MinY = std::min(widened.MinY, procedure.extentMinY);
    widened.MaxX = std::max(widened.MaxX, procedure.extentMaxX);
    widened.MaxY = std::max(widened.MaxY, procedure.extentMaxY);
    if (widened == drawing.Limits) return;
    // The drawing's own limits come back when the selection moves on.
    if (!drawing.LimitsExtended) drawing.SavedLimits = drawing.Limits;
    drawing.Limits = widened;
    drawing.DisplaySettings.Range = drawing.Limits;
    form.ApplyViewSettings();
    drawing.LimitsExtended = true;
}

void TMainForm::ShowProcedurePath(TDrawForm& form, TProcedure& procedure)
{
    procedure.UpdatePath(LangDefFile_.get());
    // The dialog that a refused build opens may have replaced nothing but
    // the values: the procedure is still the drawing's.
    WidenLimitsFor(form, procedure);
}

void TMainForm::AddPatternProcedure(TDrawForm& form, int row)
{
    TDrawDocument& drawing = form.Document;
    // The pattern procedure is chosen among the position patterns.
    if (MacrosDataModule) MacrosDataModule->GroupsTable->Locate("ID", std::int64_t{1});
    auto pattern = std::make_unique<TProcedure>(NextProcedureName(drawing), "", &drawing, LangDefFile_.get());
    ++drawing.ProcedureCounter;
    if (EditProcedure(form, *pattern) == 0) return;
    drawing.SetModified(true);
    if (TaskListForm) TaskListForm->AddTask(std::move(pattern), row < 0 ? -1 : row + 1);
}

int TMainForm::EditProcedureRow(TDrawForm& form, int row)
{
    TDrawDocument& drawing = form.Document;
    if (row < 0 || row >= static_cast<int>(drawing.Tasks.size())) return 0;
    auto& procedure = static_cast<TProcedure&>(*drawing.Tasks[static_cast<std::size_t>(row)]);
    const int result = EditProcedure(form, procedure);
    if (result == 2) AddPatternProcedure(form, row);
    if (drawing.CurrentProcedure) WidenLimitsFor(form, static_cast<const TProcedure&>(*drawing.CurrentProcedure));
    RefreshTaskRow(form, procedure);
    if (result != 0) drawing.SetModified(true);
    form.GLBox->Redraw();
    return result;
}

void TMainForm::NewProcedureActionExecute()
{
    TDrawForm* form = ActiveDrawing();
    if (!form || !TaskListForm) return;
    TDrawDocument& drawing = form->Document;
    auto procedure = std::make_unique<TProcedure>(NextProcedureName(drawing), "", &drawing, LangDefFile_.get());

    // A new procedure takes the first tool; an empty database gets one
    // first, unless the user cancels the new tool, which cancels the
    // procedure too.
    if (ParamsDataModule) {
        TParamsDataModule& params = *ParamsDataModule;
        if (params.tbTools->IsEmpty()) {
            platform::ShowMessage(platform::LoadStr(271), AppTitle, platform::MB_OK | platform::MB_ICONINFORMATION,
                                  this);
            if (!params.InsertTool(1, 0, 5.0f, 7, 1, 5)) return;
        }
        params.tbTools->First();
        procedure->toolNumber = params.tbToolsTCode->AsInteger();
    }

    const int result = EditProcedure(*form, *procedure);
    if (result == 0) return;
    drawing.SetModified(true);
    const int selected = TaskListForm->SelectedIndex();
    TaskListForm->AddTask(std::move(procedure), selected < 0 ? -1 : selected + 1);
    ++drawing.ProcedureCounter;
    if (result == 2) AddPatternProcedure(*form, TaskListForm->SelectedIndex());
    form->GLBox->Redraw();
    UpdateCommandState();
}
