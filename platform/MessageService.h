#pragma once
// Every message box of the programs goes through here.
//
// Flags and results follow the classic message-box values so that callers can
// say what they mean (MB_YESNOCANCEL | MB_ICONQUESTION, IDYES ...).
//   TORVANE_MESSAGE_LOG=FILE  every box appends "caption<TAB>text" to FILE
//                             (line breaks written as \n).
//   TORVANE_MESSAGE_AUTO=1    boxes are not shown; each takes its default button.
// Tests install a handler (see SetMessageHandler) to answer boxes and record them.
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform {

enum : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10, MB_ICONHAND = 0x10, MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30, MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40, MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
    MB_BUTTONMASK = 0xF, MB_ICONMASK = 0xF0, MB_DEFMASK = 0xF00,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct MessageRequest {
    std::string text;
    std::string caption;
    unsigned flags = MB_OK;
    QWidget* owner = nullptr;
};

// Button results of the box the flags describe, in order; and the default one.
std::vector<int> MessageButtons(unsigned flags);
int DefaultButton(unsigned flags);

// Shows a box and returns the button pressed (IDOK ...). An empty caption
// means the application title.
int ShowMessage(const std::string& text, const std::string& caption = {}, unsigned flags = MB_OK,
                QWidget* owner = nullptr);

// The caption used when none is given (the program's title).
void SetAppTitle(const std::string& title);
const std::string& AppTitle();

// A handler answers boxes instead of the screen (tests). Returns the previous one.
using MessageHandler = std::function<int(const MessageRequest&)>;
MessageHandler SetMessageHandler(MessageHandler handler);

// The screen presenter, installed by the GUI application.
using MessagePresenter = std::function<int(const MessageRequest&)>;
void SetMessagePresenter(MessagePresenter presenter);

} // namespace platform
