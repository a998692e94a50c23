// What the help pages say about the builder's menus is what its menus hold:
// the paths, the commands and their shortcuts.
#include "tests/lexwright/gui/BuilderFixture.h"
#include "tests/support/HelpPageMarks.h"

#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace lwtest {

TEST_F(BuilderTest, HelpPagesQuoteTheBuildersMenusAndShortcuts)
{
    auto form = Create();
    std::vector<QMenu*> menus;
    for (QAction* item : form->menuBar()->actions())
        if (item->menu()) menus.push_back(item->menu());
    ASSERT_EQ(menus.size(), 4u);
    for (const std::string& fault : testsupport::CheckHelpMentions("Lexwright", menus)) ADD_FAILURE() << fault;
}

} // namespace lwtest
