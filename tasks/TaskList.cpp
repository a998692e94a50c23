// The task list's rows, counts and the commands that mark, rename and delete.
#include "tasks/TaskList.h"

#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Task.h"
#include "tasks/TaskCopy.h"
#include "tasks/TaskText.h"
#include "tasks/TaskTextRecord.h"
#include "tasks/TranslateOptions.h"

// Only stores the reference to the rows. TTaskListForm passes itself while it is still being
// built, so a row method called here would not reach its overrides.
TTaskList::TTaskList(TTaskRows& rows, TTaskListHost* host) : rows_(rows), host_(host), tasks_(&ownTasks_) {}

TTaskList::~TTaskList() = default;

// Sets index even when it returns null, so callers test the pointer before using the index. With a
// task returned, index is within the array.
TTask* TTaskList::Selected(int& index) const
{
    index = rows_.SelectedRow();
    if (!tasks_ || index < 0 || index >= static_cast<int>(tasks_->size())) return nullptr;
    return (*tasks_)[static_cast<std::size_t>(index)].get();
}

// delta is 1 when a task enters the list and -1 when it leaves, which keeps the counters right
// without going through the array again.
void TTaskList::Count(const TTask& task, int delta)
{
    switch (task.GetKind()) {
    case TTask::KindContour: contours_ += delta; break;
    case TTask::KindPocket: pockets_ += delta; break;
    case TTask::KindProcedure: procedures_ += delta; break;
    default: break;  // code blocks and mesh tasks are not counted
    }
}

// Keeps only a pointer to the array, which must stay alive until another is set. The counters
// restart at zero because each task is counted again as its row goes in.
void TTaskList::SetTasks(TTaskArray* tasks, int selectIndex)
{
    tasks_ = tasks;
    contours_ = pockets_ = procedures_ = 0;
    rows_.ClearRows();
    if (tasks_) {
        for (std::size_t i = 0; i < tasks_->size(); ++i) {
            rows_.InsertRow(static_cast<int>(i), *(*tasks_)[i]);
            Count(*(*tasks_)[i], 1);
        }
        TDrawDocument* drawing = host_ ? host_->GetActiveDrawing() : nullptr;
        // Comes before the selection below, which may set the current contour anew.
        if (drawing) drawing->ClearCurrentTasks();
        if (selectIndex >= 0 && selectIndex < static_cast<int>(tasks_->size())) {
            rows_.SelectRow(selectIndex);
            TTask* task = (*tasks_)[static_cast<std::size_t>(selectIndex)].get();
            if (drawing && task->GetKind() == TTask::KindContour)
                drawing->CurrentContour = static_cast<TContour*>(task);
        }
    }
    UpdateStatus();
}

void TTaskList::AddTask(std::unique_ptr<TTask> task, int index)
{
    // With no array shown, the task is destroyed along with the parameter.
    if (!tasks_ || !task) return;
    const int count = static_cast<int>(tasks_->size());
    // With 3 tasks, an index of -1 or 5 becomes 3, the end, while 0 to 3 stay as they are.
    const int at = index < 0 || index > count ? count : index;
    // Taken before the move: task is null after the insert, but the object it pointed to stays in
    // place.
    TTask& added = *task;
    // A new task of the drawing (or a copy) is a task of its own.
    if (TDrawDocument* drawing = host_ ? host_->GetActiveDrawing() : nullptr; drawing && &drawing->Tasks == tasks_)
        drawing->IdentifyTask(added);
    tasks_->insert(tasks_->begin() + at, std::move(task));
    rows_.InsertRow(at, added);
    rows_.SelectRow(at);
    Count(added, 1);
    UpdateStatus();
}

// Leaves the program's text and the drawing's modified flag alone, unlike DeleteTask.
std::unique_ptr<TTask> TTaskList::TakeTask(int index)
{
    if (!tasks_ || index < 0 || index >= static_cast<int>(tasks_->size())) return nullptr;
    std::unique_ptr<TTask> taken = std::move((*tasks_)[static_cast<std::size_t>(index)]);
    tasks_->erase(tasks_->begin() + index);
    rows_.DeleteRow(index);
    Count(*taken, -1);
    UpdateStatus();
    return taken;
}

// The leading :: picks the free function, which this member's own name would otherwise hide.
int TTaskList::FindTask(const std::string& name) const { return tasks_ ? ::FindTask(*tasks_, name) : -1; }

void TTaskList::UpdateStatus()
{
    // The order of the arguments must match the placeholders of string 251.
    rows_.SetStatusText(platform::Format(platform::LoadStr(251).c_str(), contours_, pockets_, procedures_));
}

void TTaskList::UpdateRowImages()
{
    if (!tasks_) return;
    for (std::size_t i = 0; i < tasks_->size(); ++i)
        rows_.SetRowImage(static_cast<int>(i), (*tasks_)[i]->GetImageIndex());
}

