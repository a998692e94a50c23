#pragma once
// Answers message boxes in tests and records every box raised.
//   MessageScript script({platform::IDYES});
//   ... code that asks ...
//   EXPECT_EQ(script.Texts().front(), "File x has been modified...");
// Boxes beyond the scripted answers take their default button.
#include "platform/MessageService.h"

#include <deque>
#include <string>
#include <vector>

namespace testsupport {

class MessageScript {
public:
    explicit MessageScript(std::vector<int> answers = {});
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    void Answer(int id) { answers_.push_back(id); }
    const std::vector<platform::MessageRequest>& Requests() const { return requests_; }
    std::vector<std::string> Texts() const;
    void Clear() { requests_.clear(); }

private:
    std::deque<int> answers_;
    std::vector<platform::MessageRequest> requests_;
    platform::MessageHandler previous_;
};

} // namespace testsupport
