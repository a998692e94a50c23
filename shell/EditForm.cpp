#include "shell/EditForm.h"

#include "drawing/DrawForm.h"
#include "langdef/LangDefFile.h"
#include "machdata/ParamsDataModule.h"
#include "platform/FileDialog.h"
#include "platform/FileStamp.h"
#include "platform/MessageService.h"
#include "platform/Registry.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/EditorOptions.h"
#include "progedit/ProgramEdit.h"
#include "shell/DialogFolders.h"
#include "shell/MainForm.h"
#include "tasks/Task.h"
#include "tasks/TaskText.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QVBoxLayout>

using shell::ActionId;

namespace {

// Tool sizes come from the parameters database; without it every tool is unknown.
void ToolSize(int tCode, float& diameter, float& length)
{
    diameter = length = 0;
    if (ParamsDataModule) ParamsDataModule->GetToolSize(tCode, diameter, length);
}

} // namespace

void TEditForm::SetPanel(int index, const QString& text) const
{
    // The status bar belongs to the active window: a program written into
    // while its drawing is active leaves the drawing's coordinates standing.
    if (Active_ && MainForm && index < static_cast<int>(MainForm->StatusPanels.size()))
        MainForm->StatusPanels[static_cast<std::size_t>(index)]->setText(text);
}

TEditForm::TEditForm(bool skipTaskListUpdate, int untitledNumber, TDrawForm* linkedDrawing, QWidget* owner)
    : QWidget(owner), Editor(new ProgEdit::TProgramEdit(this)), EditorPopupMenu(new QMenu(this)),
      ReadOnlyMenuItem(new QAction("Read &Only", this)), LinkedDrawing(linkedDrawing),
      SkipTaskListUpdate(skipTaskListUpdate)
{
    setObjectName("EditForm");
    setProperty("Tag", kTag);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(485, 248);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Editor);
    setFocusProxy(Editor);

    ProgEdit::TProgramEditModel& m = Editor->Model();
    m.BlockNumberFrom = 1;
    m.BlockNumberStep = 1;
    m.OnStatusChange = [this](const ProgEdit::TStatusChange& change) { EditorStatusChange(change); };
    // No execution point and no breakpoint is ever shown here.
    m.OnGetLineInfo = [](std::uint8_t, unsigned, bool& result) { result = false; };

    ReadOnlyMenuItem->setCheckable(true);
    ReadOnlyMenuItem->setStatusTip("Make program in editor window read only");
    connect(ReadOnlyMenuItem, &QAction::triggered, this, &TEditForm::ReadOnlyMenuItemClick);
    Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Editor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { EditorPopupMenu->popup(Editor->mapToGlobal(at)); });

    Untitled = true;
    m.FileName = "Program" + std::to_string(untitledNumber) + ".gcd";
    UpdateCaption();
    if (MainForm) SetLangDefFile(MainForm->LangDefFile());
}

TEditForm::~TEditForm() = default;

const std::string& TEditForm::FileName() const { return Editor->Model().FileName; }

const TLangDefFile& TEditForm::Lang() const
{
    static const TLangDefFile defaults;
    return LangDefFile_ ? *LangDefFile_ : defaults;
}

void TEditForm::SetLangDefFile(const TLangDefFile* langDef)
{
    LangDefFile_ = langDef;
    Editor->Model().SetLangDefFile(langDef);
    Editor->Model().InvalidateAll();
    Editor->Model().Redraw();
}

void TEditForm::UpdateCaption() { setWindowTitle(QString::fromStdString(platform::LoadStr(216) + FileName())); }

// --- Opening and saving -------------------------------------------------------

bool TEditForm::OpenFile(const std::string& fileName, bool quiet)
{
    setWindowTitle(QString::fromStdString(platform::LoadStr(216) + fileName));
    Untitled = false;
    // CL data is not NC text: it stays uncoloured.
    if (platform::LowerCase(platform::ExtractFileExt(fileName)) == ".cl") {
        ColoringAllowed_ = false;
        Editor->Model().SyntaxColoring = false;
    }
    ProgEdit::TProgramEditModel& m = Editor->Model();
    // The editor stamps every file it reads or fails to read, and leaves
    // itself as it was, stamp included, for an empty one: the window's
    // program is that file all the same, empty (read again after someone
    // emptied it, too), and is saved into it.
    m.DiskCopy = {};
    if (!m.OpenFile(fileName, false, quiet)) return false;
    if (m.DiskCopy.path.empty()) m.TakeEmptyFile(fileName);
    return true;
}

