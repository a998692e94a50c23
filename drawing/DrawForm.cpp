// The drawing window's life: creation, opening and saving, activation,
// the close question and the close.
#include "drawing/DrawForm.h"

#include "drawing/DrawFormContourProps.h"

#include "drawing/DrawingSettings.h"
#include "drawing/DrawingShell.h"
#include "drawing/GLBox.h"
#include "drawing/MouseModes.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

#include <GL/glu.h>

namespace {

const std::string& AppTitle() { return platform::AppTitle(); }

} // namespace

// The view control and the pop-up menu are children of this widget, so Qt deletes them with it.
// The shell is only pointed to and may be null; each use of it in this class's code here tests for
// that first.
TDrawForm::TDrawForm(TDrawingShell* shell, QWidget* owner)
    : QWidget(owner),
      GLBox(new TGLBox(this)),
      PopupMenu(new QMenu(this)),
      Shell_(shell),
      ContourProps_(std::make_unique<TDrawFormContourProps>(*this))
{
    setObjectName("DrawForm");
    setProperty("Tag", kTag);
    // The program's own picture of a drawing (in the workbench's resources).
    setWindowIcon(QIcon(QStringLiteral(":/program/DrawingIcon.svg")));
    // An accepted close frees the window, so a pointer to it must not be used once control is back
    // in the event loop.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(200, 150);
    resize(560, 400);
    setWindowTitle(QString::fromStdString(platform::LoadStr(232)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GLBox);
    GLBox->setObjectName("GLBox");
    setFocusProxy(GLBox);

    // The document keeps a plain pointer to this window, which the destructor takes back before
    // the document itself goes.
    Document.SetHost(this);
    SetModified(Document.IsModified());  // a drawing starts unsaved
    // The options are copied as starting values; the drawing holds its own three flags from here
    // on.
    if (Shell_) {
        const TDrawingOptions& options = Shell_->DrawingSettings().Options;
        Document.ShowZero = options.ShowWorkpieceZero;
        Document.ShowInitialPoint = options.ShowInitialPoint;
        Document.ShowContourDirection = options.ShowContourDirection;
    }

    GLBox->SetAllowSelection(true);
    connect(GLBox, &TGLBox::Paint, this, &TDrawForm::GLBoxPaint);
    connect(GLBox, &TGLBox::SelectFinished, this, &TDrawForm::GLBoxSelectFinished);
    connect(GLBox, &TGLBox::MouseActionFinished, this, &TDrawForm::GLBoxMouseActionFinished);
    connect(GLBox, &TGLBox::MouseDown, this, &TDrawForm::GLBoxMouseDown);
    connect(GLBox, &TGLBox::MousePosChange, this, &TDrawForm::GLBoxMousePosChange);
    connect(GLBox, &TGLBox::ContextReset, this, &TDrawForm::GLBoxContextReset);
    // With this policy Qt emits a signal instead of handling the menu itself. The signal's point
    // is in the view's own coordinates, while a pop-up needs screen coordinates, hence the
    // mapping.
    GLBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GLBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(GLBox->mapToGlobal(at)); });

    FormCreate();
    SetMouseMode(mmReady);
}

TDrawForm::~TDrawForm()
{
    // The lists die with the view's context anyway; freeing them here keeps
    // the view's own count right for a window deleted without closing.
    if (GLBox->MakeCurrent()) {
        FreeDisplayLists();
        GLBox->MakeUncurrent();
    }
    // The document is a member and is destroyed after this body. With the host cleared, nothing
    // its teardown sets off can call into a window that is already half gone.
    Document.SetHost(nullptr);
    if (Quadric_) gluDeleteQuadric(Quadric_);
}

void TDrawForm::FormCreate()
{
    Quadric_ = gluNewQuadric();
    // GLU returns null when memory runs out; the window then works on without a quadric, and the
    // destructor tests for the same case.
    if (Quadric_) {
        gluQuadricDrawStyle(Quadric_, GLU_LINE);
        gluQuadricNormals(Quadric_, GLU_NONE);
    }
    GLBox->InitViewports(1);
    GLBox->SetBackgroundColor(Colors().DrawingColors[deBackground]);
    ApplyViewSettings();
    BuildPopupMenu();
}

