#include "tasks/TaskText.h"

#include "platform/ProgramText.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "progedit/TaskMarkerText.h"
#include "tasks/Task.h"
#include "tasks/TaskTextRecord.h"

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

// Whether another task goes by the name and has its text under it: a text
// under it is that task's before it is one that kept the name from an
// earlier save (a drawing file older than its program's).
bool NameOfAnother(const TTaskArray& tasks, const TTask& task, const std::string& name)
{
    return std::any_of(tasks.begin(), tasks.end(), [&](const std::unique_ptr<TTask>& other) {
        return other.get() != &task && other->name == name && other->writtenName == name;
    });
}

// TaskTextNames for the task going by ownName.
std::vector<std::string> TextNames(const TTask& task, const std::string& ownName, const TTaskArray* tasks)
{
    std::vector<std::string> names;
    const std::string& written = task.writtenName;
    // No name for a task not translated: the program holds no text of it
    // (never written, taken out, or not in the file the program was opened
    // from), and a text under its name is another's. A translated one's may
    // stand under its name (written by hand, or before names were kept).
    if (written.empty() && task.state != TTask::StateTranslated) return names;
    if (!written.empty() && (written == ownName || !tasks || !NameOfAnother(*tasks, task, written)))
        names.push_back(written);
    if (ownName != written && (!tasks || !TextOfAnother(*tasks, task, ownName)))
        names.push_back(ownName);
    return names;
}

} // namespace

void SetKeptTextAside(ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks, const std::string& name)
{
    unsigned start = 0, end = 0;
    const auto taken = [&](const std::string& kept) {
        return editor.FindTask(kept, start, end, 0, false) || FindTask(tasks, kept) >= 0;
    };
    // Another drawing's text is that drawing's to keep under its name.
    if (WriterOfText(editor, name) == TTextWriter::Another) return;
    // Each round renames one text, and the program holds finitely many.
    while (editor.FindTask(name, start, end, 0, false)) {
        std::string kept = name + " kept";
        for (int n = 2; taken(kept); ++n) kept = name + " kept " + std::to_string(n);
        editor.RenameTask(name, kept);
        RecordRenamedText(editor, name, kept);
        // A text set aside once more is still known by its first name.
        const auto known = editor.SetAsideNames.find(name);
        editor.SetAsideNames[kept] = known != editor.SetAsideNames.end() ? known->second : name;
    }
}

std::vector<std::string> TaskTextNames(const TTask& task, const TTaskArray* tasks)
{
    return TextNames(task, task.name, tasks);
}

std::optional<std::string> FindTaskText(const ProgEdit::TProgramEditModel& editor,
                                        const std::vector<std::string>& names, unsigned& start, unsigned& end,
                                        unsigned firstLine, bool endMarkerOnly)
{
    // A text the program records as another drawing's is none of this one's.
    const std::vector<TTextRecord> records = TextRecords(editor);
    for (const std::string& name : names)
        if (WriterOfText(editor, records, name) != TTextWriter::Another &&
            editor.FindTask(name, start, end, firstLine, endMarkerOnly))
            return name;
    return std::nullopt;
}

bool RemoveTaskText(ProgEdit::TProgramEditModel& editor, const std::vector<std::string>& names, unsigned* follow)
{
    bool removed = false;
    const std::vector<TTextRecord> records = TextRecords(editor);
    // Each round takes out lines, so the loop ends.
    for (const std::string& name : names)
        for (;;) {
            if (WriterOfText(editor, records, name) == TTextWriter::Another) break;
            const unsigned before = editor.LineCount();
            const int start = editor.DeleteTask(name, 0, false);
            if (start < 0) break;
            removed = true;
            const unsigned first = static_cast<unsigned>(start);
            if (!follow || first >= *follow) continue;
            // A line the text enclosed after all (markers a hand changed)
            // is where the text began.
            const unsigned gone = before - editor.LineCount();
            *follow = *follow - first > gone ? *follow - gone : first;
        }
    return removed;
}