std::vector<TDrawForm*> TEditForm::Drawings() const
{
    std::vector<TDrawForm*> drawings;
    if (LinkedDrawing) drawings.push_back(LinkedDrawing.data());
    if (MainForm)
        for (QMdiSubWindow* sub : MainForm->MdiArea->subWindowList())
            if (auto* drawing = qobject_cast<TDrawForm*>(sub->widget());
                drawing && drawing->ProgramWindow == this && drawing != LinkedDrawing)
                drawings.push_back(drawing);
    return drawings;
}

void TEditForm::NameInDrawings(const std::string& fileName, const std::string& oldFileName)
{
    std::vector<TDrawForm*> drawings = Drawings();
    if (MainForm && !oldFileName.empty())
        for (QMdiSubWindow* sub : MainForm->MdiArea->subWindowList())
            if (auto* drawing = qobject_cast<TDrawForm*>(sub->widget());
                drawing && drawing->Document.NamesProgram(oldFileName) &&
                std::find(drawings.begin(), drawings.end(), drawing) == drawings.end())
                drawings.push_back(drawing);
    // The drawings name their program from now on, and have to be saved for
    // their files to say so.
    for (TDrawForm* drawing : drawings) {
        drawing->Document.ProgramFileName = fileName;
        drawing->SetModified(true);
    }
}

TEditForm::TChangedFileAnswer TEditForm::AskAboutChangedFile()
{
    const std::string question =
        platform::Format(platform::LoadStr(1620).c_str(), Editor->Model().DiskCopy.path.c_str());
    // Cancel is the default: neither the file's text nor the window's is
    // given up by a key press.
    switch (platform::ShowMessage(question, platform::LoadStr(200),
                                  platform::MB_YESNOCANCEL | platform::MB_ICONWARNING | platform::MB_DEFBUTTON3,
                                  this)) {
    case platform::IDYES: return TChangedFileAnswer::SaveOver;
    case platform::IDNO: return TChangedFileAnswer::ReadAgain;
    default: return TChangedFileAnswer::Keep;
    }
}

void TEditForm::ReadFileAgain()
{
    ProgEdit::TProgramEditModel& m = Editor->Model();
    const std::string file = m.DiskCopy.path;
    if (!OpenFile(file)) return;
    m.Saved = true;
    UpdateStatusPanels();
    // The tasks' texts stand as the file has them.
    for (TDrawForm* drawing : Drawings()) TaskTextsAsInFile(drawing->Document.Tasks);
}

bool TEditForm::Save()
{
    if (!Untitled) return SaveAs(FileName());

    platform::Registry local;
    platform::Registry& reg = MainForm ? MainForm->Registry() : local;
    const std::string installPath = MainForm ? MainForm->InstallPath : std::string();
    platform::FileDialogRequest request;
    request.save = true;
    request.title = "Save Program";
    request.filter = "G-Code Program (*.GCD)|*.GCD|All Files (*.*)|*.*";
    request.defaultExt = "GCD";
    request.initialDir = shell::ReadDialogFolder(reg, "Save Program", shell::SampleProgramsFolder(installPath));
    request.fileName = FileName();
    request.overwritePrompt = true;
    request.owner = this;
    const std::vector<std::string> chosen = platform::RunFileDialog(request);
    if (chosen.empty()) return false;
    shell::WriteDialogFolder(reg, "Save Program", chosen.front());
    if (!SaveAs(chosen.front())) return false;
    NameInDrawings(chosen.front());
    return true;
}

bool TEditForm::SaveAs(const std::string& fileName)
{
    ProgEdit::TProgramEditModel& m = Editor->Model();
    // Whoever wrote the file since this window read or wrote it (another
    // window, another program) is not overwritten unasked.
    if (!m.DiskCopy.path.empty() && platform::SameFileKey(fileName) == platform::SameFileKey(m.DiskCopy.path) &&
        platform::WrittenSince(m.DiskCopy)) {
        switch (AskAboutChangedFile()) {
        case TChangedFileAnswer::SaveOver: break;
        case TChangedFileAnswer::ReadAgain: ReadFileAgain(); return false;
        case TChangedFileAnswer::Keep: return false;
        }
    }
    const std::string previous = m.FileName;
    m.FileName = fileName;
    if (!m.SaveFile()) {
        // The program keeps its name: nothing was written under the new one.
        m.FileName = previous;
        return false;
    }
    Untitled = false;
    UpdateCaption();
    // The file holds the tasks' texts as the window does now, and the
    // program's records say whose each is: a drawing saved later says so
    // too, one closed without saving finds its texts by the records.
    for (TDrawForm* drawing : Drawings()) TaskTextsSaved(drawing->Document.Tasks);
    return true;
}

