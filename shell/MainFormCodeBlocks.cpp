// The main window's code block commands: a new code block through its
// properties dialog, and the dialog on the selected one.
#include "shell/MainForm.h"

#include "drawing/DrawForm.h"
#include "platform/StringTable.h"
#include "tasks/CodeBlock.h"
#include "tasks/CodeBlockPropsForm.h"
#include "tasks/TaskListForm.h"

void TMainForm::NewCodeBlockActionExecute()
{
    TDrawForm* form = ActiveDrawing();
    if (!form || !TaskListForm || TaskListForm->Tasks() != &form->Document.Tasks) return;
    TDrawDocument& drawing = form->Document;
    // The default name is the stem and the counter; a number some task
    // already goes by is passed over, since names tie tasks to their text.
    int number = drawing.CodeBlockCounter;
    while (FindTask(drawing.Tasks, platform::LoadStr(284) + std::to_string(number)) != -1) ++number;
    auto block = std::make_unique<TCodeBlock>(platform::LoadStr(284) + std::to_string(number), "",
                                              LangDefFile_.get());
    // Nothing of a new block stands in the program yet: its dialog has no
    // text to rename or delete there.
    if (!EditCodeBlock(this, *block, {{&drawing.Tasks, nullptr, LangDefFile_.get()}, CodeBlockLanguageWizard()})) return;
    const int selected = TaskListForm->SelectedIndex();
    TaskListForm->AddTask(std::move(block), selected < 0 ? -1 : selected + 1);
    drawing.CodeBlockCounter = number + 1;
    form->SetModified(true);
    UpdateCommandState();
}

bool TMainForm::EditCodeBlockRow(TDrawForm& form, int row)
{
    auto& block = static_cast<TCodeBlock&>(*form.Document.Tasks[static_cast<std::size_t>(row)]);
    return EditTaskRow(form, row, [&](const TTaskPropsContext& context) {
        return EditCodeBlock(this, block, {context, CodeBlockLanguageWizard()});
    });
}
