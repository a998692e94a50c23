#pragma once
// The GUI application object of both programs: shows message boxes on the
// screen, and shows an exception that escapes an event handler in the standard
// exception box, after which the program goes on. F1 in a dialog opens the
// dialog's help (HelpKey.h).
#include <QApplication>

namespace platform {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The standard exception box: the application title as caption, the
    // exception's message as text, the error icon.
    static void ShowException(const std::string& message);
};

// Installs the QMessageBox presenter into the message service.
void InstallScreenMessages();

} // namespace platform
