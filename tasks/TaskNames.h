#pragma once
// Task names. A task's text in the program is tied to the task by the name in
// its marker comments alone, so names are unique within a drawing and may not
// hold what would break those comments, nor what program text cannot hold.
#include <memory>
#include <string>
#include <vector>

class TLangDefFile;
class TTask;

using TTaskArray = std::vector<std::unique_ptr<TTask>>;

// The index of the first task whose name equals name exactly (case counts),
// -1 when none.
int FindTask(const TTaskArray& tasks, const std::string& name);

// What in the name would break its marker comments: "^" (which closes the
// name in a marker) or the language's remark begin or end; "" when nothing.
// Without a language the remarks are "(" and ")".
std::string MarkerBreakingText(const std::string& name, const TLangDefFile* lang);

// The message that refuses the name for a task, or "" when it is
// acceptable: empty, holding "&", a marker-breaking text or a character that
// program text cannot hold. Uniqueness is the caller's test, since its
// message differs by command.
std::string TaskNameFault(const std::string& name, const TLangDefFile* lang);

// The message that refuses a task's description, or "" when it is
// acceptable: holding "&" or a character that program text cannot hold.
std::string TaskDescriptionFault(const std::string& description);

// "Copy of " + the source's name, made unique among the tasks by a number
// when that name is taken: "Copy of A", "Copy of A 2", ...
std::string UniqueCopyName(const TTaskArray& tasks, const std::string& sourceName);
