// The language-definition builder.
#include "lexwright/MainForm.h"
#include "lexwright/ProgramStrings.h"
#include "platform/Application.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    Lexwright::RegisterProgramStrings();
    Q_INIT_RESOURCE(Lexwright);
    Lexwright::TMainForm window;
    window.CommandLineFiles = app.arguments().mid(1);
    window.FormCreate();
    window.show();
    return app.exec();
}