void RenameTaskText(ProgEdit::TProgramEditModel& editor, TTaskArray& tasks, TTask& task,
                    const std::string& oldName, const std::string& newName)
{
    // The records first, so that the text's record goes with it.
    RecordTaskTexts(editor, tasks);
    unsigned start = 0, end = 0;
    // Another task's text under the new name (renamed in a window closed
    // without saving, or before a restart) goes under its own task's name
    // first: two texts never share a name.
    const bool taken = std::any_of(tasks.begin(), tasks.end(), [&](const std::unique_ptr<TTask>& other) {
        return other.get() != &task && other->writtenName == newName && other->name != newName;
    });
    if (taken && editor.FindTask(newName, start, end, 0, false)) BringTaskTextsToTheirNames(editor, tasks);
    // Its text is found as under its old name.
    const std::optional<std::string> found = FindTaskText(editor, TextNames(task, oldName, &tasks), start, end);
    if (!found) {
        // The program holds no text of it: no name is kept that could later
        // take another task's text for its own.
        task.writtenName.clear();
        return;
    }
    if (*found != newName) {
        // Another drawing's text under the new name stays that drawing's:
        // this task's text keeps its name until the two are told apart.
        if (WriterOfText(editor, newName) == TTextWriter::Another) {
            task.writtenName = *found;
            return;
        }
        SetKeptTextAside(editor, tasks, newName);
        editor.RenameTask(*found, newName);
        RecordRenamedText(editor, *found, newName);
    }
    task.writtenName = newName;
    // The text under the new name is this task's alone now.
    for (const auto& other : tasks)
        if (other.get() != &task && other->writtenName == newName) other->writtenName.clear();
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
    // Where each task's text stands, all found before any moves; a text
    // two tasks could claim is the first's.
    std::vector<std::pair<TTask*, std::string>> moving;
    std::set<std::string> found;
    for (const auto& task : tasks) {
        unsigned start = 0, end = 0;
        const std::optional<std::string> at = FindTaskText(editor, TaskTextNames(*task, &tasks), start, end);
        if (!at || !found.insert(*at).second) {
            // A name the program no longer holds (a text removed, a name the
            // files kept for a task never written) claims nothing.
            task->writtenName.clear();
            continue;
        }
        if (*at == task->name)
            task->writtenName = task->name;
        else if (WriterOfText(editor, task->name) == TTextWriter::Another)
            task->writtenName = *at;  // another drawing's text has the name: this one stays where it is
        else
            moving.emplace_back(task.get(), *at);
    }
    // Each text first goes under a name of its own, then under its task's:
    // names swapped between tasks never meet.
    for (std::size_t i = 0; i < moving.size(); ++i) {
        std::string passing;
        unsigned start = 0, end = 0;
        for (std::size_t n = i;; ++n) {
            passing = "\xA7 renaming " + std::to_string(n) + " \xA7";
            if (!editor.FindTask(passing, start, end, 0, false)) break;
        }
        editor.RenameTask(moving[i].second, passing);
        moving[i].second = passing;
    }
    for (const auto& [task, passing] : moving) {
        SetKeptTextAside(editor, tasks, task->name);
        editor.RenameTask(passing, task->name);
        task->writtenName = task->name;
    }
}

