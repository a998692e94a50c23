#include "tasks/SafetyLevelCheck.h"

#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/Task.h"

std::string SafetyLevelShortfall(const TTask& task, double safetyLevel)
{
    const std::optional<TWorkTop> top = task.WorkTop();
    if (!top) return {};
    // A level that is no number clears nothing.
    if (safetyLevel > top->level) return {};
    return platform::Format(platform::LoadStr(top->stated ? 1662 : 1663).c_str(),
                            platform::FloatToStr(safetyLevel).c_str(), platform::FloatToStr(top->level).c_str());
}

bool CheckSafetyLevel(const TTask& task, double safetyLevel)
{
    const std::string shortfall = SafetyLevelShortfall(task, safetyLevel);
    if (shortfall.empty()) return true;
    platform::ShowMessage(platform::Format(platform::LoadStr(1661).c_str(), task.name.c_str(), shortfall.c_str()),
                          platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

std::string SafetyLevelWarning(const std::vector<std::unique_ptr<TTask>>& tasks, double safetyLevel)
{
    for (const auto& task : tasks)
        if (const std::string shortfall = SafetyLevelShortfall(*task, safetyLevel); !shortfall.empty())
            return platform::Format(platform::LoadStr(1664).c_str(), task->name.c_str(), shortfall.c_str());
    return {};
}
