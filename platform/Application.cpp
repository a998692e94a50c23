#include "platform/Application.h"

#include "platform/HelpKey.h"
#include "platform/MessageService.h"

#include <QMessageBox>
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
    QMessageBox box(IconOf(req.flags), QString::fromStdString(req.caption), QString::fromStdString(req.text),
                    QMessageBox::NoButton, req.owner);
    const auto ids = MessageButtons(req.flags);
    for (int id : ids) box.addButton(ButtonOf(id));
    box.setDefaultButton(ButtonOf(DefaultButton(req.flags)));
    if (ids.size() == 1 || std::find(ids.begin(), ids.end(), IDCANCEL) != ids.end())
        box.setEscapeButton(ButtonOf(ids.size() == 1 ? ids.front() : IDCANCEL));
    box.exec();
    auto* clicked = box.clickedButton();
    for (int id : ids)
        if (clicked == box.button(ButtonOf(id))) return id;
    return ids.size() == 1 ? ids.front() : IDCANCEL;
}

} // namespace

void InstallScreenMessages() { SetMessagePresenter(PresentOnScreen); }

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallScreenMessages();
    new HelpKey(this);
}

void Application::ShowException(const std::string& message)
{
    ShowMessage(message, AppTitle(), MB_OK | MB_ICONERROR);
}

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
