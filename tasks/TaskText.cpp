#include "tasks/TaskText.h"

#include "progedit/ProgramEditModel.h"
#include "tasks/Task.h"

std::vector<std::string> TaskTextNames(const std::string& name, const std::string& writtenName,
                                       const TTaskArray* tasks)
{
    std::vector<std::string> names{name};
    if (!writtenName.empty() && writtenName != name && (!tasks || FindTask(*tasks, writtenName) == -1))
        names.push_back(writtenName);
    return names;
}

std::vector<std::string> TaskTextNames(const TTask& task, const TTaskArray* tasks)
{
    return TaskTextNames(task.name, task.writtenName, tasks);
}

std::optional<std::string> FindTaskText(const ProgEdit::TProgramEditModel& editor,
                                        const std::vector<std::string>& names, unsigned& start, unsigned& end,
                                        unsigned firstLine, bool endMarkerOnly)
{
    for (const std::string& name : names)
        if (editor.FindTask(name, start, end, firstLine, endMarkerOnly)) return name;
    return std::nullopt;
}

bool RemoveTaskText(ProgEdit::TProgramEditModel& editor, const std::vector<std::string>& names)
{
    bool removed = false;
    // Each round takes out lines, so the loop ends.
    for (const std::string& name : names)
        while (editor.DeleteTask(name, 0, false) >= 0) removed = true;
    return removed;
}
