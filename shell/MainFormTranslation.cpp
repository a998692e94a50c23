// A drawing's program written with another language definition than the
// current one, or whose task marks a hand changed, met by a translate
// command: the editor finds tasks, the tools list and the initial settings
// by comments in the definition's remark form, so a translation into such a
// program would write them a second time. The user is asked first, and
// either has the program written anew (the user's own lines kept where they
// stood) or keeps it.
#include "shell/MainForm.h"

#include "drawing/DrawForm.h"
#include "platform/MessageService.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/ProgramBlocksRefresh.h"
#include "tasks/Task.h"
#include "tasks/TaskListForm.h"

#include <vector>

TMainForm::TProgramAgreement TMainForm::AgreeOnProgramDefinition(TTranslateScope scope)
{
    // Without anything to translate nothing is opened or asked.
    TDrawForm* drawing = TaskDrawing();
    if (!drawing || !TaskListForm || !TaskListForm->Tasks()) return TProgramAgreement::Current;
    if (scope == TTranslateScope::Selected && TaskListForm->SelectedIndex() < 0) return TProgramAgreement::Current;
    // A program file is opened now, to be looked at before the translation
    // writes into it; a drawing without one gets a new program later.
    if (!drawing->ProgramWindow && !drawing->Document.ProgramFileName.empty()) drawing->ShowProgram(true);
    auto* program = qobject_cast<TEditForm*>(drawing->ProgramWindow.data());
    if (!program || !LangDefFile()) return TProgramAgreement::Current;
    std::vector<std::string> taskNames;
    for (const auto& task : *TaskListForm->Tasks()) taskNames.push_back(task->name);
    const std::string question =
        shell::WriteAnewQuestion(*ProgramEditor(*drawing), *LangDefFile(), LangDefFileName, program->FileName(),
                                 taskNames, [](const std::string& name) { return TaskListForm->KnownText(name); });
    if (question.empty()) return TProgramAgreement::Current;

    // No is the default: the program's own text is not given up by a key press.
    const int answer = platform::ShowMessage(
        question, AppTitle, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2, this);
    return answer == platform::IDYES ? TProgramAgreement::WriteAnew : TProgramAgreement::Cancelled;
}

void TMainForm::TranslateProgramAnew(TTranslateScope scope)
{
    TDrawForm* drawing = TaskDrawing();
    auto* program = drawing ? qobject_cast<TEditForm*>(drawing->ProgramWindow.data()) : nullptr;
    if (!program || !TaskListForm || !TaskListForm->Tasks()) return;
    // The window works for this drawing: its records tell this drawing's
    // texts from another's.
    UseProgramWindow(*drawing, *program);
    const TTaskList::TRun run = scope == TTranslateScope::All      ? TTaskList::TRun::All
                                : scope == TTranslateScope::Marked ? TTaskList::TRun::Marked
                                                                   : TTaskList::TRun::Selected;
    // Asked while another drawing's texts still stand: the new program gets
    // them back only after this drawing's are written.
    std::vector<std::string> leftOut;
    if (ProgEdit::TProgramEditModel* editor = ProgramEditor(*drawing); editor && !editor->ReadOnly)
        leftOut = TaskListForm->AgreeBeforeWritingAnew(*editor, run);
    const shell::TUsersLines users = program->WriteAnew(
        DrawingFacts(*drawing), [](const std::string& name) { return TaskListForm->KnownText(name); });
    TaskListForm->TranslateIntoNewProgram(run, leftOut);
    program->PutBackUsersLines(users);
    // The lines put back may change tools: another drawing's texts, the user's own.
    program->RefreshToolsList(DrawingFacts(*drawing));
}