const TDrawingColors& TDrawForm::Colors() const
{
    // Static because a reference is returned: the defaults must outlive the call, and all windows
    // without a shell share them.
    static const TDrawingColors defaults;
    return Shell_ ? Shell_->DrawingSettings().Colors : defaults;
}

void TDrawForm::SetCaption()
{
    // With "Drawing - " as the loaded text and "Drawing3.qrx" as the file name, the title reads
    // "Drawing - Drawing3.qrx".
    setWindowTitle(QString::fromStdString(platform::LoadStr(232) + Document.FileName));
}

// --- New, open, save ---------------------------------------------------------------

void TDrawForm::NewDrawing(int number)
{
    // The document is filled first, because the view settings, the display lists and the caption
    // are all taken from it.
    Document.NewDrawing(number);
    ApplyViewSettings();
    RebuildDisplayLists(true);
    SetCaption();
}

bool TDrawForm::OpenDrawing(const std::string& fileName)
{
    Document.Untitled = false;
    Document.FileName = fileName;
    // Lower case makes the comparisons below independent of how the name is written: "PART.DXF"
    // gives ".dxf".
    const std::string ext = platform::LowerCase(platform::ExtractFileExt(fileName));
    const bool readable = ext == ".dxf" || ext == ".qrx";
    TDrawingReaders* readers = Shell_ ? Shell_->DrawingReaders() : nullptr;
    const auto cannotRead = [&] {
        platform::ShowMessage("This version of the workbench cannot read drawing files yet, so " + fileName +
                                  " cannot be opened.",
                              AppTitle(), platform::MB_OK | platform::MB_ICONINFORMATION, this);
        return false;
    };
    // Both branches below call through the readers without a further test, so a missing reader has
    // to end the opening here.
    if (readable && !readers) return cannotRead();
    if (ext == ".dxf") {
        const int failed = readers->ReadDxf(Document, fileName);
        // The views are reset before the result is looked at, so a failed reading also leaves one
        // view with the default settings.
        Document.DisplaySettings.ViewCount = 1;
        Document.DisplaySettings.Views.fill(DrawingDefaultView());
        if (failed) return false;  // the reader has said why
    } else if (ext == ".qrx") {
        const TQrxReadOutcome outcome = readers->ReadQrx(Document, fileName);
        const std::string caption = platform::LoadStr(1000);
        const unsigned flags = platform::MB_OK | platform::MB_ICONWARNING;
        switch (outcome.kind) {
        case TQrxReadOutcome::NotRead:
            platform::ShowMessage(platform::LoadStr(1003), caption, flags, this);
            return false;
        case TQrxReadOutcome::SyntaxError:
            // The arguments are the reader's message, the file name and the line, in that order;
            // the placeholders of text 1002 must match it in number, order and type.
            platform::ShowMessage(platform::Format(platform::LoadStr(1002).c_str(), outcome.message.c_str(),
                                                   fileName.c_str(), outcome.line),
                                  caption, flags, this);
            return false;
        case TQrxReadOutcome::InitError:
            platform::ShowMessage(platform::LoadStr(1001), caption, flags, this);
            return false;
        case TQrxReadOutcome::Unsupported:
            return cannotRead();
        case TQrxReadOutcome::Read:
            break;
        }
        // The shell gets the address of the document's own task list, not a copy, which is why
        // closing has to make it let go of the list.
        if (Shell_) Shell_->SetTasks(&Document.Tasks, Document.SelectedTaskIndex);
        // An empty name means the drawing has no program and must stay empty rather than be turned
        // into a path.
        if (!Document.ProgramFileName.empty())
            Document.ProgramFileName = ProgramFileNamedBy(fileName, Document.ProgramFileName);
    }
    SetCaption();
    Document.DisplaySettings.Range = Document.Limits;
    ApplyViewSettings();
    RebuildDisplayLists(true);
    // Comes last, since filling the document may set the mark; a drawing just opened must not
    // raise the save question on closing.
    SetModified(false);
    return true;
}

bool TDrawForm::SaveDrawing()
{
    if (!Shell_) return false;
    const bool saved = Shell_->SaveDrawing(*this);
    // Saving may have given the drawing another file name, so the caption is made anew.
    if (saved) SetCaption();
    return saved;
}

void TDrawForm::ShowProgram(bool create)
{
    if (!create && Document.ProgramFileName.empty()) return;
    if (Shell_) Shell_->ShowProgram(*this, create);
}

