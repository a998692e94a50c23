#include "platform/HelpWindow.h"

#include "platform/FormPlacement.h"
#include "platform/Help.h"
#include "platform/HelpKey.h"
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

namespace platform {

namespace {

// The book whose index lists every page of both books.
constexpr const char* kIndexBook = "Plenwork";
constexpr const char* kIndexPage = "index.htm";

constexpr QSize kDefaultSize(780, 640);
// The gap between the window and the one it explains, room for their frames.
constexpr int kGap = 12;
// Narrower than this the pages do not read; the window then overlaps.
constexpr int kNarrowest = 360;

// The screen area a window may take: its screen's, or the primary one's.
QRect AvailableArea(const QWidget* window)
{
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The window that a page asked for now explains: the window whose Help
// button was pressed, else the modal dialog, else the active window.
const QWidget* ExplainedWindow(const QWidget* help)
{
    if (const QWidget* asking = TakeHelpAskingWindow(); asking && asking != help) return asking;
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != help) return modal;
    const QWidget* active = QApplication::activeWindow();
    return active != help ? active : nullptr;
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

QRect HelpPlaceBeside(const QRect& explained, const QSize& wanted, const QRect& screen)
{
    const int height = std::min(wanted.height(), screen.height());
    int width = std::min(wanted.width(), screen.width());
    const int rightRoom = screen.right() - explained.right() - kGap;
    const int leftRoom = explained.left() - kGap - screen.left();
    int x = 0;
    if (rightRoom >= width) {
        x = explained.right() + 1 + kGap;
    } else if (leftRoom >= width) {
        x = explained.left() - kGap - width;
    } else {
        // Narrowed to the wider side, against the screen's edge there.
        width = std::min(width, std::max(std::max(rightRoom, leftRoom), kNarrowest));
        x = rightRoom >= leftRoom ? screen.right() + 1 - width : screen.left();
    }
    const int y = std::clamp(explained.top(), screen.top(), screen.bottom() + 1 - height);
    return {x, y, width, height};
}

THelpWindow::THelpWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName("HelpWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Help");
    resize(kDefaultSize);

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

void THelpWindow::Place(const QWidget* explained)
{
    const QRect area = AvailableArea(explained);
    // The frame the window system puts around it, known once it has a native
    // window. Made with create(), not winId(): winId() marks the window native,
    // and Qt then gives every widget of the dialog it belongs to, and of the
    // main window above that, a native window too, which a main window that
    // composes OpenGL views no longer paints.
    create();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    QRect place;
    // Where the user left it, while that is still on a screen.
    if (const auto kept = ReadFormGeometry(kHelpPlacementKey); kept && kept->isValid()) {
        if (QScreen* screen = QGuiApplication::screenAt(kept->center())) {
            const QRect on = screen->availableGeometry().marginsRemoved(frame);
            place = QRect(kept->topLeft(), kept->size().boundedTo(on.size()));
            place.moveLeft(std::clamp(place.left(), on.left(), on.right() + 1 - place.width()));
            place.moveTop(std::clamp(place.top(), on.top(), on.bottom() + 1 - place.height()));
        }
    }
    // Else beside the window it explains, frame and all.
    if (!place.isValid()) {
        const QSize wanted = kDefaultSize.grownBy(frame);
        if (explained) {
            place = HelpPlaceBeside(explained->frameGeometry(), wanted, area);
        } else {
            place = QRect(QPoint(), wanted.boundedTo(area.size()));
            place.moveCenter(area.center());
        }
        place = place.marginsRemoved(frame);
    }
    setGeometry(place);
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
    // A window already open stays where it is.
    const bool opening = !isVisible();
    if (opening) Place(ExplainedWindow(this));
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
