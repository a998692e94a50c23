/*
 * Expands the command list into one static array in ActionId order, so an id is directly a row
 * number, while a lookup by name scans the rows.
 */
#include "shell/CommandActions.h"

namespace shell {

const std::array<TActionDef, kActionCount>& ActionTable()
{
    static const std::array<TActionDef, kActionCount> table = {{
#define TORVANE_ACTION_DEF(name, caption, category, hint, glyph, checkable, shortcut) \
    {#name, caption, category, hint, glyph, checkable, shortcut},
        TORVANE_COMMAND_ACTIONS(TORVANE_ACTION_DEF)
#undef TORVANE_ACTION_DEF
    }};
    return table;
}

// Precondition: id is a real command. Count is one past the last row, and operator[] does not
// check.
const TActionDef& ActionDef(ActionId id) { return ActionTable()[static_cast<std::size_t>(id)]; }

int ActionIndexByName(std::string_view name)
{
    const auto& table = ActionTable();
    // The match is exact and case-sensitive: "OpenAction" gives 3, "openaction" gives -1.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (name == table[i].name) return static_cast<int>(i);
    return -1;
}

} // namespace shell
