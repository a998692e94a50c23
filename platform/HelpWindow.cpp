#include "platform/HelpWindow.h"

#include "platform/FormPlacement.h"
#include "platform/Help.h"
#include "platform/HelpKey.h"
#include "platform/HelpWindowPlace.h"
#include "platform/Paths.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QScreen>
#include <QWindow>
#include <QEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// The book whose index lists every page of both books.
constexpr const char* kIndexBook = "Plenwork";
constexpr const char* kIndexPage = "index.htm";

// The screen area a window may take: its screen's, or the primary one's.
QRect AvailableArea(const QWidget* window)
{
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The window asking for a page: the window whose Help button was pressed,
// else the modal dialog.
const QWidget* AskingWindow(const QWidget* help)
{
    if (const QWidget* asking = TakeHelpAskingWindow(); asking && asking != help) return asking;
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != help) return modal;
    return nullptr;
}

// The frame rectangle of the size beside the window on its screen, off its buttons.
QRect BesideOnItsScreen(const QWidget& explained, const std::vector<QRect>& buttons, const QSize& size)
{
    return HelpPlaceBeside(explained.frameGeometry(), buttons, size, AvailableArea(&explained));
}

// The frame the window system puts around the window, where it is known.
QMargins FrameOf(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

QString MissingPageHtml(const QUrl& page)
{
    const QString file = page.isLocalFile() ? page.toLocalFile() : page.toString();
    return "<html><head><title>Missing page</title></head><body><h1>Missing page</h1>"
           "<p>The help page <b>" +
           QFileInfo(file).fileName().toHtmlEscaped() + "</b> is missing.</p><p>" + file.toHtmlEscaped() +
           "</p><p>Use Back, Contents or Index to go on.</p></body></html>";
}

QUrl LocalPage(const std::string& file)
{
    return QUrl::fromLocalFile(QString::fromStdString(file));
}

} // namespace

QVariant THelpBrowser::loadResource(int type, const QUrl& name)
{
    QVariant data = QTextBrowser::loadResource(type, name);
    if (type == QTextDocument::HtmlResource && !data.isValid()) {
        const QUrl page = source().isValid() ? source().resolved(name) : name;
        return MissingPageHtml(page);
    }
    return data;
}

THelpWindow::THelpWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName("HelpWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Help");
    resize(kHelpWindowSize);

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BackAction = tools->addAction(style()->standardIcon(QStyle::SP_ArrowBack), "&Back");
    BackAction->setShortcut(QKeySequence::Back);
    ForwardAction = tools->addAction(style()->standardIcon(QStyle::SP_ArrowForward), "&Forward");
    ForwardAction->setShortcut(QKeySequence::Forward);
    ContentsAction = tools->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), "&Contents");
    IndexAction = tools->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), "&Index");
    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    addAction(close);

    Browser = new THelpBrowser(this);
    Browser->setOpenExternalLinks(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(Browser);

    BackAction->setEnabled(false);
    ForwardAction->setEnabled(false);
    connect(Browser, &QTextBrowser::backwardAvailable, BackAction, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardAction, &QAction::setEnabled);
    connect(BackAction, &QAction::triggered, Browser, &QTextBrowser::backward);
    connect(ForwardAction, &QAction::triggered, Browser, &QTextBrowser::forward);
    connect(ContentsAction, &QAction::triggered, this, [this] { Browser->setSource(ContentsPage()); });
    connect(IndexAction, &QAction::triggered, this, [this] { Browser->setSource(IndexPage()); });
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = Browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QString("Help") : "Help - " + title);
    });
}

THelpWindow::~THelpWindow() { KeepUserPlace(); }

void THelpWindow::closeEvent(QCloseEvent* event)
{
    KeepUserPlace();
    QWidget::closeEvent(event);
}

void THelpWindow::KeepUserPlace()
{
    if (!placed_.isValid() || geometry() == placed_) return;
    WriteFormGeometry(kHelpPlacementKey, *this);
    placed_ = geometry();
}

