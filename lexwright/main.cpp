// The language-definition builder.
#include "lexwright/MainForm.h"
#include "lexwright/ProgramStrings.h"
#include "platform/Application.h"
#include "platform/FileVersion.h"
#include "shell/SplashForm.h"

#include <exception>

TORVANE_STAMP_FILE_VERSION(TORVANE_FILE_VERSION);

namespace {

// Frees the splash window when start-up ends before the main window shows it out.
struct SplashOwner {
    ~SplashOwner()
    {
        // When the pointer is already null, the delete does nothing.
        delete SplashForm;
        SplashForm = nullptr;
    }
};

} // namespace

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    Lexwright::RegisterProgramStrings();
    // Declared after app, so it is destroyed first, while the application that widgets need still
    // exists.
    SplashOwner splash;
    SplashForm = new TSplashForm;
    SplashForm->show();
    SplashForm->repaint();
    // The event loop is not running yet, so waiting events are handled here to get the splash
    // drawn.
    QApplication::processEvents();

    try {
        Lexwright::TMainForm window;
        // Skips argument 0, the program's own name.
        window.CommandLineFiles = QApplication::arguments().mid(1);
        window.FormCreate();
        window.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        platform::Application::ShowException(e.what());
    }
    return 1;
}
