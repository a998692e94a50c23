// The main window's file commands: New, Open and Save of drawings and
// programs, and the one routine every way of opening goes through.
#include "shell/MainForm.h"

#include "drawfiles/QrxWriter.h"
#include "drawing/DrawForm.h"
#include "platform/FileDialog.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEdit.h"
#include "shell/DialogFolders.h"
#include "shell/DrawingFileReaders.h"
#include "shell/EditForm.h"
#include "shell/NewForm.h"
#include "shell/RecentFiles.h"
#include "tasks/DrawingSavedUnder.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace {

constexpr const char* kDrawingFilters =
    "Torvane Drawings (*.QRX)|*.QRX|DXF Files (*.DXF)|*.DXF|All Drawing Files (*.QRX;*.DXF)|*.QRX;*.DXF|"
    "All Files (*.*)|*.*";

} // namespace

bool TMainForm::OpenFile(const std::string& fileName)
{
    const std::string ext = platform::LowerCase(platform::ExtractFileExt(fileName));
    if (ext == ".dxf" || ext == ".qrx") {
        if (!OpenDrawingFile(fileName)) return false;
    } else if (TEditForm* open = ProgramWindowOf(fileName)) {
        // One window for one program file: the one that holds it comes up.
        ShowChildWindow(*open);
    } else {
        auto program = std::make_unique<TEditForm>(false, 0, nullptr);
        if (!program->OpenFile(fileName)) return false;
        AddChildWindow(program.release());
    }
    MruList->AddFile(fileName);
    return true;
}

bool TMainForm::OpenDrawingFile(const std::string& fileName)
{
    // A drawing that cannot be read goes without asking: it holds nothing.
    // The reading takes the progress bar to this share; making the window's
    // display lists takes it on from there.
    constexpr int kReadShare = 60;
    auto drawing = std::make_unique<TDrawForm>(this);
    Readers_->SetProgressShare(kReadShare);
    const bool read = drawing->OpenDrawing(fileName);
    Readers_->SetProgressShare(100);
    if (!read) {
        ShowProgressNow(100);
        return false;
    }
    // A file of a drawing that is open (opened twice, or a copy its file
    // cannot tell from the drawing it was copied from) is a drawing of its
    // own: the two would take each other's texts in a program they share.
    drawing->Document.SetApartFrom([this](const std::string& identity) {
        for (QMdiSubWindow* sub : MdiArea->subWindowList())
            if (auto* open = qobject_cast<TDrawForm*>(sub->widget());
                open && platform::SameTextNoCase(open->Document.Identity(), identity))
                return true;
        return false;
    });
    TDrawForm* shown = drawing.get();
    AddChildWindow(drawing.release());
    // Shown, the window has its OpenGL context: its lists are made now, with
    // the bar moving, rather than in its first paint.
    shown->RebuildDisplayLists(false, [this](int percent) {
        ShowProgressNow(percent >= 100 ? 100 : kReadShare + percent * (100 - kReadShare) / 100);
    });
    // Told with the drawing in sight, which shows where the gaps are.
    Readers_->TellPassedOver(shown);
    return true;
}

// --- New ----------------------------------------------------------------------------

void TMainForm::NewActionExecute()
{
    TNewForm dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (dialog.SelectedIndex() == 0)
        NewDrawingActionExecute();
    else
        NewProgramActionExecute();
}

void TMainForm::NewDrawingActionExecute()
{
    auto* drawing = new TDrawForm(this);
    drawing->NewDrawing(NextDrawingNumber);
    ++NextDrawingNumber;
    AddChildWindow(drawing);
    if (Drawing.Options.AutoDisplayInitSettings) EditWorkParams(*drawing);
    // A new drawing is drawn into.
    ShowAddEntityWindow(true);
}

void TMainForm::NewProgramActionExecute()
{
    auto* program = new TEditForm(false, NextProgramNumber, nullptr);
    ++NextProgramNumber;
    AddChildWindow(program);
    program->InsertProgramTemplate(nullptr);
}

// --- Open -----------------------------------------------------------------------------

void TMainForm::RunOpenDialog(const char* title, const char* filter, const char* defaultExt, const char* folderValue,
                              const std::string& fallbackFolder)
{
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.defaultExt = defaultExt;
    request.initialDir = shell::ReadDialogFolder(*Registry_, folderValue, fallbackFolder);
    request.multiSelect = true;
    request.owner = this;
    // Each file is opened on its own: one that fails does not stop the others.
    for (const std::string& file : platform::RunFileDialog(request)) {
        shell::WriteDialogFolder(*Registry_, folderValue, file);
        OpenFile(file);
    }
}

void TMainForm::OpenActionExecute()
{
    RunOpenDialog("Open Drawing",
                  "Torvane Drawings (*.QRX)|*.QRX|DXF Files (*.DXF)|*.DXF|G-Code Programs (*.GCD)|*.GCD|"
                  "Macro-Programs (*.MAC)|*.MAC|CL Data File (*.CL)|*.CL|All Drawing Files (*.QRX;*.DXF)|*.QRX;*.DXF|"
                  "All Files (*.*)|*.*",
                  "QRX", "Open File", shell::SampleDrawingsFolder(InstallPath));
}

void TMainForm::OpenDrawingActionExecute()
{
    RunOpenDialog("Open Drawing", kDrawingFilters, "QRX", "Open Drawing", shell::SampleDrawingsFolder(InstallPath));
}

