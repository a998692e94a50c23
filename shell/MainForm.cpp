#include "shell/MainForm.h"

#include "drawing/AddEntityForm.h"
#include "drawing/DrawForm.h"
#include "gccomp/GcCompForm.h"
#include "gccomp/GcCompiler.h"
#include "langdef/LangDefFile.h"
#include "platform/Colors.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/ScreenCursors.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/EditorOptions.h"
#include "progedit/ProgramEdit.h"
#include "shell/AboutForm.h"
#include "shell/CustomizeDlg.h"
#include "shell/Assistant.h"
#include "shell/DockToolBar.h"
#include "shell/DrawingFileReaders.h"
#include "shell/EditForm.h"
#include "shell/Panel.h"
#include "shell/ProgramResources.h"
#include "shell/RecentFiles.h"
#include "shell/SplashForm.h"
#include "tasks/TaskListForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

TMainForm* MainForm = nullptr;

using shell::ActionId;

namespace {

// The five cursors of the drawing views, by their numbers in the screen's table.
void LoadCursors()
{
    platform::SetScreenCursor(1, QCursor(Qt::PointingHandCursor));   // SelectCursor
    platform::SetScreenCursor(2, QCursor(Qt::CrossCursor));          // CrossCursor
    platform::SetScreenCursor(3, QCursor(Qt::ClosedHandCursor));     // RotateCursor
    platform::SetScreenCursor(4, QCursor(Qt::SizeAllCursor));        // ShiftCursor
    platform::SetScreenCursor(5, QCursor(Qt::SizeVerCursor));        // ScaleCursor
}

} // namespace

TMainForm::TMainForm(QWidget* owner) : QMainWindow(owner)
{
    // The window's components come first, as the form would bring them to life.
    setObjectName("MainForm");
    MruList = std::make_unique<TMruFileList>("MRU");
    CreateActions();
    CreatePanels();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    setContextMenuPolicy(Qt::NoContextMenu);
    GcComp = std::make_unique<GCComp::TGcCompiler>(GCComp::MakeDialogPresenter(this));

    EditorOptions_ = std::make_unique<TEditorOptionsStruct>();
    Registry_ = std::make_unique<platform::Registry>();
    Readers_ = std::make_unique<TDrawingFileReaders>(*this);
    const QIcon icon(shell::ProgramResource("AMainIcon"));
    QApplication::setWindowIcon(icon);
    setWindowIcon(icon);
    LoadCursors();
    AppTitle = platform::LoadStr(200);
    MainThreadId = std::this_thread::get_id();
}

