// The workbench.
#include "platform/Application.h"
#include "platform/FileVersion.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "shell/Workbench.h"

#include <exception>

TORVANE_STAMP_FILE_VERSION(TORVANE_FILE_VERSION);

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    // Strings are registered and the title set before the workbench exists, so its windows can
    // already use them.
    platform::RegisterStrings({{9999, "Torvane Fennick 4.0"}});
    platform::SetAppTitle(platform::LoadStr(200));
    try {
        // Drops the program's own path. The workbench lives inside the try block, so its windows
        // are gone before a handler shows the error, and before app ends.
        TWorkbench workbench(QApplication::arguments().mid(1));
        workbench.Show();
        QApplication::exec();
    } catch (const std::exception& e) {
        platform::Application::ShowException(e.what());
    } catch (...) {
        platform::Application::ShowException("Unknown exception.");
    }
    return 0;
}