void TMainForm::OpenProgramActionExecute()
{
    ShowHint();
    RunOpenDialog("Open Program",
                  "G-Code Programs (*.GCD)|*.GCD|Macro-Programs (*.MAC)|*.MAC|CL Data File (*.CL)|*.CL|"
                  "All Files (*.*)|*.*",
                  "GCD", "Open Program", shell::SampleProgramsFolder(InstallPath));
}

// --- Save -------------------------------------------------------------------------------

void TMainForm::SaveActionExecute()
{
    if (TDrawForm* drawing = ActiveDrawing())
        drawing->SaveDrawing();
    else if (TEditForm* program = ActiveProgram())
        program->Save();
}

void TMainForm::SaveAsActionExecute()
{
    if (TDrawForm* drawing = ActiveDrawing()) {
        SaveDrawingAs(*drawing);
        return;
    }
    if (TEditForm* program = ActiveProgram()) SaveProgramAs(*program);
}

bool TMainForm::SaveProgramAs(TEditForm& program, const std::string& proposed)
{
    platform::FileDialogRequest request;
    request.save = true;
    request.title = "Save Program";
    request.filter = "G-Code Program (*.GCD)|*.GCD|All Files (*.*)|*.*";
    request.defaultExt = "GCD";
    if (!proposed.empty())
        request.initialDir = platform::ExtractFilePath(proposed);
    else if (program.Untitled)
        request.initialDir =
            shell::ReadDialogFolder(*Registry_, "Save Program", shell::SampleProgramsFolder(InstallPath));
    request.fileName = proposed.empty() ? program.FileName() : proposed;
    request.overwritePrompt = true;
    request.owner = this;
    const std::vector<std::string> chosen = platform::RunFileDialog(request);
    if (chosen.empty()) return false;
    shell::WriteDialogFolder(*Registry_, "Save Program", chosen.front());
    // The program takes the new name only when it was saved under it.
    const std::string old = program.Untitled ? std::string() : program.FileName();
    if (!program.SaveAs(chosen.front())) return false;
    program.NameInDrawings(chosen.front(), old);
    return true;
}

// --- Saving drawings ------------------------------------------------------------------

bool TMainForm::SaveDrawing(TDrawForm& drawing)
{
    TDrawDocument& document = drawing.Document;
    if (document.Untitled) {
        const std::string chosen = RunSaveDrawingDialog(true, document.FileName);
        if (chosen.empty()) return false;
        RenameDrawing(drawing, chosen);
        drawing.SetCaption();
    }
    document.Untitled = false;
    // A drawing read from another format is only ever saved as a native
    // drawing, under a name the user confirms.
    if (platform::LowerCase(platform::ExtractFileExt(document.FileName)) != ".qrx") return SaveDrawingAs(drawing);
    SaveUntitledProgramOf(drawing);
    // A file of other names too is split from them by the save.
    SplitOffLinkedFile(document, OpenProgramModel(drawing), LangDefFile(), OpenDrawings());
    std::string error;
    if (SaveQrxDrawing(document, error)) return true;
    platform::ShowMessage(platform::LoadStr(233) + "\r\n\r\n" + error, AppTitle,
                          platform::MB_OK | platform::MB_ICONERROR, &drawing);
    return false;
}

bool TMainForm::SaveDrawingAs(TDrawForm& drawing)
{
    TDrawDocument& document = drawing.Document;
    std::string proposed = document.FileName;
    if (platform::LowerCase(platform::ExtractFileExt(proposed)) != ".qrx")
        proposed = platform::ChangeFileExt(proposed, ".qrx");
    const std::string chosen = RunSaveDrawingDialog(document.Untitled, proposed);
    if (chosen.empty()) return false;
    RenameDrawing(drawing, chosen);
    // The name is chosen: saving does not ask for one again.
    document.Untitled = false;
    const bool saved = SaveDrawing(drawing);
    drawing.SetCaption();
    return saved;
}

void TMainForm::RenameDrawing(TDrawForm& drawing, const std::string& fileName)
{
    SaveDrawingUnder(drawing.Document, fileName, OpenProgramModel(drawing), LangDefFile(), OpenDrawings());
}

ProgEdit::TProgramEditModel* TMainForm::OpenProgramModel(TDrawForm& drawing) const
{
    // The program's text as its open window holds it, if one does.
    auto* program = qobject_cast<TEditForm*>(drawing.ProgramWindow.data());
    if (!program) program = ProgramWindowOf(drawing.Document.ProgramFileName);
    return program ? &program->Editor->Model() : nullptr;
}

void TMainForm::SaveUntitledProgramOf(TDrawForm& drawing)
{
    // The drawing names its program whenever the program has a name: written
    // now without one, it would need a second save once the program is saved.
    auto* program = qobject_cast<TEditForm*>(drawing.ProgramWindow.data());
    if (!program || !program->Untitled || !drawing.Document.ProgramFileName.empty()) return;
    SaveProgramAs(*program, platform::ChangeFileExt(drawing.Document.FileName, ".gcd"));
}

std::string TMainForm::RunSaveDrawingDialog(bool untitled, const std::string& proposed)
{
    platform::FileDialogRequest request;
    request.save = true;
    request.title = "Save Drawing";
    request.filter = "Torvane Drawing (*.QRX)|*.QRX";
    request.defaultExt = "QRX";
    if (untitled)
        request.initialDir =
            shell::ReadDialogFolder(*Registry_, "Save Drawing", shell::SampleDrawingsFolder(InstallPath));
    request.fileName = proposed;
    request.overwritePrompt = true;
    request.owner = this;
    const std::vector<std::string> chosen = platform::RunFileDialog(request);
    if (chosen.empty()) return {};
    shell::WriteDialogFolder(*Registry_, "Save Drawing", chosen.front());
    return chosen.front();
}
