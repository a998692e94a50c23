// The main window's task commands and task-list panel: translation, marking,
// moving, renaming, deleting and copying tasks, the task options, the
// contour commands of the active drawing, and the list's row events. What the
// task list asks of the workbench is answered here too.
#include "shell/MainForm.h"

#include "contour/Contour.h"
#include "drawing/AddEntityForm.h"
#include "drawing/DrawForm.h"
#include "drawing/GLBox.h"
#include "drawing/MouseModes.h"
#include "machdata/ParamsDataModule.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/EditorOptions.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "tasks/Procedure.h"
#include "tasks/TaskListForm.h"
#include "tasks/TaskNames.h"
#include "tasks/TaskPropsSteps.h"
#include "tasks/TaskText.h"
#include "tasks/TaskTextRecord.h"
#include "tasks/TranslateOptionsForm.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTreeWidget>

using shell::ActionId;

namespace {

// The hourglass for the length of a command.
class TWaitCursor {
public:
    // Qt keeps override cursors on a stack, so nested waits are allowed as long as each one set is
    // restored once.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Running in the destructor, the restore also happens on an early return or an exception.
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and take away one that it never set.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

// Ties the task, contour and drawing commands to their handlers. Commands that need no more than a
// call on the active drawing go through the second table or a lambda instead of a method of their
// own.
void TMainForm::ConnectTaskCommands()
{
    const std::pair<ActionId, void (TMainForm::*)()> handlers[] = {
        {ActionId::TranslateTaskAction, &TMainForm::TranslateTaskActionExecute},
        {ActionId::TranslateMarkedTasksAction, &TMainForm::TranslateMarkedTasksActionExecute},
        {ActionId::TranslateAllTasksAction, &TMainForm::TranslateAllTasksActionExecute},
        {ActionId::MarkTaskAction, &TMainForm::MarkTaskActionExecute},
        {ActionId::MoveUpAction, &TMainForm::MoveUpActionExecute},
        {ActionId::MoveDownAction, &TMainForm::MoveDownActionExecute},
        {ActionId::RenameTaskAction, &TMainForm::RenameTaskActionExecute},
        {ActionId::DeleteTaskAction, &TMainForm::DeleteTaskActionExecute},
        {ActionId::CopyTaskAction, &TMainForm::CopyTaskActionExecute},
        {ActionId::NewProcedureAction, &TMainForm::NewProcedureActionExecute},
        {ActionId::TaskPropertiesAction, &TMainForm::TaskPropertiesActionExecute},
        {ActionId::TranslateOptionAction, &TMainForm::TranslateOptionActionExecute},
        {ActionId::NewContourAction, &TMainForm::NewContourActionExecute},
        {ActionId::FinishContourAction, &TMainForm::FinishContourActionExecute},
        {ActionId::CancelContourAction, &TMainForm::CancelContourActionExecute},
        {ActionId::NewCodeBlockAction, &TMainForm::NewCodeBlockActionExecute},
        {ActionId::NewPocketAction, &TMainForm::NewPocketMenuItemClick},
        {ActionId::NewMeshTaskAction, &TMainForm::NewMeshTaskActionExecute},
    };
    for (const auto& [id, handler] : handlers) Handle(id, handler);
    const std::pair<ActionId, void (TDrawForm::*)()> drawingCommands[] = {
        {ActionId::SelectNextAction, &TDrawForm::SelectNext},
        {ActionId::UnselectPrevAction, &TDrawForm::UnselectPrev},
        {ActionId::SelectAllContourAction, &TDrawForm::SelectAllContour},
    };
    // The init capture copies the member pointer, since C++17 doesn't let a lambda capture a
    // structured binding by its plain name. The drawing is looked up when the command runs, not
    // when it is connected.
    for (const auto& [id, command] : drawingCommands)
        Handle(id, [this, command = command] {
            if (TDrawForm* drawing = ActiveDrawing()) (drawing->*command)();
        });
    // The transformation acts on the drawing the task list shows, also from
    // its program window.
    Handle(ActionId::ContourTransformAction, [this] {
        if (TDrawForm* drawing = TaskDrawing()) drawing->TransformContour(Transform);
        UpdateCommandState();
    });
    // The action's check mark has already changed when its handler runs, so isChecked is the
    // wanted state.
    Handle(ActionId::AddEntityAction, [this] { ShowAddEntityWindow(Action(ActionId::AddEntityAction)->isChecked()); });
    // Fillet and chamfer share one value, kept for the run.
    Handle(ActionId::InsertFilletAction, [this] {
        if (TDrawForm* drawing = ActiveDrawing()) drawing->InsertFillet(Drawing.ChamferFilletParam);
    });
    Handle(ActionId::BuildSplineAction, [this] {
        if (TDrawForm* drawing = ActiveDrawing()) drawing->BuildSpline(Drawing.SplineProps);
        UpdateCommandState();
    });
    Handle(ActionId::InsertChamferAction, [this] {
        if (TDrawForm* drawing = ActiveDrawing()) drawing->InsertChamfer(Drawing.ChamferFilletParam);
    });
}

// Shows or hides the window and keeps the action's check mark equal to it, whichever caller asks.
// The check mark is set even while the form doesn't exist.
void TMainForm::ShowAddEntityWindow(bool shown)
{
    Action(ActionId::AddEntityAction)->setChecked(shown);
    if (!AddEntityForm) return;
    if (shown) {
        // UpdateCommandState refills the layer list only while the window is visible, so the list
        // has to be filled here before it shows.
        AddEntityForm->FillLayerList(ActiveDrawing());
        AddEntityForm->show();
        AddEntityForm->raise();
    } else {
        AddEntityForm->hide();
    }
}

void TMainForm::BindTaskList(TTaskListForm& taskList)
{
    taskList.Bind(TaskList, TaskListStatusBar, this);
    connect(&taskList, &TTaskListForm::RowSelected, this, &TMainForm::TaskListSelectItem);
    // The text is passed by reference so that TaskListEdited can put the old name back when it
    // refuses the new one.
    taskList.OnEdited = [this](int row, QString& text) { TaskListEdited(row, text); };
    connect(TaskList, &QTreeWidget::itemDoubleClicked, this, &TMainForm::TaskListDblClick);
}

// --- The active drawing and program -----------------------------------------------------

TDrawForm* TMainForm::TaskDrawing() const
{
    // A program window stands for the drawing it is linked to, so the task commands work from
    // either window. The result is null when neither leads to a drawing.
    if (TDrawForm* drawing = ActiveDrawing()) return drawing;
    if (TEditForm* program = ActiveProgram()) return program->LinkedDrawing.data();
    return nullptr;
}

// The counterpart of TaskDrawing: the active program itself, or else the program window of the
// active drawing. It is null while that drawing has no program window open.
TEditForm* TMainForm::TaskProgram() const
{
    if (TEditForm* program = ActiveProgram()) return program;
    if (TDrawForm* drawing = ActiveDrawing()) return qobject_cast<TEditForm*>(drawing->ProgramWindow.data());
    return nullptr;
}

TDrawDocument* TMainForm::GetActiveDrawing()
{
    TDrawForm* drawing = TaskDrawing();
    return drawing ? &drawing->Document : nullptr;
}

// Collects the documents of all drawing windows, not just the active one. The pointers belong to
// the windows, so the list is for use at once and not for keeping.
std::vector<const TDrawDocument*> TMainForm::OpenDrawings()
{
    std::vector<const TDrawDocument*> open;
    for (QMdiSubWindow* sub : MdiArea->subWindowList())
        if (auto* drawing = qobject_cast<TDrawForm*>(sub->widget())) open.push_back(&drawing->Document);
    return open;
}

ProgEdit::TProgramEditModel* TMainForm::GetActiveEditor()
{
    TEditForm* program = TaskProgram();
    return program ? &program->Editor->Model() : nullptr;
}

// Readies the program that the task drawing's translation goes into. An open program window is
// taken over for this drawing first and then prepared with its facts; without one, ShowProgram
// opens it.
void TMainForm::OpenProgramForTranslation()
{
    TDrawForm* drawing = TaskDrawing();
    if (!drawing) return;
    if (auto* program = qobject_cast<TEditForm*>(drawing->ProgramWindow.data())) {
        // A program that drawings share belongs to the one written into last.
        UseProgramWindow(*drawing, *program);
        program->PrepareForTranslation(DrawingFacts(*drawing));
    } else {
        drawing->ShowProgram(true);
    }
}

// Differs from OpenProgramForTranslation in that an open program isn't prepared for translation,
// and ShowProgram is given false.
void TMainForm::OpenNamedProgram()
{
    TDrawForm* drawing = TaskDrawing();
    if (!drawing) return;
    if (auto* program = qobject_cast<TEditForm*>(drawing->ProgramWindow.data()))
        UseProgramWindow(*drawing, *program);
    else
        drawing->ShowProgram(false);
}

void TMainForm::TextsWritten()
{
    // The tools list names the tools the texts just written change to.
    TDrawForm* drawing = TaskDrawing();
    if (auto* program = drawing ? qobject_cast<TEditForm*>(drawing->ProgramWindow.data()) : nullptr)
        program->RefreshToolsList(DrawingFacts(*drawing));
}

bool TMainForm::AutoBlockNumbers() { return EditorOptions().AutoBlockNumbers; }

bool TMainForm::ToolDiameter(int tCode, double& diameter)
{
    // Without the parameters module the answer is false and diameter is left untouched.
    return ParamsDataModule && ParamsDataModule->GetToolDiameter(tCode, diameter);
}

// --- Task commands --------------------------------------------------------------------------

void TMainForm::TranslateTaskActionExecute() { RunTranslation(TTranslateScope::Selected); }

void TMainForm::TranslateMarkedTasksActionExecute() { RunTranslation(TTranslateScope::Marked); }

void TMainForm::TranslateAllTasksActionExecute() { RunTranslation(TTranslateScope::All); }

// The one path for all three translate commands: check that translation can run, settle the
// program definition with the user, then either write the program anew or let the task list
// translate the tasks in scope.
void TMainForm::RunTranslation(TTranslateScope scope)
{
    // The status bar leaves its hint for the panels and the progress bar.
    ShowHint();
    if (!CanTranslate() || !TaskListForm) return;
    // Asked before the hourglass shows and before anything is written.
    const TProgramAgreement agreement = AgreeOnProgramDefinition(scope);
    if (agreement == TProgramAgreement::Cancelled) return;
    TWaitCursor wait;
    // TranslateProgramAnew takes the same scope and replaces the run below. Without the return the
    // tasks would be translated twice.
    if (agreement == TProgramAgreement::WriteAnew) {
        TranslateProgramAnew(scope);
        return;
    }
    switch (scope) {
    case TTranslateScope::Selected: TaskListForm->TranslateTask(); break;
    case TTranslateScope::Marked: TaskListForm->TranslateMarkedTasks(); break;
    case TTranslateScope::All: TaskListForm->TranslateAllTasks(); break;
    }
}

void TMainForm::MarkTaskActionExecute()
{
    if (TaskListForm) TaskListForm->MarkTask();
}

void TMainForm::MoveUpActionExecute()
{
    // Declared before the call, so the hourglass stays until the method ends.
    TWaitCursor wait;
    if (TaskListForm) TaskListForm->MoveTaskUp();
}

void TMainForm::MoveDownActionExecute()
{
    TWaitCursor wait;
    if (TaskListForm) TaskListForm->MoveTaskDown();
}

void TMainForm::RenameTaskActionExecute()
{
    if (TaskListForm) TaskListForm->RenameTask();
}

void TMainForm::DeleteTaskActionExecute()
{
    if (TaskListForm) TaskListForm->DeleteTask();
}

void TMainForm::CopyTaskActionExecute()
{
    if (TaskListForm) TaskListForm->CopyTask();
}

void TMainForm::TranslateOptionActionExecute()
{
    TTranslateOptionsForm dialog(this, TranslateOptions);
    dialog.exec();
}

// --- Contour commands of the active drawing ----------------------------------------------------

void TMainForm::NewContourActionExecute()
{
    // ActiveWindowState reads the drawing's Contour to tell whether one is being built, so the
    // commands are computed again after each of the three contour commands.
    if (TDrawForm* drawing = ActiveDrawing()) drawing->NewContour();
    UpdateCommandState();
}

void TMainForm::FinishContourActionExecute()
{
    if (TDrawForm* drawing = ActiveDrawing()) drawing->FinishContour();
    UpdateCommandState();
}

void TMainForm::CancelContourActionExecute()
{
    if (TDrawForm* drawing = ActiveDrawing()) drawing->CancelContour();
    UpdateCommandState();
}

// --- The task list's rows -----------------------------------------------------------------------

void TMainForm::TaskListSelectItem(int row, bool selected)
{
    // Makes the row's task the current one of its drawing, or clears it when the row is
    // deselected. The steps build on each other: limits first, then the current tasks, then the
    // program's highlight, and last the redraw.
    TDrawForm* form = TaskDrawing();
    // Only the drawing whose tasks the list shows follows its rows.
    if (!form || !TaskListForm || TaskListForm->Tasks() != &form->Document.Tasks) return;
    const std::uint8_t mode = form->GetMouseMode();
    // While the user is locating an approach or an escape, row changes are ignored and the current
    // task stays as it is.
    if (mode == mmLocateApproach || mode == mmLocateEscape) return;
    TDrawDocument& drawing = form->Document;
    // Puts back the limits saved before they were extended. Clearing the flag makes this happen
    // once per extension; otherwise each later selection would reset the view range.
    if (drawing.LimitsExtended) {
        drawing.Limits = drawing.SavedLimits;
        drawing.DisplaySettings.Range = drawing.Limits;
        form->ApplyViewSettings();
        drawing.LimitsExtended = false;
    }
    TEditForm* program = TaskProgram();
    // Cleared for both selecting and deselecting, so that no pointer to the previous task remains
    // beside the one set below.
    drawing.ClearCurrentTasks();
    // With three tasks, rows 0 to 2 pass; -1 or 3 selects nothing.
    if (selected && row >= 0 && row < static_cast<int>(drawing.Tasks.size())) {
        drawing.SelectedTaskIndex = row;
        // The drawing's task array owns the task. The Current pointers set below only borrow it
        // and must not outlive it.
        TTask* task = drawing.Tasks[static_cast<std::size_t>(row)].get();
        if (LangDefFile_) task->PrepareDisplay(*LangDefFile_);  // the selected task's path is shown
        // The kind is what makes the static_casts below valid: a task must report the kind that
        // matches its class.
        switch (task->GetKind()) {
        case TTask::KindContour: drawing.CurrentContour = static_cast<TContour*>(task); break;
        case TTask::KindProcedure:
            drawing.CurrentProcedure = task;
            ShowProcedurePath(*form, static_cast<Plenwork::TProcedure&>(*task));
            break;
        case TTask::KindPocket: drawing.CurrentPocket = task; break;
        case TTask::KindCodeBlock: drawing.CurrentCodeBlock = task; break;
        case TTask::KindMeshTask: drawing.CurrentMeshTask = task; break;
        default: break;
        }
        if (program && TranslateOptions.HighlightSelection) {
            // The text may still stand under the name it was written with.
            ProgEdit::TProgramEditModel& editor = program->Editor->Model();
            // Several drawings can share a program, so the editor is turned to this drawing before
            // its text is searched.
            WorkForDrawing(editor, &drawing, OpenDrawings());
            unsigned start = 0, end = 0;
            const auto found = FindTaskText(editor, TaskTextNames(*task, &drawing.Tasks), start, end);
            // A task now named B whose text still stands under A is selected as A. If no text is
            // found, the current name B is used.
            editor.SelectTask(found.value_or(task->name));
        }
    } else if (!selected) {
        // -1 stands for no selected task.
        drawing.SelectedTaskIndex = -1;
        if (program) program->Editor->Model().SelectTask({});
    }
    form->GLBox->Redraw();
    // The assistant depends on the kind of the selected task, which has just changed. Only its
    // state is updated here; menus and actions are not.
    UpdateAssistantState();
}

// Handles a name typed into a row. text is both input and output: a refused name is replaced by
// the task's present one before the message appears, and an accepted name goes to the task, the
// modified flag and the program text.
void TMainForm::TaskListEdited(int row, QString& text)
{
    TDrawForm* form = TaskDrawing();
    TTaskArray* tasks = TaskListForm ? TaskListForm->Tasks() : nullptr;
    // The list may be showing another drawing's tasks, and then the row number would point at the
    // wrong task here.
    if (!form || !tasks || tasks != &form->Document.Tasks || row < 0 || row >= static_cast<int>(tasks->size())) return;
    TTask& task = *(*tasks)[static_cast<std::size_t>(row)];
    const std::string requested = text.toStdString();
    // The task's own name again is no change.
    if (requested == task.name) return;
    const unsigned warning = platform::MB_OK | platform::MB_ICONWARNING;
    if (const std::string fault = TaskNameFault(requested, LangDefFile_.get()); !fault.empty()) {
        text = QString::fromStdString(task.name);
        platform::ShowMessage(fault, AppTitle, warning, this);
        return;
    }
    // FindTask gives -1 when no task has the name. The test for an unchanged name must come
    // earlier, since the task would otherwise find itself and be refused as a duplicate.
    if (TaskListForm->FindTask(requested) != -1) {
        text = QString::fromStdString(task.name);
        platform::ShowMessage(platform::Format(platform::LoadStr(239).c_str(), requested.c_str()), AppTitle, warning,
                              this);
        return;
    }
    // Copied before the assignment, because the program text is searched by the old name.
    const std::string old = task.name;
    task.name = requested;
    form->SetModified(true);
    RenameTaskText(*form, old, requested);
}

void TMainForm::RenameTaskText(TDrawForm& drawing, const std::string& oldName, const std::string& newName)
{
    // The program holds the task's text under the old name also while its
    // window is closed: the window opens, as for every command that changes
    // the program's text, and its markers follow there (a change of the
    // program to be saved like any other). Writing the file behind the
    // user's back is never done.
    if (!drawing.ProgramWindow) drawing.ShowProgram(false);
    // With no program to be had, only the task keeps the new name. The leading :: reaches the free
    // function; without it the member of the same name would hide it.
    if (ProgEdit::TProgramEditModel* editor = ProgramEditor(drawing))
        ::RenameTaskText(*editor, drawing.Document.Tasks, oldName, newName);
}

void TMainForm::TaskPropertiesActionExecute()
{
    TDrawForm* form = TaskDrawing();
    const int index = TaskListForm ? TaskListForm->SelectedIndex() : -1;
    // SelectedIndex is -1 without a selection. EditTaskRow indexes the array unchecked, so the
    // range is tested here.
    if (!form || index < 0 || index >= static_cast<int>(form->Document.Tasks.size())) return;
    TTask& task = *form->Document.Tasks[static_cast<std::size_t>(index)];
    if (task.GetKind() == TTask::KindProcedure)
        EditProcedureRow(*form, index);
    else if (task.GetKind() == TTask::KindCodeBlock)
        EditCodeBlockRow(*form, index);
    else if (task.GetKind() == TTask::KindPocket)
        EditPocketRow(*form, index);
    else if (task.GetKind() == TTask::KindMeshTask)
        EditMeshTaskRow(*form, index);
    else
        form->EditTaskProperties(task);
    UpdateCommandState();
}

namespace {

// The program of one drawing, as a task's properties dialog reaches it.
class TDrawingProgram final : public TTaskProgramHost {
public:
    TDrawingProgram(TMainForm& main, TDrawForm& form) : main_(main), form_(form) {}
    // Looked up at every call, so a program window opened or closed while the dialog is up is
    // taken into account.
    ProgEdit::TProgramEditModel* ProgramEditor() override { return main_.ProgramEditor(form_); }
    void RenameTaskText(const std::string& oldName, const std::string& newName) override
    {
        main_.RenameTaskText(form_, oldName, newName);
    }

private:
    // Both references are borrowed. The object lives only for the length of EditTaskRow, within
    // the lifetime of both windows.
    TMainForm& main_;
    TDrawForm& form_;
};

} // namespace

// Runs one properties dialog, given as edit, on the task in a row and brings the list up to date
// afterwards. It returns whether the dialog was confirmed. The row must be valid, and edit must
// not remove the task, which is read again after it.
bool TMainForm::EditTaskRow(TDrawForm& form, int row, const std::function<bool(const TTaskPropsContext&)>& edit)
{
    TTask& task = *form.Document.Tasks[static_cast<std::size_t>(row)];
    TDrawingProgram program(*this, form);
    const bool confirmed = edit({&form.Document.Tasks, &program, LangDefFile_.get()});
    // Column 0 holds the name and column 1 the description. They are written after a cancelled
    // dialog too, so the row shows what the task holds either way.
    if (QTreeWidgetItem* item = TaskList ? TaskList->topLevelItem(row) : nullptr) {
        item->setText(0, QString::fromStdString(task.name));
        item->setText(1, QString::fromStdString(task.description));
    }
    if (TaskListForm) TaskListForm->UpdateRowImages();
    // Only a confirmed dialog marks the drawing as changed.
    if (confirmed) form.SetModified(true);
    return confirmed;
}

// Gives the editor of the drawing's program, or null while no program window is open. It isn't a
// plain getter: a shared editor is turned to this drawing, so callers should ask for it right
// before they use it.
ProgEdit::TProgramEditModel* TMainForm::ProgramEditor(TDrawForm& drawing)
{
    auto* program = qobject_cast<TEditForm*>(drawing.ProgramWindow.data());
    if (!program) return nullptr;
    // It works for this drawing's tasks now.
    WorkForDrawing(program->Editor->Model(), &drawing.Document, OpenDrawings());
    return &program->Editor->Model();
}

void TMainForm::TaskListDblClick()
{
    QAction* properties = Action(ActionId::TaskPropertiesAction);
    // A double click obeys the same enabled state as the menu command and runs the same handler.
    if (properties->isEnabled()) properties->trigger();
}
