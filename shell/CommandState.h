#pragma once
// Which commands can be used, and which are ticked, for the kind and state of
// the active window. Computed afresh each time from what the windows report;
// the main window applies the result to its actions, menus and tool bars.
#include "shell/CommandActions.h"

#include <array>
#include <bitset>
#include <optional>

namespace shell {

enum class ChildKind { None, Drawing, Program };

// The task selected in a drawing's task list, by kind.
enum class SelectedTaskKind { None, Contour, Procedure, Pocket, CodeBlock, Mesh };

struct TCommandStateInput {
    ChildKind kind = ChildKind::None;
    // Of the active drawing window.
    int mouseMode = 0;
    bool buildingContour = false;
    int viewCount = 1;
    bool firstViewAxes = false, firstViewLegend = false, firstViewGrid = false;
    int selectionCount = 0;
    SelectedTaskKind selectedTask = SelectedTaskKind::None;
    // Of the active program window.
    bool linkedDrawing = false;
    // Of the main window.
    bool taskListShown = true;
    // The commands that have a handler; the others are always disabled, so
    // that nothing enabled is dead. The main window fills it from the
    // handlers it connected; by default every command counts as handled.
    std::bitset<kActionCount> handled = std::bitset<kActionCount>().set();
};

struct TCommandState {
    bool programMenu = false;    // else the drawing menu
    // Value to assign per command; nothing = the command is not touched.
    std::array<std::optional<bool>, kActionCount> enabled{}, checked{};
    int assistantState = 1;

    std::optional<bool> Enabled(ActionId id) const { return enabled[static_cast<std::size_t>(id)]; }
    std::optional<bool> Checked(ActionId id) const { return checked[static_cast<std::size_t>(id)]; }
};

TCommandState ComputeCommandState(const TCommandStateInput& in);

// The assistant panel's state number for the active window.
int AssistantStateFor(const TCommandStateInput& in);

} // namespace shell
