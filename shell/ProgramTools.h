#pragma once
// The tools a program's task texts call, read from their lines: the tools
// list names those of texts that no task of the drawing writes (texts of
// another drawing that names the same program file, or of tasks gone) as
// well as the drawing's own tasks' tools.
#include "tasks/TaskNames.h"

#include <optional>
#include <string_view>
#include <vector>

class TLangDefFile;
namespace ProgEdit {
class TProgramEditModel;
}

namespace shell {

// The tool a line of NC text calls: the number under the first address of
// the definition's "Change Tool" function (T in ISO dialects), in any
// letters, with the change's code or without it (a tool called ahead of its
// change); a remark's words are none. None when the line calls no tool.
std::optional<int> ToolCalled(const TLangDefFile& lang, std::string_view line);

// The tools that the program's texts no task of tasks claims call, and those
// of texts recorded as another drawing's under a name a task has.
std::vector<int> ToolsOfOtherTexts(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang,
                                   const TTaskArray& tasks);

} // namespace shell
