/*
 * Checks a new contour's name before its description and returns the first message found, so one
 * call reports one fault.
 */
#include "contour/ContourNames.h"

#include "platform/StringTable.h"
#include "tasks/TaskNames.h"

std::string NewContourFault(const std::string& name, const std::string& description,
                            const std::vector<std::unique_ptr<TTask>>& tasks, const TLangDefFile* lang,
                            bool& descriptionAtFault)
{
    // Cleared first, because the name checks return early without touching it.
    descriptionAtFault = false;
    if (name.empty()) return platform::LoadStr(236);
    if (std::string fault = TaskNameFault(name, lang); !fault.empty()) return fault;
    if (FindTask(tasks, name) != -1) return platform::LoadStr(237);
    std::string fault = TaskDescriptionFault(description);
    descriptionAtFault = !fault.empty();
    return fault;
}
