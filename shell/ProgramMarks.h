#pragma once
// The marks by which the editor finds a program's parts (a task's start and
// end, the tools list, the initial settings), read loosely: in any letters
// and spacing, whatever remark form stands around them, so that a mark
// another definition wrote, or that a hand or a case command changed, is
// still told as the mark it was meant to be.
#include <string>
#include <string_view>

class TLangDefFile;

namespace shell {

// TextRecord: the record of the drawing that wrote a task's text
// (tasks/TaskTextRecord.h), told apart so that a task name in it is never
// read as a mark.
enum class TLooseMark { None, TaskStart, TaskEnd, ToolsStart, ToolsEnd, SettingsStart, SettingsEnd, TextRecord };

// The text in small letters without blanks.
std::string Loose(std::string_view text);

// The mark the line was meant to hold; None when it holds none. Where a
// task's name holds the words of another mark, the first words count.
TLooseMark ReadLooseMark(std::string_view text);

// For a line whose loose mark is a task's start or end: the name it still
// gives (model text, trimmed), what follows the mark's words and their colon
// up to the last caret, else up to lang's remark end where the line ends
// with it; "" when none.
std::string LooseTaskName(std::string_view text, const TLangDefFile& lang);

} // namespace shell