TMainForm::~TMainForm()
{
    // Child windows go first, while everything they may ask for still exists.
    // A window closed just before (its deletion still queued) is no longer in
    // the list and goes with the frame's widgets, after this destructor: none
    // of its signals may reach this window then.
    QObject::disconnect(MdiArea, nullptr, this, nullptr);
    for (QObject* child : MdiArea->findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
    Closed_ = true;
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) delete sub;
    CloseOwnedWizards();
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::FormCreate()
{
    setAcceptDrops(true);
    ReadSettings();

    AdPanel->hide();
    if (MacroLibraryPath.empty()) Action(ActionId::OvraHelpAction)->setVisible(false);
    HideUnofferedCommands();
    GcComp->SetDebugInfo(false);

    QPalette captionPalette;
    captionPalette.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    for (QLabel* label : CaptionLabels) label->setPalette(captionPalette);
}

void TMainForm::HideUnofferedCommands()
{
    using A = ActionId;
    for (A id : {A::CheckUpdateAction, A::CompileProgramAction,
                 A::BuildProgramAction, A::SimulateProgramAction, A::ShowCompilationWndAction, A::ProgramPanelAction,
                 A::VerificationOptionsAction, A::RunProgramAction, A::StepIntoAction, A::StepOverAction,
                 A::RunToCursorAction, A::PauseProgramAction, A::StopDebuggingAction, A::StartDebuggingAction,
                 A::SetBreakpointAction, A::AddWatchAction, A::ShowWatchWndAction, A::ShowBreakpointWndAction,
                 A::OpenCLDataAction}) {
        Action(id)->setVisible(false);
        Action(id)->setEnabled(false);
    }
    for (QMenu* menu : ProgramMenu.Menus)
        for (QAction* item : menu->actions())
            if (item->objectName() == "ProgramShowWndMenuItem") item->setVisible(false);
    ProgramMenuItem->menuAction()->setVisible(false);
    ProgramToolBar->hide();
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (FirstShow_) {
        FirstShow_ = false;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    connect(MdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::UpdateCommandState);
    RoutingBound_ = true;
    setWindowTitle(QString::fromStdString(platform::LoadStr(1101)));
    CoolBar->AppRegistryPath = platform::kBaseKey;
    CoolBar->SysRegistryPath = platform::kBaseKey;
    BuildDefaultToolBars();
    // A name as typed would later open whatever file of that name lies in the
    // folder the workbench happens to start in: it is made absolute first.
    for (const QString& file : StartupFiles) OpenFile(QFileInfo(file).absoluteFilePath().toStdString());
    if (TaskListForm) TaskListForm->hide();
    delete SplashForm;
    SplashForm = nullptr;
    UpdateCommandState();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (Closed_) {
        event->accept();
        return;
    }
    // Each child window may ask to save its changes, and may refuse to close.
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    FormClose();
    Closed_ = true;
    event->accept();
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The main window gaining or losing activation shows or drops the caret of
    // the active program window, not only a change between child windows.
    if (event->type() == QEvent::ActivationChange) {
        if (TEditForm* program = ActiveProgram()) {
            if (isActiveWindow())
                program->Editor->ActivateEvent();
            else
                program->Editor->DeactivateEvent();
        }
        return;
    }
    if (event->type() != QEvent::WindowStateChange) return;
    const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    // Entering maximised from normal: the size the window returns to.
    if (!(old & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) && isMaximized() &&
        normalGeometry().isValid()) {
        NormalWidth = normalGeometry().width();
        NormalHeight = normalGeometry().height();
    }
}

void TMainForm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    RecordNormalPlacement();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    RecordNormalPlacement();
}

void TMainForm::RecordNormalPlacement()
{
    if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) return;
    NormalLeft = x();
    NormalTop = y();
    NormalWidth = width();
    NormalHeight = height();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    const auto urls = event->mimeData()->urls();
    event->acceptProposedAction();
    for (const QUrl& url : urls)
        if (url.isLocalFile()) OpenFile(url.toLocalFile().toStdString());
}

void TMainForm::SetProgress(int percent)
{
    if (percent >= 0 && percent <= 99) {
        ProgressBar->setValue(percent);
        if (ProgressBar->isHidden()) ProgressBar->show();
    } else {
        ProgressBar->setValue(0);
        ProgressBar->hide();
    }
}

void TMainForm::ShowProgressNow(int percent)
{
    const bool wasVisible = ProgressBar->isVisible();
    const int before = ProgressBar->value();
    SetProgress(percent);
    // A step the bar shows already costs no paint.
    if (ProgressBar->isVisible() && (!wasVisible || ProgressBar->value() != before)) ProgressBar->repaint();
}

TDrawingReaders* TMainForm::DrawingReaders() { return Readers_.get(); }

platform::TColor TMainForm::ColorIndexToColor(int index) { return platform::ColorIndexToColor(index); }

int TMainForm::ColorToColorIndex(platform::TColor color) { return platform::ColorToColorIndex(color); }

void TMainForm::ShowHint(const QString& hint)
{
    ProgressBar->setVisible(hint.isEmpty());
    // A message covers the panels; clearing it shows them again.
    if (hint.isEmpty())
        StatusBar->clearMessage();
    else
        StatusBar->showMessage(hint);
}

