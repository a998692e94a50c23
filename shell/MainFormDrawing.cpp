// What drawing windows ask of the main window: status-bar panels, the
// commands of their pop-up menu, their program window and saving.
#include "shell/MainForm.h"

#include "drawing/DrawForm.h"
#include "platform/FileDialog.h"
#include "platform/FileStamp.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/EntityInspector.h"
#include "tasks/Task.h"
#include "tasks/TaskListForm.h"
#include "tasks/TaskText.h"
#include "tasks/TaskTextRecord.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

shell::TDrawingFacts TMainForm::DrawingFacts(const TDrawForm& drawing)
{
    shell::TDrawingFacts facts;
    facts.FileName = drawing.Document.FileName;
    facts.Units = drawing.Document.Units;
    for (const auto& task : drawing.Document.Tasks) facts.ToolNumbers.push_back(task->GetToolNumber());
    return facts;
}

void TMainForm::SetStatusText(int panel, const QString& text)
{
    if (panel < 0 || panel >= int(StatusPanels.size())) return;
    QLabel& label = *StatusPanels[std::size_t(panel)];
    label.setText(text);
    WidenStatusPanel(label, text);
}

void TMainForm::WidenStatusPanel(QLabel& panel, const QString& text)
{
    // The last panel runs to the bar's end and is never fixed.
    if (&panel == StatusPanels.back()) return;
    // A text wider than its panel widens the panel, never the other way round:
    // a centred text cut at both ends would show a wrong number.
    const int needed = panel.fontMetrics().horizontalAdvance(text) + 2 * panel.frameWidth() + 2 * panel.margin() + 8;
    if (needed > panel.minimumWidth()) panel.setFixedWidth(needed);
}

void TMainForm::FillEntityInspector(TGeomEntity* entity)
{
    const TTaskArray* tasks = TaskListForm ? TaskListForm->Tasks() : nullptr;
    PropertyList->ShowRows(shell::EntityInspectorRows(entity, tasks));
}

void TMainForm::SetTasks(TTaskArray* tasks, int selectedIndex)
{
    if (TaskListForm) TaskListForm->SetTasks(tasks, selectedIndex);
}

void TMainForm::AddTask(TDrawForm& drawing, std::unique_ptr<TTask> task, int index)
{
    if (TaskListForm && TaskListForm->Tasks() == &drawing.Document.Tasks)
        TaskListForm->AddTask(std::move(task), index);
    else
        drawing.Document.InsertTask(std::move(task), index);
}

void TMainForm::DrawingClosing(TDrawForm& drawing)
{
    // Every program window of the drawing (the latest and any made before)
    // forgets it now, not when the window is freed: the program window
    // activated during the close would show the closing drawing's tasks. A
    // program that another open drawing shares belongs to that one now.
    drawing.ProgramWindow = nullptr;
    for (QMdiSubWindow* sub : MdiArea->subWindowList())
        if (auto* program = qobject_cast<TEditForm*>(sub->widget())) LeaveProgramWindow(*program, drawing);
    // The list may show the tasks of a drawing that is not the active window
    // (its program window is).
    if (TaskListForm && TaskListForm->Tasks() == &drawing.Document.Tasks) TaskListForm->SetTasks(nullptr, -1);
}

QAction* TMainForm::CommandAction(std::string_view name) const
{
    const int index = shell::ActionIndexByName(name);
    return index >= 0 ? Actions_[std::size_t(index)] : nullptr;
}

TEditForm* TMainForm::ProgramWindowOf(const std::string& fileName) const
{
    if (fileName.empty()) return nullptr;
    const std::string key = platform::SameFileKey(fileName);
    for (QMdiSubWindow* sub : MdiArea->subWindowList())
        if (auto* program = qobject_cast<TEditForm*>(sub->widget());
            program && !program->Untitled && platform::SameFileKey(program->FileName()) == key)
            return program;
    return nullptr;
}

void TMainForm::LeaveProgramWindow(TEditForm& program, const TDrawForm& drawing)
{
    if (program.LinkedDrawing != &drawing) return;
    program.LinkedDrawing = nullptr;
    const std::vector<TDrawForm*> sharing = program.Drawings();
    if (!sharing.empty()) program.LinkedDrawing = sharing.front();
}

void TMainForm::UseProgramWindow(TDrawForm& drawing, TEditForm& program)
{
    drawing.ProgramWindow = &program;
    program.LinkedDrawing = &drawing;
    WorkForDrawing(program.Editor->Model(), &drawing.Document, OpenDrawings());
}

void TMainForm::ShowProgram(TDrawForm& drawing, bool create)
{
    std::string& programFile = drawing.Document.ProgramFileName;
    if (!create && programFile.empty()) return;
    const auto minimize = [&drawing] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(drawing.parentWidget())) sub->showMinimized();
    };

    // A program file is open in one window at most: a drawing that names a
    // file open already (another drawing's program, or opened on its own)
    // takes that window, with whatever it holds that its file does not yet.
    // Linked first, the window shows this drawing's tasks whenever it comes
    // up; brought up as a new window is, it leaves the task list as it is.
    const auto useOpen = [&](TEditForm& open) {
        UseProgramWindow(drawing, open);
        minimize();
        TaskTextsAsInFile(drawing.Document.Tasks);
        open.PrepareForTranslation(DrawingFacts(drawing));
        open.SkipTaskListUpdate = MdiArea->activeSubWindow() != open.parentWidget();
        ShowChildWindow(open);
    };
    if (TEditForm* open = ProgramWindowOf(programFile)) {
        useOpen(*open);
        return;
    }
    minimize();

    auto* program = new TEditForm(true, NextProgramNumber, &drawing);
    ++NextProgramNumber;
    AddChildWindow(program);
    UseProgramWindow(drawing, *program);
    const shell::TDrawingFacts facts = DrawingFacts(drawing);
    TTaskArray& tasks = drawing.Document.Tasks;
    if (programFile.empty()) {
        // A new program: it holds no task's text, nor has it a file.
        TaskTextsGone(tasks, true);
        program->InsertProgramTemplate(&facts);
        return;
    }
    if (program->OpenFile(programFile, true)) {
        TaskTextsAsInFile(tasks);
        program->PrepareForTranslation(facts);
        return;
    }
    if (platform::ShowMessage(platform::LoadStr(247), AppTitle, platform::MB_YESNO | platform::MB_ICONQUESTION,
                              this) == platform::IDYES) {
        platform::FileDialogRequest request;
        request.title = "Open Program";
        request.filter = "G-Code Programs (*.GCD)|*.GCD|Macro-Programs (*.MAC)|*.MAC|All Files (*.*)|*.*";
        request.defaultExt = "GCD";
        request.initialDir = platform::ExtractFilePath(programFile);
        request.fileName = programFile;
        request.owner = this;
        const std::vector<std::string> chosen = platform::RunFileDialog(request);
        if (!chosen.empty()) {
            programFile = chosen.front();
            if (TEditForm* open = ProgramWindowOf(programFile)) {
                // The new window goes: the file is open in another.
                if (auto* sub = qobject_cast<QMdiSubWindow*>(program->parentWidget())) sub->close();
                useOpen(*open);
                return;
            }
            if (program->OpenFile(programFile, true)) {
                TaskTextsAsInFile(tasks);
                program->PrepareForTranslation(facts);
                return;
            }
        }
    }
    // The new program is written under the name the drawing gives it.
    TaskTextsGone(tasks, true);
    program->Editor->Model().FileName = programFile;
    program->InsertProgramTemplate(&facts);
}
