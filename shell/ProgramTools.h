#pragma once
// The tools a program changes to, read from its lines as the language
// definition writes them: the tools list names each of them, whoever wrote
// the line that calls it (a task of the drawing, another drawing, a task
// since gone, the user's hand).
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
// change); a remark's words and a keyword's letters are none. None when the
// line calls no tool.
std::optional<int> ToolCalled(const TLangDefFile& lang, std::string_view line);

// The tools the program's lines call, in the order they stand, each as often
// as it is called: every line past its block number, the tools list's own
// rows left out.
std::vector<int> ToolsCalledInProgram(const ProgEdit::TProgramEditModel& program, const TLangDefFile& lang);

} // namespace shell
