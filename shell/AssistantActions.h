#pragma once
// What the assistant panel offers: its 66 command records (caption, the
// help text of the row, the command it runs) and, per state of the active
// window (0 to 10), the records shown under "What do you want to do?" and
// under "You may also want to:", in screen order.
#include "shell/CommandActions.h"

#include <array>
#include <vector>

namespace shell {

struct TAssistantRecord {
    const char* Caption;
    const char* Description;
    ActionId Action;
};

struct TAssistantState {
    std::vector<int> NextActions;   // "What do you want to do?"
    std::vector<int> AlsoActions;   // "You may also want to:"
};

inline constexpr int kAssistantRecordCount = 66;
inline constexpr int kAssistantStateCount = 11;

const std::array<TAssistantRecord, kAssistantRecordCount>& AssistantRecords();
const std::array<TAssistantState, kAssistantStateCount>& AssistantStates();

} // namespace shell