// --- Editor options and status ----------------------------------------------------

void TEditForm::ApplyEditorOptions()
{
    if (!MainForm) return;
    const TEditorOptionsStruct& options = MainForm->EditorOptions();
    Editor->ChangeFont(options.Font);
    ::ApplyEditorOptions(options, LangDefFile_ ? LangDefFile_->AddSpaces : true, Editor->Model());
    if (!ColoringAllowed_) Editor->Model().SyntaxColoring = false;
    Editor->Model().InvalidateAll();
    Editor->Model().Redraw();
}

void TEditForm::UpdateStatusPanels()
{
    const ProgEdit::TProgramEditModel& m = Editor->Model();
    SetPanel(0, QString("%1:%2").arg(m.CaretLine + 1).arg(m.CaretCol));
    SetPanel(1, QString());
    SetPanel(2, m.Saved ? QString() : QString::fromStdString(platform::LoadStr(861)));
    SetPanel(3, QString::fromStdString(platform::LoadStr(m.InsertMode ? 862 : 863)));
    if (MainForm) MainForm->StatusBar->repaint();
}

void TEditForm::EditorStatusChange(const ProgEdit::TStatusChange& change)
{
    if (change.Change & ProgEdit::StatusCaret) SetPanel(0, QString("%1:%2").arg(change.Line).arg(change.Col));
    if (change.Change & ProgEdit::StatusModified)
        SetPanel(2, change.Modified ? QString::fromStdString(platform::LoadStr(861)) : QString());
    if (change.Change & ProgEdit::StatusInsertMode)
        SetPanel(3, QString::fromStdString(platform::LoadStr(change.Insert ? 862 : 863)));
    if ((change.Change & ProgEdit::StatusProgress) && MainForm) MainForm->SetProgress(change.Progress);
}

// --- The workbench's own text ---------------------------------------------------------

void TEditForm::InsertLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) Editor->Model().InsertStringEx(line, true, false, false, false);
}

std::string TEditForm::LangDefFileName() const { return MainForm ? MainForm->LangDefFileName : std::string(); }

void TEditForm::ReportUnfitNames(const std::vector<std::string>& unfitNames)
{
    if (unfitNames.empty()) return;
    platform::ShowMessage(shell::UnfitFileNamesMessage(unfitNames), platform::AppTitle(),
                          platform::MB_OK | platform::MB_ICONWARNING, this);
}

void TEditForm::InsertProgramTemplate(const shell::TDrawingFacts* drawing)
{
    std::vector<std::string> unfitNames;
    InsertLines(shell::ProgramTemplateLines(Lang(), LangDefFileName(), drawing, ToolSize, &unfitNames));
    Editor->Model().InvalidateAll();
    Editor->Model().Redraw();
    ReportUnfitNames(unfitNames);
}

void TEditForm::InsertInitialSettings(int units) { InsertLines(shell::InitialSettingsLines(Lang(), units)); }

void TEditForm::InsertToolsInfo(const std::vector<int>& toolNumbers, int units)
{
    InsertLines(shell::ToolsInfoLines(Lang(), toolNumbers, ToolSize, units));
}

shell::TProgramDefinition TEditForm::WrittenDefinition() const
{
    return shell::ProgramDefinition(Editor->Model(), Lang(), LangDefFileName());
}

bool TEditForm::PrepareForTranslation(const shell::TDrawingFacts& drawing)
{
    // Its marks may not be found: what becomes of it is the translation's question.
    if (WrittenDefinition().Other) return false;
    ProgEdit::TProgramEditModel& m = Editor->Model();
    std::vector<std::string> unfitNames;
    shell::RefreshProgramBlocks(m, Lang(), LangDefFileName(), drawing, ToolSize, &unfitNames);
    m.RepaintAll = true;
    m.Redraw();
    ReportUnfitNames(unfitNames);
    return true;
}

