// The workbench.
#include "platform/Application.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    platform::RegisterStrings({{9999, "Torvane Fennick 4.0"}});
    platform::SetAppTitle(platform::LoadStr(200));
    QMainWindow window;
    window.setWindowTitle(QString::fromStdString(platform::LoadStr(1101)));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
