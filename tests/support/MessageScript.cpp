/*
 * Installs a message handler that logs each request, then answers it from a queue, and on
 * destruction reinstates the handler it displaced.
 */
#include "tests/support/MessageScript.h"

namespace testsupport {

MessageScript::MessageScript(std::vector<int> answers) : answers_(answers.begin(), answers.end())
{
    previous_ = platform::SetMessageHandler([this](const platform::MessageRequest& req) {
        requests_.push_back(req);
        if (answers_.empty()) return platform::DefaultButton(req.flags);
        const int id = answers_.front();
        answers_.pop_front();
        return id;
    });
}

// Scripts whose lifetimes overlap must end in reverse order, or this reinstates a handler whose
// captured script is gone.
MessageScript::~MessageScript() { platform::SetMessageHandler(std::move(previous_)); }

std::vector<std::string> MessageScript::Texts() const
{
    std::vector<std::string> texts;
    for (const auto& r : requests_) texts.push_back(r.text);
    return texts;
}

} // namespace testsupport
