#pragma once
// What a wizard writes into the program: its lines come from edits, grids and
// the language definition (model text) and go in as program text.
#include <string>
#include <vector>

class QWidget;
namespace ProgEdit {
class TProgramEditModel;
}

namespace wizards {

// Inserts the lines as one undoable step each (InsertStringEx with lineBreak
// and blockNumber as given), each starting a line of its own: on the caret's
// line when that is empty, else on a new line after it. When a line holds a
// character that program text cannot hold, nothing is inserted: a message
// over owner names the character, and the result is false.
bool InsertIntoProgram(ProgEdit::TProgramEditModel& editor, const std::vector<std::string>& lines, bool lineBreak,
                       bool blockNumber, QWidget* owner);

} // namespace wizards