ProgEdit::TProgramEditModel* TTaskList::Editor() const
{
    ProgEdit::TProgramEditModel* editor = host_ ? host_->GetActiveEditor() : nullptr;
    const TDrawDocument* drawing = host_ ? host_->GetActiveDrawing() : nullptr;
    // An editor can only have come from a host, so host_ needs no second test here.
    if (editor) WorkForDrawing(*editor, drawing, host_->OpenDrawings());
    return editor;
}

bool TTaskList::Confirm(int message)
{
    return platform::ShowMessage(platform::LoadStr(message), platform::AppTitle(),
                                 platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

bool TTaskList::RemoveTranslation(const TTask& task, bool ask)
{
    // A refusal returns before the program is opened or its text touched.
    if (ask && host_ && host_->TaskOptions().PromptDeleteTranslation && !Confirm(258)) return false;
    if (host_) host_->OpenNamedProgram();
    if (ProgEdit::TProgramEditModel* editor = Editor()) {
        // Recorded once while the old text is still in the program and again when it has been
        // taken out.
        RecordTaskTexts(*editor, *tasks_);
        RemoveText(*editor, task);
        RecordTaskTexts(*editor, *tasks_);
    }
    return true;
}

bool TTaskList::RemoveText(ProgEdit::TProgramEditModel& editor, const TTask& task, unsigned* follow) const
{
    return RemoveTaskText(editor, TaskTextNames(task, tasks_), follow);
}

void TTaskList::MarkTask()
{
    int index = -1;
    TTask* task = Selected(index);
    if (!task) return;
    // A translated task gives up its text first and then becomes marked, as the next line clears
    // the mark only of a task that was marked. A refusal leaves its state as it was.
    if (task->state == TTask::StateTranslated && !RemoveTranslation(*task, true)) return;
    task->state = task->state == TTask::StateMarked ? TTask::StateNotMarked : TTask::StateMarked;
    rows_.SetRowImage(index, task->GetImageIndex());
    if (TDrawDocument* drawing = host_ ? host_->GetActiveDrawing() : nullptr) drawing->SetModified(true);
}

void TTaskList::RenameTask()
{
    int index = -1;
    // Only opens the caption for editing; the new name arrives later, when the edit ends.
    if (Selected(index)) rows_.EditRowCaption(index);
}

void TTaskList::DeleteTask()
{
    int index = -1;
    TTask* task = Selected(index);
    if (!task) {
        UpdateRowImages();
        return;
    }
    const TTranslateOptions* options = host_ ? &host_->TaskOptions() : nullptr;
    // Up to two questions are asked: 259 for the task, then 258 for its translated text when there
    // is an editor. No to either ends the command while the task and its text are still in place.
    if (options && options->PromptDeleteTask && !Confirm(259)) return;
    if (host_) host_->OpenNamedProgram();
    ProgEdit::TProgramEditModel* editor = Editor();
    if (editor) {
        if (options && options->PromptDeleteTranslation && task->state == TTask::StateTranslated && !Confirm(258))
            return;
        RecordTaskTexts(*editor, *tasks_);
        // The names of the text are worked out from the task and the whole array, so this runs
        // while the task is still in it.
        RemoveText(*editor, *task);
    }

    // Holding the task here keeps it alive after the erase, for ClearEntities and Count below.
    std::unique_ptr<TTask> gone = std::move((*tasks_)[static_cast<std::size_t>(index)]);
    tasks_->erase(tasks_->begin() + index);
    rows_.DeleteRow(index);
    // A contour gives its entities back before it goes.
    if (gone->GetKind() == TTask::KindContour) static_cast<TContour&>(*gone).ClearEntities(false);
    Count(*gone, -1);
    UpdateStatus();
    gone.reset();
    // This second record is made from the remaining tasks only.
    if (editor) RecordTaskTexts(*editor, *tasks_);
    if (TDrawDocument* drawing = host_ ? host_->GetActiveDrawing() : nullptr) {
        drawing->SetModified(true);
        // CurrentContour is a raw pointer that SetTasks may have set to the task just destroyed.
        drawing->ClearCurrentTasks();
        drawing->SelectedTaskIndex = -1;
    }
    UpdateRowImages();
}

void TTaskList::CopyTask()
{
    int index = -1;
    const TTask* source = Selected(index);
    TDrawDocument* drawing = host_ ? host_->GetActiveDrawing() : nullptr;
    // A drawing can only have come from a host, so host_ is used below without a test.
    if (!source || !drawing) return;
    // Each copy has contours and a path of its own.
    if (std::unique_ptr<TTask> copy = CopyOfTask(*source, true, &host_->LangDef())) {
        // Names tie tasks to their text: the copy's must be its own.
        copy->name = UniqueCopyName(*tasks_, source->name);
        copy->state = TTask::StateNotMarked;
        // The name was chosen before this insert, so the copy is not compared with itself. A copy
        // of row 2 lands in row 3 and becomes the selected row.
        AddTask(std::move(copy), index + 1);
    }
    drawing->SetModified(true);
}
