#pragma once
// Where a task's text stands in the drawing's program. Its marker comments
// carry the task's name; after a rename that did not reach the program file
// (its window closed without saving) they still carry the name the text was
// last written under, which the task keeps (TTask::writtenName) and the
// drawing file stores. Every command that looks for a task's text looks
// under both.
#include "tasks/TaskNames.h"

#include <optional>
#include <string>
#include <vector>

namespace ProgEdit {
class TProgramEditModel;
}

// The names a text of the task may stand under, in the order to try them:
// name, then writtenName when it is another and no task of tasks goes by it
// now (that task's text is its own). tasks may be null: none is known.
std::vector<std::string> TaskTextNames(const std::string& name, const std::string& writtenName,
                                       const TTaskArray* tasks);
std::vector<std::string> TaskTextNames(const TTask& task, const TTaskArray* tasks);

// The first of names whose text the editor finds from firstLine (as
// TProgramEditModel::FindTask does, setting start and end); none when none.
std::optional<std::string> FindTaskText(const ProgEdit::TProgramEditModel& editor,
                                        const std::vector<std::string>& names, unsigned& start, unsigned& end,
                                        unsigned firstLine = 0, bool endMarkerOnly = false);

// Removes every text under each of names: a program may hold a task's
// text more than once (written by hand, or by an older version). True when
// any was found.
bool RemoveTaskText(ProgEdit::TProgramEditModel& editor, const std::vector<std::string>& names);
