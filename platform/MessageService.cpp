/*
 * Answers each message box by the first way that applies: the installed handler, the default
 * button, or the presenter. ShowMessage logs the request before any of them runs, so boxes that
 * are never shown are logged too. Title, handler and presenter share one process-wide state.
 */
#include "platform/MessageService.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace platform {

namespace {

struct State {
    std::string title;
    MessageHandler handler;
    MessagePresenter presenter;
};

State& TheState()
{
    // Built on first use, so static initialisers in other files can already set a title or
    // handler.
    static State s;
    return s;
}

std::string OneLine(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += "\\n";
            // A CR LF pair counts as one break, so it gives one \n and not two.
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (s[i] == '\n') {
            out += "\\n";
        } else {
            out += s[i];
        }
    }
    return out;
}

bool EnvFlag(const char* name)
{
    const char* v = std::getenv(name);
    // Unset, empty and "0" mean off; any other value means on.
    return v && *v && std::string(v) != "0";
}

} // namespace

std::vector<int> MessageButtons(unsigned flags)
{
    switch (flags & MB_BUTTONMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int DefaultButton(unsigned flags)
{
    const auto buttons = MessageButtons(flags);
    // MB_YESNO | MB_DEFBUTTON2 gives 0x100 >> 8 = 1, hence IDNO. MB_DEFBUTTON3 gives 2, past the
    // end of two buttons, and falls back to the first.
    const std::size_t index = (flags & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

void SetAppTitle(const std::string& title) { TheState().title = title; }
const std::string& AppTitle() { return TheState().title; }

MessageHandler SetMessageHandler(MessageHandler handler)
{
    MessageHandler old = std::move(TheState().handler);
    TheState().handler = std::move(handler);
    return old;
}

void SetMessagePresenter(MessagePresenter presenter) { TheState().presenter = std::move(presenter); }

int ShowMessage(const std::string& text, const std::string& caption, unsigned flags, QWidget* owner)
{
    State& st = TheState();
    MessageRequest req{text, caption.empty() ? st.title : caption, flags, owner};
    if (const char* log = std::getenv("TORVANE_MESSAGE_LOG"); log && *log) {
        std::ofstream out(log, std::ios::app | std::ios::binary);
        out << OneLine(req.caption) << '\t' << OneLine(req.text) << '\n';
    }
    if (st.handler) return st.handler(req);
    // With no presenter the default button is taken even without the variable, and the text goes
    // to stderr instead.
    if (EnvFlag("TORVANE_MESSAGE_AUTO") || !st.presenter) {
        if (!st.presenter) std::cerr << req.caption << ": " << req.text << '\n';
        return DefaultButton(flags);
    }
    return st.presenter(req);
}

} // namespace platform
