#pragma once
// Every open and save dialog of the programs goes through here, so that tests
// can answer them (SetFileDialogHandler) and unattended runs
// (TORVANE_MESSAGE_AUTO=1) never wait: there a dialog counts as cancelled.
#include <functional>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace platform {

struct FileDialogRequest {
    bool save = false;            // a save dialog, else an open dialog
    std::string title;
    // Pairs of description and patterns, all separated by bars:
    // "Drawings (*.QRX)|*.QRX|All Files (*.*)|*.*"; patterns match in any case.
    std::string filter;
    std::string defaultExt;       // without the dot; added to a name typed without one
    std::string initialDir;       // "" leaves the dialog's own choice
    std::string fileName;         // the name proposed
    bool multiSelect = false;     // open only
    bool overwritePrompt = false; // save only
    QWidget* owner = nullptr;
};

// The chosen files in the dialog's order; empty when the dialog was cancelled.
std::vector<std::string> RunFileDialog(const FileDialogRequest& request);

// Runs a file dialog of our own (QFileDialog::exec) and leaves no list of it
// open. Enter in the name field while its completion list is down accepts
// the dialog from inside the list's key handling, and the list outlives the
// hidden dialog: it would keep the keyboard and the mouse, and the owner
// window's activation, which arrives while a list is open, would be dropped.
// So the list is closed as the dialog finishes (before a window manager gives
// the focus back) and the owner activated again.
int ExecFileDialog(QFileDialog& dialog);

// A handler answers dialogs instead of the screen (tests). Returns the previous one.
using FileDialogHandler = std::function<std::vector<std::string>(const FileDialogRequest&)>;
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

// The filter in the dialog's own form: "Drawings (*.QRX)" pairs become
// "Drawings (*.QRX)" entries, patterns separated by blanks.
std::vector<std::string> DialogFilters(const std::string& filter);

} // namespace platform
