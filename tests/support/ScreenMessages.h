#pragma once
// Message boxes shown on the screen while it lives, as the programs show
// them, for the test to find and answer there (testsupport::OnModal of a
// QMessageBox): the unattended answers (TORVANE_MESSAGE_AUTO) are off
// meanwhile, and no MessageScript may be alive, which would answer first.
//   testsupport::ScreenMessages screen;
//   const auto answer = testsupport::OnModal<QMessageBox>([](QMessageBox& box) { ... });
#include "platform/Application.h"
#include "platform/MessageService.h"
#include "tests/support/FileDialogTyping.h"

namespace testsupport {

class ScreenMessages {
public:
    ScreenMessages() { platform::InstallScreenMessages(); }
    // Tests run without a presenter: boxes go to the error stream then.
    ~ScreenMessages() { platform::SetMessagePresenter({}); }
    ScreenMessages(const ScreenMessages&) = delete;
    ScreenMessages& operator=(const ScreenMessages&) = delete;

private:
    AttendedFileDialogs attended_;   // turns the unattended answers off for boxes too
};

} // namespace testsupport
