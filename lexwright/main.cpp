// The language-definition builder.
#include "platform/Application.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    platform::RegisterStrings({{9998, "Lexwright"}, {9999, "Torvane Lexwright 4.0"}});
    platform::SetAppTitle("Torvane Lexwright");
    QMainWindow window;
    window.setWindowTitle("Torvane Lexwright - untitled.ldf");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
