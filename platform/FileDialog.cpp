#include "platform/FileDialog.h"

#include "platform/DialogOwner.h"
#include "platform/TextUtil.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>

#include <cstdlib>

namespace platform {

namespace {

FileDialogHandler& Handler()
{
    static FileDialogHandler handler;
    return handler;
}

bool Unattended()
{
    const char* v = std::getenv("TORVANE_MESSAGE_AUTO");
    return v && *v && std::string(v) != "0";
}

// Closes the dialog's completion lists that are open; whether there was one.
bool CloseCompletionLists(QFileDialog& dialog)
{
    bool closed = false;
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        QCompleter* completer = edit->completer();
        QAbstractItemView* list = completer ? completer->popup() : nullptr;
        if (list && list->isVisible()) {
            list->hide();
            closed = true;
        }
    }
    return closed;
}

} // namespace

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler)
{
    FileDialogHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

int ExecFileDialog(QFileDialog& dialog)
{
    // Under a window manager the owner gets the focus back some time after
    // the dialog hides: the lists close as the dialog finishes, before that.
    bool listClosed = false;
    QObject::connect(&dialog, &QDialog::finished, &dialog,
                     [&dialog, &listClosed] { listClosed = CloseCompletionLists(dialog); });
    const int result = dialog.exec();
    listClosed = CloseCompletionLists(dialog) || listClosed;
    // Without one the focus moved back as the dialog hid, while the list was
    // still open: the owner is activated again.
    if (listClosed)
        if (QWidget* owner = dialog.parentWidget()) owner->window()->activateWindow();
    return result;
}

std::vector<std::string> DialogFilters(const std::string& filter)
{
    std::vector<std::string> out;
    const std::vector<std::string> parts = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = parts[i];
        // A description that names its patterns in parentheses gets them in the
        // dialog's form; the others get them appended.
        if (!description.empty() && description.back() == ')') {
            const std::size_t open = description.rfind('(');
            if (open != std::string::npos) description = Trim(description.substr(0, open));
        }
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';') c = ' ';
        out.push_back(description + " (" + patterns + ")");
    }
    return out;
}

std::vector<std::string> RunFileDialog(const FileDialogRequest& request)
{
    if (Handler()) return Handler()(request);
    if (Unattended()) return {};

    QFileDialog dialog(DialogOwner(request.owner), QString::fromStdString(request.title),
                       QString::fromStdString(request.initialDir));
    // The dialog of our own matches the patterns in any case, as file names
    // of drawings and programs come in both.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const std::string& f : DialogFilters(request.filter)) filters << QString::fromStdString(f);
    dialog.setNameFilters(filters);
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    if (ExecFileDialog(dialog) != QDialog::Accepted) return {};
    std::vector<std::string> files;
    for (const QString& f : dialog.selectedFiles()) files.push_back(f.toStdString());
    return files;
}

} // namespace platform