shell::TUsersLines TEditForm::WriteAnew(const shell::TDrawingFacts& drawing, const TKnownTexts& known)
{
    ProgEdit::TProgramEditModel& m = Editor->Model();
    if (m.ReadOnly) return {};
    shell::TUsersLines users = shell::UsersLines(m, Lang(), known);
    // The texts of the drawing it works for go; another drawing's stay.
    if (LinkedDrawing) TaskTextsGone(LinkedDrawing->Document.Tasks, false);
    m.SelectAll();
    m.Cut(false);
    m.CaretLine = 0;
    m.CaretCol = 1;
    InsertProgramTemplate(&drawing);
    return users;
}

void TEditForm::RefreshToolsList(const shell::TDrawingFacts& drawing)
{
    if (WrittenDefinition().Other) return;
    ProgEdit::TProgramEditModel& m = Editor->Model();
    shell::RefreshToolsList(m, Lang(), drawing, ToolSize);
    m.RepaintAll = true;
    m.Redraw();
}

void TEditForm::PutBackUsersLines(const shell::TUsersLines& users)
{
    ProgEdit::TProgramEditModel& m = Editor->Model();
    shell::PutBackUsersLines(m, Lang(), users);
    m.InvalidateAll();
    m.Redraw();
}

// --- Window events ------------------------------------------------------------------

bool TEditForm::event(QEvent* event)
{
    // Placed in the main window's MDI area: its activation reaches the editor.
    if (event->type() == QEvent::ParentChange) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            connect(sub, &QMdiSubWindow::windowStateChanged, this, &TEditForm::SubWindowStateChanged,
                    Qt::UniqueConnection);
        }
    }
    return QWidget::event(event);
}

void TEditForm::SubWindowStateChanged(Qt::WindowStates before, Qt::WindowStates now)
{
    const bool was = before & Qt::WindowActive, is = now & Qt::WindowActive;
    if (!was && is) FormActivate();
    if (was && !is) FormDeactivate();
}

QSize TEditForm::sizeHint() const { return QSize(485, 248); }

void TEditForm::showEvent(QShowEvent* event)
{
    if (!Shown_) {
        Shown_ = true;
        FormShow();
    }
    QWidget::showEvent(event);
}

void TEditForm::FormShow()
{
    ApplyEditorOptions();
    EditorPopupMenu->clear();
    if (MainForm) {
        using A = ActionId;
        const std::vector<std::vector<A>> groups = {
            {A::UndoTextAction, A::CutTextAction, A::CopyTextAction, A::PasteTextAction},
            {A::MakeUppercaseAction, A::MakeLowercaseAction},
            {A::AddBlockNumbersAction, A::RemoveBlockNumbersAction},
            {A::AddSpacesAction, A::RemoveSpacesAction},
        };
        for (const auto& group : groups) {
            for (A id : group) EditorPopupMenu->addAction(MainForm->Action(id));
            EditorPopupMenu->addSeparator();
        }
        EditorPopupMenu->addAction(MainForm->Action(A::ViewDrawingAction));
    }
    EditorPopupMenu->addAction(ReadOnlyMenuItem);
}

void TEditForm::FormActivate()
{
    Active_ = true;
    // A drawing's program shows the drawing's tasks; a free program none.
    if (SkipTaskListUpdate) {
        SkipTaskListUpdate = false;
    } else if (MainForm) {
        if (LinkedDrawing)
            MainForm->SetTasks(&LinkedDrawing->Document.Tasks, LinkedDrawing->Document.SelectedTaskIndex);
        else
            MainForm->SetTasks(nullptr, -1);
    }
    // No drawing entity is inspected while a program is active.
    if (MainForm) MainForm->FillEntityInspector(nullptr);
    Editor->ActivateEvent();
    UpdateStatusPanels();
    if (MainForm) MainForm->UpdateCommandState();
}

void TEditForm::FormDeactivate()
{
    Active_ = false;
    Editor->DeactivateEvent();
    if (MainForm) MainForm->UpdateCommandState();
}

void TEditForm::ReadOnlyMenuItemClick()
{
    Editor->Model().ReadOnly = ReadOnlyMenuItem->isChecked();
}

void TEditForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TEditForm::FormCloseQuery()
{
    if (Editor->Model().Saved) return true;
    const std::string question = platform::Format(platform::LoadStr(916).c_str(), FileName().c_str());
    switch (platform::ShowMessage(question, platform::LoadStr(200), platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION,
                                  this)) {
    case platform::IDYES:
        // The window stays when the program could not be saved: nothing is lost.
        return Save();
    case platform::IDNO:
        return true;
    default:
        return false;
    }
}

void TEditForm::FormClose()
{
    for (int i = 0; i < 4; ++i) SetPanel(i, QString());
}
