// Moving a task up or down the list; its text in the program follows.
#include "tasks/TaskList.h"

#include "drawing/DrawDocument.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/Task.h"
#include "tasks/TaskText.h"
#include "tasks/TaskTextRecord.h"

void TTaskList::SwapWithNeighbour(int from, int to)
{
    // The neighbour leaves and comes back on the other side.
    std::unique_ptr<TTask> neighbour = std::move((*tasks_)[static_cast<std::size_t>(to)]);
    tasks_->erase(tasks_->begin() + to);
    rows_.DeleteRow(to);
    TTask& moved = *neighbour;
    tasks_->insert(tasks_->begin() + from, std::move(neighbour));
    rows_.InsertRow(from, moved);
    if (TDrawDocument* drawing = host_ ? host_->GetActiveDrawing() : nullptr) drawing->SelectedTaskIndex = to;
    rows_.SelectRow(to);
}

void TTaskList::MoveText(ProgEdit::TProgramEditModel& editor, const TTask& moved, const TTask& anchor) const
{
    // The text travels inside the editor: the user's clipboard is left alone,
    // and nothing another program puts there meanwhile can end up in the program.
    unsigned first = 0, last = 0;
    const std::optional<std::string> movedName = FindTaskText(editor, TaskTextNames(moved, tasks_), first, last);
    if (!movedName) return;
    std::string text;
    for (unsigned line = first; line <= last; ++line) {
        text += editor.LineText(line);
        if (line != last) text += "\r\n";
    }
    const int cut = editor.DeleteTask(*movedName, 0, false);
    if (cut < 0) return;
    const unsigned from = static_cast<unsigned>(cut);
    unsigned start = 0, end = 0;
    if (FindTaskText(editor, TaskTextNames(anchor, tasks_), start, end, from)) {
        editor.CaretLine = end;
        editor.CaretCol = static_cast<unsigned>(editor.LineText(end).size()) + 1;
        editor.InsertStringEx({}, true, false, false, false);
    } else {
        // The anchor's text is gone: the moved text goes back where it was.
        editor.CaretLine = from;
        editor.CaretCol = 1;
        editor.InsertStringEx({}, true, false, false, false);
        --editor.CaretLine;
    }
    editor.PasteText(text);
}

void TTaskList::MoveTaskUp()
{
    int index = -1;
    if (!Selected(index) || index == 0) return;
    SwapWithNeighbour(index, index - 1);
    const TTask& up = *(*tasks_)[static_cast<std::size_t>(index)];        // the task that went down
    const TTask& selected = *(*tasks_)[static_cast<std::size_t>(index - 1)];
    if (host_) host_->OpenNamedProgram();
    ProgEdit::TProgramEditModel* editor = Editor();
    if (editor && up.state == TTask::StateTranslated) MoveText(*editor, up, selected);
    if (editor) RecordTaskTexts(*editor, *tasks_);
    if (TDrawDocument* drawing = host_ ? host_->GetActiveDrawing() : nullptr) drawing->SetModified(true);
}

void TTaskList::MoveTaskDown()
{
    int index = -1;
    if (!Selected(index) || index + 1 >= static_cast<int>(tasks_->size())) return;
    SwapWithNeighbour(index, index + 1);
    const TTask& down = *(*tasks_)[static_cast<std::size_t>(index)];       // the task that went up
    const TTask& selected = *(*tasks_)[static_cast<std::size_t>(index + 1)];
    if (host_) host_->OpenNamedProgram();
    ProgEdit::TProgramEditModel* editor = Editor();
    if (editor && down.state == TTask::StateTranslated) MoveText(*editor, selected, down);
    if (editor) RecordTaskTexts(*editor, *tasks_);
    if (TDrawDocument* drawing = host_ ? host_->GetActiveDrawing() : nullptr) drawing->SetModified(true);
}
