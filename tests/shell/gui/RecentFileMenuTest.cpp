/*
 * Fills five menu items from a recent-file list through ShowRecentFileItems and checks their text
 * and visibility, then empties the list and fills them again. The list and menu are built by hand,
 * without a main window.
 */
#include "shell/RecentFiles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <vector>

TEST(RecentFileMenu, ShowsTheUsedPlacesNumberedFromOneAndHidesFreeOnes)
{
    TMruFileList list("Lexwright\\MRU");
    list.AddFile("/data/old & new.ldf");
    // Added last, so it must take the first place.
    list.AddFile("/data/b.ldf");
    QMenu menu;
    std::vector<QAction*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(menu.addAction("MRU"));
        // Start hidden, so that an item seen later was shown by the call under test.
        items.back()->setVisible(false);
    }
    QAction* separator = menu.addSeparator();
    separator->setVisible(false);

    ShowRecentFileItems(list, items, separator);
    EXPECT_TRUE(separator->isVisible());
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_EQ(items[0]->text(), "&1 /data/b.ldf");
    EXPECT_EQ(items[1]->text(), "&2 /data/old && new.ldf");   // shown as written, not as an accelerator
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(items[static_cast<std::size_t>(i)]->isVisible());

    // After the entries are gone the separator stays as it was.
    list.RemoveFile("/data/b.ldf");
    list.RemoveFile("/data/old & new.ldf");
    ShowRecentFileItems(list, items, separator);
    EXPECT_FALSE(items[0]->isVisible());
    EXPECT_TRUE(separator->isVisible());
}