void THelpWindow::Place(const QWidget* explained, const std::vector<QRect>& buttons)
{
    // The frame the window system puts around it, known once it has a native
    // window. Made with create(), not winId(): winId() marks the window native,
    // and Qt then gives every widget of the dialog it belongs to, and of the
    // main window above that, a native window too, which a main window that
    // composes OpenGL views no longer paints.
    create();
    const QMargins frame = FrameOf(*this);
    QRect place;  // frame and all
    // Where the user left it, while that is still on a screen.
    if (const auto kept = ReadFormGeometry(kHelpPlacementKey); kept && kept->isValid()) {
        if (QScreen* screen = QGuiApplication::screenAt(kept->center())) {
            const QRect on = screen->availableGeometry().marginsRemoved(frame);
            place = QRect(kept->topLeft(), kept->size().boundedTo(on.size()));
            place.moveLeft(std::clamp(place.left(), on.left(), on.right() + 1 - place.width()));
            place.moveTop(std::clamp(place.top(), on.top(), on.bottom() + 1 - place.height()));
            place = place.marginsAdded(frame);
        }
    }
    // A place that would cover the buttons gives way: the size the user
    // chose goes beside the window it explains.
    if (place.isValid() && explained && CoversButtons(place, buttons))
        place = BesideOnItsScreen(*explained, buttons, place.size());
    // Else beside the window it explains.
    if (!place.isValid()) {
        const QSize wanted = kHelpWindowSize.grownBy(frame);
        if (explained) {
            place = BesideOnItsScreen(*explained, buttons, wanted);
        } else {
            const QRect area = AvailableArea(nullptr);
            place = QRect(QPoint(), wanted.boundedTo(area.size()));
            place.moveCenter(area.center());
        }
    }
    setGeometry(place.marginsRemoved(frame));
    // A window manager frames a new window only as it maps it: until then the
    // frame counts as none, and the frame it adds would push the window past
    // the place planned, off the screen at its edge. Once framed, the window
    // goes inside the place planned.
    unframedPlace_ = frame.isNull() ? place : QRect();
    if (unframedPlace_.isValid()) windowHandle()->installEventFilter(this);
}

void THelpWindow::MoveAside(const QWidget& asking)
{
    const std::vector<QRect> buttons = ButtonsOnScreen(asking);
    if (!CoversButtons(frameGeometry(), buttons)) return;
    // Where the user put it is kept first; the new place is not the user's.
    KeepUserPlace();
    setGeometry(BesideOnItsScreen(asking, buttons, frameGeometry().size()).marginsRemoved(FrameOf(*this)));
    placed_ = geometry();
}

QUrl THelpWindow::Page() const { return Browser->source(); }

QUrl THelpWindow::ContentsPage() const
{
    const QString book = QFileInfo(Page().toLocalFile()).absolutePath();
    return LocalPage(ResolvePath(book.toStdString(), kHelpContentsPage));
}

QUrl THelpWindow::IndexPage() const
{
    QDir help = QFileInfo(Page().toLocalFile()).absoluteDir();
    help.cdUp();
    const QString page = QString::fromUtf8(kIndexBook) + '/' + QString::fromUtf8(kIndexPage);
    return LocalPage(ResolvePath(help.absolutePath().toStdString(), page.toStdString()));
}

void THelpWindow::ShowPage(const QUrl& page)
{
    StayUsable();
    Browser->setSource(page);
    // The window asking for the page is explained, off its buttons; a page
    // from a menu explains the active window and leaves its buttons be.
    const QWidget* asking = AskingWindow(this);
    // A window already open stays where it is, unless over the asking one's buttons.
    const bool opening = !isVisible();
    if (opening && asking) {
        Place(asking, ButtonsOnScreen(*asking));
    } else if (opening) {
        const QWidget* active = QApplication::activeWindow();
        Place(active != this ? active : nullptr, {});
    } else if (asking) {
        MoveAside(*asking);
    }
    show();
    // Where it stands now, the window system's adjustments included: a
    // place that differs when it closes is the user's.
    if (opening) placed_ = geometry();
    raise();
    activateWindow();
}

// A window outside a modal dialog takes no input while the dialog is open;
// one that belongs to the dialog does.
void THelpWindow::StayUsable()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != this && modal != parentWidget()) MoveTo(modal);
}

void THelpWindow::MoveTo(QWidget* parent)
{
    const bool shown = isVisible();
    // The rectangle inside the frame: a new native window may not know its
    // frame yet, and would put a frame position inside it.
    const QRect rect = geometry();
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    setParent(parent, windowFlags());
    if (parent) parent->installEventFilter(this);
    setGeometry(rect);
    if (shown) show();
}

bool THelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && unframedPlace_.isValid()) {
        // Framed now: into the place planned, unless the user has moved it meanwhile.
        if (const QMargins frame = FrameOf(*this); !frame.isNull()) {
            const QRect planned = std::exchange(unframedPlace_, QRect());
            if (geometry() == placed_) {
                setGeometry(planned.marginsRemoved(frame));
                placed_ = geometry();
            }
        }
    }
    // The dialog closes: the window stays open on its own, and moves on to
    // the dialog below, if one is still open.
    if (watched == parentWidget() && event->type() == QEvent::Hide) {
        MoveTo(nullptr);
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) StayUsable();
        });
    }
    return QWidget::eventFilter(watched, event);
}

THelpWindow* FindHelpWindow()
{
    // A closed window waits to be deleted: only a shown one is reused.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* help = qobject_cast<THelpWindow*>(widget); help && help->isVisible()) return help;
    return nullptr;
}

THelpWindow* OpenHelpPage(const std::string& file, const std::string& fragment)
{
    THelpWindow* help = FindHelpWindow();
    if (!help) help = new THelpWindow;
    QUrl page = LocalPage(file);
    if (!fragment.empty()) page.setFragment(QString::fromStdString(fragment));
    help->ShowPage(page);
    return help;
}

} // namespace platform
