// What the help pages say about the workbench's menus is what its menus hold:
// every menu path a page quotes is a path of the drawing or the program menu,
// every command a page names by its caption is one command, and every key a
// page gives for a command is that command's shortcut.
#include "shell/ShortcutText.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/HelpPageMarks.h"

#include <QMenu>

#include <vector>

TEST_F(WorkbenchTest, HelpPagesQuoteTheWorkbenchsMenusAndShortcuts)
{
    TMainForm& main = Start();
    std::vector<QMenu*> menus(main.DrawingMenu.Menus.begin(), main.DrawingMenu.Menus.end());
    menus.insert(menus.end(), main.ProgramMenu.Menus.begin(), main.ProgramMenu.Menus.end());
    ASSERT_GT(menus.size(), 10u);
    // Shortcuts as the workbench names them in its settings ("Alt+Enter").
    for (const std::string& fault : testsupport::CheckHelpMentions("Plenwork", menus, shell::ShortcutToText))
        ADD_FAILURE() << fault;
    Finish();
}
