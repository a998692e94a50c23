/*
 * Checks the fixed table that describes the program's commands: its size and order, the default
 * shortcuts, the picture files and a few hints. A row is reached by id through ActionDef or by
 * name through ActionIndexByName, and both have to agree with the order of the table. The counts
 * and indices are written out as numbers, so adding, removing or moving a command makes a test
 * here fail.
 */
#include "shell/CommandActions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

using namespace shell;

TEST(CommandActions, TableHoldsEveryCommandOnceInItsFixedOrder)
{
    const auto& table = ActionTable();
    EXPECT_EQ(table.size(), 120u);
    std::set<std::string> names;
    // insert reports false in second for a name already in the set, which names the duplicate.
    for (const auto& def : table) EXPECT_TRUE(names.insert(def.name).second) << def.name;

    // Stored settings name commands by these indices: they never move.
    EXPECT_EQ(ActionIndex(ActionId::NewAction), 0);
    EXPECT_EQ(ActionIndexByName("NewAction"), 0);
    EXPECT_EQ(ActionIndexByName("SaveAction"), 7);
    EXPECT_EQ(ActionIndexByName("UndoTextAction"), 14);
    EXPECT_EQ(ActionIndexByName("AboutAction"), 119);
    EXPECT_EQ(ActionIndexByName("NoSuchAction"), -1);
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(ActionIndexByName(table[i].name), static_cast<int>(i));
}

TEST(CommandActions, ShortcutResetCoversNinetyFiveCommands)
{
    int withShortcut = 0, cleared = 0;
    for (const auto& def : ActionTable()) {
        // A null shortcut means the reset leaves the command alone, an empty one clears its key.
        // 64 and 31 make 95 of 120 rows, so 25 are null.
        if (!def.defaultShortcut) continue;
        (*def.defaultShortcut ? withShortcut : cleared)++;
    }
    EXPECT_EQ(withShortcut, 64);
    EXPECT_EQ(cleared, 31);
    EXPECT_STREQ(ActionDef(ActionId::DeleteEntityAction).defaultShortcut, "Ctrl+X");
    EXPECT_STREQ(ActionDef(ActionId::CutTextAction).defaultShortcut, "Ctrl+X");
    EXPECT_EQ(ActionDef(ActionId::ExpandViewportAction).defaultShortcut, nullptr);
    EXPECT_STREQ(ActionDef(ActionId::ExitAction).defaultShortcut, "");
}

TEST(CommandActions, EveryCommandWithAPictureHasItsSvgFile)
{
    for (const auto& def : ActionTable()) {
        // An empty glyph means no picture. The file is named after the command, not after the
        // glyph.
        if (!*def.glyph) continue;
        const std::string file = std::string(TORVANE_SOURCE_DIR) + "/data/pictures/" + def.name + ".svg";
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

TEST(CommandActions, DrawingEditCommandsKeepTheirHints)
{
    const std::pair<ActionId, const char*> hints[] = {
        {ActionId::InsertFilletAction, "Build fillet between two entities"},
        {ActionId::InsertChamferAction, "Build chamfer between two entities"},
        {ActionId::BuildSplineAction, "Build spline passing through contour vertices"},
    };
    for (const auto& [id, hint] : hints) EXPECT_STREQ(ActionDef(id).hint, hint) << ActionDef(id).name;
}