void TMainForm::PostUpdateCommandState()
{
    QMetaObject::invokeMethod(this, &TMainForm::UpdateCommandState, Qt::QueuedConnection);
}

void TMainForm::PostExecuteAction(QAction* action)
{
    QPointer<QAction> guarded(action);
    QMetaObject::invokeMethod(
        this,
        [guarded] {
            if (guarded) guarded->trigger();
        },
        Qt::QueuedConnection);
}

QMdiSubWindow* TMainForm::AddChildWindow(QWidget* form)
{
    QMdiSubWindow* sub = MdiArea->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The sub-window's own close keys (Ctrl+F4, Ctrl+W) are workbench commands.
    for (QAction* item : sub->systemMenu()->actions()) item->setShortcuts({});
    if (auto* drawing = qobject_cast<TDrawForm*>(form)) {
        connect(drawing, &QObject::destroyed, this, &TMainForm::PostUpdateCommandState);
        connect(drawing, &TDrawForm::MouseModeChanged, this, &TMainForm::UpdateCommandState);
    }
    PlaceNewChild(sub);
    sub->show();
    return sub;
}

void TMainForm::PlaceNewChild(QMdiSubWindow* sub)
{
    // A new window fills most of the area, one cascade step below and right
    // of the window opened before it; five steps, then the cascade starts
    // over at the top left.
    constexpr int kSteps = 5;
    const QSize room = MdiArea->viewport()->size();
    const int step = std::max(16, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
    const int position = (static_cast<int>(MdiArea->subWindowList().size()) - 1) % kSteps;
    const QSize least = sub->minimumSizeHint().expandedTo(sub->widget()->minimumSizeHint());
    const QSize size = QSize(room.width() - (kSteps - 1) * step, room.height() - (kSteps - 1) * step)
                           .expandedTo(room / 2)
                           .expandedTo(least);
    sub->setGeometry(position * step, position * step, size.width(), size.height());
}

bool TMainForm::LoadLangDefFile(const std::string& fileName)
{
    auto langDef = std::make_unique<TLangDefFile>(fileName);
    const bool loaded = !fileName.empty() && langDef->Load(this);
    InstallLangDef(std::move(langDef), fileName, loaded);
    return loaded;
}

bool TMainForm::ChangeLangDefFile(const std::string& fileName)
{
    if (fileName.empty()) {
        LoadLangDefFile({});
        return true;
    }
    // Read aside: a file that is refused leaves the definition in use as it is.
    auto langDef = std::make_unique<TLangDefFile>(fileName);
    if (!langDef->Load(this)) return false;
    InstallLangDef(std::move(langDef), fileName, true);
    return true;
}

void TMainForm::InstallLangDef(std::unique_ptr<TLangDefFile> langDef, const std::string& fileName, bool loaded)
{
    // The new definition is complete and in every program window before the
    // old one goes, so no editor ever holds a freed definition.
    LangDefFileName = fileName;
    LangDefLoaded_ = loaded;
    if (!fileName.empty())
        StatusPanels[5]->setText(QString::fromStdString(platform::ExtractFileName(fileName)));
    else
        StatusPanels[5]->clear();
    for (QMdiSubWindow* sub : MdiArea->subWindowList())
        if (auto* program = qobject_cast<TEditForm*>(sub->widget())) program->SetLangDefFile(langDef.get());
    LangDefFile_ = std::move(langDef);
    LangWizardLangDefChanged();
}

void TMainForm::CustomizeEnvironmentActionExecute()
{
    {
        TCustomizeForm dialog(this, Actions_, *CoolBar, DefaultButtons, [this] { SetDefaultShortcuts(); });
        dialog.exec();
    }
    UpdateCommandState();
}

void TMainForm::AboutActionExecute()
{
    TAboutForm about(this, "Plenwork");
    about.exec();
}
