#include "tasks/SafetyLevelCheck.h"

#include "drawing/DrawDocument.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/Task.h"

TRapidLevels RapidLevelsOf(const TDrawDocument& drawing) { return {drawing.SafetyLevel, drawing.InitialPoint.z}; }

std::string SafetyLevelShortfall(const TTask& task, double safetyLevel)
{
    const std::optional<TWorkTop> top = task.WorkTop();
    if (!top) return {};
    // A level that is no number clears nothing.
    if (safetyLevel > top->level) return {};
    return platform::Format(platform::LoadStr(top->stated ? 1662 : 1663).c_str(),
                            platform::FloatToStr(safetyLevel).c_str(), platform::FloatToStr(top->level).c_str());
}

std::string InitialPointShortfall(const TTask& task, double initialZ)
{
    if (!task.GoesDownToInitialPoint()) return {};
    const std::optional<TWorkTop> top = task.WorkTop();
    if (!top) return {};
    // A point that is no number clears nothing.
    if (initialZ >= top->level) return {};
    return platform::Format(platform::LoadStr(1666).c_str(), platform::FloatToStr(initialZ).c_str(),
                            platform::FloatToStr(top->level).c_str());
}

// Refusal and warning name the task and say why in a clause, the safety
// level's first.
bool CheckSafetyLevel(const TTask& task, const TRapidLevels& levels)
{
    std::string text;
    if (const std::string clause = SafetyLevelShortfall(task, levels.safetyLevel); !clause.empty())
        text = platform::Format(platform::LoadStr(1661).c_str(), task.name.c_str(), clause.c_str());
    else if (const std::string low = InitialPointShortfall(task, levels.initialZ); !low.empty())
        text = platform::Format(platform::LoadStr(1665).c_str(), task.name.c_str(), low.c_str());
    if (text.empty()) return true;
    platform::ShowMessage(text, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

std::string SafetyLevelWarning(const std::vector<std::unique_ptr<TTask>>& tasks, const TRapidLevels& levels)
{
    for (const auto& task : tasks) {
        if (const std::string clause = SafetyLevelShortfall(*task, levels.safetyLevel); !clause.empty())
            return platform::Format(platform::LoadStr(1664).c_str(), task->name.c_str(), clause.c_str());
        if (const std::string low = InitialPointShortfall(*task, levels.initialZ); !low.empty())
            return platform::Format(platform::LoadStr(1667).c_str(), task->name.c_str(), low.c_str());
    }
    return {};
}
