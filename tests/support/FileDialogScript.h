#pragma once
// Answers file dialogs in tests and records every dialog raised.
//   FileDialogScript dialogs({{"/tmp/a.gcd"}});   // the first dialog chooses a.gcd
//   ... code that asks ...
//   EXPECT_EQ(dialogs.Requests().front().title, "Save Program");
// Dialogs beyond the scripted answers are cancelled.
#include "platform/FileDialog.h"

#include <deque>
#include <string>
#include <vector>

namespace testsupport {

class FileDialogScript {
public:
    explicit FileDialogScript(std::vector<std::vector<std::string>> answers = {})
        : answers_(answers.begin(), answers.end())
    {
        previous_ = platform::SetFileDialogHandler([this](const platform::FileDialogRequest& request) {
            requests_.push_back(request);
            if (answers_.empty()) return std::vector<std::string>{};
            std::vector<std::string> files = answers_.front();
            answers_.pop_front();
            return files;
        });
    }
    ~FileDialogScript() { platform::SetFileDialogHandler(std::move(previous_)); }
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;

    void Answer(std::vector<std::string> files) { answers_.push_back(std::move(files)); }
    const std::vector<platform::FileDialogRequest>& Requests() const { return requests_; }

private:
    std::deque<std::vector<std::string>> answers_;
    std::vector<platform::FileDialogRequest> requests_;
    platform::FileDialogHandler previous_;
};

} // namespace testsupport
