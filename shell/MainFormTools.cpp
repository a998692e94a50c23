// The tool commands: Save All, the links between a drawing and its program,
// the language definition file, the outside programs and help.
#include "shell/MainForm.h"

#include "drawing/DrawForm.h"
#include "langdef/LangDefFileForm.h"
#include "platform/FileDialog.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using shell::ActionId;

namespace {

// The help books in the installation folder's Help folder (platform/Help.h):
// the workbench's book, with its quick guide and the page on reporting a
// problem, and the macro-program library's reference.
constexpr const char* kHelpFile = "Plenwork.chm";
constexpr const char* kQuickGuidePage = "QuickGuide.htm";
constexpr const char* kMacroLibraryReference = "MacroLibrary.chm";
constexpr const char* kProblemReportPage = "ProblemReport.htm";

} // namespace

void TMainForm::ConnectToolCommands()
{
    using A = ActionId;
    Handle(A::SaveAllAction, &TMainForm::SaveAllActionExecute);
    Handle(A::ViewProgramAction, &TMainForm::ViewProgramActionExecute);
    Handle(A::ViewDrawingAction, &TMainForm::ViewDrawingActionExecute);
    Handle(A::ProgramFileNameAction, &TMainForm::ProgramFileNameActionExecute);
    Handle(A::LangDefFileAction, &TMainForm::LangDefFileActionExecute);
    Handle(A::SetParamsAction, &TMainForm::SetParamsActionExecute);
    // A book named without a page opens at its contents.
    auto help = [this](const char* file, const char* page) {
        platform::ShowHelpTopic(platform::HelpTopicAddress(InstallPath, file, page), this);
    };
    Handle(A::HelpContentsAction, [help] { help(kHelpFile, ""); });
    Handle(A::QuickGuideAction, [help] { help(kHelpFile, kQuickGuidePage); });
    Handle(A::OvraHelpAction, [help] { help(kMacroLibraryReference, ""); });
    // There is no maker's web page to send a report to: the help says what a
    // report should hold and where the programs keep what it needs.
    Handle(A::ProblemReportAction, [help] { help(kHelpFile, kProblemReportPage); });
}

void TMainForm::SaveAllActionExecute()
{
    // Every window, modified or not, the drawings first in the frame's
    // order, then the programs: a drawing saved under a name of its own
    // changes the records of its program, which is then saved with them. An
    // untitled one is asked for its name.
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
    for (QMdiSubWindow* sub : windows)
        if (auto* drawing = qobject_cast<TDrawForm*>(sub->widget())) {
            if (drawing->Document.Untitled)
                SaveDrawingAs(*drawing);
            else
                drawing->SaveDrawing();
        }
    for (QMdiSubWindow* sub : MdiArea->subWindowList())
        if (auto* program = qobject_cast<TEditForm*>(sub->widget())) {
            if (program->Untitled)
                SaveProgramAs(*program);
            else
                program->Save();
        }
}

void TMainForm::ViewProgramActionExecute()
{
    TDrawForm* drawing = ActiveDrawing();
    if (!drawing) return;
    if (drawing->ProgramWindow) {
        ShowChildWindow(*drawing->ProgramWindow);
        drawing->ProgramWindow->setFocus();
    } else {
        drawing->ShowProgram(true);
    }
}

void TMainForm::ViewDrawingActionExecute()
{
    TEditForm* program = ActiveProgram();
    if (!program || !program->LinkedDrawing) return;
    ShowChildWindow(*program->LinkedDrawing);
    program->LinkedDrawing->setFocus();
}

void TMainForm::ProgramFileNameActionExecute()
{
    TDrawForm* drawing = ActiveDrawing();
    if (!drawing) return;
    std::string& programFile = drawing->Document.ProgramFileName;
    platform::FileDialogRequest request;
    request.title = "Select Program";
    request.filter = "G-Code Programs (*.GCD)|*.GCD|All Files (*.*)|*.*";
    request.defaultExt = "GCD";
    request.initialDir = platform::ExtractFilePath(programFile);
    request.fileName = programFile;
    request.owner = this;
    const std::vector<std::string> chosen = platform::RunFileDialog(request);
    if (chosen.empty()) return;
    // No file is opened or made here: the drawing only names it. A program
    // window of another file no longer writes for it: its next translation
    // goes into the file it names, never into that one.
    programFile = chosen.front();
    if (auto* program = qobject_cast<TEditForm*>(drawing->ProgramWindow.data());
        program && !program->Untitled &&
        platform::SameFileKey(program->FileName()) != platform::SameFileKey(programFile)) {
        drawing->ProgramWindow = nullptr;
        LeaveProgramWindow(*program, *drawing);
    }
    drawing->SetModified(true);
}

void TMainForm::LangDefFileActionExecute()
{
    {
        // The chosen file is loaded at OK; one that cannot be read keeps the
        // dialog open and stays out of the history.
        TLangDefFileForm dialog(this);
        dialog.UseFile = [this](const std::string& file) { return ChangeLangDefFile(file); };
        dialog.exec();
    }
    // Whatever the answer, every program window is coloured afresh by the
    // current definition; drawings are left alone.
    for (QMdiSubWindow* sub : MdiArea->subWindowList())
        if (auto* program = qobject_cast<TEditForm*>(sub->widget())) program->SetLangDefFile(LangDefFile_.get());
}

void TMainForm::SetParamsActionExecute()
{
    if (platform::StartProgram(platform::ResolvePath(InstallPath, "Bin/Drovet"))) return;
    platform::ShowMessage(platform::LoadStr(119), AppTitle, platform::MB_OK | platform::MB_ICONWARNING, this);
}