// --- Status bar and activation ------------------------------------------------------

void TDrawForm::SetStatusText(int panel, const QString& text)
{
    // The status bar belongs to the active window.
    if (Shell_ && Active_) Shell_->SetStatusText(panel, text);
}

void TDrawForm::ModifiedChanged(bool modified)
{
    // Text for an inactive window is dropped by SetStatusText, so UpdateStatusBar calls this again
    // on activation to catch up.
    SetStatusText(2, modified ? QString::fromStdString(platform::LoadStr(861)) : QString());
}

void TDrawForm::ShowEntity(TGeomEntity* entity)
{
    if (Shell_) Shell_->FillEntityInspector(entity);
}

void TDrawForm::UpdateStatusBar()
{
    SetStatusText(0, QString());
    ModifiedChanged(Document.IsModified());
    SetStatusText(3, QString::fromStdString(MouseModeText(MouseMode_)));
}

void TDrawForm::FormActivate()
{
    // A closing drawing is not shown again, whatever activates it.
    if (Closed_) return;
    // Must be set before UpdateStatusBar, whose texts would otherwise be dropped.
    Active_ = true;
    if (Shell_) {
        Shell_->SetTasks(&Document.Tasks, Document.SelectedTaskIndex);
        Shell_->FillEntityInspector(nullptr);
    }
    UpdateStatusBar();
    emit MouseModeChanged();  // the main window recomputes its commands
}

void TDrawForm::FormDeactivate()
{
    Active_ = false;
    emit MouseModeChanged();
}

bool TDrawForm::event(QEvent* event)
{
    // Placed in the main window's MDI area: follow the sub-window's activation.
    if (event->type() == QEvent::ParentChange)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            connect(sub, &QMdiSubWindow::windowStateChanged, this, &TDrawForm::SubWindowStateChanged,
                    Qt::UniqueConnection);
    // The event is only watched here. The base class still has to get it, as it also passes events
    // on to handlers such as closeEvent.
    return QWidget::event(event);
}

void TDrawForm::SubWindowStateChanged(Qt::WindowStates before, Qt::WindowStates now)
{
    // The signal also comes when the sub-window is maximised or minimised. Only a change of the
    // active bit counts: maximising an active window has it set before and after, so neither call
    // is made.
    const bool was = before & Qt::WindowActive, is = now & Qt::WindowActive;
    if (!was && is) FormActivate();
    if (was && !is) FormDeactivate();
}

// --- Closing ----------------------------------------------------------------------------

void TDrawForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TDrawForm::FormCloseQuery()
{
    // Checked ahead of the modified mark, so an unfinished locating keeps even an unmodified
    // drawing open.
    if (IsLocatingMode(MouseMode_)) {
        platform::ShowMessage(platform::LoadStr(263), AppTitle(), platform::MB_OK | platform::MB_ICONWARNING, this);
        return false;
    }
    if (!Document.IsModified()) return true;
    const std::string question = platform::Format(platform::LoadStr(916).c_str(), Document.FileName.c_str());
    switch (platform::ShowMessage(question, AppTitle(), platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION, this)) {
    case platform::IDYES:
        // A drawing that could not be saved stays open: nothing is lost.
        return SaveDrawing();
    case platform::IDNO:
        return true;
    default:
        return false;
    }
}

void TDrawForm::FormClose()
{
    if (Closed_) return;
    // Set before the steps below, because they can lead to another activation, which FormActivate
    // then turns away.
    Closed_ = true;
    if (IsViewActionMode(MouseMode_)) GLBoxMouseActionFinished(0);
    // The shell forgets this drawing's tasks and unlinks its program
    // windows, which stay open: the one activated next, while this window is
    // still being closed, must not show its tasks again.
    if (Shell_) Shell_->DrawingClosing(*this);
    // Only the active window's data is on show in the main window; an inactive one would wipe what
    // belongs to another drawing.
    if (Shell_ && Active_) {
        Shell_->SetTasks(nullptr, -1);
        for (int panel = 0; panel < 4; ++panel) Shell_->SetStatusText(panel, QString());
        Shell_->FillEntityInspector(nullptr);
    }
    // Display lists belong to an OpenGL context, so it must be current while they are freed.
    if (GLBox->MakeCurrent()) {
        FreeDisplayLists();
        GLBox->MakeUncurrent();
    }
}
