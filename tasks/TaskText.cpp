#include "tasks/TaskText.h"

#include "progedit/ProgramEditModel.h"
#include "progedit/TaskMarkerText.h"
#include "tasks/Task.h"

#include <algorithm>
#include <set>

namespace {

// Whether another task than `task` has its text under the name.
bool TextOfAnother(const TTaskArray& tasks, const TTask& task, const std::string& name)
{
    return std::any_of(tasks.begin(), tasks.end(), [&](const std::unique_ptr<TTask>& other) {
        return other.get() != &task && other->writtenName == name;
    });
}

} // namespace

std::vector<std::string> TaskTextNames(const TTask& task, const TTaskArray* tasks)
{
    std::vector<std::string> names;
    if (!task.writtenName.empty()) names.push_back(task.writtenName);
    if (task.name != task.writtenName && (!tasks || !TextOfAnother(*tasks, task, task.name)))
        names.push_back(task.name);
    return names;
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

void RenameTaskText(ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks, TTask& task,
                    const std::string& oldName, const std::string& newName)
{
    // Its text stands under the name it was written or renamed under; a
    // text under the old name that no task's text claims is its own too.
    std::vector<std::string> names;
    if (!task.writtenName.empty()) names.push_back(task.writtenName);
    if (oldName != task.writtenName && !TextOfAnother(tasks, task, oldName)) names.push_back(oldName);
    unsigned start = 0, end = 0;
    const std::optional<std::string> found = FindTaskText(editor, names, start, end);
    if (!found) return;
    if (*found != newName) editor.RenameTask(*found, newName);
    task.writtenName = newName;
}

void RenameTaskText(ProgEdit::TProgramEditModel& editor, TTaskArray& tasks, const std::string& oldName,
                    const std::string& newName)
{
    int index = FindTask(tasks, newName);
    if (index < 0) index = FindTask(tasks, oldName);
    if (index >= 0) RenameTaskText(editor, tasks, *tasks[static_cast<std::size_t>(index)], oldName, newName);
}

void TaskTextsAsInFile(TTaskArray& tasks)
{
    for (const auto& task : tasks) task->writtenName = task->fileTextName;
}

bool TaskTextsSaved(TTaskArray& tasks)
{
    bool changed = false;
    for (const auto& task : tasks) {
        changed = changed || task->fileTextName != task->writtenName;
        task->fileTextName = task->writtenName;
    }
    return changed;
}

void TaskTextsGone(TTaskArray& tasks, bool withFile)
{
    for (const auto& task : tasks) {
        task->writtenName.clear();
        if (withFile) task->fileTextName.clear();
    }
}

void BringTaskTextsToTheirNames(ProgEdit::TProgramEditModel& editor, TTaskArray& tasks)
{
    // Each text first goes under a name of its own, then under its task's:
    // names swapped between tasks never meet.
    std::vector<std::pair<TTask*, std::string>> moving;
    for (const auto& task : tasks) {
        unsigned start = 0, end = 0;
        if (task->writtenName.empty() || task->writtenName == task->name ||
            !editor.FindTask(task->writtenName, start, end, 0, false))
            continue;
        std::string passing;
        for (int n = static_cast<int>(moving.size());; ++n) {
            passing = "\xC2\xA7 renaming " + std::to_string(n) + " \xC2\xA7";
            if (!editor.FindTask(passing, start, end, 0, false)) break;
        }
        editor.RenameTask(task->writtenName, passing);
        moving.emplace_back(task.get(), passing);
    }
    for (const auto& [task, passing] : moving) {
        editor.RenameTask(passing, task->name);
        task->writtenName = task->name;
    }
}

std::vector<std::string> UnclaimedTaskTexts(const ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks)
{
    std::set<std::string> claimed;
    for (const auto& task : tasks)
        for (const std::string& name : TaskTextNames(*task, &tasks)) claimed.insert(name);
    std::vector<std::string> unclaimed;
    for (unsigned line = 0; line < editor.LineCount(); ++line) {
        const std::optional<std::string> name = editor.TaskStartName(line);
        if (!name || claimed.count(*name) > 0) continue;
        unsigned start = 0, end = 0;
        // Only a whole text, start and end: a lone marker is no task's text.
        if (!editor.FindTask(*name, start, end, line, false) || start != line) continue;
        if (std::find(unclaimed.begin(), unclaimed.end(), *name) == unclaimed.end()) unclaimed.push_back(*name);
    }
    return unclaimed;
}