std::string LineAsRead(const ProgEdit::TProgramEditModel& editor, const std::string& line)
{
    std::string text = platform::LowerCase(editor.PastBlockNumber(line));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

std::vector<std::string> TextLinesAsRead(const ProgEdit::TProgramEditModel& editor, unsigned start, unsigned end)
{
    std::vector<std::string> body;
    for (unsigned line = start + 1; line < end && line < editor.LineCount(); ++line)
        body.push_back(LineAsRead(editor, editor.LineText(line)));
    return body;
}

namespace {

// The text the task claims: the one it is found by, unless the program
// records it as the drawing's text of a task gone (the task took its
// name).
std::optional<std::string> ClaimedText(const ProgEdit::TProgramEditModel& editor,
                                       const std::vector<TTextRecord>& records, const TTask& task,
                                       const TTaskArray& tasks, unsigned& start, unsigned& end)
{
    const auto name = FindTaskText(editor, TaskTextNames(task, &tasks), start, end);
    if (!name) return std::nullopt;
    const TTextRecord* record = RecordOfText(records, *name);
    if (record && RecordedForGoneTask(editor, *record, tasks)) return std::nullopt;
    return name;
}

// TextsNoTaskClaims, with the program's records read before.
std::vector<TTextPlace> TextsNoTaskClaims(const ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks,
                                         const std::vector<TTextRecord>& records)
{
    // A task claims the one text it is found by; another under one of its
    // names (its own, while its text stands under the one it was written
    // under) is no task's. Names are held as the markers hold them: a
    // character program text cannot hold stands there as '?'.
    std::set<std::string> claimed;
    for (const auto& task : tasks) {
        unsigned start = 0, end = 0;
        if (const auto name = ClaimedText(editor, records, *task, tasks, start, end))
            claimed.insert(platform::ToProgramText(*name));
    }
    std::vector<TTextPlace> texts;
    for (unsigned line = 0; line < editor.LineCount(); ++line) {
        const std::optional<std::string> name = editor.TaskStartName(line);
        if (!name || claimed.count(platform::ToProgramText(*name)) > 0) continue;
        TTextPlace text;
        // Only a whole text, start and end: a lone marker is no task's text.
        if (!editor.FindTask(*name, text.start, text.end, line, false) || text.start != line) continue;
        text.name = *name;
        texts.push_back(std::move(text));
    }
    return texts;
}

} // namespace

std::vector<TTextPlace> TextsNoTaskClaims(const ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks)
{
    return TextsNoTaskClaims(editor, tasks, TextRecords(editor));
}

std::vector<TUnclaimedText> UnclaimedTaskTexts(const ProgEdit::TProgramEditModel& editor, const TTaskArray& tasks)
{
    // The tasks' own texts, which a text no task claims may repeat.
    const std::vector<TTextRecord> records = TextRecords(editor);
    std::vector<std::pair<std::string, std::vector<std::string>>> claimedBodies;
    for (const auto& task : tasks) {
        unsigned start = 0, end = 0;
        if (ClaimedText(editor, records, *task, tasks, start, end))
            claimedBodies.emplace_back(task->name, TextLinesAsRead(editor, start, end));
    }
    std::vector<TUnclaimedText> unclaimed;
    for (TTextPlace& place : TextsNoTaskClaims(editor, tasks, records)) {
        TUnclaimedText text;
        text.name = std::move(place.name);
        text.start = place.start;
        text.end = place.end;
        // Another drawing's text is that drawing's to keep or give up.
        text.writer = WriterOfText(editor, records, text.name, &text.writtenBy);
        if (text.writer == TTextWriter::Another) continue;
        // A text under the name of a task of the drawing is that task's,
        // though the drawing may not know it wrote it (closed unsaved),
        // unless its record names another task.
        const TTextRecord* record = RecordOfText(records, text.name);
        const int named = FindTask(tasks, text.name);
        if (text.writer == TTextWriter::This && record && !record->identity.empty()) {
            if (record->task.empty()) {
                text.stale = named < 0;
            } else {
                const auto its = std::find_if(tasks.begin(), tasks.end(), [&](const std::unique_ptr<TTask>& task) {
                    return std::to_string(task->identity) == record->task;
                });
                text.stale = its == tasks.end() || (*its)->name != text.name;
            }
        }
        text.nameTaken = text.stale && named >= 0;
        if (const auto known = editor.SetAsideNames.find(text.name); known != editor.SetAsideNames.end()) {
            text.setAsideFrom = known->second;
            // Set aside here, by this drawing's translation.
            if (text.writer == TTextWriter::Unknown) text.writer = TTextWriter::This;
        }
        const std::vector<std::string> body = TextLinesAsRead(editor, text.start, text.end);
        for (const auto& [task, own] : claimedBodies)
            if (own == body) {
                text.repeats = task;
                break;
            }
        unclaimed.push_back(std::move(text));
    }
    return unclaimed;
}

void RemoveUnclaimedTexts(ProgEdit::TProgramEditModel& editor, std::vector<TUnclaimedText> texts)
{
    // From the last up: the lines of those above stay where they are.
    std::sort(texts.begin(), texts.end(),
              [](const TUnclaimedText& a, const TUnclaimedText& b) { return a.start > b.start; });
    for (const TUnclaimedText& text : texts) editor.DeleteTask(text.name, text.start, false);
}
