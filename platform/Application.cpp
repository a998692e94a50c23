/*
 * Puts message requests on the screen as QMessageBox and turns exceptions from event handlers into
 * such boxes. Constructing Application installs PresentOnScreen as the presenter, and
 * ShowException then goes through ShowMessage like other messages.
 */
#include "platform/Application.h"

#include "platform/DialogOwner.h"
#include "platform/HelpKey.h"
#include "platform/MessageService.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <exception>

namespace platform {

namespace {

QMessageBox::Icon IconOf(unsigned flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton ButtonOf(int id)
{
    switch (id) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

int PresentOnScreen(const MessageRequest& req)
{
    // On top of the window it belongs to; a window closed while the box is
    // open takes the box with it, and the box counts as cancelled.
    const QPointer<QMessageBox> box =
        new QMessageBox(IconOf(req.flags), QString::fromStdString(req.caption), QString::fromStdString(req.text),
                        QMessageBox::NoButton, DialogOwner(req.owner));
    const auto ids = MessageButtons(req.flags);
    for (int id : ids) box->addButton(ButtonOf(id));
    box->setDefaultButton(ButtonOf(DefaultButton(req.flags)));
    // Escape gives Cancel where there is one; a box with a single button gives that button, so an
    // OK-only box can be dismissed from the keyboard.
    if (ids.size() == 1 || std::find(ids.begin(), ids.end(), IDCANCEL) != ids.end())
        box->setEscapeButton(ButtonOf(ids.size() == 1 ? ids.front() : IDCANCEL));
    box->exec();
    // The answer when no button matches or the box is gone: a Yes/No box destroyed with its owner
    // returns IDCANCEL although it has no such button.
    int answer = ids.size() == 1 ? ids.front() : IDCANCEL;
    // exec runs a nested event loop in which the owner may delete the box; the QPointer is null
    // then, and the box must not be touched.
    if (!box) return answer;
    for (int id : ids)
        if (box->clickedButton() == box->button(ButtonOf(id))) answer = id;
    // Deleted only after the loop, which still compares the box's own button pointers.
    delete box.data();
    return answer;
}

} // namespace

void InstallScreenMessages() { SetMessagePresenter(PresentOnScreen); }

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallScreenMessages();
    // Owned by the application through Qt's parent link.
    new HelpKey(this);
}

void Application::ShowException(const std::string& message)
{
    ShowMessage(message, AppTitle(), MB_OK | MB_ICONERROR);
}

// Stops exceptions here because they must not travel through Qt's event loop; the failed event is
// reported as not handled.
bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("Unknown exception.");
    }
    return false;
}

} // namespace platform
