#include "platform/HelpWindow.h"

#include "platform/Help.h"
#include "platform/Paths.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace platform {

namespace {

// The book whose index lists every page of both books.
constexpr const char* kIndexBook = "Plenwork";
constexpr const char* kIndexPage = "index.htm";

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
    resize(780, 640);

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
    show();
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
    const QPoint at = pos();
    const QSize extent = size();
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    setParent(parent, windowFlags());
    if (parent) parent->installEventFilter(this);
    resize(extent);
    move(at);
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
